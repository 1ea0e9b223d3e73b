#pragma once

#include "storage/session.h"

namespace parvane {

// The work copy a deletion leaves behind: the competition file as it was before.
inline constexpr const char* kScoresBackup = "scores.bak";

enum class DeleteResult {
    Deleted,             // the competition file now holds every player but the deleted one
    Abandoned,           // scores.bak could not be made, the file not rewritten, or it was changed
                         // underneath since it was opened: unchanged
    BackupHoldsMissing,  // scores.bak holds players this file lacks: nothing done, see below
    DeletedNotReopened,  // the player is gone, but the file could not be opened again
};

// Deletes record `selected` of the open competition file: scores.bak becomes a complete copy
// of the file as it is, then the file is replaced by one holding every other record, in order.
// Each replacement is a complete new file renamed over the old, so a failure leaves every
// player in the competition file. A scores.bak left by an unfinished deletion of this file
// (it holds players missing from it) is never overwritten.
[[nodiscard]] DeleteResult deletePlayerThroughBackup(Session& s, int selected);

// True when scores.bak looks like an unfinished deletion of the open competition file: the
// file's players are, in order, those of scores.bak with one left out, and scores.bak holds
// at least one more beyond them.
[[nodiscard]] bool scoresBackupHoldsMissingPlayers(Session& s);

// Puts scores.bak back as the open competition file (scores.bak itself is kept) and opens it
// again on the competition channel.
[[nodiscard]] bool restoreScoresBackup(Session& s);

}  // namespace parvane
