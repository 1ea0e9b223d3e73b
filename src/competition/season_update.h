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
    Done,             // every record and GamesInSeason changed as ticked
    SeasonFull,       // 26 games are in the season already: nothing changed
    BadGameCount,     // GamesInSeason is negative (a damaged settings file): nothing changed
    NoFile,           // the competition file could not be read: nothing changed
    WriteFailed,      // the new competition file could not be written: nothing changed
    SettingsFailed,   // GamesInSeason could not be stored: nothing changed
    CountNotPutBack,  // the new file could not take the old one's name and the old GamesInSeason
                      // could not be stored again: the rounds are as they were, the count is new
};

// Applies the actions to every record of the open competition file at once: the new file is
// built in memory and written beside the old one, GamesInSeason is stored, and the new file
// is renamed over the old. Any failure leaves the competition file and GamesInSeason as they
// were (but for CountNotPutBack), and the working player as it was. After success the
// channel is open on the new file, on the record it was on, and the working player is the
// last record as now stored.
[[nodiscard]] SeasonOutcome updateSeason(Session& s, const SeasonActions& actions);

}  // namespace parvane
