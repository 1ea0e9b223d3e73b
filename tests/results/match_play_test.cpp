#include "results/match_play.h"

#include <gtest/gtest.h>

#include <random>

#include "results/engine_roster.h"
#include "results/result_grid.h"

namespace parvane::test {
namespace {

constexpr int Gross = 1;
constexpr int Net = 2;
constexpr int Individual = 1;
constexpr int WithinGroups = 3;

std::vector<std::pair<int, int>> pointsOf(const MatchPlayResult& r) {
    std::vector<std::pair<int, int>> out;
    for (const MatchPoints& m : r.points) out.emplace_back(m.record, m.points);
    return out;
}

// ANNE fours everywhere; BOB threes on the front nine only; CARL fives; DAVE a total alone;
// EVE threes but not in play; FRED in play without a round.
Roster field() {
    Roster r;
    r.add("ANNE", 1, everyHole(4));
    r.add("BOB", 1, holeList({3, 3, 3, 3, 3, 3, 3, 3, 3}));
    r.add("CARL", 2, everyHole(5));
    r.addTotalOnly("DAVE", 2, 80);
    r.add("EVE", 1, everyHole(3), 0, {}, false);
    r.add("FRED", 2, Holes{});
    return r;
}

TEST(MatchPlay, OnlyHolesBothPlayersPlayedAreWon) {
    const MatchPlayResult r = computeMatchPlay(field().players, Gross, Individual);
    // ANNE loses the front nine to BOB and beats CARL on all 18; BOB's unplayed back nine
    // wins nothing; DAVE's total alone is no round; EVE is no opponent.
    EXPECT_EQ(pointsOf(r), (std::vector<std::pair<int, int>>{{1, 18}, {2, 18}, {3, 0}}));
    ASSERT_EQ(r.lines.size(), 2u);                 // CARL's 0 points are not listed
    EXPECT_EQ(r.lines[0].name.trimmed(), "ANNE");  // equal points in file order
    EXPECT_EQ(r.lines[1].name.trimmed(), "BOB");
    EXPECT_EQ(r.lines[1].position, 2);
}

TEST(MatchPlay, AgreesWithPlayingEveryPairHoleByHole) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> score(-1, 6), group(0, 3), coin(0, 4);
    Roster roster;
    for (int i = 0; i < 40; ++i) {
        Holes h{};
        for (auto& v : h) v = static_cast<std::int16_t>(score(rng));
        Holes net{};
        for (auto& v : net) v = static_cast<std::int16_t>(score(rng));
        PlayerRecord& p = roster.add("P" + std::to_string(i), group(rng), h, 0, net, coin(rng) != 0);
        if (coin(rng) == 0) p.GrossTotal = 0;
    }
    const auto& ps = roster.players;
    for (int sort : {Gross, Net})
        for (int method : {Individual, WithinGroups}) {
            const MatchPlayResult r = computeMatchPlay(ps, sort, method);
            for (const MatchPoints& m : r.points) {
                const PlayerRecord& p = ps[static_cast<std::size_t>(m.record - 1)];
                int expected = 0;
                for (const PlayerRecord& o : ps) {
                    if (!o.inPlay() || (method == WithinGroups && o.GroupNumber != p.GroupNumber)) continue;
                    const auto& a = sort == Gross ? p.HoleScores : p.NetHoleScores;
                    const auto& b = sort == Gross ? o.HoleScores : o.NetHoleScores;
                    for (std::size_t h = 0; h < 18; ++h)
                        if (a[h] >= 1 && b[h] >= 1 && a[h] < b[h]) ++expected;
                }
                EXPECT_EQ(m.points, expected) << sort << method << " record " << m.record;
            }
        }
}

TEST(MatchPlay, IndividualGrossPrintout) {
    Printout p;
    printMatchPlay(computeMatchPlay(field().players, Gross, Individual), p, "Oak Hill", "12-20-2026");
    EXPECT_EQ(p.textLines(), (Lines{"  OAK HILL MATCH PLAY  INDIVIDUAL   12-20-2026",
                                    "   GR  NT NAME                              GRS    NET",
                                    "  --- --- ----                              ---    ---",
                                    "    1     ANNE                               18",
                                    "    2     BOB                                18"}));
    EXPECT_EQ(matchPlayCaption(Gross, Individual), "Gross Match Play  Individual ");
}

// Group 1: A beats B everywhere. Group 2: C alone. Group 3: D beats E; F played the front
// nine only, with twos. G has no group; H is out of play in group 9.
Roster groups() {
    Roster r;
    auto add = [&](const char* name, int group, int net, bool inPlay = true) {
        r.add(name, group, everyHole(net + 1), 1, everyHole(net), inPlay);
    };
    add("A", 1, 4);
    add("B", 1, 5);
    add("C", 2, 4);
    add("D", 3, 3);
    add("E", 3, 4);
    r.add("F", 3, holeList({3, 3, 3, 3, 3, 3, 3, 3, 3}), 1, holeList({2, 2, 2, 2, 2, 2, 2, 2, 2}));
    add("G", 0, 1);
    add("H", 9, 1, false);
    return r;
}

TEST(MatchPlay, WithinGroupsNetGridRunsPositionsOnWithAGapAfterEachGroup) {
    const MatchPlayResult r = computeMatchPlay(groups().players, Net, WithinGroups);
    ResultGrid grid;
    grid.setgrid(8);
    grid.set(3, 0, "9");  // left by an earlier run
    writeMatchPlayGrid(r, grid);
    EXPECT_EQ(grid.caption, "Net Match Play  In Group ");
    const std::string pad(26, ' ');
    const Lines names{" A" + pad, "", "", " D" + pad, " F" + pad, "", ""};
    const Lines positions{"1", "", "", "2", "3", "", ""};
    const Lines points{"18", "", "", "18", "18", "", ""};
    for (int row = 1; row <= 7; ++row) {
        const auto i = static_cast<std::size_t>(row - 1);
        EXPECT_EQ(grid.cell(row, 2), names[i]) << row;
        EXPECT_EQ(grid.cell(row, 1), positions[i]) << row;
        EXPECT_EQ(grid.cell(row, 5), points[i]) << row;
        EXPECT_EQ(grid.cell(row, 0), "") << row;
        EXPECT_EQ(grid.cell(row, 3), "") << row;
    }

    Printout p;
    printMatchPlay(r, p, "", "12-20-2026");
    const Lines lines = p.textLines();
    ASSERT_EQ(lines.size(), 3u + 6);
    EXPECT_EQ(lines[0], "   MATCH PLAY  IN GROUP   12-20-2026");
    EXPECT_EQ(lines[3], "        1 A                                         18");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[7], "        3 F                                         18");
}

TEST(MatchPlay, StoringPointsClearsEveryRecordOnlyWithinGroups) {
    Roster r = groups();
    for (PlayerRecord& p : r.players) {
        p.MatchPointsGross = 7;
        p.MatchPointsNet = 7;
    }
    Roster within = r;

    const std::vector<int> written =
        storeMatchPoints(r.players, computeMatchPlay(r.players, Gross, Individual));
    EXPECT_EQ(written, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));  // every counted player
    EXPECT_EQ(r.players[7].MatchPointsGross, 7);                  // H does not count: kept
    EXPECT_EQ(r.players[0].MatchPointsNet, 7);                    // a gross run leaves the net points
    EXPECT_EQ(r.players[1].MatchPointsGross, 0);                  // B loses every hole he plays
    EXPECT_GT(r.players[6].MatchPointsGross, 0);                  // G meets the whole field

    const std::vector<int> all =
        storeMatchPoints(within.players, computeMatchPlay(within.players, Net, WithinGroups));
    EXPECT_EQ(all.size(), within.players.size());
    EXPECT_EQ(within.players[0].MatchPointsNet, 18);
    EXPECT_EQ(within.players[6].MatchPointsNet, 0);  // no group: cleared, never played
    for (const PlayerRecord& p : within.players) EXPECT_EQ(p.MatchPointsGross, 0);
}

TEST(MatchPlay, HostileRecordsNeitherCrashNorWrap) {
    Roster roster;
    roster.add("LOW", 1, everyHole(1));
    for (int i = 0; i < 2000; ++i) roster.add("FIELD", 1, everyHole(2));
    roster.add("STRAY", 32767, everyHole(32767));
    roster.add("NEGATIVE", -32768, everyHole(-5)).GrossTotal = 1;
    for (int method : {Individual, WithinGroups}) {
        const MatchPlayResult r = computeMatchPlay(roster.players, Gross, method);
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines[0].name.trimmed(), "LOW");
        EXPECT_EQ(r.lines[0].points, 32767);                                // 18 x 2000 holes won, clamped
        if (method == WithinGroups) EXPECT_EQ(r.lines.size(), 1u + 32767);  // a gap per group
        ResultGrid grid;
        writeMatchPlayGrid(r, grid);
        Printout p;
        printMatchPlay(r, p, "", "");
    }
    EXPECT_TRUE(computeMatchPlay({}, Net, WithinGroups).lines.empty());
}

}  // namespace
}  // namespace parvane::test
