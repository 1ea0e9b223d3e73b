#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "results/result_common.h"

namespace parvane {

class Session;

// Callaway adjustment of one player's round; filled by callawayScore.
struct CallawayResult {
    double adjusted = 0;  // CallawayScore before the tie-break terms
    double value = 0;     // work-list value (with the tie-break terms)
    int deduction = 0;
};

// Scores every player with a round, writes the Callaway fields back into each record, and
// returns CallawayList ascending (equal values keep file order).
WorkList calccallaway(Session& s, const std::function<void()>& beep);

}  // namespace parvane
