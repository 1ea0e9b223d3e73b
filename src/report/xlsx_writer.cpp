/*
 * Turns tables of text cells into an Excel workbook by way of libxlsxwriter. writeXlsx has
 * writeSheets build the workbook in a temporary file, reads that file back into memory and passes
 * the bytes on for the target, so a failure while building does not touch the target. A cell's
 * kind is judged from its text alone: a figure, an ISO date, or else plain text. xlsxCellKind and
 * the writing loop share the same two tests, so a change to either test reaches both.
 */
#include "report/xlsx_writer.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "storage/file_ops.h"

namespace parvane {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Figures as the grid shows them: an optional minus, digits, an optional decimal part. A
// leading zero ("007") is kept as text, as is a figure longer than a spreadsheet holds exactly.
bool isFigure(std::string_view t) {
    // "-3.50" passes with one whole digit and two decimals. ".5" fails for want of a whole digit,
    // "5." for want of a decimal, and "0.5" passes because a single leading zero is no padding.
    std::size_t i = 0;
    if (i < t.size() && t[i] == '-') ++i;
    const std::size_t whole = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    const std::size_t wholeDigits = i - whole;
    std::size_t fraction = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) ++i, ++fraction;
        if (fraction == 0) return false;
    }
    if (i != t.size() || wholeDigits == 0) return false;
    if (wholeDigits > 1 && t[whole] == '0') return false;
    // A double keeps 15 significant decimal digits, so 15 digits in all, before and after the
    // point, is the limit; a longer figure would come back changed.
    return wholeDigits + fraction <= 15;
}

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// True only for a real calendar day written yyyy-mm-dd, from the year 1900 on. `d` may already be
// filled in when the answer is false, so it may be read only after true.
bool isoDateOf(std::string_view t, Ymd& d) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
    // With these eight places known to be digits, the from_chars calls below cannot fail and need
    // no check.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!isDigit(t[i])) return false;
    std::from_chars(t.data(), t.data() + 4, d.year);
    std::from_chars(t.data() + 5, t.data() + 7, d.month);
    std::from_chars(t.data() + 8, t.data() + 10, d.day);
    // February stands at 29 here; the leap year test at the end takes that day back. "2023-02-29"
    // passes the table and fails there, as does "1900-02-29", since 1900 divides by 100 but not by
    // 400.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.year < 1900 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1]) return false;
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return !(d.month == 2 && d.day == 29 && !leap);
}

// The length in characters of UTF-8 text, for the column widths and the sheet names' limit.
std::size_t characters(std::string_view t) {
    // Bytes of the form 10xxxxxx continue a character begun earlier, so counting the others counts
    // characters: a two-byte letter counts once.
    return static_cast<std::size_t>(std::count_if(
        t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string lowered(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The first `n` characters of UTF-8 text.
std::string firstCharacters(const std::string& t, std::size_t n) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
        // The cut falls just before the lead byte of character n + 1, so no character is split.
        // With n = 31 the loop stops at the 32nd; shorter text is returned whole.
        if (count++ == n) return t.substr(0, i);
    }
    return t;
}

// Owns the workbook while it is being filled, so that an early return still frees it. Whoever
// closes the book himself must set `book` to null, or it would be closed twice.
struct Workbook {
    lxw_workbook* book = nullptr;
    ~Workbook() {
        // Closing is the only way the library frees a workbook; its file is discarded below.
        if (book != nullptr) workbook_close(book);
    }
};

bool writeSheets(const char* file, const std::vector<XlsxSheet>& sheets) {
    Workbook wb;
    wb.book = workbook_new(file);
    if (wb.book == nullptr) return false;
    lxw_format* bold = workbook_add_format(wb.book);
    format_set_bold(bold);
    lxw_format* date = workbook_add_format(wb.book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* boldDate = workbook_add_format(wb.book);
    format_set_bold(boldDate);
    format_set_num_format(boldDate, "yyyy-mm-dd");

    // One name for one sheet, in the same order, so names[s] belongs to sheets[s].
    const std::vector<std::string> names = xlsxSheetNames(sheets);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const XlsxSheet& sheet = sheets[s];
        lxw_worksheet* ws = workbook_add_worksheet(wb.book, names[s].c_str());
        if (ws == nullptr) return false;
        std::vector<std::size_t> widths;
        lxw_row_t row = 0;
        // Writes one line of cells and moves on to the next row, even when the line is empty. It
        // also widens `widths` to the longest text met in a column, which is why it must run
        // before the column widths are set.
        auto put = [&](const CsvRow& cells, bool strong) {
            for (std::size_t c = 0; c < cells.size(); ++c) {
                const std::string& text = cells[c];
                if (widths.size() <= c) widths.resize(c + 1, 0);
                widths[c] = std::max(widths[c], characters(text));
                // An empty cell is left out of the sheet, though its column has been counted
                // above.
                if (text.empty()) continue;
                const auto col = static_cast<lxw_col_t>(c);
                Ymd d;
                if (isFigure(text)) {
                    worksheet_write_number(ws, row, col, std::strtod(text.c_str(), nullptr),
                                           strong ? bold : nullptr);
                } else if (isoDateOf(text, d)) {
                    lxw_datetime when{d.year, d.month, d.day, 0, 0, 0};
                    worksheet_write_datetime(ws, row, col, &when, strong ? boldDate : date);
                } else {
                    worksheet_write_string(ws, row, col, text.c_str(), strong ? bold : nullptr);
                }
            }
            ++row;
        };
        // A line over the table (the league's name) is wider than its column: its width is not
        // the column's.
        for (const CsvRow& line : sheet.above) {
            // put() would widen the columns, so the widths are put back after it. A name of 30
            // characters over a column whose longest text has 5 leaves that column at 5 + 2 = 7,
            // not 32. The resize keeps a place for the line's columns.
            const std::vector<std::size_t> kept = widths;
            put(line, true);
            widths = kept;
            widths.resize(std::max(widths.size(), line.size()), 0);
        }
        put(sheet.headings, true);
        // `row` now points at the first row below the headings, so the lines above the table stay
        // in view together with them: with one such line, rows 0 and 1 are frozen.
        worksheet_freeze_panes(ws, row, 0);
        for (std::size_t r = 0; r < sheet.rows.size(); ++r)
            put(sheet.rows[r], r < sheet.bold.size() && sheet.bold[r]);
        // Two characters of air, held between 6 and 60: a longest text of 3 gives 6, of 12 gives
        // 14, of 80 gives 60.
        for (std::size_t c = 0; c < widths.size(); ++c)
            worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 static_cast<double>(std::clamp<std::size_t>(widths[c] + 2, 6, 60)), nullptr);
    }
    // The library frees the workbook here even when closing fails, so the pointer is cleared
    // before the result is looked at. The file is written at this point, hence the error that
    // decides the outcome.
    const lxw_error closed = workbook_close(wb.book);
    wb.book = nullptr;
    return closed == LXW_NO_ERROR;
}

}  // namespace

XlsxCell xlsxCellKind(std::string_view utf8) {
    Ymd d;
    if (isFigure(utf8)) return XlsxCell::Number;
    if (isoDateOf(utf8, d)) return XlsxCell::Date;
    return XlsxCell::Text;
}

std::vector<std::string> xlsxSheetNames(const std::vector<XlsxSheet>& sheets) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const XlsxSheet& sheet : sheets) {
        std::string name;
        for (char c : sheet.name) {
            // The captions line their words up with runs of blanks; a tab's name has one.
            if (c == ' ' && !name.empty() && name.back() == ' ') continue;
            name += std::string_view(":\\/?*[]").find(c) == std::string_view::npos ? c : '_';
        }
        // The cut comes before the trimming, because it can leave a blank or an apostrophe at the
        // new end.
        name = firstCharacters(name, 31);
        // A name may neither start nor end with an apostrophe.
        while (!name.empty() && (name.front() == '\'' || name.front() == ' ')) name.erase(name.begin());
        while (!name.empty() && (name.back() == '\'' || name.back() == ' ')) name.pop_back();
        if (name.empty()) name = "Sheet";
        std::string unique = name;
        // Each try starts again from `name`, so suffixes do not pile up. A third "Ranking" tries
        // "Ranking (2)", finds it taken and becomes "Ranking (3)". The suffix counts towards the
        // 31 characters: " (2)" takes 4, leaving 27 for the name.
        for (int n = 2; taken.count(lowered(unique)) != 0; ++n) {
            const std::string suffix = " (" + std::to_string(n) + ")";
            unique = firstCharacters(name, 31 - suffix.size()) + suffix;
        }
        taken.insert(lowered(unique));
        names.push_back(unique);
    }
    return names;
}

bool writeXlsx(const std::filesystem::path& target, const std::vector<XlsxSheet>& sheets) {
    // The library writes to a file of its own choosing only; the workbook is made apart from the
    // target and then put in its place as every other export is, whole or not at all.
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string name = (folder / "parvane-workbook-XXXXXX.xlsx").string();
    // The 5 is the length of ".xlsx", which mkstemps must leave alone when it fills in the X's.
    // The file now exists under a name of its own; the descriptor is not needed, as the library
    // opens the file by name.
    const int fd = mkstemps(name.data(), 5);
    if (fd < 0) return false;
    ::close(fd);
    std::vector<std::uint8_t> bytes;
    bool made = writeSheets(name.c_str(), sheets);
    if (made) {
        std::ifstream in(name, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that could not be opened leaves the stream failed without being at its end, and
        // counts as not made.
        made = in.good() || in.eof();
    }
    std::filesystem::remove(name, ec);
    if (!made) {
        // Set after the removal, which may change errno itself; the library reports its errors by
        // return value.
        errno = EIO;
        return false;
    }
    return fileops::realFileOps().writeWholeFile(target, bytes);
}

XlsxSheet xlsxSheetOf(const CsvWriter& table, std::string_view name) {
    XlsxSheet sheet;
    sheet.name = std::string(name);
    const std::vector<CsvRow>& rows = table.rows();
    std::size_t first = 0;
    // A single cell counts as a line over the table only when the next row is wider. In a
    // one-column table the first row is therefore the headings, and an empty table yields a sheet
    // with neither headings nor rows.
    if (rows.size() >= 2 && rows[0].size() == 1 && rows[1].size() > 1) sheet.above.push_back(rows[first++]);
    if (first < rows.size()) sheet.headings = rows[first++];
    sheet.rows.assign(rows.begin() + static_cast<std::ptrdiff_t>(first), rows.end());
    return sheet;
}

}  // namespace parvane
