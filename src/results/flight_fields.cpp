#include "results/flight_fields.h"

#include <memory>

#include "results/flights.h"
#include "results/night_flights.h"
#include "storage/league_texts.h"
#include "storage/session.h"

namespace parvane {

std::int16_t fieldOf(const EngineInput& in, int record, std::int16_t groupNumber) {
    if (!in.withinFlights()) return groupNumber;
    if (!in.flights || record < 1 || static_cast<std::size_t>(record) > in.flights->size()) return 0;
    return static_cast<std::int16_t>((*in.flights)[static_cast<std::size_t>(record - 1)]);
}

Roster rosterFor(const EngineInput& in) {
    Roster r = readRoster(in.session);
    if (!in.withinFlights()) return r;
    for (std::size_t i = 0; i < r.players.size(); ++i) {
        RosterPlayer& p = r.players[i];
        p.group = fieldOf(in, p.record, p.group);
        r.groups[i] = p.group;
    }
    return r;
}

std::string fieldTitle(const EngineInput& in, int field) {
    return in.withinFlights() ? flightTitle(field) : std::string();
}

Engine withFlights(Engine engine) {
    if (!engine.available()) return engine;
    auto inner =
        std::make_shared<std::function<std::unique_ptr<ResultBody>(EngineInput&)>>(std::move(engine.compute));
    engine.compute = [inner](EngineInput& in) -> std::unique_ptr<ResultBody> {
        const LeagueOptions options = readLeagueTexts(in.session).options;
        if (!in.withinFlights() && !leaguePlaysFlights(options)) return (*inner)(in);
        const NightFlights night = fixNightFlights(in.session, options);
        struct Given {
            EngineInput& in;
            ~Given() { in.flights = nullptr; }
        } given{in};
        if (in.withinFlights()) in.flights = &night.flightOfRecord;
        return (*inner)(in);
    };
    return engine;
}

}  // namespace parvane
