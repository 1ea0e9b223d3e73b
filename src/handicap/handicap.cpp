#include "handicap/handicap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "storage/numbers.h"

namespace parvane {

namespace {

constexpr std::size_t kHistory = 20;

// How many of the lowest differentials count, by how many can be counted.
int bestCount(std::size_t n) {
    if (n < 5) return 0;
    if (n <= 16) return static_cast<int>((n - 3) / 2);  // 5,6 -> 1 ... 15,16 -> 6
    return static_cast<int>(n) - 10;                    // 17 -> 7 ... 20 -> 10
}

// The rating and slope of the whole course; the nine-hole figures are never used, even for
// nine-hole rounds, so that every differential lives on the same scale.
float totalRating(const CourseRecord& c) {
    return c.Ratings[2];
}
int totalSlope(const CourseRecord& c) {
    return c.Slopes[2];
}

}  // namespace

bool isEighteenHoleRound(const PlayerRecord& p) {
    return p.HoleScores[8] > 0 && p.HoleScores[17] > 0;
}

std::optional<std::int16_t> escLimitFor(int ch, HandicapMethod method, bool eighteenHoles) {
    if (method == HandicapMethod::Usga) {
        // The nine-hole rows are the eighteen-hole rows at half the course handicap.
        const int step = eighteenHoles ? 10 : 5;
        if (ch >= 1 && ch < step) return std::int16_t{2};
        if (ch >= step && ch < 5 * step) return static_cast<std::int16_t>(7 + ch / step - 1);
        return std::nullopt;
    }
    if (ch < 0) return std::int16_t{0};
    if (ch == 0) return std::int16_t{1};
    if (eighteenHoles) {
        if (ch <= 18) return std::int16_t{2};
        if (ch <= 32) return std::int16_t{3};
        return std::int16_t{4};
    }
    if (ch <= 9) return std::int16_t{2};
    if (ch <= 18) return std::int16_t{3};
    return std::int16_t{4};
}

int escReduction(const PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles) {
    const int ch = p.CourseHandicap;
    int limit = p.EscLimit;
    // Under USGA the higher limits are a maximum hole score; everywhere else the limit counts
    // strokes over par, which needs a par to count from.
    const bool maximumScore = method == HandicapMethod::Usga && ch > (eighteenHoles ? 9 : 4);
    // A limit of strokes over par (0 to 4, as RCGA sets them) read as a maximum hole score
    // would cap every hole at 2 or 3 and wreck the round: that happens when the method was
    // switched to USGA after the limit was set. Such a round gets the USGA maximum for its
    // course handicap instead.
    if (maximumScore && limit < 7) limit = escLimitFor(ch, HandicapMethod::Usga, eighteenHoles).value_or(10);
    int reduction = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        const int s = p.HoleScores[h];
        if (s <= 0) continue;
        int excess = 0;
        if (maximumScore) {
            excess = s - limit;
        } else {
            const int par = c.Pars[h];
            if (par <= 0) continue;
            excess = s - (par + limit);
        }
        if (excess > 0) reduction += excess;
    }
    return reduction;
}

float differential(int adjustedScore, float totalRatingValue, int totalSlopeValue) {
    if (totalSlopeValue == 0) return 0;
    const double d = (adjustedScore - static_cast<double>(totalRatingValue)) * 113.0 / totalSlopeValue;
    return static_cast<float>(static_cast<double>(roundHalfEven(d * 10)) / 10);
}

IndexSelection selectDifferentials(const PlayerRecord& p) {
    IndexSelection s;
    s.countable.reserve(kHistory);
    for (std::size_t i = 0; i < kHistory; ++i) {
        const float d = p.RoundDifferentials[i];
        // A value read from a damaged file that is not a number cannot be ranked; it is
        // left out like an uncomputable differential.
        if (p.RoundScores[i] != 0 && d != 0 && std::isfinite(d))
            s.countable.push_back(static_cast<int>(i) + 1);
    }
    std::stable_sort(s.countable.begin(), s.countable.end(), [&p](int a, int b) {
        return p.RoundDifferentials[static_cast<std::size_t>(a - 1)] <
               p.RoundDifferentials[static_cast<std::size_t>(b - 1)];
    });
    s.used = bestCount(s.countable.size());
    if (s.used == 0) return s;
    double sum = 0;
    for (int slot : s.usedSlots()) sum += p.RoundDifferentials[static_cast<std::size_t>(slot - 1)];
    // Differentials of a damaged file may be near the largest float: their mean times ten
    // would not fit one.
    s.tenTimesAverage = toSingle(sum * 10 / s.used);
    return s;
}

float indexFromDifferentials(const PlayerRecord& p) {
    return selectDifferentials(p).tenTimesAverage;
}

float indexFromAverage(float t) {
    const float index =
        static_cast<float>(static_cast<double>(roundDown(static_cast<double>(t) * kIndexFactor)) / 10);
    return index > kMaximumIndex ? kMaximumIndex : index;
}

void recomputeHandicap(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles) {
    p.HandicapIndex = indexFromAverage(indexFromDifferentials(p));

    std::int16_t ch = roundToInt16(static_cast<double>(p.HandicapIndex) * (totalSlope(c) / 113.0));
    if (ch < -3) ch = -3;
    p.CourseHandicap = ch;

    if (auto limit = escLimitFor(p.CourseHandicap, method, eighteenHoles)) p.EscLimit = *limit;
}

void addRoundToHistory(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, const Date& today) {
    const std::string stamp = today.mmddyyyy();
    const std::string date = stamp.substr(0, 6) + stamp.substr(stamp.size() - 2);
    const bool eighteen = isEighteenHoleRound(p);

    // A player without an index yet gets a generous limit until five rounds have been seen.
    if (p.RoundScores[4] == 0 && p.HandicapIndex == 0) p.EscLimit = method == HandicapMethod::Usga ? 10 : 4;

    const int reduction = escReduction(p, c, method, eighteen);
    // Rounding takes the countback fraction back off the stored gross total.
    const long long adjusted = roundHalfEven(p.GrossTotal) - reduction;
    const std::int16_t putts = p.Putts > 0 ? p.Putts : std::int16_t{0};
    const float diff = differential(static_cast<int>(std::clamp<long long>(adjusted, -100000, 100000)),
                                    totalRating(c), totalSlope(c));

    for (std::size_t n = kHistory - 1; n >= 1; --n) {
        p.RoundScores[n] = p.RoundScores[n - 1];
        p.RoundDifferentials[n] = p.RoundDifferentials[n - 1];
        p.RoundDates[n] = p.RoundDates[n - 1];
        p.RoundPutts[n] = p.RoundPutts[n - 1];
        p.RoundGreens[n] = p.RoundGreens[n - 1];
        p.RoundFairways[n] = p.RoundFairways[n - 1];
        p.RoundSandSaves[n] = p.RoundSandSaves[n - 1];
    }
    p.RoundScores[0] = clampInt16(adjusted);
    p.RoundDifferentials[0] = diff;
    p.RoundDates[0].set(date);
    p.RoundPutts[0] = putts;
    p.RoundGreens[0] = p.GreensInRegulation;
    p.RoundFairways[0] = p.FairwaysHit;
    p.RoundSandSaves[0] = p.SandSaves;

    if (p.RoundScores[4] != 0) recomputeHandicap(p, c, method, eighteen);
}

void updateAfterEdit(PlayerRecord& p, const CourseRecord& c, HandicapMethod method) {
    // The limit is for the player's next round, whose length nobody knows yet. The hole
    // scores of the last round entered are still in the record, and that round's length is
    // the one the last save chose the table by: an edit that leaves the index where it was
    // then leaves the limit where it was too.
    if (p.RoundScores[4] != 0) recomputeHandicap(p, c, method, isEighteenHoleRound(p));
}

}  // namespace parvane
