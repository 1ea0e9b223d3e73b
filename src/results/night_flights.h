#pragma once

#include <vector>

#include "storage/league_options.h"
#include "storage/records.h"

namespace parvane {

class Session;

// Flights drawn afresh from the indexes `all` holds, kept nowhere: a past night's field, whose
// own draw went with the night's clear, ranked within flights on the indexes of its cards.
std::vector<int> drawnFlightsOf(const std::vector<PlayerRecord>& all, const LeagueOptions& options);

// True when the league's settings ask for more than one flight.
bool leaguePlaysFlights(const LeagueOptions& options);

// The flights of tonight's field in the open competition file.
struct NightFlights {
    std::vector<int> flightOfRecord;  // record n at n - 1; 0 for a player not in play
    int flights = 0;
    // The flights are kept beside the file for the rest of the night. False when this run
    // only reads the league folder, or the sidecar could not be written: the flights shown
    // are drawn from the indexes as they are now, and a later run may draw them again.
    bool stored = true;
};

// The night's flights, fixed on its first result: the flights kept beside the file are
// taken when they are of today's date, so an index changed since (a round posted) moves no
// one; a player in play who is not in them (entered later that night) joins the last flight
// whose lowest index (as drawn) is not above his, and is kept there from then on. Flights of another
// date, or drawn with other flight settings than the league's now, are never applied: the
// night draws afresh (drawFlights) and keeps its draw. `redraw`
// draws afresh whatever is kept, for the organiser's Redraw Flights.
NightFlights fixNightFlights(Session& s, const LeagueOptions& options, bool redraw = false);

}  // namespace parvane
