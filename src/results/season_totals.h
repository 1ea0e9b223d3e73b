#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_common.h"
#include "storage/fixed_text.h"
#include "storage/records.h"

namespace parvane {

class Printout;
class ResultGrid;

// Season totals of Standard, Callaway, Quota Points and Hidden Hole.

struct SeasonLine {
    int position = 0;
    FixedText<27> name;
    // The figures under GRS and NET: the ranked total and the other total, placed by the layout.
    std::int16_t grossColumn = 0;
    std::int16_t netColumn = 0;
    std::vector<std::int16_t> games;  // the per-game values above 0, in game order
};

struct SeasonResult {
    int competitionType = 1;  // 1 Standard, 2 Callaway, 4 Quota Points, 5 Hidden Hole
    int sortMethod = 1;       // as chosen: only the caption uses it for Callaway and Hidden Hole
    bool netLayout = false;   // net sort, and always for Callaway and Hidden Hole
    int playerCount = 0;
    std::vector<SeasonLine> lines;  // every record with a ranked total of 1 or more, ranked
};

// Ranks every record, in play or not, on its stored season total: lowest first for the
// stroke formats, highest first for Quota Points, equal totals in file order. Other
// competition types give no lines.
SeasonResult computeSeasonTotals(const std::vector<PlayerRecord>& players, int competitionType,
                                 int sortMethod);

// " Standard Totals", " Callaway Totals", " Quota Points Totals", " Hidden Hole Totals".
std::string seasonTitle(int competitionType);
// "Gross Sort -  Standard Totals  Season " and the like.
std::string seasonCaption(int competitionType, int sortMethod);
// Two blanks, banner, title and "  Season " in capitals, two blanks, the date.
std::string seasonHeading(int competitionType, std::string_view banner, std::string_view date);
const ColumnHeader& seasonColumns();
// A game line holds this many values from column 10; more go on on the next line.
constexpr int SeasonGamesPerLine = 13;

// Lays the grid out afresh and writes one row per position.
void writeSeasonGrid(const SeasonResult& r, ResultGrid& grid);
// Prints the heading, the column header and every player's name line and game lines; the
// caller ends the document.
void printSeasonTotals(const SeasonResult& r, Printout& p, std::string_view banner, std::string_view date);

}  // namespace parvane
