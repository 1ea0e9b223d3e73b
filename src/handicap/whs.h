#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/records.h"

namespace parvane {

// The World Handicap System as the league keeps it: the league's WHS-style index, worked out
// from the rounds the competition file holds. Every figure is exact: differentials and
// indexes are whole tenths, and every rounding to a tenth or a whole number takes an exact
// half upward, as the rules do (-1.55 gives -1.5).

inline constexpr long long kWhsMaximumIndexTenths = 540;
inline constexpr int kWhsFirstIndexAt = 3;

// num / den to the nearest whole number, an exact half upward (den > 0).
long long roundHalfUpRatio(long long num, long long den);

// --- Adjusted gross score ---

// The most a hole counts: net double bogey, par + 2 + the strokes the course handicap
// receives there; par + 5 for a player without an index yet. nullopt for a hole whose par
// is not set (nothing to cap from). `nineAlone`: the handicap is a nine's course handicap,
// dealt over the hole's nine (strokesOnNine).
std::optional<int> netDoubleBogey(const CourseRecord& c, int h, int courseHandicap, bool hasIndex,
                                  bool nineAlone = false);
// The adjusted gross of a round: each scored hole capped at its net double bogey. A round
// entered as a total alone (no hole scores) is posted as entered.
long long whsAdjustedGross(const PlayerRecord& p, const CourseRecord& c, int courseHandicap, bool hasIndex,
                           bool nineAlone = false);

// --- Score differential ---

// (113 / slope) x (adjusted gross - rating - PCC), in tenths, a half up; 0 for a slope of 0.
long long whsDifferentialTenths(long long adjusted, long long ratingTenths, long long slope, int pcc);
// The reduction an exceptional score brings (in tenths): 20 when the differential, rounded to
// a tenth as it is posted, is 10.0 or more below the index before the round, 10 at 7.0 to
// 9.9, else 0.
int exceptionalReductionTenths(long long indexBeforeTenths, long long adjusted, long long ratingTenths,
                               long long slope, int pcc);
// The same for a differential already worked out (a nine scored at once).
int exceptionalReductionOf(long long indexBeforeTenths, long long differentialTenths);

// --- Nine-hole rounds scored at once (the rule since 2024) ---

// The nine-hole differential the player is expected to score, in tenths: the rules publish
// no formula, and this fit of their tables, 0.52 x index + 1.2 to a tenth (a half up), gives
// their example's 8.5 for an index of 14.0.
long long expectedNineDifferentialTenths(long long indexTenths);
// A nine's own differential, in tenths: (113 / slope) x (adjusted - rating - PCC / 2).
long long whsNineDifferentialTenths(long long adjusted, long long ratingTenths, long long slope, int pcc);
// How many eighteen-hole entries the history must hold before a nine is scored at once
// (54 holes); before that a nine waits for a second one.
inline constexpr int kNinesAtOnceAfter = 3;

// --- The index table ---

struct WhsTableRow {
    int used = 0;        // how many of the lowest differentials are averaged (0: no index)
    int adjustment = 0;  // tenths added to their average: -20, -10 or 0
};
WhsTableRow whsTableRow(int differentials);
// The average of `sumTenths` over `used` to a tenth, a half up, plus the adjustment, at most
// 54.0.
long long whsIndexTenths(long long sumTenths, const WhsTableRow& row);

// --- Caps ---

struct CapResult {
    long long indexTenths = 0;  // after the caps
    long long softTenths = 0;   // taken off by the soft cap
    long long hardTenths = 0;   // taken off by the hard cap
};
// A rise of more than 3.0 above the low index is halved beyond 3.0; never more than 5.0
// above it.
CapResult applyCaps(long long indexTenths, long long lowTenths);

// --- Course and playing handicap ---

// index x slope / 113 + (rating - par), to the nearest whole number (a half up). The rating
// in tenths; par the par of the holes rated.
long long whsCourseHandicap(long long indexTenths, long long slope, long long ratingTenths, long long par);
// The same for nine holes of the course: half the index, to a tenth, on the nine's rating,
// slope and par.
long long whsNineCourseHandicap(long long indexTenths, long long slope, long long ratingTenths,
                                long long par);
// The course handicap, unrounded, times the allowance, to the nearest whole number (a half up).
long long whsPlayingHandicap(long long indexTenths, long long slope, long long ratingTenths, long long par,
                             int allowancePercent);

// --- What the caps and reductions need of a player, beyond the history record ---

// The history record holds no past index, so the league keeps, per player, the index after
// each posting while 20 differentials are held (for the low index of the last 365 days), and
// the exceptional score reductions with the round each came from. A reduction applies to
// that round and to every older one in the history, so it follows the rounds as the history
// moves, and goes when its round is removed or corrected away.
struct WhsReduction {
    std::string date;  // the round's history date, mm-dd-yy
    int score = 0;     // its adjusted score
    int tenths = 0;    // 10 or 20
    bool operator==(const WhsReduction&) const = default;
};
struct WhsIndexEntry {
    Date date;
    int tenths = 0;
    bool operator==(const WhsIndexEntry& o) const {
        return date.year == o.date.year && date.month == o.date.month && date.day == o.date.day &&
               tenths == o.tenths;
    }
};
struct WhsPlayerLog {
    std::vector<WhsIndexEntry> indexes;  // oldest first
    std::vector<WhsReduction> reductions;
    bool empty() const { return indexes.empty() && reductions.empty(); }
    bool operator==(const WhsPlayerLog&) const = default;
};

// Days since 1 January 2000, for the 365-day window.
long long dayNumber(const Date& d);

// The lowest index logged in the 365 days before `today` (today's own entry left out: it is
// the one being worked out again).
std::optional<WhsIndexEntry> lowIndex(const WhsPlayerLog& log, const Date& today);
// Logs the index of `today`: a second figure of the same day replaces the first; entries more
// than 365 days old go.
void logIndex(WhsPlayerLog& log, const Date& today, int tenths);

// --- The index of a player ---

struct WhsIndex {
    // History slots (1 to 20) with a differential, lowest (after reductions) first; equal
    // ones keep their history order.
    std::vector<int> countable;
    // Tenths the exceptional score reductions take off each slot's differential.
    std::array<int, 20> reductionTenths{};
    WhsTableRow row;
    long long sumTenths = 0;
    long long tableTenths = 0;  // the table's figure, before the caps
    std::optional<WhsIndexEntry> low;
    CapResult caps;  // caps.indexTenths is the index
    bool hasIndex() const { return row.used > 0; }
    long long indexTenths() const { return caps.indexTenths; }
    // The differential of a slot as it counts, in tenths.
    long long countedTenths(const PlayerRecord& p, int slot) const;
    std::vector<int> usedSlots() const { return {countable.begin(), countable.begin() + row.used}; }
};
// The index from the history, with the reductions and (from 20 differentials on, with a low
// index logged) the caps of `log`; no log, no caps or reductions.
WhsIndex whsIndexOf(const PlayerRecord& p, const WhsPlayerLog* log, const Date& today);

// The history slot (1 to 20) of the round a reduction came from; nullopt when that round is
// no longer held.
std::optional<int> slotOfReduction(const PlayerRecord& p, const WhsReduction& r);
// The reductions of `log` whose round is still in the history, each at its slot.
std::array<int, 20> reductionsBySlot(const PlayerRecord& p, const WhsPlayerLog& log);

}  // namespace parvane
