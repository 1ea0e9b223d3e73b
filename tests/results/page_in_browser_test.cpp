#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "report/html_writer.h"
#include "results/grid_export.h"
#include "results/publication.h"
#include "results/results_fixture.h"
#include "storage/codepage.h"

namespace parvane::test {
namespace {

namespace fs = std::filesystem;

// The browser, when this machine has one; the page is checked in it headless. A folder of
// PATH this user may not look into (another account's) holds no browser for it.
fs::path browser() {
    std::error_code ec;
    if (fs::exists("/usr/bin/chromium", ec)) return "/usr/bin/chromium";
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && fs::exists(fs::path(folder) / "chromium", ec))
            return fs::path(folder) / "chromium";
    return {};
}

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The page's DOM as the browser built it, at a window `width` pixels wide.
std::string renderedDom(const fs::path& chromium, const fs::path& page, const fs::path& profile, int width) {
    std::string cmd = "timeout 90 " + shellQuoted(chromium.string()) +
                      " --headless --disable-gpu --no-first-run --disable-background-networking"
                      " --disable-component-update --disable-sync --user-data-dir=" +
                      shellQuoted(profile.string()) + " --window-size=" + std::to_string(width) + ",900";
    if (geteuid() == 0) cmd += " --no-sandbox";
    cmd += " --dump-dom " + shellQuoted("file://" + page.string()) + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
        pclose(p);
    }
    return out;
}

std::string unescaped(std::string t) {
    const std::pair<const char*, const char*> refs[] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                                        {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [from, to] : refs)
        for (std::size_t at; (at = t.find(from)) != std::string::npos;)
            t.replace(at, std::string(from).size(), to);
    return t;
}

// Each body row of the rendered table as its cells' text.
std::vector<std::vector<std::string>> tableRows(const std::string& dom) {
    std::vector<std::vector<std::string>> rows;
    const auto body = dom.find("<tbody>");
    if (body == std::string::npos) return rows;
    const std::string part = dom.substr(body, dom.find("</tbody>") - body);
    static const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>");
    static const std::regex cell("<td[^>]*>([\\s\\S]*?)</td>");
    for (std::sregex_iterator r(part.begin(), part.end(), row), end; r != end; ++r) {
        std::vector<std::string> cells;
        const std::string inner = (*r)[1];
        for (std::sregex_iterator c(inner.begin(), inner.end(), cell); c != end; ++c)
            cells.push_back(unescaped((*c)[1]));
        rows.push_back(cells);
    }
    return rows;
}

std::string trimmed(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// A group result with a name that would be markup, written to a page and read back from a
// real browser at a phone's width and a desktop's: every row of the grid is a row of the
// table, its cells in order, and the name shows as typed.
TEST(PageInBrowser, TheRenderedTableHoldsTheGridsCellsAtPhoneAndDesktopWidths) {
    const fs::path chromium = browser();
    if (chromium.empty()) GTEST_SKIP() << "no chromium on this machine: the page is not checked in a browser";

    Competition l;
    l.setCourse(allHoles(4));
    l.add("<B>&CO", 1, allHoles(5), 10);
    l.add(utf8ToCp1252("MÜLLER, JOSÉ"), 1, allHoles(4), 0);
    l.add("O'NEIL \"RED\"", 2, allHoles(6), 18);
    l.add("ADAMS", 2, allHoles(5), 12);
    ASSERT_EQ(l.runSelection(Standard, Net, GroupTotals, Output::Display), RunEnd::Shown);
    const fs::path page = l.folder / "result.html";
    ASSERT_TRUE(writeHtmlPage(
        page, htmlPageText(gridPage(l.grid, l.session.getbanner(), "OAK HILL", l.clock.today()))));

    // The grid's rows that hold anything, as their non-empty cells (the summary's words aside:
    // the page gives the cards a group returned a column of its own, after the others).
    std::vector<std::vector<std::string>> gridRows;
    for (int r = 1; r < l.grid.rows(); ++r) {
        std::vector<std::string> cells;
        std::string cards;
        for (int c = 0; c < l.grid.columns(); ++c) {
            std::string t = cp1252ToUtf8(trimmed(l.grid.cell(r, c)));
            if (t.rfind("SUMMARY", 0) == 0) {
                if (const auto at = t.find("CARDS:"); at != std::string::npos) {
                    cards = trimmed(t.substr(at + 6));
                    cards = cards.substr(0, cards.find(' '));
                }
                t.clear();
            }
            if (!t.empty()) cells.push_back(t);
        }
        if (!cards.empty()) cells.push_back(cards);
        if (!cells.empty()) gridRows.push_back(cells);
    }
    ASSERT_EQ(gridRows.size(), 6u);  // two groups of two and their summaries

    for (int width : {390, 1280}) {
        const std::string dom =
            renderedDom(chromium, page, l.folder / ("profile" + std::to_string(width)), width);
        ASSERT_NE(dom.find("<table>"), std::string::npos) << "width " << width << ": " << dom.substr(0, 400);
        EXPECT_EQ(dom.find("<b>"), std::string::npos) << width;
        EXPECT_EQ(dom.find("<script"), std::string::npos) << width;
        const auto rows = tableRows(dom);
        ASSERT_EQ(rows.size(), gridRows.size()) << width;
        bool sawName = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // The page adds the group and the kind of row in front of the grid's cells.
            std::vector<std::string> cells(rows[r].begin() + 2, rows[r].end());
            std::erase(cells, std::string());
            EXPECT_EQ(cells, gridRows[r]) << "width " << width << ", row " << r;
            sawName = sawName || rows[r][2] == "<B>&CO";
        }
        EXPECT_TRUE(sawName) << width;
    }
}

// The night's page of several results, as published, read back from the browser: every
// result a table under its caption, the names as typed, no script.
TEST(PageInBrowser, TheNightsPageHoldsEveryResultAsATable) {
    const fs::path chromium = browser();
    if (chromium.empty()) GTEST_SKIP() << "no chromium on this machine: the page is not checked in a browser";

    Competition l;
    l.setCourse(allHoles(4));
    l.add("<B>&CO", 1, allHoles(5), 10);
    l.add("ADAMS", 2, allHoles(4), 0);
    const NightResults night = workOutNight(l.s,
                                            {{Format::Standard, Basis::Net, Grouping::Individual},
                                             {Format::Skins, Basis::Gross, Grouping::Individual},
                                             {Format::BestBall, Basis::Net, Grouping::GroupTotals}},
                                            1.1);
    ASSERT_EQ(night.page.sections.size(), 3u);
    const fs::path page = l.folder / "1999-07-04.html";
    ASSERT_TRUE(writeHtmlPage(page, nightPageText(night.page)));
    const std::string dom = renderedDom(chromium, page, l.folder / "profile", 390);
    ASSERT_NE(dom.find("<table>"), std::string::npos) << dom.substr(0, 400);
    std::size_t tables = 0;
    for (std::size_t at = dom.find("<table>"); at != std::string::npos; at = dom.find("<table>", at + 1))
        ++tables;
    EXPECT_EQ(tables, 3u);
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    EXPECT_EQ(dom.find("<b>"), std::string::npos);
    EXPECT_NE(dom.find("<td>&lt;B&gt;&amp;CO</td>"), std::string::npos);
    for (const NightSection& s : night.page.sections)
        EXPECT_NE(unescaped(dom).find("<h2>" + s.caption + "</h2>"), std::string::npos) << s.caption;
}

}  // namespace
}  // namespace parvane::test
