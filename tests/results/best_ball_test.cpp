#include "results/best_ball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "results/engine_roster.h"
#include "results/result_grid.h"

namespace parvane::test {
namespace {

constexpr int BestBall = 6;
constexpr int Standard = 1;
constexpr int Gross = 1;
constexpr int Net = 2;

std::vector<int> groupOrder(const BestBallResult& r) {
    std::vector<int> order;
    for (const BestBallGroup& g : r.groups) order.push_back(g.group);
    return order;
}

// Group 1: ANNE played the front nine, BOB the back nine with a 25 on hole 17 and nothing
// on 18, FRED typed a total alone. Group 3: EVE, with 17 and 18 unplayed. Both best balls
// total 65. Group 2: CARL, and DAVE who is not in play.
struct Fourball {
    Roster roster;
    Fourball() {
        roster.add("ANNE", 1, holeList({4, 5, 3, 4, 4, 4, 4, 4, 4}));
        roster.add("BOB", 1, holeList({0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 4, 4, 4, 4, 4, 4, 25, 0}));
        roster.add("CARL", 2, everyHole(4), 4);
        roster.add("DAVE", 2, holeList({5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0, {}, false);
        roster.add("EVE", 3, holeList({4, 5, 3, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4}));
        roster.addTotalOnly("FRED TOTAL ONLY", 1, 70);
    }
};

TEST(BestBall, UnplayedHolesAreNoLowScoreAndTwentiesStayOutOfTheTotal) {
    const Fourball f;
    const BestBallResult r = computeBestBall(f.roster.players, BestBall, Gross);
    // Equal totals of 65 in group order, then group 2.
    EXPECT_EQ(groupOrder(r), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(r.groups[0].holeValues, holeList({4, 5, 3, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 20, 20}));
    EXPECT_EQ(r.groups[0].total, 65);
    EXPECT_EQ(r.groups[1].total, 65);
    EXPECT_EQ(r.groups[2].total, 72);  // DAVE's threes do not count: he is not in play

    // The standard total adds the same scores: group 1 keeps BOB's 25, FRED adds nothing.
    const BestBallResult s = computeBestBall(f.roster.players, Standard, Gross);
    EXPECT_EQ(groupOrder(s), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(s.groups[2].total, 36 + 29 + 25);
    EXPECT_EQ(s.groups[2].holeValues[16], 25);
    EXPECT_EQ(s.groups[2].holeValues[17], 0);
}

TEST(BestBall, GrossPrintout) {
    const Fourball f;
    Printout p;
    printBestBall(computeBestBall(f.roster.players, BestBall, Gross), p, "Oak Hill", "12-20-2026");
    EXPECT_EQ(p.textLines(),
              (Lines{
                  " OAK HILL BEST BALL  GROUP TOTAL      12-20-2026",
                  " NAME                                                               GRS HC NET",
                  " ----                                                               --- -- ---",
                  " ANNE          4  5  3  4  4  4  4  4  4                             36     36",
                  " BOB                                      5  4  4  4  4  4  4 25     54     54",
                  " FRED TOTAL O                                                        70     70",
                  "   1 SUMMARY   4  5  3  4  4  4  4  4  4  5  4  4  4  4  4  4 20 20  65",
                  "",
                  " EVE           4  5  3  4  4  4  4  4  4  5  4  4  4  4  4  4        65     65",
                  "   3 SUMMARY   4  5  3  4  4  4  4  4  4  5  4  4  4  4  4  4 20 20  65",
                  "",
                  " CARL          4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  72  4  68",
                  " DAVE          5  3  3  3  3  3  3  3  3  3  3  3  3  3  3  3  3  3  56     56",
                  "   2 SUMMARY   4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  72",
                  "",
              }));
    EXPECT_EQ(markupLines(p)[11].substr(67), "<b>  72 </b> 4<b>  68</b>");
}

TEST(BestBall, NetStandardTotalsUseNetHolesInTheGridAndOnPaper) {
    Roster roster;
    roster.add("ANNE", 2, everyHole(5), 18, everyHole(4));
    roster.add("BOB", 2, everyHole(4), 0, everyHole(4));
    roster.add("CARL", 1, everyHole(6), 36, everyHole(4));
    const BestBallResult r = computeBestBall(roster.players, Standard, Net);
    ResultGrid grid;
    grid.setgrid(3);
    grid.set(0, 0, "Hl");  // a heading left by a skins run
    writeBestBallGrid(r, grid);
    EXPECT_EQ(grid.caption, "Net Sort - Standard  Group Total ");
    EXPECT_EQ(grid.cell(0, 0), "GR");
    const std::string anne = "ANNE" + std::string(23, ' ');
    EXPECT_EQ(grid.cell(1, 2), "CARL" + std::string(23, ' '));
    EXPECT_EQ(grid.cell(1, 3), "108");
    EXPECT_EQ(grid.cell(1, 4), "36");
    EXPECT_EQ(grid.cell(1, 5), "72");
    EXPECT_EQ(grid.cell(2, 2), "SUMMARY GROUP  1");
    EXPECT_EQ(grid.cell(2, 3), "");
    EXPECT_EQ(grid.cell(2, 4), "  ");
    EXPECT_EQ(grid.cell(2, 5), " 72");
    EXPECT_EQ(grid.cell(4, 2), anne);
    EXPECT_EQ(grid.cell(6, 2), "SUMMARY GROUP  2");
    EXPECT_EQ(grid.cell(6, 5), "144");

    Printout p;
    printBestBall(r, p, "", "12-20-2026");
    const Lines lines = p.textLines();
    EXPECT_EQ(lines[0], "  STANDARD  GROUP TOTAL      12-20-2026");
    EXPECT_EQ(lines[3], " CARL          4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4 108 36  72");
    EXPECT_EQ(lines[4], "   1 SUMMARY   4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4         72");
    EXPECT_EQ(lines[8], "   2 SUMMARY   8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8        144");
}

TEST(BestBall, PagesBreakAtFiftyThreeWithTheIndentedHeader) {
    Roster roster;
    for (int g = 1; g <= 20; ++g) roster.add("P" + std::to_string(g), g, everyHole(4));
    Printout p(1.1);
    printBestBall(computeBestBall(roster.players, BestBall, Gross), p, "", "");
    ASSERT_GE(p.pages().size(), 2u);
    // Heading, header and 43 body lines reach 53.6 units: the 54-unit check would take one more.
    EXPECT_EQ(p.pages()[0].lines.size(), 46u);
    const auto& second = p.pages()[1].lines;
    EXPECT_EQ(second[0].text(),
              "   NAME                                                             GRS HC NET");
    EXPECT_EQ(second[1].text(),
              "   ----                                                             --- -- ---");
    EXPECT_EQ(second[0].markup().substr(0, 3), "<b>");
    EXPECT_DOUBLE_EQ(second[0].y, Printout::TopMargin);
}

TEST(BestBall, HostileRecordsNeitherCrashNorWrap) {
    Roster roster;
    for (int i = 0; i < 3; ++i) roster.add("HUGE", 7, everyHole(32767), 0, everyHole(32767));
    roster.add("NEG HOLES", 7, everyHole(-32768), 0, everyHole(-5)).GrossTotal = 10;
    roster.add("STRAY", 32767, everyHole(4), 0, everyHole(4));
    roster.add("NEGATIVE", -4, everyHole(1));
    roster.add("NONE", 0, everyHole(1));
    roster.add("NAN", 3, everyHole(1)).GrossTotal = std::numeric_limits<double>::quiet_NaN();
    roster.add("INF NET", 3, everyHole(5), 0, everyHole(5)).NetTotal =
        std::numeric_limits<double>::infinity();

    for (int type : {BestBall, Standard})
        for (int sort : {Gross, Net}) {
            const BestBallResult r = computeBestBall(roster.players, type, sort);
            std::vector<int> groups = groupOrder(r);
            std::sort(groups.begin(), groups.end());
            ASSERT_EQ(groups, (std::vector<int>{3, 7, 32767})) << type << sort;
            const BestBallGroup& huge =
                *std::find_if(r.groups.begin(), r.groups.end(), [](const auto& g) { return g.group == 7; });
            for (std::int16_t v : huge.holeValues) EXPECT_GE(v, 0);
            EXPECT_EQ(huge.total, type == BestBall ? 0 : 32767);
            ResultGrid grid;
            writeBestBallGrid(r, grid);
            Printout p;
            printBestBall(r, p, "", "");
        }
    EXPECT_TRUE(computeBestBall({}, BestBall, Gross).groups.empty());
}

}  // namespace
}  // namespace parvane::test
