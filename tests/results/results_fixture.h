#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "report/printout.h"
#include "results/engine.h"
#include "results/engine_table.h"
#include "results/result_grid.h"
#include "support/core/league_file.h"

namespace parvane::test {

using Lines = std::vector<std::string>;

// Every line of a printout with its bold runs marked, pages one after another.
inline Lines markupLines(const Printout& p) {
    Lines out;
    for (const Printout::Page& page : p.pages())
        for (const Printout::Line& l : page.lines) out.push_back(l.markup());
    return out;
}

}  // namespace parvane::test

namespace parvane {
// How a failed check shows a run's report.
inline void PrintTo(const RunReport& r, std::ostream* os) {
    *os << "run ended " << static_cast<int>(r.end) << ", figures not stored " << static_cast<int>(r.figures);
}
}  // namespace parvane

namespace parvane::test {

// A league held in memory alone, for the computations: they read nothing else, so their
// tests need neither a folder nor a disk. `store` keeps what a computation left, as the
// commit of a run would.
struct MemoryLeague {
    LeagueSnapshot league;
    int beeps = 0;

    MemoryLeague() { league.today = Date{1999, 7, 4}; }
    void setCourse(const Holes& pars) {
        league.courses.push_back(courseOf("TEST COURSE", pars));
        league.workingCourseNumber = static_cast<int>(league.courses.size());
    }
    int append(const PlayerRecord& p) {
        league.players.push_back(p);
        return league.playerCount();
    }
    int add(const std::string& name, int group, const Holes& holes, int courseHandicap, bool inPlay = true) {
        return append(savedRound(league.workingCourse(), name, group, holes, courseHandicap, inPlay));
    }
    int addStored(const std::string& name, int group, const StoredRound& round) {
        return append(storedRound(name, group, round));
    }
    PlayerRecord& record(int n) { return league.players.at(static_cast<std::size_t>(n - 1)); }
    EngineInput select(Format format, Basis basis, Grouping grouping) {
        return EngineInput{
            .league = league, .selection = {format, basis, grouping}, .beep = [this] { ++beeps; }};
    }
    void store(const EngineInput& in) {
        if (in.figures) league.players = *in.figures;
        if (in.settings) league.settings = *in.settings;
    }
};

// The selection values by their names, as the tests write them.
using enum Format;
using enum Basis;
using enum Grouping;

// A table case's `what` as its test name: letters and digits kept, anything else '_'.
inline constexpr auto caseName = [](const auto& info) {
    std::string n = info.param.what;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
};

inline const Holes kOakHillPars = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4};

// The league of the individual rankings: OAK HILL attached, dated 12-20-2026.
struct League : LeagueFile {
    explicit League(const Holes& pars = kOakHillPars) { setCourse(pars); }
};

// A competition dated 07-04-1999 and an engine run that collects its grid, printout and beeps.
struct Competition : LeagueFile {
    Session& s = session;
    ResultGrid grid;
    Printout printout;
    int beeps = 0;
    int prints = 0;
    std::vector<std::string> captionsShown;
    LeagueSnapshot league;

    Competition() : LeagueFile(Options{Date{1999, 7, 4}, "TEST.REC"}) {}

    void setCourse(const Holes& pars) { LeagueFile::setCourse(pars, "TEST COURSE"); }

    EngineRun run(Output output) {
        grid.setgrid(s.countPlayers());
        auto startprint = [this]() -> Printout* {
            ++prints;
            printout = Printout(1.1);
            return &printout;
        };
        auto showGrid = [this](const std::string& c) { captionsShown.push_back(c); };
        auto beep = [this] { ++beeps; };
        return EngineRun{.session = s,
                         .selection = s.selection,
                         .output = output,
                         .grid = &grid,
                         .startprint = startprint,
                         .showGrid = showGrid,
                         .beep = beep};
    }

    // The selection as the selection window sets it, and what an engine's computation sees of
    // it: the league as it stands now.
    EngineInput select(Format format, Basis basis, Grouping grouping) {
        s.selection = {format, basis, grouping};
        league = s.snapshot();
        return EngineInput{.league = league, .selection = s.selection, .beep = [this] { ++beeps; }};
    }
    // Stores what a computation left to store, as a run does once it is done.
    void store(const EngineInput& in) {
        const CommitOutcome done = s.commit(in.change());
        EXPECT_TRUE(done.stored()) << "errno " << done.error << " on " << done.file;
    }
    // Computes a result on the league as it stands and stores what the computation left to
    // store, as a run does.
    template <class Compute>
    auto computed(Compute compute, Format format, Basis basis, Grouping grouping) {
        const EngineInput in = select(format, basis, grouping);
        auto result = compute(in);
        store(in);
        return result;
    }
    // Runs the engine of the selection's cell to the grid or the printout.
    RunReport runSelection(Format format, Basis basis, Grouping grouping, Output output) {
        select(format, basis, grouping);
        EngineRun r = run(output);
        return runSelected(r);
    }

    // Grid rows first..last, the six cells of a row joined by "|".
    Lines rows(int first, int last) const {
        Lines out;
        for (int r = first; r <= last; ++r) {
            std::string row;
            for (int c = 0; c < 6; ++c) row += (c ? "|" : "") + grid.cell(r, c);
            out.push_back(row);
        }
        return out;
    }

    // Column c of grid rows first..last, one text per row.
    std::vector<std::string> column(int c, int first, int last) const {
        std::vector<std::string> out;
        for (int r = first; r <= last; ++r) out.push_back(grid.cell(r, c));
        return out;
    }
};

}  // namespace parvane::test
