#pragma once

#include <string>

#include "storage/league_settings.h"
#include "storage/records.h"

namespace parvane {

// How many players a competition file takes and how many groups the player window offers,
// as the league settings hold them.
int playersPerFile(const SettingsRecord& s);
int groupsOfLeague(const SettingsRecord& s);

// The groups a group box offers for a file: every group of the setting, and up to the
// highest group a player of the file already holds (a setting lowered since, or a file from
// a larger league), so that showing a player never changes his group. Never more than the
// league settings allow at most.
int groupsOffered(const SettingsRecord& s, int highestGroupInFile);

// A group box's item for group g: two characters, right-aligned (" 1", "12").
std::string groupItemText(int g);

// Stores the two figures into the league settings, each held within its range. Figures
// equal to what is stored change nothing in the record, byte for byte.
void storeLeagueSize(int playersPerFile, int groups, SettingsRecord& s);

// Why the open file does not fit the figures, in words for the settings window; empty when it
// fits. `fileName` is the open competition file, `players` its records, `highestGroup` the
// highest group number any of them holds.
std::string leagueSizeNote(const std::string& fileName, int players, int highestGroup, int playersPerFile,
                           int groups);

}  // namespace parvane
