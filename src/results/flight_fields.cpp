/*
 * Gives the engines that rank within groups each player's field: his group number, or his flight
 * number when the run is within flights.
 */
#include "results/flight_fields.h"

#include "results/flights.h"

namespace parvane {

std::int16_t fieldOf(const EngineInput& in, int record, std::int16_t groupNumber) {
    if (!in.withinFlights()) return groupNumber;
    // Flights are stored by record number less one: record 1 reads element 0. With no flight list,
    // or a record outside it, the field is 0.
    if (!in.flights || record < 1 || static_cast<std::size_t>(record) > in.flights->size()) return 0;
    return static_cast<std::int16_t>((*in.flights)[static_cast<std::size_t>(record - 1)]);
}

Roster rosterFor(const EngineInput& in) {
    Roster r = readRoster(in);
    if (!in.withinFlights()) return r;
    for (std::size_t i = 0; i < r.players.size(); ++i) {
        RosterPlayer& p = r.players[i];
        p.group = fieldOf(in, p.record, p.group);
        // The roster holds the group twice, in the player and in the parallel groups list, so both
        // must change together.
        r.groups[i] = p.group;
    }
    return r;
}

std::string fieldTitle(const EngineInput& in, int field) {
    return in.withinFlights() ? flightTitle(field) : std::string();
}

}  // namespace parvane
