#include "results/flights.h"

#include <algorithm>
#include <numeric>

namespace parvane {

namespace {

int compareNames(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto la = static_cast<unsigned char>(a[i] >= 'a' && a[i] <= 'z' ? a[i] - 32 : a[i]);
        const auto lb = static_cast<unsigned char>(b[i] >= 'a' && b[i] <= 'z' ? b[i] - 32 : b[i]);
        if (la != lb) return la < lb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool sameIndex(const FlightPlayer& a, const FlightPlayer& b) {
    return a.noIndex == b.noIndex && (a.noIndex || a.indexTenths == b.indexTenths);
}

}  // namespace

int flightsAsked(const LeagueOptions& options, int players) {
    if (players <= 0) return 1;
    int flights = 0;
    if (options.PlayersPerFlight > 0)
        flights = (players + options.PlayersPerFlight - 1) / options.PlayersPerFlight;
    else
        flights = std::clamp(options.Flights, 1, 10);
    return std::clamp(flights, 1, players);
}

std::vector<int> drawFlights(const std::vector<FlightPlayer>& players, const LeagueOptions& options) {
    const std::size_t n = players.size();
    std::vector<int> flightOf(n, 1);
    if (n == 0) return flightOf;

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const FlightPlayer& a = players[x];
        const FlightPlayer& b = players[y];
        if (a.noIndex != b.noIndex) return b.noIndex;
        if (!a.noIndex && a.indexTenths != b.indexTenths) return a.indexTenths < b.indexTenths;
        return compareNames(a.name, b.name) < 0;
    });

    // Where a cut may fall: between two players of different index.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 1; i < n; ++i)
        if (!sameIndex(players[order[i - 1]], players[order[i]])) cuts.push_back(i);
    const std::size_t flights =
        std::min(static_cast<std::size_t>(flightsAsked(options, static_cast<int>(n))), cuts.size() + 1);

    // Each cut in turn aims at an even share of what is left, the larger share first; the cuts
    // still to come keep one place each, so no flight is empty. Moving forward through the
    // candidates keeps this one pass over them.
    std::size_t start = 0;  // first player of the flight being cut
    std::size_t at = 0;     // first candidate cut not yet passed
    std::size_t flight = 1;
    for (std::size_t k = 1; k < flights; ++k) {
        const std::size_t left = n - start;
        const std::size_t remaining = flights - k + 1;
        const std::size_t aim = start + (left + remaining - 1) / remaining;
        const std::size_t last = cuts.size() - (flights - 1 - k);  // one past the last allowed
        std::size_t c = at;
        while (c + 1 < last && cuts[c + 1] <= aim) ++c;
        // cuts[c] is the last at or before the aim (or the first allowed); the next may be nearer.
        if (c + 1 < last && cuts[c] < aim && cuts[c + 1] - aim <= aim - cuts[c]) ++c;
        for (std::size_t i = start; i < cuts[c]; ++i) flightOf[order[i]] = static_cast<int>(flight);
        start = cuts[c];
        at = c + 1;
        ++flight;
    }
    for (std::size_t i = start; i < n; ++i) flightOf[order[i]] = static_cast<int>(flight);
    return flightOf;
}

std::string flightTitle(int flight) {
    if (flight >= 1 && flight <= 26) return std::string("Flight ") + static_cast<char>('A' + flight - 1);
    return "Flight " + std::to_string(flight);
}

}  // namespace parvane
