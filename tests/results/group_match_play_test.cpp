#include "results/group_match_play.h"

#include <gtest/gtest.h>

#include "report/printout.h"
#include "results/engine_table.h"
#include "results/grid_export.h"
#include "results/publication.h"
#include "results/result_grid.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

Holes runOf(std::initializer_list<std::pair<int, int>> stretches) {
    // {score, holes}: that score on the next so many holes.
    Holes h{};
    std::size_t at = 0;
    for (const auto& [score, count] : stretches)
        for (int i = 0; i < count; ++i) h[at++] = static_cast<std::int16_t>(score);
    return h;
}

// Two groups of two, worked by hand. Group 1's best ball: 3 on holes 1-3, 4 on the rest.
// Group 2's: gross 4 on 1-9, 3 on 10-13, 5 on 14-18, so group 1 wins 1-3 and 14-18 (8 holes),
// group 2 wins 10-13 (4), 4-9 are halved: group 1 four up. DAVE's 9 strokes fall on holes 1-9
// (stroke index 1 to 9): group 2's net is 3 on 1-13, 5 on 14-18, so net 1-3 are halved,
// group 2 wins 4-13 (10) and group 1 14-18 (5): group 2 five up.
struct TwoGroups : Competition {
    TwoGroups() {
        setCourse(allHoles(4));
        add("ANNE", 1, allHoles(4), 0);
        add("BOB", 1, runOf({{3, 3}, {5, 15}}), 0);
        add("CARL", 2, runOf({{4, 9}, {5, 9}}), 0);
        add("DAVE", 2, runOf({{4, 9}, {3, 4}, {5, 5}}), 9);
    }
};

struct Expected {
    int group, opponent, won, lost, halfPoints, position;
};

void expectLines(const GroupMatchPlayResult& r, const std::vector<Expected>& want) {
    ASSERT_EQ(r.lines.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.lines[i].group, want[i].group);
        EXPECT_EQ(r.lines[i].opponent, want[i].opponent);
        EXPECT_EQ(r.lines[i].holesWon, want[i].won);
        EXPECT_EQ(r.lines[i].holesLost, want[i].lost);
        EXPECT_EQ(r.lines[i].halfPoints, want[i].halfPoints);
        EXPECT_EQ(r.lines[i].position, want[i].position);
    }
}

TEST(GroupMatchPlay, BestBallsMatchedHoleByHoleGrossAndNet) {
    TwoGroups f;
    const auto gross =
        f.computed(computeGroupMatchPlay, Format::MatchPlay, Basis::Gross, Grouping::GroupTotals);
    expectLines(gross, {{1, 2, 8, 4, 2, 1}, {2, 1, 4, 8, 0, 2}});
    EXPECT_FALSE(gross.scheduled);
    EXPECT_TRUE(gross.byes.empty());
    const auto net = f.computed(computeGroupMatchPlay, Format::MatchPlay, Basis::Net, Grouping::GroupTotals);
    expectLines(net, {{2, 1, 10, 5, 2, 1}, {1, 2, 5, 10, 0, 2}});
}

// A league that chose its allowances plays the nets at the four-ball match play figure: DAVE's
// 90 % of 9 is 8 strokes, so hole 9 is halved too and group 2 wins by 9 holes to 5.
TEST(GroupMatchPlay, NetsTakeTheFourBallMatchAllowance) {
    TwoGroups f;
    const EngineInput in = f.select(Format::MatchPlay, Basis::Net, Grouping::GroupTotals);
    f.league.options.AllowancesChosen = true;
    f.league.options.AllowanceFourBallMatch = 90;
    const GroupMatchPlayResult r = computeGroupMatchPlay(in);
    expectLines(r, {{2, 1, 9, 5, 2, 1}, {1, 2, 5, 9, 0, 2}});
    EXPECT_EQ(r.allowanceNote, "Allowance 90%");
}

TEST(GroupMatchPlay, OnScreenAndOnPaper) {
    TwoGroups f;
    f.select(Format::MatchPlay, Basis::Gross, Grouping::GroupTotals);
    EngineRun shown = f.run(Output::Display);
    ASSERT_EQ(runSelected(shown).end, RunEnd::Shown);
    EXPECT_EQ(f.captionsShown, std::vector<std::string>{"Gross Match Play  Group v Group "});
    const std::vector<std::string> first{"1", "GROUP 2", " GROUP 1", "8", "+4", "1"};
    const std::vector<std::string> second{"2", "GROUP 1", " GROUP 2", "4", "-4", "0"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(f.grid.cell(1, c), first[static_cast<std::size_t>(c)]) << c;
        EXPECT_EQ(f.grid.cell(2, c), second[static_cast<std::size_t>(c)]) << c;
    }
    EXPECT_EQ(f.grid.cell(4, 2), " No schedule for tonight: group 1 v 2, 3 v 4 and so on");
    const std::string csv = gridCsv(f.grid).text();
    EXPECT_NE(csv.find("1,GROUP 2,GROUP 1,8,+4,1"), std::string::npos) << csv;

    EngineRun printed = f.run(Output::Print);
    ASSERT_EQ(runSelected(printed).end, RunEnd::Printed);
    std::string text;
    for (const auto& page : f.printout.pages())
        for (const auto& line : page.lines) text += line.text() + "\n";
    EXPECT_NE(text.find("GROUP 1    GROUP 2               8   +4    1"), std::string::npos) << text;
    EXPECT_NE(text.find("MATCH PLAY  GROUP V GROUP"), std::string::npos) << text;
}

// Three groups, no schedule: 1 v 2 with the same cards is halved, and 3 has the bye. A
// fourth group without a card leaves its match unplayed rather than won by the other.
TEST(GroupMatchPlay, HalvedMatchByeAndAGroupWithoutCards) {
    Competition f;
    f.setCourse(allHoles(4));
    f.add("ANNE", 1, allHoles(4), 0);
    f.add("BOB", 2, allHoles(4), 0);
    f.add("CARL", 3, allHoles(5), 0);
    auto r = f.computed(computeGroupMatchPlay, Format::MatchPlay, Basis::Gross, Grouping::GroupTotals);
    expectLines(r, {{1, 2, 0, 0, 1, 1}, {2, 1, 0, 0, 1, 1}});
    EXPECT_TRUE(r.lines[0].shared);
    EXPECT_EQ(r.byes, std::vector<int>{3});
    EXPECT_EQ(halfPointsText(r.lines[0].halfPoints), "0.5");

    f.add("DAVE", 4, Holes{}, 0);
    r = f.computed(computeGroupMatchPlay, Format::MatchPlay, Basis::Gross, Grouping::GroupTotals);
    EXPECT_TRUE(r.byes.empty());
    ASSERT_EQ(r.unplayed.size(), 1u);
    EXPECT_EQ(r.unplayed[0], (Pairing{3, 4}));
    EXPECT_EQ(r.lines.size(), 2u);
}

Schedule threeGroups() {
    Schedule s;
    s.groups = 3;
    s.nights = {{Date{1999, 6, 27}, 0, {}, {}}, {Date{1999, 7, 4}, 0, {}, "Shotgun <start>"}};
    return s;
}

// The schedule's second night (the fixture's today) is the round robin's second round:
// 2 v 3, group 1 on the bye, where the default pairing would have played 1 v 2.
TEST(GroupMatchPlay, TheSchedulesNightGivesThePairings) {
    Competition f;
    f.setCourse(allHoles(4));
    f.add("ANNE", 1, allHoles(3), 0);
    f.add("BOB", 2, allHoles(4), 0);
    f.add("CARL", 3, allHoles(5), 0);
    ASSERT_TRUE(writeSchedule(f.s, threeGroups()));
    f.select(Format::MatchPlay, Basis::Gross, Grouping::GroupTotals);
    EngineRun shown = f.run(Output::Display);
    ASSERT_EQ(runSelected(shown).end, RunEnd::Shown);
    EXPECT_EQ(f.grid.cell(1, 2), " GROUP 2");
    EXPECT_EQ(f.grid.cell(1, 3), "18");
    EXPECT_EQ(f.grid.cell(2, 2), " GROUP 3");
    EXPECT_EQ(f.grid.cell(4, 2), " GROUP 1 bye");
    EXPECT_EQ(f.grid.cell(5, 2), " Pairings of the schedule's night of 1999-07-04");
}

TEST(GroupMatchPlay, TonightsPairings) {
    const Schedule s = threeGroups();
    const auto tonight = tonightsPairings(s, Date{1999, 7, 6});  // cards typed two days late
    ASSERT_TRUE(tonight);
    EXPECT_EQ(pairingsText(tonight->pairings), "2 v 3, 1 bye");
    Schedule skipped = s;
    skipped.skipped = {Date{1999, 7, 4}};
    EXPECT_FALSE(tonightsPairings(skipped, Date{1999, 7, 4}));
    Schedule unpaired = s;
    unpaired.groups = 0;
    EXPECT_FALSE(tonightsPairings(unpaired, Date{1999, 7, 4}));
    EXPECT_FALSE(tonightsPairings(s, Date{1999, 8, 1}));
    EXPECT_EQ(pairingsText(defaultPairings(5)), "1 v 2, 3 v 4, 5 bye");
}

TEST(GroupMatchPlay, TheSeasonPageListsTheSchedule) {
    const Schedule s = threeGroups();
    const std::string page = seasonPageText("League", {}, &s);
    EXPECT_NE(page.find("<time datetime=\"1999-06-27\">1999-06-27</time></td><td>1 v 2, 3 bye</td>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("2 v 3, 1 bye</td><td>Shotgun &lt;start&gt;</td>"), std::string::npos);
    EXPECT_EQ(seasonPageText("League", {}).find("Schedule"), std::string::npos);
}

}  // namespace
}  // namespace parvane::test
