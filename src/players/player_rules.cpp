#include "players/player_rules.h"

#include <string>

#include "storage/numbers.h"

namespace parvane {

bool sortsBelowOne(std::string_view cp1252) {
    // Character-code order means bytes compared unsigned, whatever the sign of char.
    if (cp1252.empty()) return true;
    return static_cast<unsigned char>(cp1252.front()) < static_cast<unsigned char>('1');
}

std::int16_t playerCourseHandicap(float handicapIndex, int totalSlope) {
    const std::string t = formatSingle(handicapIndex);
    double v = leadingNumber(t);
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, ".5") == 0) v += 0.001;
    return roundToInt16(v * (static_cast<double>(totalSlope) / 113.0));
}

bool getescEighteenHoles(const PlayerRecord& p) {
    // The limit getesc sets is used by the player's next saved round, and the handicap
    // update itself chooses the table by the length of the round just played; the round
    // on the record is the best guess of the next one's length. With no hole scores there
    // is nothing to judge by and the nine-hole table is taken: its limits used on an
    // eighteen-hole round are only more lenient, whereas the eighteen-hole USGA limit of 2
    // for course handicaps 5 to 9 would act as a maximum score of 2 on every hole of a
    // nine-hole round.
    return isEighteenHoleRound(p);
}

void getesc(PlayerRecord& p, long long hcp, HandicapMethod method) {
    std::int16_t ch = clampInt16(hcp);
    const HandicapMethodRow& m = methodRow(method);
    // The USGA and RCGA course handicap stops at +3; WHS has no such floor.
    if (m.courseHandicapFloor && ch < *m.courseHandicapFloor)
        ch = static_cast<std::int16_t>(*m.courseHandicapFloor);
    p.CourseHandicap = ch;
    if (auto limit = m.escLimit(ch, getescEighteenHoles(p))) p.EscLimit = *limit;
}

bool numberedOverEighteen(const PlayerRecord& p, const CourseRecord& c) {
    int first = -1;
    if (p.HoleScores[8] > 0)
        first = 0;
    else if (p.HoleScores[17] > 0)
        first = 9;
    if (first < 0) return false;
    for (int i = first; i < first + 9; ++i)
        if (c.HandicapHoles[static_cast<std::size_t>(i)] > 9) return true;
    return false;
}

void rerank(PlayerRecord& p, const CourseRecord& c) {
    rerank(p, c, p.CourseHandicap);
}

void rerank(PlayerRecord& p, const CourseRecord& c, int handicap) {
    const bool over18 = numberedOverEighteen(p, c);
    long long sum = 0;
    bool anyHole = false;
    for (std::size_t i = 0; i < 18; ++i) {
        const int s = p.HoleScores[i];
        if (s > 0) anyHole = true;
        p.NetHoleScores[i] = netOnHole(s, strokesOnHole(handicap, c.HandicapHoles[i], over18));
        sum += p.NetHoleScores[i];
    }
    if (!anyHole) {
        // A round typed as a total alone has no hole scores to rebuild the net from; its
        // net is the total less the course handicap, as score entry stores it, instead of
        // a sum of empty holes that would wipe it to 0.
        p.NetTotal = p.GrossTotal > 0 ? static_cast<double>(roundHalfEven(p.GrossTotal) - handicap) : 0.0;
        return;
    }
    // The same countback fraction score entry stores with a round, so ties still go to
    // the better finish.
    p.NetTotal = static_cast<double>(sum) + countbackOf(p).net;
}

}  // namespace parvane
