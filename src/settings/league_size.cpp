/*
 * Works out the league's two size figures, players per file and groups, and words the note shown
 * when an open file exceeds them. The readers decode the settings record at each call and keep
 * nothing between calls. Storing reads the whole league block, changes the two figures and writes
 * it back, so the block's other settings are carried along.
 */
#include "settings/league_size.h"

#include <algorithm>

namespace parvane {

int playersPerFile(const SettingsRecord& s) {
    return readLeagueSettings(s).PlayersPerFile;
}

int groupsOfLeague(const SettingsRecord& s) {
    return readLeagueSettings(s).Groups;
}

int groupsOffered(const SettingsRecord& s, int highestGroupInFile) {
    // The larger figure wins before the limits apply: 8 groups set and a player in group 11 give
    // 11, as long as MaxGroups is no lower.
    return std::clamp(std::max(groupsOfLeague(s), highestGroupInFile), LeagueSettings::MinGroups,
                      LeagueSettings::MaxGroups);
}

std::string groupItemText(int g) {
    std::string t = std::to_string(g);
    // The size test also keeps 2 - t.size() from wrapping round, as it is unsigned: "7" gets one
    // space, "12" none.
    if (t.size() < 2) t.insert(0, 2 - t.size(), ' ');
    return t;
}

void storeLeagueSize(int playersPerFile, int groups, SettingsRecord& s) {
    LeagueSettings league = readLeagueSettings(s);
    const int players =
        std::clamp(playersPerFile, LeagueSettings::MinPlayersPerFile, LeagueSettings::MaxPlayersPerFile);
    const int g = std::clamp(groups, LeagueSettings::MinGroups, LeagueSettings::MaxGroups);
    // A record whose block holds these figures already (or is blank and they are the defaults)
    // keeps its bytes: saving the window unchanged rewrites nothing here.
    if (league.PlayersPerFile == players && league.Groups == g) return;
    league.PlayersPerFile = players;
    league.Groups = g;
    writeLeagueSettings(s, league);
}

std::string leagueSizeNote(const std::string& fileName, int players, int highestGroup, int playersPerFile,
                           int groups) {
    std::string note;
    // With a limit of 40, a file of 45 players asks for 46, the first setting that leaves room for
    // one more.
    if (players > playersPerFile)
        note = fileName + " holds " + std::to_string(players) + " players, more than " +
               std::to_string(playersPerFile) +
               ": every one of them is kept, but no player can be added to it until the setting is " +
               std::to_string(players + 1) + " or more.";
    else if (players == playersPerFile && players > 0)
        note = fileName + " holds " + std::to_string(players) +
               " players: it is full, and no player can be added to it until the setting is raised.";
    if (highestGroup > groups) {
        if (!note.empty()) note += ' ';
        note += "Its players of groups above " + std::to_string(groups) +
                " keep their groups, and the player window offers groups up to " +
                std::to_string(std::min(highestGroup, LeagueSettings::MaxGroups)) + " for it.";
    }
    return note;
}

}  // namespace parvane
