#include "results/skins_engine.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/callaway.h"
#include "results/engine_table.h"
#include "results/hidden_hole.h"
#include "results/quota_engine.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

using Lines = std::vector<std::string>;

struct HoleCase {
    const char* what;
    std::vector<int> scores;  // hole 1 of players A, B, C
    std::vector<bool> inPlay;
    std::string winner;  // grid column 2 of row 1, empty for no skin
    std::string score;
};

class SkinOfAHole : public ::testing::TestWithParam<HoleCase> {};

TEST_P(SkinOfAHole, GoesToTheLoneLowestScore) {
    const HoleCase& h = GetParam();
    Competition c;
    c.setCourse(allHoles(4));
    const char* names[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < h.scores.size(); ++i) {
        // Hole 2 makes sure everybody has a round, with scores that never win.
        c.add(names[i], 1, holes({h.scores[i], 9}), 0, h.inPlay[i]);
    }
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(1, 2), h.winner.empty() ? "" : " " + h.winner);
    EXPECT_EQ(c.grid.cell(1, 3), h.score);
    EXPECT_EQ(c.grid.cell(1, 0), h.winner.empty() ? "" : "1");
}

INSTANTIATE_TEST_SUITE_P(
    Holes, SkinOfAHole,
    ::testing::Values(HoleCase{"tie at the low voids", {4, 4, 5}, {true, true, true}, "", ""},
                      HoleCase{"a lower score beats an earlier tie", {4, 4, 3}, {true, true, true}, "C", "3"},
                      HoleCase{"not in play never wins", {3, 4, 5}, {false, true, true}, "B", "4"},
                      HoleCase{"not in play never ties", {4, 4, 5}, {false, true, true}, "B", "4"},
                      HoleCase{"unplayed and negative scores", {0, -3, 6}, {true, true, true}, "C", "6"},
                      HoleCase{"19 or more is no skin", {19, 20, 32767}, {true, true, true}, "", ""}),
    caseName);

// Group 1: ANNE and BOB; group 2: CARL; group 3 holds only DAVE, who is not in play.
struct SkinsFixture : Competition {
    SkinsFixture() {
        setCourse(allHoles(4));
        addStored("ANNE", 1, {.holes = holes({3, 4, 5}), .netHoles = holes({2, 4, 4})});
        addStored("CARL", 2, {.holes = holes({4, 5, 4}), .netHoles = holes({3, 3, 4})});
        addStored("BOB", 1, {.holes = holes({4, 3, 5}), .netHoles = holes({3, 2, 3})});
        addStored("DAVE", 3, {.holes = holes({2, 2, 2}), .inPlay = false, .netHoles = holes({1, 1, 1})});
    }
};

TEST(Skins, PrintedIndividualLayout) {
    for (Grouping groupMethod : {Individual, GroupTotals, MultipleRounds}) {
        SkinsFixture c;
        c.s.selection.grouping = groupMethod;
        EngineRun run = c.run(Output::Print);
        ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Printed);
        // Hole 1: ANNE 3; hole 2: BOB 3; hole 3: CARL 4 alone.
        EXPECT_EQ(c.printout.textLines(), (Lines{"  PARVANE ~ BY BRACKWELL SKINS INDIVIDUAL  07-04-1999",
                                                 "  HOLE  NAME                                 GRS    NET",
                                                 "  ----  ----                                 ---    ---",
                                                 "    1   ANNE                                  3",
                                                 "    2   BOB                                   3",
                                                 "    3   CARL                                  4"}))
            << number(groupMethod);
    }
}

TEST(Skins, NetWithinGroupsInTheGridWithHoleHeadings) {
    SkinsFixture c;
    c.s.selection.basis = Basis::Net;
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Shown);

    EXPECT_EQ(c.captionsShown, (Lines{"Net Skins Competition  In Group"}));
    EXPECT_EQ(c.grid.cell(0, 0), "Hl");
    EXPECT_EQ(c.grid.cell(0, 1), "Hl");
    // Group 1 net: hole 1 ANNE 2, hole 2 BOB 2, hole 3 BOB 3. Group 2: CARL takes every hole
    // alone. Group 3 has nobody in play.
    EXPECT_EQ(c.column(1, 1, 9), (Lines{"1", "2", "3", "", "1", "2", "3", "", ""}));
    EXPECT_EQ(c.column(2, 1, 9), (Lines{" ANNE", " BOB", " BOB", "", " CARL", " CARL", " CARL", "", ""}));
    EXPECT_EQ(c.column(5, 1, 9), (Lines{"2", "2", "3", "", "3", "3", "4", "", ""}));
    EXPECT_EQ(c.column(0, 1, 9), Lines(9, ""));
    EXPECT_EQ(c.column(3, 1, 9), Lines(9, ""));
}

TEST(Skins, PrintedWithinGroupsHasOneHeadingAndAGapAfterEachGroup) {
    SkinsFixture c;
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Print);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Printed);
    const Lines lines = c.printout.textLines();
    ASSERT_EQ(lines.size(), 3u + 2 + 1 + 3 + 1 + 1);
    EXPECT_EQ(lines[0], "  PARVANE ~ BY BRACKWELL SKINS IN GROUP  07-04-1999");
    EXPECT_EQ(lines[3], "    1   ANNE                                  3");
    EXPECT_EQ(lines[4], "    2   BOB                                   3");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "    1   CARL                                  4");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "");
}

TEST(Skins, WithinGroupsWithoutGroupsPrintsNothing) {
    Competition c;
    c.setCourse(allHoles(4));
    c.add("NOBODY", 0, allHoles(4), 0);
    c.add("NEGATIVE", -2, allHoles(3), 0);
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Print);
    EXPECT_EQ(runEngine(EngineId::Skins, run), RunEnd::NothingToWrite);
    EXPECT_EQ(c.prints, 0);
}

TEST(Skins, EmptyFileBeeps) {
    Competition c;
    EngineRun run = c.run(Output::Display);
    EXPECT_EQ(runEngine(EngineId::Skins, run), RunEnd::NoRecords);
    EXPECT_EQ(c.beeps, 1);
    EXPECT_TRUE(c.captionsShown.empty());
}

TEST(Skins, LongPrintedListsGoOnToANewPage) {
    Competition c;
    c.setCourse(allHoles(4));
    for (int g = 1; g <= 10; ++g) c.add("G" + std::to_string(g), g, allHoles(4), 0);
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Print);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Printed);
    ASSERT_GE(c.printout.pages().size(), 4u);
    for (const auto& page : c.printout.pages()) {
        ASSERT_FALSE(page.lines.empty());
        EXPECT_LE(page.lines.back().y + c.printout.lineHeight(), Printout::PageHeight);
    }
    EXPECT_EQ(c.printout.pages()[1].lines[0].text(),
              "  HOLE  NAME                                 GRS    NET");
}

}  // namespace
}  // namespace parvane::test

namespace parvane::test {
namespace {

// Records no window would write: every engine of these formats must run over them without
// reading past an array, and players without a real round never show.
TEST(HostileRecords, NoEngineTripsOverThem) {
    Competition c;  // no course attached: the working course is blank
    Holes wild = allHoles(32767);
    wild[0] = -32768;
    wild[17] = -1;
    c.addStored("WILD", 30000, {.holes = wild, .netHoles = wild});
    c.addStored("NEGATIVE GROUP", -7, {.holes = allHoles(-5), .netHoles = allHoles(-5)});
    const int nan = c.addStored("NAN", 1, {.holes = allHoles(4), .netHoles = allHoles(4)});
    PlayerRecord p = c.record(nan);
    p.GrossTotal = std::numeric_limits<double>::quiet_NaN();
    p.NetTotal = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(c.s.competitionFile.write(nan, p));
    c.addStored("PLAIN", 2, {.holes = allHoles(4), .netHoles = allHoles(4)});
    c.s.settings.HiddenHoles = {-1, 0, 19, 32767, 18, 1};
    c.s.settings.HandicapMultiplier = std::numeric_limits<float>::quiet_NaN();

    EXPECT_FALSE(calccallaway(c.select(Callaway, Net, Individual)).empty());
    EXPECT_FALSE(calchidden(c.select(HiddenHole, Net, Individual)).empty());
    for (Basis sort : {Gross, Net})
        for (Grouping group : {Individual, GroupTotals, WithinGroups})
            for (Output out : {Output::Display, Output::Print}) {
                c.s.selection.basis = sort;
                c.s.selection.grouping = group;
                EngineRun run = c.run(out);
                // Whatever ends each run, none may crash or store what it should not.
                static_cast<void>(runEngine(EngineId::Skins, run));
                static_cast<void>(runEngine(EngineId::QuotaIndividual, run));
                static_cast<void>(runEngine(EngineId::QuotaGroupTotals, run));
            }
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.record(n).HiddenHoleHandicap, 0) << n;
    // The last run printed net quota group totals: NAN has no round, so its group 1 totals
    // nothing and is not listed.
    for (const std::string& line : c.printout.textLines())
        EXPECT_EQ(line.find("NAN "), std::string::npos) << line;
}

}  // namespace
}  // namespace parvane::test
