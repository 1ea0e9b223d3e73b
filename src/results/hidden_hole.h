#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "results/result_common.h"

namespace parvane {

struct EngineInput;

// The Hidden Hole handicap of one round: the strokes over par on the hidden holes, each
// between 0 and the hole's par, times the multiplier, rounded with halves lifted. Entries
// that name no hole (0, negative or above 18) add nothing.
std::int16_t hiddenHoleHandicap(const std::array<std::int16_t, 18>& holes,
                                const std::array<std::int16_t, 18>& pars,
                                const std::array<std::int16_t, 6>& hiddenHoles, float multiplier);

// Whether the settings name any hidden hole (1 to 18). Without one every player's Hidden
// Hole handicap is 0 and the result is the gross ranking under another name.
bool anyHiddenHole(const std::array<std::int16_t, 6>& hiddenHoles);

// Scores every player with a round who is in play on the hidden holes of the settings,
// leaves HiddenHoleHandicap and HiddenHoleNet in every record of the run (zeros for the others), and
// returns HiddenHoleList ascending. With no records: beep, nothing else.
WorkList calchidden(const EngineInput& in);

}  // namespace parvane
