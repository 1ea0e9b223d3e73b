#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "storage/records.h"

namespace parvane {

// The arithmetic of the score-entry boxes of the main window, kept apart from the boxes.

// Handicap strokes a player of course handicap `courseHandicap` receives on hole `h`
// (0..17): one or two per hole by the hole's handicap number, or -1 on the hardest holes
// for a plus handicap. nullopt when the course setting gives the hole no handicap number.
std::optional<int> strokesOnHole(const CourseRecord& course, int h, int courseHandicap);

// `ranker`: `nt` (gross strokes on hole h) becomes the net strokes and `netWork` the net
// kept for the totals (never below 0). Returns false, changing nothing, when the hole has
// no handicap number.
bool ranker(const CourseRecord& course, int courseHandicap, int h, std::int16_t& nt, std::int16_t& netWork);

// The hole (0..17) at which saving stops because a nine that was begun on its first hole
// is not finished; nullopt when every begun nine is complete.
std::optional<int> firstMissingHole(const std::array<std::int16_t, 18>& holes);

// The countback fractions of a round: from hole 18 down to hole 2 each hole with a score
// weighs half of the one after it, starting at 0.02.
struct Countback {
    double gross = 0;
    double net = 0;
};
Countback countbackOf(const PlayerRecord& p);

// `retro`: the fractions are added to the stored totals, so that an ascending sort of the
// totals ranks the better finish first while rounding still gives the whole totals.
void retro(PlayerRecord& p);

// A total typed with no hole scores nets the course handicap shown for the player.
inline double netOfTotalAlone(double total, double courseHandicapShown) {
    return total - courseHandicapShown;
}

// The limits the boxes put on what was typed.
inline constexpr double kMaxTotal = 200;
inline constexpr double kMaxStatistic = 99;

}  // namespace parvane
