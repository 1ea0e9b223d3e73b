/*
 * Pins down which engine each pair of competition type and group method selects, and how the
 * selectors step through and name their values. Both count from 1, and a pair outside 7 types by 4
 * methods gives None.
 */
#include "results/engine_dispatch.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

TEST(EngineDispatch, EveryCellOfTheSelection) {
    using E = EngineId;
    // Rows are types 1 to 7 and columns group methods 1 to 4, hence the - 1 on both indexes below.
    const E expected[7][4] = {
        {E::Individual, E::GroupTotals, E::Individual, E::SeasonTotals},
        {E::Individual, E::CallawayGroupTotals, E::Individual, E::SeasonTotals},
        {E::Skins, E::Skins, E::Skins, E::Skins},
        {E::QuotaIndividual, E::QuotaGroupTotals, E::QuotaIndividual, E::SeasonTotals},
        {E::Individual, E::CallawayGroupTotals, E::Individual, E::SeasonTotals},
        {E::GroupTotals, E::GroupTotals, E::GroupTotals, E::GroupTotals},
        {E::MatchPlay, E::None, E::MatchPlay, E::None},
    };
    for (int t = 1; t <= 7; ++t)
        for (int g = 1; g <= 4; ++g) EXPECT_EQ(engineFor(t, g), expected[t - 1][g - 1]) << t << "/" << g;
    for (auto [t, g] : {std::pair{0, 1}, {8, 1}, {1, 0}, {1, 5}, {-3, -3}})
        EXPECT_EQ(engineFor(t, g), E::None);
}

TEST(EngineDispatch, SelectorsWrapAndNameTheirValues) {
    // Stepping past either end wraps round to the other.
    EXPECT_EQ(stepDown(1, 7), 7);
    EXPECT_EQ(stepUp(7, 7), 1);
    EXPECT_EQ(stepUp(1, 2), 2);
    EXPECT_EQ(stepUp(4, 4), 1);
    EXPECT_EQ(stepDown(1, 4), 4);
    EXPECT_EQ(competitionName(7), "Match Play");
    EXPECT_EQ(competitionName(4), "Quota Points");
    EXPECT_EQ(sortMethodName(2), "Net");
    EXPECT_EQ(groupMethodName(4), "Multiple Rounds");
    EXPECT_EQ(competitionName(0), "");
}

}  // namespace
}  // namespace parvane
