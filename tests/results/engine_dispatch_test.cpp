#include "results/engine_dispatch.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

using enum Format;
using enum Basis;
using enum Grouping;

TEST(EngineDispatch, EveryCellOfTheSelection) {
    using E = EngineId;
    const E expected[7][5] = {
        {E::Individual, E::BestBallGroupTotals, E::Individual, E::SeasonTotals, E::SeasonPoints},
        {E::Individual, E::CallawayHiddenHoleGroupTotals, E::Individual, E::SeasonTotals, E::SeasonPoints},
        {E::Skins, E::Skins, E::Skins, E::Skins, E::None},
        {E::QuotaIndividual, E::QuotaGroupTotals, E::QuotaIndividual, E::SeasonTotals, E::SeasonPoints},
        {E::Individual, E::CallawayHiddenHoleGroupTotals, E::Individual, E::SeasonTotals, E::SeasonPoints},
        {E::BestBallGroupTotals, E::BestBallGroupTotals, E::BestBallGroupTotals, E::BestBallGroupTotals,
         E::None},
        {E::MatchPlay, E::None, E::MatchPlay, E::None, E::None},
    };
    // Gross or net never changes the engine.
    for (const Selection& cell : everySelection())
        EXPECT_EQ(engineFor(cell), expected[number(cell.format) - 1][number(cell.grouping) - 1])
            << competitionName(cell.format) << "/" << groupMethodName(cell.grouping) << "/"
            << sortMethodName(cell.basis);
    EXPECT_EQ(everySelection().size(), 7u * 2u * 5u);
    // Numbers that no selector gives start nothing.
    for (const Selection& bad :
         {Selection{Format{0}, Gross, Individual}, Selection{Format{8}, Gross, Individual},
          Selection{Standard, Gross, Grouping{0}}, Selection{Standard, Gross, Grouping{6}},
          Selection{Standard, Basis{3}, Individual}, Selection{Format{-3}, Net, Grouping{-3}}})
        EXPECT_EQ(engineFor(bad), E::None);
}

TEST(EngineDispatch, SelectorsWrapAndNameTheirValues) {
    EXPECT_EQ(stepDown(1, 7), 7);
    EXPECT_EQ(stepUp(7, 7), 1);
    EXPECT_EQ(stepUp(1, 2), 2);
    EXPECT_EQ(stepUp(4, 4), 1);
    EXPECT_EQ(stepDown(1, 4), 4);
    EXPECT_EQ(competitionName(MatchPlay), "Match Play");
    EXPECT_EQ(competitionName(QuotaPoints), "Quota Points");
    EXPECT_EQ(sortMethodName(Net), "Net");
    EXPECT_EQ(groupMethodName(MultipleRounds), "Multiple Rounds");
    EXPECT_EQ(groupMethodName(SeasonPoints), "Season Points");
    EXPECT_EQ(competitionName(Format{0}), "");
}

TEST(EngineDispatch, SeasonPointsOfAFormatWithoutASeasonSaySo) {
    EXPECT_EQ(groupingShown({QuotaPoints, Net, SeasonPoints}), "Season Points");
    EXPECT_EQ(groupingShown({Skins, Gross, SeasonPoints}), "No Season Points");
    EXPECT_EQ(nothingRunsText({BestBall, Gross, SeasonPoints}),
              "Best Ball has no Season Points result: season points are kept for Standard, Callaway, Quota "
              "Points and Hidden Hole.");
    EXPECT_EQ(nothingRunsText({MatchPlay, Gross, GroupTotals}),
              "Match Play has no Group Totals result: choose Individual or Within Groups.");
    EXPECT_EQ(nothingRunsText({Standard, Gross, SeasonPoints}), "");
}

}  // namespace
}  // namespace parvane
