#include "results/engine_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

// Every engine of the table, run from a cell that selects it on a small night, shows a
// result; None runs nothing.
TEST(EngineTable, EveryEngineShowsANightAndNoneRunsNothing) {
    std::set<EngineId> shown;
    for (const Selection& cell : everySelection()) {
        const EngineId id = engineFor(cell);
        if (id == EngineId::None || shown.contains(id)) continue;
        Competition c;
        c.setCourse(allHoles(4));
        c.add("ANNE", 1, allHoles(4), 0);
        c.add("BILL", 1, allHoles(5), 18);
        c.add("CARL", 2, allHoles(3), 0);
        c.add("DORA", 2, allHoles(6), 36);
        const RunReport end = c.runSelection(cell.format, cell.basis, cell.grouping, Output::Display);
        EXPECT_EQ(end, RunEnd::Shown)
            << competitionName(cell.format) << "/" << groupMethodName(cell.grouping);
        EXPECT_EQ(c.captionsShown.size(), 1u) << static_cast<int>(id);
        if (end == RunEnd::Shown) shown.insert(id);
    }
    const std::vector<EngineId> declared = declaredEngines();
    EXPECT_EQ(shown, std::set<EngineId>(declared.begin(), declared.end()));
    EXPECT_FALSE(engineOf(EngineId::None).available());

    Competition c;
    c.setCourse(allHoles(4));
    c.add("ANNE", 1, allHoles(4), 0);
    EngineRun run = c.run(Output::Print);
    EXPECT_EQ(runEngine(EngineId::None, run), RunEnd::NotAvailable);
    EXPECT_EQ(c.prints, 0);
}

// Every cell of the selection leads to a declared engine or to none, and every declared
// engine is reached from some cell: a new engine cannot be left out of the selection.
TEST(EngineTable, EveryCellRunsADeclaredEngineAndEveryEngineHasACell) {
    std::set<EngineId> reached;
    for (const Selection& cell : everySelection()) {
        const EngineId id = engineFor(cell);
        if (id == EngineId::None) continue;
        const std::vector<EngineId> declared = declaredEngines();
        EXPECT_NE(std::find(declared.begin(), declared.end(), id), declared.end())
            << competitionName(cell.format) << "/" << groupMethodName(cell.grouping);
        reached.insert(id);
    }
    const std::vector<EngineId> declared = declaredEngines();
    EXPECT_EQ(reached, std::set<EngineId>(declared.begin(), declared.end()));
}

// An empty competition file shows and prints nothing; skins and both match plays beep.
TEST(EngineTable, AnEmptyFileEndsEveryEngineAtOnce) {
    using E = EngineId;
    for (E id : declaredEngines())
        for (Output out : {Output::Display, Output::Print}) {
            Competition c;
            EngineRun run = c.run(out);
            EXPECT_EQ(runEngine(id, run), RunEnd::NoRecords) << static_cast<int>(id);
            EXPECT_EQ(c.prints, 0);
            EXPECT_TRUE(c.captionsShown.empty());
            EXPECT_EQ(c.beeps, id == E::Skins || id == E::MatchPlay || id == E::GroupMatchPlay ? 1 : 0)
                << static_cast<int>(id);
        }
}

// A made-up engine declared the way every engine is: the skeleton alone decides the order
// of the steps and what either output gets.
struct Tally {
    int players = 0;
    // Stays 0 until computeForPrint sets it to 7, so a logged "print 7" proves that this step ran
    // before the writer.
    int printExtras = 0;
};

Engine tallyEngine(std::vector<std::string>& steps) {
    return declareEngine<Tally>({
        .compute = [&steps](const EngineInput& in) -> std::optional<Tally> {
            steps.push_back("compute");
            if (in.selection.grouping == Grouping::MultipleRounds) return std::nullopt;
            return Tally{in.league.playerCount(), 0};
        },
        .computeForPrint =
            [&steps](const EngineInput&, Tally& t) {
                steps.push_back("computeForPrint");
                t.printExtras = 7;
            },
        .caption = [](const Tally& t) { return "Tally of " + std::to_string(t.players); },
        .heading = [](const Tally&) { return std::string(" Tally"); },
        .columns = {"  COUNT", "  -----", "  (more)"},
        .writeGrid =
            [&steps](const Tally& t, ResultGrid& g) {
                steps.push_back("grid " + std::to_string(t.players));
                g.set(1, 2, "x");
            },
        .writePrintout =
            [&steps](const Tally& t, Printout& p) {
                steps.push_back("print " + std::to_string(t.printExtras));
                p.print("  " + std::to_string(t.players));
                p.endLine();
            },
    });
}

TEST(RunSkeleton, DisplayComputesThenLaysTheGridOutAfreshThenShowsIt) {
    Competition c;
    c.add("ANNE", 1, allHoles(4), 0);
    c.add("BOB", 1, allHoles(5), 0);
    std::vector<std::string> steps;
    const Engine e = tallyEngine(steps);
    EngineRun run = c.run(Output::Display);
    // Leftovers of an earlier result: a foreign heading cell, and a cell at row 40, column 7,
    // outside the 13 by 6 grid expected afterwards. The run has to replace the first and drop the
    // second.
    c.grid.set(0, 0, "Hl");
    c.grid.set(40, 7, "stale");
    EXPECT_EQ(runEngine(e, run), RunEnd::Shown);
    // computeForPrint is absent here because it runs for printed output, not for display.
    EXPECT_EQ(steps, (Lines{"compute", "grid 2"}));
    EXPECT_EQ(c.captionsShown, (Lines{"Tally of 2"}));
    EXPECT_EQ(c.grid.caption, "Tally of 2");
    EXPECT_EQ(c.grid.cell(0, 0), "GR");
    EXPECT_EQ(c.grid.rows(), 13);
    EXPECT_EQ(c.grid.columns(), 6);
    EXPECT_EQ(c.grid.cell(1, 2), "x");
}

TEST(RunSkeleton, PrintStartsWithTheHeadingAndRepeatsItsLinesOnEveryPage) {
    Competition c;
    c.add("ANNE", 1, allHoles(4), 0);
    std::vector<std::string> steps;
    const Engine e = tallyEngine(steps);
    EngineRun run = c.run(Output::Print);
    const RunReport report = runEngine(e, run);
    EXPECT_EQ(report, RunEnd::Printed);
    EXPECT_TRUE(report.printed());
    EXPECT_TRUE(c.printout.ended());
    EXPECT_EQ(steps, (Lines{"compute", "computeForPrint", "print 7"}));
    EXPECT_EQ(c.printout.textLines(),
              (Lines{"  PARVANE ~ BY BRACKWELL TALLY  07-04-1999", "  COUNT", "  -----", "  (more)", "  1"}));
    EXPECT_TRUE(c.captionsShown.empty());
}

TEST(RunSkeleton, EarlyEndsWriteNothing) {
    struct Case {
        const char* what;
        int players;
        Grouping grouping;
        bool cancel;
        RunEnd end;
        Lines steps;
    };
    for (const Case& k :
         {Case{"empty file", 0, Individual, false, RunEnd::NoRecords, {}},
          Case{"nothing to write", 1, MultipleRounds, false, RunEnd::NothingToWrite, {"compute"}},
          Case{"cancelled dialog", 1, Individual, true, RunEnd::Cancelled, {"compute"}}}) {
        Competition c;
        for (int i = 0; i < k.players; ++i) c.add("P", 1, allHoles(4), 0);
        c.s.selection.grouping = k.grouping;
        std::vector<std::string> steps;
        const Engine e = tallyEngine(steps);
        EngineRun run = c.run(Output::Print);
        if (k.cancel) run.startprint = [] { return static_cast<Printout*>(nullptr); };
        const RunReport report = runEngine(e, run);
        EXPECT_EQ(report, k.end) << k.what;
        EXPECT_EQ(steps, k.steps) << k.what;
        EXPECT_FALSE(report.printed()) << k.what;
        EXPECT_EQ(c.beeps, 0) << k.what;
    }
    // Skins beeps on an empty file, the individual ranking does not.
    Competition c;
    EngineRun run = c.run(Output::Display);
    EXPECT_EQ(runEngine(EngineId::Skins, run), RunEnd::NoRecords);
    EXPECT_EQ(runEngine(EngineId::Individual, run), RunEnd::NoRecords);
    EXPECT_EQ(c.beeps, 1);
}

// A heading names one thing: no engine's grid, on either sort, shows one heading over two
// columns that both hold figures (rank on gross and the gross score once both read "GR").
// Skins' two "Hl" columns are the hole of a gross or of a net skin, and one run fills only one.
TEST(EngineTable, NoGridHeadingStandsOverTwoFilledColumns) {
    std::set<EngineId> shown;
    for (const Selection& cell : everySelection()) {
        const EngineId id = engineFor(cell);
        if (id == EngineId::None) continue;
        Competition c;
        c.setCourse(allHoles(4));
        c.appendAll({savedRound(c.session.currentCourse(), "ANNE", 1, allHoles(4), 2),
                     savedRound(c.session.currentCourse(), "BOB", 1, allHoles(5), 4),
                     savedRound(c.session.currentCourse(), "CARL", 2, allHoles(3), 0),
                     savedRound(c.session.currentCourse(), "DORA", 2, allHoles(6), 8)});
        if (c.runSelection(cell.format, cell.basis, cell.grouping, Output::Display) != RunEnd::Shown)
            continue;
        shown.insert(id);
        std::map<std::string, int> filledUnder;
        for (int col = 0; col < c.grid.columns(); ++col) {
            const std::string& heading = c.grid.cell(0, col);
            if (heading.empty()) continue;
            bool filled = false;
            for (int row = 1; row < c.grid.rows() && !filled; ++row) filled = !c.grid.cell(row, col).empty();
            if (filled) ++filledUnder[heading];
        }
        for (const auto& [heading, columns] : filledUnder)
            EXPECT_LE(columns, 1) << "\"" << heading << "\" over " << columns << " columns in "
                                  << competitionName(cell.format) << "/" << sortMethodName(cell.basis) << "/"
                                  << groupMethodName(cell.grouping);
    }
    // The individual engines at least must have been looked at.
    EXPECT_TRUE(shown.contains(EngineId::Individual));
    EXPECT_TRUE(shown.contains(EngineId::Skins));
}

}  // namespace
}  // namespace parvane::test
