#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "handicap/handicap.h"
#include "report/printout.h"
#include "storage/records.h"

namespace parvane {

class Session;

// The question the review window asks when no player is shown.
inline constexpr const char* kPrintAllPlayers = "Print all Players?";

// What the Print button does before any dialog opens.
enum class ReportStart {
    NoPlayers,    // the competition file holds no players: beep
    AskPrintAll,  // no player shown: ask kPrintAllPlayers; Yes prints everyone
    OnePlayer,    // the player shown
};
// `playerCount` is the number of records of the competition file, `shownPlayer` the text the
// player box shows.
ReportStart playerReportStart(int playerCount, std::string_view shownPlayer);

// The bold title line: the banner and today's date.
std::string reportTitleLine(Session& s);
// The player line by its segments: name, stroke-control limit, games, index, course handicap.
// A plus index and course handicap print with a plus (+2.0, +3). Under WHS each hole is
// capped at net double bogey and the limit's column reads "NDB".
std::string reportPlayerLine(const PlayerRecord& p, HandicapMethod method = HandicapMethod::Usga);
// History line m (1 to 5): the dates and differentials of slots 4m-3 to 4m.
std::string reportHistoryLine(const PlayerRecord& p, int m);
// The values of a statistics block, slots 1 to 20, three characters each.
std::string reportStatisticsLine(const std::array<std::int16_t, 20>& values);

// Under the history lines of a player with a nine waiting for its partner:
// "     WAITING NINE: FRONT  48  05-01-26".
std::string reportWaitingNineLine(const HeldNine& n);

// A player is in the report when the newest round has a date, or a nine waits.
bool hasReportedRounds(const PlayerRecord& p);

// Lays out the report: the title once, then record `record` of the competition file, or every
// record in file order when `record` is 0. Each record is read afresh from the file; those
// without rounds are left out. Statistics blocks follow when the setting AllowStatistics is
// "Y". Returns how many players the report holds.
int printPlayerReport(Printout& out, Session& s, int record);

}  // namespace parvane
