#include "handicap/handicap_method.h"

#include <algorithm>

#include "handicap/handicap.h"
#include "handicap/handicap_explain.h"
#include "handicap/whs.h"
#include "players/player_rules.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

// --- USGA and RCGA: an ESC table, the lowest differentials averaged x 0.96. ---

std::optional<std::int16_t> usgaEscLimit(int ch, bool eighteenHoles) {
    // The nine-hole rows are the eighteen-hole rows at half the course handicap. The table
    // starts at 1; a plus handicap plays to its first row, double bogey.
    const int step = eighteenHoles ? 10 : 5;
    if (ch < 0) return std::int16_t{2};
    if (ch >= 1 && ch < step) return std::int16_t{2};
    if (ch >= step && ch < 5 * step) return static_cast<std::int16_t>(7 + ch / step - 1);
    return std::nullopt;
}

std::optional<std::int16_t> rcgaEscLimit(int ch, bool eighteenHoles) {
    // The RCGA table has its own row for plus handicaps: 0, which caps nothing.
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

long long averagedDifferentialTenths(long long adjusted, long long rating, long long slope, int) {
    return differentialTenths(adjusted, rating, slope);
}

float averagedCourseDifferential(long long adjusted, const CourseRecord& c) {
    return differential(static_cast<int>(adjusted), c.Ratings[2], c.Slopes[2]);
}

int averagedCounted(int n) {
    if (n < 5) return 0;
    if (n <= 16) return (n - 3) / 2;  // 5,6 -> 1 ... 15,16 -> 6
    return std::min(n, 20) - 10;      // 17 -> 7 ... 20 -> 10
}

long long averagedIndexTenths(long long sumTenths, int used, int) {
    // The average x 0.96, rounded down to a tenth.
    if (used <= 0) return 0;
    return floorRatio(sumTenths * 96, static_cast<long long>(used) * 100);
}

std::int16_t averagedCourseHandicap(long long index, const CourseRecord& c) {
    return courseHandicapFor(index, c.Slopes[2]);
}

std::int16_t averagedTypedCourseHandicap(float index, const CourseRecord& c) {
    return playerCourseHandicap(index, c.Slopes[2]);
}

int averagedPlayingHandicap(const PlayerRecord& p, const CourseRecord&, int allowance) {
    return static_cast<int>(roundHalfUpRatio(p.CourseHandicap * allowance, 100));
}

bool recomputeAveraged(const HandicapMethodRow& m, PlayerRecord& p, const CourseRecord& c, bool eighteenHoles,
                       WhsPlayerLog*, const Date&) {
    const long long index = selectDifferentials(p, m.method).indexTenths();
    p.HandicapIndex = static_cast<float>(static_cast<double>(index) / 10);
    // The rounds speak now: a 0 here is "no index", not a scratch player's.
    setScratchIndexMark(p, false);
    p.CourseHandicap = m.courseHandicap(index, c);
    if (auto limit = m.escLimit(p.CourseHandicap, eighteenHoles)) p.EscLimit = *limit;
    return true;
}

// --- WHS: net double bogey, the index table, exceptional scores and caps. ---

long long whsRoundDifferentialTenths(long long adjusted, long long rating, long long slope, int pcc) {
    return whsDifferentialTenths(adjusted, rating, slope, pcc);
}

float whsCourseDifferential(long long adjusted, const CourseRecord& c) {
    return static_cast<float>(
        static_cast<double>(whsDifferentialTenths(adjusted, ratingTenths(c.Ratings[2]), c.Slopes[2], 0)) /
        10);
}

int whsCounted(int n) {
    return whsTableRow(n).used;
}

long long whsTableIndexTenths(long long sumTenths, int, int countable) {
    // The table's adjustment depends on how many differentials there are, not only on how
    // many count.
    return whsIndexTenths(sumTenths, whsTableRow(countable));
}

long long coursePar(const CourseRecord& c) {
    long long par = 0;
    for (std::int16_t h : c.Pars) par += h;
    return par;
}

std::int16_t whsCourseHandicapOf(long long index, const CourseRecord& c) {
    // WHS has no floor: a plus index of 6.0 plays off +6, and net double bogey and the
    // playing handicap follow it.
    return clampInt16(whsCourseHandicap(index, c.Slopes[2], ratingTenths(c.Ratings[2]), coursePar(c)));
}

std::int16_t whsTypedCourseHandicap(float index, const CourseRecord& c) {
    // The course rating against par counts as well.
    return whsCourseHandicapOf(tenthsOf(index), c);
}

int whsPlayingHandicapOf(const PlayerRecord& p, const CourseRecord& c, int allowance) {
    // Worked from the unrounded course handicap of the index.
    return clampInt16(whsPlayingHandicap(tenthsOf(p.HandicapIndex), c.Slopes[2], ratingTenths(c.Ratings[2]),
                                         coursePar(c), allowance));
}

bool recomputeWhs(const HandicapMethodRow& m, PlayerRecord& p, const CourseRecord& c, bool, WhsPlayerLog* log,
                  const Date& today) {
    const WhsIndex w = whsIndexOf(p, log, today);
    if (!w.hasIndex()) return false;
    p.HandicapIndex = static_cast<float>(static_cast<double>(w.indexTenths()) / 10);
    p.CourseHandicap = m.courseHandicap(w.indexTenths(), c);
    // The low index is the lowest issued in the year, those issued before the caps began
    // (at 20 differentials) included.
    if (log) logIndex(*log, today, static_cast<int>(w.indexTenths()));
    return true;
}

const std::array<HandicapMethodRow, kHandicapMethodCount> kRows = {{
    {
        .method = HandicapMethod::Usga,
        .name = "USGA",
        .caption = "&USGA",
        .usgaMethod = 'Y',
        .leagueWhsMark = false,
        .holeCap = HoleCap::EscLimit,
        .escLimit = usgaEscLimit,
        .highLimitsAreMaximumScores = true,
        .startingLimit = 10,
        .differentialTenths = averagedDifferentialTenths,
        .courseDifferential = averagedCourseDifferential,
        .differentialsCounted = averagedCounted,
        .indexTenths = averagedIndexTenths,
        .maximumIndexTenths = kMaximumIndexTenths,
        .firstIndexSlot = 5,
        .recompute = recomputeAveraged,
        .keepsPlayerLog = false,
        .ninesAtOnce = false,
        .courseHandicap = averagedCourseHandicap,
        .typedCourseHandicap = averagedTypedCourseHandicap,
        .courseHandicapFloor = -3,
        .playingHandicap = averagedPlayingHandicap,
        .explain = explainAveragedIndex,
        .reportExplainsIndex = false,
    },
    {
        .method = HandicapMethod::Rcga,
        .name = "RCGA",
        .caption = "R&CGA",
        .usgaMethod = 'N',
        .leagueWhsMark = false,
        .holeCap = HoleCap::EscLimit,
        .escLimit = rcgaEscLimit,
        .highLimitsAreMaximumScores = false,
        .startingLimit = 4,
        .differentialTenths = averagedDifferentialTenths,
        .courseDifferential = averagedCourseDifferential,
        .differentialsCounted = averagedCounted,
        .indexTenths = averagedIndexTenths,
        .maximumIndexTenths = kMaximumIndexTenths,
        .firstIndexSlot = 5,
        .recompute = recomputeAveraged,
        .keepsPlayerLog = false,
        .ninesAtOnce = false,
        .courseHandicap = averagedCourseHandicap,
        .typedCourseHandicap = averagedTypedCourseHandicap,
        .courseHandicapFloor = -3,
        .playingHandicap = averagedPlayingHandicap,
        .explain = explainAveragedIndex,
        .reportExplainsIndex = false,
    },
    {
        .method = HandicapMethod::Whs,
        .name = "WHS",
        .caption = "&WHS",
        // A build without WHS reads USGA, the nearer of the two.
        .usgaMethod = 'Y',
        .leagueWhsMark = true,
        .holeCap = HoleCap::NetDoubleBogey,
        // The limit kept in the record is the RCGA row, as every build has stored it
        // under WHS; no hole is capped with it.
        .escLimit = rcgaEscLimit,
        .highLimitsAreMaximumScores = false,
        .startingLimit = 4,
        .differentialTenths = whsRoundDifferentialTenths,
        .courseDifferential = whsCourseDifferential,
        .differentialsCounted = whsCounted,
        .indexTenths = whsTableIndexTenths,
        .maximumIndexTenths = kWhsMaximumIndexTenths,
        .firstIndexSlot = kWhsFirstIndexAt,
        .recompute = recomputeWhs,
        .keepsPlayerLog = true,
        .ninesAtOnce = true,
        .courseHandicap = whsCourseHandicapOf,
        .typedCourseHandicap = whsTypedCourseHandicap,
        .courseHandicapFloor = std::nullopt,
        .playingHandicap = whsPlayingHandicapOf,
        .explain = explainWhsIndex,
        .reportExplainsIndex = true,
    },
}};

}  // namespace

const HandicapMethodRow& methodRow(HandicapMethod m) {
    const auto i = static_cast<std::size_t>(m);
    return i < kRows.size() ? kRows[i] : kRows[0];
}

const std::array<HandicapMethodRow, kHandicapMethodCount>& methodRows() {
    return kRows;
}

const HandicapMethodRow& methodRowOf(const SettingsRecord& s) {
    const bool mark = readLeagueSettings(s).Whs;
    for (const HandicapMethodRow& r : kRows)
        if (r.leagueWhsMark == mark && (mark || s.UsgaMethod.is(r.usgaMethod))) return r;
    return methodRow(HandicapMethod::Usga);
}

void storeMethodFlag(SettingsRecord& s, HandicapMethod m) {
    s.UsgaMethod.set(std::string(1, methodRow(m).usgaMethod));
}

}  // namespace parvane
