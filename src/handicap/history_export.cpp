/*
 * Turns the filled slots of a player's round history into rows of text cells, and wraps those rows
 * as CSV or as a web page. Both forms take their rows from the same function, so they show the
 * same rounds with the same cells. Nothing here changes the record or writes a file; the caller
 * passes in the current year or date, which settles the century of two-digit years.
 */
#include "handicap/history_export.h"

#include <cmath>
#include <cstdio>

#include "handicap/handicap_explain.h"
#include "handicap/review.h"
#include "storage/codepage.h"
#include "storage/numbers.h"

namespace parvane {
namespace {

// One decimal always, so a spreadsheet column of differentials lines up: 17.0, not 17.
std::string differentialCell(float d) {
    if (d == 0 || !std::isfinite(d)) return {};
    return oneDecimal(d);
}

// The history keeps mm-dd-yy; a spreadsheet reads the ISO form as a date whatever its locale.
// A two-digit year is of this century unless that would lie past next year.
std::string isoDate(const std::string& stored, int currentYear) {
    // Gives -1 unless both characters are digits, which the range checks below then reject. It
    // indexes without a bounds check, so the length test has to come first.
    auto two = [&](std::size_t at) {
        const char a = stored[at], b = stored[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
        return (a - '0') * 10 + (b - '0');
    };
    if (stored.size() != 8 || stored[2] != '-' || stored[5] != '-') return stored;
    const int month = two(0), day = two(3), yy = two(6);
    if (month < 1 || month > 12 || day < 1 || day > 31 || yy < 0) return stored;
    // With currentYear 2026, "27" gives 2027 and stays, while "28" gives 2028, past next year, and
    // becomes 1928.
    int year = currentYear - currentYear % 100 + yy;
    if (year > currentYear + 1) year -= 100;
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
    return out;
}

}  // namespace

std::vector<CsvRow> historyExportRows(const PlayerRecord& p, int currentYear) {
    std::vector<CsvRow> rows;
    rows.push_back({"Date", "Score", "Differential", "Putts", "Sand Saves", "Greens", "Fairways"});
    for (std::size_t i = 0; i < static_cast<std::size_t>(kHistorySlots); ++i) {
        // A slot without a positive score is skipped, not ended on, so rounds after a gap still
        // appear.
        if (p.RoundScores[i] <= 0) continue;
        rows.push_back({isoDate(cp1252ToUtf8(p.RoundDates[i].trimmed()), currentYear),
                        plainInteger(p.RoundScores[i]), differentialCell(p.RoundDifferentials[i]),
                        plainInteger(p.RoundPutts[i]), plainInteger(p.RoundSandSaves[i]),
                        plainInteger(p.RoundGreens[i]), plainInteger(p.RoundFairways[i])});
    }
    return rows;
}

CsvWriter historyCsv(const PlayerRecord& p, int currentYear) {
    CsvWriter w;
    for (const CsvRow& r : historyExportRows(p, currentYear)) w.addRow(r);
    return w;
}

std::string historyExportFileName(const PlayerRecord& p) {
    return safeFileName(cp1252ToUtf8(p.PlayerName.trimmed()), "player") + " history";
}

HtmlPage historyPage(const PlayerRecord& p, const std::string& bannerUtf8, const std::string& courseUtf8,
                     const Date& today) {
    std::vector<CsvRow> rows = historyExportRows(p, today.year);
    HtmlPage page;
    page.banner = bannerUtf8;
    page.course = courseUtf8;
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today.year, today.month, today.day);
    page.isoDate = date;
    page.caption = "Rounds of " + cp1252ToUtf8(p.PlayerName.trimmed());
    // The heading row is there even for a player without rounds, so front() is valid and the table
    // body is then empty.
    page.table.headings = rows.front();
    page.table.rows.assign(rows.begin() + 1, rows.end());
    return page;
}

}  // namespace parvane
