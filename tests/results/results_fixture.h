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

// The selection window's numbers: competition type, sort method and group method.
namespace selection {
constexpr int Standard = 1;
constexpr int Callaway = 2;
constexpr int Skins = 3;
constexpr int Quota = 4;
constexpr int HiddenHole = 5;
constexpr int BestBall = 6;
constexpr int MatchPlay = 7;

constexpr int Gross = 1;
constexpr int Net = 2;

constexpr int Individual = 1;
constexpr int GroupTotals = 2;
constexpr int WithinGroups = 3;
constexpr int MultipleRounds = 4;
}  // namespace selection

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
        return EngineRun{s, output, &grid, startprint, showGrid, beep, false};
    }

    // The selection as the selection window sets it, and what an engine's computation sees of it.
    EngineInput select(int competitionType, int sortMethod, int groupMethod) {
        s.CompetitionType = static_cast<std::int16_t>(competitionType);
        s.SortMethod = static_cast<std::int16_t>(sortMethod);
        s.GroupMethod = static_cast<std::int16_t>(groupMethod);
        return EngineInput{s, modeLetter(sortMethod), competitionType, groupMethod, [this] { ++beeps; }};
    }
    // Runs the engine of the selection's cell to the grid or the printout.
    RunEnd runSelection(int competitionType, int sortMethod, int groupMethod, Output output) {
        select(competitionType, sortMethod, groupMethod);
        EngineRun r = run(output);
        return runEngine(engineFor(competitionType, groupMethod), r);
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
