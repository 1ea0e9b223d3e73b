/*
 * Builds the quota points results, for individuals and for group totals, and writes each to the
 * grid and the printout. Both rankings call calcquota first and then read the roster, since the
 * points shown come from the records calcquota fills. The result structs hold finished lines in
 * display order, so the writers only place text and decide no ranking. The gross flag kept in a
 * result picks the columns in both outputs.
 */
#include "results/quota_engine.h"

#include <string>
#include <vector>

#include "report/printout.h"
#include "results/flight_fields.h"
#include "results/group_buckets.h"
#include "results/nines.h"
#include "results/quota.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

int pointsOf(const RosterPlayer& p, bool gross) {
    return gross ? p.quotaPointsGross : p.quotaPointsNet;
}

const std::string kGroupTotalWords = " Group Total ";

}  // namespace

QuotaIndividualResult rankQuotaIndividuals(const EngineInput& in) {
    return rankQuotaIndividualsFor(in, in.league.options);
}

// Sorts the cards into three lists: ranked, ranked apart and without points. It then lays out the
// ranked ones as one field or group by group, and ends with the apart and unranked cards.
QuotaIndividualResult rankQuotaIndividualsFor(const EngineInput& in, const LeagueOptions& options) {
    QuotaIndividualResult r;
    r.gross = in.gross();
    const CardTerms terms = formatTerms(in.league, Format::QuotaPoints, in.selection.grouping, options);
    const QuotaWorkList list = calcquota(in, &terms);
    const Roster roster = rosterFor(in);
    // A nine-hole league ranks its nine (both nines together on an "either nine" night, as
    // points against par); the cards of other holes stand apart under their title.
    const Nines nines = options.LeagueNines;
    const std::string apartTitle = fieldsOf(nines).back().title;
    const bool within = in.withinGroups();
    r.groupWords = in.withinFlights() ? std::string(" ") + InFlightsWords + " "
                   : within           ? " In Group "
                                      : " Individual ";

    // Only players in play with a point or more are ranked, a nine apart from the eighteens.
    std::vector<const RosterPlayer*> shown, apart, noPoints;
    // The list runs from most points to fewest, so each of the three lists keeps that order and
    // needs no sort of its own.
    for (const QuotaEntry& e : list) {
        const RosterPlayer* m = roster.byRecord(e.record);
        if (!m || !m->inPlay) continue;
        if (e.value < 1)
            noPoints.push_back(m);
        else
            (fieldOf(m->holes, nines).apart && !fieldOf(m->holes, nines).unknownNine ? apart : shown)
                .push_back(m);
    }
    // Counts the players already placed, so the next field starts at rank + 1. Setting it to 0
    // starts a new ranking from 1.
    int rank = 0;
    // One field (the whole list, or one group) placed: equal points share a place.
    auto addField = [&](const std::vector<const RosterPlayer*>& field) {
        // Comparing neighbours is enough because the field is in points order: 20, 18, 18, 15 take
        // places 1, 2, 2, 4.
        const std::vector<Place> places = sharedPlaces(field.size(), rank + 1, [&](std::size_t i) {
            return pointsOf(*field[i], r.gross) == pointsOf(*field[i - 1], r.gross);
        });
        for (std::size_t i = 0; i < field.size(); ++i)
            r.lines.push_back(
                {false, places[i].number, field[i]->name, pointsOf(*field[i], r.gross), places[i].shared});
        // Adds the size of the field, not the last place number, so a tie at the end of one field
        // still leaves the right place for the next.
        rank += static_cast<int>(field.size());
    };
    // The nines under their own title, then the cards not ranked, each named.
    auto addTail = [&] {
        if (!apart.empty()) {
            r.nineHoleCards = static_cast<int>(apart.size());
            r.lines.push_back({.title = apartTitle});
            rank = 0;
            addField(apart);
        }
        // Counted players without hole scores are gathered from the roster, in roster order, as
        // there are no holes to give them points.
        std::vector<const RosterPlayer*> totals;
        for (const RosterPlayer& m : roster.players)
            if (m.counted() && !m.holeScores) totals.push_back(&m);
        for (const auto& [reason, cards] :
             {std::pair{LeftOutReason::TotalOnly, &totals}, std::pair{LeftOutReason::NoPoints, &noPoints}}) {
            if (cards->empty()) continue;
            // The entry is added before its title because the title is built from the back of
            // leftOut. A reason with no cards gets neither.
            r.leftOut.push_back({reason, static_cast<int>(cards->size())});
            r.lines.push_back({.title = notRankedTitle(r.leftOut.back())});
            for (const RosterPlayer* m : *cards) r.lines.push_back({.name = m->name, .unranked = true});
        }
    };
    if (!within) {
        addField(shown);
        addTail();
        return r;
    }
    const int maxGroup = roster.highestGroupInPlay();
    std::vector<std::int16_t> groupsOfShown;
    groupsOfShown.reserve(shown.size());
    for (const RosterPlayer* m : shown) groupsOfShown.push_back(m->group);
    // The buckets hold positions in `shown`, not record numbers. addField relies on each bucket
    // keeping the order of `shown`, as it compares only neighbours.
    const GroupBuckets buckets(groupsOfShown, maxGroup);
    for (int g = 1; g <= maxGroup; ++g) {
        std::vector<const RosterPlayer*> field;
        for (int k : buckets.group(g)) field.push_back(shown[static_cast<std::size_t>(k)]);
        if (in.withinFlights()) {
            // Each flight under its name, a ranking of its own from 1; an empty one is not shown.
            if (field.empty()) continue;
            r.lines.push_back({.title = fieldTitle(in, g)});
            rank = 0;
            addField(field);
            continue;
        }
        // Outside flights the rank is not reset, so places run on through the groups: after three
        // players in group 1, group 2 starts at 4. A group with nobody to show still adds its gap
        // line.
        addField(field);
        r.lines.push_back({true, 0, {}, 0});
    }
    addTail();
    return r;
}

RunNotes quotaIndividualNotes(const QuotaIndividualResult& r) {
    RunNotes n{r.leftOut, r.nineHoleCards, 0};
    // Counts players, not ties: two players level on 2nd add 2.
    for (const QuotaLine& l : r.lines) n.sharingPlayers += l.shared ? 1 : 0;
    return n;
}

std::string quotaIndividualCaption(const QuotaIndividualResult& r) {
    return join({modeWord(r.gross ? Basis::Gross : Basis::Net), " Quota Points ", r.groupWords});
}

std::string quotaIndividualHeading(const QuotaIndividualResult& r) {
    return join({" QUOTA POINTS", r.groupWords});
}

// Gross results use column 0 for the place and 3 for the points, net results 1 and 5; names and
// titles go in column 2.
void writeQuotaIndividualGrid(const QuotaIndividualResult& r, ResultGrid& grid) {
    // The rank column is widened only when some line has a shared place, and one such line is
    // enough.
    for (const QuotaLine& l : r.lines)
        if (l.shared) {
            grid.setColumnWidth(r.gross ? 0 : 1, SharedPlaceWidth);
            break;
        }
    int row = 0;
    for (const QuotaLine& l : r.lines) {
        // Counted before the gap is skipped, so a gap leaves an empty row. The first line lands on
        // row 1.
        ++row;
        if (l.gap) continue;
        if (!l.title.empty()) {
            grid.set(row, 2, l.title);
            continue;
        }
        grid.set(row, 2, join({" ", l.name.padded()}));
        if (l.unranked) continue;
        grid.set(row, r.gross ? 0 : 1, placeText(l.rank, l.shared));
        grid.set(row, r.gross ? 3 : 5, plainInteger(l.points));
    }
}

void printQuotaIndividuals(const QuotaIndividualResult& r, Printout& p) {
    for (const QuotaLine& l : r.lines) {
        if (l.gap) {
            p.endLine();
            continue;
        }
        if (!l.title.empty() || l.unranked) {
            if (!l.title.empty()) {
                p.endLine();
                pagecheck(p, pointsColumns());
            }
            // Titles start at column 3, while unranked names start at 11, in line with the ranked
            // names. Only a title gets an empty line before it.
            p.printAt(l.title.empty() ? 11 : 3, l.title.empty() ? l.name.padded() : l.title);
            p.endLine();
            pagecheck(p, pointsColumns());
            continue;
        }
        // The start column stays at 3 and the width moves the number: 3 puts it under GR, 7 under
        // NT. Likewise 45 and 52 put the points under GRS and NET.
        p.printAt(3, printedPlace(l.rank, l.shared, r.gross ? 3 : 7));
        p.printAt(11, l.name.padded());
        p.printAt(r.gross ? 45 : 52, fmtint(l.points, 3));
        p.endLine();
        pagecheck(p, pointsColumns());
    }
}

// Totals the points of the counted players of each group, sorts the groups by total and then
// attaches the members from a second grouping of the whole roster.
QuotaGroupResult rankQuotaGroups(const EngineInput& in) {
    QuotaGroupResult r;
    r.gross = in.gross();
    // The points are ranked from the records they are left in.
    const CardTerms terms =
        formatTerms(in.league, Format::QuotaPoints, in.selection.grouping, in.league.options);
    calcquota(in, &terms);
    const Roster roster = readRoster(in);
    const int maxGroup = roster.highestGroup();

    // Group totals in ascending group order: a group with no counted player makes no entry,
    // except group 1, where the running total starts.
    GroupTable table;
    const GroupBuckets counted = roster.countedOnHolesByGroup();
    int current = 1;
    long long running = 0;
    for (int g = 1; g <= maxGroup; ++g) {
        for (int k : counted.group(g)) {
            // A total is closed when the next counted player belongs to another group. With
            // players only in groups 2 and 3, this appends 0 for group 1, then group 2's total.
            if (g != current) {
                table.append(running, current);
                running = 0;
                current = g;
            }
            running += pointsOf(roster.players[static_cast<std::size_t>(k)], r.gross);
        }
    }
    // No change of group follows the last one, so its total is appended here. On an empty roster
    // this adds group 1 with 0.
    table.append(running, current);
    table.sortDescending();

    const GroupBuckets everyone = roster.byGroup();
    for (const GroupTotal& t : table.entries()) {
        // Groups without a point are dropped, which also removes the empty entry group 1 may have
        // made.
        if (t.total < 1) continue;
        QuotaGroup group{t.group, t.total, {}};
        for (int k : everyone.group(t.group)) {
            const RosterPlayer& m = roster.players[static_cast<std::size_t>(k)];
            // Members keep the order of the bucket and are not sorted by points. Those not counted
            // are listed without having added to the total.
            group.members.push_back({m.name, pointsOf(m, r.gross)});
        }
        r.groups.push_back(std::move(group));
    }
    return r;
}

std::string quotaGroupCaption(const QuotaGroupResult& r) {
    return join(
        {modeWord(r.gross ? Basis::Gross : Basis::Net), " Sort -", " Quota Points ", kGroupTotalWords});
}

std::string quotaGroupHeading(const QuotaGroupResult&) {
    return join({" Quota Points ", kGroupTotalWords});
}

void writeQuotaGroupGrid(const QuotaGroupResult& r, ResultGrid& grid) {
    int row = 0;
    for (const QuotaGroup& g : r.groups) {
        for (const QuotaMember& m : g.members) {
            ++row;
            grid.set(row, 2, m.name.padded());
            grid.set(row, r.gross ? 3 : 5, plainInteger(m.points));
        }
        // Moves to the summary row; the second step after it leaves an empty row before the next
        // group.
        ++row;
        grid.set(row, 2, join({"SUMMARY", " GROUP ", " ", plainInteger(g.group)}));
        grid.set(row, 3, r.gross ? plainInteger(g.total) : "");
        grid.set(row, 4, "  ");
        grid.set(row, 5, r.gross ? "" : plainInteger(g.total));
        ++row;
    }
}

void printQuotaGroups(const QuotaGroupResult& r, Printout& p) {
    const ColumnHeader& columns = pointsColumns();
    const int pointsColumn = r.gross ? 45 : 52;
    for (const QuotaGroup& g : r.groups) {
        for (const QuotaMember& m : g.members) {
            p.printAt(11, m.name.padded());
            p.printAt(pointsColumn, fmtint(m.points, 3));
            p.endLine();
            pagecheck(p, columns);
        }
        // Bold covers the group number, SUMMARY and the total on the line below, and is turned off
        // before the empty line so the next group's members print plain.
        setbold(p, 1);
        p.print(join({" ", fmtint(g.group, r.gross ? 3 : 8), " "}));
        p.printAt(11, "SUMMARY");
        p.endLine();
        p.printAt(pointsColumn, fmtint(g.total, 3));
        p.endLine();
        pagecheck(p, columns);
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
