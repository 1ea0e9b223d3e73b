#include "results/match_play.h"

#include <gtest/gtest.h>

#include <random>

#include "results/results_fixture.h"
#include "results/roster.h"
#include "support/core/failing_file_ops.h"

namespace parvane::test {
namespace {

// Reads the points back from the file in record order, so index 0 belongs to record 1. This shows
// what was stored, which can differ from what the run worked out when a write fails.
std::vector<int> storedPoints(LeagueFile& l, bool gross) {
    std::vector<int> out;
    const int n = l.session.countPlayers();
    for (int i = 1; i <= n; ++i) {
        const PlayerRecord p = l.record(i);
        out.push_back(gross ? p.MatchPointsGross : p.MatchPointsNet);
    }
    return out;
}

// ANNE fours everywhere; BOB threes on the front nine only; CARL fives; DAVE a total alone;
// EVE threes but not in play; FRED in play without a round.
struct Field : Competition {
    Field() {
        setCourse(allHoles(4));
        add("ANNE", 1, allHoles(4), 0);
        add("BOB", 1, holes({3, 3, 3, 3, 3, 3, 3, 3, 3}), 0);
        add("CARL", 2, allHoles(5), 0);
        addTotalAlone("DAVE", 2, 80, 0);
        add("EVE", 1, allHoles(3), 0, false);
        add("FRED", 2, Holes{}, 0);
    }
};

TEST(MatchPlay, OnlyHolesBothPlayersPlayedAreWon) {
    Field f;
    const MatchPlayResult r = f.computed(computeMatchPlay, MatchPlay, Gross, Individual);
    // ANNE loses the front nine to BOB and beats CARL on all 18; BOB's unplayed back nine
    // wins nothing; DAVE's total alone is no round; EVE is no opponent.
    EXPECT_EQ(storedPoints(f, true), (std::vector<int>{18, 18, 0, 0, 0, 0}));
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[0].name.trimmed(), "ANNE");  // equal points in file order, sharing the place
    EXPECT_EQ(r.lines[1].name.trimmed(), "BOB");
    EXPECT_EQ(r.lines[1].position, 1);
    EXPECT_TRUE(r.lines[0].shared && r.lines[1].shared);
    // DAVE's total alone and CARL's 0 holes won take no place, and are named as such.
    EXPECT_EQ(r.lines[2].title, "Not ranked: total only \x97 1 player");
    EXPECT_EQ(r.lines[3].name.trimmed(), "DAVE");
    EXPECT_EQ(r.lines[4].title, "Not ranked: no holes won \x97 1 player");
    EXPECT_EQ(r.lines[5].name.trimmed(), "CARL");
}

TEST(MatchPlay, PointsTheFileDidNotTakeAreNotRanked) {
    Field f;
    f.select(MatchPlay, Gross, Individual);
    EngineRun run = f.run(Output::Display);
    RunReport report;
    {
        // The run writes the file once, whole: that write fails, so no figure is stored.
        fileops::FaultScope armed(f.files, fileops::Fault::failNth(fileops::Op::Write, 1));
        report = runSelected(run);
        EXPECT_TRUE(f.files.fired());
    }
    EXPECT_EQ(report, RunEnd::Shown);
    EXPECT_EQ(report.figures, FiguresNotStored::LeftOut);
    EXPECT_EQ(report.failedFile, "TEST.REC");
    EXPECT_EQ(storedPoints(f, true), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // The result shown is worked out on what the file holds: nobody takes a place.
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(f.grid.cell(row, 0), "") << "a figure not stored is ranked";

    // On a file that kept no figure, the computation itself ranks nobody.
    EngineInput lost = f.select(MatchPlay, Gross, Individual);
    lost.figuresLost = true;
    for (const MatchPlayLine& l : computeMatchPlay(lost).lines) EXPECT_EQ(l.position, 0);
}

TEST(MatchPlay, AgreesWithPlayingEveryPairHoleByHole) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> score(-1, 6), group(0, 3), coin(0, 4);
    Competition c;
    for (int i = 0; i < 40; ++i) {
        Holes h{};
        for (auto& v : h) v = static_cast<std::int16_t>(score(rng));
        Holes net{};
        for (auto& v : net) v = static_cast<std::int16_t>(score(rng));
        PlayerRecord p = storedRound("P" + std::to_string(i), group(rng),
                                     {.holes = h, .inPlay = coin(rng) != 0, .netHoles = net});
        if (coin(rng) == 0) p.GrossTotal = 0;
        c.append(p);
    }
    std::vector<PlayerRecord> ps;
    for (int i = 1; i <= 40; ++i) ps.push_back(c.record(i));
    for (Basis sort : {Gross, Net})
        for (Grouping method : {Individual, WithinGroups}) {
            const MatchPlayResult r = c.computed(computeMatchPlay, MatchPlay, sort, method);
            const std::vector<int> stored = storedPoints(c, sort == Gross);
            int listed = 0;
            for (std::size_t k = 0; k < ps.size(); ++k) {
                const PlayerRecord& p = ps[k];
                if (!countsOnHoles(p)) continue;
                int expected = 0;
                for (const PlayerRecord& o : ps) {
                    if (!o.inPlay() || (method == WithinGroups && o.GroupNumber != p.GroupNumber)) continue;
                    const auto& a = sort == Gross ? p.HoleScores : p.NetHoleScores;
                    const auto& b = sort == Gross ? o.HoleScores : o.NetHoleScores;
                    // Both played the hole (a gross of 1 or more); a net may be 0 or less.
                    for (std::size_t h = 0; h < 18; ++h)
                        if (p.HoleScores[h] >= 1 && o.HoleScores[h] >= 1 && a[h] < b[h]) ++expected;
                }
                if (method == WithinGroups && p.GroupNumber < 1) expected = 0;  // no group: never played
                EXPECT_EQ(stored[k], expected) << number(sort) << number(method) << " record " << k + 1;
                listed += expected >= 1;
            }
            int lines = 0;
            for (const MatchPlayLine& l : r.lines) lines += !l.gap && l.group == 0;
            EXPECT_EQ(lines, listed) << number(sort) << number(method);
        }
}

TEST(MatchPlay, IndividualGrossPrintout) {
    Field f;
    ASSERT_EQ(f.runSelection(MatchPlay, Gross, Individual, Output::Print), RunEnd::Printed);
    EXPECT_EQ(f.printout.textLines(), (Lines{"  PARVANE ~ BY BRACKWELL MATCH PLAY  INDIVIDUAL   07-04-1999",
                                             "   GR  NT NAME                               HOLES WON",
                                             "  --- --- ----                               ---------",
                                             "    1=    ANNE                               18",
                                             "    1=    BOB                                18", "",
                                             "  Not ranked: total only \x97 1 player", "          DAVE", "",
                                             "  Not ranked: no holes won \x97 1 player", "          CARL"}));
    ASSERT_EQ(f.runSelection(MatchPlay, Gross, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(f.grid.caption, "Gross Match Play  Individual ");
}

// Group 1: A beats B everywhere. Group 2: C alone. Group 3: D beats E; F played the front
// nine only, with twos. G has no group; H is out of play in group 9.
struct Groups : Competition {
    Groups() {
        // Gross is one over net on each hole, so the players compare the same way on both cards.
        auto add = [&](const char* name, int group, int net, bool inPlay = true) {
            addStored(name, group,
                      {.holes = allHoles(net + 1),
                       .courseHandicap = 1,
                       .inPlay = inPlay,
                       .netHoles = allHoles(net)});
        };
        add("A", 1, 4);
        add("B", 1, 5);
        add("C", 2, 4);
        add("D", 3, 3);
        add("E", 3, 4);
        addStored("F", 3,
                  {.holes = holes({3, 3, 3, 3, 3, 3, 3, 3, 3}),
                   .courseHandicap = 1,
                   .netHoles = holes({2, 2, 2, 2, 2, 2, 2, 2, 2})});
        add("G", 0, 1);
        add("H", 9, 1, false);
    }
};

// Each group is a match of its own, ranked from 1 under its group number; a group nobody
// won a hole in is left out. The holes won are headed for what they are.
TEST(MatchPlay, WithinGroupsRanksEachGroupOnItsOwnUnderItsNumber) {
    Groups g;
    ASSERT_EQ(g.runSelection(MatchPlay, Net, WithinGroups, Output::Display), RunEnd::Shown);
    EXPECT_EQ(g.grid.caption, "Net Match Play  In Group ");
    const std::string pad(26, ' ');
    EXPECT_EQ(g.rows(0, 7), (Lines{
                                "GR|NT|PLAYER|||HOLES WON",
                                "||GROUP 1|||",
                                "|1| A" + pad + "|||18",
                                "|||||",
                                "||GROUP 3|||",
                                "|T1| D" + pad + "|||18",
                                "|T1| F" + pad + "|||18",
                                "|||||",
                            }));

    ASSERT_EQ(g.runSelection(MatchPlay, Net, WithinGroups, Output::Print), RunEnd::Printed);
    const Lines lines = g.printout.textLines();
    ASSERT_EQ(lines.size(), 3u + 7 + 5);
    EXPECT_EQ(lines[0], "  PARVANE ~ BY BRACKWELL MATCH PLAY  IN GROUP   07-04-1999");
    EXPECT_EQ(lines[1], "   GR  NT NAME                               HOLES WON");
    EXPECT_EQ(lines[3], "  GROUP 1");
    EXPECT_EQ(lines[4], "        1 A                                         18");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "  GROUP 3");
    EXPECT_EQ(lines[8], "        1=F                                         18");
    // B, C and E won no hole in their groups: named under the ranking, not dropped.
    EXPECT_EQ(lines[11], "  Not ranked: no holes won \x97 3 players");
    EXPECT_EQ(lines[12], "          B");
}

TEST(MatchPlay, StoringPointsClearsEveryRecordOnlyWithinGroups) {
    Groups g;
    for (int i = 1; i <= 8; ++i) {
        PlayerRecord p = g.record(i);
        p.MatchPointsGross = 7;
        p.MatchPointsNet = 7;
        g.write(i, p);
    }
    g.computed(computeMatchPlay, MatchPlay, Gross, Individual);
    EXPECT_EQ(g.record(8).MatchPointsGross, 7);  // H does not count: kept
    EXPECT_EQ(g.record(1).MatchPointsNet, 7);    // a gross run leaves the net points
    EXPECT_EQ(g.record(2).MatchPointsGross, 0);  // B loses every hole he plays
    EXPECT_GT(g.record(7).MatchPointsGross, 0);  // G meets the whole field

    g.computed(computeMatchPlay, MatchPlay, Net, WithinGroups);
    EXPECT_EQ(g.record(1).MatchPointsNet, 18);
    EXPECT_EQ(g.record(7).MatchPointsNet, 0);  // no group: cleared, never played
    EXPECT_EQ(storedPoints(g, true), std::vector<int>(8, 0));
}

TEST(MatchPlay, HostileRecordsNeitherCrashNorWrap) {
    Competition c;
    c.addStored("LOW", 1, {.holes = allHoles(1)});
    c.appendAll(std::vector<PlayerRecord>(2000, storedRound("FIELD", 1, {.holes = allHoles(2)})));
    c.addStored("STRAY", 32767, {.holes = allHoles(32767)});
    PlayerRecord neg = storedRound("NEGATIVE", -32768, {.holes = allHoles(-5)});
    neg.GrossTotal = 1;
    c.append(neg);
    for (Grouping method : {Individual, WithinGroups}) {
        const MatchPlayResult r = c.computed(computeMatchPlay, MatchPlay, Gross, method);
        const std::size_t first = method == WithinGroups ? 1 : 0;  // under the title of group 1
        ASSERT_GT(r.lines.size(), first);
        EXPECT_EQ(r.lines[first].name.trimmed(), "LOW");
        EXPECT_EQ(r.lines[first].points, 32767);  // 18 x 2000 holes won, clamped
        if (method == WithinGroups) {
            // The groups nobody won a hole in take no line; their players are named once.
            ASSERT_GT(r.lines.size(), 3u);
            EXPECT_EQ(r.lines[3].title.rfind("Not ranked: ", 0), 0u);
        }
        EXPECT_EQ(c.runSelection(MatchPlay, Gross, method, Output::Display), RunEnd::Shown);
        EXPECT_EQ(c.runSelection(MatchPlay, Gross, method, Output::Print), RunEnd::Printed);
    }
}

}  // namespace
}  // namespace parvane::test
