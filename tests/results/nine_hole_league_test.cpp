// A night of a nine-hole league and of a league that chose an allowance per format, through
// the engine as the results window runs it.
#include <gtest/gtest.h>

#include <algorithm>

#include "results/best_ball.h"
#include "results/grid_export.h"
#include "results/match_play.h"
#include "results/quota_engine.h"
#include "results/result_grid.h"
#include "results/results_fixture.h"
#include "results/skins_engine.h"
#include "results/stableford_engine.h"
#include "results/standard_engine.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"

namespace parvane::test {
namespace {

// FLAT: par 4 everywhere, each nine 36.0 / 113.
// The holes are numbered odd on the front nine and even on the back, over eighteen holes.
CourseRecord flat() {
    CourseRecord c = courseOf("FLAT", allHoles(4));
    c.HandicapHoles = {1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};
    c.Ratings = {36.0f, 36.0f, 72.0f};
    c.Slopes = {113, 113, 113};
    return c;
}

struct Night : Competition {
    explicit Night(bool whs) {
        LeagueFile::setCourse(flat());
        LeagueSettings league = readLeagueSettings(s.settings);
        league.Whs = whs;
        writeLeagueSettings(s.settings, league);
        EXPECT_TRUE(s.writeSettings());
    }
    LeagueOptions o;
    IndividualResult result;
    // Ranks the selection on the league's options and writes the grid or the printout, as
    // the engine table's Standard entry does.
    void rank(Basis basis, Output output) {
        EngineInput in = select(Standard, basis, Individual);
        result = rankIndividualsFor(in, o);
        if (output == Output::Display) {
            grid.setgrid(s.countPlayers());
            writeIndividualGrid(result, grid);
        } else {
            if (basis == Basis::Gross) {
                addCourseStatistics(in, result);
                store(in);  // the hole averages go to Settings.fpl, as a run commits them
            }
            printout = Printout(1.1);
            printIndividuals(result, printout);
        }
    }
    // A round saved as score entry saves it (nets on eighteen holes at the course handicap),
    // to an index.
    int player(const std::string& name, const Holes& h, float index, int courseHandicap) {
        PlayerRecord p = savedRound(s.currentCourse(), name, 1, h, courseHandicap);
        p.HandicapIndex = index;
        return append(p);
    }
    int gridRowOf(const std::string& text) const {
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.cell(r, 2) == text || grid.cell(r, 2) == " " + text) return r;
        return 0;
    }
};

const Holes kBack = holes({0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4});

// Worked by hand (WHS, FLAT): ANNA 9.0 plays off 5 on the nine (4.5 -> 5), strokes on holes 1
// to 5: 45 - 5 = 40 (her back nine does not count, and on eighteen holes she would have had 9
// strokes on the nine). BEN 2.0 plays off 1: 37 - 1 = 36. CARL played the other nine: ranked
// apart, 4.0 -> 2: 36 - 2 = 34.
TEST(NineHoleLeague, RanksTheLeaguesNineWithTheNinesHandicap) {
    Night n(true);
    n.o.LeagueNines = LeagueOptions::Nines::Front;
    n.player("ANNA", holes({5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 9.0f, 9);
    n.player("BEN", holes({4, 4, 4, 4, 4, 4, 4, 4, 5}), 2.0f, 2);
    n.player("CARL", kBack, 4.0f, 4);
    n.rank(Net, Output::Display);
    EXPECT_EQ(n.rows(1, 4),
              (Lines{"|1| BEN|37|1|36", "|2| ANNA|45|5|40", "||Back nine|||", "|1| CARL|36|2|34"}));
    // Gross on the nine: ANNA's 45, not her 72.
    n.rank(Gross, Output::Display);
    EXPECT_EQ(n.rows(1, 2), (Lines{"1|| BEN|37|1|36", "2|| ANNA|45|5|40"}));
    // The printout shows the nine's holes alone.
    n.rank(Net, Output::Print);
    const Lines lines = n.printout.textLines();
    const auto anna = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.find("ANNA") != std::string::npos; });
    ASSERT_NE(anna, lines.end());
    EXPECT_EQ((anna + 1)->substr(0, 49), "           5  5  5  5  5  5  5  5  5  45         ");
}

// Stableford on a front-nine league scores the nine with the nine's handicap, worked by hand
// (WHS, FLAT, par 4): ANNA 9.0 plays off 5, strokes on holes 1 to 5: nets of 4 there (2 points
// each) and bogeys on 6 to 9 (1 each): 14 net, 9 gross; her back nine of 3s counts for nothing.
// BEN 2.0 plays off 1 on hole 1: 3 + 7 x 2 + 1 = 18. CARL's back nine ranks apart: 4.0 plays off
// 2, strokes on holes 10 and 11 (the back nine's hardest): 3 + 3 + 7 x 2 = 20.
TEST(NineHoleLeague, StablefordScoresTheNineWithTheNinesHandicap) {
    Night n(true);
    n.o.LeagueNines = LeagueOptions::Nines::Front;
    ASSERT_TRUE(writeLeagueTexts(n.s, LeagueTexts{"", n.o}));
    n.player("ANNA", holes({5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 9.0f, 9);
    n.player("BEN", holes({4, 4, 4, 4, 4, 4, 4, 4, 5}), 2.0f, 2);
    n.player("CARL", kBack, 4.0f, 4);
    auto ranked = [&](Basis basis) {
        std::vector<std::string> out;
        const StablefordResult r = computeStableford(n.select(Stableford, basis, Individual));
        for (const StablefordLine& l : r.lines)
            out.push_back(!l.title.empty() ? l.title
                                           : l.name.trimmed() + " " + std::to_string(l.card.total) + " off " +
                                                 std::to_string(l.handicap));
        return out;
    };
    EXPECT_EQ(ranked(Net),
              (std::vector<std::string>{"BEN 18 off 1", "ANNA 14 off 5", "Back nine", "CARL 20 off 2"}));
    EXPECT_EQ(ranked(Gross),
              (std::vector<std::string>{"BEN 17 off 0", "ANNA 9 off 0", "Back nine", "CARL 18 off 0"}));
}

// Either nine: each nine of the night is a field of its own under its title, an
// eighteen-hole card apart after them; a total alone is tied to no nine and not ranked.
TEST(NineHoleLeague, EitherNineRanksEachNineOnItsOwn) {
    Night n(true);
    n.o.LeagueNines = LeagueOptions::Nines::Either;
    n.player("FRONT HIGH", holes({5, 5, 5, 5, 5, 5, 5, 5, 5}), 0.0f, 0);
    n.player("BACK LOW", kBack, 0.0f, 0);
    n.player("FRONT LOW", holes({4, 4, 4, 4, 4, 4, 4, 4, 4}), 0.0f, 0);
    n.player("EIGHTEEN", allHoles(4), 0.0f, 0);
    n.append(savedTotalAlone("TOTAL ONLY", 1, 40, 0));
    n.rank(Gross, Output::Display);
    EXPECT_EQ(n.rows(1, 9),
              (Lines{"||Front nine|||", "1|| FRONT LOW|36|0|36", "2|| FRONT HIGH|45|0|45", "||Back nine|||",
                     "1|| BACK LOW|36|0|36", "||Eighteen holes|||", "1|| EIGHTEEN|72|0|72",
                     "||Not ranked: total only \x97 1 player|||", "|| TOTAL ONLY|||"}));
    // The CSV carries each title as a row of its own.
    const std::string csv = gridCsv(n.grid).text();
    EXPECT_NE(csv.find("Front nine,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Back nine,"), std::string::npos) << csv;
}

// Callaway on a front-nine league scores the nine by the nine-hole table: a 45 whose 9 is
// capped at double par is an adjusted 44, where the table deducts the whole worst hole, 8: net
// 36. The card's back nine (all 3s) counts for nothing, and its lines show the nine.
TEST(NineHoleLeague, CallawayScoresTheNine) {
    Night n(false);
    n.o.LeagueNines = LeagueOptions::Nines::Front;
    n.player("ANNA", holes({9, 5, 5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0.0f, 0);
    EngineInput in = n.select(Callaway, Net, Individual);
    const IndividualResult r = rankIndividualsFor(in, n.o);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines[0].gross, 45);
    EXPECT_EQ(r.lines[0].holes, holes({9, 5, 5, 5, 5, 4, 4, 4, 4}));
    EXPECT_EQ(r.lines[0].handicap, 8);
    EXPECT_EQ(r.lines[0].net, 36);
}

// Net skins on a front-nine league at a skins allowance of 50 %: without an index ANNA (10)
// plays off half her handicap on the nine, 5, and half of that, 2.5 -> 3: strokes on holes 1
// to 3, which she halves with BEN (0); BEN's 4s take holes 4 to 9. ANNA's 3s on the back nine,
// which the league does not play, win nothing.
TEST(NineHoleLeague, NetSkinsPlayTheNineAtTheSkinsAllowance) {
    Night n(false);
    n.o = withRecommendedAllowances({});
    n.o.AllowanceSkins = 50;
    n.o.LeagueNines = LeagueOptions::Nines::Front;
    n.player("ANNA", holes({5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0.0f, 10);
    n.player("BEN", holes({4, 4, 4, 4, 4, 4, 4, 4, 4, 9, 9, 9, 9, 9, 9, 9, 9, 9}), 0.0f, 0);
    EngineInput in = n.select(Skins, Net, Individual);
    const std::optional<SkinsResult> r = findSkinsFor(in, n.o);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->tables.size(), 1u);
    std::vector<int> won;
    for (const Skin& k : r->tables[0]) {
        won.push_back(k.hole);
        EXPECT_EQ(k.winner.trimmed(), "BEN");
    }
    EXPECT_EQ(won, (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(r->allowanceNote, "Allowance 50%");
}

// Quota points on a front-nine league: ANNA's par on each of the nine is 2 points a hole, 18;
// her back-nine birdies count for nothing. CARL played the back nine: apart, under its title.
TEST(NineHoleLeague, QuotaPointsScoreTheNine) {
    Night n(false);
    n.o.LeagueNines = LeagueOptions::Nines::Front;
    n.player("ANNA", holes({4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0.0f, 0);
    n.player("CARL", kBack, 0.0f, 0);
    EngineInput in = n.select(QuotaPoints, Gross, Individual);
    const QuotaIndividualResult r = rankQuotaIndividualsFor(in, n.o);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].name.trimmed(), "ANNA");
    EXPECT_EQ(r.lines[0].points, 18);
    EXPECT_EQ(r.lines[1].title, "Back nine");
    EXPECT_EQ(r.lines[2].name.trimmed(), "CARL");
    EXPECT_EQ(r.lines[2].points, 18);
}

// The course statistics of a nine-hole league average the nine its cards count.
TEST(NineHoleLeague, CourseStatisticsAreOfTheNine) {
    Night n(false);
    n.o.LeagueNines = LeagueOptions::Nines::Front;
    n.player("ANNA", holes({3, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3}), 0.0f, 0);
    n.rank(Gross, Output::Print);
    EXPECT_FLOAT_EQ(n.s.settings.HoleAverages[0], 3.0f);
    EXPECT_FLOAT_EQ(n.s.settings.HoleAverages[9], 0.0f);
    const Lines lines = n.printout.textLines();
    EXPECT_NE(std::find_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("PARS: 0    BIRDIES: 1 ") != std::string::npos; }),
              lines.end());
}

// A league that chose its allowances nets stroke play at 95 %: 20 x 95 % = 19, 90 - 19 = 71,
// where its one allowance of 100 % gives 70. The ranking says which it used.
TEST(FormatAllowance, StrokePlayAt95AgainstTheOneAllowance) {
    Night n(false);
    n.player("DORA", allHoles(5), 0.0f, 20);
    n.rank(Net, Output::Display);
    EXPECT_EQ(n.rows(1, 2), (Lines{"|1| DORA|90|20|70", "|||||"}));

    n.o = withRecommendedAllowances({});
    n.rank(Net, Output::Display);
    EXPECT_EQ(n.rows(0, 3),
              (Lines{"GR|NT|PLAYER|GRS|PH|NET", "|1| DORA|90|19 (20)|71", "||Allowance 95%|||", "|||||"}));
    const std::string csv = gridCsv(n.grid).text();
    EXPECT_NE(csv.find("Allowance 95%,"), std::string::npos) << csv;
    n.rank(Net, Output::Print);
    const Lines lines = n.printout.textLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  Allowance 95%"), lines.end());
    // A gross ranking takes no allowance and says none.
    n.rank(Gross, Output::Display);
    EXPECT_EQ(n.gridRowOf("Allowance 95%"), 0);
}

// Best ball at the four-ball allowance of 85 %: 20 -> 17 and 10 -> 8.5 -> 9. Both play 5s on
// FLAT: at 17 the first has a stroke on every hole but the 18th-hardest, so the group's best
// is 4 on seventeen holes and 5 on the last: 73 (70 at the whole handicaps, where 20 gives two
// strokes on the two hardest holes).
TEST(FormatAllowance, BestBallAt85) {
    Night n(false);
    n.player("ANNA", allHoles(5), 0.0f, 20);
    n.player("BEN", allHoles(5), 0.0f, 10);
    EngineInput in = n.select(BestBall, Net, GroupTotals);
    EXPECT_EQ(computeBestBallFor(in, {}).groups.at(0).total, 70);
    const BestBallResult r = computeBestBallFor(in, withRecommendedAllowances({}));
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_EQ(r.groups[0].total, 73);
    EXPECT_EQ(r.groups[0].members[0].handicap, 17);
    EXPECT_EQ(r.groups[0].members[1].handicap, 9);
    n.grid.setgrid(2);
    writeBestBallGrid(r, n.grid);
    EXPECT_GT(n.gridRowOf("Allowance 85%"), 0);
    const std::string csv = gridCsv(n.grid).text();
    EXPECT_NE(csv.find("Allowance 85%,"), std::string::npos) << csv;
}

// Match play at its allowance plays each pair off the difference: ANNA (10) receives 6 from
// BEN (4), on the six hardest holes, where at the whole handicaps both receive theirs. ANNA
// scores 5 on the four hardest holes and 9 elsewhere, BEN 4 everywhere: at the whole
// handicaps BEN wins all 18 (3 against 4 on the four hardest); off the difference those four
// are halved (4 against 4), and BEN wins 14.
TEST(FormatAllowance, MatchPlayOffTheDifference) {
    Night n(false);
    // The four hardest holes of FLAT: 1 and 2 (numbered 1 and 3), 10 and 11 (2 and 4).
    Holes anna = allHoles(9);
    for (std::size_t h : {0u, 1u, 9u, 10u}) anna[h] = 5;
    n.player("ANNA", anna, 0.0f, 10);
    n.player("BEN", allHoles(4), 0.0f, 4);
    EngineInput in = n.select(MatchPlay, Net, Individual);
    const MatchPlayResult whole = computeMatchPlayFor(in, {});
    ASSERT_FALSE(whole.lines.empty());
    EXPECT_EQ(whole.lines[0].name.trimmed(), "BEN");
    EXPECT_EQ(whole.lines[0].points, 18);
    const MatchPlayResult difference = computeMatchPlayFor(in, withRecommendedAllowances({}));
    ASSERT_FALSE(difference.lines.empty());
    EXPECT_EQ(difference.lines[0].points, 14);
    EXPECT_EQ(difference.lines.back().title, "Allowance 100% of the difference");
    // Gross match play takes no handicap and says no allowance.
    const MatchPlayResult gross =
        computeMatchPlayFor(n.select(MatchPlay, Gross, Individual), withRecommendedAllowances({}));
    EXPECT_EQ(gross.lines[0].points, 18);
    EXPECT_TRUE(gross.lines.back().title.empty());
}

}  // namespace
}  // namespace parvane::test
