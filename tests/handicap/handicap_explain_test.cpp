/*
 * Checks that explainIndex tells the same story about a player's index as the handicap update that
 * stores it. Each test fills a PlayerRecord, either by writing differentials straight into its
 * history or by posting rounds, and compares the returned slots, counts and sentences with worked
 * results. The stored HandicapIndex is an input too: the wording changes when it differs from what
 * the rounds give, so a test must recompute or set it before asking for the explanation.
 */
#include "handicap/handicap_explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace parvane {
namespace {

// A player whose history holds the given differentials, slot 1 first, each with a score.
PlayerRecord withHistory(const std::vector<float>& diffs) {
    PlayerRecord p;
    for (std::size_t i = 0; i < diffs.size(); ++i) {
        // The score is what makes a slot a round. Without it a differential would be ignored, and
        // with it a differential of exactly 0.0 still counts.
        p.RoundScores[i] = 90;
        p.RoundDifferentials[i] = diffs[i];
    }
    return p;
}

// Par 72 with an eighteen-hole rating of 72.0 and slope of 125, the third entry of each array.
// Tests that fill in differentials directly get the same index on any course.
CourseRecord course() {
    CourseRecord c;
    c.Pars.fill(4);
    c.Ratings = {35.0f, 36.0f, 72.0f};
    c.Slopes = {113, 113, 125};
    return c;
}

// One history and what both methods must make of it. The index is text because the explanation
// prints it, cut to tenths and not rounded: 8.3 x 0.96 = 7.968 reads "7.9", and 108 / 10 x 0.96 =
// 10.368 reads "10.3".
struct CountingCase {
    const char* what;
    std::vector<float> diffs;
    std::vector<int> counting;  // slots, lowest differential first
    int countable;
    const char* index;
};

// Ties are settled the way the review's Sort lists them: the newer round first, so the rows
// marked in a sorted grid are always its top rows.
const CountingCase kCounting[] = {
    {"five rounds, a tie for the lowest", {12.0f, 8.3f, 15.1f, 8.3f, 20.0f}, {2}, 5, "7.9"},
    {"six rounds, one of exactly 0.0", {10.0f, 0.0f, 9.5f, 9.5f, 11.0f, 12.0f}, {2}, 6, "0.0"},
    // 16.2 + 21.8 + 24.5 = 62.5 in tenths: 625 / 3 x 0.96 = 200 exactly, however the floats
    // of the history round.
    {"nine rounds whose lowest three make a round figure",
     {31.0f, 30.1f, 29.2f, 28.2f, 27.3f, 26.4f, 24.5f, 21.8f, 16.2f},
     {9, 8, 7},
     9,
     "20.0"},
    {"twelve rounds, a tie across the cut",
     {14, 11, 9, 16, 11, 18, 9, 20, 13, 11, 15, 17},
     {3, 7, 2, 5},
     12,
     "9.6"},
    {"twenty rounds, a tie across the cut",
     {15, 10, 12, 10, 18, 11, 20, 12, 9, 14, 12, 16, 19, 12, 17, 12, 21, 22, 8, 12},
     {19, 9, 2, 4, 6, 3, 8, 11, 14, 16},
     20,
     "10.3"},
};

// One table serves both methods because USGA and RCGA count the same number of differentials and
// share the 0.96. Only the name in the sentence differs.
TEST(IndexExplanation, CountingRoundsUnderBothMethods) {
    for (HandicapMethod method : {HandicapMethod::Usga, HandicapMethod::Rcga}) {
        const char* name = method == HandicapMethod::Usga ? "USGA" : "RCGA";
        for (const CountingCase& c : kCounting) {
            SCOPED_TRACE(std::string(name) + ": " + c.what);
            PlayerRecord p = withHistory(c.diffs);
            // Has to come before explainIndex, since the expected sentence has no "stored:" part
            // and that holds only while the stored index matches the rounds.
            recomputeHandicap(p, course(), method, true);
            const IndexExplanation e = explainIndex(p, method);
            EXPECT_EQ(e.countingSlots, c.counting);
            EXPECT_EQ(e.countable, c.countable);
            EXPECT_EQ(e.rounds, static_cast<int>(c.diffs.size()));
            // The index named is the index the handicap update stored.
            EXPECT_EQ(e.index, p.HandicapIndex);
            EXPECT_EQ(oneDecimal(e.index), c.index);
            EXPECT_EQ(e.line, "Index " + std::string(c.index) + " (" + name + "): the lowest " +
                                  std::to_string(c.counting.size()) + " of " + std::to_string(c.countable) +
                                  " differentials, averaged, \u00d7 0.96");
            // Runs over all twenty slots, so slots past the end of a short history must also
            // answer false.
            for (int slot = 1; slot <= 20; ++slot)
                EXPECT_EQ(e.counts(slot),
                          std::find(c.counting.begin(), c.counting.end(), slot) != c.counting.end())
                    << slot;
        }
    }
}

TEST(IndexExplanation, AgreesWithTheIndexOfSavedRounds) {
    // Rounds entered through the handicap update itself, the oldest first.
    const CourseRecord c = course();
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("BROWN");
    const int grosses[] = {95, 88, 101, 90, 92, 87, 99};
    // Only totals are entered, so no hole scores reduce them and the differentials rank as the
    // grosses do. Each new round takes slot 1 and pushes the others down.
    for (int g : grosses) {
        p.GrossTotal = g;
        addRoundToHistory(p, c, HandicapMethod::Usga, Date{2026, 6, 1});
        // Asked after each round, so the first four also cover a player with no index, where both
        // sides must be 0.
        const IndexExplanation e = explainIndex(p, HandicapMethod::Usga);
        EXPECT_EQ(e.index, p.HandicapIndex) << g;
        EXPECT_EQ(e.line.find("stored"), std::string::npos) << e.line;
    }
    // 87 and 88 are the two lowest of seven: slots 2 and 6.
    EXPECT_EQ(explainIndex(p, HandicapMethod::Usga).countingSlots, (std::vector<int>{2, 6}));
}

TEST(IndexExplanation, LinesWithoutAnIndexAndBeyondTheRule) {
    struct Case {
        const char* what;
        std::vector<float> diffs;
        float stored;
        const char* line;
    };
    // A NaN differential leaves its round out of the countable ones even though the slot has a
    // score: five rounds become "4 of 5".
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"three rounds", {10, 11, 12}, 0, "No index yet: 3 of 5 rounds"},
        {"no rounds", {}, 0, "No index yet: 0 of 5 rounds"},
        {"five rounds, one of exactly 0.0",
         {10, 0, 11, 12, 13},
         0,
         "Index 0.0 (USGA): the lowest 1 of 5 differentials, averaged, \u00d7 0.96"},
        {"a damaged differential counts as none",
         {10, nan, 11, 0, 13},
         0,
         "No index yet: 4 of 5 rounds (1 round has no differential)"},
        {"an index typed on the player form stands",
         {10, 11, 12},
         12.0f,
         "No index from the rounds yet: 3 of 5 rounds; the stored 12.0 stands"},
        {"an index changed by hand since",
         {8.3f, 12, 15.1f, 9.9f, 20},
         9.0f,
         "Index 7.9 (USGA): the lowest 1 of 5 differentials, averaged, \u00d7 0.96; stored: 9.0"},
        {"the maximum",
         {45, 45, 45, 45, 45},
         40.4f,
         "Index 40.4 (USGA): the lowest 1 of 5 differentials, averaged, \u00d7 0.96, capped at 40.4"},
        {"below scratch",
         {-2, -2, -2, -2, -2},
         -2.0f,
         "Index +2.0 (USGA): the lowest 1 of 5 differentials, averaged, \u00d7 0.96"},
    };
    for (const Case& c : cases) {
        PlayerRecord p = withHistory(c.diffs);
        // Set by hand with no recompute, so the explanation must work out its own figure and
        // compare. With 8.3 lowest it finds 7.9 and reports the stored 9.0 beside it. For -2 it
        // gets -1.92, which goes down to -2.0 and matches.
        p.HandicapIndex = c.stored;
        const IndexExplanation e = explainIndex(p, HandicapMethod::Usga);
        EXPECT_EQ(e.line, c.line) << c.what;
        // A prefix test that catches both "No index" wordings. The index stays 0 even where a
        // typed 12.0 stands, because e.index holds only what the rounds give.
        if (e.line.rfind("No index", 0) == 0) {
            EXPECT_TRUE(e.countingSlots.empty()) << c.what;
            EXPECT_EQ(e.index, 0.0f) << c.what;
        }
    }
}

// A value that rounds to zero must lose its minus sign. The largest float is finite yet still
// prints "?", so testing for infinity alone would not be enough.
TEST(IndexExplanation, OneDecimalWhateverTheValue) {
    EXPECT_EQ(oneDecimal(7.9f), "7.9");
    EXPECT_EQ(oneDecimal(17.0f), "17.0");
    EXPECT_EQ(oneDecimal(-0.04f), "0.0");
    EXPECT_EQ(oneDecimal(-19.2f), "-19.2");
    EXPECT_EQ(oneDecimal(std::numeric_limits<float>::infinity()), "?");
    EXPECT_EQ(oneDecimal(std::numeric_limits<float>::max()), "?");
}

TEST(IndexExplanation, PlusAndScratchIndexesAreSaidInWords) {
    PlayerRecord p = withHistory({-2, -2, -2, -2, -2});
    p.HandicapIndex = -2.0f;
    // Written directly because the sentence quotes the stored course handicap, and nothing here
    // recomputes it.
    p.CourseHandicap = -2;
    const std::string plus =
        "Plus index +2.0, course handicap +2: strokes are given back, from the easiest hole (stroke index "
        "18) up";
    // Stops the test if there are no details, since back() on an empty vector is undefined.
    ASSERT_FALSE(explainIndex(p, HandicapMethod::Usga).details.empty());
    EXPECT_EQ(explainIndex(p, HandicapMethod::Usga).details.back(), plus);
    EXPECT_EQ(explainIndex(p, HandicapMethod::Whs).details.back(),
              plus + ", and net double bogey follows them");

    // An index of 0.0 is ambiguous: a blank record and a typed scratch index hold the same number.
    // Only the mark set below separates them, so the same record goes from no details to one about
    // scratch.
    PlayerRecord scratch = blankPlayerRecord();
    EXPECT_TRUE(explainIndex(scratch, HandicapMethod::Usga).details.empty());
    setScratchIndexMark(scratch, true);
    const IndexExplanation e = explainIndex(scratch, HandicapMethod::Whs);
    EXPECT_EQ(e.line, "No index from the rounds yet: 0 of 3 rounds (WHS); the stored 0.0 stands");
    EXPECT_EQ(e.details.back(),
              "Index 0.0 typed as a scratch index, not left blank: net double bogey (par + 2) from the first "
              "round");
}

}  // namespace
}  // namespace parvane
