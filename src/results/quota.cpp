/*
 * Scores quota points from hole scores and ranks the records by them. calcquota resolves the
 * points settings once, then works through the players with rewritePlayers: the first callback
 * sets each record's points, using quotaPoints, and the second collects the points and record
 * numbers into the list, which is sorted last. The records therefore carry the same figures as the
 * list.
 */
#include "results/quota.h"

#include "results/engine.h"
#include "results/nines.h"
#include "results/roster.h"
#include "storage/numbers.h"

namespace parvane {

std::array<int, 6> effectiveQuotaPoints(const std::array<std::int16_t, 6>& settings) {
    std::array<int, 6> points{};
    for (std::size_t i = 0; i < 6; ++i) points[i] = settings[i] != 0 ? settings[i] : static_cast<int>(i);
    return points;
}

int quotaPoints(const std::array<std::int16_t, 18>& scores, const std::array<std::int16_t, 18>& played,
                const std::array<std::int16_t, 18>& pars, const std::array<int, 6>& points) {
    int sum = 0;
    for (std::size_t i = 0; i < 18; ++i) {
        if (played[i] < 1) continue;
        const int d = scores[i] - pars[i];
        // d of +2 is the first setting (double bogey), -3 the last (double eagle).
        if (d >= -3 && d <= 2) sum += points[static_cast<std::size_t>(2 - d)];
    }
    return sum;
}

QuotaWorkList calcquota(const EngineInput& in, const CardTerms* league) {
    QuotaWorkList list;
    const bool gross = in.gross();
    const std::size_t n = in.players().size();
    if (n == 0) {
        if (in.beep) in.beep();
        return list;
    }
    const auto pars = in.league.workingCourse().Pars;
    const auto points = effectiveQuotaPoints(in.league.settings.QuotaPoints);
    list.reserve(n);
    // A run whose figures were lost ranks nobody on them: `counted` is not called then.
    rewritePlayers(
        in,
        [&](PlayerRecord& p, int) {
            p.QuotaPointsNet = 0;
            p.QuotaPointsGross = 0;
            // The clearing above comes before this exit, so a card that does not count keeps no
            // points from an earlier run.
            if (!countsOnHoles(p)) return false;
            if (league && !league->asStored) {
                // A card ranked apart scores the holes it played; the engine ranks it apart.
                const ScoredCard card = scoreCard(p, *league);
                (gross ? p.QuotaPointsGross : p.QuotaPointsNet) =
                    clampInt16(quotaPoints(gross ? card.holes : card.netHoles, card.holes, pars, points));
                return true;
            }
            (gross ? p.QuotaPointsGross : p.QuotaPointsNet) =
                clampInt16(quotaPoints(gross ? p.HoleScores : p.NetHoleScores, p.HoleScores, pars, points));
            return true;
        },
        [&list, gross](const PlayerRecord& p, int record) {
            list.push_back({gross ? p.QuotaPointsGross : p.QuotaPointsNet, record});
        });
    sortDescending(list);
    return list;
}

}  // namespace parvane
