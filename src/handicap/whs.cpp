#include "handicap/whs.h"

#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"
#include "handicap/round_scoring.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

constexpr std::size_t kHistory = 20;

}  // namespace

long long roundHalfUpRatio(long long num, long long den) {
    // floor((2 num + den) / (2 den)): an exact half goes up, for negative figures too.
    return floorRatio(2 * num + den, 2 * den);
}

std::optional<int> netDoubleBogey(const CourseRecord& c, int h, int courseHandicap, bool hasIndex,
                                  bool nineAlone) {
    if (h < 0 || h > 17) return std::nullopt;
    const int par = c.Pars[static_cast<std::size_t>(h)];
    if (par <= 0) return std::nullopt;
    if (!hasIndex) return par + 5;
    // A hole without a handicap number gives no strokes, and is capped at double bogey.
    const std::optional<int> strokes =
        nineAlone ? strokesOnNine(c, h, courseHandicap) : strokesOnHole(c, h, courseHandicap);
    return par + 2 + strokes.value_or(0);
}

long long whsAdjustedGross(const PlayerRecord& p, const CourseRecord& c, int courseHandicap, bool hasIndex,
                           bool nineAlone) {
    // Rounding takes the countback fraction back off the stored gross total.
    const long long gross = roundHalfEven(p.GrossTotal);
    long long reduction = 0;
    for (int h = 0; h < 18; ++h) {
        const int s = p.HoleScores[static_cast<std::size_t>(h)];
        if (s <= 0) continue;
        if (const auto cap = netDoubleBogey(c, h, courseHandicap, hasIndex, nineAlone); cap && s > *cap)
            reduction += s - *cap;
    }
    return std::clamp<long long>(gross - reduction, -100000, 100000);
}

long long whsDifferentialTenths(long long adjusted, long long ratingTenths, long long slope, int pcc) {
    if (slope <= 0) return 0;
    return roundHalfUpRatio((adjusted * 10 - ratingTenths - 10LL * pcc) * 113, slope);
}

int exceptionalReductionTenths(long long indexBefore, long long adjusted, long long rating, long long slope,
                               int pcc) {
    if (slope <= 0) return 0;
    // The rules measure the differential as posted, rounded to a tenth: 13.018 posts as
    // 13.0, exactly 7.0 below an index of 20.0.
    return exceptionalReductionOf(indexBefore, whsDifferentialTenths(adjusted, rating, slope, pcc));
}

int exceptionalReductionOf(long long indexBefore, long long differential) {
    const long long below = indexBefore - differential;
    if (below >= 100) return 20;
    if (below >= 70) return 10;
    return 0;
}

long long expectedNineDifferentialTenths(long long indexTenths) {
    // 0.52 x (tenths / 10) + 1.2, in tenths: (52 x tenths + 1200) / 100.
    return roundHalfUpRatio(52 * indexTenths + 1200, 100);
}

long long whsNineDifferentialTenths(long long adjusted, long long ratingTenths, long long slope, int pcc) {
    if (slope <= 0) return 0;
    return roundHalfUpRatio((adjusted * 10 - ratingTenths - 5LL * pcc) * 113, slope);
}

WhsTableRow whsTableRow(int n) {
    n = std::min(n, 20);
    if (n < kWhsFirstIndexAt) return {};
    switch (n) {
        case 3:
            return {1, -20};
        case 4:
            return {1, -10};
        case 5:
            return {1, 0};
        case 6:
            return {2, -10};
        case 7:
        case 8:
            return {2, 0};
        default:
            break;
    }
    if (n <= 11) return {3, 0};
    if (n <= 14) return {4, 0};
    if (n <= 16) return {5, 0};
    if (n <= 18) return {6, 0};
    return {n == 19 ? 7 : 8, 0};
}

long long whsIndexTenths(long long sumTenths, const WhsTableRow& row) {
    if (row.used <= 0) return 0;
    return std::min(roundHalfUpRatio(sumTenths, row.used) + row.adjustment, kWhsMaximumIndexTenths);
}

CapResult applyCaps(long long index, long long low) {
    CapResult r;
    r.indexTenths = index;
    const long long rise = index - low;
    if (rise > 30) {
        // The half beyond 3.0 that the soft cap takes, rounded to a tenth a half up.
        const long long softened = 30 + roundHalfUpRatio(rise - 30, 2);
        r.softTenths = rise - softened;
        r.indexTenths = low + softened;
    }
    if (r.indexTenths - low > 50) {
        r.hardTenths = r.indexTenths - low - 50;
        r.indexTenths = low + 50;
    }
    return r;
}

long long whsCourseHandicap(long long index, long long slope, long long rating, long long par) {
    // In 1/1130ths: index tenths x slope, plus (rating tenths - 10 par) x 113.
    return roundHalfUpRatio(index * slope + (rating - 10 * par) * 113, 1130);
}

long long whsNineCourseHandicap(long long index, long long slope, long long rating, long long par) {
    // Half the index is taken to a tenth first, as the rules do (8.9 -> 4.5, not 4.45).
    return whsCourseHandicap(roundHalfUpRatio(index, 2), slope, rating, par);
}

long long whsPlayingHandicap(long long index, long long slope, long long rating, long long par,
                             int allowance) {
    return roundHalfUpRatio((index * slope + (rating - 10 * par) * 113) * allowance, 113000);
}

long long dayNumber(const Date& d) {
    // Days from civil (proleptic Gregorian), shifted to 1 January 2000.
    const long long y = d.year - (d.month <= 2 ? 1 : 0);
    const long long era = floorRatio(y, 400);
    const long long yoe = y - era * 400;
    const long long mp = (d.month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 730425;
}

std::optional<WhsIndexEntry> lowIndex(const WhsPlayerLog& log, const Date& today) {
    const long long now = dayNumber(today);
    std::optional<WhsIndexEntry> low;
    for (const WhsIndexEntry& e : log.indexes) {
        const long long d = dayNumber(e.date);
        if (d >= now || d < now - 365) continue;
        // The earliest of equal lows is the day it was first reached.
        if (!low || e.tenths < low->tenths) low = e;
    }
    return low;
}

void logIndex(WhsPlayerLog& log, const Date& today, int tenths) {
    const long long now = dayNumber(today);
    std::erase_if(log.indexes, [now](const WhsIndexEntry& e) {
        const long long d = dayNumber(e.date);
        return d < now - 365 || d == now;
    });
    log.indexes.push_back({today, tenths});
}

std::optional<int> slotOfReduction(const PlayerRecord& p, const WhsReduction& r) {
    // The newest round of that day and score is the one the reduction came from.
    for (std::size_t i = 0; i < kHistory; ++i)
        if (p.RoundScores[i] != 0 && p.RoundScores[i] == r.score && p.RoundDates[i].trimmed() == r.date)
            return static_cast<int>(i) + 1;
    return std::nullopt;
}

std::array<int, 20> reductionsBySlot(const PlayerRecord& p, const WhsPlayerLog& log) {
    std::array<int, 20> at{};
    for (const WhsReduction& r : log.reductions)
        if (const std::optional<int> slot = slotOfReduction(p, r))
            at[static_cast<std::size_t>(*slot - 1)] += r.tenths;
    // Each applies to its own round and every older one.
    std::array<int, 20> total{};
    int running = 0;
    for (std::size_t i = 0; i < kHistory; ++i) {
        running += at[i];
        total[i] = running;
    }
    return total;
}

long long WhsIndex::countedTenths(const PlayerRecord& p, int slot) const {
    if (slot < 1 || slot > 20) return 0;
    const auto i = static_cast<std::size_t>(slot - 1);
    return tenthsOf(p.RoundDifferentials[i]) - reductionTenths[i];
}

WhsIndex whsIndexOf(const PlayerRecord& p, const WhsPlayerLog* log, const Date& today) {
    WhsIndex w;
    if (log) w.reductionTenths = reductionsBySlot(p, *log);
    for (std::size_t i = 0; i < kHistory; ++i)
        if (p.RoundScores[i] != 0 && std::isfinite(p.RoundDifferentials[i]))
            w.countable.push_back(static_cast<int>(i) + 1);
    std::stable_sort(w.countable.begin(), w.countable.end(),
                     [&](int a, int b) { return w.countedTenths(p, a) < w.countedTenths(p, b); });
    w.row = whsTableRow(static_cast<int>(w.countable.size()));
    for (int slot : w.usedSlots()) w.sumTenths += w.countedTenths(p, slot);
    w.tableTenths = whsIndexTenths(w.sumTenths, w.row);
    w.caps.indexTenths = w.tableTenths;
    if (log && w.countable.size() >= kHistory) {
        w.low = lowIndex(*log, today);
        if (w.low) w.caps = applyCaps(w.tableTenths, w.low->tenths);
    }
    return w;
}

}  // namespace parvane
