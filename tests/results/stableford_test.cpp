#include "results/stableford.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "results/results_fixture.h"
#include "results/stableford_engine.h"
#include "results/stableford_groups.h"

namespace parvane::test {
namespace {

const StablefordTable kPlain{};
const StablefordTable kModified{.modified = true};

struct HoleCase {
    const char* what;
    int strokes;
    int par;
    bool modified;
    int points;
};

class HolePointsTable : public ::testing::TestWithParam<HoleCase> {};

TEST_P(HolePointsTable, ScoresTheHoleAgainstItsPar) {
    const HoleCase& c = GetParam();
    EXPECT_EQ(holePoints(c.strokes, c.par, c.modified ? kModified : kPlain), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, HolePointsTable,
    ::testing::Values(
        HoleCase{"triple bogey 0", 7, 4, false, 0}, HoleCase{"double bogey 0", 6, 4, false, 0},
        HoleCase{"bogey 1", 5, 4, false, 1}, HoleCase{"par 2", 4, 4, false, 2},
        HoleCase{"birdie 3", 2, 3, false, 3}, HoleCase{"eagle 4", 3, 5, false, 4},
        HoleCase{"albatross 5", 2, 5, false, 5}, HoleCase{"ace on a par 5: 6", 1, 5, false, 6},
        // A net may be 0 or less when a hole takes more strokes than it was played in.
        HoleCase{"net -1 on a par 3: 6", -1, 3, false, 6}, HoleCase{"modified albatross 8", 2, 5, true, 8},
        HoleCase{"modified better than albatross 8", 1, 5, true, 8},
        HoleCase{"modified eagle 5", 2, 4, true, 5}, HoleCase{"modified birdie 2", 3, 4, true, 2},
        HoleCase{"modified par 0", 4, 4, true, 0}, HoleCase{"modified bogey -1", 4, 3, true, -1},
        HoleCase{"modified double bogey -3", 6, 4, true, -3}, HoleCase{"modified 99 -3", 99, 4, true, -3}),
    caseName);

TEST(HolePoints, ModifiedTableIsTheLeaguesAndNoReturnScoresItsWorst) {
    const StablefordTable own{.modified = true, .modifiedPoints = {10, 6, 3, 1, -1, -2}};
    EXPECT_EQ(holePoints(2, 5, own), 10);
    EXPECT_EQ(holePoints(3, 5, own), 6);
    EXPECT_EQ(holePoints(4, 5, own), 3);
    EXPECT_EQ(holePoints(5, 5, own), 1);
    EXPECT_EQ(holePoints(6, 5, own), -1);
    EXPECT_EQ(holePoints(7, 5, own), -2);
    // Picking up never earns more than finishing the hole would.
    EXPECT_EQ(noReturnPoints(own), -2);
    EXPECT_EQ(noReturnPoints(kModified), -3);
    EXPECT_EQ(noReturnPoints(kPlain), 0);
}

// OAK HILL, par 73, with its stroke index: hole 4 is the hardest, then 11, 2, 15, 6, 13 ...
CourseRecord oakHill() {
    CourseRecord c = courseOf("OAK HILL", kOakHillPars);
    c.HandicapHoles = {7, 3, 15, 1, 11, 5, 17, 9, 13, 8, 2, 16, 6, 12, 4, 18, 10, 14};
    return c;
}

// Gross 40 + 42 = 82: a birdie on 4 and 9, an eagle on 12, doubles on 5 and 7, a quadruple
// bogey on 18.
const Holes kCard = {5, 5, 4, 2, 7, 4, 6, 3, 4, 5, 4, 3, 4, 4, 5, 6, 3, 8};

struct CardCase {
    const char* what;
    bool modified;
    int playingHandicap;
    std::array<int, 18> points;
    int front;
    int total;
};

class StablefordCardTable : public ::testing::TestWithParam<CardCase> {};

TEST_P(StablefordCardTable, ScoresEveryHoleWithItsStrokes) {
    const CardCase& c = GetParam();
    const StablefordCard card =
        scoreStableford(kCard, oakHill(), c.playingHandicap, c.modified ? kModified : kPlain);
    EXPECT_EQ(card.points, c.points);
    EXPECT_EQ(card.front, c.front);
    EXPECT_EQ(card.total, c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, StablefordCardTable,
    ::testing::Values(
        CardCase{"gross", false, 0, {1, 2, 2, 3, 0, 2, 0, 2, 3, 1, 2, 4, 1, 2, 1, 1, 2, 0}, 15, 29},
        // A stroke on each of the ten hardest holes (index 1 to 10), each worth a point.
        CardCase{"net 10", false, 10, {2, 3, 2, 4, 0, 3, 0, 3, 3, 2, 3, 4, 2, 2, 2, 1, 3, 0}, 20, 39},
        // A stroke everywhere and a second on the four hardest (4, 11, 2, 15): the net 7 on
        // 18 is still three over and earns nothing, so 29 + 22 strokes make 50.
        CardCase{"net 22", false, 22, {2, 4, 3, 5, 1, 3, 1, 3, 4, 2, 4, 5, 2, 3, 3, 2, 3, 0}, 26, 50},
        // A plus 2 gives a stroke back on the two easiest holes (16 and 7): the 6s there are
        // 7s, still nothing on 7, and a double bogey on 16.
        CardCase{"net plus 2", false, -2, {1, 2, 2, 3, 0, 2, 0, 2, 3, 1, 2, 4, 1, 2, 1, 0, 2, 0}, 15, 28},
        CardCase{"modified gross",
                 true,
                 0,
                 {-1, 0, 0, 2, -3, 0, -3, 0, 2, -1, 0, 5, -1, 0, -1, -1, 0, -3},
                 -3,
                 -5},
        CardCase{
            "modified net 10", true, 10, {0, 2, 0, 5, -3, 2, -3, 2, 2, 0, 2, 5, 0, 0, 0, -1, 2, -3}, 7, 12}),
    caseName);

TEST(StablefordCard, AHoleOfAPlayedNineWithoutAScoreIsNoReturnAndAnUnplayedNineIsNoPartOfTheCard) {
    Holes back = {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 5, 3, 0, 4, 5, 3, 4};
    for (const StablefordTable& table : {kPlain, kModified}) {
        const StablefordCard card = scoreStableford(back, oakHill(), 0, table);
        for (std::size_t h = 0; h < 9; ++h) {
            EXPECT_FALSE(card.counted[h]);
            EXPECT_EQ(card.points[h], 0);
        }
        EXPECT_TRUE(card.counted[13]);
        EXPECT_EQ(card.points[13], noReturnPoints(table));
        EXPECT_EQ(card.front, 0);
        EXPECT_EQ(card.total, table.modified ? -3 : 16);
    }
}

TEST(StablefordCard, TheCountbackFavoursTheBetterFinishAndNeverHoleOne) {
    const CourseRecord flat = courseOf("FLAT", allHoles(4));
    Holes strong = allHoles(4), weak = allHoles(4), level = allHoles(4);
    strong[0] = 5;  // a bogey first, a birdie last: 36 points
    strong[17] = 3;
    weak[0] = 3;  // a birdie first, a bogey last: 36 points
    weak[17] = 5;
    // 2 points on 18 and none on 17 weigh as 1 and 2 do: nothing parts them.
    level[16] = 6;
    Holes other = allHoles(4);
    other[0] = 5;
    other[17] = 5;
    other[16] = 4;
    const StablefordCard s = scoreStableford(strong, flat, 0, kPlain);
    const StablefordCard w = scoreStableford(weak, flat, 0, kPlain);
    ASSERT_EQ(s.total, w.total);
    EXPECT_TRUE(betterOnPoints(s, w));
    EXPECT_FALSE(betterOnPoints(w, s));
    EXPECT_FALSE(levelOnPoints(s, w));

    const StablefordCard a = scoreStableford(level, flat, 0, kPlain);
    const StablefordCard b = scoreStableford(other, flat, 0, kPlain);
    ASSERT_EQ(a.total, 34);
    ASSERT_EQ(b.total, 34);
    EXPECT_TRUE(levelOnPoints(a, b));
    EXPECT_FALSE(betterOnPoints(a, b));
    EXPECT_FALSE(betterOnPoints(b, a));
}

TEST(StablefordCard, SurvivesHostileCardsCoursesAndTables) {
    CourseRecord wild = courseOf("WILD", allHoles(32767));
    wild.Pars[1] = -32768;
    wild.Pars[2] = 0;
    wild.HandicapHoles[3] = 0;    // no number: no stroke there
    wild.HandicapHoles[4] = 999;  // a number no course has
    Holes h = allHoles(99);
    h[5] = -32768;
    h[6] = 32767;
    const StablefordTable huge{.modified = true, .modifiedPoints = {INT_MAX, INT_MIN, 0, 0, 0, INT_MIN}};
    for (const StablefordTable& table : {kPlain, kModified, huge})
        for (int handicap : {0, 54, -32768, 32767, INT_MAX, INT_MIN}) {
            const StablefordCard card = scoreStableford(h, wild, handicap, table);
            long long sum = 0;
            for (int p : card.points) sum += p;
            EXPECT_EQ(card.total, sum);
            EXPECT_LT(card.countback, 0.5);
        }
    // 99s are double bogeys or worse; a negative hole score is no score.
    const StablefordCard card = scoreStableford(allHoles(99), courseOf("FLAT", allHoles(4)), 0, kPlain);
    EXPECT_EQ(card.total, 0);
    EXPECT_EQ(scoreStableford(Holes{}, courseOf("FLAT", allHoles(4)), 18, kPlain).total, 0);
}

// Group best scores: on each hole the best N points of the group are added.
struct GroupCase {
    const char* what;
    int best;
    int firstGroup;
    int firstTotal;
    int secondTotal;
};

class StablefordGroupTable : public ::testing::TestWithParam<GroupCase> {};

StablefordEntrant entrant(const char* name, int group, const Holes& holes, bool inPlay = true) {
    StablefordEntrant e;
    e.name.set(name);
    e.group = static_cast<std::int16_t>(group);
    e.holes = holes;
    e.counted = inPlay;
    e.holeScores = sumOf(holes) > 0;
    e.gross = static_cast<std::int16_t>(sumOf(holes));
    e.field = fieldOf(holes, Nines::Eighteen);  // as stablefordEntrants places a card
    return e;
}

std::vector<StablefordEntrant> twoGroups() {
    Holes ann = allHoles(4), bob = allHoles(5), cy = allHoles(6);
    ann[0] = 3;  // 3 points, 2 everywhere else
    bob[1] = 2;  // 4 points, 1 everywhere else
    cy[2] = 3;   // 3 points and 4 on 18, 0 everywhere else
    cy[17] = 2;
    Holes nine = {3, 3, 3, 3, 3, 3, 3, 3, 3};
    return {entrant("ANN", 1, ann),  entrant("BOB", 1, bob),        entrant("DEB", 2, allHoles(4)),
            entrant("CY", 1, cy),    entrant("ED", 2, allHoles(4)), entrant("OUT", 2, allHoles(2), false),
            entrant("NINE", 2, nine)};
}

TEST_P(StablefordGroupTable, AddsTheBestScoresOfEachHole) {
    const GroupCase& c = GetParam();
    const StablefordGroupResult r =
        totalStablefordGroups(twoGroups(), courseOf("FLAT", allHoles(4)), kPlain, Basis::Gross, c.best);
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[0].group, c.firstGroup);
    EXPECT_EQ(r.groups[0].total, c.firstTotal);
    EXPECT_EQ(r.groups[1].total, c.secondTotal);
    EXPECT_EQ(r.groups[0].rank, 1);
    EXPECT_EQ(r.groups[1].rank, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Best, StablefordGroupTable,
    ::testing::Values(
        // Group 1: hole 1 3 + 1, hole 2 4 + 2, hole 3 3 + 2, 18 4 + 2, the 14 others 2 + 1: 63.
        // Group 2: DEB and ED, par everywhere; the player out of play and the nine add nothing.
        GroupCase{"best 2", 2, 2, 72, 63},
        // The best of each: 3 + 4 + 3 + 4 + 14 x 2 = 42 against 36.
        GroupCase{"best 1", 1, 1, 42, 36},
        // Every card: ANN 37, BOB 21 and CY 7 against 72.
        GroupCase{"best 3", 3, 2, 72, 65}, GroupCase{"best 9 is best 3", 9, 2, 72, 65},
        GroupCase{"best 0 is best 1", 0, 1, 42, 36}),
    caseName);

TEST(StablefordGroups, ListEveryMemberAndShareALevelPlace) {
    std::vector<StablefordEntrant> field = twoGroups();
    field.push_back(entrant("FAY", 3, allHoles(4)));
    field.push_back(entrant("GUS", 3, allHoles(4)));
    field.push_back(entrant("HAL", 4, Holes{}));  // a group with no card is not ranked
    const StablefordGroupResult r =
        totalStablefordGroups(field, courseOf("FLAT", allHoles(4)), kPlain, Basis::Gross, 2);
    ASSERT_EQ(r.groups.size(), 3u);
    EXPECT_EQ(r.groups[0].group, 2);
    EXPECT_EQ(r.groups[1].group, 3);
    for (int g : {0, 1}) {
        EXPECT_EQ(r.groups[static_cast<std::size_t>(g)].rank, 1);
        EXPECT_TRUE(r.groups[static_cast<std::size_t>(g)].shared);
    }
    EXPECT_EQ(r.groups[2].rank, 3);
    EXPECT_EQ(r.groups[0].cards, 2);
    ASSERT_EQ(r.groups[0].members.size(), 4u);
    EXPECT_EQ(r.groups[0].members[2].name.trimmedRight(), "OUT");
    EXPECT_EQ(r.groups[0].members[2].net, 0);
    // The nine is listed with its own points but makes no card of the group.
    EXPECT_EQ(r.groups[0].members[3].net, 27);
}

}  // namespace
}  // namespace parvane::test
