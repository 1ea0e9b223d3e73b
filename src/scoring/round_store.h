#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "handicap/round_posting.h"
#include "storage/records.h"

namespace parvane {

class Session;

// What the score boxes hold when Save is pressed.
struct RoundEntry {
    std::array<std::int16_t, 18> holes{};     // text2(0..17), rounded
    std::array<std::int16_t, 18> netHoles{};  // NetWork, the nets worked out while typing
    double gross = 0;                         // text3
    double net = 0;                           // Panel3D6(19)
    std::int16_t fairways = 0, sandSaves = 0, greens = 0, putts = 0;  // text4(0..3)
    // The day the card was played (the date box); nullopt takes today for a new round.
    std::optional<Date> played;
};

enum class RoundSave {
    Saved,        // the round (and its history entry) is in the record on disk
    MissingHole,  // a begun nine is not finished: nothing written
    WriteFailed,  // the record did not reach the file: it holds what it held before
};
struct RoundSaveOutcome {
    RoundSave result = RoundSave::WriteFailed;
    int missingHole = -1;  // 0..17 for MissingHole
    // What the history made of the round; nullopt when handicaps are not calculated.
    std::optional<PostOutcome> posting;
    // Under WHS: the round is saved, but the index log beside the competition file (what the
    // caps and reductions need) could not be written.
    bool whsLogNotStored = false;
    // Saved, but the league folder could not be flushed after the new file took the name (an
    // errno value): the round may not survive the computer stopping now. 0 when it was.
    int folderNotSynced = 0;
    // The record as it was stored, when Saved.
    PlayerRecord stored = blankPlayerRecord();
};

// `clrscore`'s blanking of the current round in a record: holes, nets, totals, statistics,
// and that the round was posted (a nine still waiting keeps waiting).
void clearCurrentRound(PlayerRecord& p);

// Stores a typed round as the current round of player `record`: the countback fraction,
// and when handicaps are calculated its posting to the history (postRound: once per round,
// a nine waiting for its partner, dated the day it was played), all in one write. The rest of
// the record is what the file holds when Save is pressed. On any failure the file holds what
// it held (a record number the file does not hold is refused).
[[nodiscard]] RoundSaveOutcome saveRound(Session& s, int record, const RoundEntry& e);

// One player's card of a group, as the group's grid holds it when Save is pressed.
struct GroupCard {
    int record = 0;
    RoundEntry entry;
};
struct GroupSaveOutcome {
    RoundSave result = RoundSave::WriteFailed;
    // For MissingHole: the card (an index into the cards given) and its hole (0..17).
    std::size_t card = 0;
    int missingHole = -1;
    // Per card, in the order given: what the history made of its round, and the record as
    // stored when Saved.
    std::vector<std::optional<PostOutcome>> postings;
    std::vector<PlayerRecord> stored;
    bool whsLogNotStored = false;
    int folderNotSynced = 0;
};

// Stores each card as saveRound stores one (the same countback, posting, WHS log and
// official index steps, each on the record the file holds now), all of them in one change of
// the competition file and its index log: either every card is stored or none is. A card
// with a begun nine unfinished, a record number the file does not hold, or the same record
// twice (or no card at all), writes nothing.
[[nodiscard]] GroupSaveOutcome saveGroupRounds(Session& s, const std::vector<GroupCard>& cards);

// Removes the current round of player `record` from the file (history and handicap stay).
// False when the write failed or the file holds no such record: the file keeps the round.
[[nodiscard]] bool clearRound(Session& s, int record);

}  // namespace parvane
