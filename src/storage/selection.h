#pragma once

#include <cstdint>

namespace parvane {

// The result selection: which format, on which score, grouped how. The numbers are the ones
// the selection window has always stepped through, so a value read back from anywhere keeps
// its meaning.
enum class Format : std::int16_t {
    Standard = 1,
    Callaway = 2,
    Skins = 3,
    QuotaPoints = 4,
    HiddenHole = 5,
    BestBall = 6,
    MatchPlay = 7,
    Stableford = 8,
    ModifiedStableford = 9,
};
inline constexpr int FormatCount = 9;

enum class Basis : std::int16_t {
    Gross = 1,
    Net = 2,
};
inline constexpr int BasisCount = 2;

enum class Grouping : std::int16_t {
    Individual = 1,
    GroupTotals = 2,
    WithinGroups = 3,
    MultipleRounds = 4,
    // Chosen beside Multiple Rounds: the season ranked game by game for points.
    SeasonPoints = 5,
    // Each flight of the night (drawn by handicap index) ranked on its own.
    WithinFlights = 6,
};
inline constexpr int GroupingCount = 6;
// The groupings the group method selector steps through, in its order; Season Points is
// ticked beside Multiple Rounds.
inline constexpr Grouping SteppedGroupings[] = {Grouping::Individual, Grouping::GroupTotals,
                                                Grouping::WithinGroups, Grouping::WithinFlights,
                                                Grouping::MultipleRounds};

struct Selection {
    Format format = Format::Standard;
    Basis basis = Basis::Gross;
    Grouping grouping = Grouping::Individual;

    bool gross() const { return basis == Basis::Gross; }
    bool withinGroups() const { return grouping == Grouping::WithinGroups; }
    bool withinFlights() const { return grouping == Grouping::WithinFlights; }
    bool operator==(const Selection&) const = default;
};

inline constexpr int number(Format f) {
    return static_cast<int>(f);
}
inline constexpr int number(Basis b) {
    return static_cast<int>(b);
}
inline constexpr int number(Grouping g) {
    return static_cast<int>(g);
}

}  // namespace parvane
