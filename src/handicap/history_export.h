#pragma once

#include <string>
#include <vector>

#include "report/csv_writer.h"
#include "storage/records.h"

namespace parvane {

// A player's round history as a table to take elsewhere: a heading row, then one row per
// round, newest first: date, score, differential, putts, sand saves, greens, fairways. Cells
// are UTF-8. A differential of 0 (none could be worked out) is an empty cell.
std::vector<CsvRow> historyExportRows(const PlayerRecord& p);

// The history as CSV text, ready to write.
CsvWriter historyCsv(const PlayerRecord& p);

// A file name to offer for the export: the player's name and "history.csv", with characters
// no file name may hold replaced by "_". UTF-8.
std::string historyExportFileName(const PlayerRecord& p);

}  // namespace parvane
