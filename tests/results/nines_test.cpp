#include "results/nines.h"

#include <gtest/gtest.h>

#include "handicap/handicap.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

using enum PlayedOn;

// FLAT: par 4 everywhere, handicap numbers 1 to 18 in hole order, each nine 36.0 / 113.
CourseRecord flat() {
    CourseRecord c = courseOf("FLAT", allHoles(4));
    c.Ratings = {36.0f, 36.0f, 72.0f};
    c.Slopes = {113, 113, 113};
    return c;
}
// A course whose front nine is rated 35.5 / 120 and whose back nine has no rating of its own.
CourseRecord ratedFrontOnly() {
    CourseRecord c = courseOf("ELM", allHoles(4));
    c.Ratings = {35.5f, 0.0f, 71.0f};
    c.Slopes = {120, 0, 130};
    return c;
}

struct NineHandicapCase {
    const char* what;
    HandicapMethod method;
    CourseRecord course;
    long long indexTenths;
    bool hasIndex;
    int courseHandicap;  // the eighteen-hole course handicap the round was typed with
    PlayedOn on;
    int percent;
    int nineCourseHandicap;
    int playingHandicap;
};

class NineHandicapTable : public ::testing::TestWithParam<NineHandicapCase> {};

TEST_P(NineHandicapTable, IsHalfTheIndexOnTheNinesRatingSlopeAndPar) {
    const NineHandicapCase& k = GetParam();
    const CardHandicap h = cardHandicap({k.indexTenths, k.hasIndex, k.courseHandicap}, methodRow(k.method),
                                        k.course, k.on, k.percent);
    EXPECT_EQ(h.courseHandicap, k.nineCourseHandicap);
    EXPECT_EQ(h.playingHandicap, k.playingHandicap);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedByHand, NineHandicapTable,
    ::testing::Values(
        // 9.0 / 2 = 4.5 on 36.0 / 113 par 36: 4.5 -> 5.
        NineHandicapCase{"whs 9.0 on flat", HandicapMethod::Whs, flat(), 90, true, 9, Front, 100, 5, 5},
        // The rulebook's 8.7 -> 4.35 -> 4.4 -> 4.
        NineHandicapCase{"whs 8.7 on flat", HandicapMethod::Whs, flat(), 87, true, 9, Back, 100, 4, 4},
        // 25.3 / 2 = 12.65 -> 12.7; 12.7 x 120 / 113 + (35.5 - 36) = 12.987 -> 13; x 95 % = 12.34 -> 12.
        NineHandicapCase{"whs 25.3 at 95", HandicapMethod::Whs, ratedFrontOnly(), 253, true, 28, Front, 95,
                         13, 12},
        // USGA takes no rating against par: 12.7 x 120 / 113 = 13.49 -> 13; 13 x 95 % = 12.35 -> 12.
        NineHandicapCase{"usga 25.3 at 95", HandicapMethod::Usga, ratedFrontOnly(), 253, true, 28, Front, 95,
                         13, 12},
        // A nine without its own rating takes half the course's and the course's slope:
        // 10.0 x 130 / 113 + (35.5 - 36) = 11.00 -> 11.
        NineHandicapCase{"whs unrated nine", HandicapMethod::Whs, ratedFrontOnly(), 200, true, 23, Back, 100,
                         11, 11},
        // A plus index gives its strokes back on a nine too: -3.0 / 2 = -1.5 -> -1 (a half up).
        NineHandicapCase{"whs plus 3.0", HandicapMethod::Whs, flat(), -30, true, -3, Front, 100, -1, -1},
        // No index: half the course handicap, a half up; 8 x 95 % = 7.6 -> 8.
        NineHandicapCase{"no index", HandicapMethod::Whs, flat(), 0, false, 15, Front, 95, 8, 8},
        // Eighteen holes keep the course handicap the round was typed with; WHS at 95 % works
        // from the unrounded 20.0: 19.
        NineHandicapCase{"eighteen at 95", HandicapMethod::Whs, flat(), 200, true, 20, Eighteen, 95, 20, 19}),
    caseName);

// A nine-hole net worked by hand: index 9.0 on FLAT's front nine is course handicap 5, its
// strokes on the nine's five hardest holes, not the eighteen-hole 9 spread over the nine.
TEST(NineHoleNet, TakesTheNinesStrokesOnTheNinesHardestHoles) {
    CourseRecord c = flat();
    // The front nine numbered odd, out of hole order: the nine's own order ranks 1, 3, 5, 7, 9
    // (holes 2, 6, 4, 8, 1) hardest.
    c.HandicapHoles = {9, 1, 17, 5, 13, 3, 15, 7, 11, 2, 4, 6, 8, 10, 12, 14, 16, 18};
    PlayerRecord p = blankPlayerRecord();
    p.InPlay.set("Y");
    p.HandicapIndex = 9.0f;
    p.CourseHandicap = 9;
    p.HoleScores = holes({5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    p.GrossTotal = 81;
    LeagueOptions o;
    o.LeagueNines = Nines::Front;
    SettingsRecord s{};
    LeagueSettings league;
    league.Whs = true;
    writeLeagueSettings(s, league);
    const CardTerms t = cardTerms(s, c, o, allowanceFor(Format::Standard, Grouping::Individual, o, league));
    ASSERT_FALSE(t.asStored);
    const ScoredCard card = scoreCard(p, t);
    EXPECT_EQ(card.field, (CardField{Front, false, false}));
    EXPECT_EQ(card.holes, holes({5, 5, 5, 5, 5, 5, 5, 5, 5}));  // the back nine does not count
    EXPECT_EQ(card.netHoles, holes({4, 4, 5, 4, 5, 4, 5, 4, 5}));
    EXPECT_EQ(card.gross, 45);
    EXPECT_EQ(card.courseHandicap, 5);
    EXPECT_EQ(card.handicap, 5);
    EXPECT_EQ(card.net, 40);

    // At a stroke play allowance of 95 %: 4.5 x 95 % = 4.275 -> 4, hole 1 plays off nothing.
    o.AllowancesChosen = true;
    o.AllowanceStroke = 95;
    const ScoredCard at95 =
        scoreCard(p, cardTerms(s, c, o, allowanceFor(Format::Standard, Grouping::Individual, o, league)));
    EXPECT_EQ(at95.handicap, 4);
    EXPECT_EQ(at95.courseHandicap, 5);
    EXPECT_EQ(at95.net, 41);
}

// The countback runs over the nine: level on 40, the better finish on the nine's last holes
// goes first, whatever the other nine holds.
TEST(NineHoleNet, CountsBackOverTheNine) {
    const CourseRecord c = flat();
    SettingsRecord s{};
    LeagueOptions o;
    o.LeagueNines = Nines::Front;
    const CardTerms t = cardTerms(s, c, o, allowanceFor(Format::Standard, Grouping::Individual, o, {}));
    auto card = [&](const Holes& h) {
        PlayerRecord p = blankPlayerRecord();
        p.HoleScores = h;
        p.GrossTotal = sumOf(h);
        return scoreCard(p, t);
    };
    const ScoredCard strongFinish = card(holes({5, 5, 5, 4, 4, 4, 4, 4, 3, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
    const ScoredCard weakFinish = card(holes({3, 4, 4, 4, 4, 4, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    ASSERT_EQ(strongFinish.gross, 38);
    ASSERT_EQ(weakFinish.gross, 38);
    EXPECT_LT(strongFinish.grossKey, weakFinish.grossKey);
    EXPECT_LT(strongFinish.grossKey, 38.5);
    EXPECT_GE(strongFinish.grossKey, 38.0);
}

struct FieldCase {
    const char* what;
    Nines league;
    Holes holes;
    CardField field;
};
class FieldTable : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldTable, RanksEachCardOnTheLeaguesHoles) {
    EXPECT_EQ(fieldOf(GetParam().holes, GetParam().league), GetParam().field);
}

const Holes kFront = holes({4, 4, 4, 4, 4, 4, 4, 4, 4});
const Holes kBack = holes({0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4});
const Holes kBoth = allHoles(4);
const Holes kNone{};

INSTANTIATE_TEST_SUITE_P(
    Leagues, FieldTable,
    ::testing::Values(FieldCase{"eighteen both", Nines::Eighteen, kBoth, {Eighteen, false, false}},
                      FieldCase{"eighteen total alone", Nines::Eighteen, kNone, {Eighteen, false, false}},
                      FieldCase{"eighteen back nine apart", Nines::Eighteen, kBack, {Back, true, false}},
                      FieldCase{
                          "front eighteen counts its front", Nines::Front, kBoth, {Front, false, false}},
                      FieldCase{"front total alone", Nines::Front, kNone, {Front, false, false}},
                      FieldCase{"front back nine apart", Nines::Front, kBack, {Back, true, false}},
                      FieldCase{"back front nine apart", Nines::Back, kFront, {Front, true, false}},
                      FieldCase{"either front", Nines::Either, kFront, {Front, false, false}},
                      FieldCase{"either back", Nines::Either, kBack, {Back, false, false}},
                      FieldCase{"either eighteen apart", Nines::Either, kBoth, {Eighteen, true, false}},
                      FieldCase{"either total alone", Nines::Either, kNone, {Front, true, true}}),
    caseName);

TEST(Fields, EitherNineRanksEachNineUnderItsTitleAndEighteenApart) {
    const std::vector<FieldTitle> f = fieldsOf(Nines::Either);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[fieldIndex(fieldOf(kFront, Nines::Either), Nines::Either)].title, "Front nine");
    EXPECT_EQ(f[fieldIndex(fieldOf(kBack, Nines::Either), Nines::Either)].title, "Back nine");
    EXPECT_EQ(f[fieldIndex(fieldOf(kBoth, Nines::Either), Nines::Either)].title, "Eighteen holes");
    // An eighteen-hole night ranks both nines together, as it always has.
    EXPECT_EQ(fieldIndex(fieldOf(kFront, Nines::Eighteen), Nines::Eighteen),
              fieldIndex(fieldOf(kBack, Nines::Eighteen), Nines::Eighteen));
}

}  // namespace
}  // namespace parvane::test
