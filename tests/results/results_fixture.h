#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/printout.h"
#include "results/result_grid.h"
#include "storage/clock.h"
#include "storage/session.h"
#include "support/temp_folder.h"

namespace parvane::test {

using Holes = std::array<std::int16_t, 18>;

inline Holes holes(std::initializer_list<int> values) {
    Holes h{};
    std::size_t i = 0;
    for (int v : values) h[i++] = static_cast<std::int16_t>(v);
    return h;
}
inline Holes allHoles(int v) {
    Holes h{};
    h.fill(static_cast<std::int16_t>(v));
    return h;
}

// A competition in a temporary folder: data files open, one course attached, players
// appended one by one, and an engine run that collects its grid, printout and beeps.
struct Competition {
    TempFolder folder;
    FixedClock clock{Date{1999, 7, 4}};
    Session s{folder.path(), clock};
    ResultGrid grid;
    Printout printout;
    int beeps = 0;
    int prints = 0;
    std::vector<std::string> captionsShown;

    Competition() {
        EXPECT_TRUE(s.OpenDataFiles().ok());
        s.CompetitionPath = "TEST.REC";
        EXPECT_TRUE(s.openCompetition(s.CompetitionPath));
    }

    void setCourse(const Holes& pars) {
        CourseRecord c;
        c.CourseName.set("TEST COURSE");
        c.Pars = pars;
        EXPECT_TRUE(s.coursesFile.append(c));
        s.CurrentCourseNumber = static_cast<std::int16_t>(s.coursesFile.count());
        s.readCourse(s.CurrentCourseNumber);
    }

    // Appends a player; the gross total is the hole sum less `countback`.
    int addPlayer(const std::string& name, int group, const Holes& scores, bool inPlay = true,
                  const Holes& net = {}, double countback = 0) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        p.InPlay.set(inPlay ? "Y" : "N");
        p.GroupNumber = static_cast<std::int16_t>(group);
        p.HoleScores = scores;
        p.NetHoleScores = net;
        int sum = 0;
        for (auto v : scores) sum += v;
        p.GrossTotal = sum - countback;
        int netSum = 0;
        for (auto v : net) netSum += v;
        p.NetTotal = netSum - countback;
        EXPECT_TRUE(s.competitionFile.append(p));
        return s.competitionFile.count();
    }

    PlayerRecord record(int n) {
        PlayerRecord p;
        s.competitionFile.read(n, p);
        return p;
    }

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

    // Column c of grid rows first..last, one text per row.
    std::vector<std::string> column(int c, int first, int last) const {
        std::vector<std::string> out;
        for (int r = first; r <= last; ++r) out.push_back(grid.cell(r, c));
        return out;
    }
};

}  // namespace parvane::test
