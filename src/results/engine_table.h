#pragma once

#include <vector>

#include "results/engine.h"
#include "results/engine_dispatch.h"

namespace parvane {

// The engine table: every result engine is declared once, in engine_table.cpp, as an
// EngineDeclaration of its own result type turned into an entry by declareEngine. A new engine
// supplies, as free functions of the core:
//
//   compute         std::optional<Result>(const EngineInput&): run the format's computation on the
//                   league snapshot (figures it stores are left to the run through rewritePlayers),
//                   read what it needs (readRoster),
//                   and return the ranked entries; nullopt when there is nothing to show or
//                   print. No layout here.
//   computeForPrint optional, void(const EngineInput&, Result&): computing only a printout needs,
//                   run once the print dialogs are accepted.
//   caption         std::string(const Result&): the caption of the results window.
//   heading         std::string(const Result&): the title words of the printed heading line
//                   (the banner, upper-casing and date are added by the skeleton).
//   headingShape    optional: the blanks before the banner and before the date, when they
//                   are not two and two.
//   columns         ColumnHeader: the bold column header and rule lines, printed under the
//                   heading and repeated by pagecheck on every new page.
//   writeGrid       void(const Result&, ResultGrid&): the body rows from row 1 (the grid is
//                   laid out afresh with the standard headings before; change them here).
//   writePrintout   void(const Result&, Printout&): the body lines with their page checks.
//   beepWhenEmpty   whether an empty competition file beeps.
//
// and one entry `t[EngineId::X] = declareEngine<XResult>({...});` in declareEngines() of
// engine_table.cpp, with the selection cells that run it in the selection table beside it.
// Group engines read the file once with readRoster, walk groups with GroupBuckets, total
// them in a GroupTable, and count a player on holes with countsOnHoles. No window changes:
// the selection window asks engineFor/engineOf which engine a cell runs and calls runEngine.
// EngineId::None gives an entry that is not available.
const Engine& engineOf(EngineId id);
// Every engine the table declares, in EngineId order (None is not one).
std::vector<EngineId> declaredEngines();

[[nodiscard]] inline RunReport runEngine(EngineId id, EngineRun& run) {
    return runEngine(engineOf(id), run);
}
// Runs the engine of the run's own selection.
[[nodiscard]] inline RunReport runSelected(EngineRun& run) {
    return runEngine(engineFor(run.selection), run);
}

}  // namespace parvane
