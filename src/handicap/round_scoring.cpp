#include "handicap/round_scoring.h"

#include <algorithm>

#include "storage/numbers.h"

namespace parvane {

int strokesOnHole(int courseHandicap, int strokeIndex, bool overEighteen) {
    const int holes = overEighteen ? 18 : 9;
    if (strokeIndex < 1 || strokeIndex > holes) return 0;
    // A handicap is dealt out a stroke a hole, hardest hole first, as many rounds of the
    // holes as it takes: 40 over 18 holes is two strokes everywhere and a third on the four
    // hardest. A plus handicap is given back the other way, easiest hole first, so that a
    // plus player never gains a stroke on the hole where everyone else receives one.
    const long long c = courseHandicap;
    if (c >= 0) return static_cast<int>(c / holes + (c % holes >= strokeIndex ? 1 : 0));
    const long long back = -c;
    return -static_cast<int>(back / holes + (back % holes >= holes + 1 - strokeIndex ? 1 : 0));
}

std::optional<int> strokesOnHole(const CourseRecord& course, int h, int courseHandicap) {
    if (h < 0 || h > 17) return std::nullopt;
    const int r = course.HandicapHoles[static_cast<std::size_t>(h)];
    if (r == 0) return std::nullopt;
    // Any number above 9 in the hole's nine means the course is numbered over 18 holes.
    const std::size_t first = h <= 8 ? 0 : 9;
    bool overEighteen = false;
    for (std::size_t k = first; k < first + 9; ++k)
        if (course.HandicapHoles[k] > 9) overEighteen = true;
    return strokesOnHole(courseHandicap, r, overEighteen);
}

std::optional<int> strokesOnNine(const CourseRecord& course, int h, int nineHandicap) {
    if (h < 0 || h > 17) return std::nullopt;
    const int r = course.HandicapHoles[static_cast<std::size_t>(h)];
    if (r == 0) return std::nullopt;
    const int first = h <= 8 ? 0 : 9;
    int rank = 1;
    for (int k = first; k < first + 9; ++k) {
        const int n = course.HandicapHoles[static_cast<std::size_t>(k)];
        // A number given twice (a course typed in error) still ranks each hole once.
        if (n != 0 && (n < r || (n == r && k < h))) ++rank;
    }
    return strokesOnHole(nineHandicap, rank, false);
}

std::int16_t netOnHole(int gross, int strokes) {
    if (gross <= 0) return 0;
    const long long net = static_cast<long long>(gross) - strokes;
    return net > 0 ? clampInt16(net) : std::int16_t{0};
}

Countback countbackOf(const PlayerRecord& p) {
    double w = 0.04;
    Countback cb;
    // Scores of 4 on hole 18 and 5 on hole 17 give 4 * 0.02 + 5 * 0.01 = 0.13. A hole without a
    // score does not halve the weight, so a front nine starts with 0.02 at hole 9.
    for (int k = 17; k >= 1; --k) {
        const auto i = static_cast<std::size_t>(k);
        if (p.HoleScores[i] > 0) {
            w = w / 2;
            cb.gross = cb.gross + p.HoleScores[i] * w;
            cb.net = cb.net + p.NetHoleScores[i] * w;
        }
    }
    cb.gross = std::min(cb.gross, kCountbackCeiling);
    cb.net = std::min(cb.net, kCountbackCeiling);
    return cb;
}

}  // namespace parvane
