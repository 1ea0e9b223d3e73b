#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "results/allowance.h"
#include "results/engine.h"
#include "results/result_common.h"
#include "storage/league_options.h"

namespace parvane {

class ResultGrid;

// One line of an individual ranking: a ranked player, the empty row after a group, a
// title over a part of the ranking ("Nine holes", the cards not ranked) or a card not ranked.
struct IndividualLine {
    bool gap = false;
    std::string title;
    bool unranked = false;
    int rank = 0;
    bool shared = false;  // nothing parts the player from another on the same place
    int record = 0;
    std::string name;  // all 27 characters of the field, as stored
    std::array<std::int16_t, 18> holes{};
    std::int16_t gross = 0;
    std::int16_t handicap = 0;  // the HC of the format (Standard: the handicap the net was worked with)
    std::int16_t courseHandicap = 0;
    std::int16_t net = 0;        // the net of the format
    std::int16_t reduction = 0;  // Callaway's double-par reduction
};

// The course statistics printed under a gross ranking.
struct CourseStatistics {
    std::array<float, 18> averages{};
    std::int16_t players = 0;
    std::int16_t pars = 0;
    std::int16_t birdies = 0;
    std::int16_t eagles = 0;
};

// The ranking of Standard, Callaway or Hidden Hole, individually or within groups.
struct IndividualResult {
    Format format = Format::Standard;  // Standard, Callaway or Hidden Hole
    Grouping grouping = Grouping::Individual;
    Basis basis = Basis::Gross;
    bool withinGroups = false;
    std::vector<IndividualLine> lines;
    std::optional<CourseStatistics> statistics;  // a printed gross ranking only
    int nineHoleCards = 0;                       // ranked on their own after the eighteens
    // The league nets with a playing handicap (an allowance below 100 %): the grid heads the
    // handicap "PH" and shows the course handicap beside it where they differ.
    bool playingHandicap = false;
    Allowance allowance;                                          // what the nets were worked with
    LeagueOptions::Nines nines = LeagueOptions::Nines::Eighteen;  // the holes the league plays
    std::vector<LeftOut> leftOut;
};

// Runs the computation of the format (Callaway and Hidden Hole change every record of the
// run) and ranks the players by the selection.
IndividualResult rankIndividuals(const EngineInput& in);
// The same with the league's options given (rankIndividuals takes the league's own).
IndividualResult rankIndividualsFor(const EngineInput& in, const LeagueOptions& options);
// The statistics of a printed gross ranking (holeaverages leaves the settings record to store).
void addCourseStatistics(const EngineInput& in, IndividualResult& r);

// " Standard ", " Callaway ", " Hidden Hole ".
std::string individualTitleWords(Format format);
// " Individual" for Individual, " In Group" otherwise.
std::string individualGroupWords(Grouping grouping);
// The caption of the results window, e.g. "Gross Sort -  Standard  Individual".
std::string individualCaption(const IndividualResult& r);
// The title words of the printed heading line.
std::string individualHeading(const IndividualResult& r);

// The printed column header of the ranking.
// Under an allowance below 100 % the handicap column is headed "PH".
const ColumnHeader& individualColumns(bool playingHandicap = false);

RunNotes individualNotes(const IndividualResult& r);

// Writes the ranking into the grid from row 1.
void writeIndividualGrid(const IndividualResult& r, ResultGrid& grid);
// Prints the two lines of every player (and the empty line after each group), then the
// statistics block when the ranking has one.
void printIndividuals(const IndividualResult& r, Printout& p);

// The course statistics of the last gross ranking: every player with a round, in play or
// not, is averaged hole by hole into the run's settings record (EngineInput::settings, which
// the run stores), and pars, birdies and eagles against the working course's pars are added
// to the counters. With no records it beeps, leaving the averages at 0.
// A nine-hole league averages the holes its cards count (fieldOf, holesOn).
void holeaverages(const EngineInput& in, std::int16_t& pars, std::int16_t& birdies, std::int16_t& eagles,
                  LeagueOptions::Nines nines = LeagueOptions::Nines::Eighteen);
// The statistics block printed after a gross ranking.
void printStatistics(Printout& p, const CourseStatistics& statistics);

}  // namespace parvane
