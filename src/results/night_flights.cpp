#include "results/night_flights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "competition/flights_sidecar.h"
#include "results/flights.h"
#include "storage/session.h"

namespace parvane {

namespace {

FlightPlayer flightPlayerOf(const PlayerRecord& p) {
    FlightPlayer f;
    f.name = p.PlayerName.trimmed();
    const double index = p.HandicapIndex;
    if (!std::isfinite(index) || std::fabs(index) > 999)
        f.noIndex = true;
    else
        f.indexTenths = static_cast<int>(std::lround(index * 10));
    return f;
}

bool sameDate(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

std::vector<int> drawnFlightsOf(const std::vector<PlayerRecord>& all, const LeagueOptions& options) {
    std::vector<int> flightOfRecord(all.size(), 0);
    std::vector<std::size_t> field;
    std::vector<FlightPlayer> players;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].inPlay()) continue;
        field.push_back(i);
        players.push_back(flightPlayerOf(all[i]));
    }
    const std::vector<int> drawn = drawFlights(players, options);
    for (std::size_t k = 0; k < field.size() && k < drawn.size(); ++k) flightOfRecord[field[k]] = drawn[k];
    return flightOfRecord;
}

bool leaguePlaysFlights(const LeagueOptions& options) {
    return options.PlayersPerFlight > 0 || options.Flights > 1;
}

NightFlights fixNightFlights(Session& s, const LeagueOptions& options, bool redraw) {
    NightFlights night;
    const int count = s.countPlayers();
    const std::vector<PlayerRecord>& all = s.competitionFile.records();
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), all.size());
    night.flightOfRecord.assign(n, 0);

    std::vector<std::size_t> field;  // the records in play, by index into `all`
    std::vector<FlightPlayer> players;
    for (std::size_t i = 0; i < n; ++i) {
        if (!all[i].inPlay()) continue;
        field.push_back(i);
        players.push_back(flightPlayerOf(all[i]));
    }
    if (field.empty() || s.CompetitionPath.empty()) return night;

    const std::filesystem::path file = s.resolve(s.CompetitionPath);
    const Date today = s.today();
    std::optional<FixedFlights> kept = redraw ? std::nullopt : readFlightsSidecar(file);
    // Another night's flights are never applied, nor a draw the league's settings have since
    // changed from (the organiser changed them to get other flights).
    if (kept && (!sameDate(kept->date, today) || kept->flightsAsked != options.Flights ||
                 kept->playersPerFlight != options.PlayersPerFlight))
        kept.reset();

    FixedFlights fixed;
    fixed.date = today;
    fixed.flightsAsked = options.Flights;
    fixed.playersPerFlight = options.PlayersPerFlight;
    bool changed = true;
    if (kept) {
        fixed = *kept;
        changed = false;
        // The lowest index each kept flight was drawn with places a late entrant: the indexes
        // as they are now would let one posted round move the line between two flights.
        std::vector<int> lowest(11, std::numeric_limits<int>::max());
        for (const auto& [name, f] : fixed.flightOf)
            if (const auto index = fixed.indexOf.find(name); index != fixed.indexOf.end())
                lowest[static_cast<std::size_t>(f)] =
                    std::min(lowest[static_cast<std::size_t>(f)], index->second);
        std::vector<std::size_t> late;
        int flights = 0;
        for (std::size_t k = 0; k < field.size(); ++k) {
            const auto it = fixed.flightOf.find(players[k].name);
            if (it == fixed.flightOf.end())
                late.push_back(k);
            else
                flights = std::max(flights, it->second);
        }
        // Nobody of tonight's field was in the kept flights: they are another field's.
        if (flights == 0) {
            kept.reset();
            fixed.flightOf.clear();
            fixed.indexOf.clear();
            changed = true;
        } else {
            for (std::size_t k : late) {
                // The last flight that starts at or below his index; without an index, the last.
                int to = players[k].noIndex ? flights : 1;
                if (!players[k].noIndex)
                    for (int f = 1; f <= flights; ++f)
                        if (lowest[static_cast<std::size_t>(f)] <= players[k].indexTenths) to = f;
                // A name given twice tonight is one player of the flights.
                if (fixed.flightOf.emplace(players[k].name, to).second && !players[k].noIndex)
                    fixed.indexOf[players[k].name] = players[k].indexTenths;
                changed = true;
            }
        }
    }
    if (!kept) {
        const std::vector<int> drawn = drawFlights(players, options);
        for (std::size_t k = 0; k < field.size(); ++k)
            if (fixed.flightOf.emplace(players[k].name, drawn[k]).second && !players[k].noIndex)
                fixed.indexOf[players[k].name] = players[k].indexTenths;
    }
    for (std::size_t k = 0; k < field.size(); ++k) {
        const auto it = fixed.flightOf.find(players[k].name);
        const int f = it == fixed.flightOf.end() ? 1 : it->second;
        night.flightOfRecord[field[k]] = f;
        night.flights = std::max(night.flights, f);
    }
    if (changed) {
        night.stored =
            !s.readOnly() && s.competitionFile.writable() && writeFlightsSidecar(file, fixed, s.files());
    }
    return night;
}

}  // namespace parvane
