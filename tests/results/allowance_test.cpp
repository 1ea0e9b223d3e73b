/*
 * Checks which handicap allowance a format and grouping get from the league's figures, and the
 * note printed for it. One parameterised test takes its rows through allowanceFor and hands the
 * result to allowanceNote, so the figure and its wording are checked together. The plain test at
 * the end covers a league left at its defaults and option values outside 1 to 100, and asks
 * netsAsStored whether the stored nets can still be used.
 */
#include "results/allowance.h"

#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

struct AllowanceCase {
    const char* what;
    Format format;
    Grouping grouping;
    // False leaves the options at their defaults, so the league's 80 is expected wherever the
    // format takes an allowance; true first passes them through withRecommendedAllowances.
    bool chosen;
    // Compared as a whole. In the rows below the third value is true only for chosen match play,
    // whose note ends in "of the difference", and the fourth only where a chosen allowance
    // applies.
    Allowance allowance;
    const char* note;
};
class AllowanceTable : public ::testing::TestWithParam<AllowanceCase> {};

// The league's one allowance is 80 %; the allowances it may choose are the recommended ones,
// skins at 70 %.
TEST_P(AllowanceTable, EachFormatTakesItsOwnOnceChosen) {
    const AllowanceCase& k = GetParam();
    LeagueSettings league;
    league.AllowancePercent = 80;
    LeagueOptions o;
    if (k.chosen) o = withRecommendedAllowances(o);
    // Set after the recommended values so that 70 stands whatever they hold for skins. It is set
    // in the unchosen rows too, where skins must still give 80: the format's own figure counts
    // only once allowances are chosen.
    o.AllowanceSkins = 70;
    const Allowance a = allowanceFor(k.format, k.grouping, o, league);
    EXPECT_EQ(a, k.allowance);
    EXPECT_EQ(allowanceNote(a), k.note);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AllowanceTable,
    ::testing::Values(
        AllowanceCase{"one allowance for stroke play",
                      Standard,
                      Individual,
                      false,
                      {true, 80, false, false},
                      "Allowance 80%"},
        AllowanceCase{"one allowance for best ball",
                      BestBall,
                      GroupTotals,
                      false,
                      {true, 80, false, false},
                      "Allowance 80%"},
        // Match play has always netted every player with his own handicap.
        AllowanceCase{"one allowance for match play",
                      MatchPlay,
                      Individual,
                      false,
                      {true, 80, false, false},
                      "Allowance 80%"},
        AllowanceCase{
            "one allowance for skins", Skins, Individual, false, {true, 80, false, false}, "Allowance 80%"},
        AllowanceCase{"callaway takes none", Callaway, Individual, false, {false, 0, false, false}, ""},
        AllowanceCase{"stroke play 95", Standard, Individual, true, {true, 95, false, true}, "Allowance 95%"},
        AllowanceCase{"stroke play within groups 95",
                      Standard,
                      WithinGroups,
                      true,
                      {true, 95, false, true},
                      "Allowance 95%"},
        AllowanceCase{"best ball 85", BestBall, GroupTotals, true, {true, 85, false, true}, "Allowance 85%"},
        AllowanceCase{"match play of the difference",
                      MatchPlay,
                      Individual,
                      true,
                      {true, 100, true, true},
                      "Allowance 100% of the difference"},
        AllowanceCase{
            "skins as the league decides", Skins, Individual, true, {true, 70, false, true}, "Allowance 70%"},
        AllowanceCase{"callaway chosen takes none", Callaway, Individual, true, {false, 0, false, false}, ""},
        AllowanceCase{"hidden hole takes none", HiddenHole, Individual, true, {false, 0, false, false}, ""},
        // Quota points have no allowance of their own and keep the one.
        AllowanceCase{
            "quota keeps the one", QuotaPoints, Individual, true, {true, 80, false, false}, "Allowance 80%"}),
    caseName);

TEST(Allowance, FullHandicapOfAnUnchosenLeagueNeedsNoNoteAndHostileFiguresStayPercentages) {
    LeagueSettings league;
    LeagueOptions o;
    EXPECT_EQ(allowanceNote(allowanceFor(Standard, Individual, o, league)), "");
    EXPECT_TRUE(netsAsStored(allowanceFor(Standard, Individual, o, league), league));
    // Switches the choice on directly, without the recommended values, so the two figures below
    // reach allowanceFor as written: 0 is raised to 1 and 4000 is cut to 100.
    o.AllowancesChosen = true;
    o.AllowanceStroke = 0;
    o.AllowanceSkins = 4000;
    EXPECT_EQ(allowanceFor(Standard, Individual, o, league).percent, 1);
    EXPECT_EQ(allowanceFor(Skins, Individual, o, league).percent, 100);
    // A chosen 100 % is still said: the league chose it.
    EXPECT_EQ(allowanceNote(allowanceFor(Skins, Individual, o, league)), "Allowance 100%");
    // Match play now nets from the difference, so even at 100 percent the stored nets do not
    // serve.
    EXPECT_FALSE(netsAsStored(allowanceFor(MatchPlay, Individual, o, league), league));
}

}  // namespace
}  // namespace parvane::test
