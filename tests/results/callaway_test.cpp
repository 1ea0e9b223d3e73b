/*
 * Checks Callaway scoring at two levels. A table of rounds goes through callawayScore, which turns
 * hole scores and pars into an adjusted gross, a deduction and a net. The later tests run
 * calccallaway over a league in memory, which writes those figures into the player records and
 * returns the ranked work list. Its record changes are read back only after the selection has been
 * stored.
 */
#include "results/callaway.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

struct CallawayCase {
    const char* what;
    Holes scores;
    Holes pars;
    // The gross after holes are cut to double par, not the sum of the card: 9 on a par 3 counts 6,
    // so a card of 77 gives 74 here and 3 in reduction.
    int gross;
    int reduction;
    // The deduction before rounding, which can end in a half; the next field is the whole number
    // taken off the gross, with halves going up, as 2.5 to 3.
    float d;
    int deduction;
    // Gross less the rounded deduction, plus the unrounded deduction divided by 500. For 91 with
    // 15.5: 91 - 16 = 75, and 15.5 / 500 = 0.031, giving 75.031. The fraction puts the smaller
    // deduction first among equal whole nets.
    double net;
};

class CallawayScoreTable : public ::testing::TestWithParam<CallawayCase> {};

TEST_P(CallawayScoreTable, DeductsTheWorstHolesByTheTable) {
    const CallawayCase& c = GetParam();
    const CallawayScore r = callawayScore(c.scores, c.pars);
    EXPECT_EQ(r.adjustedGross, c.gross);
    EXPECT_EQ(r.doubleParReduction, c.reduction);
    EXPECT_FLOAT_EQ(r.deduction, c.d);
    EXPECT_EQ(r.roundedDeduction, c.deduction);
    // The tie-breaking part of the net is only thousandths, so the tolerance must stay far below
    // that.
    EXPECT_NEAR(r.net, c.net, 1e-9);
}

// Double par is 8 on this course, so the eights in the table are not cut.
const Holes par4 = allHoles(4);

// The front nine stays 0, meaning unplayed, which makes this a nine-hole round. Holes 10 to 17 add
// up to 34, so 10 on the last hole gives the gross of 44, and the 6 on hole 10 is the worst score
// that may be deducted.
Holes backNineWithEighteenAt(int eighteen) {
    Holes h = holes({0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 4, 4, 4, 4, 4, 4, 4});
    h[17] = static_cast<std::int16_t>(eighteen);
    return h;
}
// With par 5 on the last hole a 10 is exactly double par and stays whole, so the row tests only
// that hole 18 is not deducted.
Holes parsWithEighteenAt(int par) {
    Holes p = par4;
    p[17] = static_cast<std::int16_t>(par);
    return p;
}
Holes parsWithFirstAt(int par) {
    Holes p = par4;
    p[0] = static_cast<std::int16_t>(par);
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, CallawayScoreTable,
    ::testing::Values(
        CallawayCase{"78 with worst 7", holes({7, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), par4,
                     78, 0, 7, 7, 71.014},
        CallawayCase{"74 half of worst lifted", holes({7, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}),
                     par4, 74, 0, 3, 3, 71.006},
        CallawayCase{"73", holes({7, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), par4, 73, 0, 2, 2,
                     71.004},
        CallawayCase{"72 nothing", allHoles(4), par4, 72, 0, 0, 0, 72},
        CallawayCase{"83 worst plus half", holes({8, 6, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}),
                     par4, 83, 0, 11, 11, 72.022},
        CallawayCase{"91 band start, half lifts",
                     holes({8, 7, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4}), par4, 91, 0, 15.5f, 16,
                     75.031},
        CallawayCase{"151 or more capped at 50", allHoles(9), allHoles(5), 162, 0, 50, 50, 112.1},
        CallawayCase{"9 on a par 3 counts 6", holes({9, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}),
                     parsWithFirstAt(3), 74, 3, 2, 2, 72.004},
        CallawayCase{"17 and 18 never deducted",
                     holes({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 8, 8}), par4, 78, 0, 4, 4,
                     74.008},
        CallawayCase{"nine: 38 gives 2.5, deduction 3", holes({7, 4, 4, 4, 4, 4, 4, 4, 3}), par4, 38, 0, 2.5f,
                     3, 35.005},
        CallawayCase{"nine: 37 with worst 6", holes({6, 4, 4, 4, 4, 4, 4, 4, 3}), par4, 37, 0, 1, 1, 36.002},
        CallawayCase{"nine: 36 nothing", holes({4, 4, 4, 4, 4, 4, 4, 4, 4}), par4, 36, 0, 0, 0, 36},
        CallawayCase{"nine: 56 quarter of third", holes({8, 8, 8, 8, 8, 4, 4, 4, 4}), par4, 56, 0, 17.5f, 18,
                     38.035},
        CallawayCase{"nine: 66 or more capped at 25", holes({8, 8, 8, 8, 8, 8, 8, 8, 8}), par4, 72, 0, 25, 25,
                     47.05},
        CallawayCase{"back nine: hole 18 never deducted", backNineWithEighteenAt(10), parsWithEighteenAt(5),
                     44, 0, 6, 6, 38.012},
        CallawayCase{"empty course: no double-par cap", holes({20, 4, 4, 4, 4, 4, 4, 4, 4}), Holes{}, 52, 0,
                     23.5f, 24, 28.047}),
    caseName);

// The sum of 557039 does not fit in 16 bits, so it has to be added up in a wider type. The
// negative hole adds nothing, and the deduction still stops at 50.
TEST(CallawayScore, SurvivesHostileHoleScores) {
    Holes h = allHoles(32767);
    h[3] = -32768;
    const CallawayScore r = callawayScore(h, Holes{});
    EXPECT_EQ(r.adjustedGross, 17 * 32767);
    EXPECT_FLOAT_EQ(r.deduction, 50);
    EXPECT_EQ(r.roundedDeduction, 50);
}

TEST(Calccallaway, FillsEveryRecordAndRanksOnTheNet) {
    MemoryLeague c;
    c.setCourse(par4);
    const Holes gross78 = holes({7, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});  // net 71.014
    const Holes gross74 = holes({7, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});  // net 71.006
    c.add("LATE", 1, gross78, 0);
    c.add("AWAY", 1, gross74, 0, false);
    c.add("SMALLER DEDUCTION", 2, gross74, 0);
    c.add("NO ROUND", 2, Holes{}, 0);
    // Stale figures of an earlier run must not survive on players who are not counted.
    for (int n : {2, 4}) {
        PlayerRecord p = c.record(n);
        p.CallawayNet = 55.5;
        p.CallawayDeduction = 9;
        p.DoubleParReduction = 2;
        c.record(n) = p;
    }

    // Kept in a variable because calccallaway puts its results into this selection's players, and
    // store needs the same object to write them back.
    const EngineInput in = c.select(Callaway, Net, Individual);
    const WorkList list = calccallaway(in);
    c.store(in);

    ASSERT_EQ(list.size(), 2u);
    // Record numbers start at 1 in the order of adding, so 3 is the third player added.
    EXPECT_EQ(list[0].record, 3);  // equal whole net 71: the smaller deduction comes first
    EXPECT_EQ(list[1].record, 1);
    EXPECT_NEAR(list[0].value, 71.006, 1e-9);
    const PlayerRecord late = c.record(1);
    EXPECT_EQ(late.CallawayDeduction, 7);
    EXPECT_NEAR(late.CallawayNet, 71.014, 1e-9);
    // Record 2 is not in play and record 4 has no round; both are left out of the list, yet their
    // old figures must be cleared to 0.
    for (int n : {2, 4}) {
        const PlayerRecord p = c.record(n);
        EXPECT_EQ(p.CallawayNet, 0) << n;
        EXPECT_EQ(p.CallawayDeduction, 0) << n;
        EXPECT_EQ(p.DoubleParReduction, 0) << n;
    }
    EXPECT_EQ(c.beeps, 0);
}

TEST(Calccallaway, EqualNetsKeepFileOrderAndBadTotalsAreNotRounds) {
    MemoryLeague c;
    c.setCourse(par4);
    c.add("FIRST", 1, allHoles(4), 0);
    // The holes are good and only the total is not a number, so the total alone keeps this record
    // out. The other two both net 72 with no deduction, which leaves file order to decide.
    const int nan = c.add("NAN TOTAL", 1, allHoles(4), 0);
    PlayerRecord p = c.record(nan);
    p.GrossTotal = std::numeric_limits<double>::quiet_NaN();
    c.record(nan) = p;
    c.add("SECOND", 1, allHoles(4), 0);

    const WorkList list = calccallaway(c.select(Callaway, Net, Individual));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].record, 1);
    EXPECT_EQ(list[1].record, 3);
}

// No players at all gives an empty list and one beep, where the ranked run above gives none.
TEST(Calccallaway, BeepsOnAnEmptyFile) {
    MemoryLeague c;
    EXPECT_TRUE(calccallaway(c.select(Callaway, Net, Individual)).empty());
    EXPECT_EQ(c.beeps, 1);
}

}  // namespace
}  // namespace parvane::test
