#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/csv_writer.h"
#include "report/html_writer.h"
#include "report/page_check.h"
#include "results/result_common.h"
#include "results/roster.h"
#include "results/skins_engine.h"
#include "storage/clock.h"
#include "storage/league_options.h"
#include "storage/selection.h"

namespace parvane {

class Printout;
class Session;

// One player of a ranking the purse is paid on, with his place as the ranking numbered it
// (a ranking that numbers on from an earlier one is paid, and shown, from its own 1st).
struct PurseEntry {
    int record = 0;
    Place place;
};
// The rankings of one result, each paying a purse of its own from its own players' entries:
// the whole field, or each group within groups, and the nine-hole cards ranked apart.
using PurseRankings = std::vector<std::vector<PurseEntry>>;
// What heads each ranking on the sheet ("Group 2", "Nine holes"); empty for none.
using RankingTitles = std::vector<std::string>;
inline constexpr const char* NoPlaceTitle = "No place";

// What one player takes home from a night.
struct PayoutLine {
    int record = 0;
    std::string name;  // code page 1252, trailing blanks gone
    int ranking = 0;   // the index of his ranking; the rankings' count for none
    int place = 0;     // 0: not in a ranking the purse is paid on
    bool shared = false;
    std::int64_t purse = 0;  // cents
    int skins = 0;
    std::int64_t skinsMoney = 0;  // cents

    std::int64_t total() const { return purse + skinsMoney; }
};

struct PayoutSheet {
    std::string rankingWords;    // the result the purse is paid on: "Net Standard Individual"
    std::string skinsWords;      // "Gross Skins", empty when no skins were played for money
    std::string currency = "$";  // code page 1252
    int purseEntries = 0;
    std::int64_t purse = 0;  // the entries of every ranking
    std::int64_t pursePaid = 0;
    std::int64_t skinsPot = 0;
    std::int64_t skinsPaid = 0;
    // Every player in play, ranking by ranking as the result stands, each in place order
    // (equal places by name); the players of no ranking last, by name.
    std::vector<PayoutLine> lines;
    // The title over the lines of each ranking (NoPlaceTitle over those of none), when it has one.
    RankingTitles titles;
    // The money of each paid place of each ranking, 1st first.
    std::vector<std::vector<std::int64_t>> placeMoney;
};

// The sheet over plain values: the purse paid on `rankings` by the league's payout table,
// and the money of `skins` when an entry was paid for them.
PayoutSheet payoutSheet(const std::vector<RosterPlayer>& players, const PurseRankings& rankings,
                        const SkinsResult* skins, const LeagueOptions& o, const RankingTitles& titles = {});

// The ranking the purse of a night is paid on, for the result last shown: its own individual
// ranking (Standard, Callaway, Hidden Hole, Quota Points; each group its own within groups);
// a result with no ranking of players of its own (skins, group totals, best ball, match play,
// the season) pays the purse on the Standard individual ranking of its sort method.
Selection purseSelection(const Selection& shown);
// The night's sheet as the competition file stands: the purse on the ranking above and the
// skins of the same sort method (within groups when the result shown is).
PayoutSheet nightPayoutSheet(Session& s, const Selection& shown);

const ColumnHeader& payoutColumns();
std::string payoutHeading();
// The body lines: one a player, then the totals paid and what became of the entries.
void printPayoutSheet(const PayoutSheet& sheet, Printout& p);
// The paid places of a ranking as a line under it: "Paid places: 1st $50.00, 2nd $30.00"; empty
// when it pays nothing.
std::string paidPlacesLine(const PayoutSheet& sheet, std::size_t ranking);
// What the sheet says under its players: the purse and the skins pot and what was not paid.
std::vector<std::string> payoutNotes(const PayoutSheet& sheet);
// For a spreadsheet and a web page: Place, Player, Purse, Skins, Skins Money, Total, the
// totals row last; UTF-8.
HtmlTable payoutTable(const PayoutSheet& sheet);
CsvWriter payoutCsv(const PayoutSheet& sheet, std::string_view leagueNameUtf8 = {});
HtmlPage payoutPage(const PayoutSheet& sheet, std::string_view bannerUtf8, std::string_view courseUtf8,
                    const Date& date);

}  // namespace parvane
