/*
 * Turns a player's stored rounds into a CSV table: historyExportRows builds the rows, historyCsv
 * feeds them to a CsvWriter, and historyExportFileName offers a name. Dates and names are
 * converted from code page 1252 to UTF-8 on the way.
 */
#include "handicap/history_export.h"

#include <cmath>

#include "handicap/handicap_explain.h"
#include "handicap/review.h"
#include "storage/codepage.h"
#include "storage/numbers.h"

namespace parvane {
namespace {

// One decimal always, so a spreadsheet column of differentials lines up: 17.0, not 17.
std::string differentialCell(float d) {
    // oneDecimal would write "?" for a value that is not finite; here it leaves an empty cell, as
    // a 0 does.
    if (d == 0 || !std::isfinite(d)) return {};
    return oneDecimal(d);
}

}  // namespace

std::vector<CsvRow> historyExportRows(const PlayerRecord& p) {
    std::vector<CsvRow> rows;
    rows.push_back({"Date", "Score", "Differential", "Putts", "Sand Saves", "Greens", "Fairways"});
    for (std::size_t i = 0; i < static_cast<std::size_t>(kHistorySlots); ++i) {
        // A slot without a positive score is skipped, so it leaves no blank row in the table.
        if (p.RoundScores[i] <= 0) continue;
        rows.push_back({cp1252ToUtf8(p.RoundDates[i].trimmed()), plainInteger(p.RoundScores[i]),
                        differentialCell(p.RoundDifferentials[i]), plainInteger(p.RoundPutts[i]),
                        plainInteger(p.RoundSandSaves[i]), plainInteger(p.RoundGreens[i]),
                        plainInteger(p.RoundFairways[i])});
    }
    return rows;
}

CsvWriter historyCsv(const PlayerRecord& p) {
    CsvWriter w;
    for (const CsvRow& r : historyExportRows(p)) w.addRow(r);
    return w;
}

std::string historyExportFileName(const PlayerRecord& p) {
    return safeFileName(cp1252ToUtf8(p.PlayerName.trimmed()), "player") + " history.csv";
}

}  // namespace parvane
