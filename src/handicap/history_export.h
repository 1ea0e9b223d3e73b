#pragma once

#include <string>
#include <vector>

#include "report/csv_writer.h"
#include "report/html_writer.h"
#include "storage/clock.h"
#include "storage/records.h"

namespace parvane {

// A player's round history as a table to take elsewhere: a heading row, then one row per
// round, newest first: date, score, differential, putts, sand saves, greens, fairways. Cells
// are UTF-8. A differential of 0 (none could be worked out) is an empty cell. Dates are ISO
// 8601 (2026-06-03); a stored two-digit year is placed in the century that puts it no later
// than the year after `currentYear`; a date the history holds in another form stays as stored.
std::vector<CsvRow> historyExportRows(const PlayerRecord& p, int currentYear);

// The history as CSV text, ready to write.
CsvWriter historyCsv(const PlayerRecord& p, int currentYear);

// A file name to offer for the export, without its ending: the player's name and "history",
// with characters no file name may hold replaced by "_". UTF-8.
std::string historyExportFileName(const PlayerRecord& p);

// The history as a web page under the league banner, the course setting and `today`.
HtmlPage historyPage(const PlayerRecord& p, const std::string& bannerUtf8, const std::string& courseUtf8,
                     const Date& today);

}  // namespace parvane
