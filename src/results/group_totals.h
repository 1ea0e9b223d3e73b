#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/group_member.h"

namespace parvane {

class Printout;
class ResultGrid;

// Callaway and Hidden Hole totalled per group.

struct GroupTotalEntry {
    std::int16_t group = 0;
    std::int16_t total = 0;
    std::int16_t reduction = 0;        // Callaway: the members' DoubleParReduction added up
    int cards = 0;                     // the cards the total is made of
    std::vector<GroupMember> members;  // every record of the group, in file order
};

struct GroupTotalsResult {
    Format format = Format::Callaway;  // Callaway or Hidden Hole
    Basis basis = Basis::Gross;
    std::vector<GroupTotalEntry> groups;  // lowest total first, equal totals in group order
};

// Runs the format's computation (calccallaway or calchidden, which leave their figures in
// every record for the run to store), then totals the players of each group counted on holes, on the rounded
// gross or the format's net, and ranks the groups by the number of cards counted (most
// first: a group with absentees never wins on a smaller sum), then by the total. The group
// table holds at most the 20 lowest group numbers that count. A round typed as a total alone
// counts as no round, and neither does a nine-hole card.
GroupTotalsResult computeGroupTotals(const EngineInput& in);

// "Gross Sort - Callaway Group Total " and the like.
std::string groupTotalsCaption(const GroupTotalsResult& r);
// The title words of the heading line: " Callaway Group Total ", " Hidden Hole Group Total ".
std::string groupTotalsHeading(const GroupTotalsResult& r);
// The heading line leads with one blank.
constexpr HeadingShape GroupTotalsHeadingShape{1, 2};

// Every group's members, its summary row and an empty row.
void writeGroupTotalsGrid(const GroupTotalsResult& r, ResultGrid& grid);
// Every group's member lines, its summary line and an empty line.
void printGroupTotals(const GroupTotalsResult& r, Printout& p);

}  // namespace parvane
