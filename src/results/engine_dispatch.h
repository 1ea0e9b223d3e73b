#pragma once

#include <string>
#include <vector>

#include "storage/selection.h"

namespace parvane {

// The result engines the selection window can start, named for what they run.
enum class EngineId {
    None,                           // the selection produces nothing
    Individual,                     // Standard, Callaway, Hidden Hole: individual, within groups or flights
    QuotaIndividual,                // quota points, individual, within groups or flights
    QuotaGroupTotals,               // quota points by group
    Skins,                          // skins, individual, within groups or flights
    CallawayHiddenHoleGroupTotals,  // Callaway and Hidden Hole nets totalled by group
    BestBallGroupTotals,            // best ball by group, and the standard group totals
    MatchPlay,                      // match play, individual, within groups or flights
    GroupMatchPlay,                 // match play group against group, tonight's pairings
    SeasonTotals,                   // the season's stored totals (Multiple Rounds)
    SeasonPoints,                   // the season ranked game by game for points
    Stableford,                     // both Stableford tables, individual or within groups
    StablefordGroupTotals,          // both Stableford tables by group, the best scores of each hole
    StablefordSeasonTotals,         // the Stableford season, on the strokes it keeps
    StablefordSeasonPoints,         // the Stableford points race, on the strokes of each game
};

// Which engine runs for a selection; the mapping is the table of engine_table.cpp. A
// selection holding a number outside its enum starts nothing.
EngineId engineFor(const Selection& selection);
// Every selection a user can make, format by format, basis by basis, grouping by grouping.
std::vector<Selection> everySelection();

// Captions of the selection values, as the selection window shows them ("" when out of range).
std::string competitionName(Format format);
std::string sortMethodName(Basis basis);
std::string groupMethodName(Grouping grouping);

// What the grouping panel reads for a selection: the grouping the engine of the cell really
// runs (Best Ball is always by group, Skins is individual unless within groups or flights), and for a
// cell that runs nothing, words that say so.
std::string groupingShown(const Selection& selection);
// The notice Continue gives for a cell that runs nothing ("" for one that runs).
std::string nothingRunsText(const Selection& selection);

// One step of a selector that wraps: past `highest` comes 1, below 1 comes `highest`.
int stepUp(int value, int highest);
int stepDown(int value, int highest);

}  // namespace parvane
