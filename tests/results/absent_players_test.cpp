#include <gtest/gtest.h>

#include <algorithm>

#include "results/best_ball.h"
#include "results/grid_export.h"
#include "results/match_play.h"
#include "results/results_fixture.h"
#include "storage/league_texts.h"

namespace parvane::test {
namespace {

using Rule = LeagueOptions::AbsentRule;

// Par 4 on every hole, handicaps 0. Group 1: ANNE's 72, and ABE in play without a card.
// Group 2: BOB threes out and sixes in, BEA the other way round (81 each, best ball 54).
// Group 3: CARL's 72, CY's 90, and CAL in play without a card. DON of group 3 is not in
// play and has no card either: he is not absent.
struct AbsentNight : Competition {
    explicit AbsentNight(Rule rule, int penalty = 0, int anneHandicap = 0,
                         LeagueOptions::AbsentMatchRule match = LeagueOptions::AbsentMatchRule::None) {
        setCourse(allHoles(4));
        LeagueTexts t;
        t.options.Absent = rule;
        t.options.AbsentPenalty = penalty;
        t.options.AbsentMatch = match;
        EXPECT_TRUE(writeLeagueTexts(s, t));
        add("ANNE", 1, allHoles(4), anneHandicap);
        add("ABE", 1, Holes{}, 0);
        add("BOB", 2, holes({3, 3, 3, 3, 3, 3, 3, 3, 3, 6, 6, 6, 6, 6, 6, 6, 6, 6}), 0);
        add("BEA", 2, holes({6, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0);
        add("CARL", 3, allHoles(4), 0);
        add("CY", 3, allHoles(5), 0);
        add("CAL", 3, Holes{}, 0);
        add("DON", 3, Holes{}, 0, false);
    }
};

// A player's holes won, or -1 when he takes no place.
int pointsOf(const MatchPlayResult& r, const std::string& name) {
    for (const MatchPlayLine& l : r.lines)
        if (!l.gap && !l.unranked && l.title.empty() && l.group == 0 && l.name.trimmedRight() == name)
            return l.points;
    return -1;
}

struct Ranked {
    std::vector<int> groups;
    std::vector<int> totals;
};

Ranked ranked(const BestBallResult& r) {
    Ranked out;
    for (const BestBallGroup& g : r.groups) {
        out.groups.push_back(g.group);
        out.totals.push_back(g.total);
    }
    return out;
}

struct Case {
    const char* what;
    Format format;
    Rule rule;
    int penalty;
    std::vector<int> groups;
    std::vector<int> totals;
};

class AbsentRules : public ::testing::TestWithParam<Case> {};

TEST_P(AbsentRules, GroupsAreCompletedAndRankedByTheLeaguesRule) {
    const Case& c = GetParam();
    AbsentNight night(c.rule, c.penalty);
    const BestBallResult r = computeBestBall(night.select(c.format, Gross, GroupTotals));
    const Ranked got = ranked(r);
    EXPECT_EQ(got.groups, c.groups);
    EXPECT_EQ(got.totals, c.totals);
}

// Worked by hand from the night above.
const Case kCases[] = {
    // No rule: the standard total ranks by cards returned first (2, 2, 1), as it always has.
    {"StandardNoRule", Standard, Rule::None, 0, {2, 3, 1}, {162, 162, 72}},
    // Par 72 plus 2 for ABE and for CAL: 72+74, 81+81, 72+90+74.
    {"StandardCourse", Standard, Rule::Course, 2, {1, 2, 3}, {146, 162, 236}},
    // ANNE's 72 twice. Group 3 has three players: no rule for it, so it ranks after the
    // completed groups on its two cards.
    {"StandardPartner", Standard, Rule::Partner, 0, {1, 2, 3}, {144, 162, 162}},
    // CAL plays 4.5 rounded up to 5 on every hole: 72+90+90.
    {"StandardAverage", Standard, Rule::Average, 0, {1, 2, 3}, {144, 162, 252}},
    // One card each, the fewest returned: ANNE 72, CARL 72, then BOB's 81 (BEA's equal 81
    // comes later in the file).
    {"StandardBestCards", Standard, Rule::BestCards, 0, {1, 3, 2}, {72, 72, 81}},
    {"BestBallNoRule", BestBall, Rule::None, 0, {2, 1, 3}, {54, 72, 72}},
    // A par card beats nobody's 4s, but the penalty stands.
    {"BestBallCourse", BestBall, Rule::Course, 2, {2, 1, 3}, {54, 74, 74}},
    {"BestBallPartner", BestBall, Rule::Partner, 0, {2, 1, 3}, {54, 72, 72}},
    {"BestBallAverage", BestBall, Rule::Average, 0, {2, 1, 3}, {54, 72, 72}},
    // Group 2 keeps BOB's card alone: his threes and sixes make 81.
    {"BestBallBestCards", BestBall, Rule::BestCards, 0, {1, 3, 2}, {72, 72, 81}},
};
INSTANTIATE_TEST_SUITE_P(Worked, AbsentRules, ::testing::ValuesIn(kCases), caseName);

TEST(AbsentPlayers, TheCourseRuleIsParAtHandicapZeroOnANetSort) {
    // ANNE's net takes her strokes; ABE's stand-in gets none: 72.
    AbsentNight night(Rule::Course, 0, 18);
    const BestBallResult r = computeBestBall(night.select(Standard, Net, GroupTotals));
    ASSERT_FALSE(r.groups.empty());
    EXPECT_EQ(r.groups[0].group, 1);
    ASSERT_LT(r.groups[0].members[0].net, 72);
    EXPECT_EQ(r.groups[0].total, r.groups[0].members[0].net + 72);
    EXPECT_EQ(r.groups[0].cards, 1);  // the cards returned, as the summary says
}

TEST(AbsentPlayers, OnAFrontNineLeagueTheStandInPlaysTheFrontNine) {
    Competition c;
    c.setCourse(allHoles(4));
    LeagueTexts t;
    t.options.LeagueNines = LeagueOptions::Nines::Front;
    t.options.Absent = Rule::Course;
    t.options.AbsentMatch = LeagueOptions::AbsentMatchRule::AgainstPar;
    ASSERT_TRUE(writeLeagueTexts(c.s, t));
    c.add("ANNE", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
    c.add("ABE", 1, Holes{}, 0);
    c.add("BOB", 2, holes({3, 5, 5, 5, 5, 5, 5, 5, 5}), 0);
    const BestBallResult r = computeBestBall(c.select(Standard, Gross, GroupTotals));
    EXPECT_EQ(ranked(r).groups, (std::vector<int>{2, 1}));
    EXPECT_EQ(ranked(r).totals, (std::vector<int>{43, 36 + 36}));
    // BOB's three on the first hole beats the stand-in's par there, and nothing on the back
    // nine the league does not play.
    const MatchPlayResult m = computeMatchPlay(c.select(MatchPlay, Gross, Individual));
    EXPECT_EQ(pointsOf(m, "BOB"), 2);  // the first hole against ANNE and against ABE's par
}

TEST(AbsentPlayers, BestBallMarksOnlyTheGroupsTheRuleCouldNotComplete) {
    AbsentNight course(Rule::Course, 0);
    const BestBallResult completed = computeBestBall(course.select(BestBall, Gross, GroupTotals));
    EXPECT_TRUE(std::none_of(completed.groups.begin(), completed.groups.end(),
                             [](const BestBallGroup& g) { return g.short_; }));
    // Group 3's three players are beyond the partner's rule: it stays incomplete, and with
    // two cards it is as short as nobody.
    AbsentNight partner(Rule::Partner, 0);
    const BestBallResult r = computeBestBall(partner.select(BestBall, Gross, GroupTotals));
    for (const BestBallGroup& g : r.groups) {
        EXPECT_EQ(g.incomplete, g.group == 3) << g.group;
        EXPECT_FALSE(g.short_) << g.group;
    }
    // Without a rule ANNE alone is short of the two-card groups.
    AbsentNight none(Rule::None);
    const BestBallResult plain = computeBestBall(none.select(BestBall, Gross, GroupTotals));
    for (const BestBallGroup& g : plain.groups) EXPECT_EQ(g.short_, g.group == 1) << g.group;
}

TEST(AbsentPlayers, TheResultNamesTheAbsenteesAndTheRuleOnScreenAndPaper) {
    AbsentNight night(Rule::Course, 2);
    const std::string note = "Absent players: ABE, CAL; the course played for each: par plus 2";
    EXPECT_EQ(computeBestBall(night.select(Standard, Gross, GroupTotals)).absentNote, note);
    ASSERT_EQ(night.runSelection(Standard, Gross, GroupTotals, Output::Display), RunEnd::Shown);
    bool shown = false;
    for (int row = 0; row < 40; ++row) shown = shown || night.grid.cell(row, 2) == note;
    EXPECT_TRUE(shown);
    EXPECT_NE(gridCsv(night.grid).text().find(note), std::string::npos);  // and in the exported file
    ASSERT_EQ(night.runSelection(BestBall, Gross, GroupTotals, Output::Print), RunEnd::Printed);
    const auto lines = night.printout.textLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.find(note) != std::string::npos; }));

    // No rule: no note, and the best-cards rule tells its N even on a night without absentees.
    EXPECT_EQ(computeBestBall(AbsentNight(Rule::None).select(Standard, Gross, GroupTotals)).absentNote, "");
    EXPECT_EQ(computeBestBall(AbsentNight(Rule::BestCards).select(Standard, Gross, GroupTotals)).absentNote,
              "Absent players: ABE, CAL; each group's best 1 cards counted");
}

using MatchRule = LeagueOptions::AbsentMatchRule;

TEST(AbsentPlayers, MatchPlayAgainstAnAbsentPlayerFollowsTheLeaguesRule) {
    // Individually ANNE, BOB and CARL each win 36 holes of the six cards; within groups BOB
    // takes BEA's front nine and CARL all of CY's holes, ANNE none. ABE and CAL are absent:
    // a lost match gives each of his opponents all 18 holes; par (4) loses to BOB's front-nine
    // threes and ties everyone else's fours.
    const struct {
        const char* what;
        Grouping grouping;
        MatchRule rule;
        int anne, bob, carl;
    } cases[] = {
        {"no rule", Individual, MatchRule::None, 36, 36, 36},
        {"lost", Individual, MatchRule::Lost, 72, 72, 72},
        {"halved", Individual, MatchRule::Halved, 36, 36, 36},
        {"par", Individual, MatchRule::AgainstPar, 36, 54, 36},
        {"no rule within groups", WithinGroups, MatchRule::None, -1, 9, 18},
        {"lost within groups", WithinGroups, MatchRule::Lost, 18, 9, 36},
        {"par within groups", WithinGroups, MatchRule::AgainstPar, -1, 9, 18},
    };
    for (const auto& c : cases) {
        AbsentNight night(Rule::None, 0, 0, c.rule);
        const MatchPlayResult r = computeMatchPlay(night.select(MatchPlay, Gross, c.grouping));
        EXPECT_EQ(pointsOf(r, "ANNE"), c.anne) << c.what;
        EXPECT_EQ(pointsOf(r, "BOB"), c.bob) << c.what;
        EXPECT_EQ(pointsOf(r, "CARL"), c.carl) << c.what;
        EXPECT_EQ(pointsOf(r, "ABE"), -1) << c.what;  // a stand-in wins nothing of its own
        const bool noted = std::any_of(r.lines.begin(), r.lines.end(), [](const MatchPlayLine& l) {
            return l.title.rfind("Absent players: ABE, CAL; their matches ", 0) == 0;
        });
        EXPECT_EQ(noted, c.rule != MatchRule::None) << c.what;
    }
}

}  // namespace
}  // namespace parvane::test
