/*
 * Checks the hidden hole handicap at two levels. A table of cases feeds scores, hidden holes and a
 * multiplier straight to the formula against one fixed set of pars. Two further tests run
 * calchidden on a MemoryLeague, where the settings supply the hidden holes and multiplier, and
 * check the ranked list, the figures left on the records and the beep.
 */
#include "results/hidden_hole.h"

#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

using Hidden = std::array<std::int16_t, 6>;

struct HiddenCase {
    const char* what;
    Holes scores;
    // Hole numbers count from 1; a 0 fills a slot that hides no hole.
    Hidden hidden;
    float multiplier;
    int handicap;
};

class HiddenHoleTable : public ::testing::TestWithParam<HiddenCase> {};

// Pars: hole 1 par 3, hole 2 par 4, hole 3 par 5, the rest par 4.
const Holes pars = holes({3, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});

TEST_P(HiddenHoleTable, CountsStrokesOverParOnTheHiddenHoles) {
    const HiddenCase& c = GetParam();
    EXPECT_EQ(hiddenHoleHandicap(c.scores, pars, c.hidden, c.multiplier), c.handicap);
}

// Strokes over par on a hole are capped at that hole's par: the 9 on hole 18, a par 4, is five
// over but adds 4.
INSTANTIATE_TEST_SUITE_P(
    Rounds, HiddenHoleTable,
    ::testing::Values(
        // 2 + 1 + 0 over par on holes 1, 2, 3: e = 3; 2.5 x 3 + 0.01 rounds up to 8.
        HiddenCase{"half lifted", holes({5, 5, 5}), Hidden{1, 2, 3, 0, 0, 0}, 2.5f, 8},
        HiddenCase{"under par adds nothing", holes({2, 3, 4}), Hidden{1, 2, 3, 0, 0, 0}, 1, 0},
        HiddenCase{"three over on a par 3 adds 3", holes({6}), Hidden{1, 0, 0, 0, 0, 0}, 1, 3},
        HiddenCase{"four over on a par 3 still 3", holes({7}), Hidden{1, 0, 0, 0, 0, 0}, 1, 3},
        HiddenCase{"unplayed hidden hole adds nothing", holes({0, 6}), Hidden{1, 2, 0, 0, 0, 0}, 1, 2},
        HiddenCase{"holes outside 1..18 add nothing", allHoles(9), Hidden{0, -1, 19, 30000, -32768, 18}, 1,
                   4},
        HiddenCase{"NaN multiplier gives 0", allHoles(9), Hidden{1, 2, 3, 4, 5, 6}, std::nanf(""), 0},
        HiddenCase{"huge multiplier is held in 16 bits", allHoles(9), Hidden{1, 2, 3, 4, 5, 6}, 1e30f,
                   32767}),
    caseName);

TEST(Calchidden, FillsEveryRecordAndKeepsTheCountback) {
    MemoryLeague c;
    c.setCourse(pars);
    // Holes 10 to 12 are played in par, so the handicaps come from holes 1 to 3: PLAIN 2 + 1 + 0 =
    // 3, FINISH 1 + 1 + 0 = 2.
    c.league.settings.HiddenHoles = {1, 2, 3, 10, 11, 12};
    c.league.settings.HandicapMultiplier = 1;
    // Both end on a whole net of 72: the better finish (larger countback) ranks first.
    c.addStored("PLAIN", 1,
                {.holes = holes({5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), .countback = 0.1});
    c.add("AWAY", 1, allHoles(6), 0, false);
    c.addStored("FINISH", 2,
                {.holes = holes({4, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), .countback = 0.3});
    // Stale figures on the player not in play: without them the zeros expected below would prove
    // no clearing.
    PlayerRecord away = c.record(2);
    away.HiddenHoleHandicap = 5;
    away.HiddenHoleNet = 70;
    c.record(2) = away;

    const EngineInput in = c.select(HiddenHole, Net, Individual);
    const WorkList list = calchidden(in);
    c.store(in);

    ASSERT_EQ(list.size(), 2u);
    // 74 - 2 - 0.3 = 71.7 beats 75 - 3 - 0.1 = 71.9, although FINISH was added last.
    EXPECT_EQ(list[0].record, 3);
    EXPECT_EQ(list[1].record, 1);
    EXPECT_EQ(c.record(1).HiddenHoleHandicap, 3);
    EXPECT_NEAR(c.record(1).HiddenHoleNet, 75 - 0.1 - 3, 1e-9);
    EXPECT_NEAR(c.record(3).HiddenHoleNet, 74 - 0.3 - 2, 1e-9);
    EXPECT_EQ(c.record(2).HiddenHoleHandicap, 0);
    EXPECT_EQ(c.record(2).HiddenHoleNet, 0);
}

TEST(Calchidden, BeepsOnAnEmptyFile) {
    MemoryLeague c;
    EXPECT_TRUE(calchidden(c.select(HiddenHole, Net, Individual)).empty());
    EXPECT_EQ(c.beeps, 1);
}

}  // namespace
}  // namespace parvane::test
