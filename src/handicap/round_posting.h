#pragma once

#include <optional>

#include "handicap/handicap.h"
#include "storage/clock.h"
#include "storage/records.h"

namespace parvane {

// Posting a saved round to the player's history, once. The record remembers whether its
// current round is posted (roundPosting in records.h), so saving the same round again does
// not count it twice, and a nine-hole round waits (heldNine) for a second nine to make one
// eighteen-hole entry.

enum class PostOutcome {
    Posted,     // a new history entry (GamesPlayed one more)
    Replaced,   // the round was posted before and changed (its figures or the day it was
                // played): its own entry replaced
    Unchanged,  // the round was posted before and is the same: nothing posted
    Waiting,    // a nine-hole round held until a second nine (no entry, GamesPlayed as it was)
};

// The round in `p` (hole scores, gross total after the countback, statistics) is posted
// under the method; `before` is the record as the file held it before this save, with the
// current round it had then. A nine-hole round is worked out on its own nine's rating and
// slope; with a nine already waiting the two make one entry whose score is the sum, rated on
// the sum of the nines' ratings and their average slope (a half up, as the course form
// averages the nines' slopes into the course's own). GamesPlayed follows the entries.
// `played` is the day the card was played, as typed with it: a new entry carries it, and an
// entry already posted takes it when it differs. Without it a new entry carries `today` and
// one posted before keeps its day. The caller writes the record.
// Under WHS each hole is capped at net double bogey, the differential takes the game day's
// playing conditions `pcc`, and with the player's `log` an exceptional score is logged as a
// reduction and the caps apply. `ninesAtOnce` (WHS, the rule since 2024): once the history
// holds three entries, a nine played to an index is posted at once as an eighteen-hole entry
// (its adjusted score, and its differential plus the expected nine's).
PostOutcome postRound(PlayerRecord& p, const PlayerRecord& before, const CourseRecord& c,
                      HandicapMethod method, const Date& today, WhsPlayerLog* log = nullptr, int pcc = 0,
                      const std::optional<Date>& played = std::nullopt, bool ninesAtOnce = false);

// The day the record's current round was posted with (its history entry's, or the waiting
// nine's when it waits); nullopt when it is not posted or the stored day cannot be read.
std::optional<Date> postedDate(const PlayerRecord& p);

// A history date "mm-dd-yy" as a day (years 80 to 99 are the 1900s); nullopt when it is no day.
std::optional<Date> parseHistoryDate(const std::string& text);
// A history date as the windows and printouts show it: ten characters in the shown date style
// ("07-04-99" -> "07-04-1999", "04/07/1999", ...); text that is no date is given back as it is.
std::string shownHistoryDate(const std::string& stored);

// The current round is cleared: it is no longer posted. A nine it was paired with goes with
// it; a nine that was still waiting keeps waiting for the next round.
void forgetPosting(PlayerRecord& p);

// History slot `slot` was taken out of the history (the later slots moved up): the posting
// follows its entry, and a round whose entry was taken out is no longer posted.
void postingAfterRemoval(PlayerRecord& p, int slot);

// The waiting nine, if one waits (not one already paired with the current round).
std::optional<HeldNine> waitingNine(const PlayerRecord& p);

// "Waiting nine: front 48 on 05-01-26", for the review window and the player report.
std::string waitingNineText(const HeldNine& n);

}  // namespace parvane
