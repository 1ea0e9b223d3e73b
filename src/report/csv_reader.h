#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace parvane {

// A spreadsheet saved as CSV, read for an import. Comma or semicolon separated (whichever
// the first row uses outside quotes), fields quoted with doubled quotes inside, lines ended
// by CR LF, LF or CR. UTF-8 with or without a byte order mark; a file that is not UTF-8 is
// read as Windows-1252, which is what spreadsheets on that system save. Cells come out in
// UTF-8 with the blanks at their ends removed.

// An import file larger than this is refused unread: no roster or course setting comes near.
inline constexpr std::size_t kMaxImportBytes = 4u * 1024u * 1024u;

struct CsvSheetRow {
    int line = 0;  // the line of the file the row starts on, counted from 1
    std::vector<std::string> cells;
};

enum class CsvSheetError {
    None,
    Empty,           // no byte, or only blank lines
    TooLarge,        // above kMaxImportBytes
    Binary,          // holds a zero byte or other control characters no text file has
    UnclosedQuote,   // a quoted field runs to the end of the file
    TextAfterQuote,  // a closing quote followed by something other than a separator
};

struct CsvSheet {
    CsvSheetError error = CsvSheetError::None;
    int errorLine = 0;  // where the error was found
    char separator = ',';
    bool windows1252 = false;       // the bytes were not UTF-8
    std::vector<CsvSheetRow> rows;  // rows of empty cells only are left out
};

CsvSheet readCsvSheet(std::string_view bytes);

// The error in words, naming its line ("Line 4: a quoted field is never closed.").
std::string csvSheetMessage(const CsvSheet& sheet);

// A header cell as it is compared with the names an import knows: lower case, blanks,
// underscores and hyphens as single blanks.
std::string headerKey(std::string_view cell);

// The columns an import knows, by number from 0: the words each is called in messages
// ("handicap index"), and the header keys that name it, spreadsheet habits included.
struct CsvColumnNames {
    std::vector<std::string> words;
    std::map<std::string, int> keys;
};

// The first row read as the names of the columns.
struct CsvHeader {
    std::vector<int> columnAt;  // for each cell of the row, the column it names, or -1
    std::vector<int> position;  // for each known column, the 1-based cell naming it, 0 if none
    // The cell of `row` in column `column`, "" when the row is shorter or the column unnamed.
    std::string cellOf(const CsvSheetRow& row, int column) const;
    // Whether cell k of a row stands under no known column.
    bool unnamed(std::size_t k) const { return k >= columnAt.size() || columnAt[k] < 0; }
};
// Names an import does not know and a column named twice each add a problem, worded with
// the import's own words.
CsvHeader readCsvHeader(const CsvSheetRow& header, const CsvColumnNames& names,
                        std::vector<std::string>& problems);

// Where a problem is, as every import's message begins: "Row 4, par: ".
std::string csvPlace(int line, const std::string& column);
// A cell as a message shows it, between double quotes.
std::string csvQuoted(const std::string& text);

}  // namespace parvane
