#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_common.h"
#include "storage/fixed_text.h"
#include "storage/records.h"

namespace parvane {

class Printout;
class ResultGrid;

// Best ball and standard group totals, hole by hole.

struct BestBallMember {
    FixedText<27> name;
    std::array<std::int16_t, 18> holes{};  // HoleScores on a gross sort, NetHoleScores on a net sort
    std::int16_t gross = 0;                // GrossTotal rounded
    std::int16_t handicap = 0;             // CourseHandicap
    std::int16_t net = 0;                  // NetTotal rounded
};

// A hole value of best ball that nobody of the group played: printed, left out of the total.
constexpr std::int16_t UnplayedBestBall = 20;

struct BestBallGroup {
    std::int16_t group = 0;
    std::int16_t total = 0;
    // Best ball: the lowest score of 1 or more on each hole, or 20. Standard: the sum.
    std::array<std::int16_t, 18> holeValues{};
    std::vector<BestBallMember> members;  // every record of the group, in file order
};

struct BestBallResult {
    bool bestBall = true;  // false: the standard group total
    char mode = 'G';
    int playerCount = 0;
    std::vector<BestBallGroup> groups;  // lowest total first, equal totals in group order
};

// Competition type 6 gives best ball, any other the standard group total. A player counts
// when in play with a gross total and hole scores; a hole without a score (below 1) gives
// the group nothing there. Every group with a counted player is ranked.
BestBallResult computeBestBall(const std::vector<PlayerRecord>& players, int competitionType, int sortMethod);

// "Gross Sort - Best Ball  Group Total " and the like.
std::string bestBallCaption(int competitionType, int sortMethod);
// One blank, banner, title and " Group Total " in capitals, five blanks and the date.
std::string bestBallHeading(int competitionType, std::string_view banner, std::string_view date);
// The column header of the first page, and the one of every later page (indented three blanks).
const ColumnHeader& bestBallColumns();
const ColumnHeader& bestBallContinuationColumns();
// This report breaks its pages at 53 units.
constexpr double BestBallBreakAt = 53;

// Lays the grid out afresh and writes every group, its summary row and an empty row.
void writeBestBallGrid(const BestBallResult& r, ResultGrid& grid);
// Prints the heading, the column header and every group; the caller ends the document.
void printBestBall(const BestBallResult& r, Printout& p, std::string_view banner, std::string_view date);

}  // namespace parvane
