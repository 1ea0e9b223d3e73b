#include "results/engine_dispatch.h"

#include <array>

namespace parvane {

EngineId engineFor(int competitionType, int groupMethod) {
    using E = EngineId;
    // Rows: competition types 1..7; columns: Individual, Group Totals, Within Groups, Multiple Rounds.
    static constexpr std::array<std::array<E, 4>, 7> table{{
        {E::Individual, E::GroupTotals, E::Individual, E::SeasonTotals},                 // Standard
        {E::Individual, E::CallawayGroupTotals, E::Individual, E::SeasonTotals},         // Callaway
        {E::Skins, E::Skins, E::Skins, E::Skins},                                        // Skins
        {E::QuotaIndividual, E::QuotaGroupTotals, E::QuotaIndividual, E::SeasonTotals},  // Quota Points
        {E::Individual, E::CallawayGroupTotals, E::Individual, E::SeasonTotals},         // Hidden Hole
        {E::GroupTotals, E::GroupTotals, E::GroupTotals, E::GroupTotals},                // Best Ball
        {E::MatchPlay, E::None, E::MatchPlay, E::None},                                  // Match Play
    }};
    if (competitionType < 1 || competitionType > 7 || groupMethod < 1 || groupMethod > 4) return E::None;
    return table[static_cast<std::size_t>(competitionType - 1)][static_cast<std::size_t>(groupMethod - 1)];
}

std::string competitionName(int competitionType) {
    static const char* names[] = {"Standard",    "Callaway",  "Skins",     "Quota Points",
                                  "Hidden Hole", "Best Ball", "Match Play"};
    return competitionType >= 1 && competitionType <= 7 ? names[competitionType - 1] : "";
}

std::string sortMethodName(int sortMethod) {
    return sortMethod == 1 ? "Gross" : sortMethod == 2 ? "Net" : "";
}

std::string groupMethodName(int groupMethod) {
    static const char* names[] = {"Individual", "Group Totals", "Within Groups", "Multiple Rounds"};
    return groupMethod >= 1 && groupMethod <= 4 ? names[groupMethod - 1] : "";
}

std::string groupingShown(int competitionType, int groupMethod) {
    switch (engineFor(competitionType, groupMethod)) {
        case EngineId::None:
            return groupMethodName(groupMethod).empty() ? "" : "No " + groupMethodName(groupMethod);
        case EngineId::GroupTotals:
        case EngineId::CallawayGroupTotals:
        case EngineId::QuotaGroupTotals:
            return groupMethodName(2);
        case EngineId::SeasonTotals:
            return groupMethodName(4);
        case EngineId::Skins:
        case EngineId::MatchPlay:
        case EngineId::Individual:
        case EngineId::QuotaIndividual:
            // These engines read Within Groups as within groups and anything else as individual.
            return groupMethodName(groupMethod == 3 ? 3 : 1);
    }
    return "";
}

std::string nothingRunsText(int competitionType, int groupMethod) {
    if (engineFor(competitionType, groupMethod) != EngineId::None) return "";
    const std::string type = competitionName(competitionType);
    const std::string group = groupMethodName(groupMethod);
    if (type.empty() || group.empty()) return "This selection has no result.";
    return type + " has no " + group + " result: choose Individual or Within Groups.";
}

int stepUp(int value, int highest) {
    return value + 1 > highest ? 1 : value + 1;
}

int stepDown(int value, int highest) {
    return value - 1 <= 0 ? highest : value - 1;
}

}  // namespace parvane
