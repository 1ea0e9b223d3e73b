/*
 * Checks the functions that turn a player's round history into chart data, without opening a
 * window. A series number from 1 to 5 picks both a title and one history array, whose values come
 * back as 16-bit points; a number outside that range gives no title and only zeros. The two arrow
 * functions step through the same five numbers in a ring.
 */
#include "handicap/chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace parvane {
namespace {

// Three rounds in the history, newest first, the rest of the slots empty.
PlayerRecord threeRounds() {
    PlayerRecord p = blankPlayerRecord();
    // 12.5 and 13.5 are exact in a float, so they are true ties: one goes down to 12 and the other
    // up to 14. 9.6 is the ordinary case and becomes 10.
    p.RoundDifferentials[0] = 12.5f;
    p.RoundDifferentials[1] = 13.5f;
    p.RoundDifferentials[2] = 9.6f;
    p.RoundFairways = {7, 8, 9};
    p.RoundSandSaves = {1, 0, 2};
    p.RoundGreens = {5, 6, 4};
    p.RoundPutts = {31, 33, 29};
    return p;
}

TEST(ChartSeries, EachSeriesTakesItsSlotsNewestFirstAndEmptySlotsAreZero) {
    const PlayerRecord p = threeRounds();
    struct Case {
        int series;
        const char* title;
        std::array<std::int16_t, 3> first;
    };
    const Case cases[] = {
        {1, " Differentials ", {12, 14, 10}},  // halves go to the even neighbour
        {2, " Fairways Hit ", {7, 8, 9}},         {3, " Sand Saves ", {1, 0, 2}},
        {4, " Greens In Regulation ", {5, 6, 4}}, {5, " Number of Putts ", {31, 33, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        // Stops the test on a null title, because building a std::string from a null pointer is
        // undefined.
        ASSERT_NE(chartSeriesTitle(c.series), nullptr);
        EXPECT_EQ(std::string(chartSeriesTitle(c.series)), c.title);
        const auto v = chartSeriesValues(p, c.series);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], c.first[i]) << "point " << i + 1;
        for (int i = 3; i < kChartPoints; ++i) EXPECT_EQ(v[i], 0) << "point " << i + 1;
    }
}

TEST(ChartSeries, OutsideOneToFiveHasNoTitleAndAllPointsZero) {
    const PlayerRecord p = threeRounds();
    for (int s : {0, 6, -1}) {
        EXPECT_EQ(chartSeriesTitle(s), nullptr);
        for (std::int16_t v : chartSeriesValues(p, s)) EXPECT_EQ(v, 0);
    }
}

// Converting a NaN or an out-of-range float to a 16-bit integer is undefined in C++, so such
// values have to be dealt with first: NaN becomes 0 and huge values stop at 32767 or -32768. The
// tie -4.5 goes to the even -4.
TEST(ChartSeries, DamagedHistoryChartsAsValuesThatFit) {
    PlayerRecord p = blankPlayerRecord();
    p.RoundDifferentials[0] = std::numeric_limits<float>::quiet_NaN();
    p.RoundDifferentials[1] = 1e30f;
    p.RoundDifferentials[2] = -1e30f;
    p.RoundDifferentials[3] = -4.5f;
    p.RoundPutts[0] = -7;
    const auto d = chartSeriesValues(p, 1);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(d[1], 32767);
    EXPECT_EQ(d[2], -32768);
    EXPECT_EQ(d[3], -4);
    EXPECT_EQ(chartSeriesValues(p, 5)[0], -7);  // shown as stored, never hidden
}

TEST(ChartSeries, SpinArrowsWrapAtBothEnds) {
    EXPECT_EQ(previousChartSeries(1), 5);
    EXPECT_EQ(nextChartSeries(5), 1);
    int s = 1;
    for (int expected : {2, 3, 4, 5, 1}) EXPECT_EQ(s = nextChartSeries(s), expected);
    // s is back at 1 after the loop above, so the first step down wraps to 5 and the fifth returns
    // to 1.
    for (int expected : {5, 4, 3, 2, 1}) EXPECT_EQ(s = previousChartSeries(s), expected);
}

}  // namespace
}  // namespace parvane
