#include "results/stableford.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "handicap/round_scoring.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

// Far beyond any real card, and small enough that 18 holes of it add up without overflow.
constexpr long long kPointsLimit = 9999;

int limited(long long points) {
    return static_cast<int>(std::clamp(points, -kPointsLimit, kPointsLimit));
}

}  // namespace

StablefordTable stablefordTable(bool modified, const LeagueOptions& options) {
    return {modified, options.ModifiedStableford};
}

int holePoints(int strokes, int par, const StablefordTable& table) {
    const long long underPar = static_cast<long long>(par) - strokes;
    if (!table.modified) return limited(std::max(0LL, 2 + underPar));
    // Best first: three or more under, two under, one under, par, one over, two or more over.
    const long long row = std::clamp(3 - underPar, 0LL, 5LL);
    return limited(table.modifiedPoints[static_cast<std::size_t>(row)]);
}

int noReturnPoints(const StablefordTable& table) {
    return table.modified ? limited(table.modifiedPoints[5]) : 0;
}

StablefordCard scoreStableford(const std::array<std::int16_t, 18>& holes, const CourseRecord& course,
                               int playingHandicap, const StablefordTable& table) {
    std::array<int, 18> strokes{};
    if (playingHandicap != 0)
        for (std::size_t h = 0; h < 18; ++h)
            strokes[h] = strokesOnHole(course, static_cast<int>(h), playingHandicap).value_or(0);
    return scoreStablefordWithStrokes(holes, course, strokes, table);
}

StablefordCard scoreStablefordWithStrokes(const std::array<std::int16_t, 18>& holes,
                                          const CourseRecord& course, const std::array<int, 18>& strokes,
                                          const StablefordTable& table) {
    StablefordCard card;
    bool played[2] = {false, false};
    for (std::size_t h = 0; h < 18; ++h)
        if (holes[h] > 0) played[h < 9 ? 0 : 1] = true;
    long long total = 0, front = 0;
    std::array<bool, 18> scored{};
    for (std::size_t h = 0; h < 18; ++h) {
        card.counted[h] = played[h < 9 ? 0 : 1];
        if (!card.counted[h]) continue;
        card.strokes[h] = strokes[h];
        card.points[h] = holes[h] > 0 ? holePoints(holes[h] - card.strokes[h], course.Pars[h], table)
                                      : noReturnPoints(table);
        total += card.points[h];
        if (h < 9) front += card.points[h];
        scored[h] = holes[h] > 0;
    }
    card.total = static_cast<int>(total);
    card.front = static_cast<int>(front);
    card.countback = pointsCountback(scored, card.points);
    return card;
}

double pointsCountback(const std::array<bool, 18>& scored, const std::array<int, 18>& points) {
    // The one countback of the program, which weighs strokes in score entry, given the points
    // as the values to weigh.
    PlayerRecord weighed;
    for (std::size_t h = 0; h < 18; ++h) {
        weighed.HoleScores[h] = scored[h] ? std::int16_t{1} : std::int16_t{0};
        weighed.NetHoleScores[h] = clampInt16(points[h]);
    }
    return countbackOf(weighed).net;
}

bool levelOnPoints(const StablefordCard& a, const StablefordCard& b) {
    // The fractions are sums of the points times halving weights; cards that weigh the same
    // may still differ in the last bit of a sum taken in another order of values.
    return a.total == b.total && std::fabs(a.countback - b.countback) < 1e-9;
}

bool betterOnPoints(const StablefordCard& a, const StablefordCard& b) {
    if (a.total != b.total) return a.total > b.total;
    return a.countback > b.countback && !levelOnPoints(a, b);
}

int groupHolePoints(std::vector<int> pointsOnHole, int best) {
    const std::size_t n = std::min(pointsOnHole.size(), static_cast<std::size_t>(std::clamp(best, 1, 3)));
    std::partial_sort(pointsOnHole.begin(), pointsOnHole.begin() + static_cast<std::ptrdiff_t>(n),
                      pointsOnHole.end(), std::greater<>());
    long long sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += pointsOnHole[i];
    return static_cast<int>(sum);
}

}  // namespace parvane
