/*
 * Checks the HTML writer by searching the text it returns for exact pieces of markup. samplePage
 * builds a small result page whose cells hold markup characters, a negative figure and a total
 * row, and the tests pass it through htmlPageText, changing a copy where they need another shape.
 * htmlEscape is also tried alone, on valid text, control characters and broken UTF-8. Nothing is
 * written to disk.
 */
#include "report/html_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace parvane {
namespace {

// The totals flags run parallel to the rows, so the third flag marks "Group total". That row has
// no position, which shows that an empty cell still takes its column's alignment.
HtmlPage samplePage() {
    HtmlPage p;
    p.banner = "Parvane ~ By Brackwell";
    p.course = "OAK HILL <White>";
    p.isoDate = "2026-06-03";
    p.caption = "Net Sort - Standard Individual";
    p.table.headings = {"Position", "Player", "Net"};
    p.table.rows = {{"1", "<B>&CO", "70"}, {"2", "O'NEIL \"RED\"", "-1"}, {"", "Group total", "141"}};
    p.table.totals = {false, false, true};
    return p;
}

TEST(HtmlWriter, EscapesEveryTextSoNoneCanMakeMarkup) {
    struct Case {
        const char* text;
        const char* html;
    };
    // Replacement goes by the broken byte, so the two bytes of the overlong form give two U+FFFD
    // marks. Text that already looks escaped is escaped again, so that a browser shows exactly
    // what was stored.
    const Case cases[] = {
        {"<B>&CO", "&lt;B&gt;&amp;CO"},
        {"O'NEIL \"RED\"", "O&#39;NEIL &quot;RED&quot;"},
        {"</td><script>x()</script>", "&lt;/td&gt;&lt;script&gt;x()&lt;/script&gt;"},
        {"MÜLLER, JOSÉ", "MÜLLER, JOSÉ"},
        {"a\x01z", "a\xEF\xBF\xBDz"},
        {"\xFC", "\xEF\xBF\xBD"},                  // not UTF-8
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // an overlong "/"
        {"&amp;", "&amp;amp;"},
    };
    for (const Case& c : cases) EXPECT_EQ(htmlEscape(c.text), c.html) << c.text;

    const std::string page = htmlPageText(samplePage());
    EXPECT_NE(page.find("<td>&lt;B&gt;&amp;CO</td>"), std::string::npos);
    EXPECT_NE(page.find("OAK HILL &lt;White&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<B>"), std::string::npos);
}

// Self-contained, the same bytes for the same data, no script, nothing fetched.
TEST(HtmlWriter, PageIsSelfContainedAndTheSameEveryTime) {
    const std::string page = htmlPageText(samplePage());
    EXPECT_EQ(page, htmlPageText(samplePage()));
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("name=\"viewport\""), std::string::npos);
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
    // The policy text checked above holds "default-src" followed by a space, so it does not trip
    // the search for "src=".
    for (const char* never : {"<script", "http:", "https:", "src=", "@import", "url("})
        EXPECT_EQ(page.find(never), std::string::npos) << never;
    // The date shown is the only date on the page.
    EXPECT_NE(page.find("<time datetime=\"2026-06-03\">2026-06-03</time>"), std::string::npos);

    // One changed cell must change the page; otherwise a constant text would pass the equality
    // test above.
    HtmlPage other = samplePage();
    other.table.rows[0][1] = "ADAMS";
    EXPECT_NE(htmlPageText(other), page);
}

TEST(HtmlWriter, FiguresAlignRightAndTotalsStandApart) {
    const std::string page = htmlPageText(samplePage());
    EXPECT_NE(page.find("<th scope=\"col\" class=\"n\">Net</th>"), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\">Player</th>"), std::string::npos);
    EXPECT_NE(
        page.find(
            "<tr class=\"total\"><td class=\"n\"></td><td>Group total</td><td class=\"n\">141</td></tr>"),
        std::string::npos);
    // A short row is filled out to the headings, so the columns stay in line.
    HtmlPage p = samplePage();
    // With the single cell "1", only Position still holds a figure, so Net loses the class "n" it
    // has in the sample page: alignment follows the cells, not the heading. The empty totals list
    // leaves the row an ordinary one.
    p.table.rows = {{"1"}};
    p.table.totals.clear();
    EXPECT_NE(htmlPageText(p).find("<tr><td class=\"n\">1</td><td></td><td></td></tr>"), std::string::npos);
}

}  // namespace
}  // namespace parvane
