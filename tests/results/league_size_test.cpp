#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "report/report_text.h"
#include "results/best_ball.h"
#include "results/engine_dispatch.h"
#include "results/group_totals.h"
#include "results/match_play.h"
#include "results/quota_engine.h"
#include "results/results_fixture.h"
#include "results/skins_engine.h"
#include "results/standard_engine.h"
#include "storage/session.h"
#include "storage/text.h"

namespace parvane::test {
namespace {

// A large league with one small group worked by hand in its highest group. Pars 4.
//   ALPHA   4 on every hole                  72
//   BRAVO   3 on hole 1, then 4              71
//   CHARLIE 5 on every hole                  90
// Best ball 3 + 17 x 4 = 71; the standard group total 72 + 71 + 90 = 233. Skins within the
// group: hole 1 to BRAVO alone (on every other hole ALPHA and BRAVO tie). Match play within
// the group: BRAVO wins hole 1 from ALPHA and all 18 from CHARLIE (19), ALPHA all 18 from
// CHARLIE (18), CHARLIE nothing (not listed).
// Everyone else shoots 7 on every hole (126) and goes round the other groups in turn, so a
// league of fewer fillers than groups leaves groups empty.
struct SizeCase {
    const char* what;
    int players;
    int groups;
};

class LeagueOfSize : public ::testing::TestWithParam<SizeCase> {
protected:
    void SetUp() override {
        const SizeCase& c = GetParam();
        league.setCourse(allHoles(4));
        std::vector<PlayerRecord> records;
        const int fillers = c.players - 3;
        for (int i = 0; i < fillers; ++i) {
            const int group = 1 + i % (c.groups - 1);
            records.push_back(savedRound(league.s.currentCourse(), "FILLER " + std::to_string(i + 1), group,
                                         allHoles(7), 0));
            filled.insert(group);
            ++members[group];
        }
        // The worked group sits in the middle of the file, its members apart.
        const auto at = [&](int k) { return records.begin() + std::min<int>(fillers, k * fillers / 3); };
        records.insert(at(2), savedRound(league.s.currentCourse(), "CHARLIE", c.groups, allHoles(5), 0));
        Holes bravo = allHoles(4);
        bravo[0] = 3;
        records.insert(at(1), savedRound(league.s.currentCourse(), "BRAVO", c.groups, bravo, 0));
        records.insert(at(0), savedRound(league.s.currentCourse(), "ALPHA", c.groups, allHoles(4), 0));
        filled.insert(c.groups);
        members[c.groups] = 3;
        ASSERT_TRUE(league.s.competitionFile.replaceAll(records));
        ASSERT_EQ(league.s.countPlayers(), c.players);
    }

    // The group of the worked example; when the result leaves it out, a failure and an empty
    // group (whose figures then fail their checks too) instead of reading past the end.
    template <class Group>
    Group worked(const std::vector<Group>& groups) {
        const auto it = std::find_if(groups.begin(), groups.end(),
                                     [&](const Group& g) { return g.group == GetParam().groups; });
        if (it == groups.end()) {
            ADD_FAILURE() << "group " << GetParam().groups << " is not ranked";
            return Group{};
        }
        return *it;
    }
    // Every group with players ranked once, lowest total first (after the most cards, where
    // the result ranks on the cards returned).
    template <class Group>
    void expectEveryFilledGroupOnceInOrder(const std::vector<Group>& groups, bool byCards = false) {
        std::set<int> listed;
        for (const Group& g : groups) {
            EXPECT_TRUE(listed.insert(g.group).second) << "group " << g.group << " twice";
            EXPECT_EQ(static_cast<int>(g.members.size()), members[g.group]) << "group " << g.group;
        }
        EXPECT_EQ(listed, filled);
        EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end(), [byCards](const Group& a, const Group& b) {
            if (byCards && a.cards != b.cards) return a.cards > b.cards;
            return a.total < b.total;
        }));
    }

    Competition league;
    std::set<int> filled;
    std::map<int, int> members;
};

TEST_P(LeagueOfSize, TheIndividualRankingHoldsEveryPlayerWithTheWorkedOnesFirst) {
    EngineInput in = league.select(Standard, Gross, Individual);
    const IndividualResult r = rankIndividuals(in);
    ASSERT_EQ(static_cast<int>(r.lines.size()), GetParam().players);
    EXPECT_EQ(trimSpaces(r.lines[0].name), "BRAVO");
    EXPECT_EQ(trimSpaces(r.lines[1].name), "ALPHA");
    EXPECT_EQ(trimSpaces(r.lines[2].name), "CHARLIE");
    EXPECT_EQ(r.lines[0].gross, 71);
    EXPECT_EQ(r.lines[2].gross, 90);
    EXPECT_EQ(r.lines.back().gross, 126);

    // The grid grows to every player: none is cut off at a fixed row count.
    ASSERT_EQ(league.runSelection(Standard, Gross, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(league.grid.cell(1, 2), " BRAVO");
    EXPECT_EQ(league.grid.cell(GetParam().players, 3), "126");
}

TEST_P(LeagueOfSize, WithinGroupsTheWorkedGroupComesLastAfterAGapForEveryGroup) {
    ASSERT_EQ(league.runSelection(Standard, Gross, WithinGroups, Output::Display), RunEnd::Shown);
    int gaps = 0;
    int bravoRow = 0;
    const int lastRow = GetParam().players + GetParam().groups;
    for (int row = 1; row <= lastRow; ++row) {
        if (league.grid.cell(row, 2).empty()) ++gaps;
        if (league.grid.cell(row, 2) == " BRAVO") bravoRow = row;
    }
    EXPECT_EQ(gaps, GetParam().groups);
    EXPECT_EQ(bravoRow, lastRow - 3);
    EXPECT_EQ(league.column(2, bravoRow, lastRow),
              (std::vector<std::string>{" BRAVO", " ALPHA", " CHARLIE", ""}));
}

TEST_P(LeagueOfSize, BestBallAndTheStandardGroupTotalRankEveryGroup) {
    EngineInput best = league.select(BestBall, Gross, Individual);
    const BestBallResult b = computeBestBall(best);
    expectEveryFilledGroupOnceInOrder(b.groups);
    EXPECT_EQ(worked(b.groups).total, 71);
    EXPECT_EQ(worked(b.groups).holeValues[0], 3);

    EngineInput standard = league.select(Standard, Gross, GroupTotals);
    const BestBallResult s = computeBestBall(standard);
    expectEveryFilledGroupOnceInOrder(s.groups, true);
    EXPECT_EQ(worked(s.groups).total, 233);
}

TEST_P(LeagueOfSize, CallawayAndQuotaGroupTotalsRankEveryGroup) {
    EngineInput callaway = league.select(Callaway, Gross, GroupTotals);
    const GroupTotalsResult c = computeGroupTotals(callaway);
    expectEveryFilledGroupOnceInOrder(c.groups, true);
    EXPECT_EQ(worked(c.groups).total, 233);

    EngineInput quota = league.select(QuotaPoints, Gross, GroupTotals);
    const QuotaGroupResult q = rankQuotaGroups(quota);
    // The fillers' triple bogeys earn no points, and a group without points is not ranked.
    ASSERT_EQ(q.groups.size(), 1u);
    EXPECT_EQ(q.groups[0].group, GetParam().groups);
    EXPECT_EQ(q.groups[0].members.size(), 3u);
}

TEST_P(LeagueOfSize, SkinsAndMatchPlayWithinTheWorkedGroup) {
    EngineInput skins = league.select(Skins, Gross, WithinGroups);
    const std::optional<SkinsResult> k = findSkins(skins);
    ASSERT_TRUE(k);
    ASSERT_EQ(static_cast<int>(k->tables.size()), GetParam().groups);
    const std::vector<Skin>& workedSkins = k->tables.back();
    ASSERT_EQ(workedSkins.size(), 1u);
    EXPECT_EQ(workedSkins[0].hole, 1);
    EXPECT_EQ(workedSkins[0].score, 3);
    EXPECT_EQ(workedSkins[0].winner.trimmed(), "BRAVO");

    EngineInput match = league.select(MatchPlay, Gross, WithinGroups);
    const MatchPlayResult m = computeMatchPlay(match);
    std::map<std::string, int> points;
    std::vector<MatchPlayLine> listed;
    int titles = 0, notRanked = 0;
    for (const MatchPlayLine& l : m.lines) {
        titles += l.group > 0;
        notRanked += !l.title.empty() || l.unranked;
        if (!l.gap && l.group == 0 && l.title.empty() && !l.unranked) {
            points[l.name.trimmed()] = l.points;
            listed.push_back(l);
        }
    }
    EXPECT_EQ(points["BRAVO"], 19);
    EXPECT_EQ(points["ALPHA"], 18);
    EXPECT_EQ(points.count("CHARLIE"), 0u);
    // Each group is ranked on its own, so the worked group's two (the last group) are 1 and 2.
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed.back().name.trimmed(), "ALPHA");
    EXPECT_EQ(listed.back().position, 2);
    // A title and a gap a group, then the players who won no hole, named.
    EXPECT_EQ(static_cast<int>(m.lines.size() - listed.size()), 2 * titles + notRanked);
}

// Every engine on paper: each page within the page, each later page opening with its
// heading again, every group summary with its number in the three columns it has.
TEST_P(LeagueOfSize, EveryPrintoutBreaksItsPagesAndPrintsEveryGroupNumber) {
    for (const Selection& cell : everySelection()) {
        if (engineFor(cell) == EngineId::None) continue;
        SCOPED_TRACE(competitionName(cell.format) + "/" + groupMethodName(cell.grouping) +
                     (cell.gross() ? " gross" : " net"));
        league.printout = Printout(1.1);
        const RunEnd end = league.runSelection(cell.format, cell.basis, cell.grouping, Output::Print).end;
        if (end != RunEnd::Printed) continue;  // a season run with no games, for one
        const auto& pages = league.printout.pages();
        ASSERT_FALSE(pages.empty());
        std::string firstHeader;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            ASSERT_FALSE(pages[n].lines.empty());
            for (const Printout::Line& l : pages[n].lines) EXPECT_LE(l.y, Printout::PageHeight);
            if (n + 1 < pages.size()) {
                EXPECT_GE(pages[n].lines.size(), 20u) << "page " << n + 1;
            }
            if (n > 0) {
                EXPECT_DOUBLE_EQ(pages[n].lines[0].y, Printout::TopMargin);
                EXPECT_NE(pages[n].lines[0].markup().find("<b>"), std::string::npos) << "page " << n + 1;
            }
        }
        // The group number stands right-aligned before SUMMARY: one digit or two, SUMMARY keeps its column.
        std::set<std::size_t> summaryColumns;
        bool highest = false;
        for (const std::string& line : league.printout.textLines()) {
            const std::size_t at = line.find("SUMMARY");
            if (at == std::string::npos) continue;
            summaryColumns.insert(at);
            if (trimSpaces(line.substr(0, at)) == std::to_string(GetParam().groups)) highest = true;
        }
        const bool groupTotals =
            cell.format == BestBall ||
            (cell.grouping == Grouping::GroupTotals && cell.format != Skins && cell.format != MatchPlay);
        EXPECT_EQ(highest, groupTotals);
        EXPECT_LE(summaryColumns.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LeagueOfSize,
                         ::testing::Values(SizeCase{"13 players in 5 groups", 13, 5},
                                           SizeCase{"13 players in 12 groups, some empty", 13, 12},
                                           SizeCase{"100 players in 5 groups", 100, 5},
                                           SizeCase{"100 players in 12 groups", 100, 12},
                                           SizeCase{"100 players in 20 groups", 100, 20},
                                           SizeCase{"240 players in 12 groups", 240, 12},
                                           SizeCase{"240 players in 20 groups", 240, 20}),
                         caseName);

}  // namespace
}  // namespace parvane::test
