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

// Match play: every counted player against every in-play player of the field or the group.

// A listed player, or (gap) the empty row or line after a group.
struct MatchPlayLine {
    bool gap = false;
    int position = 0;  // runs on across groups
    FixedText<27> name;
    std::int16_t points = 0;
};

// The points a run stores for a record (1-based record number).
struct MatchPoints {
    int record = 0;
    std::int16_t points = 0;
};

struct MatchPlayResult {
    char mode = 'G';
    bool withinGroups = false;
    int playerCount = 0;
    std::vector<MatchPlayLine> lines;
    // The points of every player whose holes were played out, in file order. Within groups
    // every record's points are cleared first.
    std::vector<MatchPoints> points;
};

// A player counts when in play with a gross total and hole scores. He wins a hole against
// an in-play opponent (himself included, who never loses to him) when both have a score of
// 1 or more there and his is strictly lower. Group method 3 plays within groups 1 to the
// highest group of the players in play; any other method plays the whole field.
MatchPlayResult computeMatchPlay(const std::vector<PlayerRecord>& players, int sortMethod, int groupMethod);

// Stores the run's points in MatchPointsGross (gross sort) or MatchPointsNet (net sort) of
// the records, clearing both fields of every record first within groups. Returns the record
// numbers (1-based) whose record must be written back, in file order.
std::vector<int> storeMatchPoints(std::vector<PlayerRecord>& players, const MatchPlayResult& r);

// "Gross Match Play  Individual " and the like.
std::string matchPlayCaption(int sortMethod, int groupMethod);
// Two blanks, banner, " MATCH PLAY " and the title word in capitals, two blanks, the date.
std::string matchPlayHeading(int groupMethod, std::string_view banner, std::string_view date);
const ColumnHeader& matchPlayColumns();

// Lays the grid out afresh and writes a row per listed player and per gap.
void writeMatchPlayGrid(const MatchPlayResult& r, ResultGrid& grid);
// Prints the heading, the column header and the listing; the caller ends the document.
void printMatchPlay(const MatchPlayResult& r, Printout& p, std::string_view banner, std::string_view date);

}  // namespace parvane
