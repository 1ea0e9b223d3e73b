#include "results/absent.h"

#include <algorithm>

#include "results/nines.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

using Rule = LeagueOptions::AbsentRule;

// Half up, below zero as well: a net average of -0.5 is 0, of -1.5 is -1.
long long roundedMean(long long sum, long long n) {
    // The mean plus a half, over 2n, rounded down. Division in C++ drops the fraction towards
    // zero, so below zero the rounding is done by hand: -7 over 4 gives twice = -10 and d = 8, and
    // -((10 + 7) / 8) is -2, where -10 / 8 would be -1. `n` must be above 0.
    const long long twice = 2 * sum + n;
    const long long d = 2 * n;
    return twice >= 0 ? twice / d : -((-twice + d - 1) / d);
}

// A hole whose par is 0 counts as not played. The penalty goes into the total and is also kept
// apart, because a best ball is worked from the holes and has to add it separately.
CountedCard parCard(const std::array<std::int16_t, 18>& pars, int penalty) {
    CountedCard c;
    c.holeScores = true;
    c.standIn = true;
    for (std::size_t h = 0; h < 18; ++h) {
        c.values[h] = pars[h];
        c.played[h] = pars[h] > 0;
        c.total += pars[h];
    }
    c.penalty = penalty;
    c.total += penalty;
    return c;
}

// `cards` must not be empty, as the mean of the totals divides by their number. A hole is averaged
// over the cards that played it and stays unplayed when none did.
CountedCard averageCard(const std::vector<CountedCard>& cards) {
    CountedCard c;
    c.standIn = true;
    c.holeScores = std::all_of(cards.begin(), cards.end(), [](const CountedCard& k) { return k.holeScores; });
    long long totals = 0;
    for (const CountedCard& k : cards) totals += k.total;
    for (std::size_t h = 0; h < 18; ++h) {
        long long sum = 0;
        long long n = 0;
        for (const CountedCard& k : cards)
            if (k.played[h]) {
                sum += k.values[h];
                ++n;
            }
        if (n == 0) continue;
        c.values[h] = roundedMean(sum, n);
        c.played[h] = true;
    }
    // Rounding hole by hole can move the total away from the mean of the totals: a card of
    // eighteen 4s and one of eighteen 5s average 4.5 a hole, rounded to 5, so the card shows 90
    // and not 81.
    if (c.holeScores) {
        // The total is what the holes add up to, so that the card reads as a card.
        c.total = 0;
        for (std::size_t h = 0; h < 18; ++h) c.total += c.values[h];
    } else {
        c.total = roundedMean(totals, static_cast<long long>(cards.size()));
    }
    return c;
}

}  // namespace

std::array<std::int16_t, 18> leaguePars(const std::array<std::int16_t, 18>& pars,
                                        LeagueOptions::Nines nines) {
    if (nines == LeagueOptions::Nines::Front) return holesOn(pars, PlayedOn::Front);
    if (nines == LeagueOptions::Nines::Back) return holesOn(pars, PlayedOn::Back);
    return pars;
}

int fewestCards(const std::vector<GroupNight>& groups) {
    int fewest = 0;
    for (const GroupNight& g : groups) {
        const int n = static_cast<int>(g.cards.size());
        // Groups without a card are passed over; otherwise one of them would bring the number down
        // to 0.
        if (n > 0 && (fewest == 0 || n < fewest)) fewest = n;
    }
    return fewest;
}

void completeGroups(std::vector<GroupNight>& groups, Rule rule, int penalty,
                    const std::array<std::int16_t, 18>& pars) {
    // This rule cuts every group to the same number of cards, whether or not it had absentees.
    // With turnouts of 4 and 3, totals of 70, 75, 75 and 80 keep the first three.
    if (rule == Rule::BestCards) {
        const int keep = fewestCards(groups);
        for (GroupNight& g : groups) {
            if (static_cast<int>(g.cards.size()) <= keep) continue;
            std::stable_sort(g.cards.begin(), g.cards.end(),
                             [](const CountedCard& a, const CountedCard& b) { return a.total < b.total; });
            g.cards.resize(static_cast<std::size_t>(keep));
        }
        return;
    }
    for (GroupNight& g : groups) {
        if (g.cards.empty() || g.absent == 0) continue;
        if (rule == Rule::Course) {
            for (int i = 0; i < g.absent; ++i) g.cards.push_back(parCard(pars, penalty));
        } else if (rule == Rule::Partner) {
            // Twice the partner's card only where there is one partner to count twice.
            if (g.members == 2 && g.cards.size() == 1 && g.absent == 1) {
                CountedCard twin = g.cards.front();
                twin.standIn = true;
                g.cards.push_back(twin);
            }
        } else if (rule == Rule::Average) {
            const CountedCard mean = averageCard(g.cards);
            for (int i = 0; i < g.absent; ++i) g.cards.push_back(mean);
        }
    }
}

namespace {
std::string names(const std::vector<std::string>& absentees) {
    std::string out;
    for (const std::string& n : absentees) out += (out.empty() ? "" : ", ") + n;
    return out;
}
}  // namespace

std::string absentMatchNote(const std::vector<std::string>& absentees, LeagueOptions::AbsentMatchRule rule) {
    using MatchRule = LeagueOptions::AbsentMatchRule;
    if (rule == MatchRule::None || absentees.empty()) return {};
    const char* how = rule == MatchRule::Lost     ? "their matches lost"
                      : rule == MatchRule::Halved ? "their matches halved"
                                                  : "their matches played against par";
    return "Absent players: " + names(absentees) + "; " + how;
}

std::string absentNote(const std::vector<std::string>& absentees, Rule rule, int penalty, int bestCards) {
    std::string how;
    switch (rule) {
        case Rule::None:
            return {};
        case Rule::Course:
            how = "the course played for each: par";
            if (penalty > 0) how += " plus " + plainInteger(penalty);
            break;
        case Rule::Partner:
            how = "the partner's card counted twice (two-player groups)";
            break;
        case Rule::Average:
            how = "the group's average of the others";
            break;
        case Rule::BestCards:
            how = "each group's best " + plainInteger(bestCards) + " cards counted";
            break;
    }
    // The best-cards rule can drop cards even on a night without absentees, so its note is still
    // given.
    if (absentees.empty()) return rule == Rule::BestCards ? "Absent players: none; " + how : std::string();
    return "Absent players: " + names(absentees) + "; " + how;
}

}  // namespace parvane
