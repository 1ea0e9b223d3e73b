#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/engine.h"
#include "storage/fixed_text.h"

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
};

// nullopt for Within Groups when no record has a group: nothing is shown or printed.
std::optional<SkinsResult> findSkins(const EngineInput& in);
std::string skinsCaption(const SkinsResult& r);
std::string skinsHeading(const SkinsResult& r);
const ColumnHeader& skinsColumns();
// The grid's rank headings read "Hl": the first columns hold hole numbers.
void writeSkinsGrid(const SkinsResult& r, ResultGrid& grid);
void printSkins(const SkinsResult& r, Printout& p);

}  // namespace parvane
