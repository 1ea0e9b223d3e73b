#pragma once

#include <string>

#include "storage/session.h"

namespace parvane {

// What the player window's boxes hold when a player is stored.
struct PlayerEntry {
    std::string name;       // the name box as typed (code page 1252)
    std::string indexText;  // the handicap index box
    int groupPosition = 0;  // position of the group list's item (group number - 1)
    bool inPlayNo = false;  // the in-play list shows " No "
};

enum class StoreResult {
    Added,           // appended as a new record
    Saved,           // written over the selected record
    NothingStored,   // the name or the mode stores nothing (no player selected for an edit)
    MaximumReached,  // the file holds the players the league settings allow: nothing stored
    ReadFailed,      // the selected record could not be read again: nothing written
    WriteFailed,     // the record did not reach the file
};

struct StoreOutcome {
    StoreResult result = StoreResult::NothingStored;
    bool reranked = false;  // the course handicap changed: net scores and ESC limit redone
    // The record built from the boxes (what was stored, when stored()).
    PlayerRecord built = blankPlayerRecord();
    bool stored() const { return result == StoreResult::Added || result == StoreResult::Saved; }
};

// Builds the player from the boxes and stores it: de 'A' appends a new player, de 'E'
// writes over record `selected` (0 = none picked), read again from the file first. Adding
// forgets the selection.
[[nodiscard]] StoreOutcome addrecord(Session& s, char de, const PlayerEntry& entry, int& selected);

// `rerank` of player `record` as the file holds it, written back. False when the file holds no
// such record or the write failed: the file then holds what it held.
[[nodiscard]] bool rerankStored(Session& s, int record);

}  // namespace parvane
