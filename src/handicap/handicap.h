#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/records.h"

namespace parvane {

// The handicap method: RCGA when the setting UsgaMethod is "N", USGA otherwise. A blank
// setting (a new Settings.fpl) is USGA, as the settings window shows it and saves it back.
enum class HandicapMethod { Usga, Rcga };
inline HandicapMethod methodOf(const SettingsRecord& s) {
    return s.UsgaMethod.is('N') ? HandicapMethod::Rcga : HandicapMethod::Usga;
}

// An eighteen-hole round has scores on both hole 9 and hole 18; anything else, a total
// entered alone included, is a nine-hole round.
bool isEighteenHoleRound(const PlayerRecord& p);

// The ESC limit for a course handicap from the tables of the method and round length;
// nullopt where the table leaves the limit as it was (USGA outside its rows).
std::optional<std::int16_t> escLimitFor(int courseHandicap, HandicapMethod method, bool eighteenHoles);

// Strokes removed from the round's hole scores by equitable stroke control, with the
// course handicap and limit stored before this round.
int escReduction(const PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles);

// Differential to one decimal: (adjusted - rating) x 113 / slope; 0 when the slope is 0.
float differential(int adjustedScore, float totalRating, int totalSlope);

// The differentials the index is taken from. Every figure that shows how an index came about
// is read from here, so it can never disagree with the index itself.
struct IndexSelection {
    // History slots (1 to 20) whose differential can be counted, lowest differential first;
    // equal differentials keep their history order, so the newer round comes first.
    std::vector<int> countable;
    // How many of the lowest count: 0 with fewer than five countable differentials.
    int used = 0;
    // Ten times the average of the lowest `used`, in single precision; 0 when none are used.
    float tenTimesAverage = 0;
    // The slots of the differentials the index averages, lowest first.
    std::vector<int> usedSlots() const { return {countable.begin(), countable.begin() + used}; }
};
IndexSelection selectDifferentials(const PlayerRecord& p);

// Ten times the average of the best differentials of the history, or 0 with fewer than five.
float indexFromDifferentials(const PlayerRecord& p);

// The handicap index from ten times the average: x 0.96, rounded down to one decimal, at most
// kMaximumIndex.
inline constexpr float kMaximumIndex = 40.4f;
inline constexpr double kIndexFactor = 0.96;
float indexFromAverage(float tenTimesAverage);

// Index, course handicap and limit from the history (run once five rounds are stored).
void recomputeHandicap(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, bool eighteenHoles);

// The handicap update of a saved round (mode "A"): stroke control, differential, the history
// pushed one slot, and from the fifth round on the index, course handicap and limit.
// The caller writes the record back.
void addRoundToHistory(PlayerRecord& p, const CourseRecord& c, HandicapMethod method, const Date& today);

// The handicap update after the history was edited (mode "E"): from five rounds on, the index,
// course handicap and limit, the limit by the length of the round whose hole scores are still
// in the record (as the save of that round chose it). The caller writes the record back.
void updateAfterEdit(PlayerRecord& p, const CourseRecord& c, HandicapMethod method);

}  // namespace parvane
