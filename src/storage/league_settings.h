#pragma once

#include <array>
#include <cstdint>

#include "storage/records.h"

namespace parvane {

// The league settings that the settings record has no field for: the handicap method beyond
// USGA and RCGA, the size of a competition file, the number of groups, the playing-handicap
// allowance, the season points table and the game day's playing conditions.
//
// They live in the reserved range at offset 241 of the settings record (74 bytes), which
// every reader of Settings.fpl carries unchanged byte for byte. The block starts with a
// signature so that a record whose range is blank, or holds bytes some other program left
// there, reads as the defaults. `UsgaMethod` keeps "Y" or "N" whatever is chosen here:
// under WHS it holds "Y", so a build that knows only USGA and RCGA reads a valid USGA
// setting rather than damage.
//
// Layout inside the range (offsets from the start of the settings record, little-endian):
//   241 char[4]   signature "PVL1"
//   245 char[1]   'W': handicaps by WHS; anything else: by the method `UsgaMethod` says
//   246 int16     players per competition file (12 to 240)
//   248 int16     groups (4 to 20)
//   250 int16     handicap allowance, percent (1 to 100)
//   252 int16[10] season points for places 1 to 10
//   272 int16     season points for playing a game
//   274 int16     best N games count (0 = all)
//   276 int8      playing conditions of the game day, strokes (-1 to +3)
//   277 char[1]   'O': the league keeps each player's official index as imported or typed;
//                 anything else: the league works out its own index from its rounds
//   278 char[1]   'N': under WHS a nine-hole round is scored at once, with the nine the
//                 player is expected to score (the rule since 2024); anything else: two
//                 nines are paired into one eighteen-hole entry
//   279 ..314     unused, carried unchanged
struct LeagueSettings {
    static constexpr int DefaultPlayersPerFile = 12;
    static constexpr int MinPlayersPerFile = 12;
    static constexpr int MaxPlayersPerFile = 240;
    static constexpr int DefaultGroups = 4;
    static constexpr int MinGroups = 4;
    static constexpr int MaxGroups = 20;
    static constexpr int PlacesWithPoints = 10;

    bool Whs = false;  // USGA or RCGA otherwise, as `UsgaMethod` says
    int PlayersPerFile = DefaultPlayersPerFile;
    int Groups = DefaultGroups;
    int AllowancePercent = 100;
    std::array<int, PlacesWithPoints> PlacePoints{10, 8, 6, 5, 4, 3, 2, 1, 0, 0};
    int PlayPoints = 0;
    int BestGames = 0;  // 0: every game counts
    int PlayingConditions = 0;
    bool OfficialIndex = false;  // rounds are posted but leave the imported or typed index alone
    bool NinesAtOnce = false;    // WHS nines scored at once with an expected nine, not paired

    bool operator==(const LeagueSettings&) const = default;
};

// Reads the block; a missing signature gives the defaults, and each value outside its range
// gives that value's default, so no stored byte can put the program outside what it handles.
[[nodiscard]] LeagueSettings readLeagueSettings(const SettingsRecord& rec);

// Stores `s` into the block (values clamped to their ranges); with WHS chosen it also sets
// `UsgaMethod` to "Y", the method a build without WHS should see. The bytes of the range
// past the block are kept.
void writeLeagueSettings(SettingsRecord& rec, const LeagueSettings& s);

}  // namespace parvane
