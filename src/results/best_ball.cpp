#include "results/best_ball.h"

#include <algorithm>

#include "report/printout.h"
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
    r.playingHandicap = terms.allowance.percent != 100;
    if (!gross) r.allowanceNote = allowanceNote(terms.allowance);
    // A nine is ranked apart only on an eighteen-hole night.
    const bool ninesApart = terms.nines == Nines::Eighteen;

    const int maxGroup = roster.highestGroup();
    const GroupBuckets counted = roster.countedOnHolesByGroup();
    const GroupBuckets everyone = roster.byGroup();

    int most = 0;
    for (int g = 1; g <= maxGroup; ++g) {
        if (!r.bestBall) {
            // The players' own totals: what every card handed in has, holes or not.
            BestBallGroup e;
            e.group = static_cast<std::int16_t>(g);
            std::array<long long, 18> sums{};
            long long total = 0;
            bool holesOfAll = true;
            for (int k : everyone.group(g)) {
                const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
                if (!p.counted() || (ninesApart && isNineHoleCard(p.holes))) continue;
                ++e.cards;
                total += roundToInt16(gross ? p.grossTotal : p.netTotal);
                holesOfAll = holesOfAll && p.holeScores;
                const auto& values = gross ? p.holes : p.netHoles;
                for (std::size_t h = 0; h < 18; ++h)
                    if (p.holes[h] >= 1) sums[h] += values[h];
            }
            if (e.cards == 0) continue;
            for (std::size_t h = 0; h < 18; ++h) e.holeValues[h] = holesOfAll ? clampInt16(sums[h]) : 0;
            e.total = clampInt16(total);
            r.groups.push_back(std::move(e));
            continue;
        }
        const auto members = counted.group(g);
        if (members.empty()) continue;
        BestBallGroup e;
        e.group = static_cast<std::int16_t>(g);
        e.cards = static_cast<int>(members.size());
        most = std::max(most, e.cards);
        std::array<long long, 18> sums{};
        e.holeValues.fill(r.bestBall ? UnplayedBestBall : 0);
        for (int k : members) {
            const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
            const auto& values = gross ? p.holes : p.netHoles;
            for (std::size_t h = 0; h < 18; ++h) {
                // An unplayed hole is no score, never the group's best. Whether it was played
                // is its gross: a net may be 0 or less.
                if (p.holes[h] < 1) continue;
                if (r.bestBall)
                    e.holeValues[h] = std::min(e.holeValues[h], values[h]);
                else
                    sums[h] += values[h];
            }
        }
        long long total = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            if (!r.bestBall) e.holeValues[h] = clampInt16(sums[h]);
            if (!r.bestBall || e.holeValues[h] < UnplayedBestBall) total += e.holeValues[h];
        }
        e.total = clampInt16(total);
        r.groups.push_back(std::move(e));
    }
    const bool byCards = !r.bestBall;
    std::stable_sort(r.groups.begin(), r.groups.end(),
                     [byCards](const BestBallGroup& a, const BestBallGroup& b) {
                         if (byCards && a.cards != b.cards) return a.cards > b.cards;
                         return a.total < b.total;
                     });
    for (BestBallGroup& e : r.groups) {
        e.mostCards = most;
        e.short_ = r.bestBall && e.cards < most;
    }

    for (BestBallGroup& e : r.groups) {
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
    const auto differs = [](const GroupMember& m) {
        return m.courseHandicap && *m.courseHandicap != m.handicap;
    };
    if (std::any_of(r.groups.begin(), r.groups.end(), [&](const BestBallGroup& e) {
            return std::any_of(e.members.begin(), e.members.end(), differs);
        }))
        grid.setColumnWidth(4, 760);  // room for "14 (15)"
    int row = 0;
    for (const BestBallGroup& e : r.groups) {
        for (const GroupMember& m : e.members) writeGroupMemberRow(grid, ++row, m.name.padded(), m);
        ++row;
        std::string summary = join({"SUMMARY", " GROUP ", " ", plainInteger(e.group)});
        if (!r.bestBall) summary += join({"   CARDS: ", plainInteger(e.cards)});
        if (e.short_)
            summary += join({"   PLAYERS: ", plainInteger(e.cards), " OF ", plainInteger(e.mostCards)});
        grid.set(row, 2, summary);
        grid.set(row, 3, gross ? plainInteger(e.total) : "");
        grid.set(row, 4, "  ");
        grid.set(row, 5, gross ? "" : fmtint(e.total, 3));
        ++row;  // the empty row after the summary
    }
    if (!r.allowanceNote.empty()) grid.set(++row, 2, r.allowanceNote);
}

void printBestBall(const BestBallResult& r, Printout& p) {
    const bool gross = r.basis == Basis::Gross;
    auto check = [&] { pagecheck(p, bestBallContinuationColumns(r.playingHandicap), BestBallBreakAt); };
    for (const BestBallGroup& e : r.groups) {
        const bool under = !r.bestBall || e.short_;
        int lines = under ? 2 : 1;
        for (const GroupMember& m : e.members) lines += memberLines(m);
        keepTogether(p, bestBallContinuationColumns(r.playingHandicap), lines, BestBallBreakAt);
        const ColumnHeader inBlock = continuedUnder(bestBallContinuationColumns(r.playingHandicap),
                                                    join({" GROUP ", plainInteger(e.group)}));
        for (const GroupMember& m : e.members) {
            printGroupMember(p, m);
            pagecheck(p, inBlock, BestBallBreakAt);
        }
        setbold(p, 1);
        p.print(join({" ", fmtint(e.group, 3), " ", "SUMMARY "}));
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
    if (!r.allowanceNote.empty()) {
        setbold(p, 1);
        p.printAt(3, r.allowanceNote);
        setbold(p, 0);
        p.endLine();
        check();
    }
}

}  // namespace parvane
