/*
 * Builds HTML text in memory and hands it to the file layer to be written. A page is the document
 * start with its inline style, then a header block, then the table, then the closing tags. Cell,
 * heading and title text passes through the escaping function at the point where it is inserted,
 * so callers hand over raw UTF-8. The table is read twice: first to find the column count and the
 * numeric columns, then to write the rows.
 */
#include "report/html_writer.h"

#include <algorithm>
#include <cstdint>

#include "storage/file_ops.h"
#include "storage/numbers.h"
#include "storage/utf8.h"

namespace parvane {
namespace {

// U+FFFD as its three UTF-8 bytes.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Narrow screens first: the table scrolls sideways inside its box rather than the page, the
// header row stays visible while scrolling down, and paper gets black on white with the
// heading row repeated on every page and no row split across two.
constexpr std::string_view kStyle = R"(
:root{color-scheme:light}
*{box-sizing:border-box}
body{margin:0;padding:12px 10px;font:15px/1.35 system-ui,-apple-system,"Segoe UI",Roboto,"DejaVu Sans",sans-serif;color:#1b1b1b;background:#fff}
header{margin:0 0 12px}
.banner{margin:0;font-size:12px;letter-spacing:.04em;text-transform:uppercase;color:#2f5d3a;font-weight:600}
h1{margin:4px 0 2px;font-size:20px;line-height:1.25}
.meta{margin:0;color:#555;font-size:14px}
.meta span+span::before{content:" \00B7  "}
.scroll{overflow-x:auto;-webkit-overflow-scrolling:touch;border:1px solid #d4d9d4;border-radius:6px}
table{border-collapse:collapse;width:100%;font-variant-numeric:tabular-nums}
th,td{padding:6px 5px;text-align:left;vertical-align:top;border-bottom:1px solid #e5e8e5}
th{position:sticky;top:0;background:#e9f0ea;font-weight:600;font-size:13px;vertical-align:bottom}
td.n{white-space:nowrap}
tbody tr:nth-child(even){background:#f6f8f6}
tr.total td{font-weight:700;background:#eef3ee;border-bottom:2px solid #b9c6bb}
tr.title th{position:static;text-align:left;font-weight:700;padding-top:1em;border-bottom:2px solid #b9c6bb}
.n{text-align:right}
@media (min-width:700px){
body{padding:24px 32px;font-size:16px}
h1{font-size:24px}
.scroll{display:inline-block;max-width:100%;vertical-align:top}
table{width:auto}
th,td{padding:6px 12px;white-space:nowrap}
}
@media print{
body{padding:0;font:10pt/1.3 "DejaVu Sans",Arial,sans-serif;color:#000}
.banner,.meta{color:#000}
.scroll{display:block;overflow:visible;border:0}
table{width:100%}
th{position:static;background:none;border-bottom:1.5pt solid #000}
th,td{padding:2pt 6pt;border-bottom:.5pt solid #999;white-space:nowrap}
tbody tr:nth-child(even),tr.total td{background:none}
tr.total td{border-bottom:1pt solid #000}
thead{display:table-header-group}
tr{break-inside:avoid;page-break-inside:avoid}
@page{margin:15mm}
}
)";

}  // namespace

std::string htmlEscape(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = utf8CharAt(utf8, i).length;
        // Length 0 marks a byte that starts no valid character. Skipping just that byte lets the
        // scan pick up again at the next good one, so two bad bytes in a row give two replacement
        // characters.
        if (n == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        const char c = utf8[i];
        if (n == 1) {
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&#39;";
                    break;
                default:
                    // The cast keeps the comparison right where plain char is signed. Tab and line
                    // feed pass through; a carriage return is replaced like the other control
                    // characters.
                    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
                        out += kReplacement;
                    else
                        out += c;
            }
        } else {
            // A longer character is copied whole, since none of its bytes has a meaning in markup.
            out.append(utf8.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::string htmlTableText(const HtmlTable& t) {
    // The widest row decides: three headings and a row of five cells give five columns. Shorter
    // rows and missing headings are filled with empty cells below, so the cells line up.
    std::size_t columns = t.headings.size();
    for (const auto& r : t.rows) columns = std::max(columns, r.size());
    std::vector<bool> numeric(columns, false);
    for (std::size_t c = 0; c < columns; ++c) {
        // `any` records that a number was seen, `other` that a cell held something else.
        bool any = false, other = false;
        for (std::size_t k = 0; k < t.rows.size(); ++k) {
            const auto& r = t.rows[k];
            // The marks may be shorter than the rows, or empty; a row beyond their end counts as
            // unmarked. Title rows are skipped because their words would make the first column
            // look like text.
            if (k < t.titles.size() && t.titles[k]) continue;
            // Missing and empty cells decide nothing.
            if (c >= r.size() || r[c].empty()) continue;
            (isPlainNumber(r[c]) ? any : other) = true;
        }
        // Cells "12", "" and "7" make a numeric column; "12" and "WD" do not, provided "WD" is no
        // plain number. A column with no filled cell stays left-aligned.
        numeric[c] = any && !other;
    }
    auto cellClass = [&](std::size_t c) { return numeric[c] ? std::string(" class=\"n\"") : std::string(); };

    std::string h;
    // A rough size that saves reallocations; the string still grows past it when cells are long.
    h.reserve(256 + t.rows.size() * columns * 32);
    h += "<div class=\"scroll\">\n<table>\n<thead>\n<tr>";
    for (std::size_t c = 0; c < columns; ++c)
        h += "<th scope=\"col\"" + cellClass(c) + ">" +
             (c < t.headings.size() ? htmlEscape(t.headings[c]) : "") + "</th>";
    h += "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        // The open row group is closed and a new one begun, so the heading's "rowgroup" scope
        // covers just the rows after it. Cells of a title row beyond the first are not shown, and
        // a total mark on the same row has no effect.
        if (r < t.titles.size() && t.titles[r]) {
            // A title opens a group of rows of its own, headed across the table.
            h += "</tbody>\n<tbody>\n<tr class=\"title\"><th scope=\"rowgroup\" colspan=\"" +
                 std::to_string(columns) + "\">" + (t.rows[r].empty() ? "" : htmlEscape(t.rows[r][0])) +
                 "</th></tr>\n";
            continue;
        }
        const bool total = r < t.totals.size() && t.totals[r];
        h += total ? "<tr class=\"total\">" : "<tr>";
        for (std::size_t c = 0; c < columns; ++c)
            h +=
                "<td" + cellClass(c) + ">" + (c < t.rows[r].size() ? htmlEscape(t.rows[r][c]) : "") + "</td>";
        h += "</tr>\n";
    }
    h += "</tbody>\n</table>\n</div>\n";
    return h;
}

// Leaves the body open, so the caller must add the closing body and html tags. `extraStyle` is
// inserted as it stands and must be finished CSS; coming after the shared style, its rules win
// over earlier ones of equal weight.
std::string htmlDocumentStart(std::string_view titleUtf8, std::string_view extraStyle) {
    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    h += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // The policy blocks all loading by default. Without the style exception it would also block
    // the page's own inline style.
    h += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
         "'unsafe-inline'\">\n";
    h += "<title>" + htmlEscape(titleUtf8) + "</title>\n<style>";
    h += kStyle;
    h += extraStyle;
    h += "</style>\n</head>\n<body>\n";
    return h;
}

std::string htmlPageText(const HtmlPage& page) {
    // Kept raw here because the document start escapes it; escaping it twice would show "&amp;" in
    // the title bar where "&" is meant.
    std::string title = page.caption;
    // The bytes are an en dash, written between caption and banner when there is a banner.
    if (!page.banner.empty()) title += " \xE2\x80\x93 " + page.banner;
    std::string h = htmlDocumentStart(title);
    h.reserve(4096 + page.table.rows.size() * page.table.headings.size() * 32);
    h += "<header>\n";
    if (!page.banner.empty()) h += "<p class=\"banner\">" + htmlEscape(page.banner) + "</p>\n";
    h += "<h1>" + htmlEscape(page.caption) + "</h1>\n<p class=\"meta\">";
    // An empty course or date leaves out its whole span. The style puts the separating dot between
    // neighbouring spans, so a lone one shows no stray dot.
    if (!page.course.empty()) h += "<span class=\"course\">" + htmlEscape(page.course) + "</span>";
    if (!page.isoDate.empty())
        h += "<span><time datetime=\"" + htmlEscape(page.isoDate) + "\">" + htmlEscape(page.isoDate) +
             "</time></span>";
    h += "</p>\n</header>\n<main>\n";
    h += htmlTableText(page.table);
    h += "</main>\n</body>\n</html>\n";
    return h;
}

// The bytes are handed over unchanged, with no line-end conversion, and the file layer's result is
// returned as it is.
bool writeHtmlPage(const std::filesystem::path& target, const std::string& text) {
    // An export is a file of the user's outside the league, written as safely as the league's own.
    return fileops::realFileOps().writeWholeFile(target, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace parvane
