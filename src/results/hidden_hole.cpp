/*
 * Works out Hidden Hole nets: calchidden gives scoreNets a callback that sets each record's
 * handicap, through hiddenHoleHandicap, and then its net, with the hole numbers and multiplier
 * read once from the league settings.
 */
#include "results/hidden_hole.h"

#include <algorithm>

#include "results/engine.h"
#include "results/roster.h"
#include "storage/numbers.h"

namespace parvane {

std::int16_t hiddenHoleHandicap(const std::array<std::int16_t, 18>& holes,
                                const std::array<std::int16_t, 18>& pars,
                                const std::array<std::int16_t, 6>& hiddenHoles, float multiplier) {
    int e = 0;
    for (std::int16_t hole : hiddenHoles) {
        // Skipping bad entries also keeps the index within 0 to 17; a hole named twice is added
        // twice.
        if (hole < 1 || hole > 18) continue;
        const std::size_t i = static_cast<std::size_t>(hole - 1);
        const int par = pars[i];
        int over = holes[i] - par;
        // An unplayed hole, scored 0, would otherwise take its par off the sum.
        if (over < 0) over = 0;
        // A 9 on a par 4 adds 4, not 5.
        if (over > par) over = par;
        e += over;
    }
    const float product = multiplier * static_cast<float>(e);
    // The 0.01 lifts halves: 5 over at 0.5 gives 2.5, then 2.51, which rounds to 3.
    return roundToInt16(static_cast<double>(product) + 0.01);
}

bool anyHiddenHole(const std::array<std::int16_t, 6>& hiddenHoles) {
    return std::any_of(hiddenHoles.begin(), hiddenHoles.end(),
                       [](std::int16_t h) { return h >= 1 && h <= 18; });
}

WorkList calchidden(const EngineInput& in) {
    const auto hidden = in.league.settings.HiddenHoles;
    const float multiplier = in.league.settings.HandicapMultiplier;
    return scoreNets(
        in,
        [&](PlayerRecord& p, const std::array<std::int16_t, 18>& pars) {
            // Cleared before the test, so a player who doesn't count keeps no figures from an
            // earlier run.
            p.HiddenHoleNet = 0;
            p.HiddenHoleHandicap = 0;
            if (!countsOnHoles(p)) return false;
            p.HiddenHoleHandicap = hiddenHoleHandicap(p.HoleScores, pars, hidden, multiplier);
            // The net keeps the countback fraction of the gross, which orders equal whole nets.
            p.HiddenHoleNet = p.GrossTotal - p.HiddenHoleHandicap;
            return true;
        },
        &PlayerRecord::HiddenHoleNet);
}

}  // namespace parvane
