#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/engine.h"
#include "storage/fixed_text.h"
#include "storage/league_options.h"

namespace parvane {

class ResultGrid;
class Printout;

// One hole won: its number, the winning score and the winner.
struct Skin {
    int hole = 0;
    int score = 0;
    FixedText<27> winner;
};

// Skins, gross or net by the sort method: one table for everybody, or one per group
// 1..highest for Within Groups (each followed by an empty line).
struct SkinsResult {
    bool gross = true;
    bool withinGroups = false;
    std::vector<std::vector<Skin>> tables;
    std::string allowanceNote;  // "Allowance 70%" under net skins
};

// nullopt for Within Groups when no record has a group: nothing is shown or printed.
// A nine-hole league plays the nine, and net skins take the format's allowance (nines.h).
std::optional<SkinsResult> findSkins(EngineInput& in);
std::optional<SkinsResult> findSkinsFor(EngineInput& in, const LeagueOptions& options);
std::string skinsCaption(const SkinsResult& r);
std::string skinsHeading(const SkinsResult& r);
const ColumnHeader& skinsColumns();
// The grid's rank headings read "Hl": the first columns hold hole numbers.
void writeSkinsGrid(const SkinsResult& r, ResultGrid& grid);
void printSkins(const SkinsResult& r, Printout& p);

}  // namespace parvane
