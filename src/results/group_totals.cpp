/*
 * Adds up the Callaway or Hidden Hole cards of each group and ranks the groups. computeGroupTotals
 * runs the chosen calculation, reads the roster, totals the counting cards by group and then
 * attaches the members to each ranked total. The grid and print writers walk those finished
 * entries, each giving the members first and the group's summary after them.
 */
#include "results/group_totals.h"

#include <algorithm>

#include "report/printout.h"
#include "results/callaway.h"
#include "results/group_buckets.h"
#include "results/hidden_hole.h"
#include "results/nines.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

std::string titleWord(Format format) {
    return format == Format::Callaway ? " Callaway " : " Hidden Hole ";
}

std::int16_t netOf(const RosterPlayer& p, bool callaway) {
    return roundToInt16(callaway ? p.callawayNet : p.hiddenHoleNet);
}

}  // namespace

GroupTotalsResult computeGroupTotals(const EngineInput& in) {
    GroupTotalsResult r;
    // Any format other than Callaway is handled as Hidden Hole from here on, so the rest of the
    // code has two cases only.
    r.format = in.selection.format == Format::Callaway ? Format::Callaway : Format::HiddenHole;
    r.basis = in.selection.basis;
    const bool callaway = r.format == Format::Callaway;
    const LeagueOptions& options = in.league.options;
    // The nets are totalled from the records they are left in.
    if (callaway)
        calccallaway(in, options.LeagueNines);
    else
        calchidden(in);
    // The roster must be read after the calculation above, since netOf takes the nets from it.
    Roster roster = readRoster(in);
    // A nine-hole league's gross is of its nine; a nine is ranked apart only on eighteen holes.
    const CardTerms terms =
        scoreRosterFor(in.league, in.players(), roster, in.selection.format, in.selection.grouping, options);
    // When this is false, no card is left out for having only nine holes.
    const bool ninesApart = terms.nines == Nines::Eighteen;

    const int maxGroup = roster.highestGroup();
    // Two groupings are kept: `counted` feeds the totals and `everyone` the member lists, so a
    // group can list more players than it has cards.
    const GroupBuckets counted = roster.countedOnHolesByGroup();
    const GroupBuckets everyone = roster.byGroup();

    // Groups are entered in ascending order, so a table that is full holds the lowest group
    // numbers that count.
    GroupTable table;
    // Indexed by group number directly, hence the extra element; slot 0 stays unused.
    std::vector<int> cards(static_cast<std::size_t>(maxGroup) + 1, 0);
    for (int g = 1; g <= maxGroup; ++g) {
        const auto members = counted.group(g);
        long long total = 0;
        for (int k : members) {
            const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
            if (ninesApart && isNineHoleCard(p.holes)) continue;
            ++cards[static_cast<std::size_t>(g)];
            // Each figure is rounded before it is added, so the total is built from the same whole
            // numbers the member lines show.
            total += in.gross() ? roundToInt16(p.grossTotal) : netOf(p, callaway);
        }
        // A group without a counting card is not entered; its total of 0 would otherwise sort
        // ahead of real scores.
        if (cards[static_cast<std::size_t>(g)] > 0) table.append(total, g);
    }
    table.sortAscending();

    for (const GroupTotal& t : table.entries()) {
        GroupTotalEntry e{t.group, t.total, 0, cards[static_cast<std::size_t>(t.group)], {}};
        long long reduction = 0;
        for (int k : everyone.group(t.group)) {
            const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
            // The holes shown are gross in a net result too; only the net figure comes from the
            // format.
            GroupMember m = groupMemberOf(p, true);
            m.handicap = callaway ? p.callawayDeduction : p.hiddenHoleHandicap;
            m.net = netOf(p, callaway);
            e.members.push_back(m);
            if (callaway) reduction += p.doubleParReduction;
        }
        e.reduction = clampInt16(reduction);
        r.groups.push_back(std::move(e));
    }
    // More cards rank first, whatever the total: 310 from 4 cards stands above 240 from 3. The
    // sort has to be stable so that groups with equal cards keep the ascending order of totals
    // from the table.
    std::stable_sort(r.groups.begin(), r.groups.end(),
                     [](const GroupTotalEntry& a, const GroupTotalEntry& b) { return a.cards > b.cards; });
    return r;
}

std::string groupTotalsCaption(const GroupTotalsResult& r) {
    return join({modeWord(r.basis), " Sort -", titleWord(r.format), "Group Total "});
}

std::string groupTotalsHeading(const GroupTotalsResult& r) {
    return join({titleWord(r.format), "Group Total "});
}

// Writing starts at row 1. A group of 4 fills rows 1 to 4, its summary is row 5, row 6 stays empty
// and the next group begins on row 7.
void writeGroupTotalsGrid(const GroupTotalsResult& r, ResultGrid& grid) {
    const bool gross = r.basis == Basis::Gross;
    int row = 0;
    for (const GroupTotalEntry& e : r.groups) {
        for (const GroupMember& m : e.members) writeGroupMemberRow(grid, ++row, m.name.trimmedRight(), m);
        ++row;
        std::string summary = join({"SUMMARY", " GROUP", " ", plainInteger(e.group)});
        // The reduction is mentioned only in a net result and only when there is one.
        if (!gross && e.reduction > 0) summary += join({"   RED:", plainInteger(e.reduction)});
        summary += join({"   CARDS: ", plainInteger(e.cards)});
        grid.set(row, 2, summary);
        // The total goes under the gross or the net column according to the basis, and the other
        // cell is left blank.
        grid.set(row, 3, gross ? fmtint(e.total, 3) : "");
        grid.set(row, 4, "  ");
        grid.set(row, 5, gross ? "" : fmtint(e.total, 3));
        ++row;  // the empty row after the summary
    }
}

void printGroupTotals(const GroupTotalsResult& r, Printout& p) {
    const ColumnHeader& columns = groupColumns();
    const bool gross = r.basis == Basis::Gross;
    for (const GroupTotalEntry& e : r.groups) {
        // Starts at 1 for the summary line, so four members of one line each ask for 5 lines
        // together. The blank line after the summary is not counted.
        int lines = 1;
        for (const GroupMember& m : e.members) lines += memberLines(m);
        keepTogether(p, columns, lines);
        // While members are being printed, the page check gets a header that also names the group,
        // so a list that runs over a page still shows whose it is. After the summary the plain
        // header is used again.
        const ColumnHeader inBlock = continuedUnder(columns, join({" GROUP ", plainInteger(e.group)}));
        for (const GroupMember& m : e.members) {
            printGroupMember(p, m);
            pagecheck(p, inBlock);
        }
        setbold(p, 1);
        p.print(join({" ", fmtint(e.group, 3)}));
        if (!gross && e.reduction > 0)
            p.print(join(
                {" SUMMARY", fmtint(e.group, 3), "       DOUBLE PAR REDUCTION ", fmtint(e.reduction, 3)}));
        else
            p.print(join({" SUMMARY ", fmtint(e.group, 3)}));
        p.print(join({"   CARDS: ", plainInteger(e.cards)}));
        // Columns 69 and 76 are where printGroupMember puts the gross and the net, so the total
        // stands under the figures it belongs to.
        p.printAt(gross ? 69 : 76, fmtint(e.total, 3));
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
