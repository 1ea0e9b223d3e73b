#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/group_member.h"
#include "storage/league_options.h"

namespace parvane {

class Printout;
class ResultGrid;

// Best ball and standard group totals, hole by hole.

// A hole value of best ball that nobody of the group played: printed, left out of the total.
constexpr std::int16_t UnplayedBestBall = 20;

struct BestBallGroup {
    std::int16_t group = 0;
    std::int16_t total = 0;
    // The cards the group returned that make its total: Standard ranks on these first.
    int cards = 0;
    // Best ball: the group had fewer players scoring than the largest group of the night.
    bool short_ = false;
    int mostCards = 0;
    // A player was absent and the league's rule had no card to put in his place.
    bool incomplete = false;
    // Best ball: the lowest score of 1 or more on each hole, or 20. Standard: the sum.
    std::array<std::int16_t, 18> holeValues{};
    // Every record of the group, in file order, with HoleScores on a gross sort and
    // NetHoleScores on a net sort, CourseHandicap and NetTotal rounded.
    std::vector<GroupMember> members;
};

struct BestBallResult {
    bool bestBall = true;  // false: the standard group total
    Basis basis = Basis::Gross;
    // The nets were worked with playing handicaps (an allowance other than 100 %): the
    // handicap column says so.
    bool playingHandicap = false;
    std::string allowanceNote;  // "Allowance 85%" under a net result
    // Who was absent and the league's rule for it; empty when no rule is chosen.
    std::string absentNote;
    std::vector<BestBallGroup> groups;  // lowest total first, equal totals in group order
};

// Competition type 6 gives best ball, any other the standard group total. Best ball: a player
// counts when in play with a gross total and hole scores; a hole without a score (below 1)
// gives the group nothing there, and a group with fewer such players than the largest is
// marked. The standard group total adds the players' own totals (rounded gross or net), a
// card of a total alone included and a nine-hole card left out, and ranks the groups by the
// number of cards returned (most first), then by the total: a group with absentees never wins
// on a smaller sum. Its hole values are the sums of the holes when every card counted has
// them. Every group with a counted player is ranked. The group figures are kept in memory
// for the run, so nothing left by an earlier run can join them.
// A nine-hole league plays the nine, and the nets take the format's allowance (nines.h).
BestBallResult computeBestBall(const EngineInput& in);
BestBallResult computeBestBallFor(const EngineInput& in, const LeagueOptions& options);

// "Gross Sort - Best Ball  Group Total " and the like.
std::string bestBallCaption(const BestBallResult& r);
// The title words of the heading line: " Best Ball  Group Total ", " Standard  Group Total ".
std::string bestBallHeading(const BestBallResult& r);
// The heading line leads with one blank and has five before the date.
constexpr HeadingShape BestBallHeadingShape{1, 5};
// The column header of every later page, indented three blanks (the first page has
// groupColumns); this report breaks its pages at 53 units.
const ColumnHeader& bestBallContinuationColumns(bool playingHandicap = false);
constexpr double BestBallBreakAt = 53;

// Every group's members, its summary row and an empty row.
void writeBestBallGrid(const BestBallResult& r, ResultGrid& grid);
// Every group's member lines, its summary line with the 18 hole values and an empty line.
void printBestBall(const BestBallResult& r, Printout& p);

}  // namespace parvane
