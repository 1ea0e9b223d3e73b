/*
 * Exercises the group table's capacity, limits and tie order, then the two passes over a
 * competition file, one reading every record into a roster and one rewriting them. The roster and
 * rewrite tests each fill a fresh League, where records are numbered from 1 in the order they were
 * added.
 */
#include "results/roster.h"

#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

TEST(GroupTable, HoldsTwentyGroupsAndSortsKeepingGroupOrderOnTies) {
    GroupTable t;
    // Groups 3, 6 and so on to 18 get 40 and the other fourteen get 30, so descending order has
    // six 40s before group 1 at index 6, and ascending order ends on 18.
    for (int g = 1; g <= 21; ++g) t.append(g % 3 == 0 ? 40 : 30, g);
    ASSERT_EQ(t.entries().size(), GroupTable::Capacity);
    EXPECT_EQ(t.entries().back().group, 20);  // the 21st finds no room
    t.sortDescending();
    EXPECT_EQ(t.entries()[0].group, 3);
    EXPECT_EQ(t.entries()[1].group, 6);
    EXPECT_EQ(t.entries()[6].group, 1);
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
    League l;
    l.add("ANNE", 2, allHoles(4), 3);
    l.addTotalAlone("TOM", 7, 80, 10, false);
    l.add("BOB", -1, Holes{}, 0);
    const Roster r = readRoster(l.session);
    ASSERT_EQ(r.players.size(), 3u);
    EXPECT_EQ(r.byRecord(1)->name.trimmed(), "ANNE");
    EXPECT_TRUE(r.byRecord(1)->countedOnHoles());
    EXPECT_TRUE(r.byRecord(2)->hasRound);
    EXPECT_FALSE(r.byRecord(2)->holeScores);
    EXPECT_FALSE(r.byRecord(2)->inPlay);
    EXPECT_FALSE(r.byRecord(3)->hasRound);
    EXPECT_EQ(r.byRecord(0), nullptr);
    EXPECT_EQ(r.byRecord(4), nullptr);
    // TOM's group 7 counts here although he is not in play; without him ANNE's group 2 is the
    // highest.
    EXPECT_EQ(r.highestGroup(), 7);
    EXPECT_EQ(r.highestGroupInPlay(), 2);
}

TEST(RewritePlayers, EveryRecordIsWrittenAndOnlyTheCountedAreReported) {
    League l;
    l.add("ANNE", 1, allHoles(4), 0);
    l.add("BOB", 1, allHoles(5), 0);
    std::vector<int> counted;
    EXPECT_TRUE(rewritePlayers(
        l.session,
        [](PlayerRecord& p, int) {
            p.QuotaPointsGross = 9;
            return p.PlayerName.trimmed() == "BOB";
        },
        [&](const PlayerRecord& p, int record) {
            EXPECT_EQ(p.QuotaPointsGross, 9);
            counted.push_back(record);
        }));
    EXPECT_EQ(counted, std::vector<int>{2});
    // ANNE's callback returned false, which kept her out of the report but not out of the file.
    EXPECT_EQ(l.record(1).QuotaPointsGross, 9);
    EXPECT_EQ(l.record(2).QuotaPointsGross, 9);
}

}  // namespace
}  // namespace parvane::test
