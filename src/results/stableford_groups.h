#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/group_member.h"
#include "results/stableford_engine.h"

namespace parvane {

class Printout;
class ResultGrid;

// Stableford and modified Stableford by group: on each hole the best scores of the group
// count.

struct StablefordGroup {
    std::int16_t group = 0;
    int rank = 0;
    bool shared = false;
    int cards = 0;  // the cards of eighteen holes the group's points are taken from
    std::array<int, 18> holePoints{};
    std::array<bool, 18> holeScored{};  // a card of the group has a score on the hole
    int total = 0;
    double countback = 0;
    // Every record of the group in file order: the points of each hole under the holes, the
    // gross, the handicap of a net ranking and the card's points under the net.
    std::vector<GroupMember> members;
    std::vector<bool> scored;  // by member: the card has holes to score
};

struct StablefordGroupResult {
    bool modified = false;
    Basis basis = Basis::Gross;
    int best = 2;  // the scores of each hole that count
    int allowance = 100;
    std::vector<StablefordGroup> groups;  // most points first

    bool net() const { return basis == Basis::Net; }
    bool playingHandicap() const { return net() && allowance != 100; }
};

// Groups 1 to the highest group number: each group's cards of eighteen holes in play are
// scored, and on every hole the best `best` points (1 to 3) of them are added. The groups with
// a card are ranked on the most points, ties parted by the countback over the group's hole
// points, then shared. A card of one nine or of a total alone adds nothing, as in the other
// group totals; its player is still listed under the group.
StablefordGroupResult totalStablefordGroups(const std::vector<StablefordEntrant>& entrants,
                                            const CourseRecord& course, const StablefordTable& table,
                                            Basis basis, int best);
StablefordGroupResult computeStablefordGroups(const EngineInput& in);

std::string stablefordGroupCaption(const StablefordGroupResult& r);
std::string stablefordGroupHeading(const StablefordGroupResult& r);
constexpr HeadingShape StablefordGroupHeadingShape{1, 2};
const ColumnHeader& stablefordGroupColumns(bool playingHandicap = false);
RunNotes stablefordGroupNotes(const StablefordGroupResult& r);

// The members of each group, its summary row (the place, and the group's points under PTS)
// and an empty row.
void writeStablefordGroupGrid(const StablefordGroupResult& r, ResultGrid& grid);
// The member lines of each group, the summary line with the group's points of each hole and
// its total, a line with its place and cards, and an empty line.
void printStablefordGroups(const StablefordGroupResult& r, Printout& p);

}  // namespace parvane
