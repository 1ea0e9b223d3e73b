#pragma once

#include <cstdint>
#include <string>

#include "results/engine.h"
#include "results/roster.h"

namespace parvane {

// Within Flights is Within Groups with the night's flights for groups: an engine that ranks
// within groups asks here for each record's field and gets its group, or its flight under
// Within Flights, so every format that ranks within groups ranks within flights as well.

// The field of record `record` (1-based): its group number, or within flights its flight
// (0, in no field, for a player not in play).
std::int16_t fieldOf(const EngineInput& in, int record, std::int16_t groupNumber);
// readRoster, each player's group (and the roster's groups) being his field.
Roster rosterFor(const EngineInput& in);
// The title a field is headed with: "Flight A" within flights; within groups none.
std::string fieldTitle(const EngineInput& in, int field);
// The words of captions and printed headings for the grouping, as the engines spell them
// for a group ("In Group"): "In Flights".
inline constexpr const char* InFlightsWords = "In Flights";

}  // namespace parvane
