/*
 * Guards the results grid against leftovers when one result replaces another in the same open
 * window. Two leagues are built with the same players: one runs just the selection under test, the
 * other has run something else before, and their captions, sizes and cells must agree. The first
 * test takes chosen pairs, the second walks through every selection that has an engine. Comparing
 * with a lone run means that no expected grid text has to be written down.
 */
#include <gtest/gtest.h>

#include "results/engine_table.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

// The engine is stored beside the choices because runSelection does not look it up. In the fixed
// selections below it has to agree with engineFor(competitionType, groupMethod).
struct Selection {
    int competitionType;
    int sortMethod;
    int groupMethod;
    EngineId engine;
};

struct ReplaceCase {
    const char* what;
    Selection first;
    Selection second;
};

// Five players over three groups, so each result fills a different set of rows and cells.
struct GroupsLeague : Competition {
    GroupsLeague() {
        setCourse(allHoles(4));
        add("ANNE", 1, holes({3, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 4);
        add("BOB", 2, holes({4, 3, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5}), 8);
        add("CARL", 3, allHoles(5), 12);
        add("DAVE", 1, holes({5, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 4}), 2);
        add("EVE", 2, allHoles(6), 18);
        // Two games of a season, so the season totals have rows of their own.
        for (int i = 1; i <= 5; ++i) {
            PlayerRecord p = record(i);
            // Player i gets two games of 70 + i, so the gross totals rise from 142 for ANNE to 150
            // for EVE. The Callaway and hidden-hole totals run the other way, from 139 down to
            // 135.
            p.SeasonGross[0] = p.SeasonGross[1] = 70 + i;
            p.SeasonGrossTotal = p.SeasonNetTotal = 2 * (70 + i);
            p.SeasonCallawayTotal = p.SeasonHiddenHoleTotal = static_cast<std::int16_t>(140 - i);
            p.SeasonQuotaGrossTotal = p.SeasonQuotaNetTotal = static_cast<std::int16_t>(30 + i);
            write(i, p);
        }
        grid.setgrid(1);  // the window opened on an earlier, smaller file
    }
    // The engine id alone does not carry the sort or the group method, so the session has to be
    // set before the run.
    void runSelection(const Selection& sel) {
        s.CompetitionType = static_cast<std::int16_t>(sel.competitionType);
        s.SortMethod = static_cast<std::int16_t>(sel.sortMethod);
        s.GroupMethod = static_cast<std::int16_t>(sel.groupMethod);
        // Into the same grid, as the open results window takes one run after another.
        EngineRun r{s, Output::Display, &grid, {}, {}, {}, false};
        // The grid is not cleared here between runs, so removing the previous result is left to
        // the run itself.
        runEngine(sel.engine, r);
    }
};

class GridAfterAnotherResult : public ::testing::TestWithParam<ReplaceCase> {};

// What the grid holds after a run does not depend on what ran before it.
TEST_P(GridAfterAnotherResult, HoldsExactlyWhatTheResultAloneGives) {
    const ReplaceCase& k = GetParam();
    // Both leagues start from the same records and the same small grid, so the earlier run is the
    // only difference between them.
    GroupsLeague alone;
    alone.runSelection(k.second);
    GroupsLeague after;
    after.runSelection(k.first);
    after.runSelection(k.second);
    EXPECT_EQ(after.grid.caption, alone.grid.caption);
    // The sizes are asserted first because the loops index both grids by the size of one.
    ASSERT_EQ(after.grid.rows(), alone.grid.rows());
    ASSERT_EQ(after.grid.columns(), alone.grid.columns());
    for (int r = 0; r < alone.grid.rows(); ++r)
        for (int c = 0; c < alone.grid.columns(); ++c)
            EXPECT_EQ(after.grid.cell(r, c), alone.grid.cell(r, c)) << "row " << r << " column " << c;
}

constexpr Selection kStandardGross{1, 1, 1, EngineId::Individual};
constexpr Selection kStandardNetGroups{1, 2, 3, EngineId::Individual};
constexpr Selection kSkinsGross{3, 1, 1, EngineId::Skins};
constexpr Selection kSkinsNetGroups{3, 2, 3, EngineId::Skins};
constexpr Selection kQuotaGross{4, 1, 1, EngineId::QuotaIndividual};
constexpr Selection kQuotaGroupTotals{4, 2, 2, EngineId::QuotaGroupTotals};

INSTANTIATE_TEST_SUITE_P(
    Sequences, GridAfterAnotherResult,
    ::testing::Values(ReplaceCase{"skins after standard", kStandardNetGroups, kSkinsGross},
                      ReplaceCase{"quota after standard", kStandardNetGroups, kQuotaGross},
                      ReplaceCase{"standard after skins", kSkinsNetGroups, kStandardGross},
                      ReplaceCase{"standard after quota group totals", kQuotaGroupTotals, kStandardGross},
                      ReplaceCase{"skins after quota group totals", kQuotaGroupTotals, kSkinsGross}),
    caseName);

// Every cell of the selection, on either sort, one after another into the open grid.
TEST(GridAfterAnotherResult, EveryCellInTurnLeavesNothingOfTheOneBefore) {
    // One league lives through all the runs and keeps its records as well as its grid. Of the 56
    // combinations, match play with group method 2 or 4 has no engine on either sort, which leaves
    // 52 runs.
    GroupsLeague after;
    for (int type = 1; type <= 7; ++type)
        for (int group = 1; group <= 4; ++group)
            for (int sort = 1; sort <= 2; ++sort) {
                const Selection sel{type, sort, group, engineFor(type, group)};
                if (sel.engine == EngineId::None) continue;
                GroupsLeague alone;
                alone.runSelection(sel);
                after.runSelection(sel);
                const std::string where =
                    std::to_string(type) + "/" + std::to_string(sort) + "/" + std::to_string(group);
                EXPECT_EQ(after.grid.caption, alone.grid.caption) << where;
                ASSERT_EQ(after.grid.rows(), alone.grid.rows()) << where;
                // Two blank grids would compare equal, so a filled first row is needed for the
                // comparison to prove anything.
                EXPECT_GT(alone.grid.cell(1, 2).size(), 0u) << where << ": the result has a first row";
                for (int r = 0; r < alone.grid.rows(); ++r)
                    for (int c = 0; c < alone.grid.columns(); ++c)
                        EXPECT_EQ(after.grid.cell(r, c), alone.grid.cell(r, c))
                            << where << " row " << r << " column " << c;
            }
}

}  // namespace
}  // namespace parvane::test
