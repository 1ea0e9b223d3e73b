#include <gtest/gtest.h>

#include <string>

#include "results/engine_table.h"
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

// The run itself carries what its output says: the cards left out and why, the places shared.
TEST(RunNotesOfANight, CarryTheCardsLeftOutAndThePlacesShared) {
    Night n;
    n.select(Callaway, Net, Individual);
    EngineRun callaway = n.run(Output::Display);
    ASSERT_EQ(runSelected(callaway), RunEnd::Shown);
    ASSERT_EQ(callaway.notes.leftOut.size(), 1u);
    EXPECT_EQ(callaway.notes.leftOut[0].reason, LeftOutReason::TotalOnly);
    EXPECT_EQ(callaway.notes.leftOut[0].cards, 4);
    n.select(Standard, Net, Individual);
    EngineRun standard = n.run(Output::Display);
    ASSERT_EQ(runSelected(standard), RunEnd::Shown);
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
    ASSERT_EQ(c.runSelection(Standard, Net, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.rows(1, 1), (Lines{"||HANNA                      |85|14|71"}));
}

// A long night on paper: no page opens with a player's scores, which would read as the
// next player's; a group's block is never parted from its summary.
TEST(PageBreaks, KeepAPlayersLinesAndAGroupsBlockTogether) {
    Competition c;
    c.setCourse(allHoles(4));
    for (int i = 0; i < 240; ++i)
        c.add("PLAYER " + std::to_string(i), 1 + i / 4, allHoles(3 + i % 4), i % 20);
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

}  // namespace
}  // namespace parvane::test
