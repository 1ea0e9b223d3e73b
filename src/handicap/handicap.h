#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "handicap/handicap_method.h"
#include "storage/clock.h"
#include "storage/records.h"

namespace parvane {

struct WhsPlayerLog;

// The handicap method of the league (methodRowOf in handicap_method.h says how it is read).
HandicapMethod methodOf(const SettingsRecord& s);
const char* methodName(HandicapMethod m);
// The history slot whose round makes the first index: 5 under USGA and RCGA, 3 under WHS.
int firstIndexSlot(HandicapMethod m);

// An eighteen-hole round has scores on both hole 9 and hole 18; anything else, a total
// entered alone included, is a nine-hole round.
bool isEighteenHoleRound(const PlayerRecord& p);

// The nine a nine-hole round was played on, 1 front or 2 back: the nine of hole 9 or, failing
// that, of hole 18, else of whichever holes were scored. nullopt for an eighteen-hole round
// and for a total entered alone, which nothing ties to one nine: it is posted on the whole
// course's rating and slope.
std::optional<int> nineOf(const PlayerRecord& p);

// --- What each method decides, asked of its row in the method table (handicap_method.h).

// The ESC limit for a course handicap from the tables of the method and round length;
// nullopt where the table leaves the limit as it was (USGA outside its rows). A plus handicap
// takes the method's lowest row.
std::optional<std::int16_t> escLimitFor(int courseHandicap, HandicapMethod method, bool eighteenHoles);

// Strokes removed from the hole scores by equitable stroke control with that course handicap
// and limit. A limit of 0 is no limit at all: it is what a record holds before anything set
// one, and read as "par" it would cut every hole to par.
int escReduction(const std::array<std::int16_t, 18>& holes, const CourseRecord& c, int courseHandicap,
                 int limit, HandicapMethod method, bool eighteenHoles);
// The same with the course handicap and limit stored in the record before this round.
int escReduction(const PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles);

// How many of the lowest of n countable differentials the index averages (0: no index yet).
int differentialsCounted(int n, HandicapMethod method);

// --- Exact tenths. Differentials are tenths, so the index is worked out on whole tenths;
// --- only the stored figures are floats.

// num / den rounded toward minus infinity (den > 0).
long long floorRatio(long long num, long long den);
// A stored one-decimal figure as whole tenths (17.0f -> 170, 5.7f -> 57).
long long tenthsOf(float v);
// A rating as whole tenths, clamped into the record's 16-bit fields.
std::int16_t ratingTenths(float rating);

// Differential in tenths: (adjusted - rating) x 113 / slope, to the nearest tenth (a half to
// the even tenth); 0 when the slope is 0 or below.
long long differentialTenths(long long adjustedScore, long long ratingInTenths, long long slope);
// The same as the history stores it.
float differential(int adjustedScore, float totalRating, int totalSlope);

// The differentials the index is taken from. Every figure that shows how an index came about
// is read from here, so it can never disagree with the index itself.
struct IndexSelection {
    // History slots (1 to 20) whose differential can be counted, lowest differential first;
    // equal differentials keep their history order, so the newer round comes first.
    std::vector<int> countable;
    // How many of the lowest count: 0 with fewer than the method needs.
    int used = 0;
    // Sum of the lowest `used`, in tenths.
    long long sumTenths = 0;
    // The index in tenths before the ceiling (0 when none are used).
    long long uncappedIndexTenths = 0;
    // The index in tenths, at most the method's maximum.
    long long maximumTenths = 404;
    long long indexTenths() const;
    // The slots of the differentials the index averages, lowest first.
    std::vector<int> usedSlots() const { return {countable.begin(), countable.begin() + used}; }
};
IndexSelection selectDifferentials(const PlayerRecord& p, HandicapMethod method = HandicapMethod::Usga);

// The handicap index from the sum (in tenths) of the `used` lowest differentials: their
// average x 0.96, rounded down to a tenth.
inline constexpr long long kMaximumIndexTenths = 404;
inline constexpr float kMaximumIndex = 40.4f;
long long indexTenthsFromSum(long long sumTenths, int used, HandicapMethod method);

// Course handicap of an index (in tenths) on a total slope: index x slope / 113 to the
// nearest whole number (a half to the even one), never below -3.
std::int16_t courseHandicapFor(long long indexInTenths, int totalSlope);

// Index, course handicap and limit from the history (run once the first index is due).
// Under WHS the course handicap counts the course rating against par and the limit is left as
// it is (each hole is capped at its net double bogey instead); with the player's `log`, the
// exceptional score reductions and the caps apply, and the new index is logged on `today`.
void recomputeHandicap(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles,
                       WhsPlayerLog* log = nullptr, const Date& today = {});

// The course handicap the method gives an index (in tenths) on the course: USGA and RCGA
// courseHandicapFor on the total slope; WHS with the course rating against par.
std::int16_t courseHandicapOf(long long indexInTenths, const CourseRecord& c, HandicapMethod method);

// The handicap a round is netted with: the course handicap times the league's handicap
// allowance, a half up. Under WHS it is worked from the unrounded course handicap of the
// index; at 100 % it is the stored course handicap under every method.
int playingHandicap(const PlayerRecord& p, const CourseRecord& c, const SettingsRecord& s);

// Handicaps as people read them: a plus handicap is written with a plus, as every handicap
// authority prints it, and the stored figure keeps its sign. For screens and paper only;
// files for other programs carry the signed number.
// An index: "12.4", "0.0", "+3.6" for the stored -3.6; "?" for a figure that is no number.
std::string indexText(float index);
// A course or playing handicap: "12", "0", "+4" for -4.
std::string handicapText(long long handicap);
// The same right-aligned in `width`, and blanks for 0 as the report columns print it (a
// scratch index is the only 0 that prints, as "0.0").
std::string printedIndex(const PlayerRecord& p, int width);
std::string printedHandicap(long long handicap, int width);

// One history entry: what a slot of the seven history arrays holds, but the date.
struct HistoryEntry {
    std::int16_t score = 0;
    float differential = 0;
    std::int16_t putts = 0, greens = 0, fairways = 0, sandSaves = 0;
};
// Pushes the history one slot older and puts the entry, dated, in slot 1.
void pushHistory(PlayerRecord& p, const HistoryEntry& e, const std::string& date);
// Overwrites slot `slot` (1 to 20) with the entry, keeping the slot's date.
void replaceHistory(PlayerRecord& p, int slot, const HistoryEntry& e);

// A league that keeps official indexes posts its rounds (history, differentials, the WHS
// log) but leaves each player's index, course handicap, limit and scratch mark as they were
// before the update: a new index comes only when one is imported or typed.
void keepOfficialIndex(PlayerRecord& p, const PlayerRecord& before);

// Whether the player plays to an index: one set (a typed 0.0 marked as a scratch index
// counts) or one the rounds already give.
bool hasHandicapIndex(const PlayerRecord& p, HandicapMethod method);

// The limit a player's first rounds are adjusted with: until a fifth round is stored and
// while no index is set, a generous limit.
void applyStartingLimit(PlayerRecord& p, HandicapMethod method);

// The handicap update of a saved round as a new history entry (mode "A") on the whole
// course's rating and slope: stroke control, differential, the history pushed one slot, and
// from the fifth round on the index, course handicap and limit. The caller writes the record
// back. Score entry posts through postRound (round_posting.h), which also pairs nines.
void addRoundToHistory(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, const Date& today);

// The handicap update after the history was edited (mode "E"): from five rounds on, the index,
// course handicap and limit, the limit by the length of the round whose hole scores are still
// in the record (as the save of that round chose it). The caller writes the record back.
void updateAfterEdit(PlayerRecord& p, const CourseRecord& c, HandicapMethod method,
                     WhsPlayerLog* log = nullptr, const Date& today = {});

// After a round was taken out of the history: the index is worked out again from what is
// left, and with fewer rounds than the method needs there is no index (0, and the course
// handicap of 0). `indexFromRounds`: the rounds gave the index before the removal; an index
// typed on the player form over too few rounds is left standing.
void updateAfterRemoval(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool indexFromRounds,
                        WhsPlayerLog* log = nullptr, const Date& today = {});

}  // namespace parvane
