#pragma once

#include <filesystem>
#include <string>

#include "storage/clock.h"

namespace parvane::demo {

// The game day of the demo league's current round; the earlier rounds of the history fall
// on the Thursdays before it. Fixed, so that every run writes the same files.
inline constexpr Date kGameDay{2026, 6, 4};
inline constexpr const char* kCompetitionFile = "THURSDAY.REC";
inline constexpr int kDemoPlayers = 12;
inline constexpr int kDemoGroups = 4;
// The season already holds the games of the last two Thursdays before the game day.
inline constexpr int kSeasonGamesPlayed = 2;

struct DemoResult {
    enum Outcome { Written, FolderHasData, FolderUnusable, WriteFailed };
    Outcome outcome = WriteFailed;
    std::string message;  // what went wrong, for the command line
    bool ok() const { return outcome == Written; }
};

// Writes a small league into `folder` (created when missing) through the program's own
// record routines: Settings.fpl, Courses.fpl with two course settings, and THURSDAY.REC
// tied to the first, with twelve players in four groups, their round histories, a season of
// two games rolled in by Clear/Update from the two Thursdays before, and most of them with a
// current round. A folder that already holds any of those files is left alone.
//
// A larger league (`players` 13 to 240, `groups` 5 to 20) has the same twelve first and the
// settings raised to its size; the others are made in memory, with histories and today's
// rounds worked out as Save works them, and go into the file in one commit, so that the
// largest league is written in a moment. They fill the groups evenly.
DemoResult writeDemoLeague(const std::filesystem::path& folder, int players = kDemoPlayers,
                           int groups = kDemoGroups);

}  // namespace parvane::demo
