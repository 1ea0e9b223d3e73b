// A result whose format stores figures in every record (Callaway, Hidden Hole, quota points,
// match play), run by a copy that may only read the league folder: everyone is ranked from the
// records as read, the run says the figures were not stored, and no file changes.
#include <gtest/gtest.h>

#include "results/engine.h"
#include "results/engine_table.h"
#include "results/result_grid.h"
#include "storage/session.h"
#include "support/core/league_file.h"
#include "support/fault_walk.h"

namespace parvane {
namespace {

using test::allHoles;
using test::holes;

struct Case {
    const char* name;
    Selection selection;
};

class ReadOnlyRun : public ::testing::TestWithParam<Case> {};

std::vector<std::string> gridOf(const ResultGrid& g) {
    std::vector<std::string> rows;
    for (int r = 1; r < g.rows(); ++r) {
        std::string row;
        for (int c = 0; c < 6; ++c) row += (c ? "|" : "") + g.cell(r, c);
        rows.push_back(row);
    }
    return rows;
}

// Runs the selection on `s` into a grid of its own; `notStored` says what the run reported.
std::vector<std::string> run(Session& s, const Selection& sel, bool& notStored) {
    ResultGrid grid;
    EngineRun r{.session = s, .selection = sel, .output = Output::Display, .grid = &grid};
    const RunReport report = runEngine(engineFor(sel), r);
    EXPECT_EQ(report, RunEnd::Shown);
    notStored = report.figuresNotStored();
    return gridOf(grid);
}

TEST_P(ReadOnlyRun, RanksEveryoneAndStoresNothing) {
    test::LeagueFile league;
    league.setCourse(allHoles(4));
    league.add("ADAMS", 1, holes({4, 5, 3, 4, 6, 4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 6, 4, 5}), 10);
    league.add("BAKER", 1, holes({5, 5, 5, 4, 6, 4, 5, 6, 3, 5, 4, 4, 3, 5, 4, 6, 4, 5}), 14);
    league.add("COOK", 2, holes({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3}), 2);
    ASSERT_EQ(league.session.lockFolder(), LeagueLock::State::Held);

    Session second(league.folder.path());
    ASSERT_EQ(second.lockFolder(), LeagueLock::State::HeldElsewhere);
    ASSERT_TRUE(second.OpenDataFiles().ok());
    ASSERT_TRUE(second.openCompetition("LEAGUE.REC"));
    second.CompetitionPath = "LEAGUE.REC";
    second.CurrentCourseNumber = 1;
    CourseRecord attached;
    ASSERT_TRUE(second.readCurrentCourse(attached));
    const auto before = test::snapshot(league.folder.path());

    bool notStored = false;
    const std::vector<std::string> shown = run(second, GetParam().selection, notStored);
    EXPECT_TRUE(notStored) << "the run says its figures were not stored";
    EXPECT_EQ(test::snapshot(league.folder.path()), before);

    // The copy that writes the folder shows the same result, and stores it.
    bool firstNotStored = true;
    const std::vector<std::string> stored = run(league.session, GetParam().selection, firstNotStored);
    EXPECT_FALSE(firstNotStored);
    EXPECT_EQ(shown, stored);
    EXPECT_NE(test::snapshot(league.folder.path()), before);
    int named = 0;
    for (const std::string& row : shown)
        for (const char* who : {"ADAMS", "BAKER", "COOK"})
            if (row.find(who) != std::string::npos) ++named;
    EXPECT_GE(named, 3) << "every player is in the result";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReadOnlyRun,
    ::testing::Values(Case{"Callaway", {Format::Callaway, Basis::Gross, Grouping::Individual}},
                      Case{"HiddenHoleNet", {Format::HiddenHole, Basis::Net, Grouping::Individual}},
                      Case{"QuotaNet", {Format::QuotaPoints, Basis::Net, Grouping::Individual}},
                      Case{"MatchPlayGross", {Format::MatchPlay, Basis::Gross, Grouping::Individual}},
                      Case{"CallawayGroups", {Format::Callaway, Basis::Gross, Grouping::GroupTotals}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parvane
