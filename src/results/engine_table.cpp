/*
 * Turns a competition selection into an engine id, and an id into the entry that runs it. The
 * constant selection table gives engineFor an id for a format and grouping; declareEngines fills a
 * map from id to Engine, each entry built from functions that compute, caption, lay out and print
 * one result type. engineOf looks an id up in that map and hands back a reference. The map is
 * built once, on first use, and does not change afterwards. An id placed in a cell also needs an
 * entry here, or engineOf answers with an empty default one.
 */
#include "results/engine_table.h"

#include <array>
#include <map>

#include "results/best_ball.h"
#include "results/flight_fields.h"
#include "results/group_match_play.h"
#include "results/group_totals.h"
#include "results/match_play.h"
#include "results/quota_engine.h"
#include "results/season_points.h"
#include "results/season_totals.h"
#include "results/skins_engine.h"
#include "results/stableford_engine.h"
#include "results/stableford_groups.h"
#include "results/standard_engine.h"

namespace parvane {

namespace {

// Which engine each selection runs. Gross or net never changes the engine; each engine reads
// the basis itself. Skins and match play treat every grouping but Within Groups and Within
// Flights as individual; Best Ball is always by group.
constexpr std::array<std::array<EngineId, GroupingCount>, FormatCount> SelectionTable = [] {
    using E = EngineId;
    //        Individual          Group Totals                      Within Groups
    //        Multiple Rounds     Season Points                     Within Flights
    return std::array<std::array<E, GroupingCount>, FormatCount>{{
        /* Standard     */ {E::Individual, E::BestBallGroupTotals, E::Individual,  //
                            E::SeasonTotals, E::SeasonPoints, E::Individual},
        /* Callaway     */
        {E::Individual, E::CallawayHiddenHoleGroupTotals, E::Individual,  //
         E::SeasonTotals, E::SeasonPoints, E::Individual},
        /* Skins        */
        {E::Skins, E::Skins, E::Skins,  //
         E::Skins, E::None, E::Skins},
        /* Quota Points */
        {E::QuotaIndividual, E::QuotaGroupTotals, E::QuotaIndividual,  //
         E::SeasonTotals, E::SeasonPoints, E::QuotaIndividual},
        /* Hidden Hole  */
        {E::Individual, E::CallawayHiddenHoleGroupTotals, E::Individual,  //
         E::SeasonTotals, E::SeasonPoints, E::Individual},
        /* Best Ball    */
        {E::BestBallGroupTotals, E::BestBallGroupTotals, E::BestBallGroupTotals,  //
         E::BestBallGroupTotals, E::None, E::BestBallGroupTotals},
        /* Match Play   */
        {E::MatchPlay, E::GroupMatchPlay, E::MatchPlay,  //
         E::None, E::None, E::MatchPlay},
        /* Stableford   */
        {E::Stableford, E::StablefordGroupTotals, E::Stableford,  //
         E::StablefordSeasonTotals, E::StablefordSeasonPoints, E::Stableford},
        /* Modified Stableford */
        {E::Stableford, E::StablefordGroupTotals, E::Stableford,  //
         E::StablefordSeasonTotals, E::StablefordSeasonPoints, E::Stableford},
    }};
}();

// Fills one entry for each EngineId but None. The braces hold designated initialisers, which C++
// accepts only in the order the fields are declared, so the order of the lines matters; a field
// left out keeps its default. Two entries under one id would leave just the later one, since each
// is assigned.
std::map<EngineId, Engine> declareEngines() {
    std::map<EngineId, Engine> t;
    // Individual is the one entry with computeForPrint: addCourseStatistics adds to the ranked
    // result what paper needs and the results window does without.
    t[EngineId::Individual] = declareEngine<IndividualResult>({
        .compute = [](const EngineInput& in) { return std::optional(rankIndividuals(in)); },
        .computeForPrint = addCourseStatistics,
        .caption = individualCaption,
        .heading = individualHeading,
        .columns = individualColumns(),
        .columnsOf = [](const IndividualResult& r) -> const ColumnHeader& {
            // The header depends on the result, so it is picked once the result exists. The
            // spelled-out return type matters: without it the lambda would return a copy of the
            // ColumnHeader. The header referred to has to outlive the call.
            return individualColumns(r.playingHandicap);
        },
        .writeGrid = writeIndividualGrid,
        .writePrintout = printIndividuals,
        .notes = individualNotes,
    });
    // Quota points use pointsColumns both here and by group, so a change to that header shows in
    // both printouts.
    t[EngineId::QuotaIndividual] = declareEngine<QuotaIndividualResult>({
        .compute = [](const EngineInput& in) { return std::optional(rankQuotaIndividuals(in)); },
        .caption = quotaIndividualCaption,
        .heading = quotaIndividualHeading,
        .columns = pointsColumns(),
        .writeGrid = writeQuotaIndividualGrid,
        .writePrintout = printQuotaIndividuals,
        .notes = quotaIndividualNotes,
    });
    t[EngineId::QuotaGroupTotals] = declareEngine<QuotaGroupResult>({
        .compute = [](const EngineInput& in) { return std::optional(rankQuotaGroups(in)); },
        .caption = quotaGroupCaption,
        .heading = quotaGroupHeading,
        .columns = pointsColumns(),
        .writeGrid = writeQuotaGroupGrid,
        .writePrintout = printQuotaGroups,
    });
    // findSkins is handed over without a wrapper, so it must itself return the optional that
    // compute promises, empty when there is nothing to show. The header follows counted() of the
    // finished result.
    t[EngineId::Skins] = declareEngine<SkinsResult>({
        .beepWhenEmpty = true,
        .compute = findSkins,
        .caption = skinsCaption,
        .heading = skinsHeading,
        .columns = skinsColumns(),
        .columnsOf = [](const SkinsResult& r) -> const ColumnHeader& { return skinsColumns(r.counted()); },
        .writeGrid = writeSkinsGrid,
        .writePrintout = printSkins,
    });
    t[EngineId::CallawayHiddenHoleGroupTotals] = declareEngine<GroupTotalsResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeGroupTotals(in)); },
        .caption = groupTotalsCaption,
        .heading = groupTotalsHeading,
        .headingShape = GroupTotalsHeadingShape,
        .columns = groupColumns(),
        .writeGrid = writeGroupTotalsGrid,
        .writePrintout = printGroupTotals,
    });
    // Serves two formats: the selection table sends Best Ball here and also Standard by Group
    // Totals, so a change to the computation, caption or layout must suit both.
    t[EngineId::BestBallGroupTotals] = declareEngine<BestBallResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeBestBall(in)); },
        .caption = bestBallCaption,
        .heading = bestBallHeading,
        .headingShape = BestBallHeadingShape,
        .columns = groupColumns(),
        .columnsOf = [](const BestBallResult& r) -> const ColumnHeader& {
            return groupColumns(r.playingHandicap);
        },
        .writeGrid = writeBestBallGrid,
        .writePrintout = printBestBall,
    });
    // Takes Match Play by Individual, Within Groups and Within Flights. An empty competition file
    // beeps, as for skins and group match play; the other entries leave beepWhenEmpty at its
    // default.
    t[EngineId::MatchPlay] = declareEngine<MatchPlayResult>({
        .beepWhenEmpty = true,
        .compute = [](const EngineInput& in) { return std::optional(computeMatchPlay(in)); },
        .caption = matchPlayCaption,
        .heading = matchPlayHeading,
        .columns = matchPlayColumns(),
        .writeGrid = writeMatchPlayGrid,
        .writePrintout = printMatchPlay,
        .notes =
            [](const MatchPlayResult& r) {
                // The braces set the fields by position, so a new order of the fields in RunNotes
                // would change what leftOut fills.
                RunNotes n{r.leftOut, 0, 0};
                // Counts flagged lines, not shared places: five lines with shared set give 5,
                // whether they share one place or two.
                for (const MatchPlayLine& l : r.lines) n.sharingPlayers += l.shared ? 1 : 0;
                return n;
            },
    });
    // Match Play by Group Totals is the one cell that leads here.
    t[EngineId::GroupMatchPlay] = declareEngine<GroupMatchPlayResult>({
        .beepWhenEmpty = true,
        .compute = [](const EngineInput& in) { return std::optional(computeGroupMatchPlay(in)); },
        .caption = groupMatchPlayCaption,
        .heading = groupMatchPlayHeading,
        .columns = groupMatchPlayColumns(),
        .writeGrid = writeGroupMatchPlayGrid,
        .writePrintout = printGroupMatchPlay,
    });
    // Runs for Multiple Rounds of Standard, Callaway, Quota Points and Hidden Hole, so
    // computeSeasonTotals has to serve four formats.
    t[EngineId::SeasonTotals] = declareEngine<SeasonResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeSeasonTotals(in)); },
        .caption = seasonCaption,
        .heading = seasonHeading,
        .columns = seasonColumns(),
        .writeGrid = writeSeasonGrid,
        .writePrintout = printSeasonTotals,
        .notes =
            [](const SeasonResult& r) {
                // Only the sharing count is set; the other fields stay as the declaration of
                // RunNotes leaves them.
                RunNotes n;
                for (const SeasonLine& l : r.lines) n.sharingPlayers += l.shared ? 1 : 0;
                return n;
            },
    });
    // The same four formats come here under Season Points. Skins, Best Ball and Match Play have
    // None in that column, and the two Stableford formats have an entry of their own.
    t[EngineId::SeasonPoints] = declareEngine<SeasonPointsResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeSeasonPoints(in)); },
        .caption = seasonPointsCaption,
        .heading = seasonPointsHeading,
        .columns = seasonPointsColumns(),
        .writeGrid = writeSeasonPointsGrid,
        .writePrintout = printSeasonPoints,
        .notes =
            [](const SeasonPointsResult& r) {
                RunNotes n;
                for (const SeasonPointsLine& l : r.lines) n.sharingPlayers += l.shared ? 1 : 0;
                return n;
            },
    });
    // Both Stableford formats use this entry, so the table of points to apply must come from the
    // input; the id does not tell them apart.
    t[EngineId::Stableford] = declareEngine<StablefordResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeStableford(in)); },
        .caption = stablefordCaption,
        .heading = stablefordHeading,
        .columns = stablefordColumns(),
        .columnsOf = [](const StablefordResult& r) -> const ColumnHeader& {
            return stablefordColumns(r.playingHandicap());
        },
        .writeGrid = writeStablefordGrid,
        .writePrintout = printStableford,
        .notes = stablefordNotes,
    });
    t[EngineId::StablefordGroupTotals] = declareEngine<StablefordGroupResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeStablefordGroups(in)); },
        .caption = stablefordGroupCaption,
        .heading = stablefordGroupHeading,
        .headingShape = StablefordGroupHeadingShape,
        .columns = stablefordGroupColumns(),
        .columnsOf = [](const StablefordGroupResult& r) -> const ColumnHeader& {
            return stablefordGroupColumns(r.playingHandicap());
        },
        .writeGrid = writeStablefordGroupGrid,
        .writePrintout = printStablefordGroups,
        .notes = stablefordGroupNotes,
    });
    // The season keeps no Stableford points: its strokes are ranked, under Stableford words.
    t[EngineId::StablefordSeasonTotals] = declareEngine<StablefordSeasonResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeStablefordSeason(in)); },
        .caption = stablefordSeasonCaption,
        .heading = stablefordSeasonHeading,
        .columns = seasonColumns(),
        .writeGrid = [](const StablefordSeasonResult& r, ResultGrid& g) { writeSeasonGrid(r.season, g); },
        .writePrintout = [](const StablefordSeasonResult& r, Printout& p) { printSeasonTotals(r.season, p); },
        .notes =
            [](const StablefordSeasonResult& r) {
                // The lines sit one level down, in r.season, because the Stableford result wraps a
                // plain season result. Grid and printout unwrap it the same way and reuse the
                // season writers.
                RunNotes n;
                for (const SeasonLine& l : r.season.lines) n.sharingPlayers += l.shared ? 1 : 0;
                return n;
            },
    });
    // Passes r.points to the writers of the SeasonPoints entry, so a layout change there shows
    // here too; only the caption and heading words are its own.
    t[EngineId::StablefordSeasonPoints] = declareEngine<StablefordSeasonPointsResult>({
        .compute = [](const EngineInput& in) { return std::optional(computeStablefordSeasonPoints(in)); },
        .caption = stablefordSeasonPointsCaption,
        .heading = stablefordSeasonPointsHeading,
        .columns = seasonPointsColumns(),
        .writeGrid = [](const StablefordSeasonPointsResult& r,
                        ResultGrid& g) { writeSeasonPointsGrid(r.points, g); },
        .writePrintout = [](const StablefordSeasonPointsResult& r,
                            Printout& p) { printSeasonPoints(r.points, p); },
        .notes =
            [](const StablefordSeasonPointsResult& r) {
                RunNotes n;
                for (const SeasonPointsLine& l : r.points.lines) n.sharingPlayers += l.shared ? 1 : 0;
                return n;
            },
    });
    return t;
}

// A function-local static: the map is built on the first call, once even if threads race for it,
// and does not depend on the order in which globals of other files start. It lives to the end of
// the program, so references into it stay valid.
const std::map<EngineId, Engine>& engineTable() {
    static const std::map<EngineId, Engine> table = declareEngines();
    return table;
}

}  // namespace

// The numbers of the three enums count from 1, the table's indexes from 0. Match Play by Group
// Totals is the seventh row and second column: f = 7 and g = 2 read SelectionTable[6][1], which is
// GroupMatchPlay.
EngineId engineFor(const Selection& selection) {
    const int f = number(selection.format);
    const int g = number(selection.grouping);
    const int b = number(selection.basis);
    // The check comes before the subtraction, since a 0 would become a huge index once f - 1 is
    // cast to size_t. The basis picks no cell, yet one out of range still gives None.
    if (f < 1 || f > FormatCount || g < 1 || g > GroupingCount || b < 1 || b > BasisCount)
        return EngineId::None;
    return SelectionTable[static_cast<std::size_t>(f - 1)][static_cast<std::size_t>(g - 1)];
}

// The ids come out in enum order, whatever the order of the entries above, because std::map
// iterates by key. None has no entry and so is not listed.
std::vector<EngineId> declaredEngines() {
    std::vector<EngineId> ids;
    for (const auto& entry : engineTable()) ids.push_back(entry.first);
    return ids;
}

const Engine& engineOf(EngineId id) {
    const std::map<EngineId, Engine>& table = engineTable();
    // Answers for an id with no entry, None among them. Being static, it can be returned by
    // reference, so callers need no null check but must be ready for an entry that cannot run.
    static const Engine none;
    const auto it = table.find(id);
    return it == table.end() ? none : it->second;
}

}  // namespace parvane
