/*
 * Turns the Stableford cards of each group into one group score: the best few points on every hole
 * are added up, and the groups are ranked on the sum and then the countback.
 * computeStablefordGroups works out the allowance, the entrants and the points table from the
 * league, and totalStablefordGroups does the arithmetic on them. The heading, notes, grid and
 * printout read the finished result and change nothing in it, so places and allowance must be set
 * before they run.
 */
#include "results/stableford_groups.h"

#include <algorithm>

#include "report/printout.h"
#include "results/group_buckets.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

std::string bestWords(int best) {
    return join({" Best ", plainInteger(best), " "});
}

}  // namespace

StablefordGroupResult totalStablefordGroups(const std::vector<StablefordEntrant>& entrants,
                                            const CourseRecord& course, const StablefordTable& table,
                                            Basis basis, int best) {
    StablefordGroupResult r;
    r.modified = table.modified;
    r.basis = basis;
    // The clamped value is used for the sums and for the printed words alike, so a setting of 5
    // both counts and reads as 3, and 0 as 1.
    r.best = std::clamp(best, 1, 3);
    const bool net = basis == Basis::Net;

    std::vector<std::int16_t> groups;
    groups.reserve(entrants.size());
    // Starting from 0 and looping from 1 leaves entrants with a group number below 1 out; if
    // nobody has a group, the result is empty.
    int highest = 0;
    for (const StablefordEntrant& e : entrants) {
        groups.push_back(e.group);
        highest = std::max<int>(highest, e.group);
    }
    const GroupBuckets everyone(groups, highest);
    std::vector<int> onHole;
    for (int g = 1; g <= highest; ++g) {
        StablefordGroup group;
        group.group = static_cast<std::int16_t>(g);
        std::vector<StablefordCard> cards;
        for (int k : everyone.group(g)) {
            const StablefordEntrant& e = entrants[static_cast<std::size_t>(k)];
            GroupMember m;
            m.name = e.name;
            // A gross of 0 marks a member without a counted round, and the grid then writes the
            // name alone.
            m.gross = e.counted ? e.gross : std::int16_t{0};
            // On a gross ranking courseHandicap stays empty, which keeps the grid from widening
            // the handicap column.
            if (net && e.counted) {
                m.handicap = clampInt16(e.playingHandicap);
                m.courseHandicap = clampInt16(e.courseHandicap);
            }
            if (e.counted && e.holeScores) {
                const StablefordCard card = entrantCard(e, course, net, table);
                // These are points, not strokes; a hole the card does not count shows 0.
                for (std::size_t h = 0; h < 18; ++h)
                    m.holes[h] = card.counted[h] ? clampInt16(card.points[h]) : std::int16_t{0};
                // Set before the test below, so a card ranked apart still shows its own points
                // although the group leaves it out.
                m.net = clampInt16(card.total);
                // A card ranked apart (a nine on eighteen holes, the other nine on a nine-hole
                // league) is never added to the night's groups.
                if (!e.field.apart && !e.field.unknownNine) {
                    for (std::size_t h = 0; h < 18; ++h)
                        group.holeScored[h] = group.holeScored[h] || e.holes[h] > 0;
                    cards.push_back(card);
                }
            }
            group.members.push_back(m);
            // Pushed for every member, together with members, because the grid reads both lists
            // with the same index.
            group.scored.push_back(e.counted && e.holeScores);
        }
        // A group without a usable card is dropped whole, its members' names included.
        if (cards.empty()) continue;
        group.cards = static_cast<int>(cards.size());
        long long total = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            onHole.clear();
            for (const StablefordCard& c : cards) onHole.push_back(c.points[h]);
            // With best 2 and points of 1, 3 and 2 on a hole, the group takes 5. A group with
            // fewer cards than best hands over fewer values.
            group.holePoints[h] = groupHolePoints(onHole, r.best);
            total += group.holePoints[h];
        }
        // Summed in the wider type and clamped at both ends, so the narrowing cast cannot wrap.
        group.total = static_cast<int>(std::clamp(total, -2147483647LL, 2147483647LL));
        group.countback = pointsCountback(group.holeScored, group.holePoints);
        r.groups.push_back(std::move(group));
    }

    // Group totals compare as cards do: the points, then the countback.
    auto asCard = [](const StablefordGroup& g) {
        StablefordCard c;
        c.total = g.total;
        c.countback = g.countback;
        return c;
    };
    // Groups level on points and countback keep the ascending group order in which the loop added
    // them.
    std::stable_sort(r.groups.begin(), r.groups.end(),
                     [&](const StablefordGroup& a, const StablefordGroup& b) {
                         return betterOnPoints(asCard(a), asCard(b));
                     });
    // Each group is compared only with the one before it, so this needs the sorted list, and the
    // test must not be called with index 0.
    const std::vector<Place> places = sharedPlaces(r.groups.size(), 1, [&](std::size_t i) {
        return levelOnPoints(asCard(r.groups[i]), asCard(r.groups[i - 1]));
    });
    for (std::size_t i = 0; i < r.groups.size(); ++i) {
        r.groups[i].rank = places[i].number;
        r.groups[i].shared = places[i].shared;
    }
    return r;
}

StablefordGroupResult computeStablefordGroups(const EngineInput& in) {
    const LeagueOptions& options = in.league.options;
    const CourseRecord& course = in.league.workingCourse();
    const int allowance = stablefordAllowance(options, readLeagueSettings(in.league.settings));
    const bool modified = in.selection.format == Format::ModifiedStableford;
    const std::vector<StablefordEntrant> entrants = stablefordEntrantsOf(in, allowance);
    StablefordGroupResult r = totalStablefordGroups(entrants, course, stablefordTable(modified, options),
                                                    in.selection.basis, options.StablefordGroupBest);
    // totalStablefordGroups is not told the percentage, only handicaps already worked with it.
    // Without this line the result would keep 100, and a net ranking at 85 would be headed HC
    // instead of PH.
    r.allowance = allowance;
    return r;
}

std::string stablefordGroupCaption(const StablefordGroupResult& r) {
    return join({modeWord(r.basis), " Sort -", stablefordGroupHeading(r)});
}

std::string stablefordGroupHeading(const StablefordGroupResult& r) {
    // The percentage is named only on a net ranking with an allowance other than 100, such as "at
    // 85% ".
    return join({stablefordTitleWords(r.modified), "Group Total", bestWords(r.best),
                 r.playingHandicap() ? join({"at ", plainInteger(r.allowance), "% "}) : ""});
}

const ColumnHeader& stablefordGroupColumns(bool playingHandicap) {
    // Static, because callers keep the returned reference while they print.
    static const ColumnHeader columns{
        " NAME                                                               GRS HC PTS",
        " ----                                                               --- -- ---"};
    static const ColumnHeader playing{
        " NAME                                                               GRS PH PTS",
        " ----                                                               --- -- ---"};
    return playingHandicap ? playing : columns;
}

RunNotes stablefordGroupNotes(const StablefordGroupResult& r) {
    RunNotes n;
    // Counts groups, not their members: two groups level on one place add 2.
    for (const StablefordGroup& g : r.groups) n.sharingPlayers += g.shared ? 1 : 0;
    return n;
}

void writeStablefordGroupGrid(const StablefordGroupResult& r, ResultGrid& grid) {
    grid.set(0, 4, r.playingHandicap() ? "PH" : "HC");
    grid.set(0, 5, "PTS");
    const int rankColumn = r.net() ? 1 : 0;
    // Widths belong to whole columns, so every group is looked over before a row is written.
    bool shared = false, differs = false;
    for (const StablefordGroup& g : r.groups) {
        shared = shared || g.shared;
        for (const GroupMember& m : g.members)
            differs = differs || (m.courseHandicap && *m.courseHandicap != m.handicap);
    }
    if (shared) grid.setColumnWidth(rankColumn, SharedPlaceWidth);
    if (differs) grid.setColumnWidth(4, 760);  // room for "14 (15)"
    // Row 0 holds the headings. A first group of four fills rows 1 to 4, its summary row 5, row 6
    // stays empty and the next group starts at 7.
    int row = 0;
    for (const StablefordGroup& g : r.groups) {
        for (std::size_t k = 0; k < g.members.size(); ++k) {
            const GroupMember& m = g.members[k];
            ++row;
            grid.set(row, 2, m.name.trimmedRight());
            if (m.gross == 0) continue;  // no round, or not in play
            grid.set(row, 3, plainInteger(m.gross));
            if (r.net()) grid.set(row, 4, handicapCell(m.handicap, m.courseHandicap.value_or(m.handicap)));
            // A total alone has no holes to score: its gross stands, with no points.
            if (g.scored[k]) grid.set(row, 5, plainInteger(m.net));
        }
        ++row;
        grid.set(row, rankColumn, placeText(g.rank, g.shared));
        grid.set(row, 2,
                 join({"SUMMARY", " GROUP ", plainInteger(g.group), "   CARDS: ", plainInteger(g.cards)}));
        grid.set(row, 5, plainInteger(g.total));
        ++row;  // the empty row after the summary
    }
}

void printStablefordGroups(const StablefordGroupResult& r, Printout& p) {
    const ColumnHeader& columns = stablefordGroupColumns(r.playingHandicap());
    for (const StablefordGroup& g : r.groups) {
        // The two extra lines are the summary and the place line, so members taking 2 and 1 lines
        // ask for 5. The closing empty line is not counted.
        int lines = 2;
        for (const GroupMember& m : g.members) lines += memberLines(m);
        keepTogether(p, columns, lines);
        // Used for page checks inside the block, so a group that runs over a page is continued
        // under its number.
        const ColumnHeader inBlock = continuedUnder(columns, join({" GROUP ", plainInteger(g.group)}));
        for (const GroupMember& m : g.members) {
            printGroupMember(p, m);
            pagecheck(p, inBlock);
        }
        setbold(p, 1);
        p.print(join({" ", fmtint(g.group, 3), " SUMMARY "}));
        for (std::size_t h = 0; h < 18; ++h) p.print(fmtint(g.holeScored[h] ? g.holePoints[h] : 0, 3));
        // Zero is written out at the same width of three, not left to fmtint.
        p.printAt(76, g.total == 0 ? std::string("  0") : fmtint(g.total, 3));
        setbold(p, 0);
        p.endLine();
        pagecheck(p, inBlock);
        // The line is full: the group's place and what its points are made of go under it.
        p.print(join({"      PLACE: ", placeText(g.rank, g.shared), "   CARDS: ", plainInteger(g.cards),
                      "   BEST ", plainInteger(r.best), " ON EACH HOLE"}));
        p.endLine();
        // The group is complete here, so a new page gets the plain columns again.
        pagecheck(p, columns);
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
