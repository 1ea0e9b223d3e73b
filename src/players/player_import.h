#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "handicap/handicap.h"
#include "storage/league_settings.h"
#include "storage/records.h"

namespace parvane {

class Session;

// A roster brought in from a spreadsheet saved as CSV. The first row names the columns, in
// any order: name (the only one required), handicap index, group, in play. The whole sheet
// is checked before anything is stored, and then every row goes in at once or none does.

struct ImportedPlayer {
    int line = 0;      // the row of the sheet
    std::string name;  // code page 1252, upper case as the name box turns it, at most 27
    float index = 0;
    bool indexGiven = false;  // the sheet gave an index, 0.0 (a scratch player) included
    int group = 1;
    bool inPlay = true;
};

struct PlayerImportCheck {
    std::vector<ImportedPlayer> players;
    // Each problem in words, by row and column; any one of them stops the import.
    std::vector<std::string> problems;
    // What the import changes on its way in (a name cut to 27 characters): told, and the
    // user may go ahead.
    std::vector<std::string> notes;
    bool canStore() const { return problems.empty() && !players.empty(); }
};

// Checks the file's bytes against the players `inFile` already holds and the league's
// size of a file and number of groups.
PlayerImportCheck checkPlayerImport(std::string_view bytes, const std::vector<PlayerRecord>& inFile,
                                    const LeagueSettings& league);

// The record of a new player, built as the player window adds one: a cleared record, the
// course handicap from the index and the course's total slope, the ESC limit by the method.
PlayerRecord importedPlayerRecord(const ImportedPlayer& p, const CourseRecord& course, HandicapMethod method);

enum class PlayerImportResult {
    Stored,
    Changed,      // the competition file changed since it was opened: nothing stored
    WriteFailed,  // the file could not be replaced: it holds what it held
};

// Appends every checked player to the open competition file in one replacement of the whole
// file (a new file renamed over it), on the course setting the file is attached to.
[[nodiscard]] PlayerImportResult storePlayerImport(Session& s, const PlayerImportCheck& check);

}  // namespace parvane
