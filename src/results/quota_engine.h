#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/result_common.h"
#include "storage/fixed_text.h"
#include "storage/league_options.h"

namespace parvane {

class ResultGrid;
class Printout;

// Quota points, individually or within groups: the ranked players, and an empty line
// (a line with no name) after every group.
struct QuotaLine {
    bool gap = false;
    int rank = 0;
    FixedText<27> name = {};
    int points = 0;
    bool shared = false;  // equal points share the place: quota points have no countback
    // A title over a part of the list ("Nine holes", the cards not ranked), or a card not
    // ranked, named under its title.
    std::string title = {};
    bool unranked = false;
};
struct QuotaIndividualResult {
    bool gross = true;
    std::string groupWords;  // " Individual " or " In Group "
    std::vector<QuotaLine> lines;
    std::vector<LeftOut> leftOut;
    int nineHoleCards = 0;
};
QuotaIndividualResult rankQuotaIndividuals(const EngineInput& in);
// The same with the league's options given: a nine-hole league ranks its nine.
QuotaIndividualResult rankQuotaIndividualsFor(const EngineInput& in, const LeagueOptions& options);
RunNotes quotaIndividualNotes(const QuotaIndividualResult& r);
std::string quotaIndividualCaption(const QuotaIndividualResult& r);
std::string quotaIndividualHeading(const QuotaIndividualResult& r);
void writeQuotaIndividualGrid(const QuotaIndividualResult& r, ResultGrid& grid);
void printQuotaIndividuals(const QuotaIndividualResult& r, Printout& p);

// Quota points totalled per group: the groups with points, best first, each with every
// member of the group (counted or not) and the group's total.
struct QuotaMember {
    FixedText<27> name;
    int points = 0;
};
struct QuotaGroup {
    int group = 0;
    int total = 0;
    std::vector<QuotaMember> members;
};
struct QuotaGroupResult {
    bool gross = true;
    std::vector<QuotaGroup> groups;
};
QuotaGroupResult rankQuotaGroups(const EngineInput& in);
std::string quotaGroupCaption(const QuotaGroupResult& r);
std::string quotaGroupHeading(const QuotaGroupResult& r);
void writeQuotaGroupGrid(const QuotaGroupResult& r, ResultGrid& grid);
void printQuotaGroups(const QuotaGroupResult& r, Printout& p);

}  // namespace parvane
