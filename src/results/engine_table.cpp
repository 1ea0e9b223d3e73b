#include "results/engine_table.h"

#include <map>

#include "results/quota_engine.h"
#include "results/skins_engine.h"
#include "results/standard_engine.h"

namespace parvane {

namespace {

std::map<EngineId, Engine> declareEngines() {
    std::map<EngineId, Engine> t;
    t[EngineId::Individual] = declareEngine<IndividualResult>({
        .compute = [](EngineInput& in) { return std::optional(rankIndividuals(in)); },
        .computeForPrint = addCourseStatistics,
        .caption = individualCaption,
        .heading = individualHeading,
        .columns = individualColumns(),
        .writeGrid = writeIndividualGrid,
        .writePrintout = printIndividuals,
    });
    t[EngineId::QuotaIndividual] = declareEngine<QuotaIndividualResult>({
        .compute = [](EngineInput& in) { return std::optional(rankQuotaIndividuals(in)); },
        .caption = quotaIndividualCaption,
        .heading = quotaIndividualHeading,
        .columns = quotaColumns(),
        .writeGrid = writeQuotaIndividualGrid,
        .writePrintout = printQuotaIndividuals,
    });
    t[EngineId::QuotaGroupTotals] = declareEngine<QuotaGroupResult>({
        .compute = [](EngineInput& in) { return std::optional(rankQuotaGroups(in)); },
        .caption = quotaGroupCaption,
        .heading = quotaGroupHeading,
        .columns = quotaColumns(),
        .writeGrid = writeQuotaGroupGrid,
        .writePrintout = printQuotaGroups,
    });
    t[EngineId::Skins] = declareEngine<SkinsResult>({
        .beepWhenEmpty = true,
        .compute = findSkins,
        .caption = skinsCaption,
        .heading = skinsHeading,
        .columns = skinsColumns(),
        .writeGrid = writeSkinsGrid,
        .writePrintout = printSkins,
    });
    // Still to come, each an entry here: CallawayGroupTotals, GroupTotals (best ball and
    // standard group totals), MatchPlay, SeasonTotals. Until then they are not available.
    return t;
}

}  // namespace

const Engine& engineOf(EngineId id) {
    static const std::map<EngineId, Engine> table = declareEngines();
    static const Engine none;
    const auto it = table.find(id);
    return it == table.end() ? none : it->second;
}

}  // namespace parvane
