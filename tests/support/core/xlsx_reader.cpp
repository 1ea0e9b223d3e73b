/*
 * Reads a workbook by having unzip print one XML part at a time and picking out tags with regular
 * expressions. Shared strings and styles are loaded first, because cells refer to both by index.
 * Each sheet's cells are then resolved against those tables and placed in a grid by their
 * references. The patterns cover a limited form of the XML, such as unprefixed tags and
 * double-quoted attributes, and are no general XML parser.
 */
#include "support/core/xlsx_reader.h"

#include <cstdio>
#include <map>
#include <regex>

namespace parvane::test {
namespace {

// Makes one shell word of any text: a quote inside closes the word, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& t) {
    std::string q = "'";
    for (char c : t) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::optional<std::string> part(const std::filesystem::path& file, const std::string& name) {
    const std::string command = "unzip -p " + quoted(file.string()) + " " + quoted(name) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // pclose comes first in the test so that the pipe is closed on both outcomes. An empty part
    // counts as a missing one.
    if (pclose(pipe) != 0 || out.empty()) return std::nullopt;
    return out;
}

// Works in a single pass, so text already decoded is not decoded again: "&amp;lt;" gives "&lt;"
// and not "<".
std::string unescaped(const std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '&') {
            out += t[i];
            continue;
        }
        const auto end = t.find(';', i);
        const std::string e = t.substr(i + 1, end - i - 1);
        if (e == "amp")
            out += '&';
        else if (e == "lt")
            out += '<';
        else if (e == "gt")
            out += '>';
        else if (e == "quot")
            out += '"';
        else if (e == "apos")
            out += '\'';
        else
            out += "&" + e + ";";  // left for the test to see
        i = end;
    }
    return out;
}

// The whitespace before the name keeps "r" from matching the end of a longer name such as "xr". A
// missing attribute and an empty one both give an empty string.
std::string attribute(const std::string& tag, const std::string& name) {
    std::smatch m;
    if (std::regex_search(tag, m, std::regex("\\s" + name + "=\"([^\"]*)\""))) return m[1];
    return {};
}

// Day 25569 is 1970-01-01 in a workbook's count of days.
std::string isoOfSerial(long serial) {
    // Counts days from 1 March of year 0, so that a leap day falls at the end of a counted year.
    // Serial 25569 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which ends as
    // 1970-01-01.
    long z = serial - 25569 + 719468;
    // Division rounds toward zero, so a negative z is shifted first to round down.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const long d = doy - (153 * mp + 2) / 5 + 1;
    const long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year.
    const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char out[64];
    std::snprintf(out, sizeof out, "%04ld-%02ld-%02ld", y, m, d);
    return out;
}

// Reads the letters as base 26 with A as 1, then makes the result zero-based: "AB12" gives 1 * 26
// + 2 - 1 = 27.
int columnOf(const std::string& ref) {
    int c = 0;
    for (char ch : ref) {
        if (ch < 'A' || ch > 'Z') break;
        c = c * 26 + (ch - 'A' + 1);
    }
    return c - 1;
}

}  // namespace

bool canReadXlsx() {
    return std::system("command -v unzip >/dev/null 2>&1") == 0;
}

std::optional<std::vector<Sheet>> readXlsx(const std::filesystem::path& file) {
    const auto workbook = part(file, "xl/workbook.xml");
    const auto styles = part(file, "xl/styles.xml");
    if (!workbook || !styles) return std::nullopt;
    // Cells may hold their text inline or be numbers only, so this part may be absent.
    const std::string strings = part(file, "xl/sharedStrings.xml").value_or("");

    std::vector<std::string> shared;
    // [\s\S] is used because a dot does not match line breaks, and the lazy repeat stops at the
    // first closing tag.
    const std::regex si("<si>([\\s\\S]*?)</si>"), t("<t[^>]*>([\\s\\S]*?)</t>");
    for (std::sregex_iterator it(strings.begin(), strings.end(), si), end; it != end; ++it) {
        const std::string inner = (*it)[1];
        std::string text;
        // A string with mixed formatting is split over several <t> runs, which are joined here.
        for (std::sregex_iterator r(inner.begin(), inner.end(), t); r != end; ++r) text += unescaped((*r)[1]);
        // Empty strings are kept too, as cells find their text by position in this list.
        shared.push_back(text);
    }

    // Which number formats are dates, which fonts bold, and each cell style's pair of them.
    std::map<std::string, bool> dateFormats;
    // The space after each tag name keeps out the enclosing lists, such as <numFmts> and <sheets>.
    const std::regex numFmt("<numFmt [^>]*>"), fontTag("<font>([\\s\\S]*?)</font>"), xf("<xf [^>]*>"),
        sheetTag("<sheet [^>]*>");
    for (std::sregex_iterator it(styles->begin(), styles->end(), numFmt), end; it != end; ++it)
        dateFormats[attribute(it->str(), "numFmtId")] =
            attribute(it->str(), "formatCode").find("yy") != std::string::npos;
    std::vector<bool> boldFonts;
    std::smatch block;
    const std::string st = *styles;
    // Only the <fonts> block is searched, since a font described elsewhere in the styles would
    // shift the indexes that fontId uses.
    if (std::regex_search(st, block, std::regex("<fonts[^>]*>([\\s\\S]*?)</fonts>"))) {
        const std::string fonts = block[1];
        for (std::sregex_iterator it(fonts.begin(), fonts.end(), fontTag), end; it != end; ++it)
            boldFonts.push_back((*it)[1].str().find("<b/>") != std::string::npos);
    }
    struct Style {
        bool date = false, bold = false;
    };
    std::vector<Style> xfs;
    // Limited to cellXfs because cellStyleXfs holds <xf> tags as well, and a cell's s attribute
    // counts only the former.
    if (std::regex_search(st, block, std::regex("<cellXfs[^>]*>([\\s\\S]*?)</cellXfs>"))) {
        const std::string list = block[1];
        for (std::sregex_iterator it(list.begin(), list.end(), xf), end; it != end; ++it) {
            const std::string font = attribute(it->str(), "fontId");
            const std::size_t f = font.empty() ? 0 : std::stoul(font);
            // A format id without a <numFmt> entry looks up as false, so its cells are read as
            // numbers.
            xfs.push_back(
                {dateFormats[attribute(it->str(), "numFmtId")], f < boldFonts.size() && boldFonts[f]});
        }
    }

    std::vector<Sheet> sheets;
    const std::string& wb = *workbook;
    for (std::sregex_iterator it(wb.begin(), wb.end(), sheetTag), end; it != end; ++it) {
        Sheet sheet;
        sheet.name = unescaped(attribute(it->str(), "name"));
        // Sheets are matched to parts by position: the first tag reads sheet1.xml, the second
        // sheet2.xml. One absent part gives up the whole workbook.
        const auto xml = part(file, "xl/worksheets/sheet" + std::to_string(sheets.size() + 1) + ".xml");
        if (!xml) return std::nullopt;
        std::smatch pane;
        if (std::regex_search(*xml, pane, std::regex("<pane [^>]*state=\"frozen\"[^>]*>"))) {
            const std::string y = attribute(pane.str(), "ySplit");
            sheet.frozenRows = y.empty() ? 0 : std::stoi(y);
        }
        // Group 1 is the attributes and group 3 the content. The "/>" choice lets an empty cell
        // end there instead of running on to the next cell's closing tag.
        const std::regex cell("<c ([^>]*?)(/>|>([\\s\\S]*?)</c>)");
        for (std::sregex_iterator c(xml->begin(), xml->end(), cell); c != end; ++c) {
            // The space stands in for the one the pattern consumed, which attribute needs before
            // the first name.
            const std::string tag = " " + (*c)[1].str();
            const std::string ref = attribute(tag, "r");
            const std::size_t col = static_cast<std::size_t>(columnOf(ref));
            // Row numbers in the file start at 1: "B7" becomes row 6, column 1.
            const std::size_t row = std::stoul(ref.substr(ref.find_first_of("0123456789"))) - 1;
            const std::string s = attribute(tag, "s");
            const Style style = s.empty() ? Style{} : xfs.at(std::stoul(s));
            std::smatch v;
            const std::string inner = (*c)[3];
            const std::string value = std::regex_search(inner, v, std::regex("<v>([\\s\\S]*?)</v>"))
                                          ? unescaped(v[1])
                                          : std::string();
            SheetCell out;
            out.bold = style.bold;
            const std::string type = attribute(tag, "t");
            if (type == "s") {
                out.kind = SheetCell::Text;
                out.value = shared.at(std::stoul(value));
            } else if (type == "str" || type == "inlineStr") {
                out.kind = SheetCell::Text;
                std::smatch is;
                // A formula's text has no <t> and comes from <v>; for inline text only the first
                // <t> is taken.
                out.value = std::regex_search(inner, is, t) ? unescaped(is[1]) : value;
            } else if (!value.empty()) {
                out.kind = style.date ? SheetCell::Date : SheetCell::Number;
                // stol stops at the decimal point, so a time of day is dropped: "25569.75" is
                // still 1970-01-01.
                out.value = style.date ? isoOfSerial(std::stol(value)) : value;
            }
            // The grid grows only as far as cells reach, and skipped positions stay Empty. A lone
            // B7 makes seven rows, the last two cells wide.
            if (sheet.cells.size() <= row) sheet.cells.resize(row + 1);
            auto& r = sheet.cells[row];
            if (r.size() <= col) r.resize(col + 1);
            r[col] = out;
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace parvane::test
