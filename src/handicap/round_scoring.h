#pragma once

#include <cstdint>
#include <optional>

#include "storage/records.h"

namespace parvane {

// How a round's holes are scored net: the handicap strokes of a hole and the countback
// fraction carried by the stored totals. Score entry and the player window's rerank both
// score through these, so a round reads the same whichever of them stored it.

// Strokes a course handicap receives on a hole of stroke index `strokeIndex`, for a handicap
// of any size: one a hole, hardest first, round after round of the holes (four a hole and a
// fifth on the hardest for 74 over 18). A plus handicap gives its strokes back from the
// easiest hole up (-3 gives back one on 18, 17 and 16). `overEighteen`: the course numbers
// its holes 1 to 18, else 1 to 9 in each nine. A number outside that range gets nothing.
int strokesOnHole(int courseHandicap, int strokeIndex, bool overEighteen);

// The same for hole `h` (0..17) of a course, its numbering read from the hole's own nine.
// nullopt when the course setting gives the hole no handicap number.
std::optional<int> strokesOnHole(const CourseRecord& course, int h, int courseHandicap);

// Strokes of a nine-hole course handicap on hole `h`, dealt over the hole's own nine alone,
// hardest first by the order of the nine's handicap numbers: on a nine numbered 1, 3, 5 …
// 17 a handicap of 5 gets a stroke on 1, 3, 5, 7 and 9. nullopt as above.
std::optional<int> strokesOnNine(const CourseRecord& course, int h, int nineHandicap);

// The net of a hole: gross less the strokes, never below 0. A hole without a score stays 0
// whatever the handicap: a plus handicap gives nothing back on a hole that was not played.
std::int16_t netOnHole(int gross, int strokes);

// The countback fractions of a round: from hole 18 down to hole 2 each hole with a score
// weighs half of the one after it, starting at 0.02. Each fraction stops just below one
// half, so that rounding a stored total always gives back the whole total, however high
// the last holes were.
struct Countback {
    double gross = 0;
    double net = 0;
};
inline constexpr double kCountbackCeiling = 0.4999;
Countback countbackOf(const PlayerRecord& p);

}  // namespace parvane
