/*
 * Checks that a result shown in a grid already filled by another result matches, cell for cell,
 * the same result shown in a grid of its own. Two leagues with the same five players are compared:
 * one runs just the result under test, the other has run something else into its grid first. The
 * parameterized cases take chosen pairs of results, and the last test sends every selection that
 * has an engine through one grid in turn.
 */
#include <gtest/gtest.h>

#include "results/engine_table.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

// The engine given here is the one run; it is not looked up from the selection, so the two must
// belong together. The constants below pair them by hand, while the last test asks engineFor.
struct ResultRun {
    Selection selection;
    EngineId engine;
};

// Only the second run is compared; the first is there to leave its contents in the grid.
struct ReplaceCase {
    const char* what;
    ResultRun first;
    ResultRun second;
};

// Five players over three groups, so each result fills a different set of rows and cells.
struct GroupsLeague : Competition {
    GroupsLeague() {
        setCourse(allHoles(4));
        // Built first and written at once: this league is made afresh for every run compared.
        const std::vector<PlayerRecord> field = {
            savedRound(session.currentCourse(), "ANNE", 1,
                       holes({3, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 4),
            savedRound(session.currentCourse(), "BOB", 2,
                       holes({4, 3, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5}), 8),
            savedRound(session.currentCourse(), "CARL", 3, allHoles(5), 12),
            savedRound(session.currentCourse(), "DAVE", 1,
                       holes({5, 5, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 4}), 2),
            savedRound(session.currentCourse(), "EVE", 2, allHoles(6), 18),
        };
        std::vector<PlayerRecord> all;
        // Two games of a season, so the season totals have rows of their own.
        for (int i = 1; i <= 5; ++i) {
            // Counting from 1 gives each player different season figures: ANNE has 71 gross and 67
            // net a game, EVE 75 and 71.
            PlayerRecord p = field[static_cast<std::size_t>(i - 1)];
            p.SeasonGross[0] = p.SeasonGross[1] = 70 + i;
            p.SeasonNet[0] = p.SeasonNet[1] = 66 + i;
            p.SeasonCallaway[0] = p.SeasonCallaway[1] = static_cast<std::int16_t>(70 - i);
            p.SeasonHiddenHole[0] = p.SeasonHiddenHole[1] = static_cast<std::int16_t>(70 - i);
            p.SeasonQuotaGross[0] = p.SeasonQuotaGross[1] = static_cast<std::int16_t>(15 + i);
            p.SeasonQuotaNet[0] = p.SeasonQuotaNet[1] = static_cast<std::int16_t>(15 + i);
            p.SeasonGrossTotal = p.SeasonNetTotal = 2 * (70 + i);
            p.SeasonCallawayTotal = p.SeasonHiddenHoleTotal = static_cast<std::int16_t>(140 - i);
            p.SeasonQuotaGrossTotal = p.SeasonQuotaNetTotal = static_cast<std::int16_t>(30 + i);
            all.push_back(p);
        }
        appendAll(all);
        grid.setgrid(1);  // the window opened on an earlier, smaller file
    }
    // Hides the base's runSelection, which takes format, basis, grouping and output one by one. A
    // failed ASSERT_EQ returns from this function alone, so the caller still goes on to its
    // comparisons.
    void runSelection(const ResultRun& sel) {
        // The session and the run each hold a selection, and both are set to the same one.
        s.selection = sel.selection;
        // Into the same grid, as the open results window takes one run after another.
        EngineRun r{.session = s, .selection = sel.selection, .output = Output::Display, .grid = &grid};
        ASSERT_EQ(runEngine(sel.engine, r), RunEnd::Shown);
    }
};

class GridAfterAnotherResult : public ::testing::TestWithParam<ReplaceCase> {};

// What the grid holds after a run does not depend on what ran before it.
TEST_P(GridAfterAnotherResult, HoldsExactlyWhatTheResultAloneGives) {
    const ReplaceCase& k = GetParam();
    GroupsLeague alone;
    alone.runSelection(k.second);
    GroupsLeague after;
    after.runSelection(k.first);
    after.runSelection(k.second);
    EXPECT_EQ(after.grid.caption, alone.grid.caption);
    // Sizes are asserted, not just expected, because the loops below index both grids by the
    // bounds of one.
    ASSERT_EQ(after.grid.rows(), alone.grid.rows());
    ASSERT_EQ(after.grid.columns(), alone.grid.columns());
    // Row 0 is included, so a heading left from the first result is caught as well as a leftover
    // figure.
    for (int r = 0; r < alone.grid.rows(); ++r)
        for (int c = 0; c < alone.grid.columns(); ++c)
            EXPECT_EQ(after.grid.cell(r, c), alone.grid.cell(r, c)) << "row " << r << " column " << c;
}

constexpr ResultRun kStandardGross{{Standard, Gross, Individual}, EngineId::Individual};
constexpr ResultRun kStandardNetGroups{{Standard, Net, WithinGroups}, EngineId::Individual};
constexpr ResultRun kSkinsGross{{Skins, Gross, Individual}, EngineId::Skins};
constexpr ResultRun kSkinsNetGroups{{Skins, Net, WithinGroups}, EngineId::Skins};
constexpr ResultRun kQuotaGross{{QuotaPoints, Gross, Individual}, EngineId::QuotaIndividual};
constexpr ResultRun kQuotaGroupTotals{{QuotaPoints, Net, GroupTotals}, EngineId::QuotaGroupTotals};

// In each pair the format, the sort and the grouping all change between the first run and the
// second, and the grouped result goes first.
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
    // Made once, outside the loop, so its grid carries over from cell to cell; the league it is
    // compared with is built anew each time.
    GroupsLeague after;
    for (const Selection& cell : everySelection()) {
        const ResultRun sel{cell, engineFor(cell)};
        // A cell without an engine runs nothing, so the next result follows the last one that was
        // shown.
        if (sel.engine == EngineId::None) continue;
        GroupsLeague alone;
        alone.runSelection(sel);
        after.runSelection(sel);
        const std::string where = competitionName(cell.format) + "/" + sortMethodName(cell.basis) + "/" +
                                  groupMethodName(cell.grouping);
        EXPECT_EQ(after.grid.caption, alone.grid.caption) << where;
        ASSERT_EQ(after.grid.rows(), alone.grid.rows()) << where;
        // Two blank grids would also agree, so the result must have written something below the
        // headings for the comparison to mean anything.
        EXPECT_GT(alone.grid.cell(1, 2).size(), 0u) << where << ": the result has a first row";
        for (int r = 0; r < alone.grid.rows(); ++r)
            for (int c = 0; c < alone.grid.columns(); ++c)
                EXPECT_EQ(after.grid.cell(r, c), alone.grid.cell(r, c))
                    << where << " row " << r << " column " << c;
    }
}

}  // namespace
}  // namespace parvane::test
