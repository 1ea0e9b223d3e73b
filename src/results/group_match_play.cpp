/*
 * Settles group against group match play from the players' hole scores and lays the result out for
 * the grid and for print. The pairings come in with the input or are made up by defaultPairings.
 * computeGroupMatchPlay turns each pairing into a bye, an unplayed match or two mirrored lines,
 * one for each side, and then sorts the lines and gives them places. The grid and print writers
 * only read the finished GroupMatchPlayResult, relying on its lines being in ranked order already.
 */
#include "results/group_match_play.h"

#include <algorithm>

#include "report/printout.h"
#include "report/report_text.h"
#include "results/allowance.h"
#include "results/flight_fields.h"
#include "results/nines.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_texts.h"

namespace parvane {

namespace {

std::string groupWord(int group) {
    return "GROUP " + std::to_string(group);
}

// Only a figure above zero needs its sign added: 3 gives "+3", 0 gives "0" and -2 gives "-2".
std::string upText(int up) {
    return up > 0 ? "+" + std::to_string(up) : std::to_string(up);
}

std::string sourceLine(const GroupMatchPlayResult& r) {
    if (r.scheduled) return "Pairings of the schedule's night of " + scheduleDate(r.night);
    return "No schedule for tonight: group 1 v 2, 3 v 4 and so on";
}

std::string unplayedLine(const Pairing& m) {
    return groupWord(m.a) + " v " + groupWord(m.b) + ": not played, a group returned no card";
}

}  // namespace

// The night found by nightFor is looked up again by date in s.nights, because its index there is
// what picks the round from nightPairings.
std::optional<NightPairings> tonightsPairings(const Schedule& s, const Date& today) {
    const std::optional<ScheduleNight> night = nightFor(s, today);
    if (!night) return std::nullopt;
    const std::vector<std::vector<Pairing>> rounds = nightPairings(s);
    // Both sizes bound the loop, so a night that has no round at its index is never read; it ends
    // as no pairings.
    for (std::size_t i = 0; i < s.nights.size() && i < rounds.size(); ++i)
        if (sameDay(s.nights[i].date, night->date)) {
            // A round without pairings is reported as nothing rather than as an empty list, so a
            // returned value has at least one pairing.
            if (rounds[i].empty()) return std::nullopt;
            return NightPairings{night->date, rounds[i]};
        }
    return std::nullopt;
}

// A `b` of 0 marks the bye. With 5 as the highest group the list is 1 v 2, 3 v 4 and 5 v 0; with 0
// it is empty. Numbers are not checked for players, so a number nobody holds is still paired, and
// the match then ends up among the unplayed.
std::vector<Pairing> defaultPairings(int highest) {
    std::vector<Pairing> out;
    for (int g = 1; g <= highest; g += 2) out.push_back({g, g + 1 <= highest ? g + 1 : 0});
    return out;
}

GroupMatchPlayResult computeGroupMatchPlay(const EngineInput& in) {
    GroupMatchPlayResult r;
    r.basis = in.selection.basis;
    const bool gross = in.gross();
    Roster roster = rosterFor(in);
    // The roster passes through scoreRosterFor before the lambdas below read any holes or nets
    // from it; keep that order.
    const CardTerms terms = scoreRosterFor(in.league, in.players(), roster, in.selection.format,
                                           in.selection.grouping, in.league.options);
    if (!gross) r.allowanceNote = allowanceNote(terms.allowance);

    std::vector<Pairing> pairings;
    // Pairings that are present but empty count as none: the default ones are used and `scheduled`
    // stays false, which is what sourceLine reports.
    if (in.pairings && !in.pairings->pairings.empty()) {
        r.scheduled = true;
        r.night = in.pairings->night;
        pairings = in.pairings->pairings;
    } else {
        pairings = defaultPairings(roster.highestGroupInPlay());
    }

    // A best ball of 0 on a hole may be a net of a played hole, so which holes a group played
    // is kept apart from the values.
    auto cardsOf = [&](int g) {
        // One counted player is enough for the group to have a card.
        for (const RosterPlayer& p : roster.players)
            if (p.group == g && p.countedOnHoles()) return true;
        return false;
    };
    // A hole is played when at least one counted player has a gross of 1 or more there, so the
    // group's holes are the union of its players' holes.
    auto playedHoles = [&](int g) {
        std::array<bool, 18> played{};
        for (const RosterPlayer& p : roster.players)
            if (p.group == g && p.countedOnHoles())
                for (std::size_t h = 0; h < 18; ++h) played[h] = played[h] || p.holes[h] >= 1;
        return played;
    };
    // `seen` is needed because `best` starts at 0, which would otherwise beat every positive
    // score. Unplayed holes keep that 0, so a value means something only where playedHoles is true
    // for the hole.
    auto bestOf = [&](int g) {
        std::array<int, 18> best{};
        std::array<bool, 18> seen{};
        for (const RosterPlayer& p : roster.players) {
            if (p.group != g || !p.countedOnHoles()) continue;
            for (std::size_t h = 0; h < 18; ++h) {
                // The gross decides whether the hole was played, in a net result too, since a net
                // of 0 or less can belong to a real score.
                if (p.holes[h] < 1) continue;
                const int v = gross ? p.holes[h] : p.netHoles[h];
                if (!seen[h] || v < best[h]) best[h] = v;
                seen[h] = true;
            }
        }
        return best;
    };

    for (const Pairing& m : pairings) {
        // The bye has to be taken out before the card test, or group 0 would be looked up as an
        // opponent. The group with the bye is listed whether or not it returned a card.
        if (m.b == 0) {
            r.byes.push_back(m.a);
            continue;
        }
        if (!cardsOf(m.a) || !cardsOf(m.b)) {
            r.unplayed.push_back(m);
            continue;
        }
        const std::array<int, 18> a = bestOf(m.a), b = bestOf(m.b);
        const std::array<bool, 18> pa = playedHoles(m.a), pb = playedHoles(m.b);
        int wonA = 0, wonB = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            // A hole that only one group played is won by neither, so it does not count for the
            // group that turned up a score on it.
            if (!pa[h] || !pb[h]) continue;
            wonA += a[h] < b[h] ? 1 : 0;
            wonB += b[h] < a[h] ? 1 : 0;
        }
        // Points are kept in halves so that they stay whole numbers, and the two sides share 2.
        // Holes won 7 to 5 give 2 and 0; 6 to 6 gives 1 and 1.
        const int pointsA = wonA > wonB ? 2 : wonA == wonB ? 1 : 0;
        r.lines.push_back(
            {.group = m.a, .opponent = m.b, .holesWon = wonA, .holesLost = wonB, .halfPoints = pointsA});
        r.lines.push_back(
            {.group = m.b, .opponent = m.a, .holesWon = wonB, .holesLost = wonA, .halfPoints = 2 - pointsA});
    }
    // The group number is the last key only to fix the order of level lines; it does not separate
    // their places below.
    std::stable_sort(r.lines.begin(), r.lines.end(), [](const GroupMatchLine& x, const GroupMatchLine& y) {
        if (x.halfPoints != y.halfPoints) return x.halfPoints > y.halfPoints;
        if (x.up() != y.up()) return x.up() > y.up();
        if (x.holesWon != y.holesWon) return x.holesWon > y.holesWon;
        return x.group < y.group;
    });
    // Comparing a line with the one before it finds the ties only because the lines are sorted on
    // these same three figures, so this must follow the sort.
    const std::vector<Place> places = sharedPlaces(r.lines.size(), 1, [&](std::size_t i) {
        const GroupMatchLine &x = r.lines[i], &y = r.lines[i - 1];
        return x.halfPoints == y.halfPoints && x.up() == y.up() && x.holesWon == y.holesWon;
    });
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        r.lines[i].position = places[i].number;
        r.lines[i].shared = places[i].shared;
    }
    return r;
}

// Expects 0 or more: 3 halves give 1 whole and a remainder, hence "1.5", and 1 gives "0.5".
std::string halfPointsText(int halfPoints) {
    const std::string whole = std::to_string(halfPoints / 2);
    return halfPoints % 2 == 0 ? whole : whole + ".5";
}

std::string groupMatchPlayCaption(const GroupMatchPlayResult& r) {
    return modeWord(r.basis) + " Match Play  Group v Group ";
}

std::string groupMatchPlayHeading(const GroupMatchPlayResult&) {
    return " Match Play  Group v Group ";
}

// GROUP, AGAINST, HOLES WON and UP start at columns 8, 19, 33 and 45, the positions
// printGroupMatchPlay prints at, so the two must change together.
const ColumnHeader& groupMatchPlayColumns() {
    static const ColumnHeader columns{"   PL  GROUP      AGAINST       HOLES WON   UP  POINTS",
                                      "  ---  -----      -------       ---------   --  ------"};
    return columns;
}

// The opponent stands in column 1 and the group in column 2, the reverse of the printed order. The
// notes under the ranking also go in column 2.
void writeGroupMatchPlayGrid(const GroupMatchPlayResult& r, ResultGrid& grid) {
    grid.set(0, 0, "PL");
    grid.set(0, 1, "AGAINST");
    grid.set(0, 2, "GROUP");
    grid.set(0, 3, "HOLES WON");
    grid.set(0, 4, "UP");
    grid.set(0, 5, "POINTS");
    // One shared place is enough to widen the whole column.
    for (const GroupMatchLine& l : r.lines)
        if (l.shared) {
            grid.setColumnWidth(0, SharedPlaceWidth);
            break;
        }
    int row = 0;
    for (const GroupMatchLine& l : r.lines) {
        ++row;
        grid.set(row, 0, placeText(l.position, l.shared));
        grid.set(row, 1, groupWord(l.opponent));
        grid.set(row, 2, " " + groupWord(l.group));
        grid.set(row, 3, std::to_string(l.holesWon));
        grid.set(row, 4, upText(l.up()));
        grid.set(row, 5, halfPointsText(l.halfPoints));
    }
    ++row;  // a gap before what takes no place
    // Each note advances the row before writing. After 4 ranked lines the gap is row 5 and the
    // first note is on row 6.
    for (int g : r.byes) grid.set(++row, 2, " " + groupWord(g) + " bye");
    for (const Pairing& m : r.unplayed) grid.set(++row, 2, " " + unplayedLine(m));
    grid.set(++row, 2, " " + sourceLine(r));
    if (!r.allowanceNote.empty()) grid.set(++row, 2, " " + r.allowanceNote);
}

// Each line is followed by a page check that is given the column header, including the blank line
// that sets the notes apart from the ranking.
void printGroupMatchPlay(const GroupMatchPlayResult& r, Printout& p) {
    const ColumnHeader& columns = groupMatchPlayColumns();
    for (const GroupMatchLine& l : r.lines) {
        p.printAt(2, printedPlace(l.position, l.shared, 3));
        p.printAt(8, groupWord(l.group));
        p.printAt(19, groupWord(l.opponent));
        p.printAt(33, fmtint(l.holesWon, 9));
        p.printAt(45, upText(l.up()));
        p.printAt(51, halfPointsText(l.halfPoints));
        p.endLine();
        pagecheck(p, columns);
    }
    p.endLine();
    pagecheck(p, columns);
    for (int g : r.byes) {
        p.printAt(8, groupWord(g) + " bye");
        p.endLine();
        pagecheck(p, columns);
    }
    for (const Pairing& m : r.unplayed) {
        p.printAt(8, unplayedLine(m));
        p.endLine();
        pagecheck(p, columns);
    }
    p.printAt(8, sourceLine(r));
    p.endLine();
    // The page check after the source line is made only when the allowance line is still to come.
    if (!r.allowanceNote.empty()) {
        pagecheck(p, columns);
        p.printAt(8, r.allowanceNote);
        p.endLine();
    }
}

}  // namespace parvane
