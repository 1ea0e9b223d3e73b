#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/league.h"
#include "storage/records.h"

namespace parvane {

// Every night Clear All Scores ends is kept in the league folder as a file of its own: a
// header, then every record of the competition file as it stood before the clear, in the
// competition file's own layout. The name ends in ".night", which no build lists as a
// competition file, and carries the night's fingerprint, so the same night cleared again
// (after a restore, say) finds its file and is not kept twice.
inline constexpr const char* kNightEnding = ".night";
// What this build writes; a later build that adds to the header raises it and keeps the
// header length field true, so this build still finds the records.
inline constexpr std::uint16_t kNightVersion = 1;

struct NightHeader {
    std::uint16_t version = kNightVersion;
    Date date;                  // the day the night was cleared
    std::string competition;    // the competition file's bare name (code page 1252)
    int courseNumber = 0;       // the course setting the file was played on
    CourseRecord course;        // that setting as it was that night
    SettingsRecord settings;    // the league's settings that night, for the results
    std::uint32_t cards = 0;    // records holding a round
    std::uint32_t records = 0;  // every record of the file
    std::uint64_t fingerprint = 0;
};

// A night as read back whole.
struct PastNight {
    NightHeader header;
    std::vector<PlayerRecord> players;  // record n at index n - 1
};

// A night of the archive as the list shows it: read from its header only.
struct KeptNight {
    std::filesystem::path path;
    NightHeader header;
};

// The fingerprint of a night: the file's name, its course, and each record's name and card
// (holes, totals, handicap). The season figures and marks are left out, so a night cleared
// with or without a season update is the same night.
std::uint64_t nightFingerprint(const std::string& competition, int courseNumber,
                               const std::vector<PlayerRecord>& players);

// "THURSDAY 2027-01-05 0123456789AB.night" (UTF-8, for the folder).
std::string nightFileName(const NightHeader& h);
// True when `name` is a name this program gives a kept night.
bool isNightFileName(const std::string& name);

// The whole file of a night: the header, then every record as the competition file holds it.
std::vector<std::uint8_t> encodeNight(const NightHeader& h, const std::vector<PlayerRecord>& players);
// The header of a night file from its first bytes; nullopt when they are not one.
std::optional<NightHeader> decodeNightHeader(const std::uint8_t* bytes, std::size_t size);
// A whole night file; nullopt when the bytes are not one (damaged, or cut short).
std::optional<PastNight> decodeNight(const std::vector<std::uint8_t>& bytes);

// The kept night of `folder` with this fingerprint; nullopt when there is none. Looks at
// names only.
std::optional<std::filesystem::path> keptNightOf(const std::filesystem::path& folder,
                                                 std::uint64_t fingerprint);

// Every kept night of `folder`, newest first (then by file name), each read from its header
// only so that a league of many seasons lists at once. A file that is not a night this build
// can read is left out.
std::vector<KeptNight> listNights(const std::filesystem::path& folder);

// A night read whole; nullopt when it cannot be read.
std::optional<PastNight> readNight(const std::filesystem::path& path);

// The league as the engines see it on the night: its settings, its records and its course
// setting at the number it had (the other settings as `today` holds them), dated that day.
LeagueSnapshot snapshotOfNight(const PastNight& night, const std::vector<CourseRecord>& courses);

// The headings a result of the night carries: the league's banner, the night's course and
// its date.
ReportHeading headingOfNight(const NightHeader& h, std::string banner);

// Where the season figures of the open file differ from the kept nights' cards: each
// night's cards carry the game they were added as (the season mark), and that game's gross
// and net in the season of the player of that name are compared with the card's. Nights of
// an earlier season (a game number that does not fall as the nights go back) are not
// compared. One line each, in code page 1252; empty when everything agrees.
struct SeasonCheck {
    int nightsCompared = 0;
    int gamesCompared = 0;
    std::vector<std::string> differences;
};
SeasonCheck checkSeasonAgainstNights(const std::vector<PlayerRecord>& players, int gamesInSeason,
                                     const std::filesystem::path& folder, const std::string& competition);

// The season figures of every player worked out again from the kept nights, game by game as
// the season update adds them (the Callaway, Hidden Hole and quota figures on each night's own
// course setting and settings). Only when every game of the season is among the kept nights:
// otherwise `missingGames` names those that are not, and `players` is empty.
struct SeasonRebuild {
    std::vector<PlayerRecord> players;  // every record, its season anew, the rest as it was
    std::vector<int> missingGames;
    int nights = 0;
};
SeasonRebuild rebuildSeasonFromNights(const std::vector<PlayerRecord>& players, int gamesInSeason,
                                      const std::filesystem::path& folder, const std::string& competition);

}  // namespace parvane
