#include "results/publication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "results/engine_dispatch.h"
#include "results/grid_export.h"
#include "results/results_fixture.h"
#include "storage/codepage.h"

namespace parvane::test {
namespace {

namespace fs = std::filesystem;

// A night of two results, one with every character that means something in markup.
NightPage twoResults() {
    NightPage page;
    page.banner = "Thursday <Men's> & \"Seniors\"";
    page.course = "OAK HILL";
    page.isoDate = "2027-01-05";
    page.sections.push_back(
        {"Net Sort - Standard Individual",
         {{"Position", "Player", "Net"}, {{"1", "<script>alert(1)</script>", "68"}}, {}, {}}});
    page.sections.push_back({"Skins", {{"Hole", "Player"}, {{"3", "MÜLLER, JOSÉ"}}, {}, {}}});
    return page;
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(PublishableResults, EveryResultRunsAndNoneIsOfferedTwice) {
    const std::vector<Selection> all = publishableResults();
    std::set<std::string> titles;
    for (const Selection& s : all) {
        EXPECT_NE(engineFor(s), EngineId::None) << resultTitle(s);
        EXPECT_TRUE(titles.insert(resultTitle(s)).second) << "twice: " << resultTitle(s);
    }
    // Every selection that runs is one of them under the name the selection window shows.
    for (const Selection& s : everySelection()) {
        if (engineFor(s) != EngineId::None) {
            EXPECT_EQ(titles.count(resultTitle(s)), 1u) << resultTitle(s);
        }
    }
    EXPECT_EQ(titles.count("Skins Gross Individual"), 1u);
    EXPECT_EQ(titles.count("Skins Gross Group Totals"), 0u);
    EXPECT_EQ(titles.count("Best Ball Net Group Totals"), 1u);
    EXPECT_EQ(titles.count("Standard Net Season Points"), 1u);
}

TEST(PublishableResults, HiddenHoleWithoutHiddenHolesCannotRun) {
    SettingsRecord settings{};
    const Selection hidden{Format::HiddenHole, Basis::Net, Grouping::Individual};
    EXPECT_NE(whyResultCannotRun(hidden, settings).find("No hidden holes are set"), std::string::npos);
    settings.HiddenHoles[0] = 7;
    EXPECT_EQ(whyResultCannotRun(hidden, settings), "");
    // The season's Hidden Hole totals are stored figures: no hidden hole is needed for them.
    settings.HiddenHoles[0] = 0;
    EXPECT_EQ(whyResultCannotRun({Format::HiddenHole, Basis::Net, Grouping::MultipleRounds}, settings), "");
    EXPECT_NE(whyResultCannotRun({Format::MatchPlay, Basis::Net, Grouping::MultipleRounds}, settings), "");
}

TEST(NightPage, TheSameNightGivesTheSameBytesAndEveryTextIsEscaped) {
    const std::string page = nightPageText(twoResults());
    EXPECT_EQ(page, nightPageText(twoResults()));
    // Nothing typed becomes markup.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(page.find("<h1>Thursday &lt;Men&#39;s&gt; &amp; &quot;Seniors&quot;</h1>"), std::string::npos);
    EXPECT_NE(page.find("MÜLLER, JOSÉ"), std::string::npos);
    // Self-contained: nothing fetched, no script allowed, only links within the folder.
    EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("http:"), std::string::npos);
    EXPECT_EQ(page.find("https:"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"index.html\">"), std::string::npos);
    // One section a result, in order, each listed at the top and on a sheet of its own on paper.
    EXPECT_EQ(count(page, "<section"), 2u);
    EXPECT_EQ(count(page, "<table>"), 2u);
    EXPECT_LT(page.find("<h2>Net Sort - Standard Individual</h2>"), page.find("<h2>Skins</h2>"));
    EXPECT_NE(page.find("<li><a href=\"#r2\">Skins</a></li>"), std::string::npos);
    EXPECT_NE(page.find("section+section{break-before:page"), std::string::npos);
    EXPECT_NE(page.find("<time datetime=\"2027-01-05\">2027-01-05</time>"), std::string::npos);
    // Another night is another page.
    NightPage later = twoResults();
    later.isoDate = "2027-01-12";
    EXPECT_NE(nightPageText(later), page);
}

TEST(SeasonPage, ListsEveryNightOfTheFolderInDateOrder) {
    TempFolder folder;
    for (const char* name :
         {"2027-01-12.html", "2026-12-29.html", "2027-01-05.html", "2027-01-05.pdf",
          // Not nights: the season page itself, other names, a date that is none.
          "index.html", "notes.html", "2027-02-30.html", "2027-01-19.txt", "2027-1-26.html"})
        folder.write(name, {'x'});
    fs::create_directory(folder / "2027-02-02.html");
    int error = -1;
    const auto nights = publishedNights(folder.path(), error);
    ASSERT_TRUE(nights);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(nights->size(), 3u);
    EXPECT_EQ((*nights)[0].isoDate, "2026-12-29");
    EXPECT_EQ((*nights)[1].isoDate, "2027-01-05");
    EXPECT_EQ((*nights)[2].isoDate, "2027-01-12");
    EXPECT_TRUE((*nights)[1].pdf);
    EXPECT_FALSE((*nights)[0].pdf);

    const std::string page = seasonPageText("A & B League", *nights);
    EXPECT_EQ(page, seasonPageText("A & B League", *nights));
    EXPECT_NE(page.find("<h1>A &amp; B League</h1>"), std::string::npos);
    const auto first = page.find("<a href=\"2026-12-29.html\">");
    const auto second = page.find("<a href=\"2027-01-05.html\">");
    const auto third = page.find("<a href=\"2027-01-12.html\">");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_EQ(count(page, ".pdf\">PDF</a>"), 1u);
    EXPECT_NE(page.find("<a href=\"2027-01-05.pdf\">PDF</a>"), std::string::npos);
    EXPECT_EQ(page.find("notes.html"), std::string::npos);

    EXPECT_NE(seasonPageText("", {}).find("No night is published yet."), std::string::npos);
}

TEST(SeasonPage, AFolderThatCannotBeListedIsSaid) {
    TempFolder folder;
    int error = 0;
    EXPECT_FALSE(publishedNights(folder / "missing", error));
    EXPECT_EQ(error, ENOENT);
}

// The night's results worked out on a league: a result on the page and on paper for each
// one ticked, in the order ticked, and one that cannot run left out with why.
TEST(WorkOutNight, EveryResultOnThePageAndOnPaperInOrder) {
    Competition l;
    l.setCourse(allHoles(4));
    l.add("<B>&CO", 1, allHoles(5), 10);
    l.add("ADAMS", 2, allHoles(4), 0);
    l.add("BAKER", 2, allHoles(6), 18);
    const std::vector<Selection> ticked = {
        {Format::Skins, Basis::Gross, Grouping::Individual},
        {Format::Standard, Basis::Net, Grouping::Individual},
        {Format::HiddenHole, Basis::Net, Grouping::Individual},
        {Format::BestBall, Basis::Net, Grouping::GroupTotals},
    };
    const NightResults night = workOutNight(l.s, ticked, 1.1);
    EXPECT_EQ(night.page.isoDate, "1999-07-04");
    ASSERT_EQ(night.page.sections.size(), 3u);
    ASSERT_EQ(night.printouts.size(), 3u);
    ASSERT_EQ(night.leftOut.size(), 1u);
    EXPECT_EQ(night.leftOut[0].rfind("Hidden Hole Net Individual: No hidden holes are set", 0), 0u);

    // Each section is the grid of its result, as the selection window would show it.
    for (std::size_t i = 0; i < 3; ++i) {
        const Selection sel = ticked[i == 2 ? 3 : i];
        ASSERT_EQ(l.runSelection(sel.format, sel.basis, sel.grouping, Output::Display), RunEnd::Shown);
        const HtmlPage shown = gridPage(l.grid, {}, {}, l.clock.today());
        EXPECT_EQ(night.page.sections[i].caption, shown.caption);
        EXPECT_EQ(night.page.sections[i].table.rows, shown.table.rows) << shown.caption;
        ASSERT_EQ(l.runSelection(sel.format, sel.basis, sel.grouping, Output::Print), RunEnd::Printed);
        EXPECT_EQ(night.printouts[i].textLines(), l.printout.textLines()) << shown.caption;
    }
    // The name typed as markup is in the table as typed.
    bool sawName = false;
    for (const auto& row : night.page.sections[1].table.rows)
        sawName = sawName || std::find(row.begin(), row.end(), "<B>&CO") != row.end();
    EXPECT_TRUE(sawName);
}

}  // namespace
}  // namespace parvane::test
