#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "results/result_common.h"
#include "storage/league_options.h"

namespace parvane {

struct EngineInput;

// The Callaway figures of one round.
struct CallawayScore {
    int doubleParReduction = 0;
    int adjustedGross = 0;
    bool eighteenHoles = false;
    float deduction = 0;  // unrounded, after the caps
    int roundedDeduction = 0;
    double net = 0;  // adjusted gross - rounded deduction + 0.002 x unrounded deduction
};

// Scores one round from its hole scores and the course pars; no file is touched.
CallawayScore callawayScore(const std::array<std::int16_t, 18>& holes,
                            const std::array<std::int16_t, 18>& pars);

// Scores every player with a round who is in play, leaves DoubleParReduction,
// CallawayDeduction and CallawayNet in every record of the run (zeros for the others), and returns
// CallawayList ascending (equal values keep file order). With no records: beep, nothing else.
// A nine-hole league (the league's options in the snapshot) scores each card on the nine it
// counts, by the nine-hole table.
WorkList calccallaway(const EngineInput& in);
// The same on the nine `nines` says, whatever the league's options.
WorkList calccallaway(const EngineInput& in, LeagueOptions::Nines nines);

}  // namespace parvane
