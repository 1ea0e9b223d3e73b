/*
 * Ranks groups by the sum of their members' cards or by their best ball, and lays the ranking out
 * for a grid and for the printer. computeBestBallFor scores the roster, gathers the cards into one
 * GroupNight per group, lets completeGroups apply the absent rule, then totals, sorts and attaches
 * the members. writeBestBallGrid and printBestBall work from the finished BestBallResult alone, so
 * whatever they show has to be settled there first.
 */
#include "results/best_ball.h"

#include <algorithm>

#include "report/printout.h"
#include "results/absent.h"
#include "results/group_buckets.h"
#include "results/nines.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

std::string titleWord(bool bestBall) {
    return bestBall ? " Best Ball " : " Standard ";
}

}  // namespace

BestBallResult computeBestBall(const EngineInput& in) {
    return computeBestBallFor(in, in.league.options);
}

BestBallResult computeBestBallFor(const EngineInput& in, const LeagueOptions& options) {
    BestBallResult r;
    r.bestBall = in.selection.format == Format::BestBall;
    r.basis = in.selection.basis;
    const bool gross = in.gross();
    Roster roster = readRoster(in);
    const CardTerms terms =
        scoreRosterFor(in.league, in.players(), roster, in.selection.format, in.selection.grouping, options);
    // Decides whether the handicap column is headed PH or HC in both the grid and the print.
    r.playingHandicap = terms.allowance.percent != 100;
    if (!gross) r.allowanceNote = allowanceNote(terms.allowance);
    // A nine is ranked apart only on an eighteen-hole night.
    const bool ninesApart = terms.nines == Nines::Eighteen;

    const int maxGroup = roster.highestGroup();
    const GroupBuckets everyone = roster.byGroup();

    using Rule = LeagueOptions::AbsentRule;
    const Rule rule = options.Absent;
    // The cards each group returned, as the format counts them: best ball takes hole scores,
    // the standard total the players' own totals (a total alone included).
    std::vector<GroupNight> nights;
    std::vector<std::string> absentees;
    // Groups count from 1, so a player with a lower group number is in no group here. Going
    // upwards also sets the order in which groups level in the ranking will stand.
    for (int g = 1; g <= maxGroup; ++g) {
        GroupNight cards;
        cards.group = g;
        for (int k : everyone.group(g)) {
            const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
            ++cards.members;
            // An absentee adds no card, but the count made here is what the absent rule fills up
            // later.
            if (p.inPlay && !p.hasRound) {
                ++cards.absent;
                absentees.push_back(p.name.trimmedRight());
                continue;
            }
            // On an eighteen-hole night a nine-hole card is kept out of the standard total, where
            // its few strokes would pass for a low score. Best ball needs no such test, as it
            // compares hole by hole.
            const bool counts =
                r.bestBall ? p.countedOnHoles() : p.counted() && !(ninesApart && isNineHoleCard(p.holes));
            if (!counts) continue;
            CountedCard c;
            c.holeScores = p.holeScores;
            // For best ball the total starts at 0 and grows with the holes played below, so that
            // the best-cards rule has a total to sort by.
            c.total = r.bestBall ? 0 : roundToInt16(gross ? p.grossTotal : p.netTotal);
            const auto& values = gross ? p.holes : p.netHoles;
            for (std::size_t h = 0; h < 18; ++h) {
                // Whether a hole was played is its gross: a net may be 0 or less.
                c.played[h] = p.holes[h] >= 1;
                if (c.played[h]) c.values[h] = values[h];
                if (r.bestBall && c.played[h]) c.total += values[h];
            }
            cards.cards.push_back(c);
        }
        nights.push_back(std::move(cards));
    }
    std::vector<int> returned;
    // Taken before completeGroups adds or drops cards, because the result tells how many cards
    // were handed in. completeGroups leaves the order of the groups alone, so returned[i] still
    // belongs to nights[i]. `fewest` is taken here for the same reason.
    for (const GroupNight& g : nights) returned.push_back(static_cast<int>(g.cards.size()));
    const int fewest = fewestCards(nights);
    if (rule != Rule::None) {
        completeGroups(nights, rule, options.AbsentPenalty, leaguePars(terms.course.Pars, terms.nines));
        r.absentNote = absentNote(absentees, rule, options.AbsentPenalty, fewest);
    }

    int most = 0;
    for (std::size_t i = 0; i < nights.size(); ++i) {
        const GroupNight& g = nights[i];
        // A group that returned no card is left out of the ranking altogether.
        if (returned[i] == 0) continue;
        BestBallGroup e;
        e.group = static_cast<std::int16_t>(g.group);
        e.cards = returned[i];
        // A group the rule could not complete (the partner's rule in a larger group) is left
        // to the older ranking, below the completed ones.
        e.incomplete =
            rule != Rule::None && rule != Rule::BestCards && g.absent > 0 &&
            std::none_of(g.cards.begin(), g.cards.end(), [](const CountedCard& c) { return c.standIn; });
        most = std::max(most, e.cards);
        std::array<long long, 18> sums{};
        long long total = 0;
        if (!r.bestBall) {
            // The sums of the holes only when every card counted has them.
            bool holesOfAll = true;
            for (const CountedCard& c : g.cards) {
                // The total comes from the cards' totals and not from the holes, since a card may
                // hold a total alone. One such card sets the group's hole values to 0, which print
                // as blanks.
                total += c.total;
                holesOfAll = holesOfAll && c.holeScores;
                for (std::size_t h = 0; h < 18; ++h)
                    if (c.played[h]) sums[h] += c.values[h];
            }
            for (std::size_t h = 0; h < 18; ++h) e.holeValues[h] = holesOfAll ? clampInt16(sums[h]) : 0;
            e.total = clampInt16(total);
            r.groups.push_back(std::move(e));
            continue;
        }
        // An unplayed hole is no score, never the group's best.
        e.holeValues.fill(UnplayedBestBall);
        for (const CountedCard& c : g.cards) {
            total += c.penalty;
            for (std::size_t h = 0; h < 18; ++h)
                if (c.played[h] && c.values[h] < e.holeValues[h]) e.holeValues[h] = clampInt16(c.values[h]);
        }
        for (std::size_t h = 0; h < 18; ++h)
            if (e.holeValues[h] < UnplayedBestBall) total += e.holeValues[h];
        e.total = clampInt16(total);
        r.groups.push_back(std::move(e));
    }
    // With a rule the groups' cards are complete and rank on their totals alone; without one
    // a group with absentees never wins on a smaller sum.
    const bool byCards = !r.bestBall;
    const bool completed = rule != Rule::None;
    // With a rule, completed groups come first, by lowest total. Without one, a standard sort puts
    // more cards first, so 4 cards at 300 stand above 3 cards at 220; best ball goes by total
    // alone. Incomplete groups are ordered among themselves as if there were no rule. Groups level
    // on all of this keep their order by group number.
    std::stable_sort(r.groups.begin(), r.groups.end(),
                     [byCards, completed](const BestBallGroup& a, const BestBallGroup& b) {
                         if (completed && a.incomplete != b.incomplete) return b.incomplete;
                         const bool cardsFirst = byCards && (!completed || a.incomplete);
                         if (cardsFirst && a.cards != b.cards) return a.cards > b.cards;
                         return a.total < b.total;
                     });
    // Needs `most` from all the groups, so it cannot be done while they are being built. With a
    // best turnout of 4, a best ball group with 3 cards is short and shows "PLAYERS: 3 OF 4",
    // unless a rule has completed it.
    for (BestBallGroup& e : r.groups) {
        e.mostCards = most;
        e.short_ = r.bestBall && (rule == Rule::None || e.incomplete) && e.cards < most;
    }

    for (BestBallGroup& e : r.groups) {
        // The members come from the roster and not from the cards, so absentees and players whose
        // card did not count are listed too.
        for (int k : everyone.group(e.group)) {
            const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
            GroupMember m = groupMemberOf(p, gross);
            // The handicap the net was worked with, so that gross - handicap = net.
            m.handicap =
                static_cast<std::int16_t>(workedHandicap(p.grossTotal, p.netTotal, p.courseHandicap));
            if (p.hasRound) m.courseHandicap = p.roundCourseHandicap;
            m.net = roundToInt16(p.netTotal);
            e.members.push_back(m);
        }
    }
    return r;
}

std::string bestBallCaption(const BestBallResult& r) {
    return join({modeWord(r.basis), " Sort -", titleWord(r.bestBall), " Group Total "});
}

std::string bestBallHeading(const BestBallResult& r) {
    return join({titleWord(r.bestBall), " Group Total "});
}

// Both sets are static because a reference is returned, and printBestBall uses it for the whole
// run.
const ColumnHeader& bestBallContinuationColumns(bool playingHandicap) {
    static const ColumnHeader columns{
        "   NAME                                                             GRS HC NET",
        "   ----                                                             --- -- ---"};
    static const ColumnHeader playing{
        "   NAME                                                             GRS PH NET",
        "   ----                                                             --- -- ---"};
    return playingHandicap ? playing : columns;
}

void writeBestBallGrid(const BestBallResult& r, ResultGrid& grid) {
    const bool gross = r.basis == Basis::Gross;
    if (r.playingHandicap) grid.set(0, 4, "PH");
    // A member without a round has no course handicap here and does not ask for the wider column.
    const auto differs = [](const GroupMember& m) {
        return m.courseHandicap && *m.courseHandicap != m.handicap;
    };
    if (std::any_of(r.groups.begin(), r.groups.end(), [&](const BestBallGroup& e) {
            return std::any_of(e.members.begin(), e.members.end(), differs);
        }))
        grid.setColumnWidth(4, 760);  // room for "14 (15)"
    // Row 0 holds the headings, and `row` is raised before a member is written. A first group of
    // two fills rows 1 and 2, its summary row 3, row 4 stays empty and the next group starts in
    // row 5. A note after the last group likewise follows an empty row.
    int row = 0;
    for (const BestBallGroup& e : r.groups) {
        for (const GroupMember& m : e.members) writeGroupMemberRow(grid, ++row, m.name.padded(), m);
        ++row;
        std::string summary = join({"SUMMARY", " GROUP ", " ", plainInteger(e.group)});
        if (!r.bestBall) summary += join({"   CARDS: ", plainInteger(e.cards)});
        if (e.short_)
            summary += join({"   PLAYERS: ", plainInteger(e.cards), " OF ", plainInteger(e.mostCards)});
        grid.set(row, 2, summary);
        // The total goes under the column it was ranked by, gross in 3 or net in 5; the other one
        // is cleared.
        grid.set(row, 3, gross ? plainInteger(e.total) : "");
        grid.set(row, 4, "  ");
        grid.set(row, 5, gross ? "" : fmtint(e.total, 3));
        ++row;  // the empty row after the summary
    }
    if (!r.allowanceNote.empty()) grid.set(++row, 2, r.allowanceNote);
    if (!r.absentNote.empty()) grid.set(++row, 2, r.absentNote);
}

void printBestBall(const BestBallResult& r, Printout& p) {
    const bool gross = r.basis == Basis::Gross;
    auto check = [&] { pagecheck(p, bestBallContinuationColumns(r.playingHandicap), BestBallBreakAt); };
    for (const BestBallGroup& e : r.groups) {
        // The same condition decides below whether the second line is printed; the two must change
        // together, or the room asked for will not match the lines.
        const bool under = !r.bestBall || e.short_;
        // The summary, the line under it if there is one, and the members' own lines: a standard
        // group of four members at one line each asks for 6. The empty line after the group is not
        // counted.
        int lines = under ? 2 : 1;
        for (const GroupMember& m : e.members) lines += memberLines(m);
        keepTogether(p, bestBallContinuationColumns(r.playingHandicap), lines, BestBallBreakAt);
        // Should the page still turn among the members, the new page's heading names the group
        // they belong to. After the summary the plain heading is used again.
        const ColumnHeader inBlock = continuedUnder(bestBallContinuationColumns(r.playingHandicap),
                                                    join({" GROUP ", plainInteger(e.group)}));
        for (const GroupMember& m : e.members) {
            printGroupMember(p, m);
            pagecheck(p, inBlock, BestBallBreakAt);
        }
        setbold(p, 1);
        p.print(join({" ", fmtint(e.group, 3), " ", "SUMMARY "}));
        // A hole value of 0 prints as three blanks, so the later holes and the total stay in their
        // columns.
        for (std::int16_t h : e.holeValues) p.print(fmtint(h, 3));
        // The total stands under GRS on a gross sort, seven blanks further under NET on a net one.
        p.print(join({" ", gross ? "" : "       ", fmtint(e.total, 3)}));
        setbold(p, 0);
        p.endLine();
        check();
        // The line has no room left: what the total is made of goes under it.
        if (!r.bestBall || e.short_) {
            p.print(r.bestBall
                        ? join({"      PLAYERS: ", plainInteger(e.cards), " OF ", plainInteger(e.mostCards)})
                        : join({"      CARDS: ", plainInteger(e.cards)}));
            p.endLine();
            check();
        }
        p.endLine();
        check();
    }
    // Notes are printed after the last group, the allowance in bold and the absentees in plain
    // type, with a page check after each.
    if (!r.allowanceNote.empty()) {
        setbold(p, 1);
        p.printAt(3, r.allowanceNote);
        setbold(p, 0);
        p.endLine();
        check();
    }
    if (!r.absentNote.empty()) {
        p.printAt(3, r.absentNote);
        p.endLine();
        check();
    }
}

}  // namespace parvane
