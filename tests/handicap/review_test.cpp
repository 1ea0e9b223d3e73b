#include "handicap/review.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace parvane {
namespace {

struct Round {
    int score;
    float differ;
    int putts = 0;
};

// A player whose history holds `rounds`, slot 1 first; the other four arrays carry values
// derived from the slot so a shift can be followed in every one of them.
PlayerRecord playerWith(const std::vector<Round>& rounds, int games) {
    PlayerRecord p = blankPlayerRecord();
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        p.RoundScores[i] = static_cast<std::int16_t>(rounds[i].score);
        p.RoundDifferentials[i] = rounds[i].differ;
        p.RoundPutts[i] = static_cast<std::int16_t>(rounds[i].putts);
        p.RoundDates[i].set("05-0" + std::to_string(i % 10) + "-26");
        p.RoundGreens[i] = static_cast<std::int16_t>(100 + i);
        p.RoundFairways[i] = static_cast<std::int16_t>(200 + i);
        p.RoundSandSaves[i] = static_cast<std::int16_t>(300 + i);
    }
    p.GamesPlayed = static_cast<std::int16_t>(games);
    return p;
}

CourseRecord course(float rating, int slope) {
    CourseRecord c;
    c.Ratings = {35.0f, 36.0f, rating};
    c.Slopes = {120, 121, static_cast<std::int16_t>(slope)};
    return c;
}

TEST(ReviewEdit, CorrectedScoreGetsNewDifferentialAndIndex) {
    // Five rounds: the index is recomputed from the corrected history.
    PlayerRecord p = playerWith({{99, 25.0f, 30}, {95, 21.2f, 31}, {97, 23.2f}, {98, 24.2f}, {96, 22.2f}}, 5);
    const CourseRecord c = course(71.2f, 125);

    EXPECT_EQ(editRound(p, 2, 90, 29, c, HandicapMethod::Usga), EditOutcome::Corrected);
    EXPECT_EQ(p.RoundScores[1], 90);
    EXPECT_EQ(p.RoundPutts[1], 29);
    EXPECT_FLOAT_EQ(p.RoundDifferentials[1], 17.0f);
    EXPECT_EQ(historyRows(p)[1].cells[1], "17.0");  // one decimal, as 10.4 beside it has
    // Lowest of five is 17.0: 170 x 0.96 = 163.2 -> 16.3; 16.3 x 125 / 113 = 18.03 -> 18.
    EXPECT_FLOAT_EQ(p.HandicapIndex, 16.3f);
    EXPECT_EQ(p.CourseHandicap, 18);
    EXPECT_EQ(p.GamesPlayed, 5);
}

TEST(ReviewEdit, FewerThanFiveRoundsLeaveTheHandicapAlone) {
    PlayerRecord p = playerWith({{95, 21.2f}, {96, 22.2f}}, 2);
    p.HandicapIndex = 12.5f;
    p.CourseHandicap = 14;
    const CourseRecord c = course(71.2f, 0);
    // A slope of 0 cannot give a differential: the round stays with 0.
    EXPECT_EQ(editRound(p, 1, 89.5, 0, c, HandicapMethod::Rcga), EditOutcome::Corrected);
    EXPECT_EQ(p.RoundScores[0], 90);  // half to even
    EXPECT_EQ(p.RoundDifferentials[0], 0.0f);
    EXPECT_FLOAT_EQ(p.HandicapIndex, 12.5f);
    EXPECT_EQ(p.CourseHandicap, 14);
}

TEST(ReviewEdit, RemovalClosesTheGapInEveryArray) {
    PlayerRecord p = playerWith({{90, 10.1f, 30}, {91, 11.1f, 31}, {92, 12.1f, 32}, {93, 13.1f, 33}}, 4);
    const PlayerRecord before = p;

    EXPECT_EQ(editRound(p, 2, 0, 99, course(71.2f, 125), HandicapMethod::Usga), EditOutcome::Removed);
    for (std::size_t to : {1u, 2u}) {
        const std::size_t from = to + 1;
        EXPECT_EQ(p.RoundScores[to], before.RoundScores[from]);
        EXPECT_EQ(p.RoundDifferentials[to], before.RoundDifferentials[from]);
        EXPECT_EQ(p.RoundDates[to], before.RoundDates[from]);
        EXPECT_EQ(p.RoundPutts[to], before.RoundPutts[from]);
        EXPECT_EQ(p.RoundGreens[to], before.RoundGreens[from]);
        EXPECT_EQ(p.RoundFairways[to], before.RoundFairways[from]);
        EXPECT_EQ(p.RoundSandSaves[to], before.RoundSandSaves[from]);
    }
    EXPECT_EQ(p.RoundScores[0], 90);
    EXPECT_EQ(p.RoundScores[3], 0);
    EXPECT_EQ(p.GamesPlayed, 3);

    const ReviewRows rows = historyRows(p);
    EXPECT_EQ(rows[2].cells[2], "93");
    EXPECT_EQ(rows[3].slot, 0);
}

TEST(ReviewEdit, LastSlotEmptiesAndDateBlanks) {
    std::vector<Round> twenty(20, Round{88, 9.5f, 28});
    PlayerRecord p = playerWith(twenty, 20);
    ASSERT_TRUE(removeRound(p, 1));
    EXPECT_EQ(p.RoundScores[19], 0);
    EXPECT_EQ(p.RoundDifferentials[19], 0.0f);
    EXPECT_EQ(p.RoundDates[19].raw(), "        ");
    EXPECT_EQ(p.RoundSandSaves[19], 0);
    EXPECT_EQ(p.RoundSandSaves[18], 319);
}

TEST(ReviewEdit, RefusedEditsChangeNothing) {
    PlayerRecord p = playerWith({{90, 10.1f}, {91, 11.1f}}, 0);
    const PlayerRecord before = p;
    const CourseRecord c = course(71.2f, 125);
    struct Case {
        int slot;
        double score, putts;
        EditOutcome outcome;
    };
    const Case cases[] = {
        {3, 90, 0, EditOutcome::NoRound},  // empty slot: nothing to correct
        {3, 0, 0, EditOutcome::NoRound},   // nor to remove
        {0, 90, 0, EditOutcome::NoRound},  // no slot at all
        {21, 0, 0, EditOutcome::NoRound},     {1, -90, 0, EditOutcome::BadValue},
        {1, 40000, 0, EditOutcome::BadValue},  // would wrap in the 16-bit field
        {1, 90, -3, EditOutcome::BadValue},   {1, 90, 1e12, EditOutcome::BadValue},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(editRound(p, k.slot, k.score, k.putts, c, HandicapMethod::Usga), k.outcome)
            << k.slot << " " << k.score << " " << k.putts;
        EXPECT_EQ(p, before);
    }
    // Removing with no games counted never makes the count negative.
    EXPECT_EQ(editRound(p, 1, 0.4, 0, c, HandicapMethod::Usga), EditOutcome::Removed);
    EXPECT_EQ(p.GamesPlayed, 0);
    EXPECT_EQ(p.RoundScores[0], 91);
}

TEST(ReviewEdit, RemovalWorksTheIndexOutOfWhatIsLeft) {
    const CourseRecord c = course(71.2f, 113);
    struct Case {
        const char* what;
        std::vector<Round> rounds;
        float storedIndex;
        int removed;
        float index;
        int ch;
    };
    const Case cases[] = {
        // A nine saved as a full round led the index; without it the other six give theirs.
        {"six left",
         {{48, -21.8f}, {90, 18.8f}, {91, 19.8f}, {92, 20.8f}, {89, 17.8f}, {93, 21.8f}, {94, 22.8f}},
         -21.0f,
         1,
         17.0f,
         17},
        // Four left: fewer than an index needs, so there is none.
        {"four left", {{48, -21.8f}, {90, 18.8f}, {91, 19.8f}, {92, 20.8f}, {89, 17.8f}}, -21.0f, 1, 0.0f, 0},
        // An index typed on the player form over three rounds is not the rounds' to take.
        {"typed index", {{90, 18.8f}, {91, 19.8f}, {92, 20.8f}}, 15.0f, 2, 15.0f, 15},
    };
    for (const Case& k : cases) {
        PlayerRecord p = playerWith(k.rounds, static_cast<int>(k.rounds.size()));
        p.HandicapIndex = k.storedIndex;
        p.CourseHandicap = static_cast<std::int16_t>(k.storedIndex < 0 ? -3 : 15);
        EXPECT_EQ(editRound(p, k.removed, 0, 0, c, HandicapMethod::Usga), EditOutcome::Removed) << k.what;
        EXPECT_FLOAT_EQ(p.HandicapIndex, k.index) << k.what;
        EXPECT_EQ(p.CourseHandicap, k.ch) << k.what;
    }
}

TEST(ReviewRows, SortedByDifferentialKeepingTheSlots) {
    PlayerRecord p = playerWith({{95, 12.4f, 30}, {92, 9.8f, 0}, {99, 15.0f, 33}, {90, 9.8f, 29}}, 4);
    const ReviewRows rows = sortedRows(p);
    const int slots[] = {2, 4, 1, 3};  // the two 9.8 in history order
    const char* differs[] = {"9.8", "9.8", "12.4", "15.0"};
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(rows[r].slot, slots[r]);
        EXPECT_EQ(rows[r].cells[1], differs[r]);
    }
    EXPECT_EQ(rows[0].cells[3], "");  // putts of 0 show blank in this list
    EXPECT_EQ(rows[1].cells[3], "29");
    EXPECT_EQ(rows[4].slot, 0);
    EXPECT_EQ(rows[4].cells[0], "");

    // A round on the rating, differential 0.0, is a round to list (its figure blank).
    p.RoundDifferentials[2] = 0.0f;
    const ReviewRows withZero = sortedRows(p);
    EXPECT_EQ(withZero[0].slot, 3);
    EXPECT_EQ(withZero[0].cells[1], "");
    EXPECT_EQ(withZero[4].slot, 0);
}

TEST(ReviewRows, DamagedSlotsShowWithoutHarm) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlayerRecord p = playerWith({{95, nan, 30}, {-7, 11.0f, 0}, {0, 8.0f, 0}, {90, 10.0f, 31}}, 3);
    const ReviewRows history = historyRows(p);
    EXPECT_EQ(history[0].slot, 1);
    EXPECT_EQ(history[0].cells[1], "");  // not a number: blank
    EXPECT_EQ(history[1].slot, 0);       // negative score is no round to show
    EXPECT_EQ(history[2].slot, 0);
    EXPECT_EQ(history[3].cells[2], "90");

    // Slot 3 has no score: no round, whatever differential it holds.
    const ReviewRows sorted = sortedRows(p);
    const int slots[] = {4, 2, 1, 0};  // NaN goes last
    for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(sorted[r].slot, slots[r]);
    EXPECT_EQ(sorted[1].cells[2], "-7");

    const ReviewFigures f = reviewFigures(p);
    EXPECT_EQ(f.averageScore, 92);  // 92.5, half to even; the negative score is left out
}

TEST(ReviewRows, AveragesAndGames) {
    struct Case {
        std::vector<Round> rounds;
        std::optional<long long> score, putts;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{{90, 1, 0}, {91, 1, 0}}, 90, std::nullopt},      // 90.5 -> 90, no putts at all
        {{{91, 1, 30}, {92, 1, 0}, {93, 1, 33}}, 92, 32},  // putts of 0 not averaged: 31.5 -> 32
        {{{0, 1, 40}, {88, 1, 29}}, 88, 29},               // empty slot counts for neither
    };
    for (const Case& k : cases) {
        const ReviewFigures f = reviewFigures(playerWith(k.rounds, 7));
        EXPECT_EQ(f.averageScore, k.score);
        EXPECT_EQ(f.averagePutts, k.putts);
        EXPECT_EQ(f.games, 7);
    }
}

}  // namespace
}  // namespace parvane
