#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "results/engine.h"
#include "storage/fixed_text.h"

namespace parvane {

class Printout;
class ResultGrid;

// Season totals of Standard, Callaway, Quota Points and Hidden Hole.

struct SeasonLine {
    int position = 0;
    bool shared = false;  // the same games and total as the player on the place before
    FixedText<27> name;
    // The figures under GRS and NET: the ranked total and the other total, placed by the layout.
    std::int16_t grossColumn = 0;
    std::int16_t netColumn = 0;
    std::vector<std::int16_t> games;  // the per-game values above 0, in game order
    // The games the player played for the format (stroke formats only; 0 for quota points).
    int gamesPlayed = 0;
};

struct SeasonResult {
    Format format = Format::Standard;  // Standard, Callaway, Quota Points or Hidden Hole
    Basis basis = Basis::Gross;        // as chosen: only the caption uses it for Callaway and Hidden Hole
    bool netLayout = false;            // net sort, and always for Callaway and Hidden Hole
    std::vector<SeasonLine> lines;     // every record with a ranked total of 1 or more, ranked
};

// Callaway and Hidden Hole first run their computation (which refreshes the current-round
// figures of every record); then every record, in play or not, is ranked on its stored
// season total. The stroke formats rank the most games played first and then the lowest
// total, so a missed game (which adds nothing) never lifts a player; Quota Points rank the
// highest total first. Equal places keep file order. Other competition types give no lines.
SeasonResult computeSeasonTotals(const EngineInput& in);

// " Standard Totals", " Callaway Totals", " Quota Points Totals", " Hidden Hole Totals".
std::string seasonTitle(Format format);
// "Gross Sort -  Standard Totals  Season " and the like.
std::string seasonCaption(const SeasonResult& r);
// The title words of the heading line: the title and "  Season ".
std::string seasonHeading(const SeasonResult& r);
const ColumnHeader& seasonColumns();
// A game line holds this many values from column 10; more go on on the next line.
constexpr int SeasonGamesPerLine = 13;

// Whether the format's season counts games played (Standard, Callaway, Hidden Hole).
bool seasonCountsGames(Format format);

// One row per position; the stroke formats show the games played under "GM".
void writeSeasonGrid(const SeasonResult& r, ResultGrid& grid);
// Every player's name line and game lines, the totals closing the last game line.
void printSeasonTotals(const SeasonResult& r, Printout& p);

}  // namespace parvane
