#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/league_options.h"

namespace parvane {

// One card of a group as a group format counts it: the values of the sort (gross or net)
// hole by hole, which holes were played, and its total.
struct CountedCard {
    std::array<long long, 18> values{};
    std::array<bool, 18> played{};
    bool holeScores = false;
    long long total = 0;
    // Strokes the card carries beyond its holes: a stand-in's penalty.
    long long penalty = 0;
    bool standIn = false;
};

// The cards of one group on a night, and how many of its players in play handed in none.
struct GroupNight {
    int group = 0;
    int members = 0;  // every record of the group
    int absent = 0;
    std::vector<CountedCard> cards;  // the cards returned, in file order
};

// The groups' cards completed by the league's rule for absent players. Stand-in cards are
// appended after the returned ones; the best-cards rule keeps each group's lowest totals
// (equal totals in file order). `pars` are the course's, played at handicap 0. A group that
// returned no card is left as it is: there is nothing to complete.
void completeGroups(std::vector<GroupNight>& groups, LeagueOptions::AbsentRule rule, int penalty,
                    const std::array<std::int16_t, 18>& pars);

// The pars a stand-in plays: the league's nine on a front- or back-nine league, otherwise
// all eighteen (an either-nine night has no one nine to give him).
std::array<std::int16_t, 18> leaguePars(const std::array<std::int16_t, 18>& pars, LeagueOptions::Nines nines);

// The fewest cards any group with a card returned (0 when none did).
int fewestCards(const std::vector<GroupNight>& groups);

// The note under a result that says who was absent and which rule was used; empty when no
// rule is chosen, or nobody was absent and the rule needs no telling.
std::string absentNote(const std::vector<std::string>& absentees, LeagueOptions::AbsentRule rule, int penalty,
                       int bestCards);

// The same for match play: "Absent players: ABE, CAL; their matches lost" and the like.
std::string absentMatchNote(const std::vector<std::string>& absentees, LeagueOptions::AbsentMatchRule rule);

}  // namespace parvane
