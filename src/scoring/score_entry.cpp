/*
 * Works out a hole's net strokes, finds the gap that stops a round from being saved, and adds the
 * countback fractions to a record's totals.
 */
#include "scoring/score_entry.h"

#include "storage/numbers.h"

namespace parvane {

bool ranker(const CourseRecord& course, int courseHandicap, int h, std::int16_t& nt, std::int16_t& netWork) {
    const std::optional<int> s = strokesOnHole(course, h, courseHandicap);
    if (!s) return false;
    // Taken before nt changes: both nets start from the gross strokes, and in the other order the
    // strokes would come off twice.
    netWork = netOnHole(nt, *s);
    if (nt > 0) nt = clampInt16(static_cast<long long>(nt) - *s);
    return true;
}

std::optional<int> firstMissingHole(const std::array<std::int16_t, 18>& holes) {
    for (int i = 0; i < 18; ++i) {
        const auto s = holes[static_cast<std::size_t>(i)];
        if (holes[0] > 0 && i <= 8 && s == 0) return i;
        if (holes[9] > 0 && i >= 9 && s == 0) return i;
    }
    return std::nullopt;
}

void retro(PlayerRecord& p) {
    const Countback cb = countbackOf(p);
    p.GrossTotal = p.GrossTotal + cb.gross;
    p.NetTotal = p.NetTotal + cb.net;
}

}  // namespace parvane
