/*
 * Checks how results read and change player records: a fixed-size table of group totals, a roster
 * built from the records in one pass, and a rewrite of the records for one run. The rewrite tests
 * share two players in memory and one helper, which gives each record a figure and counts only
 * BOB. They then look at what later passes would read and what a commit would store, first in a
 * normal run and then with the figures marked as lost.
 */
#include "results/roster.h"

#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

TEST(GroupTable, HoldsTwentyGroupsAndSortsKeepingGroupOrderOnTies) {
    GroupTable t;
    // Groups 3, 6, 9, 12, 15 and 18 get 40 and the rest 30, so there are ties at both totals.
    for (int g = 1; g <= 21; ++g) t.append(g % 3 == 0 ? 40 : 30, g);
    ASSERT_EQ(t.entries().size(), GroupTable::Capacity);
    EXPECT_EQ(t.entries().back().group, 20);  // the 21st finds no room
    t.sortDescending();
    EXPECT_EQ(t.entries()[0].group, 3);
    EXPECT_EQ(t.entries()[1].group, 6);
    // The six groups with 40 fill places 0 to 5, so the first group with 30 follows at 6.
    EXPECT_EQ(t.entries()[6].group, 1);
    // Ties must stay in group order here too: merely reversing the descending table would put
    // group 20 first.
    t.sortAscending();
    EXPECT_EQ(t.entries()[0].group, 1);
    EXPECT_EQ(t.entries()[1].group, 2);
    EXPECT_EQ(t.entries().back().group, 18);

    GroupTable huge;
    huge.append(1'000'000, 70000);  // held in the table's 16 bits, not wrapped
    EXPECT_EQ(huge.entries()[0].total, 32767);
    EXPECT_EQ(huge.entries()[0].group, 32767);
}

TEST(Roster, OnePassReadsEveryRecordInFileOrder) {
    const CourseRecord oak = courseOf("OAK HILL", kOakHillPars);
    const Roster r = readRoster(std::vector<PlayerRecord>{savedRound(oak, "ANNE", 2, allHoles(4), 3),
                                                          savedTotalAlone("TOM", 7, 80, 10, false),
                                                          savedRound(oak, "BOB", -1, Holes{}, 0)});
    ASSERT_EQ(r.players.size(), 3u);
    EXPECT_EQ(r.byRecord(1)->name.trimmed(), "ANNE");
    EXPECT_TRUE(r.byRecord(1)->countedOnHoles());
    EXPECT_TRUE(r.byRecord(2)->hasRound);
    EXPECT_FALSE(r.byRecord(2)->holeScores);
    EXPECT_FALSE(r.byRecord(2)->inPlay);
    EXPECT_FALSE(r.byRecord(3)->hasRound);
    // Record numbers start at 1, so with three records both 0 and 4 give null.
    EXPECT_EQ(r.byRecord(0), nullptr);
    EXPECT_EQ(r.byRecord(4), nullptr);
    // TOM's group 7 counts here although he is out of play; among those in play ANNE's 2 is the
    // highest.
    EXPECT_EQ(r.highestGroup(), 7);
    EXPECT_EQ(r.highestGroupInPlay(), 2);
}

// Two players in memory: no folder, nothing stored.
struct TwoPlayers {
    LeagueSnapshot league;
    TwoPlayers() {
        const CourseRecord oak = courseOf("OAK HILL", kOakHillPars);
        league.players = {savedRound(oak, "ANNE", 1, allHoles(4), 0),
                          savedRound(oak, "BOB", 1, allHoles(5), 0)};
    }
};

// The first callback changes a record and returns whether it counts; the second receives the
// counted ones with their record number, and finding the 9 there shows that the change comes
// before the report.
bool nineForEveryoneCountingBob(const EngineInput& in, std::vector<int>& counted) {
    return rewritePlayers(
        in,
        [](PlayerRecord& p, int) {
            p.QuotaPointsGross = 9;
            return p.PlayerName.trimmed() == "BOB";
        },
        [&](const PlayerRecord& p, int record) {
            EXPECT_EQ(p.QuotaPointsGross, 9);
            counted.push_back(record);
        });
}

TEST(RewritePlayers, EveryRecordIsChangedForTheRunAndOnlyTheCountedAreReported) {
    const TwoPlayers t;
    const EngineInput in{.league = t.league, .selection = {}};
    std::vector<int> counted;
    EXPECT_TRUE(nineForEveryoneCountingBob(in, counted));
    EXPECT_EQ(counted, std::vector<int>{2});
    // The later passes and the commit see the changed records; the league read stays as read.
    ASSERT_EQ(in.players().size(), 2u);
    EXPECT_EQ(in.players()[0].QuotaPointsGross, 9);
    EXPECT_EQ(in.players()[1].QuotaPointsGross, 9);
    EXPECT_EQ(t.league.players[0].QuotaPointsGross, 0);
    const LeagueChange change = in.change();
    ASSERT_TRUE(change.everyPlayer);
    // ANNE was not counted, yet her changed record is part of the change as well.
    ASSERT_EQ(change.everyPlayer->size(), 2u);
    EXPECT_EQ((*change.everyPlayer)[1].QuotaPointsGross, 9);
}

TEST(RewritePlayers, AfterAFailedCommitNothingIsCountedAndTheRecordsStayAsStored) {
    const TwoPlayers t;
    const EngineInput in{.league = t.league, .selection = {}, .figuresLost = true};
    std::vector<int> counted;
    EXPECT_FALSE(nineForEveryoneCountingBob(in, counted));
    EXPECT_TRUE(counted.empty());
    EXPECT_EQ(in.players()[1].QuotaPointsGross, 0);
    EXPECT_TRUE(in.change().empty());
}

}  // namespace
}  // namespace parvane::test
