#include "results/engine_dispatch.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

using enum Format;
using enum Basis;
using enum Grouping;

EngineId cell(Format f, Grouping g, Basis b = Gross) {
    return engineFor({f, b, g});
}

// The selection's rules, each stated on its own rather than as a copy of the table: a cell
// that breaks one of them runs the wrong result.
TEST(EngineDispatch, GrossOrNetNeverChangesTheEngine) {
    for (const Selection& c : everySelection())
        EXPECT_EQ(engineFor(c), cell(c.format, c.grouping, Gross))
            << competitionName(c.format) << "/" << groupMethodName(c.grouping);
    EXPECT_EQ(everySelection().size(), 9u * 2u * 6u);
}

TEST(EngineDispatch, WithinGroupsRunsTheIndividualRankingOfEachFormat) {
    // The individual engines rank inside each group themselves when asked.
    // So do they inside each flight: every individual format, through the same engine.
    for (Format f :
         {Standard, Callaway, Skins, QuotaPoints, HiddenHole, MatchPlay, Stableford, ModifiedStableford}) {
        EXPECT_EQ(cell(f, WithinGroups), cell(f, Individual)) << competitionName(f);
        EXPECT_EQ(cell(f, WithinFlights), cell(f, Individual)) << competitionName(f);
        EXPECT_EQ(groupingShown({f, Net, WithinFlights}), "Within Flights") << competitionName(f);
    }
    // Standard, Callaway and Hidden Hole rank players alike; Quota Points by its points.
    EXPECT_EQ(cell(Standard, Individual), EngineId::Individual);
    EXPECT_EQ(cell(Callaway, Individual), EngineId::Individual);
    EXPECT_EQ(cell(HiddenHole, Individual), EngineId::Individual);
    EXPECT_EQ(cell(QuotaPoints, Individual), EngineId::QuotaIndividual);
    EXPECT_EQ(cell(Skins, Individual), EngineId::Skins);
    EXPECT_EQ(cell(MatchPlay, Individual), EngineId::MatchPlay);
    // Both Stableford tables are one engine, which reads the table from the format.
    EXPECT_EQ(cell(Stableford, Individual), EngineId::Stableford);
    EXPECT_EQ(cell(ModifiedStableford, Individual), EngineId::Stableford);
}

TEST(EngineDispatch, GroupTotalsAndTheSeasonGoToTheirOwnEngines) {
    // A standard group total is the best ball of the group; Callaway and Hidden Hole total
    // their adjusted nets alike; Quota Points totals points.
    EXPECT_EQ(cell(Standard, GroupTotals), EngineId::BestBallGroupTotals);
    EXPECT_EQ(cell(Callaway, GroupTotals), EngineId::CallawayHiddenHoleGroupTotals);
    EXPECT_EQ(cell(HiddenHole, GroupTotals), EngineId::CallawayHiddenHoleGroupTotals);
    EXPECT_EQ(cell(QuotaPoints, GroupTotals), EngineId::QuotaGroupTotals);
    // The four formats a season is kept for share the season totals and the points race.
    for (Format f : {Standard, Callaway, QuotaPoints, HiddenHole}) {
        EXPECT_EQ(cell(f, MultipleRounds), EngineId::SeasonTotals) << competitionName(f);
        EXPECT_EQ(cell(f, SeasonPoints), EngineId::SeasonPoints) << competitionName(f);
    }
    for (Format f : {Stableford, ModifiedStableford}) {
        EXPECT_EQ(cell(f, GroupTotals), EngineId::StablefordGroupTotals) << competitionName(f);
        EXPECT_EQ(cell(f, MultipleRounds), EngineId::StablefordSeasonTotals) << competitionName(f);
        EXPECT_EQ(cell(f, SeasonPoints), EngineId::StablefordSeasonPoints) << competitionName(f);
    }
}

TEST(EngineDispatch, FormatsOfOneEngineAndCellsThatRunNothing) {
    // Best Ball is always by group; Skins is the skins game whatever the grouping but Season
    // Points; Match Play by group totals is group against group, and has no season.
    for (Grouping g : {Individual, GroupTotals, WithinGroups, MultipleRounds, WithinFlights}) {
        EXPECT_EQ(cell(BestBall, g), EngineId::BestBallGroupTotals) << groupMethodName(g);
        EXPECT_EQ(cell(Skins, g), EngineId::Skins) << groupMethodName(g);
    }
    for (const Selection& none :
         {Selection{Skins, Gross, SeasonPoints}, Selection{BestBall, Net, SeasonPoints},
          Selection{MatchPlay, Net, MultipleRounds}, Selection{MatchPlay, Gross, SeasonPoints}})
        EXPECT_EQ(engineFor(none), EngineId::None)
            << competitionName(none.format) << "/" << groupMethodName(none.grouping);
    EXPECT_EQ(cell(MatchPlay, GroupTotals), EngineId::GroupMatchPlay);
    EXPECT_EQ(groupingShown({MatchPlay, Net, GroupTotals}), "Group Totals");
    // Numbers that no selector gives start nothing.
    for (const Selection& bad :
         {Selection{Format{0}, Gross, Individual}, Selection{Format{10}, Gross, Individual},
          Selection{Standard, Gross, Grouping{0}}, Selection{Standard, Gross, Grouping{7}},
          Selection{Standard, Basis{3}, Individual}, Selection{Format{-3}, Net, Grouping{-3}}})
        EXPECT_EQ(engineFor(bad), EngineId::None);
}

TEST(EngineDispatch, SelectorsWrapAndNameTheirValues) {
    EXPECT_EQ(stepDown(1, 7), 7);
    EXPECT_EQ(stepUp(7, 7), 1);
    EXPECT_EQ(stepUp(1, 2), 2);
    EXPECT_EQ(stepUp(4, 4), 1);
    EXPECT_EQ(stepDown(1, 4), 4);
    EXPECT_EQ(competitionName(MatchPlay), "Match Play");
    EXPECT_EQ(competitionName(QuotaPoints), "Quota Points");
    EXPECT_EQ(competitionName(ModifiedStableford), "Modified Stableford");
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
              "Points, Hidden Hole, Stableford and Modified Stableford.");
    EXPECT_EQ(nothingRunsText({MatchPlay, Gross, MultipleRounds}),
              "Match Play has no Multiple Rounds result: choose Individual or Within Groups.");
    EXPECT_EQ(nothingRunsText({Standard, Gross, SeasonPoints}), "");
}

}  // namespace
}  // namespace parvane
