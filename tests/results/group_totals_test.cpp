#include "results/group_totals.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

// Pars 4 on every hole. Group 1: ANNE 78 (Callaway deduction 7, net 71) and BOB, whose 9
// is capped at double par (reduction 1, adjusted 76, deduction 6, net 70). Group 2: CARL 72
// (no deduction) and DAVE, who is not in play. EVE has no group; FRED's round is a total
// alone, which has no Callaway figures.
struct CallawayLeague : Competition {
    int anne = 0;
    int fred = 0;
    CallawayLeague() {
        setCourse(allHoles(4));
        anne = add("ANNE", 1, holes({7, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
        add("CARL", 2, allHoles(4), 0);
        add("BOB", 1, holes({9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
        add("DAVE", 2, allHoles(5), 0, false);
        add("EVE", 0, allHoles(3), 0);
        fred = addTotalAlone("FRED", 3, 60, 0);
    }
};

TEST(CallawayGroupTotals, NetPrintoutWithTheDoubleParReduction) {
    CallawayLeague l;
    ASSERT_EQ(l.runSelection(Callaway, Net, GroupTotals, Output::Print), RunEnd::Printed);
    EXPECT_EQ(l.printout.textLines(),
              (Lines{
                  " PARVANE ~ BY BRACKWELL CALLAWAY GROUP TOTAL   07-04-1999",
                  " NAME                                                               GRS HC NET",
                  " ----                                                               --- -- ---",
                  // Two cards beat one: DAVE is not in play, so group 2 returned CARL's alone.
                  " ANNE          7  5  5  5  4  4  4  4  4  4  4  4  4  4  4  4  4  4  78  7  71",
                  " BOB           9  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  77  6  70",
                  "   1 SUMMARY  1       DOUBLE PAR REDUCTION   1   CARDS: 2                  141",
                  "",
                  " CARL          4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  72     72",
                  " DAVE          5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  90",
                  "   2 SUMMARY   2   CARDS: 1                                                 72",
                  "",
              }));
    // Heading, gross and net in bold, the deduction not; the summary line bold throughout.
    const Lines marked = markupLines(l.printout);
    EXPECT_EQ(marked[0].substr(0, 4), "<b> ");
    EXPECT_EQ(marked[3].substr(67), "<b>  78 </b> 7<b>  71</b>");
    EXPECT_EQ(marked[5].substr(0, 4), "<b> ");
}

TEST(CallawayGroupTotals, GrossGridListsEveryMemberAndStoresTheCallawayFigures) {
    CallawayLeague l;
    // Figures of an earlier run must not survive on the round typed as a total alone.
    PlayerRecord stale = l.record(l.fred);
    stale.CallawayDeduction = 4;
    stale.CallawayNet = 50;
    l.write(l.fred, stale);

    ASSERT_EQ(l.runSelection(Callaway, Gross, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(l.grid.caption, "Gross Sort - Callaway Group Total ");
    EXPECT_EQ(l.rows(0, 9), (Lines{
                                "GR|NT|PLAYER|GRS|HC|NET",
                                "||ANNE|78|7|71",
                                "||BOB|77|6|70",
                                "||SUMMARY GROUP 1   CARDS: 2|155|  |",
                                "|||||",
                                "||CARL|72|0|72",
                                "||DAVE|90|0|0",
                                "||SUMMARY GROUP 2   CARDS: 1| 72|  |",
                                "|||||",
                                "|||||",
                            }));
    EXPECT_EQ(l.record(l.anne).CallawayDeduction, 7);
    EXPECT_EQ(l.record(l.fred).CallawayDeduction, 0);
    EXPECT_EQ(l.record(l.fred).CallawayNet, 0);
}

TEST(CallawayGroupTotals, NetGridSummaryCarriesTheReduction) {
    CallawayLeague l;
    ASSERT_EQ(l.runSelection(Callaway, Net, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(l.grid.caption, "Net Sort - Callaway Group Total ");
    EXPECT_EQ(l.rows(3, 3), (Lines{"||SUMMARY GROUP 1   RED:1   CARDS: 2||  |141"}));
    EXPECT_EQ(l.rows(7, 7), (Lines{"||SUMMARY GROUP 2   CARDS: 1||  | 72"}));
}

TEST(HiddenHoleGroupTotals, EqualTotalsKeepGroupOrderAndATotalAloneIsNoRound) {
    Competition c;
    c.setCourse(allHoles(4));
    c.s.settings.HiddenHoles = {1, 2, 0, 0, 0, 0};
    c.s.settings.HandicapMultiplier = 1;
    EXPECT_TRUE(c.s.writeSettings());
    // Group 3: 6 and 5 on the hidden holes give a handicap of 3, net 75 - 3 = 72.
    c.add("THIRD", 3, holes({6, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
    c.add("FIRST", 1, allHoles(4), 0);
    // A total alone scores no hidden hole: his group has nobody counted and is not ranked.
    const int second = c.addTotalAlone("SECOND", 2, 60, 0);
    c.add("LAST", 4, allHoles(5), 0);

    const GroupTotalsResult r = computeGroupTotals(c.select(HiddenHole, Net, GroupTotals));
    std::vector<int> order;
    for (const GroupTotalEntry& g : r.groups) order.push_back(g.group);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    ASSERT_EQ(r.groups.size(), 3u);
    EXPECT_EQ(r.groups[1].total, 72);
    EXPECT_EQ(r.groups[1].members[0].handicap, 3);
    EXPECT_EQ(r.groups[2].total, 88);  // one over on each hidden hole
    EXPECT_EQ(c.record(second).HiddenHoleNet, 0);
    EXPECT_EQ(c.record(second).HiddenHoleHandicap, 0);

    ASSERT_EQ(c.runSelection(HiddenHole, Net, GroupTotals, Output::Print), RunEnd::Printed);
    EXPECT_EQ(c.printout.textLines()[0], " PARVANE ~ BY BRACKWELL HIDDEN HOLE GROUP TOTAL   07-04-1999");
}

TEST(GroupTotals, HostileRecordsNeitherCrashNorWrap) {
    Competition c;
    c.s.settings.HiddenHoles = {-5, 19, 32767, 1, 0, 0};
    c.s.settings.HandicapMultiplier = std::numeric_limits<float>::quiet_NaN();
    // 25 groups entered from the highest down: only the 20 lowest that count are ranked.
    for (int g = 25; g >= 1; --g) c.addStored("G" + std::to_string(g), g, {.holes = allHoles(100 - g)});
    for (int i = 0; i < 3; ++i) {
        PlayerRecord big = storedRound("HUGE", 1, {.holes = allHoles(32767)});
        big.GrossTotal = 1e300;
        c.append(big);
    }
    c.addStored("NEGATIVE", -3, {.holes = allHoles(1)});
    c.addStored("NONE", 0, {.holes = allHoles(1)});
    PlayerRecord nan = storedRound("NAN", 2, {.holes = allHoles(1)});
    nan.GrossTotal = std::numeric_limits<double>::quiet_NaN();
    c.append(nan);

    for (Format type : {Callaway, HiddenHole})
        for (Basis sort : {Gross, Net}) {
            const GroupTotalsResult r = computeGroupTotals(c.select(type, sort, GroupTotals));
            ASSERT_EQ(r.groups.size(), 20u) << number(type) << number(sort);
            for (const GroupTotalEntry& g : r.groups) {
                EXPECT_GE(g.group, 1);
                EXPECT_LE(g.group, 20);
                EXPECT_GE(g.total, 0) << "a sum wrapped below zero in group " << g.group;
            }
            // Group 1 holds three huge rounds: clamped at the 16-bit limit, and first on its
            // four cards.
            EXPECT_EQ(r.groups.front().group, 1);
            EXPECT_EQ(r.groups.front().cards, 4);
            EXPECT_EQ(r.groups.front().total, 32767);
            EXPECT_EQ(c.runSelection(type, sort, GroupTotals, Output::Display), RunEnd::Shown);
            EXPECT_EQ(c.runSelection(type, sort, GroupTotals, Output::Print), RunEnd::Printed);
        }
}

}  // namespace
}  // namespace parvane::test
