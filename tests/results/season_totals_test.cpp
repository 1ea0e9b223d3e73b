/*
 * Checks how stored season figures become a ranked result, first as the lines computeSeasonTotals
 * returns, then as the grid and printed page runSelection makes of them. Each test appends player
 * records to a Competition, selects a format and basis with MultipleRounds, and compares what
 * comes back. Two parameterized suites cover the ranking, one on four players' stored totals and
 * one on players with differing numbers of games. The other tests cover the printed and net
 * layouts and figures that are not finite or do not fit 16 bits. Append order matters throughout,
 * because it is the file order that equal totals keep.
 */
#include "results/season_totals.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/result_common.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

// A record with no current round, in play or not, whose season figures a test sets.
PlayerRecord seasonPlayer(const std::string& name, bool inPlay = true) {
    return storedRound(name, 1, {.inPlay = inPlay});
}

// Season figures of four players, in file order: A, B, C (not in play), D (no games yet).
struct Season : Competition {
    // Figures are left unset where a player should drop out of a ranking: D has no gross, net or
    // Callaway total, A and B no hidden hole total, C and D no quota net. Filling one in adds that
    // player to the expected order of the matching case.
    Season() {
        // C is not in play, yet the expected rankings list C by its totals, so the in-play flag
        // must not filter the season.
        PlayerRecord a = seasonPlayer("A"), b = seasonPlayer("B"), c = seasonPlayer("C", false),
                     d = seasonPlayer("D");
        a.SeasonGrossTotal = 160.4;  // rounds to 160
        a.SeasonNetTotal = 150;
        b.SeasonGrossTotal = 84.5;  // a half goes to the even 84: missed a game, ranks first
        b.SeasonNetTotal = 160;
        // Level with A's 160.4 once that is rounded. Compared unrounded, C would come before A;
        // the expected "BAC" with "1 T2 T2" holds when totals are compared as rounded figures and
        // ties keep file order.
        c.SeasonGrossTotal = 160;
        c.SeasonNetTotal = 150;
        a.SeasonCallawayTotal = 140;
        b.SeasonCallawayTotal = 141;
        c.SeasonCallawayTotal = 139;
        a.SeasonQuotaGrossTotal = 30;
        b.SeasonQuotaGrossTotal = 36;
        c.SeasonQuotaGrossTotal = 30;
        d.SeasonQuotaGrossTotal = -2;
        a.SeasonQuotaNetTotal = 5;
        b.SeasonQuotaNetTotal = 5;
        c.SeasonHiddenHoleTotal = 150;
        d.SeasonHiddenHoleTotal = 149;
        // The braced list copies the records, so every figure has to be set before this loop. Its
        // order becomes the file order.
        for (const PlayerRecord& p : {a, b, c, d}) append(p);
    }
};

// One format and basis with its expected ranking. The string and the vectors run in result order
// and hold one entry per listed player, so a player who is left out is missing from all of them.
struct RankingCase {
    const char* what;
    Format type;
    Basis sort;
    std::string order;  // names by position
    // Follows the figure that is ranked rather than the sort asked for: Callaway expects true even
    // on a gross sort.
    bool netLayout;
    // Callaway and Hidden Hole expect 0 in this column, and the quota cases expect the same points
    // here as in net.
    std::vector<int> gross;  // the GRS column figures by position
    std::vector<int> net;
    std::string places;  // "1 T2 T2": level totals (and games) share the place
};

class SeasonRanking : public ::testing::TestWithParam<RankingCase> {};

TEST_P(SeasonRanking, RanksTheStoredTotals) {
    const RankingCase& c = GetParam();
    Season season;
    const SeasonResult r = computeSeasonTotals(season.select(c.type, c.sort, MultipleRounds));
    std::string order;
    std::vector<int> gross, net;
    std::string places;
    for (const SeasonLine& l : r.lines) {
        // Names run together without a separator, which stays readable because each one is a
        // single letter.
        order += l.name.trimmed();
        gross.push_back(l.grossColumn);
        net.push_back(l.netColumn);
        // A shared position gets a T, and the place after a tie counts everyone ahead: two players
        // on T1 are followed by 3, not 2.
        places += (places.empty() ? "" : " ") + placeText(l.position, l.shared);
    }
    EXPECT_EQ(places, c.places);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(r.netLayout, c.netLayout);
    EXPECT_EQ(gross, c.gross);
    EXPECT_EQ(net, c.net);
}

// In standard net, A and C share first on 150 and B follows on 160. The match play case expects no
// lines, so its empty strings and vectors check that the result is empty rather than filled with
// zeros.
INSTANTIATE_TEST_SUITE_P(
    Formats, SeasonRanking,
    ::testing::Values(
        RankingCase{"standard gross, equal totals in file order share a place",
                    Standard,
                    Gross,
                    "BAC",
                    false,
                    {84, 160, 160},
                    {160, 150, 150},
                    "1 T2 T2"},
        RankingCase{"standard net", Standard, Net, "ACB", true, {160, 160, 84}, {150, 150, 160}, "T1 T1 3"},
        RankingCase{"callaway on a gross sort ranks net",
                    Callaway,
                    Gross,
                    "CAB",
                    true,
                    {0, 0, 0},
                    {139, 140, 141},
                    "1 2 3"},
        RankingCase{"quota highest first, negative left out",
                    QuotaPoints,
                    Gross,
                    "BAC",
                    false,
                    {36, 30, 30},
                    {36, 30, 30},
                    "1 T2 T2"},
        RankingCase{"quota net", QuotaPoints, Net, "AB", true, {5, 5}, {5, 5}, "T1 T1"},
        RankingCase{"hidden hole", HiddenHole, Net, "DC", true, {0, 0}, {149, 150}, "1 2"},
        RankingCase{"match play has no season", MatchPlay, Gross, "", false, {}, {}, ""}),
    caseName);

// Three games: FULL played all three, LATE missed the first, ONCE played only one (the best
// total by far, as a missed game adds nothing).
struct GamesCase {
    const char* what;
    Format type;
    Basis sort;
    std::string order;
    // Expected gamesPlayed by position. The quota cases expect 0, as their order goes by points
    // alone.
    std::vector<int> played;
};

class SeasonGamesPlayed : public ::testing::TestWithParam<GamesCase> {};

// The count of games and the total pull in opposite directions here. The gross totals are ONCE 70,
// LATE 162, SAME 271 and FULL 273, so ranking on the total alone would give nearly the reverse of
// the expected order.
TEST_P(SeasonGamesPlayed, MostGamesFirstThenTheTotal) {
    const GamesCase& c = GetParam();
    Competition season;
    // Fills all six season series and keeps each total equal to the sum of its games, so the same
    // four players serve every format.
    auto player = [](const char* name, std::vector<int> games) {
        PlayerRecord p = seasonPlayer(name);
        for (std::size_t g = 0; g < games.size(); ++g) {
            // A 0 marks a missed game. The derived figures have to stay 0 with it, or a miss would
            // take 10 off the net total.
            const int v = games[g];
            p.SeasonGross[g] = v;
            p.SeasonNet[g] = v ? v - 10 : 0;
            p.SeasonCallaway[g] = p.SeasonHiddenHole[g] = static_cast<std::int16_t>(v ? v - 5 : 0);
            // ONCE's one game of 70 is worth 200 points.
            p.SeasonQuotaGross[g] = p.SeasonQuotaNet[g] =
                static_cast<std::int16_t>(v ? (v < 75 ? 200 : 120 - v) : 0);
            p.SeasonGrossTotal += p.SeasonGross[g];
            p.SeasonNetTotal += p.SeasonNet[g];
            // Adding two 16-bit figures gives an int, hence the cast back. The sums stay in the
            // hundreds, far below 32767.
            p.SeasonCallawayTotal = static_cast<std::int16_t>(p.SeasonCallawayTotal + p.SeasonCallaway[g]);
            p.SeasonHiddenHoleTotal =
                static_cast<std::int16_t>(p.SeasonHiddenHoleTotal + p.SeasonHiddenHole[g]);
            p.SeasonQuotaGrossTotal =
                static_cast<std::int16_t>(p.SeasonQuotaGrossTotal + p.SeasonQuotaGross[g]);
            p.SeasonQuotaNetTotal = static_cast<std::int16_t>(p.SeasonQuotaNetTotal + p.SeasonQuotaNet[g]);
        }
        return p;
    };
    season.append(player("ONCE", {0, 0, 70}));
    season.append(player("LATE", {0, 80, 82}));
    season.append(player("FULL", {90, 91, 92}));
    // Level with FULL on games but two strokes lower, so it has to move ahead although it comes
    // later in the file.
    season.append(player("SAME", {90, 91, 90}));
    const SeasonResult r = computeSeasonTotals(season.select(c.type, c.sort, MultipleRounds));
    std::string order;
    std::vector<int> played;
    for (const SeasonLine& l : r.lines) {
        order += l.name.trimmed() + " ";
        played.push_back(l.gamesPlayed);
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(played, c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SeasonGamesPlayed,
    ::testing::Values(
        GamesCase{"standard gross", Standard, Gross, "SAME FULL LATE ONCE ", {3, 3, 2, 1}},
        GamesCase{"standard net", Standard, Net, "SAME FULL LATE ONCE ", {3, 3, 2, 1}},
        GamesCase{"callaway", Callaway, Net, "SAME FULL LATE ONCE ", {3, 3, 2, 1}},
        GamesCase{"hidden hole", HiddenHole, Net, "SAME FULL LATE ONCE ", {3, 3, 2, 1}},
        // Quota points stay highest first: ONCE 200, SAME 89, FULL 87, LATE 78.
        GamesCase{"quota points as they were", QuotaPoints, Gross, "ONCE SAME FULL LATE ", {0, 0, 0, 0}},
        GamesCase{"quota net", QuotaPoints, Net, "ONCE SAME FULL LATE ", {0, 0, 0, 0}}),
    caseName);

TEST(SeasonTotals, GrossPrintoutBreaksTheGameLineAfterThirteenValues) {
    Competition c;
    PlayerRecord anne = seasonPlayer("ANNE");
    for (std::size_t g = 0; g < 15; ++g) anne.SeasonGross[g] = 80;
    // The highest total of the three by far, yet ANNE is expected first, because her 15 games
    // outrank BOB's 2 and DAVE's 1.
    anne.SeasonGrossTotal = 1200;
    anne.SeasonNetTotal = 1100;
    PlayerRecord bob = seasonPlayer("BOB");
    bob.SeasonGross[0] = 84.5;  // rounds to 84
    bob.SeasonGross[2] = 85.5;  // rounds to 86; the absent second game prints nothing
    bob.SeasonGrossTotal = 170;
    bob.SeasonNetTotal = 150;
    PlayerRecord dave = seasonPlayer("DAVE", false);
    dave.SeasonGross[0] = 100;
    dave.SeasonGrossTotal = 100;
    dave.SeasonNetTotal = 90;
    for (const PlayerRecord& p : {anne, bob, dave}) c.append(p);

    ASSERT_EQ(c.runSelection(Standard, Gross, MultipleRounds, Output::Print), RunEnd::Printed);
    EXPECT_EQ(c.printout.textLines(),
              (Lines{
                  "  PARVANE ~ BY BRACKWELL STANDARD TOTALS  SEASON   07-04-1999",
                  "   GR  NT  NAME                                                  GRS   NET GMS",
                  "  --- ---  ----                                                 ----  ---- ---",
                  "    1      ANNE",
                  "           80  80  80  80  80  80  80  80  80  80  80  80  80",
                  "           80  80                                               1200  1100  15",
                  "    2      BOB",
                  "           84  86                                                170   150   2",
                  "    3      DAVE",
                  "          100                                                    100    90   1",
              }));
    // Markup lines have the same indexes as the text lines: 3 is ANNE's name line and 9 is DAVE's
    // game line, whose last 22 characters are the bold totals with their tags.
    const Lines marked = markupLines(c.printout);
    EXPECT_EQ(marked[3], "<b>    1</b>      <b>ANNE                       </b>");
    EXPECT_EQ(marked[9].substr(marked[9].size() - 22), "<b>  100    90   1</b>");
}

TEST(SeasonTotals, NetLayoutInTheGridAndOnPaperAndTheRoundFiguresRefreshed) {
    Competition c;
    c.setCourse(allHoles(4));
    c.s.settings.HiddenHoles = {1, 0, 0, 0, 0, 0};
    // A factor of 1 leaves the strokes over par unscaled, so the 6 on hole 1 gives exactly 2.
    c.s.settings.HandicapMultiplier = 1;
    EXPECT_TRUE(c.s.writeSettings());
    PlayerRecord zed = savedRound(c.s.currentCourse(), "ZED", 1, holes({6, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
    zed.SeasonHiddenHole[0] = 30;
    zed.SeasonHiddenHole[1] = 31;
    zed.SeasonHiddenHoleTotal = 61;
    // The record number is kept so that the stored record can be read again after the run.
    const int record = c.append(zed);

    ASSERT_EQ(c.runSelection(HiddenHole, Gross, MultipleRounds, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.grid.caption, "Gross Sort -  Hidden Hole Totals  Season ");
    EXPECT_EQ(c.grid.cell(0, 4), "GM");
    // The cells are gross place, net place, name, gross, games and net total. The place stands in
    // the second cell although the sort asked for is gross.
    EXPECT_EQ(c.rows(1, 2), (Lines{"|1| ZED" + std::string(24, ' ') + "|0|2|61", "|||||"}));
    // The Hidden Hole computation ran first: two over on the hidden hole.
    EXPECT_EQ(c.record(record).HiddenHoleHandicap, 2);

    ASSERT_EQ(c.runSelection(HiddenHole, Gross, MultipleRounds, Output::Print), RunEnd::Printed);
    EXPECT_EQ(c.printout.textLines(),
              (Lines{"  PARVANE ~ BY BRACKWELL HIDDEN HOLE TOTALS  SEASON   07-04-1999",
                     "   GR  NT  NAME                                                  GRS   NET GMS",
                     "  --- ---  ----                                                 ----  ---- ---",
                     "        1  ZED",
                     "           30  31                                                       61   2"}));
}

TEST(SeasonTotals, GarbageSeasonFiguresNeitherCrashNorWrap) {
    Competition c;
    PlayerRecord nan = seasonPlayer("NAN");
    nan.SeasonGrossTotal = std::numeric_limits<double>::quiet_NaN();
    nan.SeasonGross.fill(std::numeric_limits<double>::quiet_NaN());
    PlayerRecord huge = seasonPlayer("HUGE");
    // Figures beyond 16 bits are expected at the nearest limit: 1e300 becomes 32767 and minus
    // infinity becomes -32768.
    huge.SeasonGrossTotal = 1e300;
    huge.SeasonNetTotal = -std::numeric_limits<double>::infinity();
    huge.SeasonGross.fill(1e12);
    PlayerRecord wide = seasonPlayer("WIDE");
    wide.SeasonGrossTotal = 5;
    // The 13 even indexes hold a playable figure, while the -3 entries are expected neither to be
    // listed nor counted.
    for (std::size_t g = 0; g < 26; ++g) wide.SeasonGross[g] = g % 2 ? -3 : 32767;
    for (const PlayerRecord& p : {nan, huge, wide}) c.append(p);

    const SeasonResult result = computeSeasonTotals(c.select(Standard, Gross, MultipleRounds));
    ASSERT_EQ(result.lines.size(), 2u);  // NaN rounds to 0: not listed
    // HUGE played all 26 games, WIDE 13.
    EXPECT_EQ(result.lines[1].name.trimmed(), "WIDE");
    EXPECT_EQ(result.lines[1].games, std::vector<std::int16_t>(13, 32767));
    EXPECT_EQ(result.lines[0].grossColumn, 32767);
    EXPECT_EQ(result.lines[0].netColumn, -32768);
    EXPECT_EQ(result.lines[0].games.size(), 26u);
    EXPECT_EQ(result.lines[0].gamesPlayed, 26);
    ASSERT_EQ(c.runSelection(Standard, Gross, MultipleRounds, Output::Print), RunEnd::Printed);
    EXPECT_EQ(c.printout.textLines().size(), 3u + 2 + 3);  // WIDE: name and one game line; HUGE: name and two
    EXPECT_EQ(c.runSelection(Standard, Gross, MultipleRounds, Output::Display), RunEnd::Shown);
}

}  // namespace
}  // namespace parvane::test
