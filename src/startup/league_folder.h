#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace parvane {

// What the command line asks for: `parvane [--open FILE] [FOLDER]`, `parvane --home`,
// `parvane --help`.
struct LeagueCommand {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::filesystem::path folder;  // Run: the league folder, absolute
    std::string openFile;          // Run: a competition file of the folder to open at start
    std::string message;           // Error: what was wrong, in words
};

// The folder under the home folder that `--home` (and the desktop menu entry) uses.
inline constexpr const char* kHomeLeagueFolderName = "Parvane";

// Reads the arguments after the program name. Without a folder the league folder is
// `current`; a relative folder is taken from `current`; `--home` is `home`/Parvane.
// `--help`, then `--version`, win over anything else, so they work whatever else was typed.
LeagueCommand parseLeagueCommand(const std::vector<std::string>& args, const std::filesystem::path& current,
                                 const std::filesystem::path& home);

// Makes sure the league folder exists, creating it (and its parents) when missing.
// Returns an empty string when the folder is ready, else the message to show.
[[nodiscard]] std::string prepareLeagueFolder(const std::filesystem::path& folder);

// The text `--help` prints.
std::string leagueCommandUsage();

}  // namespace parvane
