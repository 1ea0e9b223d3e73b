#include "results/season_points.h"

#include <gtest/gtest.h>

#include "competition/season_update.h"
#include "results/results_fixture.h"
#include "storage/league_settings.h"

namespace parvane::test {
namespace {

constexpr std::array<int, 10> kDefaultPlaces{10, 8, 6, 5, 4, 3, 2, 1, 0, 0};

// Game values by player: one string of numbers per game, "-" for a game not played.
SeasonGames gamesOf(std::initializer_list<int> values) {
    SeasonGames g{};
    std::size_t i = 0;
    for (int v : values) {
        if (v >= 0) g[i] = v;
        ++i;
    }
    return g;
}
constexpr int Out = -1;  // a game the player did not play

struct PointsCase {
    const char* what;
    std::vector<SeasonGames> players;
    PointsRules rules;
    std::vector<std::vector<int>> gameTenths;  // each player's points per game played, in game order
    std::vector<int> totals;                   // tenths
};

class SeasonPointsAward : public ::testing::TestWithParam<PointsCase> {};

TEST_P(SeasonPointsAward, GivesThePlacesPoints) {
    const PointsCase& k = GetParam();
    const std::vector<PlayerPoints> out = awardSeasonPoints(k.players, k.rules);
    ASSERT_EQ(out.size(), k.players.size());
    for (std::size_t p = 0; p < out.size(); ++p) {
        std::vector<int> tenths;
        for (const GamePoints& g : out[p].games) tenths.push_back(g.tenths);
        EXPECT_EQ(tenths, k.gameTenths[p]) << "player " << p;
        EXPECT_EQ(out[p].tenths, k.totals[p]) << "player " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeasonPointsAward,
    ::testing::Values(PointsCase{"lowest strokes first, two tied 2nd share 8 and 6",
                                 {gamesOf({70}), gamesOf({72}), gamesOf({72}), gamesOf({75})},
                                 {kDefaultPlaces},
                                 {{100}, {70}, {70}, {50}},
                                 {100, 70, 70, 50}},
                      PointsCase{"three tied 2nd share a third of 8, 6 and 5 to the nearest tenth",
                                 {gamesOf({70}), gamesOf({72}), gamesOf({72}), gamesOf({72})},
                                 {kDefaultPlaces},
                                 {{100}, {63}, {63}, {63}},
                                 {100, 63, 63, 63}},
                      PointsCase{
                          "a tie across the 10th place shares its points with the 11th's none",
                          {gamesOf({1}), gamesOf({2}), gamesOf({3}), gamesOf({4}), gamesOf({5}), gamesOf({6}),
                           gamesOf({7}), gamesOf({8}), gamesOf({9}), gamesOf({10}), gamesOf({10})},
                          {{10, 8, 6, 5, 4, 3, 2, 1, 0, 1}},
                          {{100}, {80}, {60}, {50}, {40}, {30}, {20}, {10}, {0}, {5}, {5}},
                          {100, 80, 60, 50, 40, 30, 20, 10, 0, 5, 5}},
                      PointsCase{"a game not played gives no place and moves nobody down",
                                 {gamesOf({70, Out, 71}), gamesOf({Out, 80, 72}), gamesOf({75, 79, Out})},
                                 {kDefaultPlaces},
                                 {{100, 100}, {80, 80}, {80, 100}},
                                 {200, 160, 180}},
                      PointsCase{"quota points rank the most points first",
                                 {gamesOf({30}), gamesOf({36}), gamesOf({12})},
                                 {kDefaultPlaces, 0, 0, true},
                                 {{80}, {100}, {60}},
                                 {80, 100, 60}},
                      PointsCase{"points for playing on every game played, none for a game missed",
                                 {gamesOf({70, 70}), gamesOf({71, Out})},
                                 {kDefaultPlaces, 2},
                                 {{120, 120}, {100}},
                                 {240, 100}},
                      PointsCase{"best two games count",
                                 {gamesOf({70, 75, 71}), gamesOf({72, 70, 70})},
                                 {kDefaultPlaces, 0, 2},
                                 {{100, 80, 80}, {80, 100, 100}},
                                 {180, 200}},
                      PointsCase{"best games beyond the games played count them all",
                                 {gamesOf({70, Out}), gamesOf({71, 71})},
                                 {kDefaultPlaces, 1, 5},
                                 {{110}, {90, 110}},
                                 {110, 200}}),
    caseName);

TEST(SeasonPointsAward, BestGamesMarkTheGamesThatCount) {
    const std::vector<PlayerPoints> out =
        awardSeasonPoints({gamesOf({70, 75, 71}), gamesOf({72, 70, 70})}, {kDefaultPlaces, 0, 2});
    // Equal games: the earlier one counts.
    EXPECT_TRUE(out[0].games[0].counted);
    EXPECT_TRUE(out[0].games[1].counted);
    EXPECT_FALSE(out[0].games[2].counted);
    EXPECT_EQ(out[0].games[2].game, 3);
}

TEST(SeasonPointsText, OneDecimal) {
    EXPECT_EQ(tenthsText(70), "7.0");
    EXPECT_EQ(tenthsText(5), "0.5");
    EXPECT_EQ(tenthsText(0), "0.0");
    EXPECT_EQ(tenthsText(1234), "123.4");
}

// The season arrays of the records: a stroke game counts when it holds a gross (the net may
// be 0 or less), Callaway and Hidden Hole only the games they scored.
struct Season : Competition {
    PlayerRecord player(const std::string& name, bool inPlay = true) {
        return storedRound(name, 1, {.inPlay = inPlay});
    }
    void setTable(const LeagueSettings& l) {
        writeLeagueSettings(s.settings, l);
        EXPECT_TRUE(s.writeSettings());
    }
};

// Table 10/8/6..., 2 points for playing. Quota points of game 1: ANN 5, BOB 0, CAT 2; game
// 2: ANN 3, BOB 4, CAT 0. A game worth 0 points was still played: ANN 12 + 10 = 22, BOB
// 8 + 12 = 20, CAT 10 + 8 = 18, two games each. DAN's nine in game 1 gives him the points
// for playing and takes no place.
TEST(SeasonPointsEngine, AGameWorthNothingIsAGamePlayed) {
    Season c;
    auto quota = [&](const char* name, int first, int second) {
        PlayerRecord p = c.player(name);
        const std::array<int, 2> q{first, second};
        for (std::size_t i = 0; i < 2; ++i) {
            p.SeasonGross[i] = 80;
            p.SeasonNet[i] = 70;
            p.SeasonCallaway[i] = 75;  // the round had hole scores
            p.SeasonQuotaGross[i] = p.SeasonQuotaNet[i] = static_cast<std::int16_t>(q[i]);
        }
        return p;
    };
    PlayerRecord dan = c.player("DAN");
    dan.SeasonNet[0] = kOtherLengthGame;  // game 1: a nine
    for (const PlayerRecord& p : {quota("ANN", 5, 3), quota("BOB", 0, 4), quota("CAT", 2, 0), dan})
        c.append(p);
    LeagueSettings table;
    table.PlayPoints = 2;
    c.setTable(table);
    EXPECT_TRUE(c.s.readSettings());

    const SeasonPointsResult r = computeSeasonPoints(c.select(QuotaPoints, Net, SeasonPoints));
    ASSERT_EQ(r.lines.size(), 4u);
    const std::array<std::pair<const char*, int>, 3> expected{{{"ANN", 220}, {"BOB", 200}, {"CAT", 180}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.lines[i].name.trimmed(), expected[i].first);
        EXPECT_EQ(r.lines[i].points.tenths, expected[i].second) << expected[i].first;
        EXPECT_EQ(r.lines[i].points.games.size(), 2u) << expected[i].first;
    }
    EXPECT_EQ(r.lines[3].name.trimmed(), "DAN");
    EXPECT_EQ(r.lines[3].points.tenths, 20);
    ASSERT_EQ(r.lines[3].points.games.size(), 1u);

    // The stroke season takes no figure from the nine either: points for playing, no place.
    const SeasonPointsResult gross = computeSeasonPoints(c.select(Standard, Gross, SeasonPoints));
    EXPECT_EQ(gross.lines.back().name.trimmed(), "DAN");
    ASSERT_EQ(gross.lines.back().points.games.size(), 1u);
    EXPECT_EQ(gross.lines.back().points.games[0].tenths, 20);
}

TEST(SeasonPointsEngine, RanksTheStoredGamesOfEveryRecord) {
    Season c;
    PlayerRecord a = c.player("ANNE"), b = c.player("BOB", false), d = c.player("DAN"), e = c.player("EVE");
    a.SeasonGross[0] = 80, a.SeasonNet[0] = 0;  // played: a net of 0 is the best net
    b.SeasonGross[0] = 72, b.SeasonNet[0] = 70;
    d.SeasonGross[0] = 0, d.SeasonNet[0] = 60;  // no gross: not played
    a.SeasonGross[1] = 74, a.SeasonNet[1] = 72;
    b.SeasonGross[1] = 75, b.SeasonNet[1] = 72;
    // A round of a total alone: a stroke game, but no Callaway one.
    e.SeasonGross[0] = 90, e.SeasonNet[0] = 88;
    a.SeasonCallaway[0] = 70;
    b.SeasonCallaway[0] = 71;
    for (const PlayerRecord& p : {a, b, d, e}) c.append(p);

    LeagueSettings table;
    table.PlayPoints = 1;
    c.setTable(table);
    EXPECT_TRUE(c.s.readSettings());

    SeasonPointsResult net = computeSeasonPoints(c.select(Standard, Net, SeasonPoints));
    ASSERT_EQ(net.lines.size(), 3u);
    // Game 1 net: ANNE 0, BOB 70, EVE 88; game 2: ANNE and BOB tied first on 72.
    EXPECT_EQ(net.lines[0].name.trimmed(), "ANNE");
    EXPECT_EQ(net.lines[0].points.tenths, 110 + 100);
    EXPECT_EQ(net.lines[1].name.trimmed(), "BOB");
    EXPECT_EQ(net.lines[1].points.tenths, 90 + 100);
    EXPECT_EQ(net.lines[2].name.trimmed(), "EVE");
    EXPECT_EQ(net.lines[2].points.games.size(), 1u);

    SeasonPointsResult gross = computeSeasonPoints(c.select(Standard, Gross, SeasonPoints));
    // Gross: BOB wins game 1 and ANNE game 2, each 2nd in the other: level on points, they share 1st.
    ASSERT_EQ(gross.lines.size(), 3u);
    EXPECT_EQ(gross.lines[0].points.tenths, gross.lines[1].points.tenths);
    EXPECT_EQ(gross.lines[0].position, 1);
    EXPECT_EQ(gross.lines[1].position, 1);
    EXPECT_EQ(gross.lines[2].position, 3);

    // Callaway is always net and ranks only the games it scored; a round it could not score
    // (EVE's game 1, ANNE's and BOB's game 2) was a game played, worth the point for playing.
    SeasonPointsResult callaway = computeSeasonPoints(c.select(Callaway, Gross, SeasonPoints));
    EXPECT_EQ(callaway.basis, Net);
    ASSERT_EQ(callaway.lines.size(), 3u);
    EXPECT_EQ(callaway.lines[0].name.trimmed(), "ANNE");
    EXPECT_EQ(callaway.lines[1].points.tenths, 90 + 10);
    EXPECT_EQ(callaway.lines[2].name.trimmed(), "EVE");
    EXPECT_EQ(callaway.lines[2].points.tenths, 10);
    EXPECT_EQ(seasonPointsCaption(callaway), "Net Sort -  Callaway  Season Points ");
}

// Eleven games: the game line holds nine and goes on at column 10; the totals close the last.
TEST(SeasonPointsEngine, PrintsLikeTheSeasonTotalsAndShowsInTheGrid) {
    Season c;
    c.setCourse(allHoles(4));
    PlayerRecord a = c.player("ANNE"), b = c.player("BOB");
    for (std::size_t g = 0; g < 11; ++g) {
        a.SeasonGross[g] = 70;
        if (g < 2) b.SeasonGross[g] = 72;
    }
    c.append(b);
    c.append(a);
    // The best 10 games count: ANNE's eleventh, equal to the others, is the one left out.
    LeagueSettings table;
    table.PlacePoints = kDefaultPlaces;
    table.BestGames = 10;
    c.setTable(table);
    EXPECT_TRUE(c.s.readSettings());
    ASSERT_EQ(c.runSelection(Standard, Gross, SeasonPoints, Output::Print), RunEnd::Printed);
    const std::string pad(48, ' ');
    const std::string name(23, ' '), to64(25, ' '), games(9, ' ');
    EXPECT_EQ(c.printout.textLines(), (Lines{
                                          "  PARVANE ~ BY BRACKWELL STANDARD  SEASON POINTS   07-04-1999",
                                          "  POS      NAME" + pad + "  POINTS GMS CNT",
                                          "  ---      ----" + pad + "  ------ --- ---",
                                          "    1      ANNE" + name + to64 + "   100.0  11  10",
                                          games + "      1      2      3      4      5      6      7      8",
                                          games + "  10.0   10.0   10.0   10.0   10.0   10.0   10.0   10.0",
                                          games + "      9     10     11",
                                          games + "  10.0   10.0  (10.0)",
                                          "    2      BOB " + name + to64 + "    16.0   2   2",
                                          games + "      1      2",
                                          games + "   8.0    8.0",
                                      }));
    const Lines marked = markupLines(c.printout);
    // The name line is bold, the totals ending under POINTS, GMS and CNT.
    EXPECT_EQ(c.printout.textLines()[3].find("100.0 "), 66u);
    EXPECT_NE(marked[3].find("   100.0  11  10</b>"), std::string::npos);

    ASSERT_EQ(c.runSelection(Standard, Gross, SeasonPoints, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.grid.caption, "Gross Sort -  Standard  Season Points ");
    EXPECT_EQ(c.rows(0, 3), (Lines{"POS||PLAYER|PTS|GM|", "1|| ANNE" + std::string(23, ' ') + "|100.0|11|",
                                   "2|| BOB" + std::string(24, ' ') + "|16.0|2|", "|||||"}));
}

TEST(SeasonPointsEngine, NothingPlayedListsNobody) {
    Season c;
    c.append(c.player("ANNE"));
    EXPECT_EQ(c.runSelection(QuotaPoints, Net, SeasonPoints, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(1, 2), "");
    EXPECT_TRUE(computeSeasonPoints(c.select(Skins, Gross, SeasonPoints)).lines.empty());
}

}  // namespace
}  // namespace parvane::test
