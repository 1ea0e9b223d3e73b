/*
 * Turns a player's stored handicap record into text that shows how the index came about.
 * explainIndex picks the row of the method table and calls its explain function, which returns an
 * IndexExplanation with the main line, the counting slots and, under WHS, the detail lines;
 * explainIndex then appends lines for a plus or scratch index and for a nine scored at once. The
 * figures come from the same selection functions the handicap update uses, and the player record
 * is only read. Lines are UTF-8 with a true minus and multiplication sign, which plainLine turns
 * into plain characters for print.
 */
#include "handicap/handicap_explain.h"

#include <algorithm>
#include <cmath>

#include "handicap/round_posting.h"
#include "handicap/whs.h"
#include "storage/numbers.h"

namespace parvane {
namespace {

// The sign is written here and only the size goes to oneDecimal, so a negative figure gets the
// typographic minus and a positive one a plus: -20 gives "−2.0", 10 gives "+1.0". A zero would
// read "+0.0", so the table adjustment is tested for zero before the call.
std::string signedTenths(long long t) {
    return (t < 0 ? "\u2212" : "+") +
           oneDecimal(static_cast<float>(static_cast<double>(t < 0 ? -t : t) / 10));
}

std::string tenthsText(long long t) {
    return oneDecimal(static_cast<float>(static_cast<double>(t) / 10));
}

}  // namespace

// Works from whsIndexOf, as recomputeWhs does, so with the same log and date the explanation and
// the stored index agree. Without an index it returns early, with no slots, no details and index
// 0.
IndexExplanation explainWhsIndex(const HandicapMethodRow& m, const PlayerRecord& p, const WhsPlayerLog* log,
                                 const Date& today) {
    IndexExplanation e;
    for (std::int16_t s : p.RoundScores)
        if (s != 0) ++e.rounds;
    // The date decides which logged indexes can serve as the low index, so a later day could show
    // other caps than those behind the stored figure.
    const Date asOf = log && !log->indexes.empty() ? log->indexes.back().date : today;
    const WhsIndex w = whsIndexOf(p, log, asOf);
    e.countable = static_cast<int>(w.countable.size());
    if (!w.hasIndex()) {
        // A stored 0 means no index unless the scratch mark is set, so the mark has to be asked as
        // well.
        const bool standing = p.HandicapIndex != 0 || scratchIndexMarked(p);
        std::string line = std::string(standing ? "No index from the rounds yet: " : "No index yet: ") +
                           std::to_string(e.countable) + " of " + std::to_string(m.firstIndexSlot) +
                           " rounds (WHS)";
        if (standing) line += "; the stored " + indexText(p.HandicapIndex) + " stands";
        e.line = line;
        return e;
    }
    e.countingSlots = w.usedSlots();
    e.index = static_cast<float>(static_cast<double>(w.indexTenths()) / 10);
    std::string line = "Index " + indexText(e.index) + " (WHS, the league's WHS-style index): the lowest " +
                       std::to_string(w.row.used) + " of " + std::to_string(e.countable) +
                       " differentials, averaged";
    if (w.row.adjustment != 0) line += ", " + signedTenths(w.row.adjustment);
    // Exact float comparison works here because recomputeWhs makes the stored figure from whole
    // tenths by the same conversion; equal tenths give equal floats.
    if (p.HandicapIndex != e.index) line += "; stored: " + indexText(p.HandicapIndex);
    e.line = line;

    std::string row = "Table row: " + std::to_string(std::min(e.countable, 20)) + " differentials, lowest " +
                      std::to_string(w.row.used) + " averaged";
    row += w.row.adjustment != 0 ? ", adjustment " + signedTenths(w.row.adjustment) : ", no adjustment";
    // This is the table's figure before the caps, so it can be higher than the index in the main
    // line.
    row += " = " + tenthsText(w.tableTenths);
    // The 54.0 is written out in the text and must be kept in step with kWhsMaximumIndexTenths.
    if (w.tableTenths == kWhsMaximumIndexTenths) row += " (at most 54.0)";
    e.details.push_back(row);
    if (log) {
        for (const WhsReduction& r : log->reductions) {
            // Only reductions whose round is still held count.
            if (slotOfReduction(p, r))
                e.details.push_back("Exceptional score " + std::to_string(r.score) + " on " + r.date + ": " +
                                    signedTenths(-r.tenths) + " on it and every older differential");
        }
    }
    // The soft cap is named first and the hard cap takes its share from what is left. With a low
    // index of 10.0 and a table figure of 20.0, a soft cap of 3.5 leaves 16.5 and a hard cap of
    // 1.5 more leaves 15.0, which is 5.0 above the low.
    if (w.low) {
        std::string low = "Low index " +
                          indexText(static_cast<float>(static_cast<double>(w.low->tenths) / 10)) + " on " +
                          w.low->date.mmddyy();
        if (w.caps.softTenths > 0)
            low += "; soft cap took " + tenthsText(w.caps.softTenths) + " off " + tenthsText(w.tableTenths);
        if (w.caps.hardTenths > 0)
            low += "; hard cap took " + tenthsText(w.caps.hardTenths) + " more (at most 5.0 above the low)";
        if (w.caps.softTenths == 0 && w.caps.hardTenths == 0) low += "; no cap applies";
        e.details.push_back(low);
    } else if (e.countable >= 20) {
        e.details.push_back("No low index logged in the last 365 days yet: no cap");
    } else {
        e.details.push_back("Caps apply from 20 differentials on");
    }
    return e;
}

std::string oneDecimal(float v) {
    // A damaged file can hold any float; beyond this no tenth would fit a whole number.
    if (!std::isfinite(v) || std::fabs(v) > 1e9f) return "?";
    // Whole tenths, so the text never depends on the desktop's locale.
    const long long tenths = roundHalfEven(static_cast<double>(v) * 10);
    // The sign is split off first because -5 / 10 is 0 and would lose it: -0.5 becomes -5 tenths
    // and prints "-0.5". A value that rounds to zero tenths, such as -0.04, prints "0.0" without a
    // minus.
    const long long whole = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

std::string officialIndexLine(const PlayerRecord& p) {
    const bool none = p.HandicapIndex == 0 && !scratchIndexMarked(p);
    if (none)
        return "The league keeps official indexes: none is imported or typed for this player yet, and "
               "the rounds do not make one";
    return "Official index " + indexText(p.HandicapIndex) +
           " as imported or typed: it counts; the rounds are posted and their differentials shown, but "
           "they do not change it";
}

// Takes the history slot counted from 1, not an array index; false for every slot while there is
// no index.
bool IndexExplanation::counts(int slot) const {
    return std::find(countingSlots.begin(), countingSlots.end(), slot) != countingSlots.end();
}

std::string plainLine(std::string text) {
    auto swap = [&text](std::string_view from, std::string_view to) {
        // The search resumes after the inserted text, so a replacement is never scanned again and
        // the loop ends.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    // These are the two special signs the explanation lines use; a new one in a line needs its own
    // swap here.
    swap("\u00d7", "x");
    swap("\u2212", "-");
    return text;
}

// What a plus or scratch index means for the player's strokes, in words.
void explainPlusAndScratch(const PlayerRecord& p, const HandicapMethodRow& m, IndexExplanation& e) {
    const bool whs = m.holeCap == HoleCap::NetDoubleBogey;
    // Plus indexes are stored negative. The finite test keeps a damaged negative infinity from
    // being explained as a plus index.
    if (p.HandicapIndex < 0 && std::isfinite(p.HandicapIndex))
        e.details.push_back("Plus index " + indexText(p.HandicapIndex) + ", course handicap " +
                            handicapText(p.CourseHandicap) +
                            ": strokes are given back, from the easiest hole (stroke index 18) up" +
                            (whs ? ", and net double bogey follows them" : ""));
    else if (scratchIndexMarked(p))
        e.details.push_back(std::string("Index 0.0 typed as a scratch index, not left blank") +
                            (whs ? ": net double bogey (par + 2) from the first round" : ""));
}

IndexExplanation explainIndex(const PlayerRecord& p, HandicapMethod method, const WhsPlayerLog* log,
                              const Date& today) {
    const HandicapMethodRow& m = methodRow(method);
    // The method's explanation comes first because it creates the result; the later lines are
    // appended to its details, even when it found no index.
    IndexExplanation e = m.explain(m, p, log, today);
    explainPlusAndScratch(p, m, e);
    // A nine scored at once says how its eighteen-hole differential came about.
    const RoundPosting posting = roundPosting(p);
    // The slot and the index before the round are used below, so the round must still be in the
    // history and that index must be known.
    if (m.ninesAtOnce && posting.state == RoundPosting::State::InHistory && posting.nineAtOnce &&
        posting.indexBeforeTenths) {
        const auto i = static_cast<std::size_t>(posting.slot - 1);
        // The history holds only the eighteen-hole total, so the nine's own part is found by
        // subtraction and the printed sum always adds up. With 8.5 expected and a total of 19.0,
        // the nine-hole differential reads 10.5.
        const long long expected = expectedNineDifferentialTenths(*posting.indexBeforeTenths);
        const long long total = tenthsOf(p.RoundDifferentials[i]);
        e.details.push_back(
            "Nine holes " + std::to_string(p.RoundScores[i]) + " on " + p.RoundDates[i].trimmed() +
            " scored at once: its nine-hole differential " + tenthsText(total - expected) + " + " +
            tenthsText(expected) + " expected of a nine at index " +
            indexText(static_cast<float>(static_cast<double>(*posting.indexBeforeTenths) / 10)) +
            " (0.52 \u00d7 index + 1.2) = " + tenthsText(total));
    }
    return e;
}

// Serves both USGA and RCGA; the log and date are there only to fit the signature shared by the
// table rows.
IndexExplanation explainAveragedIndex(const HandicapMethodRow& m, const PlayerRecord& p, const WhsPlayerLog*,
                                      const Date&) {
    IndexExplanation e;
    for (std::int16_t s : p.RoundScores)
        if (s != 0) ++e.rounds;
    const IndexSelection sel = selectDifferentials(p, m.method);
    e.countable = static_cast<int>(sel.countable.size());

    if (sel.used == 0) {
        // An index typed on the player form, or left from before rounds were removed, stands
        // until the rounds give one.
        const bool standing = p.HandicapIndex != 0 || scratchIndexMarked(p);
        std::string line = std::string(standing ? "No index from the rounds yet: " : "No index yet: ") +
                           std::to_string(e.countable) + " of " + std::to_string(m.firstIndexSlot) +
                           " rounds";
        // Rounds whose differential cannot be counted explain a shortfall: six rounds with four
        // countable read "4 of 5 rounds (2 rounds have no differential)".
        const int without = e.rounds - e.countable;
        if (without > 0)
            line += " (" + std::to_string(without) + (without == 1 ? " round has" : " rounds have") +
                    " no differential)";
        if (standing) line += "; the stored " + indexText(p.HandicapIndex) + " stands";
        e.line = line;
        return e;
    }

    e.countingSlots = sel.usedSlots();
    // With five differentials only the lowest counts: 8.2 is 82 tenths, 82 x 96 / 100 is 78.72,
    // rounded down to 78, so the index is 7.8.
    e.index = static_cast<float>(static_cast<double>(sel.indexTenths()) / 10);
    std::string line = "Index " + indexText(e.index) + " (" + m.name + "): the lowest " +
                       std::to_string(sel.used) + " of " + std::to_string(e.countable) +
                       " differentials, averaged, \u00d7 0.96";
    // Only a figure above the maximum is called capped; one that lands exactly on 40.4 is not.
    if (sel.uncappedIndexTenths > sel.maximumTenths) line += ", capped at " + tenthsText(sel.maximumTenths);
    // The player form can set an index by hand after the rounds gave theirs.
    if (p.HandicapIndex != e.index) line += "; stored: " + indexText(p.HandicapIndex);
    e.line = line;
    return e;
}

}  // namespace parvane
