#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "storage/league_options.h"
#include "storage/records.h"

namespace parvane {

// Stableford scoring: points for each hole against its par, the most points winning. Both
// tables go through one function so that a hole reads the same in every Stableford result.

struct StablefordTable {
    // Plain Stableford (2 for a par, one more for each stroke under, one less for each over,
    // never below 0), or the modified table of the league: albatross or better, eagle,
    // birdie, par, bogey, double bogey or worse.
    bool modified = false;
    std::array<int, 6> modifiedPoints = LeagueOptions::DefaultModifiedStableford;
};
StablefordTable stablefordTable(bool modified, const LeagueOptions& options);

// The points of a hole played in `strokes` (gross, or net after the handicap strokes: a net
// may be 0 or less) on a hole of `par`.
int holePoints(int strokes, int par, const StablefordTable& table);
// A hole of a nine that was played but has no score is a hole not finished: it earns what
// the worst score of the table earns (0 in plain Stableford), never more than a finished hole.
int noReturnPoints(const StablefordTable& table);

// One card scored hole by hole. A nine on which no hole has a score is not part of the card
// (a card of one nine), and its holes earn nothing.
struct StablefordCard {
    std::array<int, 18> strokes{};  // handicap strokes received on each hole (net only)
    std::array<int, 18> points{};
    std::array<bool, 18> counted{};  // the hole belongs to a nine that was played
    int total = 0;
    int front = 0;  // the points of the front nine
    // The program's countback on the hole points: the better finish gives the higher value.
    double countback = 0;
};
// `playingHandicap` 0 scores the card gross. The strokes of each hole come from the course's
// handicap numbers, as every net of the program; a hole the course gives no number receives
// none.
StablefordCard scoreStableford(const std::array<std::int16_t, 18>& holes, const CourseRecord& course,
                               int playingHandicap, const StablefordTable& table);
// The same with the strokes of each hole given: a nine-hole league's nets take the nine's own
// handicap, its strokes on the nine's hardest holes.
StablefordCard scoreStablefordWithStrokes(const std::array<std::int16_t, 18>& holes,
                                          const CourseRecord& course, const std::array<int, 18>& strokes,
                                          const StablefordTable& table);

// The program's countback over values of the holes (points, here): each hole `scored` weighs
// half the scored hole after it, from hole 18 down, so the higher fraction is the better
// finish.
double pointsCountback(const std::array<bool, 18>& scored, const std::array<int, 18>& points);

// Whether nothing parts two cards: the same points and the same countback.
bool levelOnPoints(const StablefordCard& a, const StablefordCard& b);
// The better card first: more points, then the better finish. Equal cards keep their order.
bool betterOnPoints(const StablefordCard& a, const StablefordCard& b);

// The group score of a hole: the best `best` (1 to 3) points of the group's cards on it,
// added. A group with fewer cards adds what it has.
int groupHolePoints(std::vector<int> pointsOnHole, int best);

}  // namespace parvane
