#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parvane {

// One row of a table taken out of the program, cells in UTF-8.
using CsvRow = std::vector<std::string>;

// Tables as comma-separated text that any spreadsheet reads back cell for cell: RFC 4180,
// lines ended by CR LF, UTF-8; the file starts with a byte order mark.
class CsvWriter {
public:
    // A cell as a CSV field: guarded (below), then quoted, with its quotes doubled, when it
    // holds a comma, a quote, a line break or a blank at either end; otherwise as it stands.
    static std::string field(std::string_view utf8);
    // A text that begins with "=", "+", "-", "@", a tab or a carriage return gets a leading
    // apostrophe, so no spreadsheet takes it for a formula; numbers are left as they are.
    static std::string guarded(std::string_view utf8);

    void addRow(const CsvRow& cells);

    const std::string& text() const { return m_text; }
    // The cells as they were added, for writing the same table in another form.
    const std::vector<CsvRow>& rows() const { return m_rows; }

    // Writes the text as the whole new content of `target`, through a file beside it that is
    // renamed over it, so a failed write leaves any earlier file as it was.
    [[nodiscard]] bool write(const std::filesystem::path& target) const;

private:
    std::string m_text;
    std::vector<CsvRow> m_rows;
};

// `utf8` made fit to offer as a file name: characters no file name may hold become "_";
// `fallback` when nothing usable is left.
std::string safeFileName(std::string utf8, std::string_view fallback);

}  // namespace parvane
