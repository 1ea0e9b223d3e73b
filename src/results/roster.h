#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "results/group_buckets.h"
#include "results/result_common.h"
#include "storage/records.h"

namespace parvane {

struct EngineInput;

// A round entered as a total alone has no hole scores. The formats that score holes
// (Callaway, Hidden Hole, quota points, best ball, match play) count such a player as one
// without a round: not ranked, nothing added to a group, the format's figures cleared.
bool hasHoleScores(const std::array<std::int16_t, 18>& holes);
// A player those formats count: a round with hole scores, in play.
bool countsOnHoles(const PlayerRecord& p);
// A card of one nine: hole scores on the front nine only or on the back nine only. The
// league plays eighteen holes, so a card of a total alone counts as eighteen. Results rank
// such cards apart from the eighteen-hole field, and the season takes no figure from them.
bool isNineHoleCard(const std::array<std::int16_t, 18>& holes);

// What the results need of one record, read in one pass after the format's computation
// has stored its figures.
struct RosterPlayer {
    int record = 0;
    FixedText<27> name;
    bool inPlay = false;
    bool hasRound = false;
    bool holeScores = false;  // at least one hole has a score
    std::int16_t group = 0;
    std::int16_t courseHandicap = 0;
    // The course handicap the round was typed with: posting it may have changed the file's.
    std::int16_t roundCourseHandicap = 0;
    std::array<std::int16_t, 18> holes{};
    std::array<std::int16_t, 18> netHoles{};
    double grossTotal = 0;
    double netTotal = 0;
    // The stored figures of the formats.
    std::int16_t quotaPointsGross = 0;
    std::int16_t quotaPointsNet = 0;
    std::int16_t callawayDeduction = 0;
    double callawayNet = 0;
    std::int16_t hiddenHoleHandicap = 0;
    double hiddenHoleNet = 0;
    std::int16_t doubleParReduction = 0;

    bool counted() const { return hasRound && inPlay; }
    bool countedOnHoles() const { return counted() && holeScores; }
};

// Every record of the competition file in file order (record n at index n - 1; a record
// that cannot be read stays blank), with the group numbers apart for GroupBuckets.
struct Roster {
    std::vector<RosterPlayer> players;
    std::vector<std::int16_t> groups;

    const RosterPlayer* byRecord(int record) const;
    // The highest group number over every record, in play or not (0 when none is above 0).
    int highestGroup() const;
    // The highest group number over the records in play.
    int highestGroupInPlay() const;
    // The players of groups 1..highestGroup() that a format scoring holes counts, group by
    // group in file order; everyone of those groups is in byGroup().
    GroupBuckets countedOnHolesByGroup() const;
    GroupBuckets byGroup() const { return GroupBuckets(groups, highestGroup()); }
};

// One pass over the records (record n at index n - 1).
Roster readRoster(const std::vector<PlayerRecord>& players);
// The records of the run as its passes left them.
Roster readRoster(const EngineInput& in);

// Lets `update` change every record of the run (it is given the record number too): the one
// way a format stores its figures in every record. `update` returns whether the player is
// counted; `counted` then sees each counted record as changed. The records changed are the
// run's from then on (EngineInput::players()), and the run stores them once it is done.
// False, with nothing counted and the records left as they were, in a run worked out again
// after its figures could not be stored: a figure the file does not hold is never ranked.
bool rewritePlayers(const EngineInput& in, const std::function<bool(PlayerRecord&, int record)>& update,
                    const std::function<void(const PlayerRecord&, int record)>& counted);

// The pass of a format that scores holes and ranks on a net of its own (Callaway, Hidden
// Hole): with no records it beeps and returns nothing; otherwise it takes the attached
// course, lets `score` clear the format's figures of every record and fill them for each
// player counted on holes (it returns whether it did), and returns the nets (`net`) of the
// counted players, ascending (equal nets keep file order).
WorkList scoreNets(const EngineInput& in,
                   const std::function<bool(PlayerRecord&, const std::array<std::int16_t, 18>& pars)>& score,
                   double PlayerRecord::*net);

// The group table of a group result: at most 20 entries of a group total and its group
// number, filled in ascending group order. A 21st group finds no room and is dropped.
struct GroupTotal {
    std::int16_t total = 0;
    std::int16_t group = 0;
};
class GroupTable {
public:
    static constexpr std::size_t Capacity = 20;

    void append(long long total, int group);
    // Stable orders: equal totals keep ascending group order.
    void sortDescending();
    void sortAscending();
    const std::vector<GroupTotal>& entries() const { return m_entries; }

private:
    std::vector<GroupTotal> m_entries;
};

}  // namespace parvane
