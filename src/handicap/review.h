#pragma once

#include <array>
#include <optional>
#include <string>

#include "handicap/handicap.h"
#include "storage/records.h"

namespace parvane {

// The seven history arrays hold this many rounds, slot 1 the newest.
inline constexpr int kHistorySlots = 20;

// One row of the review grid and the history slot it shows (1 to 20; 0 when the row shows
// no round). The cells are Date, Differ, Score and Putts, as code page 1252 text.
struct ReviewRow {
    int slot = 0;
    std::array<std::string, 4> cells;
};
using ReviewRows = std::array<ReviewRow, kHistorySlots>;

// The rows in history order: row s shows slot s when that slot holds a score above 0.
ReviewRows historyRows(const PlayerRecord& p);

// The rounds (a slot with a score, whatever its differential), lowest differential first; equal differentials
// keep their history order. Rows below the last round are blank, and zero figures show as blanks.
ReviewRows sortedRows(const PlayerRecord& p);

// The figures beside the grid. An average is empty when there is nothing to average.
struct ReviewFigures {
    std::optional<long long> averageScore;
    std::optional<long long> averagePutts;
    int games = 0;
};
ReviewFigures reviewFigures(const PlayerRecord& p);

// A differential as the grid shows it: 17.0 as "17", 12.4 as "12.4"; a value that is not a
// number (a damaged file) as a blank.
std::string differentialText(float d);

enum class EditOutcome {
    Corrected,  // score, putts and differential of the slot replaced
    Removed,    // the round taken out and the later rounds moved up
    NoRound,    // the slot holds no round: nothing changed
    BadValue,   // a score or putts that is negative or too large for the record
    NotStored,  // the record could not be read or written: the file holds what it held
};

// Corrects slot `slot` (1 to 20) with a typed score and putts, or removes the round when the
// score is 0. The typed score is the adjusted score; the differential is worked out on the
// course's total rating and slope. The handicap update for an edited history follows; after
// a removal the index is worked out from what is left, none with too few rounds.
// Under WHS the differential is rounded its way (a half up) with no playing conditions, and
// the player's `log` gives the caps and reductions.
EditOutcome editRound(PlayerRecord& p, int slot, double score, double putts, const CourseRecord& c,
                      HandicapMethod method, WhsPlayerLog* log = nullptr, const Date& today = {});

class Session;

// `editRound` on record `record` of the open competition file, read from the file first
// and written back once; on NotStored the file holds what it held. `stored`, when given, gets
// the record as written.
// `whsLogNotStored`, when given, is set when the round was stored but the WHS index log beside
// the file could not follow it.
[[nodiscard]] EditOutcome editStoredRound(Session& s, int record, int slot, double score, double putts,
                                          bool* whsLogNotStored = nullptr, PlayerRecord* stored = nullptr);

// Takes slot `slot` out of all seven history arrays, moving every later round up one slot,
// and counts one game less. False when the slot holds no round.
bool removeRound(PlayerRecord& p, int slot);

}  // namespace parvane
