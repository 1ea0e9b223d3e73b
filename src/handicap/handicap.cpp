#include "handicap/handicap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "handicap/whs.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

constexpr std::size_t kHistory = 20;

// A figure read from a damaged file can be any float; its tenths are held where ten of them
// still add up without overflow.
constexpr long long kTenthsCeiling = 1'000'000'000'000LL;

// The nearest whole number to num / den (den > 0), an exact half to the even neighbour.
long long roundedRatio(long long num, long long den) {
    long long q = num / den;
    long long r = num % den;
    if (r < 0) {
        r += den;
        --q;
    }
    if (2 * r > den || (2 * r == den && q % 2 != 0)) ++q;
    return q;
}

// The rating and slope of the whole course.
float totalRating(const CourseRecord& c) {
    return c.Ratings[2];
}
int totalSlope(const CourseRecord& c) {
    return c.Slopes[2];
}

std::string historyDate(const Date& today) {
    const std::string stamp = today.mmddyyyy();
    return stamp.substr(0, 6) + stamp.substr(stamp.size() - 2);
}

}  // namespace

HandicapMethod methodOf(const SettingsRecord& s) {
    return methodRowOf(s).method;
}

const char* methodName(HandicapMethod m) {
    return methodRow(m).name;
}

int firstIndexSlot(HandicapMethod m) {
    return methodRow(m).firstIndexSlot;
}

bool isEighteenHoleRound(const PlayerRecord& p) {
    return p.HoleScores[8] > 0 && p.HoleScores[17] > 0;
}

std::optional<int> nineOf(const PlayerRecord& p) {
    if (isEighteenHoleRound(p)) return std::nullopt;
    if (p.HoleScores[8] > 0) return 1;
    if (p.HoleScores[17] > 0) return 2;
    for (std::size_t h = 0; h < 18; ++h)
        if (p.HoleScores[h] > 0) return h < 9 ? 1 : 2;
    return std::nullopt;
}

std::optional<std::int16_t> escLimitFor(int ch, HandicapMethod method, bool eighteenHoles) {
    return methodRow(method).escLimit(ch, eighteenHoles);
}

int escReduction(const std::array<std::int16_t, 18>& holes, const CourseRecord& c, int ch, int limit,
                 HandicapMethod method, bool eighteenHoles) {
    if (limit == 0) return 0;
    const HandicapMethodRow& m = methodRow(method);
    // Under USGA the higher limits are a maximum hole score; everywhere else the limit counts
    // strokes over par, which needs a par to count from.
    const bool maximumScore = m.highLimitsAreMaximumScores && ch > (eighteenHoles ? 9 : 4);
    // A limit of strokes over par (1 to 4, as RCGA sets them) read as a maximum hole score
    // would cap every hole at 2 or 3 and wreck the round: that happens when the method was
    // switched to USGA after the limit was set. Such a round gets the USGA maximum for its
    // course handicap instead.
    if (maximumScore && limit < 7) limit = m.escLimit(ch, eighteenHoles).value_or(10);
    int reduction = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        const int s = holes[h];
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

int escReduction(const PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles) {
    return escReduction(p.HoleScores, c, p.CourseHandicap, p.EscLimit, method, eighteenHoles);
}

int differentialsCounted(int n, HandicapMethod method) {
    return methodRow(method).differentialsCounted(n);
}

long long indexTenthsFromSum(long long sumTenths, int used, HandicapMethod) {
    // USGA and RCGA alike: the average x 0.96, rounded down to a tenth.
    if (used <= 0) return 0;
    return floorRatio(sumTenths * 96, static_cast<long long>(used) * 100);
}

long long floorRatio(long long num, long long den) {
    long long q = num / den;
    if (num % den != 0 && num < 0) --q;
    return q;
}

long long tenthsOf(float v) {
    if (!std::isfinite(v)) return 0;
    return std::clamp(roundHalfEven(static_cast<double>(v) * 10), -kTenthsCeiling, kTenthsCeiling);
}

std::int16_t ratingTenths(float rating) {
    return clampInt16(tenthsOf(rating));
}

long long differentialTenths(long long adjusted, long long rating, long long slope) {
    if (slope <= 0) return 0;
    return roundedRatio((adjusted * 10 - rating) * 113, slope);
}

float differential(int adjustedScore, float totalRatingValue, int totalSlopeValue) {
    const long long d = differentialTenths(adjustedScore, tenthsOf(totalRatingValue), totalSlopeValue);
    return static_cast<float>(static_cast<double>(d) / 10);
}

long long IndexSelection::indexTenths() const {
    return std::min(uncappedIndexTenths, maximumTenths);
}

IndexSelection selectDifferentials(const PlayerRecord& p, HandicapMethod method) {
    IndexSelection s;
    s.countable.reserve(kHistory);
    for (std::size_t i = 0; i < kHistory; ++i) {
        // A slot is a round when it has a score; a differential of exactly 0.0 is a round
        // like any other. A value read from a damaged file that is not a number cannot be
        // ranked and is left out.
        if (p.RoundScores[i] != 0 && std::isfinite(p.RoundDifferentials[i]))
            s.countable.push_back(static_cast<int>(i) + 1);
    }
    std::stable_sort(s.countable.begin(), s.countable.end(), [&p](int a, int b) {
        return tenthsOf(p.RoundDifferentials[static_cast<std::size_t>(a - 1)]) <
               tenthsOf(p.RoundDifferentials[static_cast<std::size_t>(b - 1)]);
    });
    const HandicapMethodRow& m = methodRow(method);
    const int countable = static_cast<int>(s.countable.size());
    s.used = m.differentialsCounted(countable);
    for (int slot : s.usedSlots())
        s.sumTenths += tenthsOf(p.RoundDifferentials[static_cast<std::size_t>(slot - 1)]);
    s.maximumTenths = m.maximumIndexTenths;
    s.uncappedIndexTenths = m.indexTenths(s.sumTenths, s.used, countable);
    return s;
}

std::int16_t courseHandicapFor(long long indexInTenths, int slope) {
    const long long ch = roundedRatio(indexInTenths * slope, 1130);
    return clampInt16(std::max(ch, -3LL));
}

std::int16_t courseHandicapOf(long long index, const CourseRecord& c, HandicapMethod method) {
    return methodRow(method).courseHandicap(index, c);
}

int playingHandicap(const PlayerRecord& p, const CourseRecord& c, const SettingsRecord& s) {
    const int allowance = readLeagueSettings(s).AllowancePercent;
    if (allowance == 100) return p.CourseHandicap;
    return methodRowOf(s).playingHandicap(p, c, allowance);
}

void recomputeHandicap(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles,
                       WhsPlayerLog* log, const Date& today) {
    const HandicapMethodRow& m = methodRow(method);
    // Rounds too few for an index leave the record as it was.
    (void)m.recompute(m, p, c, eighteenHoles, log, today);
}

std::string indexText(float index) {
    if (!std::isfinite(index) || std::fabs(index) > 1e9f) return "?";
    const long long t = roundHalfEven(static_cast<double>(index) * 10);
    const long long whole = t < 0 ? -t : t;
    return (t < 0 ? "+" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

std::string handicapText(long long handicap) {
    return handicap < 0 ? "+" + std::to_string(-handicap) : std::to_string(handicap);
}

namespace {
std::string aligned(const std::string& t, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    return t.size() >= w ? t : std::string(w - t.size(), ' ') + t;
}
}  // namespace

std::string printedIndex(const PlayerRecord& p, int width) {
    if (scratchIndexMarked(p)) return aligned("0.0", width);
    if (p.HandicapIndex == 0 || std::isnan(p.HandicapIndex)) return aligned("", width);
    std::string t = indexText(p.HandicapIndex);
    // The report columns print no zero before the point: 0.4 as .4, a plus 0.4 as +.4.
    const std::size_t digit = t[0] == '+' ? 1 : 0;
    if (t.compare(digit, 2, "0.") == 0) t.erase(digit, 1);
    return aligned(t, width);
}

std::string printedHandicap(long long handicap, int width) {
    return aligned(handicap == 0 ? "" : handicapText(handicap), width);
}

void pushHistory(PlayerRecord& p, const HistoryEntry& e, const std::string& date) {
    for (std::size_t n = kHistory - 1; n >= 1; --n) {
        p.RoundScores[n] = p.RoundScores[n - 1];
        p.RoundDifferentials[n] = p.RoundDifferentials[n - 1];
        p.RoundDates[n] = p.RoundDates[n - 1];
        p.RoundPutts[n] = p.RoundPutts[n - 1];
        p.RoundGreens[n] = p.RoundGreens[n - 1];
        p.RoundFairways[n] = p.RoundFairways[n - 1];
        p.RoundSandSaves[n] = p.RoundSandSaves[n - 1];
    }
    p.RoundDates[0].set(date);
    replaceHistory(p, 1, e);
}

void replaceHistory(PlayerRecord& p, int slot, const HistoryEntry& e) {
    if (slot < 1 || slot > static_cast<int>(kHistory)) return;
    const auto i = static_cast<std::size_t>(slot - 1);
    p.RoundScores[i] = e.score;
    p.RoundDifferentials[i] = e.differential;
    p.RoundPutts[i] = e.putts;
    p.RoundGreens[i] = e.greens;
    p.RoundFairways[i] = e.fairways;
    p.RoundSandSaves[i] = e.sandSaves;
}

void keepOfficialIndex(PlayerRecord& p, const PlayerRecord& before) {
    p.HandicapIndex = before.HandicapIndex;
    p.CourseHandicap = before.CourseHandicap;
    p.EscLimit = before.EscLimit;
    p.ScratchIndexMark = before.ScratchIndexMark;
}

bool hasHandicapIndex(const PlayerRecord& p, HandicapMethod method) {
    return p.HandicapIndex != 0 || scratchIndexMarked(p) || selectDifferentials(p, method).used > 0;
}

void applyStartingLimit(PlayerRecord& p, HandicapMethod method) {
    if (p.RoundScores[4] == 0 && p.HandicapIndex == 0) p.EscLimit = methodRow(method).startingLimit;
}

void addRoundToHistory(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, const Date& today) {
    const bool eighteen = isEighteenHoleRound(p);
    applyStartingLimit(p, method);
    const int reduction = escReduction(p, c, method, eighteen);
    // Rounding takes the countback fraction back off the stored gross total.
    const long long adjusted =
        std::clamp<long long>(roundHalfEven(p.GrossTotal) - reduction, -100000, 100000);
    HistoryEntry e;
    e.score = clampInt16(adjusted);
    e.differential = differential(static_cast<int>(adjusted), totalRating(c), totalSlope(c));
    e.putts = p.Putts > 0 ? p.Putts : std::int16_t{0};
    e.greens = p.GreensInRegulation;
    e.fairways = p.FairwaysHit;
    e.sandSaves = p.SandSaves;
    pushHistory(p, e, historyDate(today));
    if (p.RoundScores[4] != 0) recomputeHandicap(p, c, method, eighteen);
}

void updateAfterEdit(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, WhsPlayerLog* log,
                     const Date& today) {
    // The limit is for the player's next round, whose length nobody knows yet. The hole
    // scores of the last round entered are still in the record, and that round's length is
    // the one the last save chose the table by: an edit that leaves the index where it was
    // then leaves the limit where it was too.
    if (p.RoundScores[static_cast<std::size_t>(firstIndexSlot(method) - 1)] != 0)
        recomputeHandicap(p, c, method, isEighteenHoleRound(p), log, today);
}

void updateAfterRemoval(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool indexFromRounds,
                        WhsPlayerLog* log, const Date& today) {
    const HandicapMethodRow& m = methodRow(method);
    if (p.RoundScores[static_cast<std::size_t>(m.firstIndexSlot - 1)] != 0 || indexFromRounds) {
        if (!m.recompute(m, p, c, isEighteenHoleRound(p), log, today)) {
            // Too few rounds left for an index.
            p.HandicapIndex = 0;
            setScratchIndexMark(p, false);
            p.CourseHandicap = m.courseHandicap(0, c);
        }
    }
}

}  // namespace parvane
