#pragma once

#include "storage/session.h"

namespace parvane {

// The work copy a deletion leaves behind: the competition file as it was before.
inline constexpr const char* kScoresBackup = "scores.bak";

enum class DeleteResult {
    Deleted,      // the competition file now holds every player but the deleted one
    Abandoned,    // an old scores.bak could not be removed or the file not renamed: unchanged
    Interrupted,  // the rewrite failed part way: every player is still in scores.bak
};

// Deletes record `selected` of the open competition file: the file becomes scores.bak
// and every other record is copied, in order, into a new file under the competition name.
[[nodiscard]] DeleteResult deletePlayerThroughBackup(Session& s, int selected);

}  // namespace parvane
