#include <gtest/gtest.h>

#include <string>

#include "report/html_writer.h"
#include "results/engine_table.h"
#include "results/grid_export.h"
#include "results/group_totals.h"
#include "results/results_fixture.h"
#include "results/standard_engine.h"
#include "storage/league_settings.h"

namespace parvane::test {
namespace {

// A night of one group: ANNE plays her holes (72, net 62), four cards are handed in as totals
// that all net 70, BOB plays his holes (90, net 80). Nothing can part the four totals.
struct Night : Competition {
    Night() {
        setCourse(allHoles(4));
        add("ANNE", 1, allHoles(4), 10);
        addTotalAlone("TOTAL ONE", 1, 80, 10);
        addTotalAlone("TOTAL TWO", 1, 75, 5);
        add("BOB", 1, allHoles(5), 10);
        addTotalAlone("TOTAL THREE", 1, 78, 8);
        addTotalAlone("TOTAL FOUR", 1, 90, 20);
    }
};

TEST(SharedPlaces, CardsNothingPartsShareTheirPlaceAndTheNextPlaceSkips) {
    for (const Grouping grouping : {Individual, WithinGroups}) {
        Night n;
        ASSERT_EQ(n.runSelection(Standard, Net, grouping, Output::Display), RunEnd::Shown);
        EXPECT_EQ(n.column(1, 1, 6), (Lines{"1", "T2", "T2", "T2", "T2", "6"}));
        EXPECT_EQ(n.grid.cell(6, 2).substr(0, 4), " BOB");

        ASSERT_EQ(n.runSelection(Standard, Net, grouping, Output::Print), RunEnd::Printed);
        const Lines lines = n.printout.textLines();
        ASSERT_GE(lines.size(), 15u);
        EXPECT_EQ(lines[5].substr(0, 20), "        2= TOTAL ONE");
        EXPECT_EQ(lines[13].substr(0, 14), "        6  BOB");
    }
}

TEST(SharedPlaces, EqualWholeScoresPartedByCountbackKeepTheirOwnPlaces) {
    Competition c;
    c.setCourse(allHoles(4));
    // The same 72 gross: CARL's better finish (a 3 on the 18th) puts him ahead.
    c.add("ANNE", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 4, 5}), 0);
    c.add("CARL", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 3}), 0);
    ASSERT_EQ(c.runSelection(Standard, Gross, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.column(0, 1, 2), (Lines{"1", "2"}));
    EXPECT_EQ(c.grid.cell(1, 2).substr(0, 5), " CARL");
}

// A nine of 45 gross, net 38, against eighteen-hole nets of 66 and up: the nine is ranked on
// its own under "Nine holes" in every individual format, never first of the field.
struct NineCase {
    const char* what;
    Selection selection;
    EngineId engine;
};
class ANineHoleCard : public ::testing::TestWithParam<NineCase> {};

TEST_P(ANineHoleCard, IsRankedApartFromTheEighteens) {
    const NineCase& k = GetParam();
    Competition c;
    c.setCourse(allHoles(4));
    c.add("ANNE", 1, allHoles(4), 6);
    c.add("NINA", 1, holes({5, 5, 5, 5, 5, 5, 5, 5, 5}), 7);
    c.add("BOB", 1, allHoles(5), 10);
    c.add("CARL", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5}), 8);
    c.s.selection = k.selection;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(k.engine, run), RunEnd::Shown);
    int title = 0;
    for (int r = 1; r < c.grid.rows(); ++r) {
        const std::string name = c.grid.cell(r, 2);
        if (name == "Nine holes") title = r;
        if (name.find("NINA") != std::string::npos) {
            ASSERT_GT(title, 0) << "the nine stands under its own title";
            EXPECT_EQ(c.grid.cell(r, 0) + c.grid.cell(r, 1), "1");
        }
        if (title == 0 && name.find("ANNE") != std::string::npos) {
            EXPECT_EQ(c.grid.cell(r, 0) + c.grid.cell(r, 1), "1");
        }
    }
    EXPECT_GT(title, 3);  // after the three eighteens
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ANineHoleCard,
    ::testing::Values(
        NineCase{"standard net", {Standard, Net, Individual}, EngineId::Individual},
        NineCase{"standard gross within groups", {Standard, Gross, WithinGroups}, EngineId::Individual},
        NineCase{"callaway net", {Callaway, Net, Individual}, EngineId::Individual},
        NineCase{"hidden hole net", {HiddenHole, Net, Individual}, EngineId::Individual},
        NineCase{"quota net", {QuotaPoints, Net, Individual}, EngineId::QuotaIndividual}),
    caseName);

// The cards a format cannot score are named under the ranking, on screen and on paper.
TEST(NotRanked, CallawayNamesTheTotalOnlyCardsItLeavesOut) {
    Night n;
    ASSERT_EQ(n.runSelection(Callaway, Net, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(n.column(2, 3, 7), (Lines{"Not ranked: total only \x97 4 players", " TOTAL ONE", " TOTAL TWO",
                                        " TOTAL THREE", " TOTAL FOUR"}));
    EXPECT_EQ(n.column(1, 3, 7), Lines(5, ""));
    ASSERT_EQ(n.runSelection(Callaway, Net, Individual, Output::Print), RunEnd::Printed);
    const Lines lines = n.printout.textLines();
    ASSERT_EQ(lines.size(), 3u + 4 + 1 + 1 + 4);
    EXPECT_EQ(lines[8], "  Not ranked: total only \x97 4 players");
    EXPECT_EQ(lines[9], "           TOTAL ONE");
}

// The titles over a part of the ranking read as titles in the files: in the CSV a row whose
// first cell is the title, on the page the heading of a group of rows across the table.
TEST(NotRanked, TitlesAreTitleRowsInTheCsvAndOnThePage) {
    Night n;
    n.add("NINA", 1, holes({5, 5, 5, 5, 5, 5, 5, 5, 5}), 7);
    ASSERT_EQ(n.runSelection(Callaway, Net, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(gridCsv(n.grid).text(),
              "Position,Player,Gross,Handicap,Net\r\n"
              "1,ANNE,72,0,72\r\n"
              "2,BOB,90,12,78\r\n"
              "Nine holes,,,,\r\n"
              "1,NINA,45,6,39\r\n"
              "Not ranked: total only \xE2\x80\x94 4 players,,,,\r\n"
              ",TOTAL ONE,,,\r\n"
              ",TOTAL TWO,,,\r\n"
              ",TOTAL THREE,,,\r\n"
              ",TOTAL FOUR,,,\r\n");
    const std::string page = htmlPageText(gridPage(n.grid, "OAK", "", Date{1999, 7, 4}));
    EXPECT_EQ(page, htmlPageText(gridPage(n.grid, "OAK", "", Date{1999, 7, 4})));
    const auto nine = page.find("</tbody>\n<tbody>\n<tr class=\"title\">");
    ASSERT_NE(nine, std::string::npos) << page;
    EXPECT_EQ(
        page.substr(nine, page.find("TOTAL ONE") - nine),
        "</tbody>\n<tbody>\n"
        "<tr class=\"title\"><th scope=\"rowgroup\" colspan=\"5\">Nine holes</th></tr>\n"
        "<tr><td class=\"n\">1</td><td>NINA</td><td class=\"n\">45</td><td class=\"n\">6</td>"
        "<td class=\"n\">39</td></tr>\n"
        "</tbody>\n<tbody>\n"
        "<tr class=\"title\"><th scope=\"rowgroup\" colspan=\"5\">Not ranked: total only \xE2\x80\x94 4 "
        "players</th></tr>\n"
        "<tr><td class=\"n\"></td><td>");
}

// The run itself carries what its output says: the cards left out and why, the places shared.
TEST(RunNotesOfANight, CarryTheCardsLeftOutAndThePlacesShared) {
    Night n;
    n.select(Callaway, Net, Individual);
    EngineRun callawayRun = n.run(Output::Display);
    const RunReport callaway = runSelected(callawayRun);
    ASSERT_EQ(callaway, RunEnd::Shown);
    ASSERT_EQ(callaway.notes.leftOut.size(), 1u);
    EXPECT_EQ(callaway.notes.leftOut[0].reason, LeftOutReason::TotalOnly);
    EXPECT_EQ(callaway.notes.leftOut[0].cards, 4);
    n.select(Standard, Net, Individual);
    EngineRun standardRun = n.run(Output::Display);
    const RunReport standard = runSelected(standardRun);
    ASSERT_EQ(standard, RunEnd::Shown);
    EXPECT_TRUE(standard.notes.leftOut.empty());
    EXPECT_EQ(standard.notes.sharingPlayers, 4);
    EXPECT_EQ(standard.notes.nineHoleCards, 0);
}

// With an allowance of 95 % HANNA's 85 was netted 71 with a playing handicap of 14 (course
// handicap 15): every line shows the 14 the net was worked with, the 15 beside it on screen.
TEST(HandicapShown, IsTheOneTheNetWasWorkedWith) {
    Competition c;
    c.setCourse(allHoles(4));
    LeagueSettings league = readLeagueSettings(c.s.settings);
    league.AllowancePercent = 95;
    writeLeagueSettings(c.s.settings, league);
    ASSERT_TRUE(c.s.writeSettings());
    const int hanna = c.addTotalAlone("HANNA", 1, 85, 15);
    PlayerRecord p = c.record(hanna);
    p.NetTotal = 71;
    c.write(hanna, p);
    ASSERT_EQ(c.runSelection(Standard, Net, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.rows(0, 1), (Lines{"GR|NT|PLAYER|GRS|PH|NET", "|1| HANNA|85|14 (15)|71"}));
    ASSERT_EQ(c.runSelection(Standard, Net, Individual, Output::Print), RunEnd::Printed);
    const Lines lines = c.printout.textLines();
    EXPECT_EQ(lines[1].substr(68), "GRS PH NET");
    EXPECT_EQ(lines[3].substr(67), " CH: 15");
    EXPECT_EQ(lines[4].substr(68), " 85 14  71");
    // A group's member lines show the course handicap beside it too, under a PH heading.
    ASSERT_EQ(c.runSelection(Standard, Net, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.rows(0, 0), (Lines{"GR|NT|PLAYER|GRS|PH|NET"}));
    EXPECT_EQ(c.rows(1, 1), (Lines{"||HANNA                      |85|14 (15)|71"}));
    ASSERT_EQ(c.runSelection(Standard, Net, GroupTotals, Output::Print), RunEnd::Printed);
    EXPECT_EQ(c.printout.textLines()[1].substr(68), "GRS PH NET");
    EXPECT_EQ(c.printout.textLines()[3].substr(68), " 85 14  71");
    EXPECT_EQ(c.printout.textLines()[4].substr(67), " CH: 15");
}

// Plus handicaps are written with their plus on screen and paper, and as the signed figure in
// CSV, where the course handicap beside the playing handicap is a column of its own. An
// allowance of 95 % nets every card with its playing handicap.
struct ShownHandicap {
    const char* name;
    int gross, courseHandicap, net;
    const char* grid;     // the PH cell, the course handicap beside it where they differ
    const char* printed;  // the printed line's GRS PH NET and the course handicap after it
    const char* csv;      // the CSV's PH and Course Handicap cells
};

TEST(HandicapShown, PlusHandicapsCarryTheirPlusOnScreenAndPaperAndTheirSignInCsv) {
    const ShownHandicap cases[] = {
        {"HANNA", 85, 15, 71, "14 (15)", " 85 14  71 CH: 15", "14,15"},
        {"PLUS TWO", 70, -3, 72, "+2 (+3)", " 70 +2  72 CH: +3", "-2,-3"},
        {"SCRATCH", 73, 0, 73, "0", " 73     73", "0,0"},
        {"PLUS FOUR", 70, -4, 74, "+4", " 70 +4  74", "-4,-4"},
    };
    Competition c;
    c.setCourse(allHoles(4));
    LeagueSettings league = readLeagueSettings(c.s.settings);
    league.AllowancePercent = 95;
    writeLeagueSettings(c.s.settings, league);
    ASSERT_TRUE(c.s.writeSettings());
    for (const ShownHandicap& k : cases) {
        const int record = c.addTotalAlone(k.name, 1, k.gross, k.courseHandicap);
        PlayerRecord p = c.record(record);
        p.NetTotal = static_cast<float>(k.net);
        c.write(record, p);
    }
    for (const Grouping grouping : {Individual, GroupTotals}) {
        SCOPED_TRACE(grouping == Individual ? "individual" : "group totals");
        ASSERT_EQ(c.runSelection(Standard, Net, grouping, Output::Display), RunEnd::Shown);
        const std::string csv = gridCsv(c.grid).text();
        // The page is read by people: it shows the handicaps as the grid does.
        const std::string page = htmlPageText(gridPage(c.grid, "OAK", "", Date{1999, 7, 4}));
        ASSERT_EQ(c.runSelection(Standard, Net, grouping, Output::Print), RunEnd::Printed);
        const Lines printed = c.printout.textLines();
        ASSERT_EQ(c.runSelection(Standard, Net, grouping, Output::Display), RunEnd::Shown);
        for (const ShownHandicap& k : cases) {
            SCOPED_TRACE(k.name);
            int row = 0;
            for (int r = 1; r < c.grid.rows() && row == 0; ++r)
                if (c.grid.cell(r, 2).find(k.name) != std::string::npos) row = r;
            ASSERT_GT(row, 0);
            EXPECT_EQ(c.grid.cell(row, 4), k.grid);
            EXPECT_NE(page.find(std::string("<td>") + k.grid + "</td>"), std::string::npos);
            EXPECT_NE(csv.find(std::string(k.name) + "," + std::to_string(k.gross) + "," + k.csv + ","),
                      std::string::npos)
                << csv;
            // Individually the figures stand on the line under the name, the course handicap
            // on the name's line; a group's member has the figures on his line and the course
            // handicap on the line under it.
            std::size_t at = 0;
            while (at < printed.size() && printed[at].find(k.name) == std::string::npos) ++at;
            ASSERT_LT(at + 1, printed.size());
            const std::string figures = printed[at + (grouping == Individual ? 1 : 0)].substr(68, 10);
            std::string shown = figures;
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            const std::string& courseLine = printed[at + (grouping == Individual ? 0 : 1)];
            const std::string courseHandicap =
                courseLine.size() > 67 && courseLine.compare(67, 5, " CH: ") == 0 ? courseLine.substr(67)
                                                                                  : "";
            EXPECT_EQ(shown + courseHandicap, k.printed);
        }
    }
}

// A long night on paper: no page opens with a player's scores, which would read as the
// next player's; a group's block is never parted from its summary.
TEST(PageBreaks, KeepAPlayersLinesAndAGroupsBlockTogether) {
    Competition c;
    c.setCourse(allHoles(4));
    std::vector<PlayerRecord> field;
    for (int i = 0; i < 240; ++i)
        field.push_back(savedRound(c.session.currentCourse(), "PLAYER " + std::to_string(i), 1 + i / 4,
                                   allHoles(3 + i % 4), i % 20));
    c.appendAll(field);
    for (const Grouping grouping : {Individual, GroupTotals}) {
        ASSERT_EQ(c.runSelection(Standard, Gross, grouping, Output::Print), RunEnd::Printed);
        const auto& pages = c.printout.pages();
        ASSERT_GT(pages.size(), 5u);
        for (std::size_t k = 1; k < pages.size(); ++k) {
            const auto& lines = pages[k].lines;
            std::size_t at = 2;  // after the column header; the blank after a group may open a page
            while (at < lines.size() && lines[at].text().empty()) ++at;
            ASSERT_LT(at, lines.size());
            const std::string first = lines[at].text();
            EXPECT_NE(first.find("PLAYER"), std::string::npos) << "page " << k + 1 << " opens with " << first;
            // The last body line of the page before closes a player (or a group).
            const std::string last = pages[k - 1].lines.back().text();
            EXPECT_EQ(last.find("PLAYER"), std::string::npos) << "page " << k << " ends with " << last;
        }
    }
}

// A group's block longer than a page breaks where it must, and every further page it runs
// onto opens with its name, so its lines there are not read as another group's. Pages of
// nine lines (a tall line) stand in for a group of many players.
TEST(PageBreaks, AGroupLongerThanAPageRepeatsItsNameOnTheNextPage) {
    auto member = [](const std::string& name) {
        GroupMember m;
        m.name.set(name);
        m.gross = 70;
        m.net = 70;
        return m;
    };
    GroupTotalsResult groups;
    groups.format = Format::Callaway;
    GroupTotalEntry big{3, 910, 0, 13, {}};
    for (int i = 1; i <= 13; ++i) big.members.push_back(member("MEMBER " + std::to_string(i)));
    const GroupTotalEntry late{4, 70, 0, 1, {member("LATE")}};
    const GroupTotalEntry last{5, 140, 0, 2, {member("LAST ONE"), member("LAST TWO")}};
    groups.groups = {big, late, last};
    Printout p(6);  // the column header and seven body lines a page
    printColumnHeader(p, groupColumns());
    printGroupTotals(groups, p);
    std::vector<Lines> pages;
    for (const Printout::Page& page : p.pages()) {
        pages.emplace_back();
        for (const Printout::Line& l : page.lines) pages.back().push_back(l.text());
    }
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0].back().substr(0, 9), " MEMBER 7");
    for (std::size_t k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_GE(pages[k].size(), 4u);
        EXPECT_EQ(pages[k][0].substr(0, 5), " NAME");
        EXPECT_EQ(pages[k][2], " GROUP 3 (continued)");
    }
    EXPECT_EQ(pages[1][3].substr(0, 9), " MEMBER 8");
    EXPECT_EQ(pages[2][3].substr(0, 12), "   3 SUMMARY");
    // A group that fits on a page opens it under the column header alone.
    ASSERT_GE(pages[3].size(), 3u);
    EXPECT_EQ(pages[3][2].substr(0, 9), " LAST ONE");
}

}  // namespace
}  // namespace parvane::test
