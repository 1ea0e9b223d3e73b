/*
 * Works out a handicap for one round from the round's own worst holes. callawayScore limits each
 * hole to double par, adds up the adjusted gross, sorts the candidate holes and lets that gross
 * choose a row of the 18-hole or nine-hole table; the deduction is then capped, rounded and taken
 * off. calccallaway does this for the records through scoreNets.
 */
#include "results/callaway.h"

#include <algorithm>
#include <functional>

#include "results/engine.h"
#include "results/nines.h"
#include "results/roster.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

// The worst candidate holes, highest first; missing ones count 0.
struct WorstHoles {
    std::array<int, 17> w{};
    int operator[](int i) const { return i >= 1 && i <= 17 ? w[static_cast<std::size_t>(i - 1)] : 0; }
    int sumTo(int k) const {
        int s = 0;
        for (int i = 1; i <= k; ++i) s += (*this)[i];
        return s;
    }
};

float eighteenHoleDeduction(int gross, const WorstHoles& w) {
    if (gross <= 72) return 0;
    if (gross <= 75) {
        // The 0.01 lifts an exact half so that it rounds up: a worst hole of 5 gives 2.51 and so
        // 3, where 2.5 would go to the even 2. At gross 74 the deduction is then 3 + 74 - 75 = 2.
        const int h = static_cast<int>(roundHalfEven(w[1] / 2.0 + 0.01));
        return static_cast<float>(h + gross - 75);
    }
    if (gross >= 151) return static_cast<float>(w.sumTo(8));
    // Bands of five from 76: every band adds half of the next worst hole, then the rest of it.
    const int band = (gross - 76) / 5;
    // The place within the band shifts the deduction by -2 to 2. Gross 83 is band 1 with
    // adjustment 0: worst holes of 8 and 7 give 8 + 3.5 = 11.5.
    const int adjustment = (gross - 76) % 5 - 2;
    const int whole = band / 2 + 1;
    float d = static_cast<float>(w.sumTo(whole));
    if (band % 2 == 1) d += static_cast<float>(w[whole + 1]) / 2.0f;
    return d + static_cast<float>(adjustment);
}

float nineHoleDeduction(int gross, const WorstHoles& w) {
    if (gross <= 36) return 0;
    if (gross >= 66) return static_cast<float>(w.sumTo(3) + 1);
    // For 37..65: which worst hole is being taken, in quarters of it, and the adjustment.
    struct Step {
        int hole;
        int quarters;
        float adjustment;
    };
    // One row for each gross from 37 to 65, in order, as the index is gross - 37. Gross 50 reads
    // {2, 2, 1}: worst holes of 8 and 7 give 8 + 14 / 4 + 1 = 12.5.
    static constexpr Step steps[] = {
        {1, 1, -0.5f}, {1, 2, -1},    {1, 2, 0},     {1, 2, 1},     {1, 3, -0.5f}, {1, 3, 0.5f},
        {1, 4, -1},    {1, 4, 0},     {1, 4, 1},     {2, 1, -0.5f}, {2, 1, 0.5f},  {2, 2, -1},
        {2, 2, 0},     {2, 2, 1},     {2, 3, -0.5f}, {2, 3, 0.5f},  {2, 4, -1},    {2, 4, 0},
        {2, 4, 1},     {3, 1, -0.5f}, {3, 1, 0.5f},  {3, 2, -1},    {3, 2, 0},     {3, 2, 1},
        {3, 3, -0.5f}, {3, 3, 0.5f},  {3, 4, -1},    {3, 4, 0},     {3, 4, 1},
    };
    const Step& st = steps[gross - 37];
    return static_cast<float>(w.sumTo(st.hole - 1)) + static_cast<float>(st.quarters * w[st.hole]) / 4.0f +
           st.adjustment;
}

}  // namespace

CallawayScore callawayScore(const std::array<std::int16_t, 18>& holes,
                            const std::array<std::int16_t, 18>& pars) {
    CallawayScore r;
    std::array<int, 18> adjusted{};
    for (std::size_t i = 0; i < 18; ++i) {
        const int score = holes[i];
        if (score < 1) continue;
        const int par = pars[i];
        // A par below 1 sets no limit. On a par 4 a score of 10 counts 8 and adds 2 to the
        // reduction.
        if (par >= 1 && score > 2 * par) {
            adjusted[i] = 2 * par;
            r.doubleParReduction += score - 2 * par;
        } else {
            adjusted[i] = score;
        }
        r.adjustedGross += adjusted[i];
    }
    r.eighteenHoles = holes[8] >= 1 && holes[17] >= 1;

    // Holes 17 and 18 are never deducted on 18 holes; on nine, only hole 18 is kept out.
    const std::size_t candidates = r.eighteenHoles ? 16 : 17;
    WorstHoles w;
    std::copy_n(adjusted.begin(), candidates, w.w.begin());
    std::sort(w.w.begin(), w.w.begin() + static_cast<std::ptrdiff_t>(candidates), std::greater<int>());

    float d = 0;
    if (r.eighteenHoles) {
        d = eighteenHoleDeduction(r.adjustedGross, w);
        if (d > 50) d = 50;
    } else {
        d = nineHoleDeduction(r.adjustedGross, w);
        if (d > 25) d = 25;
        if (r.adjustedGross < 37) d = 0;
    }
    r.deduction = d;
    r.roundedDeduction = roundToInt16(static_cast<double>(d) + 0.01);
    // The small fraction separates equal whole nets, the lower deduction coming first. With the
    // cap of 50 it adds at most 0.1, so it never carries a net past the next whole number.
    r.net = r.adjustedGross - r.roundedDeduction + static_cast<double>(d) * 0.002;
    return r;
}

WorkList calccallaway(const EngineInput& in) {
    return calccallaway(in, in.league.options.LeagueNines);
}

WorkList calccallaway(const EngineInput& in, LeagueOptions::Nines nines) {
    return scoreNets(
        in,
        [nines](PlayerRecord& p, const std::array<std::int16_t, 18>& pars) {
            // Zeroed before the test, so a player who does not count keeps no figures of an
            // earlier run.
            p.DoubleParReduction = 0;
            p.CallawayNet = 0;
            p.CallawayDeduction = 0;
            if (!countsOnHoles(p)) return false;
            const CallawayScore c =
                callawayScore(holesOn(p.HoleScores, fieldOf(p.HoleScores, nines).on), pars);
            p.DoubleParReduction = clampInt16(c.doubleParReduction);
            p.CallawayDeduction = clampInt16(c.roundedDeduction);
            p.CallawayNet = c.net;
            return true;
        },
        &PlayerRecord::CallawayNet);
}

}  // namespace parvane
