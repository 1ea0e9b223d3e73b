#include "handicap/round_posting.h"

#include <algorithm>
#include <string>

#include "handicap/whs.h"
#include "report/date_style.h"
#include "storage/numbers.h"

namespace parvane {
namespace {

using State = RoundPosting::State;

bool hasCurrentRound(const PlayerRecord& p) {
    if (p.GrossTotal > 0) return true;
    return std::any_of(p.HoleScores.begin(), p.HoleScores.end(), [](std::int16_t s) { return s > 0; });
}

// What a posting is about: the round's holes, its whole gross and its statistics.
bool sameRound(const PlayerRecord& a, const PlayerRecord& b) {
    return a.HoleScores == b.HoleScores && roundHalfEven(a.GrossTotal) == roundHalfEven(b.GrossTotal) &&
           a.Putts == b.Putts && a.FairwaysHit == b.FairwaysHit && a.SandSaves == b.SandSaves &&
           a.GreensInRegulation == b.GreensInRegulation;
}

// The posting of the record's current round. A marker left on a record whose round was
// cleared by something that did not know of it (an older copy of the program) is read as
// the clear would have left it.
RoundPosting currentPosting(const PlayerRecord& p) {
    return hasCurrentRound(p) ? roundPosting(p) : RoundPosting{};
}

std::uint8_t statisticByte(std::int16_t v) {
    return static_cast<std::uint8_t>(std::clamp<int>(v, 0, 255));
}

std::string historyDate(const Date& d) {
    return d.mmddyy();
}

HistoryEntry statisticsOf(const PlayerRecord& p) {
    HistoryEntry e;
    e.putts = p.Putts > 0 ? p.Putts : std::int16_t{0};
    e.greens = p.GreensInRegulation;
    e.fairways = p.FairwaysHit;
    e.sandSaves = p.SandSaves;
    return e;
}

// What a history entry is rated on: its score, rating (tenths) and slope.
struct Rated {
    long long score = 0, ratingTenths = 0, slope = 0;
};

float differentialOf(const Rated& r, HandicapMethod method, int pcc) {
    const long long d = methodRow(method).differentialTenths(r.score, r.ratingTenths, r.slope, pcc);
    return static_cast<float>(static_cast<double>(d) / 10);
}

// Two nines as one eighteen-hole round: the scores and ratings summed, the slopes averaged.
Rated pairedRating(const HeldNine& first, long long adjusted, std::int16_t rating, std::int16_t slope) {
    const long long slopes = static_cast<long long>(first.slope) + slope;
    return {first.score + adjusted, static_cast<long long>(first.ratingTenths) + rating, (slopes + 1) / 2};
}

// Two nines as one eighteen-hole entry.
HistoryEntry pairedEntry(const HeldNine& first, const Rated& r, HandicapMethod method, int pcc,
                         const PlayerRecord& p) {
    HistoryEntry e = statisticsOf(p);
    e.score = clampInt16(r.score);
    e.differential = differentialOf(r, method, pcc);
    e.putts = clampInt16(static_cast<long long>(e.putts) + first.putts);
    e.greens = clampInt16(static_cast<long long>(e.greens) + first.greens);
    e.fairways = clampInt16(static_cast<long long>(e.fairways) + first.fairways);
    e.sandSaves = clampInt16(static_cast<long long>(e.sandSaves) + first.sandSaves);
    return e;
}

void closeGaps(PlayerRecord& p, std::size_t i) {
    auto shift = [i](auto& arr, auto empty) {
        for (std::size_t n = i; n + 1 < arr.size(); ++n) arr[n] = arr[n + 1];
        arr.back() = empty;
    };
    shift(p.RoundScores, std::int16_t{0});
    shift(p.RoundPutts, std::int16_t{0});
    shift(p.RoundDifferentials, 0.0f);
    FixedText<8> blankDate;
    blankDate.blank();
    shift(p.RoundDates, blankDate);
    shift(p.RoundGreens, std::int16_t{0});
    shift(p.RoundFairways, std::int16_t{0});
    shift(p.RoundSandSaves, std::int16_t{0});
}

// A held nine's day from the history's "mm-dd-yy".
void setDay(HeldNine& n, const std::string& date) {
    n.month = static_cast<std::uint8_t>(leadingNumber(date.substr(0, 2)));
    n.day = static_cast<std::uint8_t>(leadingNumber(date.substr(3, 2)));
    n.year = static_cast<std::uint8_t>(leadingNumber(date.substr(6, 2)));
}

// The posted round's entry, or its waiting nine, dated `played`. False when it was already.
bool redate(PlayerRecord& p, const RoundPosting& posting, const Date& played) {
    const std::string day = historyDate(played);
    if (posting.state == State::InHistory) {
        FixedText<8>& stored = p.RoundDates[static_cast<std::size_t>(posting.slot - 1)];
        if (stored.trimmed() == day) return false;
        stored.set(day);
        return true;
    }
    std::optional<HeldNine> n = heldNine(p);
    if (posting.state != State::Waiting || !n || n->date() == day) return false;
    setDay(*n, day);
    setHeldNine(p, n);
    return true;
}

}  // namespace

std::optional<Date> parseHistoryDate(const std::string& text) {
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    auto two = [&text](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int month = two(0), day = two(3), yy = two(6);
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return Date{yy >= 80 ? 1900 + yy : 2000 + yy, month, day};
}

std::string shownHistoryDate(const std::string& stored) {
    const std::optional<Date> d = parseHistoryDate(stored);
    return d ? shownDate(*d) : stored;
}

std::optional<Date> postedDate(const PlayerRecord& p) {
    const RoundPosting posting = currentPosting(p);
    if (posting.state == State::InHistory)
        return parseHistoryDate(p.RoundDates[static_cast<std::size_t>(posting.slot - 1)].trimmed());
    if (posting.state == State::Waiting)
        if (const std::optional<HeldNine> n = heldNine(p)) return parseHistoryDate(n->date());
    return std::nullopt;
}

PostOutcome postRound(PlayerRecord& p, const PlayerRecord& before, const CourseRecord& c,
                      HandicapMethod method, const Date& today, WhsPlayerLog* log, int pcc,
                      const std::optional<Date>& played, bool ninesAtOnce) {
    const RoundPosting prev = currentPosting(before);
    std::optional<HeldNine> held = heldNine(before);
    // A nine paired with a round that has since been cleared went with that round.
    if (prev.state == State::NotPosted && roundPosting(before).paired) held.reset();
    if (prev.state != State::NotPosted && sameRound(p, before)) {
        // Only the day may have changed: the round's own entry (or nine) takes it, and
        // nothing is posted a second time.
        const std::string wasDay = prev.state == State::InHistory && prev.slot >= 1 && prev.slot <= 20
                                       ? p.RoundDates[static_cast<std::size_t>(prev.slot - 1)].trimmed()
                                       : std::string();
        if (played && redate(p, prev, *played)) {
            // A reduction the round brought is the round's: it follows the round to its day.
            if (log && !wasDay.empty()) {
                const int score = p.RoundScores[static_cast<std::size_t>(prev.slot - 1)];
                for (WhsReduction& r : log->reductions)
                    if (r.date == wasDay && r.score == score) r.date = historyDate(*played);
            }
            return prev.state == State::Waiting ? PostOutcome::Waiting : PostOutcome::Replaced;
        }
        return PostOutcome::Unchanged;
    }
    // The round replaced was the waiting nine itself: it waits no more, and what it becomes
    // keeps the day it was first saved unless the card says another.
    std::string date = historyDate(played ? *played : today);
    if (prev.state == State::Waiting && held) {
        if (!played) date = held->date();
        held.reset();
    }

    const bool eighteen = isEighteenHoleRound(p);
    const std::optional<int> nine = nineOf(p);
    const HandicapMethodRow& m = methodRow(method);
    const bool netDoubleBogey = m.holeCap == HoleCap::NetDoubleBogey;

    // A round posted before is adjusted again as it was played: with the course handicap,
    // limit and index the player had before it, whatever its own posting has since made of
    // them. A posting that did not record the index (an older copy of the program) reads
    // it from the record, as that copy did.
    RoundPosting now;
    bool hadIndex = false;
    long long indexBefore = 0;
    if (prev.state != State::NotPosted) {
        now.courseHandicap = prev.courseHandicap;
        now.escLimit = prev.escLimit;
        hadIndex = prev.indexBeforeTenths ? prev.hadIndexBefore : hasHandicapIndex(p, method);
        indexBefore = prev.indexBeforeTenths ? *prev.indexBeforeTenths : tenthsOf(p.HandicapIndex);
    } else {
        applyStartingLimit(p, method);
        hadIndex = hasHandicapIndex(p, method);
        indexBefore = tenthsOf(p.HandicapIndex);
        now.courseHandicap = p.CourseHandicap;
        now.escLimit = p.EscLimit;
        // The limit kept in the record was chosen by the length of the round before this one
        // (or by none at all, for an index typed in); this round is adjusted with the
        // limit of its own length.
        if (!netDoubleBogey && hadIndex)
            if (const auto limit = escLimitFor(now.courseHandicap, method, eighteen)) now.escLimit = *limit;
    }
    now.indexBeforeTenths = clampInt16(indexBefore);
    now.hadIndexBefore = hadIndex;
    long long adjusted = 0;
    if (netDoubleBogey) {
        // A nine is capped with the nine's own course handicap, its strokes dealt over the
        // nine alone.
        if (nine && hadIndex) {
            const auto side = static_cast<std::size_t>(*nine - 1);
            long long par = 0;
            for (std::size_t h = side * 9; h < side * 9 + 9; ++h) par += c.Pars[h];
            const long long ch =
                whsNineCourseHandicap(indexBefore, c.Slopes[side], ratingTenths(c.Ratings[side]), par);
            adjusted = whsAdjustedGross(p, c, static_cast<int>(std::clamp(ch, -999LL, 999LL)), true, true);
        } else {
            adjusted = whsAdjustedGross(p, c, now.courseHandicap, hadIndex);
        }
    } else {
        const int reduction =
            escReduction(p.HoleScores, c, now.courseHandicap, now.escLimit, method, eighteen);
        // Rounding takes the countback fraction back off the stored gross total.
        adjusted = std::clamp<long long>(roundHalfEven(p.GrossTotal) - reduction, -100000, 100000);
    }

    std::optional<HistoryEntry> entry;
    Rated rated;
    // Under the rule since 2024 a nine is not held for a partner once the history holds 54
    // holes: it becomes an eighteen-hole differential at once, its own plus the one the
    // player's index expects of a nine. A nine already waiting is still paired.
    std::optional<long long> atOnceTenths;
    if (nine && m.ninesAtOnce && ninesAtOnce && hadIndex && !held) {
        int entries = 0;
        for (std::int16_t s : p.RoundScores)
            if (s != 0) ++entries;
        if (prev.state == State::InHistory) --entries;  // the round's own entry, posted before
        if (entries >= kNinesAtOnceAfter) {
            const auto side = static_cast<std::size_t>(*nine - 1);
            atOnceTenths =
                whsNineDifferentialTenths(adjusted, ratingTenths(c.Ratings[side]), c.Slopes[side], pcc) +
                expectedNineDifferentialTenths(indexBefore);
        }
    }
    if (atOnceTenths) {
        HistoryEntry e = statisticsOf(p);
        e.score = clampInt16(adjusted);
        e.differential = static_cast<float>(static_cast<double>(*atOnceTenths) / 10);
        entry = e;
        now.nineAtOnce = true;
    } else if (!nine) {
        HistoryEntry e = statisticsOf(p);
        e.score = clampInt16(adjusted);
        rated = {adjusted, ratingTenths(c.Ratings[2]), c.Slopes[2]};
        e.differential = differentialOf(rated, method, pcc);
        entry = e;
    } else {
        const auto side = static_cast<std::size_t>(*nine - 1);
        const std::int16_t rating = ratingTenths(c.Ratings[side]);
        const std::int16_t slope = c.Slopes[side];
        if (held) {
            rated = pairedRating(*held, adjusted, rating, slope);
            entry = pairedEntry(*held, rated, method, pcc, p);
            now.paired = true;
        } else {
            HeldNine n;
            n.score = clampInt16(std::max<long long>(adjusted, 1));
            n.ratingTenths = rating;
            n.slope = slope;
            n.side = static_cast<std::uint8_t>(*nine);
            setDay(n, date);
            n.putts = statisticByte(p.Putts);
            n.fairways = statisticByte(p.FairwaysHit);
            n.sandSaves = statisticByte(p.SandSaves);
            n.greens = statisticByte(p.GreensInRegulation);
            held = n;
        }
    }
    setHeldNine(p, held);

    if (!entry) {
        // The round now waits as a nine; an entry it had made before goes.
        if (prev.state == State::InHistory) {
            const bool indexFromRounds = selectDifferentials(p, method).used > 0;
            closeGaps(p, static_cast<std::size_t>(prev.slot - 1));
            if (p.GamesPlayed > 0) --p.GamesPlayed;
            updateAfterRemoval(p, c, method, indexFromRounds, log, today);
        }
        now.state = State::Waiting;
        setRoundPosting(p, now);
        return PostOutcome::Waiting;
    }

    PostOutcome outcome = PostOutcome::Posted;
    now.state = State::InHistory;
    if (m.keepsPlayerLog && log) {
        // A round posted again brings its own reduction anew.
        if (prev.state == State::InHistory && prev.slot >= 1 && prev.slot <= 20) {
            const auto i = static_cast<std::size_t>(prev.slot - 1);
            const std::string was = p.RoundDates[i].trimmed();
            const int wasScore = p.RoundScores[i];
            std::erase_if(log->reductions,
                          [&](const WhsReduction& r) { return r.date == was && r.score == wasScore; });
            if (!played) date = was;
        }
        if (hadIndex) {
            const int r = atOnceTenths ? exceptionalReductionOf(indexBefore, *atOnceTenths)
                                       : exceptionalReductionTenths(indexBefore, rated.score,
                                                                    rated.ratingTenths, rated.slope, pcc);
            if (r > 0) log->reductions.push_back({date, entry->score, r});
        }
    }
    if (prev.state == State::InHistory) {
        replaceHistory(p, prev.slot, *entry);
        if (played) p.RoundDates[static_cast<std::size_t>(prev.slot - 1)].set(date);
        now.slot = prev.slot;
        outcome = PostOutcome::Replaced;
    } else {
        pushHistory(p, *entry, date);
        now.slot = 1;
        p.GamesPlayed = clampInt16(static_cast<long long>(p.GamesPlayed) + 1);
    }
    setRoundPosting(p, now);
    if (p.RoundScores[static_cast<std::size_t>(m.firstIndexSlot - 1)] != 0)
        recomputeHandicap(p, c, method, eighteen, log, today);
    return outcome;
}

void forgetPosting(PlayerRecord& p) {
    if (roundPosting(p).paired) setHeldNine(p, std::nullopt);
    setRoundPosting(p, RoundPosting{});
}

void postingAfterRemoval(PlayerRecord& p, int slot) {
    RoundPosting r = roundPosting(p);
    if (r.state != State::InHistory || slot > r.slot) return;
    if (slot < r.slot) {
        --r.slot;
        setRoundPosting(p, r);
        return;
    }
    // The entry was the round's own: a nine paired into it goes with it.
    if (r.paired) setHeldNine(p, std::nullopt);
    setRoundPosting(p, RoundPosting{});
}

std::optional<HeldNine> waitingNine(const PlayerRecord& p) {
    // A paired nine is in the history already, inside its pair's entry.
    if (roundPosting(p).paired) return std::nullopt;
    return heldNine(p);
}

std::string waitingNineText(const HeldNine& n) {
    return std::string("Waiting nine: ") + (n.side == 1 ? "front" : "back") + " " + std::to_string(n.score) +
           " on " + shownHistoryDate(n.date());
}

}  // namespace parvane
