#pragma once

#include <cstdint>
#include <optional>

#include "storage/records.h"

namespace parvane {

// How a round's holes are scored net: the handicap strokes of a hole and the countback
// fraction carried by the stored totals. Score entry and the player window's rerank both
// score through these, so a round reads the same whichever of them stored it.

// Strokes a course handicap receives on a hole of stroke index `strokeIndex`: one or two
// per hole (three past twice the numbering), or -1 on the hardest holes for a plus
// handicap. `overEighteen`: the course numbers its holes 1 to 18, else 1 to 9 in each nine.
int strokesOnHole(int courseHandicap, int strokeIndex, bool overEighteen);

// The same for hole `h` (0..17) of a course, its numbering read from the hole's own nine.
// nullopt when the course setting gives the hole no handicap number.
std::optional<int> strokesOnHole(const CourseRecord& course, int h, int courseHandicap);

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
