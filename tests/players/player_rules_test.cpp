#include "players/player_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace parvane {
namespace {

TEST(PlayerCourseHandicap, IndexAndSlopeGiveTheCourseHandicap) {
    struct Case {
        float index;
        int slope;
        int expected;
    } cases[] = {
        {12.5f, 113, 13},  // the 0.001 lifts a .5 index over the even neighbour
        {11.5f, 113, 12},
        {13.5f, 113, 14},
        {10.4f, 130, 12},  // 11.96
        {12.5f, 0, 0},     // a course without a slope gives every index 0
        {-5.0f, 113, -5},  // the -3 floor belongs to getesc
        {-2.5f, 113, -2},  // the 0.001 also applies to a plus index
        {0.0f, 125, 0},
        {99999.0f, 113, 32767},  // beyond 16 bits: clamped, never wrapped
        {-99999.0f, 113, -32768},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerCourseHandicap(c.index, c.slope), c.expected) << c.index << " on slope " << c.slope;
}

PlayerRecord withRound(bool hole9, bool hole18) {
    PlayerRecord p = blankPlayerRecord();
    if (hole9) p.HoleScores[8] = 5;
    if (hole18) p.HoleScores[17] = 5;
    return p;
}

TEST(Getesc, LimitFromTheMethodsTableAndTheMinusThreeFloor) {
    struct Case {
        HandicapMethod method;
        int hcp;
        bool eighteen;  // the record's current round
        int expectedHandicap;
        int expectedLimit;
    } cases[] = {
        {HandicapMethod::Usga, 3, false, 3, 2},
        {HandicapMethod::Usga, 3, true, 3, 2},
        {HandicapMethod::Rcga, 5, false, 5, 2},
        {HandicapMethod::Rcga, 5, true, 5, 2},
        {HandicapMethod::Rcga, 0, true, 0, 1},
        {HandicapMethod::Rcga, -2, true, -2, 0},
        {HandicapMethod::Rcga, -5, false, -3, 0},
        {HandicapMethod::Usga, 0, true, 0, 99},  // no USGA row: limit as it was
        {HandicapMethod::Usga, 55, true, 55, 99},
        {HandicapMethod::Usga, -40000, true, -3, 2},  // out of 16 bits, then the floor
        // A plus handicap takes the first row of the USGA table.
        {HandicapMethod::Usga, -1, false, -1, 2},
        // The table follows the length of the round on the record; with none, nine holes.
        {HandicapMethod::Usga, 7, true, 7, 2},
        {HandicapMethod::Usga, 7, false, 7, 7},
        {HandicapMethod::Rcga, 15, true, 15, 2},
        {HandicapMethod::Rcga, 15, false, 15, 3},
    };
    for (const Case& c : cases) {
        PlayerRecord p = withRound(c.eighteen, c.eighteen);
        p.EscLimit = 99;
        getesc(p, c.hcp, c.method);
        EXPECT_EQ(p.CourseHandicap, c.expectedHandicap) << c.hcp;
        EXPECT_EQ(p.EscLimit, c.expectedLimit) << c.hcp << (c.eighteen ? " eighteen" : " nine");
    }
}

TEST(Getesc, ARoundWithOnlyOneNineScoredUsesTheNineHoleTable) {
    PlayerRecord p = withRound(false, true);
    getesc(p, 7, HandicapMethod::Usga);
    EXPECT_EQ(p.EscLimit, 7);
}

TEST(StrokesOnHole, StrokesGivenByNumberingAndCourseHandicap) {
    struct Case {
        int ch, d;
        bool over18;
        int strokes;
    } cases[] = {
        {10, 10, true, 1},
        {10, 11, true, 0},
        {0, 1, true, 0},
        {18, 18, true, 1},
        {19, 1, true, 2},
        {19, 2, true, 1},
        {36, 18, true, 2},
        {37, 1, true, 3},
        {37, 2, true, 2},
        {40, 4, true, 3},
        {5, 5, false, 1},
        {5, 6, false, 0},
        {9, 9, false, 1},
        {10, 1, false, 2},
        {12, 4, false, 1},
        {18, 9, false, 2},
        {19, 1, false, 3},
        {20, 3, false, 2},
        // Plus handicaps give back from the easiest hole up.
        {-2, 18, true, -1},
        {-2, 17, true, -1},
        {-2, 16, true, 0},
        {-2, 1, true, 0},
        {-3, 16, true, -1},
        {-1, 9, false, -1},
        {-1, 8, false, 0},
        {-1, 1, false, 0},
        {-20, 17, true, -2},
        {-20, 16, true, -1},
        // No ceiling: 54 is three everywhere, 74 four and a fifth on the two hardest.
        {54, 18, true, 3},
        {55, 1, true, 4},
        {55, 2, true, 3},
        {74, 2, true, 5},
        {74, 3, true, 4},
        {40, 1, false, 5},
        {40, 5, false, 4},
        // A damaged number gets nothing.
        {10, 0, true, 0},
        {10, 19, true, 0},
        {-3, 19, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strokesOnHole(c.ch, c.d, c.over18), c.strokes)
            << "CH " << c.ch << " d " << c.d << (c.over18 ? " over 18" : " within 9");
}

// Front nine numbered over the course (odd numbers), back nine numbered 1 to 9.
CourseRecord mixedCourse() {
    CourseRecord c;
    const std::int16_t front[9] = {1, 3, 5, 7, 9, 11, 13, 15, 17};
    for (int i = 0; i < 9; ++i) {
        c.HandicapHoles[static_cast<std::size_t>(i)] = front[i];
        c.HandicapHoles[static_cast<std::size_t>(9 + i)] = static_cast<std::int16_t>(i + 1);
    }
    return c;
}

// Numbered over the course: odd numbers on the front nine, even on the back.
CourseRecord oddFrontEvenBack() {
    CourseRecord c;
    for (std::size_t i = 0; i < 9; ++i) {
        c.HandicapHoles[i] = static_cast<std::int16_t>(2 * i + 1);
        c.HandicapHoles[9 + i] = static_cast<std::int16_t>(2 * i + 2);
    }
    return c;
}

// The hardest hole first: handicap numbers 1 to 18 in hole order.
CourseRecord numberedInHoleOrder() {
    CourseRecord c;
    for (std::size_t i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
    return c;
}

TEST(Rerank, NumberingIsJudgedFromTheNineThatWasPlayed) {
    const CourseRecord c = mixedCourse();
    EXPECT_TRUE(numberedOverEighteen(withRound(true, true), c));
    EXPECT_TRUE(numberedOverEighteen(withRound(true, false), c));
    EXPECT_FALSE(numberedOverEighteen(withRound(false, true), c));
    EXPECT_FALSE(numberedOverEighteen(withRound(false, false), c));
}

TEST(Rerank, BackNineOnlyRoundGetsStrokesByNineNumbering) {
    PlayerRecord p = blankPlayerRecord();
    for (int i = 9; i < 18; ++i) p.HoleScores[static_cast<std::size_t>(i)] = 5;
    p.CourseHandicap = 4;
    p.NetHoleScores[0] = 77;  // a stale net on an unplayed hole goes
    rerank(p, mixedCourse());
    // Holes 10 to 13 carry numbers 1 to 4: a stroke each; by 18-numbering none would get one.
    const std::int16_t expected[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 5, 5, 5, 5, 5};
    for (std::size_t i = 0; i < 18; ++i) EXPECT_EQ(p.NetHoleScores[i], expected[i]) << "hole " << i + 1;
    EXPECT_EQ(std::llround(p.NetTotal), 41);
}

TEST(Rerank, FullRoundWithPlusAndHighHandicaps) {
    CourseRecord c = oddFrontEvenBack();
    PlayerRecord p = blankPlayerRecord();
    p.HoleScores.fill(4);
    p.HoleScores[0] = 1;  // a hole-in-one on the hardest hole

    p.CourseHandicap = 20;  // two strokes on the holes numbered 1 and 2, one elsewhere
    rerank(p, c);
    EXPECT_EQ(p.NetHoleScores[0], 0);  // 1 - 2 is not above 0
    EXPECT_EQ(p.NetHoleScores[9], 2);
    EXPECT_EQ(p.NetHoleScores[1], 3);
    EXPECT_EQ(p.NetHoleScores[17], 3);
    EXPECT_EQ(std::llround(p.NetTotal), 2 + 16 * 3);

    p.CourseHandicap = -2;  // strokes given back on the holes numbered 18 and 17
    rerank(p, c);
    EXPECT_EQ(p.NetHoleScores[0], 1);
    EXPECT_EQ(p.NetHoleScores[9], 4);
    EXPECT_EQ(p.NetHoleScores[17], 5);
    EXPECT_EQ(p.NetHoleScores[8], 5);
    EXPECT_EQ(p.NetHoleScores[16], 4);

    p.CourseHandicap = 60;  // three everywhere and a fourth on numbers 1 to 6
    rerank(p, c);
    EXPECT_EQ(p.NetHoleScores[0], 0);
    EXPECT_EQ(p.NetHoleScores[11], 0);  // number 6
    EXPECT_EQ(p.NetHoleScores[3], 1);   // number 7

    // The same course handicap on a course numbered 1 to 9 in each nine gives strokes twice over.
    for (std::size_t i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i % 9 + 1);
    p.CourseHandicap = 11;
    rerank(p, c);
    EXPECT_EQ(p.NetHoleScores[1], 2);   // number 2: 1 + (11 - 9 >= 2)
    EXPECT_EQ(p.NetHoleScores[2], 3);   // number 3: one stroke
    EXPECT_EQ(p.NetHoleScores[10], 2);  // hole 11 is number 2 of the back nine
}

TEST(Rerank, NetTotalKeepsTheCountbackFraction) {
    const CourseRecord c = numberedInHoleOrder();
    PlayerRecord p = blankPlayerRecord();
    p.HoleScores.fill(4);
    p.CourseHandicap = 0;
    rerank(p, c);
    // Eighteen 4s: 72 plus the weights 0.02, 0.01, ... of holes 18 down to 2.
    EXPECT_DOUBLE_EQ(p.NetTotal, 72.15999877929687);

    // Two rounds of the same whole net: the better finish has the smaller fraction.
    PlayerRecord strong = p, weak = p;
    strong.HoleScores[17] = 3;
    strong.HoleScores[0] = 5;
    weak.HoleScores[17] = 5;
    weak.HoleScores[0] = 3;
    rerank(strong, c);
    rerank(weak, c);
    EXPECT_EQ(std::llround(strong.NetTotal), std::llround(weak.NetTotal));
    EXPECT_LT(strong.NetTotal, weak.NetTotal);
}

TEST(Rerank, PlusHandicapGivesNothingBackOnUnplayedHoles) {
    // Numbered over the course, so a plus handicap has holes to give strokes back on in
    // either nine.
    const CourseRecord c = oddFrontEvenBack();
    struct Case {
        const char* name;
        int ch;
        std::size_t first;  // first hole index of the nine played
        long long net;
    } cases[] = {
        {"plus 2, front nine", -2, 0, 37},  // number 17 gives one back; 18 was not played
        {"plus 2, back nine", -2, 9, 37},   // number 18 gives one back; 17 was not played
        {"plus 3, front nine", -3, 0, 37},  // number 17 only
        {"plus 3, back nine", -3, 9, 38},   // numbers 18 and 16
    };
    for (const Case& k : cases) {
        PlayerRecord p = blankPlayerRecord();
        for (std::size_t i = k.first; i < k.first + 9; ++i) p.HoleScores[i] = 4;
        p.CourseHandicap = static_cast<std::int16_t>(k.ch);
        rerank(p, c);
        long long sum = 0;
        for (std::size_t i = 0; i < 18; ++i) {
            if (p.HoleScores[i] == 0) {
                EXPECT_EQ(p.NetHoleScores[i], 0) << k.name << " hole " << i + 1;
            }
            sum += p.NetHoleScores[i];
        }
        EXPECT_EQ(sum, k.net) << k.name;
        EXPECT_EQ(std::llround(p.NetTotal), k.net) << k.name << ": the total agrees with the holes";
    }
}

TEST(Rerank, CountbackFractionStaysBelowOneHalf) {
    const CourseRecord c = numberedInHoleOrder();
    PlayerRecord p = blankPlayerRecord();
    p.HoleScores.fill(6);
    p.HoleScores[16] = 19;
    p.HoleScores[17] = 19;
    p.CourseHandicap = 0;
    rerank(p, c);
    EXPECT_EQ(std::llround(p.NetTotal), 16 * 6 + 38);
    EXPECT_LT(p.NetTotal, 16 * 6 + 38 + 0.5);
}

TEST(Rerank, RoundTypedAsATotalKeepsItsNet) {
    CourseRecord c;
    PlayerRecord p = blankPlayerRecord();
    p.GrossTotal = 95;
    p.CourseHandicap = 18;
    rerank(p, c);
    EXPECT_DOUBLE_EQ(p.NetTotal, 77.0);

    PlayerRecord none = blankPlayerRecord();
    none.NetTotal = 12;
    rerank(none, c);
    EXPECT_DOUBLE_EQ(none.NetTotal, 0.0);
}

TEST(PlayerName, NamesBelowOneAreNotStored) {
    EXPECT_TRUE(sortsBelowOne(""));
    EXPECT_TRUE(sortsBelowOne(" SMITH"));
    EXPECT_TRUE(sortsBelowOne("0TTO"));
    EXPECT_TRUE(sortsBelowOne("-X"));
    EXPECT_FALSE(sortsBelowOne("1"));
    EXPECT_FALSE(sortsBelowOne("SMITH"));
    EXPECT_FALSE(sortsBelowOne("\xC9MILE"));  // a byte above 127 sorts high, not negative
}

}  // namespace
}  // namespace parvane
