#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "handicap/round_scoring.h"
#include "storage/records.h"

namespace parvane {

// The arithmetic of the score-entry boxes of the main window, kept apart from the boxes.

// `ranker`: `nt` (gross strokes on hole h) becomes the net strokes and `netWork` the net
// kept for the totals (never below 0). A hole without a score stays 0 in both, whatever the
// handicap. Returns false, changing nothing, when the hole has no handicap number.
bool ranker(const CourseRecord& course, int courseHandicap, int h, std::int16_t& nt, std::int16_t& netWork);

// The hole (0..17) at which saving stops because a nine that was begun on its first hole
// is not finished; nullopt when every begun nine is complete.
std::optional<int> firstMissingHole(const std::array<std::int16_t, 18>& holes);

// `retro`: the countback fractions (countbackOf) are added to the stored totals, so that an ascending sort of
// the totals ranks the better finish first while rounding still gives the whole totals.
void retro(PlayerRecord& p);

// A total typed with no hole scores nets the course handicap shown for the player.
inline double netOfTotalAlone(double total, double courseHandicapShown) {
    return total - courseHandicapShown;
}

// Typing in a hole box hands the focus on once its value `v` is complete: 2 to 19 move to
// the next box, and the last box of the card at any value above 1. A first "1" waits: it may
// become 10 to 19, or stay a hole-in-one with Tab.
inline bool holeMovesOn(double v, bool lastBox) {
    return lastBox ? v > 1 : v > 1 && v < 20;
}

// The limits the boxes put on what was typed.
inline constexpr double kMaxTotal = 200;
inline constexpr double kMaxHoleScore = 20;
inline constexpr double kMaxStatistic = 99;

}  // namespace parvane
