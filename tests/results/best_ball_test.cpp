#include "results/best_ball.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "results/group_member.h"
#include "results/match_play.h"
#include "results/quota.h"
#include "results/results_fixture.h"
#include "results/skins_engine.h"

namespace parvane::test {
namespace {

std::vector<int> groupOrder(const BestBallResult& r) {
    std::vector<int> order;
    for (const BestBallGroup& g : r.groups) order.push_back(g.group);
    return order;
}

// Group 1: ANNE played the front nine, BOB the back nine with a 25 on hole 17 and nothing
// on 18, FRED typed a total alone. Group 3: EVE, with 17 and 18 unplayed. Both best balls
// total 65. Group 2: CARL, and DAVE who is not in play.
struct Fourball : Competition {
    Fourball() {
        setCourse(allHoles(4));
        add("ANNE", 1, holes({4, 5, 3, 4, 4, 4, 4, 4, 4}), 0);
        add("BOB", 1, holes({0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 4, 4, 4, 4, 4, 4, 25, 0}), 0);
        add("CARL", 2, allHoles(4), 4);
        // DAVE's threes would beat CARL's fours on 17 holes and bring the group down to 55, so a
        // total of 72 proves that he is left out.
        add("DAVE", 2, holes({5, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0, false);
        add("EVE", 3, holes({4, 5, 3, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4}), 0);
        // FRED has a total of 70 but no hole scores, so he can change neither the best ball nor
        // the summed holes.
        addTotalAlone("FRED TOTAL ONLY", 1, 70, 0);
    }
};

TEST(BestBall, UnplayedHolesAreNoLowScoreAndTwentiesStayOutOfTheTotal) {
    Fourball f;
    const BestBallResult r = computeBestBall(f.select(BestBall, Gross, Individual));
    // Equal totals of 65 in group order, then group 2.
    EXPECT_EQ(groupOrder(r), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(r.groups[0].holeValues, holes({4, 5, 3, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 20, 20}));
    EXPECT_EQ(r.groups[0].total, 65);
    EXPECT_EQ(r.groups[1].total, 65);
    EXPECT_EQ(r.groups[2].total, 72);  // DAVE's threes do not count: he is not in play

    // The standard total adds the players' own totals: FRED's total alone counts, ANNE's and
    // BOB's nines do not. One card each: EVE's 65, FRED's 70, CARL's 72.
    const BestBallResult s = computeBestBall(f.select(Standard, Gross, GroupTotals));
    EXPECT_EQ(groupOrder(s), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(s.groups[1].total, 70);
    EXPECT_EQ(s.groups[1].cards, 1);
    EXPECT_EQ(s.groups[1].holeValues, Holes{});  // a card without holes: no hole sums
}

// A night of three groups: group 1 returned two cards (one of them a total alone), group 2
// three with the worst sum, group 3 one card. The group with most cards ranks first, the
// number of cards beside its total; best ball marks the groups with fewer players.
TEST(GroupTotals, MostCardsFirstThenTheTotalAndTotalsAloneCount) {
    Competition c;
    c.setCourse(allHoles(4));
    c.add("ANNE", 1, allHoles(4), 0);
    c.addTotalAlone("AL TOTAL", 1, 80, 0);
    c.add("BOB", 2, allHoles(5), 0);
    c.add("BEA", 2, allHoles(5), 0);
    c.add("BEN", 2, allHoles(5), 0);
    c.add("CARL", 3, allHoles(4), 0);
    const BestBallResult s = computeBestBall(c.select(Standard, Gross, GroupTotals));
    EXPECT_EQ(groupOrder(s), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(s.groups[0].total, 270);
    EXPECT_EQ(s.groups[1].total, 72 + 80);
    ASSERT_EQ(c.runSelection(Standard, Gross, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(4, 2), "SUMMARY GROUP  2   CARDS: 3");
    EXPECT_EQ(c.grid.cell(4, 3), "270");
    ASSERT_EQ(c.runSelection(Standard, Gross, GroupTotals, Output::Print), RunEnd::Printed);
    EXPECT_EQ(c.printout.textLines()[7], "      CARDS: 3");

    const BestBallResult b = computeBestBall(c.select(BestBall, Gross, GroupTotals));
    EXPECT_EQ(groupOrder(b), (std::vector<int>{1, 3, 2}));  // ANNE's and CARL's 72, then 90
    EXPECT_TRUE(b.groups[0].short_);                        // AL's total scores no hole
    ASSERT_EQ(c.runSelection(BestBall, Gross, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(3, 2), "SUMMARY GROUP  1   PLAYERS: 1 OF 3");
}

TEST(BestBall, GrossPrintout) {
    Fourball f;
    ASSERT_EQ(f.runSelection(BestBall, Gross, WithinGroups, Output::Print), RunEnd::Printed);
    EXPECT_EQ(f.printout.textLines(),
              (Lines{
                  " PARVANE ~ BY BRACKWELL BEST BALL  GROUP TOTAL      07-04-1999",
                  " NAME                                                               GRS HC NET",
                  " ----                                                               --- -- ---",
                  " ANNE          4  5  3  4  4  4  4  4  4                             36     36",
                  " BOB                                      5  4  4  4  4  4  4 25     54     54",
                  " F T ONLY                                                            70     70",
                  "   1 SUMMARY   4  5  3  4  4  4  4  4  4  5  4  4  4  4  4  4 20 20  65",
                  "",
                  " EVE           4  5  3  4  4  4  4  4  4  5  4  4  4  4  4  4        65     65",
                  "   3 SUMMARY   4  5  3  4  4  4  4  4  4  5  4  4  4  4  4  4 20 20  65",
                  "      PLAYERS: 1 OF 2",  // EVE alone against ANNE and BOB
                  "",
                  " CARL          4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  72  4  68",
                  " DAVE          5  3  3  3  3  3  3  3  3  3  3  3  3  3  3  3  3  3  56     56",
                  "   2 SUMMARY   4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  72",
                  "      PLAYERS: 1 OF 2",
                  "",
              }));
    EXPECT_EQ(markupLines(f.printout)[12].substr(67), "<b>  72 </b> 4<b>  68</b>");
}

// A name longer than the printout's 12 characters still says whose it is.
TEST(BestBall, ALongNameIsShortenedToWhoseItIs) {
    const struct {
        const char* name;
        const char* printed;
    } cases[] = {
        {"HANNA ISAKSSON", "H ISAKSSON"},
        {"ISAKSSON, HANNA", "ISAKSSON, H"},
        {"ISAKSSON, HANNA MARIA", "ISAKSSON, H"},
        {"JO ANN VAN DYKE", "J A V DYKE"},
        {"ANN BAKER", "ANN BAKER"},
        {"MARIE-CHRISTINE LONGSURNAMEX", "M LONGSURNAM"},
        {"WOLFESCHLEGELSTEIN", "WOLFESCHLEGE"},
        {"   ANN BAKER   ", "ANN BAKER"},
    };
    for (const auto& c : cases) EXPECT_EQ(nameInWidth(c.name, 12), c.printed) << c.name;
}

TEST(BestBall, NetStandardTotalsUseNetHolesInTheGridAndOnPaper) {
    Competition c;
    c.addStored("ANNE", 2, {.holes = allHoles(5), .courseHandicap = 18, .netHoles = allHoles(4)});
    c.addStored("BOB", 2, {.holes = allHoles(4), .netHoles = allHoles(4)});
    c.addStored("CARL", 1, {.holes = allHoles(6), .courseHandicap = 36, .netHoles = allHoles(4)});
    ASSERT_EQ(c.runSelection(Standard, Net, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.grid.caption, "Net Sort - Standard  Group Total ");
    const std::string pad(23, ' ');
    // Group 2 returned two cards, group 1 one: most cards first.
    EXPECT_EQ(c.rows(1, 6), (Lines{
                                "||ANNE" + pad + "|90|18|72",
                                "||BOB" + pad + " |72|0|72",
                                "||SUMMARY GROUP  2   CARDS: 2||  |144",
                                "|||||",
                                "||CARL" + pad + "|108|36|72",
                                "||SUMMARY GROUP  1   CARDS: 1||  | 72",
                            }));

    ASSERT_EQ(c.runSelection(Standard, Net, GroupTotals, Output::Print), RunEnd::Printed);
    const Lines lines = c.printout.textLines();
    EXPECT_EQ(lines[0], " PARVANE ~ BY BRACKWELL STANDARD  GROUP TOTAL      07-04-1999");
    EXPECT_EQ(lines[5], "   2 SUMMARY   8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8  8        144");
    EXPECT_EQ(lines[6], "      CARDS: 2");
    EXPECT_EQ(lines[8], " CARL          4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4 108 36  72");
    EXPECT_EQ(lines[9], "   1 SUMMARY   4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4  4         72");
}

TEST(BestBall, PagesBreakAtFiftyThreeWithTheIndentedHeader) {
    Competition c;
    c.setCourse(allHoles(4));
    for (int g = 1; g <= 20; ++g) c.add("P" + std::to_string(g), g, allHoles(4), 0);
    ASSERT_EQ(c.runSelection(BestBall, Gross, Individual, Output::Print), RunEnd::Printed);
    const auto& pages = c.printout.pages();
    ASSERT_GE(pages.size(), 2u);
    // Heading, header and 43 body lines would reach 53.6 units, the 54-unit check taking one
    // more; but the 43rd is the 15th group's member, kept with its summary on the next page.
    EXPECT_EQ(pages[0].lines.size(), 45u);
    const auto& second = pages[1].lines;
    EXPECT_EQ(second[0].text(),
              "   NAME                                                             GRS HC NET");
    EXPECT_EQ(second[1].text(),
              "   ----                                                             --- -- ---");
    EXPECT_EQ(second[0].markup().substr(0, 3), "<b>");
    EXPECT_DOUBLE_EQ(second[0].y, Printout::TopMargin);
}

TEST(BestBall, HostileRecordsNeitherCrashNorWrap) {
    Competition c;
    for (int i = 0; i < 3; ++i)
        c.addStored("HUGE", 7, {.holes = allHoles(32767), .netHoles = allHoles(32767)});
    PlayerRecord neg = storedRound("NEG HOLES", 7, {.holes = allHoles(-32768), .netHoles = allHoles(-5)});
    neg.GrossTotal = 10;
    c.append(neg);
    c.addStored("STRAY", 32767, {.holes = allHoles(4), .netHoles = allHoles(4)});
    c.addStored("NEGATIVE", -4, {.holes = allHoles(1)});
    c.addStored("NONE", 0, {.holes = allHoles(1)});
    PlayerRecord nan = storedRound("NAN", 3, {.holes = allHoles(1)});
    nan.GrossTotal = std::numeric_limits<double>::quiet_NaN();
    c.append(nan);
    PlayerRecord inf = storedRound("INF NET", 3, {.holes = allHoles(5), .netHoles = allHoles(5)});
    inf.NetTotal = std::numeric_limits<double>::infinity();
    c.append(inf);

    for (Format type : {BestBall, Standard})
        for (Basis sort : {Gross, Net}) {
            const BestBallResult r = computeBestBall(c.select(type, sort, GroupTotals));
            std::vector<int> groups = groupOrder(r);
            std::sort(groups.begin(), groups.end());
            ASSERT_EQ(groups, (std::vector<int>{3, 7, 32767})) << number(type) << number(sort);
            const BestBallGroup& huge =
                *std::find_if(r.groups.begin(), r.groups.end(), [](const auto& g) { return g.group == 7; });
            for (std::int16_t v : huge.holeValues) EXPECT_GE(v, 0);
            EXPECT_EQ(huge.total, type == BestBall ? 0 : 32767);
            EXPECT_EQ(c.runSelection(type, sort, GroupTotals, Output::Display), RunEnd::Shown);
            EXPECT_EQ(c.runSelection(type, sort, GroupTotals, Output::Print), RunEnd::Printed);
        }
}

}  // namespace
}  // namespace parvane::test

namespace parvane::test {
namespace {

// A 2 on the par 3 first hole with two strokes received nets 0; that hole is played, and
// its net is the best of the hole in every net format.
TEST(NetOfZero, APlayedHoleWhateverItsNetInEveryNetFormat) {
    Competition c;
    Holes pars = allHoles(4);
    pars[0] = 3;
    c.setCourse(pars);
    Holes annGross = pars, annNet = pars, bobGross = pars, bobNet = pars;
    annGross[0] = 2;
    annNet[0] = 0;
    bobGross[0] = 3;
    bobNet[0] = 2;
    c.addStored("ANN", 1, {.holes = annGross, .netHoles = annNet});
    c.addStored("BOB", 1, {.holes = bobGross, .netHoles = bobNet});

    const BestBallResult best = computeBestBall(c.select(BestBall, Net, GroupTotals));
    ASSERT_EQ(best.groups.size(), 1u);
    EXPECT_EQ(best.groups[0].holeValues[0], 0);

    const MatchPlayResult match = computeMatchPlay(c.select(MatchPlay, Net, Individual));
    ASSERT_EQ(match.lines.size(), 3u);  // the player who won no hole is named under it
    EXPECT_EQ(match.lines[0].name.trimmed(), "ANN");
    EXPECT_EQ(match.lines[0].points, 1);

    EngineInput skinsRun = c.select(Skins, Net, Individual);
    const std::optional<SkinsResult> skins = findSkins(skinsRun);
    ASSERT_TRUE(skins);
    ASSERT_EQ(skins->tables.size(), 1u);
    ASSERT_EQ(skins->tables[0].size(), 1u);
    EXPECT_EQ(skins->tables[0][0].hole, 1);
    EXPECT_EQ(skins->tables[0][0].winner.trimmed(), "ANN");
    EXPECT_EQ(skins->tables[0][0].score, 0);

    // Quota points, net: the net 0 on a par 3 is a double eagle (5), the other holes pars.
    const EngineInput quota = c.select(QuotaPoints, Net, Individual);
    ASSERT_EQ(calcquota(quota).size(), 2u);
    EXPECT_EQ(quota.players()[0].QuotaPointsNet, 17 * 2 + 5);
}

}  // namespace
}  // namespace parvane::test
