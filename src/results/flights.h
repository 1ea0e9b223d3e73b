#pragma once

#include <string>
#include <vector>

#include "storage/league_options.h"

namespace parvane {

// One player of the night's field as the flights see him: the index is in tenths, so two
// players whose stored indexes print alike are equal for the draw.
struct FlightPlayer {
    std::string name;  // trimmed, as stored
    int indexTenths = 0;
    bool noIndex = false;  // an index that is no number: drawn after every index
};

// How many flights the league asks for over `players` players: PlayersPerFlight above 0
// wins (as many flights as it takes for none to be larger), otherwise Flights (1 to 10);
// never more flights than players, and at least one.
int flightsAsked(const LeagueOptions& options, int players);

// The draw: the players ordered by index, lowest first, equal indexes by name A-Z (letter
// case aside); then cut into flightsAsked() flights as evenly as the indexes allow. The
// sizes differ by at most one, the larger flights first, unless a cut would part players of
// equal index: the cut then moves to the nearer end of their run (to the later end when both
// are as near, so the earlier flight is the larger), and the flights after it share what is
// left evenly again. With fewer distinct indexes than flights asked, there are fewer flights.
// Returns each player's flight, 1 for the first, in the order given.
std::vector<int> drawFlights(const std::vector<FlightPlayer>& players, const LeagueOptions& options);

// "Flight A", "Flight B", ... ("Flight 27" past Z, which the settings never ask for).
std::string flightTitle(int flight);

}  // namespace parvane
