#include "handicap/review.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "handicap/handicap_explain.h"
#include "handicap/round_posting.h"
#include "handicap/whs.h"
#include "handicap/whs_sidecar.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {
namespace {

std::size_t at(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

ReviewRow rowOf(const PlayerRecord& p, int slot) {
    const std::size_t i = at(slot);
    ReviewRow r;
    r.slot = slot;
    // Putts are not asked for: none entered shows as nothing, not as 0 putts.
    r.cells = {shownHistoryDate(p.RoundDates[i].trimmed()), differentialText(p.RoundDifferentials[i]),
               plainInteger(p.RoundScores[i]), p.RoundPutts[i] > 0 ? plainInteger(p.RoundPutts[i]) : ""};
    return r;
}

// Orders differentials low to high; a value that is not a number goes after every number so
// the order stays a strict weak one whatever the file holds.
bool lowerDifferential(float a, float b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

// Moves each later element down by one and empties the last, which would otherwise stand twice: 3,
// 4, 5 with the first taken out becomes 4, 5, empty.
template <class A>
void closeGap(A& arr, std::size_t from, typename A::value_type empty) {
    for (std::size_t n = from; n + 1 < arr.size(); ++n) arr[n] = arr[n + 1];
    arr.back() = empty;
}

}  // namespace

std::string differentialText(float d) {
    if (!std::isfinite(d)) return {};
    // One decimal for every row, so 4.0 stands as such beside 10.4 and the column lines up.
    return oneDecimal(d);
}

ReviewRows historyRows(const PlayerRecord& p) {
    ReviewRows rows{};
    for (int s = 1; s <= kHistorySlots; ++s)
        if (p.RoundScores[at(s)] > 0) rows[at(s)] = rowOf(p, s);
    return rows;
}

ReviewRows sortedRows(const PlayerRecord& p) {
    std::vector<int> slots;
    for (int s = 1; s <= kHistorySlots; ++s)
        if (p.RoundScores[at(s)] != 0) slots.push_back(s);
    std::stable_sort(slots.begin(), slots.end(), [&p](int a, int b) {
        return lowerDifferential(p.RoundDifferentials[at(a)], p.RoundDifferentials[at(b)]);
    });
    ReviewRows rows{};
    for (std::size_t r = 0; r < slots.size(); ++r) {
        rows[r] = rowOf(p, slots[r]);
        // A figure of 0 reads as "nothing there" in this list, so it is left blank.
        for (std::size_t c = 1; c < 4; ++c)
            if (leadingNumber(rows[r].cells[c]) == 0) rows[r].cells[c].clear();
    }
    return rows;
}

ReviewFigures reviewFigures(const PlayerRecord& p) {
    ReviewFigures f;
    f.games = p.GamesPlayed;
    double scores = 0, putts = 0;
    int scored = 0, putted = 0;
    // Putts have a divisor of their own, so rounds without putts do not pull the average down:
    // scores 80 and 90 with putts 30 and 0 give averages of 85 and 30.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kHistorySlots); ++i) {
        if (p.RoundScores[i] <= 0) continue;
        scores += p.RoundScores[i];
        ++scored;
        if (p.RoundPutts[i] > 0) {
            putts += p.RoundPutts[i];
            ++putted;
        }
    }
    if (scored > 0) f.averageScore = roundHalfEven(scores / scored);
    if (putted > 0) f.averagePutts = roundHalfEven(putts / putted);
    return f;
}

bool removeRound(PlayerRecord& p, int slot) {
    if (slot < 1 || slot > kHistorySlots || p.RoundScores[at(slot)] == 0) return false;
    const std::size_t i = at(slot);
    closeGap(p.RoundScores, i, 0);
    closeGap(p.RoundPutts, i, 0);
    closeGap(p.RoundDifferentials, i, 0.0f);
    FixedText<8> blankDate;
    blankDate.blank();
    closeGap(p.RoundDates, i, blankDate);
    closeGap(p.RoundGreens, i, 0);
    closeGap(p.RoundFairways, i, 0);
    closeGap(p.RoundSandSaves, i, 0);
    postingAfterRemoval(p, slot);
    // A count of games below zero would mean more rounds removed than ever played.
    if (p.GamesPlayed > 0) --p.GamesPlayed;
    return true;
}

EditOutcome editRound(PlayerRecord& p, int slot, double score, double putts, const CourseRecord& c,
                      HandicapMethod method, WhsPlayerLog* log, const Date& today) {
    if (slot < 1 || slot > kHistorySlots) return EditOutcome::NoRound;
    const long long s = roundHalfEven(score);
    if (s == 0) {
        const bool indexFromRounds = selectDifferentials(p, method).used > 0;
        if (!removeRound(p, slot)) return EditOutcome::NoRound;
        updateAfterRemoval(p, c, method, indexFromRounds, log, today);
        return EditOutcome::Removed;
    }
    if (p.RoundScores[at(slot)] == 0) return EditOutcome::NoRound;
    if (s < 0 || !fitsInt16(score) || roundHalfEven(putts) < 0 || !fitsInt16(putts))
        return EditOutcome::BadValue;
    const std::size_t i = at(slot);
    p.RoundPutts[i] = roundToInt16(putts);
    const HandicapMethodRow& m = methodRow(method);
    WhsPlayerLog* const reductions = m.keepsPlayerLog ? log : nullptr;
    // A reduction the round brought was measured on its old score; it goes with it.
    if (reductions) {
        const std::string date = p.RoundDates[i].trimmed();
        const int was = p.RoundScores[i];
        std::erase_if(reductions->reductions,
                      [&](const WhsReduction& r) { return r.date == date && r.score == was; });
    }
    p.RoundScores[i] = static_cast<std::int16_t>(s);
    p.RoundDifferentials[i] = m.courseDifferential(s, c);
    // The current round's posting knows the index it was played to: the corrected score is
    // measured against that one, not against what the round itself made of it. Older
    // rounds' indexes are not kept, and their reduction goes as it did.
    const RoundPosting posting = roundPosting(p);
    if (reductions && posting.state == RoundPosting::State::InHistory && posting.slot == slot &&
        posting.indexBeforeTenths && posting.hadIndexBefore) {
        const int r = exceptionalReductionTenths(*posting.indexBeforeTenths, s, ratingTenths(c.Ratings[2]),
                                                 c.Slopes[2], 0);
        if (r > 0) reductions->reductions.push_back({p.RoundDates[i].trimmed(), static_cast<int>(s), r});
    }
    updateAfterEdit(p, c, method, log, today);
    return EditOutcome::Corrected;
}

EditOutcome editStoredRound(Session& s, int record, int slot, double score, double putts,
                            bool* whsLogNotStored, PlayerRecord* stored) {
    if (whsLogNotStored) *whsLogNotStored = false;
    PlayerRecord before;
    if (record < 1 || !s.competitionFile.read(record, before)) return EditOutcome::NotStored;
    PlayerRecord p = before;
    const HandicapMethod method = methodOf(s.settings);
    std::optional<PlayerWhsLog> whs;
    if (methodRow(method).keepsPlayerLog) whs.emplace(s.resolve(s.CompetitionPath), p.PlayerName.trimmed());
    const EditOutcome outcome =
        editRound(p, slot, score, putts, s.currentCourse(), method, whs ? whs->log() : nullptr, s.today());
    if (outcome != EditOutcome::Corrected && outcome != EditOutcome::Removed) return outcome;
    if (readLeagueSettings(s.settings).OfficialIndex) keepOfficialIndex(p, before);
    if (writePlayerWithLog(s, record, p, whs ? &*whs : nullptr, "the correction of a stored round") ==
        PlayerWithLog::Written) {
        if (stored) *stored = p;
        // A log that could not be read only misses this edit's index, and the caller says so.
        if (whs && whs->unstored() && whsLogNotStored) *whsLogNotStored = true;
        return outcome;
    }
    return EditOutcome::NotStored;
}

}  // namespace parvane
