#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "competition/schedule.h"
#include "results/engine.h"

namespace parvane {

class Printout;
class ResultGrid;
struct Roster;

// Group against group match play: tonight's pairings, each a match of the groups' best balls.

// The pairings of a night of the schedule.
struct NightPairings {
    Date night;
    std::vector<Pairing> pairings;
};
// The schedule's night for `today` (as score entry finds it) and its round of the round robin;
// nothing when there is no such night or the schedule pairs no groups.
std::optional<NightPairings> tonightsPairings(const Schedule& s, const Date& today);

// One group's side of a match, as ranked.
struct GroupMatchLine {
    int position = 0;
    bool shared = false;
    int group = 0;
    int opponent = 0;
    int holesWon = 0;
    int holesLost = 0;
    int halfPoints = 0;  // 2 for a match won, 1 halved, 0 lost

    int up() const { return holesWon - holesLost; }
};

struct GroupMatchPlayResult {
    Basis basis = Basis::Gross;
    // The pairings were the schedule's for this night (its date), not group 1 v 2, 3 v 4 ….
    bool scheduled = false;
    Date night;
    std::vector<GroupMatchLine> lines;  // most points first, then most holes up, then most won
    std::vector<int> byes;
    // A pairing not played: a group of it returned no card with hole scores.
    std::vector<Pairing> unplayed;
    std::string allowanceNote;  // "Allowance 90%" under a net result
};

// Group 1 v 2, 3 v 4 … over groups 1 to `highest`, an odd last group having the bye.
std::vector<Pairing> defaultPairings(int highest);

// Each pairing is a match of the groups' best balls (the lowest gross or net of each group's
// players in play with hole scores, on the holes they played), over the holes both groups
// have a best ball on: the lower wins the
// hole, equal halves it. The group with more holes won wins the match (1 point), equal holes
// won halve it (½ each). The nets take the four-ball match play allowance. Groups rank on points, then holes
// up, then holes won; a bye is listed apart with no points. `in.pairings`, when given, are the night's;
// otherwise the default pairings of the groups in play. Nothing is stored in the records.
GroupMatchPlayResult computeGroupMatchPlay(const EngineInput& in);

// "1", "0.5", "1.5": points as a number every spreadsheet reads.
std::string halfPointsText(int halfPoints);

std::string groupMatchPlayCaption(const GroupMatchPlayResult& r);
std::string groupMatchPlayHeading(const GroupMatchPlayResult& r);
const ColumnHeader& groupMatchPlayColumns();
void writeGroupMatchPlayGrid(const GroupMatchPlayResult& r, ResultGrid& grid);
void printGroupMatchPlay(const GroupMatchPlayResult& r, Printout& p);

}  // namespace parvane
