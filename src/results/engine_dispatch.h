#pragma once

#include <string>

namespace parvane {

// The result engines the selection window can start.
enum class EngineId {
    None,              // the selection produces nothing
    Individual,        // Standard, Callaway, Hidden Hole: individual or within groups
    QuotaIndividual,   // quota points, individual or within groups
    QuotaGroupTotals,  // quota points by group
    Skins,
    CallawayGroupTotals,  // Callaway and Hidden Hole by group
    GroupTotals,          // best ball, and standard group totals
    MatchPlay,
    SeasonTotals,  // multiple rounds
};

// Which engine runs for a competition type (1..7) and group method (1..4). Values outside
// those ranges start nothing.
EngineId engineFor(int competitionType, int groupMethod);

// Captions of the selection values, as the selection window shows them ("" when out of range).
std::string competitionName(int competitionType);
std::string sortMethodName(int sortMethod);
std::string groupMethodName(int groupMethod);

// What the grouping panel reads for a selection: the grouping the engine of the cell really
// runs (Best Ball is always by group, Skins is individual unless within groups), and for a
// cell that runs nothing, words that say so.
std::string groupingShown(int competitionType, int groupMethod);
// The notice Continue gives for a cell that runs nothing ("" for one that runs).
std::string nothingRunsText(int competitionType, int groupMethod);

// One step of a selector that wraps: past `highest` comes 1, below 1 comes `highest`.
int stepUp(int value, int highest);
int stepDown(int value, int highest);

}  // namespace parvane
