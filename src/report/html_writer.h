#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parvane {

// A table for a web page: headings and rows of UTF-8 cells. `totals` marks the rows that
// sum others (group totals) so the page sets them apart; empty when there are none.
// `titles` marks the rows that head the rows after them ("Nine holes"): the page shows the
// row's first cell across the whole table as the heading of a new group of rows.
struct HtmlTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> totals;
    std::vector<bool> titles;
};

// What a page shows above its table, all UTF-8: the league banner, the course setting (may
// be empty), the date in ISO form and the caption of the result.
struct HtmlPage {
    std::string banner;
    std::string course;
    std::string isoDate;
    std::string caption;
    HtmlTable table;
};

// `utf8` as HTML text: the five characters with a meaning in markup become references, so a
// name typed as "<B>&CO" shows as typed; bytes that are not UTF-8 and control characters
// become U+FFFD, since the page declares UTF-8.
std::string htmlEscape(std::string_view utf8);

// One self-contained page: its style inline (a phone-sized screen and paper both read it),
// no scripts and nothing fetched from elsewhere (its content security policy forbids both),
// and the same bytes for the same page every time. A column whose every cell is a number is
// aligned on the right.
std::string htmlPageText(const HtmlPage& page);

// The pieces a page is made of, for pages of several tables: the start of a document up to
// its body (the title escaped here, `extraStyle` added to the style every page carries), and
// one table in its scrolling box.
std::string htmlDocumentStart(std::string_view titleUtf8, std::string_view extraStyle = {});
std::string htmlTableText(const HtmlTable& table);

// Writes `text` as the whole new content of `target`, as the CSV export does.
[[nodiscard]] bool writeHtmlPage(const std::filesystem::path& target, const std::string& text);

}  // namespace parvane
