#include "results/group_totals.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/engine_roster.h"
#include "results/result_grid.h"

namespace parvane::test {
namespace {

constexpr int Callaway = 2;
constexpr int HiddenHole = 5;
constexpr int Gross = 1;
constexpr int Net = 2;

std::vector<std::string> gridRows(const ResultGrid& g, int first, int last) {
    std::vector<std::string> out;
    for (int r = first; r <= last; ++r) {
        std::string row;
        for (int c = 0; c < 6; ++c) row += (c ? "|" : "") + g.cell(r, c);
        out.push_back(row);
    }
    return out;
}

// Pars 4 on every hole. Group 1: ANNE 78 (Callaway deduction 7, net 71) and BOB, whose 9
// is capped at double par (reduction 1, adjusted 76, deduction 6, net 70). Group 2: CARL 72
// (no deduction) and DAVE, who is not in play. EVE has no group; FRED's round is a total
// alone, which has no Callaway figures.
struct CallawayLeague {
    Roster roster;
    CourseRecord course;
    SettingsRecord settings;
    CallawayLeague() {
        course.Pars = everyHole(4);
        roster.add("ANNE", 1, holeList({7, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
        roster.add("CARL", 2, everyHole(4));
        roster.add("BOB", 1, holeList({9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
        roster.add("DAVE", 2, everyHole(5), 0, {}, false);
        roster.add("EVE", 0, everyHole(3));
        roster.addTotalOnly("FRED", 3, 60);
    }
    GroupTotalsResult compute(int type, int sort) const {
        return computeGroupTotals(roster.players, course, settings, type, sort);
    }
};

TEST(CallawayGroupTotals, NetPrintoutWithTheDoubleParReduction) {
    const CallawayLeague l;
    const GroupTotalsResult r = l.compute(Callaway, Net);
    Printout p;
    printGroupTotals(r, p, "Oak Hill league", "07-04-1999");
    EXPECT_EQ(p.textLines(),
              (Lines{
                  " OAK HILL LEAGUE CALLAWAY GROUP TOTAL   07-04-1999",
                  " NAME                                                               GRS HC NET",
                  " ----                                                               --- -- ---",
                  " CARL          4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  72     72",
                  " DAVE          5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  5  90",
                  "   2 SUMMARY   2                                                            72",
                  "",
                  " ANNE          7  5  5  5  4  4  4  4  4  4  4  4  4  4  4  4  4  4  78  7  71",
                  " BOB           9  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  77  6  70",
                  "   1 SUMMARY  1       DOUBLE PAR REDUCTION   1                             141",
                  "",
              }));
    // Gross and net in bold, the deduction not; the summary line bold throughout.
    const Lines marked = markupLines(p);
    EXPECT_EQ(marked[7].substr(67), "<b>  78 </b> 7<b>  71</b>");
    EXPECT_EQ(marked[9].substr(0, 4), "<b> ");
}

TEST(CallawayGroupTotals, GrossGridListsEveryMemberAndTheSummaryUnderGross) {
    const CallawayLeague l;
    ResultGrid grid;
    grid.setgrid(2);
    grid.set(12, 2, "LEFT BY AN EARLIER RUN");
    writeGroupTotalsGrid(l.compute(Callaway, Gross), grid);
    EXPECT_EQ(grid.caption, "Gross Sort - Callaway Group Total ");
    EXPECT_EQ(gridRows(grid, 0, 9), (Lines{
                                        "GR|NT|PLAYER|GR|HC|NT",
                                        "||CARL|72|0|72",
                                        "||DAVE|90|0|0",
                                        "||SUMMARY GROUP 2| 72|  |",
                                        "|||||",
                                        "||ANNE|78|7|71",
                                        "||BOB|77|6|70",
                                        "||SUMMARY GROUP 1|155|  |",
                                        "|||||",
                                        "|||||",
                                    }));
    EXPECT_EQ(grid.cell(12, 2), "");
}

TEST(CallawayGroupTotals, NetGridSummaryCarriesTheReduction) {
    const CallawayLeague l;
    ResultGrid grid;
    writeGroupTotalsGrid(l.compute(Callaway, Net), grid);
    EXPECT_EQ(grid.caption, "Net Sort - Callaway Group Total ");
    EXPECT_EQ(gridRows(grid, 3, 3), (Lines{"||SUMMARY GROUP 2||  | 72"}));
    EXPECT_EQ(gridRows(grid, 7, 7), (Lines{"||SUMMARY GROUP 1   RED:1||  |141"}));
}

TEST(HiddenHoleGroupTotals, EqualTotalsKeepGroupOrderAndATotalAloneCounts) {
    Roster roster;
    CourseRecord course;
    course.Pars = everyHole(4);
    SettingsRecord settings;
    settings.HiddenHoles = {1, 2, 0, 0, 0, 0};
    settings.HandicapMultiplier = 1;
    // Group 3: 6 and 5 on the hidden holes give a handicap of 3, net 75 - 3 = 72.
    roster.add("THIRD", 3, holeList({6, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    roster.add("FIRST", 1, everyHole(4));
    roster.addTotalOnly("SECOND", 2, 72);  // no hidden hole scored: net is the gross
    roster.add("LAST", 4, everyHole(5));

    const GroupTotalsResult r = computeGroupTotals(roster.players, course, settings, HiddenHole, Net);
    ASSERT_EQ(r.groups.size(), 4u);
    std::vector<int> order;
    for (const GroupTotalEntry& g : r.groups) order.push_back(g.group);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(r.groups[2].total, 72);
    EXPECT_EQ(r.groups[2].members[0].handicap, 3);
    EXPECT_EQ(r.groups[3].total, 88);  // one over on each hidden hole

    Printout p;
    printGroupTotals(r, p, "", "07-04-1999");
    EXPECT_EQ(p.textLines()[0], "  HIDDEN HOLE GROUP TOTAL   07-04-1999");
}

TEST(GroupTotals, HostileRecordsNeitherCrashNorWrap) {
    Roster roster;
    CourseRecord course;
    SettingsRecord settings;
    settings.HiddenHoles = {-5, 19, 32767, 1, 0, 0};
    settings.HandicapMultiplier = std::numeric_limits<float>::quiet_NaN();
    // 25 groups entered from the highest down: only the 20 lowest that count are ranked.
    for (int g = 25; g >= 1; --g) roster.add("G" + std::to_string(g), g, everyHole(100 - g));
    for (int i = 0; i < 3; ++i) {
        PlayerRecord& big = roster.add("HUGE", 1, everyHole(32767));
        big.GrossTotal = 1e300;
    }
    roster.add("NEGATIVE", -3, everyHole(1));
    roster.add("NONE", 0, everyHole(1));
    roster.add("NAN", 2, everyHole(1)).GrossTotal = std::numeric_limits<double>::quiet_NaN();

    for (int type : {Callaway, HiddenHole})
        for (int sort : {Gross, Net}) {
            const GroupTotalsResult r = computeGroupTotals(roster.players, course, settings, type, sort);
            ASSERT_EQ(r.groups.size(), 20u) << type << sort;
            for (const GroupTotalEntry& g : r.groups) {
                EXPECT_GE(g.group, 1);
                EXPECT_LE(g.group, 20);
                EXPECT_GE(g.total, 0) << "a sum wrapped below zero in group " << g.group;
            }
            // Group 1 holds three huge rounds: clamped at the 16-bit limit, ranked last.
            EXPECT_EQ(r.groups.back().group, 1);
            EXPECT_EQ(r.groups.back().total, 32767);
            ResultGrid grid;
            writeGroupTotalsGrid(r, grid);
            Printout p;
            printGroupTotals(r, p, "", "");
        }
    EXPECT_TRUE(computeGroupTotals({}, course, settings, Callaway, Net).groups.empty());
}

}  // namespace
}  // namespace parvane::test
