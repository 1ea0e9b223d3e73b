#include "report/csv_writer.h"

#include <cstdint>

#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/numbers.h"

namespace parvane {

std::string CsvWriter::guarded(std::string_view utf8) {
    // A spreadsheet runs a cell that begins so as a formula: a name typed as "=HYPERLINK(...)"
    // must stay a name. A figure such as -2 is still read as a number.
    if (utf8.empty() || std::string_view("=+-@\t\r").find(utf8.front()) == std::string_view::npos ||
        isPlainNumber(utf8))
        return std::string(utf8);
    return "'" + std::string(utf8);
}

std::string CsvWriter::field(std::string_view cell) {
    const std::string text = guarded(cell);
    const std::string_view utf8 = text;
    // Readers differ on blanks at the ends of an unquoted field; quoted, every reader keeps them.
    const bool quote = utf8.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
    if (!quote) return std::string(utf8);
    std::string f = "\"";
    for (char c : utf8) {
        if (c == '"') f += '"';
        f += c;
    }
    f += '"';
    return f;
}

void CsvWriter::addRow(const CsvRow& cells) {
    m_rows.push_back(cells);
    // A lone empty cell would make an empty line, which readers take for no row at all.
    if (cells.size() == 1 && cells[0].empty()) {
        m_text += "\"\"\r\n";
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) m_text += ',';
        m_text += field(cells[i]);
    }
    m_text += "\r\n";
}

std::string safeFileName(std::string utf8, std::string_view fallback) {
    for (char& c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    // Runs of blanks (a caption pads its words) become one.
    std::string single;
    for (char c : utf8)
        if (c != ' ' || single.empty() || single.back() != ' ') single += c;
    utf8 = std::move(single);
    const auto first = utf8.find_first_not_of(' ');
    utf8 = first == std::string::npos ? std::string()
                                      : utf8.substr(first, utf8.find_last_not_of(' ') - first + 1);
    if (utf8.empty() || utf8 == "." || utf8 == "..") return std::string(fallback);
    return utf8;
}

bool CsvWriter::write(const std::filesystem::path& target) const {
    // The byte order mark tells spreadsheet programs that guess the encoding that it is UTF-8,
    // so accented names read right.
    const std::string withMark = "\xEF\xBB\xBF" + m_text;
    // An export is a file of the user's outside the league, written as safely as the league's own.
    return fileops::realFileOps().writeWholeFile(target,
                                                 std::vector<std::uint8_t>(withMark.begin(), withMark.end()));
}

}  // namespace parvane
