/*
 * Checks the order of a ranking: lowest value first, equal values in file order. sortscores builds
 * its list from the league's records, while sortAscending is given one made by hand.
 */
#include "results/result_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results/results_fixture.h"

namespace parvane {
namespace {

using test::Holes;

// The card adds up to 73 and the countback is taken off it: 73 - 0.0125 = 72.9875 beats 72.99. The
// two records left out would otherwise lead on gross, OUT OF PLAY with 72.5 and NO ROUND with 0.
TEST(Sortscores, CountbackThenFileOrderAndOnlyPlayersInPlay) {
    const Holes par = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4};
    LeagueSnapshot league;
    league.players = {
        test::storedRound("LATE FINISH", 1,
                          {.holes = par, .courseHandicap = 10, .countback = 0.0100}),  // 72.99
        // 72.9875: better countback, first
        test::storedRound("EARLY FINISH", 1, {.holes = par, .courseHandicap = 12, .countback = 0.0125}),
        test::storedRound("OUT OF PLAY", 1,
                          {.holes = par, .courseHandicap = 0, .countback = 0.5, .inPlay = false}),
        // equal to record 1: stays after it
        test::storedRound("SAME AS LATE", 1, {.holes = par, .courseHandicap = 10, .countback = 0.0100}),
        test::storedRound("NO ROUND", 1, {.holes = Holes{}, .courseHandicap = 5})};
    const EngineInput in{.league = league, .selection = {}};
    const WorkList gross = sortscores(in, Basis::Gross);
    ASSERT_EQ(gross.size(), 3u);
    EXPECT_EQ(gross[0].record, 2);
    EXPECT_EQ(gross[1].record, 1);
    EXPECT_EQ(gross[2].record, 4);
    const WorkList net = sortscores(in, Basis::Net);
    ASSERT_EQ(net.size(), 3u);
    EXPECT_EQ(net[0].record, 2);  // 60.9875
    EXPECT_EQ(net[1].record, 1);  // 62.99, then the equal record 4 after it
    EXPECT_EQ(net[2].record, 4);
}

TEST(Sortscores, NanTotalsGoLastWithoutBreakingTheOrder) {
    WorkList list;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparing with NaN is always false, so a plain less-than is no valid sort order here. The
    // two 70s, records 3 and 6, also show that ties keep their order.
    const double values[] = {80, nan, 70, nan, 75, 70};
    for (int i = 0; i < 6; ++i) list.push_back({values[i], i + 1});
    sortAscending(list);
    const int order[] = {3, 6, 5, 1, 2, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].record, order[i]) << i;
}

}  // namespace
}  // namespace parvane
