#include "results/hidden_hole.h"

#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {

std::int16_t hiddenHoleHandicap(const std::array<std::int16_t, 18>& holes,
                                const std::array<std::int16_t, 18>& pars,
                                const std::array<std::int16_t, 6>& hiddenHoles, float multiplier) {
    int e = 0;
    for (std::int16_t hole : hiddenHoles) {
        if (hole < 1 || hole > 18) continue;
        const std::size_t i = static_cast<std::size_t>(hole - 1);
        const int par = pars[i];
        int over = holes[i] - par;
        if (over < 0) over = 0;
        if (over > par) over = par;
        e += over;
    }
    const float product = multiplier * static_cast<float>(e);
    return roundToInt16(static_cast<double>(product) + 0.01);
}

WorkList calchidden(Session& s, const std::function<void()>& beep) {
    WorkList list;
    const int n = s.countPlayers();
    if (n == 0) {
        if (beep) beep();
        return list;
    }
    if (s.CurrentCourseNumber >= 1) s.readCourse(s.CurrentCourseNumber);
    const auto pars = s.course.Pars;
    const auto hidden = s.settings.HiddenHoles;
    const float multiplier = s.settings.HandicapMultiplier;
    list.reserve(static_cast<std::size_t>(n));
    // One pass: clearing every record and scoring the counted ones leaves the same file as
    // clearing all first.
    for (int i = 1; i <= n; ++i) {
        if (!s.readPlayer(i)) continue;
        PlayerRecord& p = s.player;
        p.HiddenHoleNet = 0;
        p.HiddenHoleHandicap = 0;
        const bool counted = p.hasRound() && p.inPlay();
        if (counted) {
            p.HiddenHoleHandicap = hiddenHoleHandicap(p.HoleScores, pars, hidden, multiplier);
            // The net keeps the countback fraction of the gross, which orders equal whole nets.
            p.HiddenHoleNet = p.GrossTotal - p.HiddenHoleHandicap;
        }
        // The ranking uses the figures in memory; a record whose figures could not be
        // stored keeps the previous run's, which the next run replaces.
        static_cast<void>(s.competitionFile.writeBuffered(i, s.player));
        if (counted) list.push_back({p.HiddenHoleNet, i});
    }
    static_cast<void>(s.competitionFile.sync());
    sortAscending(list);
    return list;
}

}  // namespace parvane
