/*
 * Checks quota scoring from the single hole up to the ranked list. The settings first pass through
 * effectiveQuotaPoints, quotaPoints then adds up what each hole earns against par, and calcquota
 * does this for the players in play and sorts them by points. The records are checked only after
 * store has followed calcquota.
 */
#include "results/quota.h"

#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

const Holes par4 = allHoles(4);
using Points = std::array<std::int16_t, 6>;

TEST(QuotaPoints, DefaultsStandInForZeroSettings) {
    EXPECT_EQ(quotaPoints(par4, par4, par4, effectiveQuotaPoints(Points{})), 36);
    // The six entries run from double bogey to double eagle. A zero entry takes its default, which
    // equals its index, while the 7 and the 9 stay as set.
    EXPECT_EQ(effectiveQuotaPoints(Points{0, 7, 0, 9, 0, 0}), (std::array<int, 6>{0, 7, 2, 9, 4, 5}));
}

TEST(QuotaPoints, EachResultEarnsItsSetting) {
    // Distinct points per result, so a swapped entry shows.
    const auto points = effectiveQuotaPoints(Points{10, 20, 30, 40, 50, 60});
    struct Case {
        int score;
        int points;
    };
    const Case cases[] = {{1, 60}, {2, 50}, {3, 40}, {4, 30}, {5, 20},
                          {6, 10}, {7, 0},  {0, 0},  {-2, 0}, {9999, 0}};
    for (const Case& c : cases) {
        // Only one hole gets a score; the others stay 0, count as not played and add nothing to
        // the expected points.
        Holes h{};
        h[4] = static_cast<std::int16_t>(c.score);
        EXPECT_EQ(quotaPoints(h, h, par4, points), c.points) << "score " << c.score;
    }
    // Four under par, possible on net scores, earns nothing.
    EXPECT_EQ(quotaPoints(holes({1}), holes({5}), holes({5}), points), 0);
}

TEST(QuotaPoints, APlayedHoleIsOneWithAGrossScoreWhateverItsNet) {
    const auto points = effectiveQuotaPoints(Points{10, 20, 30, 40, 50, 60});
    struct Case {
        const char* what;
        int gross, net, par;
        int points;
    };
    const Case cases[] = {
        {"a 2 on a par 3 with two strokes nets 0: a double eagle", 2, 0, 3, 60},
        {"a 3 on a par 3 with four strokes nets -1: four under earns nothing", 3, -1, 3, 0},
        {"a net birdie", 4, 3, 4, 40},
        {"not played: no points whatever the net holds", 0, 2, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On the other 17 holes net and par are both 0. Were they judged by net alone, each would
        // pass for a par and add 30 points.
        Holes gross{}, net{}, pars{};
        gross[6] = static_cast<std::int16_t>(c.gross);
        net[6] = static_cast<std::int16_t>(c.net);
        pars[6] = static_cast<std::int16_t>(c.par);
        EXPECT_EQ(quotaPoints(net, gross, pars, points), c.points);
    }
}

// AWAY starts with stale points in both fields and is out of play, so the run must clear that
// record as well as leave it off the list. The gross run afterwards shows the reverse: BIRDIES
// loses the net 54 and gets 18 gross.
TEST(Calcquota, NetRunStoresNetPointsOnlyAndRanksDescending) {
    MemoryLeague c;
    c.setCourse(par4);
    const Holes birdies = allHoles(3);
    c.addStored("PARS", 1, {.holes = allHoles(5), .netHoles = par4});        // net pars: 36
    c.addStored("BIRDIES", 1, {.holes = allHoles(5), .netHoles = birdies});  // 54
    c.addStored("AWAY", 2, {.holes = allHoles(5), .inPlay = false, .netHoles = birdies});
    c.addStored("PARS TOO", 2, {.holes = allHoles(5), .netHoles = par4});  // 36, after PARS
    PlayerRecord stale = c.record(3);
    stale.QuotaPointsGross = 12;
    stale.QuotaPointsNet = 12;
    c.record(3) = stale;
    const EngineInput net = c.select(QuotaPoints, Net, Individual);
    const QuotaWorkList list = calcquota(net);
    c.store(net);

    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].record, 2);
    EXPECT_EQ(list[0].value, 54);
    EXPECT_EQ(list[1].record, 1);
    EXPECT_EQ(list[2].record, 4);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.record(n).QuotaPointsGross, 0) << n;
    EXPECT_EQ(c.record(2).QuotaPointsNet, 54);
    EXPECT_EQ(c.record(3).QuotaPointsNet, 0);

    const EngineInput gross = c.select(QuotaPoints, Gross, Individual);
    calcquota(gross);
    c.store(gross);
    EXPECT_EQ(c.record(2).QuotaPointsNet, 0);
    EXPECT_EQ(c.record(2).QuotaPointsGross, 18);  // bogeys on gross
}

TEST(Calcquota, BeepsOnAnEmptyFile) {
    MemoryLeague c;
    EXPECT_TRUE(calcquota(c.select(QuotaPoints, Gross, Individual)).empty());
    EXPECT_EQ(c.beeps, 1);
}

}  // namespace
}  // namespace parvane::test
