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

// Callaway and Hidden Hole totalled per group.

// A player listed under his group, with the figures of the format as the Callaway or Hidden
// Hole computation stores them (zeros for a player who does not count).
struct GroupTotalMember {
    FixedText<27> name;
    std::array<std::int16_t, 18> holes{};
    std::int16_t gross = 0;     // GrossTotal rounded
    std::int16_t handicap = 0;  // CallawayDeduction or HiddenHoleHandicap
    std::int16_t net = 0;       // CallawayNet or HiddenHoleNet rounded
};

struct GroupTotalEntry {
    std::int16_t group = 0;
    std::int16_t total = 0;
    std::int16_t reduction = 0;             // Callaway: the members' DoubleParReduction added up
    std::vector<GroupTotalMember> members;  // every record of the group, in file order
};

struct GroupTotalsResult {
    int competitionType = 2;  // 2 Callaway, 5 Hidden Hole
    char mode = 'G';
    int playerCount = 0;                  // records of the file (the grid is laid out for them)
    std::vector<GroupTotalEntry> groups;  // lowest total first, equal totals in group order
};

// Scores every player by the format (Callaway from the hole scores and the course pars,
// Hidden Hole from the settings' hidden holes and multiplier), totals the counted players
// of each group on the rounded gross (sort method 1) or the format's net, and ranks the
// groups. At most the 20 lowest group numbers that count are ranked. A Callaway round
// typed as a total alone has no Callaway figures and counts as no round.
GroupTotalsResult computeGroupTotals(const std::vector<PlayerRecord>& players, const CourseRecord& course,
                                     const SettingsRecord& settings, int competitionType, int sortMethod);

// "Gross Sort - Callaway Group Total " and the like.
std::string groupTotalsCaption(int competitionType, int sortMethod);
// The bold first line of the printout: one blank, banner, title and "Group Total " in
// capitals, two blanks and the date (mm-dd-yyyy).
std::string groupTotalsHeading(int competitionType, std::string_view banner, std::string_view date);
// The column header and rule of every page.
const ColumnHeader& groupTotalsColumns();

// Lays the grid out afresh and writes every group, its summary row and an empty row.
void writeGroupTotalsGrid(const GroupTotalsResult& r, ResultGrid& grid);
// Prints the heading, the column header and every group; the caller ends the document.
void printGroupTotals(const GroupTotalsResult& r, Printout& p, std::string_view banner,
                      std::string_view date);

}  // namespace parvane
