/*
 * Ties the free functions of the result formats together into table entries and finds an entry by
 * engine id. The table is built on the first call of engineOf and is not changed afterwards, so
 * callers can hold on to the references it returns. An id without an entry leads to one shared,
 * default-constructed Engine.
 */
#include "results/engine_table.h"

#include <map>

#include "results/best_ball.h"
#include "results/group_totals.h"
#include "results/match_play.h"
#include "results/quota_engine.h"
#include "results/season_totals.h"
#include "results/skins_engine.h"
#include "results/standard_engine.h"

namespace parvane {

namespace {

// The formats have different result types; declareEngine turns each declaration into the common
// Engine type, which lets one map hold them all. Designated initialisers must follow the member
// order of EngineDeclaration, and a member left out keeps its default.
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
        .columns = pointsColumns(),
        .writeGrid = writeQuotaIndividualGrid,
        .writePrintout = printQuotaIndividuals,
    });
    t[EngineId::QuotaGroupTotals] = declareEngine<QuotaGroupResult>({
        .compute = [](EngineInput& in) { return std::optional(rankQuotaGroups(in)); },
        .caption = quotaGroupCaption,
        .heading = quotaGroupHeading,
        .columns = pointsColumns(),
        .writeGrid = writeQuotaGroupGrid,
        .writePrintout = printQuotaGroups,
    });
    // findSkins is handed over directly, without the lambda that wraps the result of the other
    // computations in an optional.
    t[EngineId::Skins] = declareEngine<SkinsResult>({
        .beepWhenEmpty = true,
        .compute = findSkins,
        .caption = skinsCaption,
        .heading = skinsHeading,
        .columns = skinsColumns(),
        .writeGrid = writeSkinsGrid,
        .writePrintout = printSkins,
    });
    // One entry serves both Callaway and Hidden Hole: computeGroupTotals tells them apart by the
    // competition type in the input and records it in the result, where the caption and heading
    // read it.
    t[EngineId::CallawayGroupTotals] = declareEngine<GroupTotalsResult>({
        .compute = [](EngineInput& in) { return std::optional(computeGroupTotals(in)); },
        .caption = groupTotalsCaption,
        .heading = groupTotalsHeading,
        .headingShape = GroupTotalsHeadingShape,
        .columns = groupColumns(),
        .writeGrid = writeGroupTotalsGrid,
        .writePrintout = printGroupTotals,
    });
    // Best Ball leads here for all four group methods, and Standard for Group Totals, so
    // computeBestBall has to serve both competition types.
    t[EngineId::GroupTotals] = declareEngine<BestBallResult>({
        .compute = [](EngineInput& in) { return std::optional(computeBestBall(in)); },
        .caption = bestBallCaption,
        .heading = bestBallHeading,
        .headingShape = BestBallHeadingShape,
        .columns = groupColumns(),
        .writeGrid = writeBestBallGrid,
        .writePrintout = printBestBall,
    });
    // engineFor sends Match Play here for Individual and Within Groups alone, the two cases
    // computeMatchPlay separates.
    t[EngineId::MatchPlay] = declareEngine<MatchPlayResult>({
        .beepWhenEmpty = true,
        .compute = [](EngineInput& in) { return std::optional(computeMatchPlay(in)); },
        .caption = matchPlayCaption,
        .heading = matchPlayHeading,
        .columns = pointsColumns(),
        .writeGrid = writeMatchPlayGrid,
        .writePrintout = printMatchPlay,
    });
    t[EngineId::SeasonTotals] = declareEngine<SeasonResult>({
        .compute = [](EngineInput& in) { return std::optional(computeSeasonTotals(in)); },
        .caption = seasonCaption,
        .heading = seasonHeading,
        .columns = seasonColumns(),
        .writeGrid = writeSeasonGrid,
        .writePrintout = printSeasonTotals,
    });
    return t;
}

}  // namespace

// find is used because operator[] would insert an entry for an unknown id and cannot be called on
// a const map. EngineId::None is not declared above, so it ends at the empty Engine.
const Engine& engineOf(EngineId id) {
    static const std::map<EngineId, Engine> table = declareEngines();
    static const Engine none;
    const auto it = table.find(id);
    return it == table.end() ? none : it->second;
}

}  // namespace parvane
