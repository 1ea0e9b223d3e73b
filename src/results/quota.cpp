#include "results/quota.h"

#include "results/engine.h"
#include "results/nines.h"
#include "results/roster.h"
#include "storage/numbers.h"
#include "storage/session.h"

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

QuotaWorkList calcquota(Session& s, const std::function<void()>& beep, const std::function<void()>& notStored,
                        const CardTerms* league) {
    QuotaWorkList list;
    const bool gross = s.selection.gross();
    const int n = s.countPlayers();
    if (n == 0) {
        if (beep) beep();
        return list;
    }
    const auto pars = s.course.Pars;
    const auto points = effectiveQuotaPoints(s.settings.QuotaPoints);
    list.reserve(static_cast<std::size_t>(n));
    // A record that could not be stored is skipped, as bad data is; the rest still rank, and
    // the run says so.
    const bool stored = rewritePlayers(
        s,
        [&](PlayerRecord& p, int) {
            p.QuotaPointsNet = 0;
            p.QuotaPointsGross = 0;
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
    if (!stored && notStored) notStored();
    sortDescending(list);
    return list;
}

}  // namespace parvane
