#include "results/match_play.h"

#include <algorithm>
#include <array>
#include <span>

#include "handicap/round_scoring.h"
#include "handicap/whs.h"
#include "report/printout.h"
#include "results/absent.h"
#include "results/flight_fields.h"
#include "results/flights.h"
#include "results/group_buckets.h"
#include "results/nines.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

const std::array<std::int16_t, 18>& valuesOf(const RosterPlayer& p, bool gross) {
    return gross ? p.holes : p.netHoles;
}

// The holes each counted player wins against the opponents. Rather than playing every pair
// hole by hole, each hole's played opponent scores are counted by value once, and a player's
// wins are the opponents above his score, one look-up: n plus the spread of the scores instead
// of n squared (or n log n for a sort).
void playField(const Roster& roster, bool gross, std::span<const int> counted, std::span<const int> opponents,
               std::vector<long long>& wins) {
    std::vector<std::int16_t> scores;
    scores.reserve(opponents.size());
    std::vector<long long> above;  // above[i]: the scores greater than low + i
    for (std::size_t h = 0; h < 18; ++h) {
        scores.clear();
        for (int o : opponents) {
            const RosterPlayer& op = roster.players[static_cast<std::size_t>(o)];
            // Played is decided by the gross; the net of a played hole may be 0 or less.
            if (op.holes[h] >= 1) scores.push_back(valuesOf(op, gross)[h]);
        }
        if (scores.empty()) continue;
        const auto [lowAt, highAt] = std::minmax_element(scores.begin(), scores.end());
        const int low = *lowAt, high = *highAt;
        above.assign(static_cast<std::size_t>(high - low + 1), 0);
        for (std::int16_t v : scores) ++above[static_cast<std::size_t>(v - low)];
        // From counts of each value to counts of the values above it.
        long long greater = 0;
        for (std::size_t i = above.size(); i-- > 0;) {
            const long long here = above[i];
            above[i] = greater;
            greater += here;
        }
        for (int c : counted) {
            const RosterPlayer& cp = roster.players[static_cast<std::size_t>(c)];
            if (cp.holes[h] < 1) continue;  // an unplayed hole wins nothing
            const int v = valuesOf(cp, gross)[h];
            const long long n = v < low     ? static_cast<long long>(scores.size())
                                : v >= high ? 0
                                            : above[static_cast<std::size_t>(v - low)];
            wins[static_cast<std::size_t>(c)] += n;
        }
    }
}

// The same, each pair played on the difference of their course handicaps: the lower player
// plays off 0 and the other receives `percent` of the difference, on the hardest holes of
// what he played (the nine's own order on a nine). Every pair is its own match, so this is
// the field squared, in one pass over each pair's holes.
void playFieldOfDifference(const Roster& roster, const CourseRecord& course, int percent,
                           std::span<const int> counted, std::span<const int> opponents,
                           std::vector<long long>& wins) {
    // Strokes of a difference d on each hole, over eighteen holes and over a nine, worked out
    // once for every d the field needs.
    std::vector<std::array<std::int8_t, 18>> onEighteen, onNine;
    auto strokes = [&](int d, bool nine, std::size_t h) {
        auto& table = nine ? onNine : onEighteen;
        while (static_cast<int>(table.size()) <= d) {
            const int k = static_cast<int>(table.size());
            std::array<std::int8_t, 18> row{};
            for (int hole = 0; hole < 18; ++hole) {
                const std::optional<int> s =
                    nine ? strokesOnNine(course, hole, k) : strokesOnHole(course, hole, k);
                row[static_cast<std::size_t>(hole)] =
                    static_cast<std::int8_t>(std::clamp(s.value_or(0), 0, 100));
            }
            table.push_back(row);
        }
        return table[static_cast<std::size_t>(d)][h];
    };
    for (int c : counted) {
        const RosterPlayer& cp = roster.players[static_cast<std::size_t>(c)];
        long long won = 0;
        for (int o : opponents) {
            if (o == c) continue;  // no match against himself
            const RosterPlayer& op = roster.players[static_cast<std::size_t>(o)];
            const long long diff = static_cast<long long>(cp.roundCourseHandicap) - op.roundCourseHandicap;
            const int d = static_cast<int>(
                std::clamp<long long>(roundHalfUpRatio((diff < 0 ? -diff : diff) * percent, 100), 0, 1000));
            const bool cReceives = diff > 0;
            const bool nine = isNineHoleCard(cReceives ? cp.holes : op.holes);
            for (std::size_t h = 0; h < 18; ++h) {
                if (cp.holes[h] < 1 || op.holes[h] < 1) continue;
                const int s = d == 0 ? 0 : strokes(d, nine, h);
                const int mine = cp.holes[h] - (cReceives ? s : 0);
                const int theirs = op.holes[h] - (cReceives ? 0 : s);
                if (mine < theirs) ++won;
            }
        }
        wins[static_cast<std::size_t>(c)] += won;
    }
}

// Ranks the stored players of one field, most points first, equal points in file order,
// and appends those with a point or more.
void listField(const Roster& roster, std::span<const int> field, const std::vector<std::int16_t>& points,
               const std::vector<char>& stored, int& position, std::vector<MatchPlayLine>& lines) {
    std::vector<int> order;
    order.reserve(field.size());
    for (int k : field)
        if (stored[static_cast<std::size_t>(k)]) order.push_back(k);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return points[static_cast<std::size_t>(a)] > points[static_cast<std::size_t>(b)];
    });
    std::erase_if(order, [&](int k) { return points[static_cast<std::size_t>(k)] < 1; });
    const std::vector<Place> places = sharedPlaces(order.size(), position + 1, [&](std::size_t i) {
        return points[static_cast<std::size_t>(order[i])] == points[static_cast<std::size_t>(order[i - 1])];
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto k = static_cast<std::size_t>(order[i]);
        lines.push_back({false, places[i].number, roster.players[k].name, points[k], places[i].shared});
    }
    position += static_cast<int>(order.size());
}

std::string titleWord(const MatchPlayResult& r) {
    if (r.withinFlights) return std::string(" ") + InFlightsWords + " ";
    return r.withinGroups ? " In Group " : " Individual ";
}

std::string groupLine(const MatchPlayResult& r, int group) {
    return r.withinFlights ? flightTitle(group) : join({"GROUP ", plainInteger(group)});
}

}  // namespace

MatchPlayResult computeMatchPlay(const EngineInput& in) {
    return computeMatchPlayFor(in, in.league.options);
}

MatchPlayResult computeMatchPlayFor(const EngineInput& in, const LeagueOptions& options) {
    MatchPlayResult r;
    r.basis = in.selection.basis;
    r.withinGroups = in.withinGroups();
    r.withinFlights = in.withinFlights();
    const bool gross = in.gross();
    Roster roster = rosterFor(in);
    const CardTerms terms =
        scoreRosterFor(in.league, in.players(), roster, in.selection.format, in.selection.grouping, options);
    const bool ofDifference = !gross && terms.allowance.ofDifference;
    const std::string note = gross ? std::string() : allowanceNote(terms.allowance);
    const std::size_t n = roster.players.size();

    // A player in play with no card: the league's rule says what his opponents play.
    using MatchRule = LeagueOptions::AbsentMatchRule;
    const MatchRule absentRule = options.AbsentMatch;
    std::vector<char> absent(n, 0);
    std::vector<std::string> absentees;
    for (std::size_t i = 0; i < n; ++i) {
        RosterPlayer& p = roster.players[i];
        if (!p.inPlay || p.hasRound) continue;
        absent[i] = 1;
        absentees.push_back(p.name.trimmedRight());
        if (absentRule != MatchRule::AgainstPar) continue;
        // Par at handicap 0, as an opponent only: the stand-in wins no points of its own
        // (it has no round, so it is never counted).
        p.holes = leaguePars(terms.course.Pars, terms.nines);
        p.netHoles = p.holes;
        p.roundCourseHandicap = 0;
    }

    std::vector<int> counted, opponents;
    std::vector<std::int16_t> countedGroups(n, 0), opponentGroups(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const RosterPlayer& p = roster.players[i];
        if (!p.inPlay) continue;
        opponents.push_back(static_cast<int>(i));
        opponentGroups[i] = p.group;
        if (p.countedOnHoles()) {
            counted.push_back(static_cast<int>(i));
            countedGroups[i] = p.group;
        }
    }

    // The fields: the whole file, or each group 1..highest in play.
    const int highest = r.withinGroups ? highestGroup(opponentGroups) : 0;
    const GroupBuckets countedOf(countedGroups, highest);
    const GroupBuckets opponentsOf(opponentGroups, highest);
    std::vector<long long> wins(n, 0);
    std::vector<char> played(n, 0);
    auto play = [&](std::span<const int> field, std::span<const int> against) {
        if (ofDifference)
            playFieldOfDifference(roster, terms.course, terms.allowance.percent, field, against, wins);
        else
            playField(roster, gross, field, against, wins);
        for (int c : field) played[static_cast<std::size_t>(c)] = 1;
    };
    // A match an absent player loses gives his opponent every hole the opponent played.
    auto forfeits = [&](std::span<const int> field, std::span<const int> against) {
        if (absentRule != MatchRule::Lost) return;
        long long missing = 0;
        for (int o : against) missing += absent[static_cast<std::size_t>(o)];
        if (missing == 0) return;
        for (int c : field) {
            const RosterPlayer& cp = roster.players[static_cast<std::size_t>(c)];
            const auto holes =
                std::count_if(cp.holes.begin(), cp.holes.end(), [](std::int16_t v) { return v >= 1; });
            wins[static_cast<std::size_t>(c)] += missing * holes;
        }
    };
    if (r.withinGroups)
        for (int g = 1; g <= highest; ++g) {
            play(countedOf.group(g), opponentsOf.group(g));
            forfeits(countedOf.group(g), opponentsOf.group(g));
        }
    else {
        play(counted, opponents);
        forfeits(counted, opponents);
    }

    std::vector<std::int16_t> points(n, 0);
    std::vector<char> stored(n, 0);
    // Points the file did not take are not ranked (stored stays 0), and the run says so.
    rewritePlayers(
        in,
        [&](PlayerRecord& p, int record) {
            if (r.withinGroups) {
                p.MatchPointsGross = 0;
                p.MatchPointsNet = 0;
            }
            const auto i = static_cast<std::size_t>(record - 1);
            if (i >= n || !played[i]) return false;
            points[i] = clampInt16(wins[i]);
            (gross ? p.MatchPointsGross : p.MatchPointsNet) = points[i];
            return true;
        },
        [&](const PlayerRecord&, int record) { stored[static_cast<std::size_t>(record - 1)] = 1; });

    // The cards that take no place are named under the ranking: a total alone plays no
    // hole, and a player who won none has no points to rank.
    auto notRanked = [&] {
        std::vector<const RosterPlayer*> totals, none;
        for (std::size_t i = 0; i < n; ++i) {
            const RosterPlayer& p = roster.players[i];
            if (p.counted() && !p.holeScores)
                totals.push_back(&p);
            else if (played[i] && stored[i] && points[i] < 1)
                none.push_back(&p);
        }
        for (const auto& [reason, cards] :
             {std::pair{LeftOutReason::TotalOnly, &totals}, std::pair{LeftOutReason::NoHolesWon, &none}}) {
            if (cards->empty()) continue;
            r.leftOut.push_back({reason, static_cast<int>(cards->size())});
            r.lines.push_back({.title = notRankedTitle(r.leftOut.back())});
            for (const RosterPlayer* p : *cards) r.lines.push_back({.name = p->name, .unranked = true});
        }
        // Which allowance the nets took, said under them.
        if (!note.empty()) r.lines.push_back({.title = note});
        if (absentRule != MatchRule::None && !absentees.empty())
            r.lines.push_back({.title = absentMatchNote(absentees, absentRule)});
    };
    int position = 0;
    if (!r.withinGroups) {
        listField(roster, counted, points, stored, position, r.lines);
        notRanked();
        return r;
    }
    for (int g = 1; g <= highest; ++g) {
        // A group is a match of its own: its places start at 1 under its number.
        std::vector<MatchPlayLine> field;
        position = 0;
        listField(roster, countedOf.group(g), points, stored, position, field);
        if (field.empty()) continue;
        r.lines.push_back({.group = g});
        for (MatchPlayLine& l : field) r.lines.push_back(std::move(l));
        r.lines.push_back({.gap = true});
    }
    notRanked();
    return r;
}

std::string matchPlayCaption(const MatchPlayResult& r) {
    return join({modeWord(r.basis), " Match Play ", titleWord(r)});
}

std::string matchPlayHeading(const MatchPlayResult& r) {
    return join({" Match Play ", titleWord(r)});
}

const ColumnHeader& matchPlayColumns() {
    static const ColumnHeader columns{"   GR  NT NAME                               HOLES WON",
                                      "  --- --- ----                               ---------"};
    return columns;
}

void writeMatchPlayGrid(const MatchPlayResult& r, ResultGrid& grid) {
    const bool gross = r.basis == Basis::Gross;
    grid.set(0, 3, gross ? "HOLES WON" : "");
    grid.set(0, 4, "");
    grid.set(0, 5, gross ? "" : "HOLES WON");
    grid.setColumnWidth(gross ? 3 : 5, 1000);
    for (const MatchPlayLine& l : r.lines)
        if (l.shared) {
            grid.setColumnWidth(gross ? 0 : 1, SharedPlaceWidth);
            break;
        }
    int row = 0;
    for (const MatchPlayLine& l : r.lines) {
        ++row;
        if (l.gap) continue;
        if (l.group > 0 || !l.title.empty()) {
            grid.set(row, 2, l.group > 0 ? groupLine(r, l.group) : l.title);
            continue;
        }
        if (l.unranked) {
            grid.set(row, 2, join({" ", l.name.padded()}));
            continue;
        }
        grid.set(row, gross ? 0 : 1, placeText(l.position, l.shared));
        grid.set(row, 2, join({" ", l.name.padded()}));
        grid.set(row, gross ? 3 : 5, plainInteger(l.points));
    }
}

void printMatchPlay(const MatchPlayResult& r, Printout& p) {
    const ColumnHeader& columns = matchPlayColumns();
    const bool gross = r.basis == Basis::Gross;
    for (const MatchPlayLine& l : r.lines) {
        if (l.group > 0 || !l.title.empty()) {
            if (!l.title.empty()) {
                p.endLine();
                pagecheck(p, columns);
            }
            setbold(p, 1);
            p.printAt(3, l.group > 0 ? groupLine(r, l.group) : l.title);
            setbold(p, 0);
        } else if (l.unranked) {
            p.printAt(11, l.name.padded());
        } else if (!l.gap) {
            p.printAt(3, printedPlace(l.position, l.shared, gross ? 3 : 7));
            p.printAt(11, l.name.padded());
            p.printAt(gross ? 45 : 52, fmtint(l.points, 3));
        }
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
