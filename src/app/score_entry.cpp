/*
 * Nets hole scores, finds gaps in a begun nine and turns hole scores into tie-breaking fractions.
 * ranker takes its strokes from strokesOnHole, and retro adds what countbackOf computes to the
 * totals. Each retro call adds again, so totals must come in without fractions.
 */
#include "app/score_entry.h"

#include "storage/numbers.h"

namespace parvane {

std::optional<int> strokesOnHole(const CourseRecord& course, int h, int courseHandicap) {
    if (h < 0 || h > 17) return std::nullopt;
    const int r = course.HandicapHoles[static_cast<std::size_t>(h)];
    if (r == 0) return std::nullopt;
    // A course numbered 1 to 18 over the whole round gives a stroke per hole for every 18
    // of handicap; one numbered 1 to 9 within each nine, for every 9.
    const std::size_t first = h <= 8 ? 0 : 9;
    bool overEighteen = false;
    for (std::size_t k = first; k < first + 9; ++k)
        if (course.HandicapHoles[k] > 9) overEighteen = true;
    const int a = overEighteen ? 18 : 9;
    const int b = 2 * a;
    const int c = courseHandicap;
    if (c > b) return 2 + (c - b >= r ? 1 : 0);
    // With a at 18, a handicap of 20 leaves 2: holes numbered 1 and 2 get two strokes, the others
    // one.
    if (c > a) return 1 + (c - a >= r ? 1 : 0);
    if (c >= 0) return c >= r ? 1 : 0;
    return -c >= r ? -1 : 0;
}

bool ranker(const CourseRecord& course, int courseHandicap, int h, std::int16_t& nt, std::int16_t& netWork) {
    const std::optional<int> s = strokesOnHole(course, h, courseHandicap);
    if (!s) return false;
    nt = clampInt16(static_cast<long long>(nt) - *s);
    netWork = nt > 0 ? nt : std::int16_t{0};
    return true;
}

std::optional<int> firstMissingHole(const std::array<std::int16_t, 18>& holes) {
    for (int i = 0; i < 18; ++i) {
        const auto s = holes[static_cast<std::size_t>(i)];
        // A nine with 0 on its first hole counts as not begun, so a back nine alone passes.
        if (holes[0] > 0 && i <= 8 && s == 0) return i;
        if (holes[9] > 0 && i >= 9 && s == 0) return i;
    }
    return std::nullopt;
}

Countback countbackOf(const PlayerRecord& p) {
    // The weights sum to under 0.04, so hole scores up to 12 add less than 0.5.
    double w = 0.04;
    Countback cb;
    for (int k = 17; k >= 1; --k) {
        const auto i = static_cast<std::size_t>(k);
        if (p.HoleScores[i] > 0) {
            // Only a scored hole halves the weight: a front nine alone starts at 0.02 on hole 9.
            w = w / 2;
            cb.gross = cb.gross + p.HoleScores[i] * w;
            cb.net = cb.net + p.NetHoleScores[i] * w;
        }
    }
    return cb;
}

void retro(PlayerRecord& p) {
    const Countback cb = countbackOf(p);
    p.GrossTotal = p.GrossTotal + cb.gross;
    p.NetTotal = p.NetTotal + cb.net;
}

}  // namespace parvane
