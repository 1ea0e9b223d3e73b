#include "results/engine.h"

#include "competition/substitutes.h"
#include "report/printout.h"
#include "results/engine_dispatch.h"
#include "results/group_match_play.h"
#include "results/night_flights.h"
#include "results/result_grid.h"
#include "storage/league_texts.h"
#include "storage/session.h"

namespace parvane {

LeagueChange EngineInput::change() const {
    LeagueChange c;
    c.everyPlayer = figures;
    c.settings = settings;
    return c;
}

namespace {
// Stores what the run worked out. A competition file this run may not write (another copy
// writes the league, or the user may not) keeps its old figures while the result shows
// everyone's; a commit that fails keeps them too, and the run is then worked out again on
// what the file holds. True when the result must be worked out again.
bool storeFigures(Session& s, const EngineInput& in, RunReport& report) {
    // The records go over to the change and on to the file's channel rather than be copied:
    // the result is computed by now, and a run worked out again reads the league as read.
    LeagueChange change;
    change.everyPlayer = std::move(in.figures);
    in.figures.reset();
    change.settings = in.settings;
    if (change.everyPlayer && !s.competitionFile.writable()) {
        report.figures = FiguresNotStored::OnlyRead;
        report.whyOnlyRead =
            s.readOnly() ? s.readOnlyReason() : s.CompetitionPath + " may not be written by this user.";
        change.everyPlayer.reset();
    }
    const bool players = change.everyPlayer.has_value();
    const bool averages = change.settings.has_value();
    const CommitOutcome done = s.commit(std::move(change));
    if (done.stored()) return false;
    if (!players) {
        // Only the hole averages were to be stored: the printout has them from memory.
        report.averagesNotStored = averages;
        return false;
    }
    report.figures = FiguresNotStored::LeftOut;
    report.error = done.error;
    report.failedFile = done.file;
    report.averagesNotStored = averages;
    return true;
}
}  // namespace

RunReport runEngine(const Engine& engine, EngineRun& run) {
    RunReport report;
    if (!engine.available()) {
        report.end = RunEnd::NotAvailable;
        return report;
    }
    Session& s = run.session;
    // Once a league plays flights, the night's first result fixes them, whatever it ranks;
    // a Within Flights computation is given them. Fixed before the snapshot, which then takes
    // the records this decoded. A past night's own draw went with its clear: its flights are
    // drawn again from the indexes its cards kept.
    std::optional<NightFlights> night;
    if (!run.night && (run.selection.withinFlights() || leaguePlaysFlights(readLeagueTexts(s).options)))
        night = fixNightFlights(s, readLeagueTexts(s).options);
    const std::vector<int>* flights =
        run.selection.withinFlights() && night ? &night->flightOfRecord : nullptr;
    std::optional<LeagueSnapshot> own;
    if (!run.night) own = s.snapshot();
    const LeagueSnapshot& league = run.night ? *run.night : *own;
    std::vector<int> pastFlights;
    if (run.night && run.selection.withinFlights()) {
        pastFlights = drawnFlightsOf(league.players, league.options);
        flights = &pastFlights;
    }
    if (league.players.empty()) {
        if (engine.beepWhenEmpty && run.beep) run.beep();
        report.end = RunEnd::NoRecords;
        return report;
    }
    // Group against group plays the pairings of the schedule's night for today; a past night
    // plays those of its own date.
    std::optional<NightPairings> pairings;
    if (engineFor(run.selection) == EngineId::GroupMatchPlay)
        pairings = tonightsPairings(readSchedule(s).schedule, run.night ? run.nightHeading.today : s.today());
    const NightPairings* paired = pairings ? &*pairings : nullptr;
    // Tonight's substitutes count for their members' groups; a past night ranks as it was kept.
    std::vector<std::int16_t> playedFor;
    if (!run.night && !s.CompetitionPath.empty()) {
        const Substitutes subs = readSubstitutes(s.resolve(s.CompetitionPath));
        if (!subs.playingFor.empty()) playedFor = groupsPlayedFor(league.players, subs, league.today);
    }
    const std::vector<std::int16_t>* groups = playedFor.empty() ? nullptr : &playedFor;
    const EngineInput in{.league = league,
                         .selection = run.selection,
                         .beep = run.beep,
                         .flights = flights,
                         .pairings = paired,
                         .groupsPlayedFor = groups};
    std::unique_ptr<ResultBody> body = engine.compute(in);
    Printout* p = nullptr;
    if (body && run.output == Output::Print) {
        p = run.startprint ? run.startprint() : nullptr;
        if (p) body->computeForPrint(in);
    }
    // One commit for everything the run stores, cancelled printout or not: the figures are
    // the format's, worked out whatever becomes of the output.
    // A past night is only read: what its passes work out stays with the run.
    if (!run.night && storeFigures(s, in, report) && body) {
        const EngineInput again{.league = league,
                                .selection = run.selection,
                                .figuresLost = true,
                                .flights = flights,
                                .pairings = paired,
                                .groupsPlayedFor = groups};
        body = engine.compute(again);
        if (body && p) body->computeForPrint(again);
    }
    if (!body) {
        report.end = RunEnd::NothingToWrite;
        return report;
    }
    report.notes = body->notes();

    if (run.output == Output::Print) {
        if (!p) {
            report.end = RunEnd::Cancelled;
            return report;
        }
        printHeading(*p, run.night ? run.nightHeading : reportHeadingOf(s), body->heading(), body->columns(),
                     body->headingShape());
        body->writePrintout(*p);
        p->endDoc();
        report.end = RunEnd::Printed;
        return report;
    }
    const std::string caption = body->caption();
    if (run.grid) {
        // A new result replaces the grid: headings, rows and cells of an earlier run go.
        run.grid->setgrid(league.playerCount());
        run.grid->caption = caption;
        run.grid->pastNight = run.night != nullptr;
        run.grid->nightCompetition = run.night ? run.night->competition : std::string();
        run.grid->nightCourse = run.night ? run.nightHeading.courseName : std::string();
        run.grid->nightDate = run.night ? run.nightHeading.today : Date{};
        body->writeGrid(*run.grid);
    }
    if (run.showGrid) run.showGrid(caption);
    report.end = RunEnd::Shown;
    return report;
}

}  // namespace parvane
