#pragma once

#include <array>
#include <random>
#include <string>

#include "handicap/handicap.h"
#include "storage/records.h"

namespace parvane {

// What the settings window's boxes show, as code page 1252 text, and its four check boxes.
struct SettingsForm {
    bool calculateHandicaps = false;  // chk4
    // The choice of three: RCGA exactly when UsgaMethod is "N" and WHS is not chosen.
    HandicapMethod method = HandicapMethod::Usga;
    std::string allowance;                   // handicap allowance %, blank for 100
    int playingConditions = 0;               // PCC of the game day, -1 to +3
    bool officialIndex = false;              // keep the official index, as imported or typed
    bool ninesAtOnce = false;                // WHS: each nine scored at once (since 2024)
    bool allowStatistics = false;            // chk1
    bool showHelpTips = false;               // Chk3
    std::array<std::string, 6> quotaPoints;  // Text4(0..5)
    std::array<std::string, 6> hiddenHoles;  // Text2(0..5)
    std::string multiplier;                  // text3

    bool operator==(const SettingsForm&) const = default;
};

// The boxes of the season points table, as code page 1252 text.
struct SeasonPointsForm {
    std::array<std::string, 10> places;  // points for 1st to 10th place
    std::string play;                    // points for playing a game
    std::string bestGames;               // how many of a player's games count; blank for all

    bool operator==(const SeasonPointsForm&) const = default;
};

// The points table of the league settings as the boxes show it: every number as stored,
// and a blank best-games box when every game counts.
SeasonPointsForm loadSeasonPointsForm(const SettingsRecord& s);
// Stores the boxes into the league settings of the record by their leading numbers, rounded
// half to even; a blank box is 0 (for best games: every game counts). Values beyond what the
// table holds (0 to 999 points, 0 to 26 games) are held at its limits. Boxes that show what
// the record holds change nothing in it.
void storeSeasonPointsForm(const SeasonPointsForm& f, SettingsRecord& s);

// The statistics boxes are in use unless AllowStatistics is "N": a blank setting (a new
// Settings.fpl) counts as "Y", here as in the main window.
bool allowsStatistics(const SettingsRecord& s);

// The boxes as the window shows them for a stored record: every flag as the program uses it. A quota point of
// 0 shows its usual allowance (Bogey 1 up to Double Eagle 5); Double Bogey, a hole or a multiplier of 0 shows
// blank.
SettingsForm loadSettingsForm(const SettingsRecord& s);

// Stores the boxes into the record: flags "Y"/"N" (UsgaMethod "N" for RCGA, "Y" for USGA and
// for WHS, which an older build then reads as USGA), DataPath blanked, every number by its leading value.
// Points and holes are rounded half to even, holes taken without their sign; a value beyond a 16-bit field is
// held at the field's limit instead of wrapping. The method, allowance and playing conditions go to the
// league settings, whose block is left byte for byte as it is while they stay as shown.
// Every other field is kept as it is.
void storeSettingsForm(const SettingsForm& f, SettingsRecord& s);

// The hole number stored for a hidden-hole box's text.
std::int16_t hiddenHoleOf(const std::string& text);

// Three distinct holes drawn from first..first+8, ascending.
std::array<int, 3> randomNine(int first, std::mt19937& rng);

}  // namespace parvane
