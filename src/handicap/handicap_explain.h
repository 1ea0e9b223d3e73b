#pragma once

#include <string>
#include <vector>

#include "handicap/handicap.h"
#include "storage/records.h"

namespace parvane {

// Why a player's handicap index is what it is: which rounds of the history it averages and
// one line that says so.
struct IndexExplanation {
    // History slots (1 to 20) whose differentials the index averages, lowest first. Empty
    // while fewer than five differentials can be counted.
    std::vector<int> countingSlots;
    int rounds = 0;     // rounds in the history
    int countable = 0;  // of those, the rounds with a differential that can be counted
    // The index those rounds give (0 without enough of them); the same number the handicap
    // update stores.
    float index = 0;
    // The line shown under the history, in UTF-8: "Index 7.9 (USGA): the lowest 1 of 5
    // differentials, averaged, × 0.96", or "No index yet: 3 of 5 rounds".
    std::string line;
    // Under WHS, the lines that say how the table's figure became the index: the table row
    // and its adjustment, each exceptional score reduction, the low index with its date and
    // any cap; in UTF-8. Under every method, a line for a plus or a scratch index.
    std::vector<std::string> details;

    bool counts(int slot) const;
};

// A figure with one decimal and a point: 7.9, -2.0, 17.0.
std::string oneDecimal(float v);

// The index is worked out the same way under both methods; the line names the method in use.
// An index that differs from the one the rounds give (typed on the player form since) is
// named as well.
// Under WHS the player's `log` gives the reductions and caps; the index is explained as of the
// day it was last logged (the day the caps were worked out on), else as of `today`.
IndexExplanation explainIndex(const PlayerRecord& p, HandicapMethod method, const WhsPlayerLog* log = nullptr,
                              const Date& today = {});

// The explanation lines of the method table's rows: the lowest differentials averaged
// x 0.96 (USGA, RCGA), and the WHS table with its reductions and caps.
IndexExplanation explainAveragedIndex(const HandicapMethodRow& m, const PlayerRecord& p,
                                      const WhsPlayerLog* log, const Date& today);
IndexExplanation explainWhsIndex(const HandicapMethodRow& m, const PlayerRecord& p, const WhsPlayerLog* log,
                                 const Date& today);

// For a league that keeps official indexes: which index counts, in words, for the review
// window and the player report.
std::string officialIndexLine(const PlayerRecord& p);

// A UTF-8 line as the printed report gives it: the signs of the screen in plain characters.
std::string plainLine(std::string text);

}  // namespace parvane
