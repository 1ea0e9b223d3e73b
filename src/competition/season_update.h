#pragma once

#include "storage/records.h"

namespace parvane {

class Session;

// A season holds this many games; GamesInSeason counts those already rolled in.
inline constexpr int kSeasonGames = 26;

// The ticked actions of one Continue, already confirmed by the user.
struct SeasonActions {
    bool clearScores = false;   // every player's current round emptied
    bool updateSeason = false;  // every player's current round becomes the next game
    bool clearSeason = false;   // every player's season emptied, GamesInSeason back to 0
};

// The current round of `p` written into the season arrays as game index `k` (0 to 25), each
// value added to its running total. Totals are rounded to whole numbers, which takes the
// countback fraction off; the 16-bit values and totals are clamped rather than wrapped.
void addGameToSeason(PlayerRecord& p, int k);

// The current round's hole scores and totals emptied (unlike clearing one round in score
// entry, which also empties its statistics); its statistics, the result figures,
// the history and the handicap stay as they are.
void clearRoundScores(PlayerRecord& p);

// Every game and running total of the season emptied.
void clearSeason(PlayerRecord& p);

enum class SeasonOutcome {
    Done,            // every record and GamesInSeason changed as ticked
    SeasonFull,      // 26 games are in the season already: nothing changed
    BadGameCount,    // GamesInSeason is negative (a damaged settings file): nothing changed
    NoFile,          // the competition file could not be read: nothing changed
    WriteFailed,     // the new competition file could not be written: nothing changed
    SettingsFailed,  // GamesInSeason could not be stored; the competition file was put back
    PutBackFailed,   // as SettingsFailed, but the old competition file could not be put back
};

// Applies the actions to every record of the open competition file at once: the new file is
// built in memory, written beside the old one and renamed over it, and only then is
// GamesInSeason stored. Any failure leaves the competition file and GamesInSeason as they
// were. The competition channel is open again afterwards in every case.
[[nodiscard]] SeasonOutcome updateSeason(Session& s, const SeasonActions& actions);

}  // namespace parvane
