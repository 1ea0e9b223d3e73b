#include "scoring/score_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "storage/numbers.h"

namespace parvane {
namespace {

// Handicap numbers 1..18 over the course, or 1..9 within each nine.
CourseRecord overEighteen() {
    CourseRecord c;
    c.HandicapHoles = {7, 3, 15, 1, 11, 5, 17, 9, 13, 8, 2, 16, 6, 12, 4, 18, 10, 14};
    return c;
}
CourseRecord withinNines() {
    CourseRecord c;
    c.HandicapHoles = {4, 2, 8, 1, 6, 3, 9, 5, 7, 4, 1, 8, 3, 6, 2, 9, 5, 7};
    return c;
}

TEST(Ranker, StrokesPerHole) {
    struct Case {
        CourseRecord course;
        int ch;
        int hole;
        int strokes;
    };
    const CourseRecord o = overEighteen();
    const CourseRecord w = withinNines();
    const Case cases[] = {
        // Course numbered over 18: 20 gives 2 on the holes numbered 1 and 2, 1 elsewhere.
        {o, 20, 3, 2},
        {o, 20, 10, 2},
        {o, 20, 1, 1},
        {o, 20, 15, 1},
        {o, 0, 3, 0},
        {o, 1, 3, 1},
        {o, 1, 10, 0},
        {o, 18, 15, 1},
        {o, 17, 15, 0},
        {o, 36, 15, 2},
        {o, 37, 3, 3},
        {o, 37, 10, 2},
        // Plus handicaps give strokes back from the easiest hole up: -2 on the holes
        // numbered 18 and 17, nothing on the hardest.
        {o, -2, 15, -1},
        {o, -2, 6, -1},
        {o, -2, 11, 0},
        {o, -2, 3, 0},
        // Past 54 a fourth stroke everywhere, a fifth on the hardest.
        {o, 74, 3, 5},
        {o, 74, 10, 5},
        {o, 74, 1, 4},
        {o, 74, 15, 4},
        // Numbered within each nine: 10 gives 2 on each nine's number 1, 1 elsewhere.
        {w, 10, 3, 2},
        {w, 10, 10, 2},
        {w, 10, 0, 1},
        {w, 9, 6, 1},
        {w, 8, 6, 0},
        {w, 19, 3, 3},
        {w, 19, 6, 2},
        {w, 18, 6, 2},
        {w, -1, 6, -1},
        {w, -1, 3, 0},
        {w, -10, 6, -2},
        {w, -10, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strokesOnHole(c.course, c.hole, c.ch), c.strokes)
            << "CH " << c.ch << " hole " << c.hole + 1;
}

TEST(Ranker, EachNineReadsItsOwnNumbering) {
    // A front nine numbered 1..9 and a back nine numbered over 18: the front nine gives a
    // stroke per 9 of handicap, the back nine per 18.
    CourseRecord c = withinNines();
    for (int k = 9; k < 18; ++k) c.HandicapHoles[k] = static_cast<std::int16_t>(2 * (k - 8));
    EXPECT_EQ(strokesOnHole(c, 6, 12), 1);   // number 9 within the nine: 12 - 9 = 3 < 9
    EXPECT_EQ(strokesOnHole(c, 3, 12), 2);   // number 1 within the nine
    EXPECT_EQ(strokesOnHole(c, 17, 12), 0);  // number 18 of 18
    EXPECT_EQ(strokesOnHole(c, 14, 12), 1);  // number 12
}

TEST(Ranker, NetAndMissingNumbers) {
    const CourseRecord o = overEighteen();
    std::int16_t nt = 4, net = 9;
    ASSERT_TRUE(ranker(o, 20, 3, nt, net));
    EXPECT_EQ(nt, 2);
    EXPECT_EQ(net, 2);

    nt = 1;  // a one with two strokes received nets 0, not -1
    ASSERT_TRUE(ranker(o, 20, 10, nt, net));
    EXPECT_EQ(nt, -1);
    EXPECT_EQ(net, 0);

    nt = 4;
    ASSERT_TRUE(ranker(o, -2, 15, nt, net));  // number 18
    EXPECT_EQ(net, 5);

    CourseRecord none = o;
    none.HandicapHoles[5] = 0;
    nt = 5;
    net = 7;
    EXPECT_FALSE(ranker(none, 10, 5, nt, net));
    EXPECT_EQ(nt, 5);
    EXPECT_EQ(net, 7);
}

TEST(Ranker, AHoleWithoutAScoreNetsNothing) {
    // A plus handicap gives a stroke back only on a hole that was played.
    struct Case {
        const char* name;
        CourseRecord course;
        int ch;
        int hole;
    };
    const Case cases[] = {
        {"plus 2, hole 11 of number 2", overEighteen(), -2, 10},
        {"plus 2, hole 4 of number 1", overEighteen(), -2, 3},
        {"plus 1, numbered within nines", withinNines(), -1, 10},
        {"plus 3, numbered within nines", withinNines(), -3, 1},
        {"twenty strokes received", overEighteen(), 20, 3},
    };
    for (const Case& c : cases) {
        std::int16_t nt = 0, net = 9;
        ASSERT_TRUE(ranker(c.course, c.ch, c.hole, nt, net)) << c.name;
        EXPECT_EQ(nt, 0) << c.name;
        EXPECT_EQ(net, 0) << c.name;
    }
}

TEST(Ranker, UnplayedNineAddsNothingToTheStoredNet) {
    // Course handicap -2 with one nine played: the net total is the played nine's net alone,
    // however the boxes of the other nine were left.
    struct Case {
        const char* name;
        int first;  // first hole index of the nine that was played
        long long net;
    };
    const Case cases[] = {
        {"front nine (number 1 on hole 4)", 0, 37},
        {"back nine (number 2 on hole 11)", 9, 37},
    };
    const CourseRecord o = overEighteen();
    for (const Case& c : cases) {
        PlayerRecord p;
        std::array<std::int16_t, 18> netWork{};
        for (int i = 0; i < 18; ++i) {
            std::int16_t nt = (i >= c.first && i < c.first + 9) ? 4 : 0;
            p.HoleScores[static_cast<std::size_t>(i)] = nt;
            ASSERT_TRUE(ranker(o, -2, i, nt, netWork[static_cast<std::size_t>(i)]));
        }
        p.NetHoleScores = netWork;
        long long sum = 0;
        for (std::int16_t n : netWork) sum += n;
        EXPECT_EQ(sum, c.net) << c.name;
        p.GrossTotal = 36;
        p.NetTotal = static_cast<double>(sum);
        retro(p);
        EXPECT_EQ(std::llround(p.NetTotal), c.net) << c.name;
    }
}

TEST(FirstMissingHole, BegunNinesMustBeComplete) {
    using Holes = std::array<std::int16_t, 18>;
    Holes front{};
    for (int i = 0; i < 9; ++i) front[i] = 4;
    EXPECT_EQ(firstMissingHole(front), std::nullopt);

    Holes frontShort = front;
    frontShort[8] = 0;
    EXPECT_EQ(firstMissingHole(frontShort), 8);

    Holes noFirst = front;  // a nine is begun only on its first hole
    noFirst[0] = 0;
    EXPECT_EQ(firstMissingHole(noFirst), std::nullopt);

    Holes backShort{};
    for (int i = 9; i < 17; ++i) backShort[i] = 5;
    EXPECT_EQ(firstMissingHole(backShort), 17);

    Holes gapBoth = front;
    gapBoth[4] = 0;
    gapBoth[9] = 3;
    EXPECT_EQ(firstMissingHole(gapBoth), 4);

    EXPECT_EQ(firstMissingHole(Holes{}), std::nullopt);  // a total alone
}

std::string exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16g", v);
    return buf;
}

TEST(Retro, AddsTheCountbackFraction) {
    PlayerRecord p;
    p.HoleScores.fill(4);
    p.NetHoleScores.fill(3);
    p.GrossTotal = 72;
    p.NetTotal = 54;
    retro(p);
    EXPECT_EQ(exact(p.GrossTotal), "72.15999877929687");
    EXPECT_EQ(exact(p.NetTotal), "54.11999908447265");
    EXPECT_EQ(std::nearbyint(p.GrossTotal), 72);

    // Front nine alone: hole 9 weighs 0.02, hole 2 is the last to count, hole 1 never does.
    PlayerRecord nine;
    for (int i = 0; i < 9; ++i) nine.HoleScores[i] = 4;
    nine.HoleScores[0] = 9;
    nine.GrossTotal = 41;
    const Countback cb = countbackOf(nine);
    EXPECT_DOUBLE_EQ(cb.gross,
                     4 * (0.02 + 0.01 + 0.005 + 0.0025 + 0.00125 + 0.000625 + 0.0003125 + 0.00015625));

    // A total typed alone has no fraction.
    PlayerRecord alone;
    alone.GrossTotal = 85;
    alone.NetTotal = 73;
    retro(alone);
    EXPECT_EQ(alone.GrossTotal, 85);
    EXPECT_EQ(alone.NetTotal, 73);
}

TEST(Retro, RoundingAlwaysGivesBackTheWholeTotal) {
    // However high the last holes, the fraction stays below one half.
    struct Case {
        const char* name;
        std::array<std::int16_t, 18> holes;
    };
    auto round = [](std::int16_t fill, std::initializer_list<std::pair<int, std::int16_t>> set) {
        std::array<std::int16_t, 18> h{};
        h.fill(fill);
        for (auto [hole, score] : set) h[static_cast<std::size_t>(hole - 1)] = score;
        return h;
    };
    const Case cases[] = {
        {"19 on holes 17 and 18", round(6, {{17, 19}, {18, 19}})},
        {"19 on every hole", round(19, {})},
        {"a 99 on hole 18", round(4, {{18, 99}})},
        {"front nine ending 15, 19",
         [&] {
             auto h = round(0, {});
             for (int i = 0; i < 7; ++i) h[static_cast<std::size_t>(i)] = 8;
             h[7] = 15;
             h[8] = 19;
             return h;
         }()},
        {"all fours", round(4, {})},
    };
    for (const Case& c : cases) {
        PlayerRecord p;
        p.HoleScores = c.holes;
        p.NetHoleScores = c.holes;
        long long whole = 0;
        for (std::int16_t h : c.holes) whole += h;
        p.GrossTotal = static_cast<double>(whole);
        p.NetTotal = static_cast<double>(whole);
        retro(p);
        EXPECT_EQ(roundHalfEven(p.GrossTotal), whole) << c.name << " gross " << exact(p.GrossTotal);
        EXPECT_EQ(roundHalfEven(p.NetTotal), whole) << c.name << " net " << exact(p.NetTotal);
        EXPECT_LT(p.GrossTotal - static_cast<double>(whole), 0.5) << c.name;
        EXPECT_GT(p.GrossTotal, static_cast<double>(whole)) << c.name << ": the fraction still breaks ties";
    }
}

TEST(Retro, BetterFinishRanksFirstOnTheSameGross) {
    // Both 72 gross: one finishes 3, 5 on the last two holes, the other 5, 3. The 3 on 18 is
    // the better finish and must sort first on the stored total.
    PlayerRecord strongFinish, weakFinish;
    strongFinish.HoleScores.fill(4);
    weakFinish.HoleScores.fill(4);
    strongFinish.HoleScores[16] = 5;
    strongFinish.HoleScores[17] = 3;
    weakFinish.HoleScores[16] = 3;
    weakFinish.HoleScores[17] = 5;
    strongFinish.NetHoleScores = strongFinish.HoleScores;
    weakFinish.NetHoleScores = weakFinish.HoleScores;
    for (PlayerRecord* p : {&strongFinish, &weakFinish}) {
        p->GrossTotal = 72;
        p->NetTotal = 72;
        retro(*p);
    }
    std::vector<const PlayerRecord*> order = {&weakFinish, &strongFinish};
    std::stable_sort(order.begin(), order.end(), [](const PlayerRecord* a, const PlayerRecord* b) {
        return a->GrossTotal < b->GrossTotal;
    });
    EXPECT_EQ(order.front(), &strongFinish);
    EXPECT_LT(strongFinish.NetTotal, weakFinish.NetTotal);
    EXPECT_EQ(std::nearbyint(strongFinish.GrossTotal), 72);
    EXPECT_EQ(std::nearbyint(weakFinish.GrossTotal), 72);
}

}  // namespace
}  // namespace parvane
