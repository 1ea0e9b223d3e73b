#include <gtest/gtest.h>

#include "results/engine_table.h"
#include "results/results_fixture.h"
#include "results/roster.h"

namespace parvane::test {
namespace {

// One score above 0 is enough, here a 4 on hole 10; zeros and negative numbers do not count. A
// total alone is still a round, so hasRound() and countsOnHoles() give different answers for it
// and cannot replace each other.
TEST(HoleScores, ARoundOfATotalAloneHasNone) {
    EXPECT_FALSE(hasHoleScores(Holes{}));
    EXPECT_FALSE(hasHoleScores(allHoles(-3)));
    EXPECT_TRUE(hasHoleScores(holes({0, 0, 0, 0, 0, 0, 0, 0, 0, 4})));
    const PlayerRecord total = savedTotalAlone("TOM", 1, 70, 5);
    EXPECT_TRUE(total.hasRound());
    EXPECT_FALSE(countsOnHoles(total));
}

struct TotalAloneCase {
    const char* what;
    Selection selection;
    EngineId engine;
    // For the group totals this flag says nothing about being listed, since TOM appears there with
    // 0 points. It is false there so that row 1 is not expected to be his.
    bool totalAloneRanked;  // TOM is listed in the grid
};

class ARoundEnteredAsATotalAlone : public ::testing::TestWithParam<TotalAloneCase> {};

// ANNE and BOB play their holes; TOM types a total of 60 alone, the best gross of the file,
// so wherever he is wrongly counted he comes out first.
TEST_P(ARoundEnteredAsATotalAlone, CountsOnlyInTheFormatsThatDoNotScoreHoles) {
    const TotalAloneCase& k = GetParam();
    Competition c;
    c.setCourse(allHoles(4));
    c.add("ANNE", 1, allHoles(4), 6);
    const int tom = c.addTotalAlone("TOM", 1, 60, 0);
    c.add("BOB", 1, allHoles(5), 10);
    // Figures of an earlier run with hole scores must not survive on him.
    PlayerRecord stale = c.record(tom);
    stale.CallawayNet = 50;
    stale.CallawayDeduction = 4;
    stale.HiddenHoleNet = 51;
    stale.HiddenHoleHandicap = 9;
    stale.QuotaPointsGross = 3;
    stale.QuotaPointsNet = 3;
    c.write(tom, stale);

    c.s.selection = k.selection;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(k.engine, run), RunEnd::Shown);

    bool listed = false;
    bool notRanked = false;
    int ranked = 0;
    for (int r = 1; r < c.grid.rows(); ++r) {
        const std::string& name = c.grid.cell(r, 2);
        if (name.find("Not ranked: total only") == 0) notRanked = true;
        if (name.find("TOM") != std::string::npos) {
            // Named under the ranking without a place is not ranked.
            listed = !c.grid.cell(r, 0).empty() || !c.grid.cell(r, 1).empty() ||
                     k.engine == EngineId::QuotaGroupTotals;
            // The group totals list every member of a group, TOM with 0 points and nothing added.
            if (k.engine == EngineId::QuotaGroupTotals) {
                EXPECT_EQ(c.grid.cell(r, 3), "0");
            }
        }
        if (name.find("SUMMARY") != std::string::npos) {
            EXPECT_EQ(c.grid.cell(r, 3), "54");  // ANNE's 36 and BOB's 18
        }
        ranked += !c.grid.cell(r, 0).empty() || !c.grid.cell(r, 1).empty();
    }
    if (k.engine == EngineId::QuotaGroupTotals) {
        EXPECT_TRUE(listed);
    } else {
        EXPECT_EQ(listed, k.totalAloneRanked);
        EXPECT_GE(ranked, 2) << "ANNE and BOB are ranked";
        // A card left out is said under the ranking.
        EXPECT_EQ(notRanked, !k.totalAloneRanked);
    }
    if (k.totalAloneRanked) {
        EXPECT_EQ(c.grid.cell(1, 2), " TOM");
    }

    const PlayerRecord after = c.record(tom);
    if (k.selection.format == Callaway) {
        EXPECT_EQ(after.CallawayNet, 0);
        EXPECT_EQ(after.CallawayDeduction, 0);
    }
    if (k.selection.format == HiddenHole) {
        EXPECT_EQ(after.HiddenHoleNet, 0);
        EXPECT_EQ(after.HiddenHoleHandicap, 0);
    }
    if (k.selection.format == QuotaPoints) {
        EXPECT_EQ(after.QuotaPointsGross, 0);
        EXPECT_EQ(after.QuotaPointsNet, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ARoundEnteredAsATotalAlone,
    ::testing::Values(
        TotalAloneCase{"standard gross", {Standard, Gross, Individual}, EngineId::Individual, true},
        TotalAloneCase{"standard net", {Standard, Net, Individual}, EngineId::Individual, true},
        TotalAloneCase{"callaway gross", {Callaway, Gross, Individual}, EngineId::Individual, false},
        TotalAloneCase{"callaway net", {Callaway, Net, Individual}, EngineId::Individual, false},
        TotalAloneCase{
            "callaway net within groups", {Callaway, Net, WithinGroups}, EngineId::Individual, false},
        TotalAloneCase{"hidden hole gross", {HiddenHole, Gross, Individual}, EngineId::Individual, false},
        TotalAloneCase{"hidden hole net", {HiddenHole, Net, Individual}, EngineId::Individual, false},
        TotalAloneCase{"quota gross", {QuotaPoints, Gross, Individual}, EngineId::QuotaIndividual, false},
        TotalAloneCase{
            "quota net within groups", {QuotaPoints, Net, WithinGroups}, EngineId::QuotaIndividual, false},
        TotalAloneCase{
            "quota group totals", {QuotaPoints, Gross, GroupTotals}, EngineId::QuotaGroupTotals, false}),
    caseName);

}  // namespace
}  // namespace parvane::test
