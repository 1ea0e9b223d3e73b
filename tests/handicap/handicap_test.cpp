#include "handicap/handicap.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace parvane {
namespace {

CourseRecord courseWith(float rating, std::int16_t slope, std::int16_t par = 4) {
    CourseRecord c;
    c.Pars.fill(par);
    c.Ratings = {35.0f, 36.0f, rating};
    c.Slopes = {110, 120, slope};
    return c;
}

// A player whose history holds the given differentials, newest first, each with a score.
PlayerRecord withHistory(const std::vector<float>& diffs) {
    PlayerRecord p;
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        p.RoundScores[i] = 90;
        p.RoundDifferentials[i] = diffs[i];
    }
    return p;
}

TEST(Differential, WorkedExamples) {
    struct Case {
        int adjusted;
        float rating;
        int slope;
        float expected;
    };
    const Case cases[] = {
        {90, 71.2f, 125, 17.0f},
        {85, 70.5f, 113, 14.5f},
        {100, 72.0f, 130, 24.3f},
        {70, 72.0f, 113, -2.0f},
        {90, 71.2f, 0, 0.0f},  // no slope
        // 17.1 x 113 / 114 is 16.95 exactly, which goes to the even tenth, 17.0; worked on
        // the float 72.9 it would land just under the half and give 16.9.
        {90, 72.9f, 114, 17.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(differential(c.adjusted, c.rating, c.slope), c.expected)
            << c.adjusted << " " << c.rating << " " << c.slope;
}

TEST(Index, FromDifferentialsAndCaps) {
    struct Case {
        std::vector<float> diffs;
        float t;
        float index;
    };
    const Case cases[] = {
        {{8.3f, 12.0f, 15.1f, 9.9f, 20.0f}, 83.0f, 7.9f},
        {{8.3f, 12.0f, 15.1f, 9.9f, 20.0f, 11.1f, 10.2f}, 91.0f, 8.7f},
        {{10, 10, 12, 14, 16, 18, 20, 9, 11, 13}, 96.666664f, 9.2f},
        {std::vector<float>(20, 12.3f), 123.0f, 11.8f},
        {std::vector<float>(5, -2.0f), -20.0f, -2.0f},
        {std::vector<float>(5, 45.0f), 450.0f, 40.4f},
        {std::vector<float>(5, 3e38f), 1e12f, 40.4f},  // a damaged file: held at a ceiling
        {{8.3f, 12.0f, 15.1f, 9.9f}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        PlayerRecord p = withHistory(c.diffs);
        // Ten times the average of the differentials counted, before the 0.96 and the cap.
        const IndexSelection s = selectDifferentials(p);
        EXPECT_FLOAT_EQ(s.used == 0 ? 0.0f : static_cast<float>(static_cast<double>(s.sumTenths) / s.used),
                        c.t)
            << c.diffs.size();
        recomputeHandicap(p, courseWith(72.0f, 113), HandicapMethod::Usga, true);
        EXPECT_FLOAT_EQ(p.HandicapIndex, c.index) << c.diffs.size() << " rounds from " << c.diffs[0];
    }
}

TEST(Index, ASlotIsARoundWhenItHasAScoreWhateverItsDifferential) {
    // Slot 2 is a round on the rating (differential 0.0): it counts, and as the lowest of
    // five it is the index. Slot 4 has no score: it is empty whatever it holds.
    PlayerRecord p = withHistory({10.0f, 0.0f, 11.0f, -5.0f, 13.0f, 14.0f});
    p.RoundScores[3] = 0;
    p.HandicapIndex = 9.9f;
    p.CourseHandicap = 11;
    p.EscLimit = 7;
    recomputeHandicap(p, courseWith(72.0f, 125), HandicapMethod::Rcga, true);
    EXPECT_EQ(selectDifferentials(p).usedSlots(), std::vector<int>{2});
    EXPECT_EQ(p.HandicapIndex, 0.0f);
    EXPECT_EQ(p.CourseHandicap, 0);
    EXPECT_EQ(p.EscLimit, 1);

    // Four rounds with a score, one of them 0.0: no index yet.
    p = withHistory({10.0f, 0.0f, 11.0f, 12.0f, 13.0f});
    p.RoundScores[4] = 0;
    EXPECT_EQ(selectDifferentials(p).used, 0);
}

TEST(Index, WorkedInExactTenths) {
    // Held as floats the counted differentials add up just under a round figure and the
    // truncation to tenths loses 0.1.
    struct Case {
        const char* what;
        std::vector<float> diffs;
        int slope;
        float index;
        int ch;
    };
    const Case cases[] = {
        // The nine rounds below, on 71.5/122: 16.2 + 21.8 + 24.5 = 62.5, x 10 / 3 x 0.96 = 200.
        {"lowest three 62.5",
         {31.0f, 30.1f, 29.2f, 28.2f, 27.3f, 26.4f, 24.5f, 21.8f, 16.2f},
         122,
         20.0f,
         22},
        // 5.7 + 16.8 = 22.5: 112.5 x 0.96 = 108.
        {"lowest two 22.5", {5.7f, 16.8f, 17.0f, 18.1f, 19.3f, 20.4f, 22.2f}, 113, 10.8f, 11},
    };
    for (const Case& c : cases) {
        PlayerRecord p = withHistory(c.diffs);
        recomputeHandicap(p, courseWith(70.2f, static_cast<std::int16_t>(c.slope)), HandicapMethod::Usga,
                          true);
        EXPECT_EQ(p.HandicapIndex, c.index) << c.what;
        EXPECT_EQ(p.CourseHandicap, c.ch) << c.what;
    }

    // The first case as the league saved it: nine totals typed alone.
    const CourseRecord course = courseWith(71.5f, 122);
    PlayerRecord p = blankPlayerRecord();
    for (int gross : {105, 104, 103, 102, 101, 100, 98, 95, 89}) {
        p.GrossTotal = gross;
        addRoundToHistory(p, course, HandicapMethod::Usga, Date{2026, 6, 1});
    }
    EXPECT_EQ(p.HandicapIndex, 20.0f);
    EXPECT_EQ(p.CourseHandicap, 22);
}

TEST(CourseHandicap, RoundsAndFloors) {
    struct Case {
        std::vector<float> diffs;
        int slope;
        int ch;
    };
    const Case cases[] = {
        {std::vector<float>(20, 12.3f), 125, 13},  // index 11.8
        {std::vector<float>(5, 13.1f), 113, 12},   // index 12.5: the half goes to the even 12
        {std::vector<float>(5, 45.0f), 155, 55},   // capped index 40.4
        {std::vector<float>(5, -9.0f), 140, -3},   // index -8.7 would give -11
    };
    for (const Case& c : cases) {
        PlayerRecord p = withHistory(c.diffs);
        p.EscLimit = 6;
        recomputeHandicap(p, courseWith(72.0f, static_cast<std::int16_t>(c.slope)), HandicapMethod::Usga,
                          true);
        EXPECT_EQ(p.CourseHandicap, c.ch) << c.diffs[0] << " on " << c.slope;
    }
    PlayerRecord capped = withHistory(std::vector<float>(5, 45.0f));
    capped.EscLimit = 6;
    recomputeHandicap(capped, courseWith(72.0f, 155), HandicapMethod::Usga, true);
    EXPECT_EQ(capped.EscLimit, 6);  // course handicap 55 is past the USGA rows
}

TEST(EscLimit, Tables) {
    struct Case {
        int ch;
        HandicapMethod m;
        bool eighteen;
        std::optional<std::int16_t> limit;
    };
    using M = HandicapMethod;
    const Case cases[] = {
        {0, M::Usga, true, std::nullopt},
        {1, M::Usga, true, 2},
        {9, M::Usga, true, 2},
        {10, M::Usga, true, 7},
        {19, M::Usga, true, 7},
        {20, M::Usga, true, 8},
        {29, M::Usga, true, 8},
        {30, M::Usga, true, 9},
        {39, M::Usga, true, 9},
        {40, M::Usga, true, 10},
        {49, M::Usga, true, 10},
        {50, M::Usga, true, std::nullopt},
        // A plus handicap takes the table's first row; RCGA has a row of its own (0: no cap).
        {-2, M::Usga, true, 2},
        {-1, M::Usga, false, 2},
        {-1, M::Rcga, true, 0},
        {0, M::Usga, false, std::nullopt},
        {1, M::Usga, false, 2},
        {4, M::Usga, false, 2},
        {5, M::Usga, false, 7},
        {9, M::Usga, false, 7},
        {10, M::Usga, false, 8},
        {14, M::Usga, false, 8},
        {15, M::Usga, false, 9},
        {19, M::Usga, false, 9},
        {20, M::Usga, false, 10},
        {24, M::Usga, false, 10},
        {25, M::Usga, false, std::nullopt},
        {-1, M::Rcga, true, 0},
        {0, M::Rcga, true, 1},
        {1, M::Rcga, true, 2},
        {18, M::Rcga, true, 2},
        {19, M::Rcga, true, 3},
        {32, M::Rcga, true, 3},
        {33, M::Rcga, true, 4},
        {60, M::Rcga, true, 4},
        {-3, M::Rcga, false, 0},
        {0, M::Rcga, false, 1},
        {9, M::Rcga, false, 2},
        {10, M::Rcga, false, 3},
        {18, M::Rcga, false, 3},
        {19, M::Rcga, false, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escLimitFor(c.ch, c.m, c.eighteen), c.limit)
            << c.ch << (c.m == M::Usga ? " USGA " : " RCGA ") << (c.eighteen ? 18 : 9);
}

TEST(EscReduction, PerHole) {
    struct Case {
        HandicapMethod m;
        int ch;
        int limit;
        int par;
        int score;
        bool eighteen;
        int reduction;
    };
    using M = HandicapMethod;
    const Case cases[] = {
        {M::Usga, 8, 2, 4, 9, true, 3},    // strokes over par: counts 6
        {M::Usga, 15, 7, 4, 9, true, 2},   // maximum hole score: counts 7
        {M::Rcga, 15, 3, 3, 8, true, 2},   // RCGA: always over par, counts 6
        {M::Usga, 0, 10, 4, 15, true, 1},  // a new player's limit is par + 10
        {M::Usga, 5, 7, 4, 9, false, 2},   // nine holes: maximum score from CH 5 on
        {M::Usga, 4, 2, 4, 9, false, 3},
        {M::Usga, 8, 2, 0, 9, true, 0},   // no par, nothing to count from
        {M::Usga, 15, 7, 0, 9, true, 2},  // a maximum score needs no par
        {M::Usga, 15, 7, 4, 7, true, 0},
        // A strokes-over-par limit left by RCGA is not a maximum score: CH 14 caps at 7, not 3.
        {M::Usga, 14, 3, 4, 5, true, 0},
        {M::Usga, 14, 3, 4, 9, true, 2},
        {M::Usga, 55, 2, 4, 12, true, 2},  // beyond the table: the highest maximum, 10
        {M::Usga, 6, 3, 4, 8, false, 1},   // nine holes, CH 6: maximum 7
        // A limit of 0 (never set, or RCGA's plus-handicap row) caps nothing.
        {M::Usga, -1, 0, 4, 9, true, 0},
        {M::Rcga, -1, 0, 4, 9, true, 0},
        {M::Usga, 12, 0, 4, 11, true, 0},
        {M::Usga, -1, 2, 4, 9, true, 3},  // a plus handicap's double bogey
    };
    for (const Case& c : cases) {
        PlayerRecord p;
        p.CourseHandicap = static_cast<std::int16_t>(c.ch);
        p.EscLimit = static_cast<std::int16_t>(c.limit);
        p.HoleScores[3] = static_cast<std::int16_t>(c.score);
        CourseRecord course = courseWith(72.0f, 113);
        course.Pars[3] = static_cast<std::int16_t>(c.par);
        EXPECT_EQ(escReduction(p, course, c.m, c.eighteen), c.reduction) << c.ch << " " << c.score;
    }
    // Each hole on its own: a hole under the limit never offsets one over it.
    PlayerRecord p;
    p.CourseHandicap = 8;
    p.EscLimit = 2;
    p.HoleScores = {9, 3, 8, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9};
    EXPECT_EQ(escReduction(p, courseWith(72.0f, 113), HandicapMethod::Usga, true), 3 + 2 + 3);
}

TEST(RoundLength, NeedsNineAndEighteen) {
    PlayerRecord p;
    EXPECT_FALSE(isEighteenHoleRound(p));  // a total alone
    p.HoleScores[8] = 4;
    EXPECT_FALSE(isEighteenHoleRound(p));
    p.HoleScores[17] = 5;
    EXPECT_TRUE(isEighteenHoleRound(p));
    p.HoleScores[8] = 0;
    EXPECT_FALSE(isEighteenHoleRound(p));
}

class AddRound : public ::testing::Test {
protected:
    CourseRecord course = courseWith(71.2f, 125);
    PlayerRecord p;

    void enter(double gross, std::int16_t holeScore, std::int16_t putts, Date day) {
        p.HoleScores.fill(holeScore);
        p.GrossTotal = gross;
        p.Putts = putts;
        p.FairwaysHit = 7;
        p.SandSaves = 1;
        p.GreensInRegulation = 5;
        addRoundToHistory(p, course, HandicapMethod::Usga, day);
    }
};

TEST_F(AddRound, NewPlayerFirstRoundGoesIntoSlotOne) {
    p.HoleScores.fill(5);
    p.HoleScores[0] = 16;  // par 4 + the starting limit 10 would allow 14
    p.GrossTotal = 101.15;
    p.Putts = -1;
    p.FairwaysHit = 7;
    p.SandSaves = 1;
    p.GreensInRegulation = 5;
    addRoundToHistory(p, course, HandicapMethod::Usga, Date{2024, 7, 4});
    EXPECT_EQ(p.EscLimit, 10);
    EXPECT_EQ(p.RoundScores[0], 99);
    EXPECT_FLOAT_EQ(p.RoundDifferentials[0], 25.1f);  // (99 - 71.2) x 113 / 125 = 25.13
    EXPECT_EQ(p.RoundDates[0].raw(), "07-04-24");
    EXPECT_EQ(p.RoundPutts[0], 0);
    EXPECT_EQ(p.RoundFairways[0], 7);
    EXPECT_EQ(p.RoundSandSaves[0], 1);
    EXPECT_EQ(p.RoundGreens[0], 5);
    EXPECT_EQ(p.HandicapIndex, 0.0f);  // one round is no index
    EXPECT_EQ(p.RoundScores[1], 0);
}

TEST_F(AddRound, FifthRoundGivesTheFirstIndexAndTheOldestFallsOut) {
    for (int day = 1; day <= 4; ++day) enter(90, 5, 30, Date{2024, 5, day});
    EXPECT_EQ(p.HandicapIndex, 0.0f);
    enter(90, 5, 30, Date{2024, 5, 5});
    // Five differentials of 17.0: t = 170, 163.2 rounds down to 163.
    EXPECT_FLOAT_EQ(p.HandicapIndex, 16.3f);
    EXPECT_EQ(p.CourseHandicap, 18);  // 16.3 x 125 / 113 = 18.03
    EXPECT_EQ(p.EscLimit, 7);
    EXPECT_EQ(p.RoundDates[0].trimmed(), "05-05-24");
    EXPECT_EQ(p.RoundDates[4].trimmed(), "05-01-24");

    // Twenty more rounds: the first five have left the history.
    for (int day = 1; day <= 20; ++day) enter(80, 4, 28, Date{2024, 6, day});
    EXPECT_EQ(p.RoundDates[19].trimmed(), "06-01-24");
    EXPECT_EQ(p.RoundScores[19], 80);
    EXPECT_EQ(p.RoundPutts[19], 28);
}

TEST_F(AddRound, TotalAloneHasNoReductionAndIsANineHoleRound) {
    p = withHistory({20, 20, 20, 20});
    p.HandicapIndex = 0;
    p.GrossTotal = 45;
    course = courseWith(72.0f, 113);
    addRoundToHistory(p, course, HandicapMethod::Usga, Date{2024, 1, 2});
    EXPECT_EQ(p.RoundScores[0], 45);
    EXPECT_FLOAT_EQ(p.RoundDifferentials[0], -27.0f);
    // t = -270, index -26.0, course handicap -26 floored at -3; a plus handicap takes the
    // first row of the USGA table.
    EXPECT_FLOAT_EQ(p.HandicapIndex, -26.0f);
    EXPECT_EQ(p.CourseHandicap, -3);
    EXPECT_EQ(p.EscLimit, 2);
}

TEST_F(AddRound, APlusHandicapWithoutALimitKeepsItsHoles) {
    // Course handicap -1 and the 0 a record starts with: 81, 74 and 79 stay what they were.
    p = withHistory(std::vector<float>(5, -2.0f));
    p.HandicapIndex = -0.8f;
    p.CourseHandicap = -1;
    p.EscLimit = 0;
    for (int gross : {81, 74, 79}) {
        p.HoleScores.fill(4);
        p.HoleScores[0] = static_cast<std::int16_t>(gross - 68);
        p.GrossTotal = gross;
        const std::int16_t limit = p.EscLimit;
        addRoundToHistory(p, course, HandicapMethod::Usga, Date{2024, 1, 2});
        // The first round had no limit; it leaves course handicap -2 and the first row of
        // the table, so the later ones are capped at double bogey, 6 on hole 1.
        EXPECT_EQ(p.RoundScores[0], limit == 0 ? gross : 74) << gross;
        EXPECT_EQ(p.CourseHandicap, -2);
        EXPECT_EQ(p.EscLimit, 2);
    }
}

TEST(UpdateAfterEdit, UsesTheLastRoundsLengthAndNeedsFiveRounds) {
    const CourseRecord course = courseWith(72.0f, 113);
    PlayerRecord p = withHistory({5.0f, 5.0f, 5.0f, 5.0f});
    p.HandicapIndex = 3.3f;
    p.CourseHandicap = 4;
    p.EscLimit = 2;
    updateAfterEdit(p, course, HandicapMethod::Usga);
    EXPECT_FLOAT_EQ(p.HandicapIndex, 3.3f);  // four rounds: left as it was
    EXPECT_EQ(p.CourseHandicap, 4);

    // Index 6.2 gives course handicap 6: the nine-hole table (no hole 18 score) says 7,
    // the eighteen-hole table 2.
    p = withHistory(std::vector<float>(5, 6.5f));
    p.HoleScores[8] = 4;
    updateAfterEdit(p, course, HandicapMethod::Usga);
    EXPECT_EQ(p.CourseHandicap, 6);
    EXPECT_EQ(p.EscLimit, 7);
    p.HoleScores[17] = 4;
    updateAfterEdit(p, course, HandicapMethod::Usga);
    EXPECT_EQ(p.EscLimit, 2);
}

}  // namespace
}  // namespace parvane
