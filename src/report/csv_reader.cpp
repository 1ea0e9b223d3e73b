/*
 * Turns the bytes of a CSV file into rows of UTF-8 cells and matches a header row to the columns
 * an import knows. readCsvSheet first checks size and control characters, then settles the
 * encoding and the separator, and only then splits the text. A failed read sets an error and
 * leaves no rows, and csvSheetMessage puts that error into words. readCsvHeader must have filled a
 * CsvHeader before cellOf can look up a row's cell by column number.
 */
#include "report/csv_reader.h"

#include <cstdint>

#include "storage/codepage.h"
#include "storage/utf8.h"

namespace parvane {
namespace {

std::string trimmed(std::string_view t) {
    const auto first = t.find_first_not_of(" \t");
    // Text of blanks only ends here, as substr would throw on npos. For "  a b " first is 2 and
    // the last non-blank is 4, so 3 characters are kept.
    if (first == std::string_view::npos) return {};
    return std::string(t.substr(first, t.find_last_not_of(" \t") - first + 1));
}

// The separator the first row uses: the one more often outside quotes.
char separatorOf(std::string_view text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote flips the state twice and so leaves it as it was.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') {
            // A line with no separator, such as a title above the table, decides nothing, so
            // counting goes on to the next. A tie gives the comma.
            if (commas + semicolons > 0) break;
            continue;
        }
        if (c == ',') ++commas;
        if (c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

}  // namespace

// Blanks are added only after a letter or other character, so leading ones vanish and runs shrink
// to one: " Handicap__Index-" becomes "handicap index". Only ASCII letters are lowered, and the
// bytes of accented letters pass unchanged. The keys in CsvColumnNames must be written in this
// form to be found.
std::string headerKey(std::string_view cell) {
    std::string key;
    for (char c : cell) {
        if (c == '_' || c == '-' || c == ' ' || c == '\t') {
            if (!key.empty() && key.back() != ' ') key += ' ';
            continue;
        }
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

// Fills both directions of the lookup. With name as column 0 and group as column 1, the cells
// "Name", "", "Group" give columnAt 0, -1, 1 and position 1, 3. Each number in names.keys must be
// a valid index into names.words.
CsvHeader readCsvHeader(const CsvSheetRow& header, const CsvColumnNames& names,
                        std::vector<std::string>& problems) {
    CsvHeader h;
    h.columnAt.assign(header.cells.size(), -1);
    h.position.assign(names.words.size(), 0);
    std::string known;
    for (const std::string& w : names.words) known += (known.empty() ? "" : ", ") + w;
    for (std::size_t k = 0; k < header.cells.size(); ++k) {
        const std::string& cell = header.cells[k];
        if (cell.empty()) continue;
        const std::string where = csvPlace(header.line, "column " + std::to_string(k + 1));
        const auto it = names.keys.find(headerKey(cell));
        if (it == names.keys.end()) {
            problems.push_back(where + csvQuoted(cell) + " is not a column the import knows (" + known +
                               ").");
            continue;
        }
        const int c = it->second;
        // A reference into position, where 0 means not named yet. The first cell to name a column
        // keeps it, and a repeat stays at -1 in columnAt.
        int& first = h.position[static_cast<std::size_t>(c)];
        if (first != 0) {
            problems.push_back(where + "the " + names.words[static_cast<std::size_t>(c)] +
                               " column is named twice (first in column " + std::to_string(first) + ").");
            continue;
        }
        first = static_cast<int>(k) + 1;
        h.columnAt[k] = c;
    }
    return h;
}

std::string CsvHeader::cellOf(const CsvSheetRow& row, int column) const {
    // The column number is not checked, so it must be one of those the header was read with.
    const int at = position[static_cast<std::size_t>(column)];
    if (at == 0) return {};
    const auto k = static_cast<std::size_t>(at - 1);
    return k < row.cells.size() ? row.cells[k] : std::string();
}

std::string csvPlace(int line, const std::string& column) {
    return "Row " + std::to_string(line) + ", " + column + ": ";
}

// For messages only: quotes inside the text are not doubled, so the result is not a CSV field.
std::string csvQuoted(const std::string& text) {
    return "\"" + text + "\"";
}

CsvSheet readCsvSheet(std::string_view bytes) {
    CsvSheet sheet;
    if (bytes.size() > kMaxImportBytes) {
        sheet.error = CsvSheetError::TooLarge;
        return sheet;
    }
    // Left in, the mark would become part of the first cell and its column name would not be
    // recognised.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Text files hold no control characters but tab and the line ends; a zero byte or an
    // escape is a picture, a workbook or some other file picked by mistake.
    int line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // CR LF counts once, at the LF; a CR counts only when it stands alone.
        if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++line;
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
            sheet.error = CsvSheetError::Binary;
            sheet.errorLine = line;
            return sheet;
        }
    }
    std::string text;
    // From here on the text is UTF-8. Separators, quotes and line ends are ASCII, so splitting
    // byte by byte cannot cut a character in two.
    if (isUtf8(bytes)) {
        text = std::string(bytes);
    } else {
        sheet.windows1252 = true;
        text = cp1252ToUtf8(bytes);
    }
    sheet.separator = separatorOf(text);

    line = 1;
    CsvSheetRow row{1, {}};
    std::string cell;
    bool quotedCell = false;
    auto endCell = [&] {
        row.cells.push_back(quotedCell ? cell : trimmed(cell));
        cell.clear();
        quotedCell = false;
    };
    auto endRow = [&] {
        endCell();
        bool any = false;
        // A row such as ";;" is dropped, but its line has been counted, so later rows keep their
        // place in the file. In a kept row quoted cells lose the blanks at their ends too.
        for (const std::string& c : row.cells) any = any || !trimmed(c).empty();
        if (any) {
            for (std::string& c : row.cells) c = trimmed(c);
            sheet.rows.push_back(std::move(row));
        }
        // The new row takes the current line number, so line must be advanced before endRow is
        // called.
        row = CsvSheetRow{line, {}};
    };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        // A quote opens a quoted field only when nothing but blanks precede it in the cell. After
        // other text, as in ab"c, it is an ordinary character.
        if (c == '"' && trimmed(cell).empty() && !quotedCell) {
            // A quoted field: up to the quote that is not doubled.
            const int opened = line;
            cell.clear();
            quotedCell = true;
            bool closed = false;
            for (++i; i < n; ++i) {
                if (text[i] == '"') {
                    // Two quotes stand for one, so "a ""b""" is read as a "b".
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell += '"';
                        ++i;
                        continue;
                    }
                    closed = true;
                    break;
                }
                // A line break inside quotes belongs to the cell. It advances the count, while the
                // row keeps the number it started with.
                if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == n || text[i + 1] != '\n'))) ++line;
                cell += text[i];
            }
            if (!closed) {
                sheet.error = CsvSheetError::UnclosedQuote;
                // The opening line is reported, since the search has by now run to the end of the
                // text.
                sheet.errorLine = opened;
                sheet.rows.clear();
                return sheet;
            }
            // Only blanks may stand between the closing quote and the separator.
            std::size_t j = i + 1;
            while (j < n && (text[j] == ' ' || text[j] == '\t')) ++j;
            if (j < n && text[j] != sheet.separator && text[j] != '\n' && text[j] != '\r') {
                sheet.error = CsvSheetError::TextAfterQuote;
                sheet.errorLine = line;
                sheet.rows.clear();
                return sheet;
            }
            // The loop's own step then lands on j, so the separator or line end there closes the
            // cell in the usual branches.
            i = j - 1;
            continue;
        }
        if (c == sheet.separator) {
            endCell();
        } else if (c == '\r' || c == '\n') {
            // Without this skip the LF would count as a second line and shift the numbers of the
            // rows after it.
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            ++line;
            endRow();
        } else {
            cell += c;
        }
    }
    // Stores a last row that has no line end. A text ending in "a," still gets its empty second
    // cell, and one ending in a line break adds nothing.
    if (!cell.empty() || quotedCell || !row.cells.empty()) endRow();
    if (sheet.rows.empty()) sheet.error = CsvSheetError::Empty;
    return sheet;
}

std::string csvSheetMessage(const CsvSheet& sheet) {
    // errorLine stays 0 for an empty or too large file, so those messages leave this prefix out.
    const std::string at = "Line " + std::to_string(sheet.errorLine) + ": ";
    switch (sheet.error) {
        case CsvSheetError::None:
            return {};
        case CsvSheetError::Empty:
            return "The file is empty: it holds no row to import.";
        case CsvSheetError::TooLarge:
            return "The file is larger than " + std::to_string(kMaxImportBytes / (1024 * 1024)) +
                   " MB: it cannot be a sheet of this kind. Nothing was read.";
        case CsvSheetError::Binary:
            return at +
                   "the file holds characters no text file has. It is not a CSV file; save the sheet "
                   "as CSV and import that.";
        case CsvSheetError::UnclosedQuote:
            return at + "a quoted field is opened here and never closed.";
        case CsvSheetError::TextAfterQuote:
            return at + "text follows the closing quote of a field; a quote inside a field is written twice.";
    }
    return {};
}

}  // namespace parvane
