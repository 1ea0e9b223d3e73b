/*
 * Puts selections into words and lists them. The name functions turn a format, basis or grouping
 * into its text, and an empty text marks a value without a name. groupingShown and nothingRunsText
 * both ask engineFor what a selection leads to, so their wording follows the engine that runs and
 * not just the grouping asked for.
 */
#include "results/engine_dispatch.h"

namespace parvane {

// Numbers start at 1, and the grouping changes fastest, then the basis, then the format.
std::vector<Selection> everySelection() {
    std::vector<Selection> all;
    all.reserve(FormatCount * BasisCount * GroupingCount);
    for (int f = 1; f <= FormatCount; ++f)
        for (int b = 1; b <= BasisCount; ++b)
            for (int g = 1; g <= GroupingCount; ++g)
                all.push_back({static_cast<Format>(f), static_cast<Basis>(b), static_cast<Grouping>(g)});
    return all;
}

std::string competitionName(Format format) {
    // The order must follow the numbers of Format, since number n reads entry n - 1: 6 gives "Best
    // Ball". The range test comes first, so 0 or a number past the end gives an empty text.
    static const char* names[] = {"Standard",     "Callaway",    "Skins",
                                  "Quota Points", "Hidden Hole", "Best Ball",
                                  "Match Play",   "Stableford",  "Modified Stableford"};
    const int n = number(format);
    return n >= 1 && n <= FormatCount ? names[n - 1] : "";
}

std::string sortMethodName(Basis basis) {
    return basis == Basis::Gross ? "Gross" : basis == Basis::Net ? "Net" : "";
}

std::string groupMethodName(Grouping grouping) {
    static const char* names[] = {"Individual",      "Group Totals",  "Within Groups",
                                  "Multiple Rounds", "Season Points", "Within Flights"};
    const int n = number(grouping);
    return n >= 1 && n <= GroupingCount ? names[n - 1] : "";
}

std::string groupingShown(const Selection& selection) {
    const std::string asked = groupMethodName(selection.grouping);
    switch (engineFor(selection)) {
        case EngineId::None:
            // A named grouping without an engine reads as, say, "No Group Totals"; one without a
            // name stays empty rather than a bare "No ".
            return asked.empty() ? "" : "No " + asked;
        case EngineId::BestBallGroupTotals:
        case EngineId::CallawayHiddenHoleGroupTotals:
        case EngineId::QuotaGroupTotals:
        case EngineId::StablefordGroupTotals:
        case EngineId::GroupMatchPlay:
            return groupMethodName(Grouping::GroupTotals);
        case EngineId::SeasonTotals:
        case EngineId::StablefordSeasonTotals:
            return groupMethodName(Grouping::MultipleRounds);
        case EngineId::SeasonPoints:
        case EngineId::StablefordSeasonPoints:
            return groupMethodName(Grouping::SeasonPoints);
        case EngineId::Skins:
        case EngineId::MatchPlay:
        case EngineId::Individual:
        case EngineId::QuotaIndividual:
        case EngineId::Stableford:
            // These engines read Within Groups and Within Flights as they stand and anything
            // else as individual.
            if (selection.withinFlights()) return groupMethodName(Grouping::WithinFlights);
            // Flights were dealt with above, so a grouping such as Group Totals that reaches one
            // of these engines is shown as "Individual".
            return groupMethodName(selection.withinGroups() ? Grouping::WithinGroups : Grouping::Individual);
    }
    return "";
}

std::string nothingRunsText(const Selection& selection) {
    // An empty text means that an engine runs, so a caller can use it as the test.
    if (engineFor(selection) != EngineId::None) return "";
    const std::string type = competitionName(selection.format);
    const std::string group = groupMethodName(selection.grouping);
    if (type.empty() || group.empty()) return "This selection has no result.";
    if (selection.grouping == Grouping::SeasonPoints)
        return type + " has no " + group +
               " result: season points are kept for Standard, Callaway, Quota Points, Hidden Hole, "
               "Stableford "
               "and Modified Stableford.";
    return type + " has no " + group + " result: choose Individual or Within Groups.";
}

// Steps round the range 1 to highest: with 9 as the highest, 8 goes to 9 and 9 back to 1.
int stepUp(int value, int highest) {
    return value + 1 > highest ? 1 : value + 1;
}

// The way back: with 9 as the highest, 2 goes to 1 and 1 to 9. A value of 0 or less also lands on
// the highest.
int stepDown(int value, int highest) {
    return value - 1 <= 0 ? highest : value - 1;
}

}  // namespace parvane
