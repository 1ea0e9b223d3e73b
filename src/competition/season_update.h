#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "storage/records.h"

namespace parvane {

struct CardTerms;

class Session;

// A season holds this many games; GamesInSeason counts those already rolled in.
inline constexpr int kSeasonGames = 26;

// The ticked actions of one Continue, already confirmed by the user.
struct SeasonActions {
    bool clearScores = false;   // every player's current round emptied
    bool updateSeason = false;  // every player's current round becomes the next game
    bool clearSeason = false;   // every player's season emptied, GamesInSeason back to 0
    // The user has been asked and wants rounds that were already added added again.
    bool addAgain = false;
};

// What a Continue did, or what stopped it.
struct SeasonSummary {
    int game = 0;            // the game added (1-based)
    int playersAdded = 0;    // players whose round went into that game
    int roundsCleared = 0;   // current rounds emptied
    int seasonsCleared = 0;  // records whose season was emptied
    // AlreadyAdded: how many of the current rounds were added before, and as which game.
    int alreadyAddedPlayers = 0;
    int alreadyAddedGame = 0;
    // Clear All Scores: the file the night went into (UTF-8), and whether it was kept already
    // by an earlier clear of the same cards (then nothing new is written for it).
    std::string nightFile;
    bool nightKeptBefore = false;
};

// The figures of the hole-based formats for one round, worked out from its holes as the
// result runs do, so the season never depends on which result was shown last (or on a run
// whose figures could not be stored). A round that counts for none of those formats (no
// hole scores, or not in play) gives zeros: a game not played for them.
struct RoundFigures {
    std::int16_t callaway = 0;
    std::int16_t hiddenHole = 0;
    std::int16_t quotaGross = 0;
    std::int16_t quotaNet = 0;
    // A nine-hole league: the round's gross and net on the nine it counts, with the nine's
    // own handicap, or (ranked apart from the night's field) no figure.
    bool onLeagueNine = false;
    bool apartFromLeague = false;
    std::int16_t nineGross = 0;
    std::int16_t nineNet = 0;
};
// `nine`: the terms of a nine-hole league's stroke play (nines.h); null on eighteen holes.
RoundFigures roundFigures(const PlayerRecord& p, const std::array<std::int16_t, 18>& pars,
                          const SettingsRecord& settings, const CardTerms* nine = nullptr);

// The current round of `p` written into the season arrays as game index `k` (0 to 25), each
// value added to its running total. Totals are rounded to whole numbers, which takes the
// countback fraction off; the 16-bit values and totals are clamped rather than wrapped.
// A round of one nine in an eighteen-hole league gives the season no figure: the game is
// marked as played with another length (below) and every slot of it stays 0. A nine-hole
// league stores the figures of its nine, and marks so a card of other holes.
void addGameToSeason(PlayerRecord& p, int k, const RoundFigures& figures);

// Every season figure of `from` (the games and their totals, format by format) into `to`.
void copySeason(const PlayerRecord& from, PlayerRecord& to);

// A game played with a round of another length than the league's holds 0 in its gross slot
// and this value in its net slot. A build that reads the gross slot alone sees a game not
// played, and its totals leave the marker out.
inline constexpr double kOtherLengthGame = -999;
bool playedOtherLength(const PlayerRecord& p, int k);

// The current round emptied: hole scores, totals and its four statistics, as clearing one
// round in score entry does (or the next round would be saved with them). The result
// figures, the history (which keeps its own statistics) and the handicap stay as they are.
void clearRoundScores(PlayerRecord& p);

// Every game and running total of the season emptied.
void clearSeason(PlayerRecord& p);

// Each record whose current round is rolled into the season carries a mark in SeasonMark:
// the game number in two digits and six hex digits of a fingerprint of the round (its holes
// and totals). The round counts as already added while the mark matches it; clearing the
// round, entering another one or clearing the season ends that. Blanks are no mark.
std::string rolledInMark(const PlayerRecord& p, int game);
// The game the current round of `p` was added as, or 0 when it was not (or was changed since).
int rolledInGame(const PlayerRecord& p);

enum class SeasonOutcome {
    Done,            // every record and GamesInSeason changed as ticked
    SeasonFull,      // 26 games are in the season already: nothing changed
    NoRounds,        // the update would add a game nobody played: nothing changed
    AlreadyAdded,    // current rounds were added already and not cleared: nothing changed
                     // (asked again with addAgain, they are added once more)
    BadGameCount,    // GamesInSeason is negative (a damaged settings file): nothing changed
    NoFile,          // the competition file could not be read: nothing changed
    WriteFailed,     // the new competition file could not be written: nothing changed
    SettingsFailed,  // GamesInSeason could not be stored: nothing changed
    NightNotKept,    // the night's file could not be written into the league folder: nothing
                     // changed, as no round is cleared that is not kept
    ReadOnly,        // this run only reads the league folder: nothing changed
    Unfinished,      // the files could be neither all replaced nor all put back: the next start
                     // finishes the change (or undoes it) and says so
};

// Applies the actions to every record of the open competition file at once: the new file is
// built in memory, and it and the settings record with the new GamesInSeason replace the old
// files as one change (see FileSetChange). Any failure leaves the competition file and
// GamesInSeason as they were (but for Unfinished). Clearing the scores keeps the night first:
// every record as it stood before the clear goes into a night file of the league folder
// (night_archive.h) in the same change, unless the same night is kept already. After success
// the channel is open on the new file.
// `summary`, when given, says what was done or what stopped it.
[[nodiscard]] SeasonOutcome updateSeason(Session& s, const SeasonActions& actions,
                                         SeasonSummary* summary = nullptr);

}  // namespace parvane
