#include "results/standard_engine.h"

#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"
#include "results/callaway.h"
#include "results/group_buckets.h"
#include "results/hidden_hole.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

IndividualLine lineOf(const PlayerRecord& p, int record, Format format) {
    IndividualLine l;
    l.record = record;
    l.name = p.PlayerName.padded();
    l.holes = p.HoleScores;
    l.gross = roundToInt16(p.GrossTotal);
    l.reduction = p.DoubleParReduction;
    switch (format) {
        case Format::Callaway:
            l.handicap = p.CallawayDeduction;
            l.net = roundToInt16(p.CallawayNet);
            break;
        case Format::HiddenHole:
            l.handicap = p.HiddenHoleHandicap;
            l.net = roundToInt16(p.HiddenHoleNet);
            break;
        default:
            l.handicap =
                static_cast<std::int16_t>(workedHandicap(p.GrossTotal, p.NetTotal, p.CourseHandicap));
            l.net = roundToInt16(p.NetTotal);
            break;
    }
    // The course handicap the round was typed with: posting it may have changed the file's.
    const RoundPosting posted = roundPosting(p);
    l.courseHandicap =
        posted.state == RoundPosting::State::NotPosted ? p.CourseHandicap : posted.courseHandicap;
    return l;
}

}  // namespace

std::string individualTitleWords(Format format) {
    switch (format) {
        case Format::Callaway:
            return " Callaway ";
        case Format::HiddenHole:
            return " Hidden Hole ";
        default:
            return " Standard ";
    }
}

std::string individualGroupWords(Grouping grouping) {
    return grouping == Grouping::Individual ? " Individual" : " In Group";
}

std::string individualCaption(const IndividualResult& r) {
    return modeWord(r.basis) + " Sort - " + individualTitleWords(r.format) + individualGroupWords(r.grouping);
}

std::string individualHeading(const IndividualResult& r) {
    return individualTitleWords(r.format) + individualGroupWords(r.grouping);
}

IndividualResult rankIndividuals(const EngineInput& in) {
    IndividualResult r;
    r.format = in.selection.format;
    r.grouping = in.selection.grouping;
    r.basis = in.selection.basis;
    r.withinGroups = in.withinGroups();
    r.playingHandicap =
        r.format == Format::Standard && readLeagueSettings(in.league.settings).AllowancePercent != 100;

    WorkList list;
    if (r.format == Format::Callaway)
        list = calccallaway(in);
    else if (r.format == Format::HiddenHole)
        list = calchidden(in);
    else
        list = sortscores(in, r.basis);

    // Callaway and Hidden Hole rank on their own nets only; a gross sort is the plain gross.
    if (r.format != Format::Standard && r.basis == Basis::Gross) list = sortscores(in, Basis::Gross);
    // Those two score holes: a round entered as a total alone is no round of theirs.
    const bool holesOnly = r.format == Format::Callaway || r.format == Format::HiddenHole;

    // One field of the ranking, in the order of the list, with what it ranks on (countback
    // included) and the players' groups.
    struct Field {
        std::vector<IndividualLine> lines;
        std::vector<double> keys;
        std::vector<std::int16_t> groups;
    };
    Field eighteen, nine;
    int highest = 0;
    const std::vector<PlayerRecord>& all = in.players();
    if (r.withinGroups)
        for (const PlayerRecord& p : all) highest = std::max(highest, static_cast<int>(p.GroupNumber));
    eighteen.lines.reserve(list.size());
    for (const WorkEntry& e : list) {
        if (e.record < 1) continue;
        if (static_cast<std::size_t>(e.record) > all.size()) continue;  // a blank record past the end
        const PlayerRecord& p = all[static_cast<std::size_t>(e.record - 1)];
        if (!p.hasRound() || !p.inPlay()) continue;
        if (holesOnly && !countsOnHoles(p)) continue;
        // A nine is never ranked against eighteen holes.
        Field& f = isNineHoleCard(p.HoleScores) ? nine : eighteen;
        f.lines.push_back(lineOf(p, e.record, r.format));
        f.keys.push_back(e.value);
        f.groups.push_back(p.GroupNumber);
    }

    // Players whose ranked values are equal to the last fraction share their place: with no
    // countback to part them (cards of a total alone), file order would be no ranking.
    auto place = [](Field& f, const std::vector<int>& order, int first) {
        const std::vector<Place> places = sharedPlaces(order.size(), first, [&](std::size_t i) {
            return f.keys[static_cast<std::size_t>(order[i])] ==
                   f.keys[static_cast<std::size_t>(order[i - 1])];
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            IndividualLine& l = f.lines[static_cast<std::size_t>(order[i])];
            l.rank = places[i].number;
            l.shared = places[i].shared;
        }
    };
    auto wholeField = [&](Field& f) {
        std::vector<int> order(f.lines.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        place(f, order, 1);
        for (IndividualLine& l : f.lines) r.lines.push_back(std::move(l));
    };
    auto title = [&](std::string text) {
        IndividualLine t;
        t.title = std::move(text);
        r.lines.push_back(std::move(t));
    };

    if (!r.withinGroups) {
        wholeField(eighteen);
    } else {
        // One pass into the groups 1..highest, keeping the ranking's order inside each group,
        // so a file with a stray group number in the thousands costs one row per group, not
        // a walk of the whole list per group.
        const GroupBuckets buckets(eighteen.groups, highest);
        r.lines.reserve(eighteen.lines.size() + static_cast<std::size_t>(highest));
        int rank = 0;
        for (int g = 1; g <= highest; ++g) {
            const auto members = buckets.group(g);
            const std::vector<int> order(members.begin(), members.end());
            place(eighteen, order, rank + 1);
            rank += static_cast<int>(order.size());
            for (int k : members) r.lines.push_back(std::move(eighteen.lines[static_cast<std::size_t>(k)]));
            IndividualLine gap;
            gap.gap = true;
            r.lines.push_back(gap);
        }
    }
    if (!nine.lines.empty()) {
        title(NineHolesTitle);
        r.nineHoleCards = static_cast<int>(nine.lines.size());
        wholeField(nine);
    }
    // The cards the format cannot score are named under the ranking, not dropped unsaid.
    if (holesOnly) {
        std::vector<IndividualLine> left;
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PlayerRecord& p = all[i];
            if (!p.hasRound() || !p.inPlay() || countsOnHoles(p)) continue;
            IndividualLine l = lineOf(p, static_cast<int>(i) + 1, r.format);
            l.unranked = true;
            left.push_back(std::move(l));
        }
        if (!left.empty()) {
            r.leftOut.push_back({LeftOutReason::TotalOnly, static_cast<int>(left.size())});
            title(notRankedTitle(r.leftOut.back()));
            for (IndividualLine& l : left) r.lines.push_back(std::move(l));
        }
    }
    return r;
}

RunNotes individualNotes(const IndividualResult& r) {
    RunNotes n{r.leftOut, r.nineHoleCards, 0};
    for (const IndividualLine& l : r.lines) n.sharingPlayers += l.shared ? 1 : 0;
    return n;
}

void addCourseStatistics(const EngineInput& in, IndividualResult& r) {
    if (r.basis != Basis::Gross) return;
    CourseStatistics st;
    holeaverages(in, st.pars, st.birdies, st.eagles);
    st.averages = in.settings->HoleAverages;
    st.players = in.settings->HoleAveragePlayers;
    r.statistics = st;
}

const ColumnHeader& individualColumns(bool playingHandicap) {
    static const ColumnHeader columns{
        "   GR  NT  NAME                                                     GRS HC NET",
        "  --- ---  ----                                                     --- -- ---"};
    static const ColumnHeader playing{
        "   GR  NT  NAME                                                     GRS PH NET",
        "  --- ---  ----                                                     --- -- ---"};
    return playingHandicap ? playing : columns;
}

void writeIndividualGrid(const IndividualResult& r, ResultGrid& grid) {
    const int rankColumn = r.basis == Basis::Gross ? 0 : 1;
    if (r.playingHandicap) grid.set(0, 4, "PH");
    for (const IndividualLine& l : r.lines)
        if (l.shared) {
            grid.setColumnWidth(rankColumn, SharedPlaceWidth);
            break;
        }
    for (const IndividualLine& l : r.lines)
        if (r.format == Format::Standard && !l.gap && l.title.empty() && l.handicap != l.courseHandicap) {
            grid.setColumnWidth(4, 760);  // room for "14 (15)"
            break;
        }
    int row = 0;
    for (const IndividualLine& l : r.lines) {
        ++row;
        if (l.gap) continue;  // the empty row after a group
        if (!l.title.empty()) {
            grid.set(row, 2, l.title);
            continue;
        }
        std::string name = l.name;
        while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.pop_back();
        grid.set(row, 2, " " + name);
        if (l.unranked) continue;
        grid.set(row, rankColumn, placeText(l.rank, l.shared));
        grid.set(row, 3, plainInteger(l.gross));
        const bool standard = r.format == Format::Standard;
        grid.set(row, 4, standard ? handicapCell(l.handicap, l.courseHandicap) : handicapText(l.handicap));
        grid.set(row, 5, plainInteger(l.net));
    }
}

void printIndividuals(const IndividualResult& r, Printout& p) {
    const ColumnHeader& columns = individualColumns(r.playingHandicap);
    for (const IndividualLine& l : r.lines) {
        if (l.gap) {
            p.endLine();
            pagecheck(p, columns);
            continue;
        }
        if (!l.title.empty() || l.unranked) {
            // A title stands on its own, after an empty line; a card not ranked is its name.
            if (!l.title.empty()) {
                keepTogether(p, columns, 4);  // the blank, the title and the first player
                p.endLine();
                pagecheck(p, columns);
            }
            setbold(p, l.title.empty() ? 0 : 1);
            p.printAt(l.title.empty() ? 12 : 3, l.title.empty() ? l.name : l.title);
            setbold(p, 0);
            p.endLine();
            pagecheck(p, columns);
            continue;
        }
        keepTogether(p, columns, 2);
        setbold(p, 1);
        p.print("  ");
        p.print(printedPlace(l.rank, l.shared, r.basis == Basis::Gross ? 3 : 7));
        p.printAt(12, l.name);
        setbold(p, 0);
        if (r.format == Format::Callaway && l.reduction > 0)
            p.printAt(68, " RED: " + plainInteger(l.reduction));
        // The course handicap, where the net was worked with another one (an allowance).
        if (r.format == Format::Standard && l.handicap != l.courseHandicap)
            p.printAt(68, " CH: " + handicapText(l.courseHandicap));
        p.endLine();
        pagecheck(p, columns);

        p.print(std::string(9, ' '));
        for (std::size_t h = 0; h < 18; ++h) {
            p.print(fmtint(l.holes[h], 3));
            if (h == 8) {
                int front = 0;
                for (std::size_t k = 0; k < 9; ++k) front += l.holes[k];
                if (front > 0) {
                    setbold(p, 1);
                    p.print(" " + fmtint(clampInt16(front), 3));
                    setbold(p, 0);
                }
            }
        }
        setbold(p, 1);
        p.print(" ");
        p.printAt(69, fmtint(l.gross, 3));
        p.print(" ");
        setbold(p, 0);
        p.print(printedHandicap(l.handicap, 2));
        setbold(p, 1);
        p.print(" " + fmtint(l.net, 3));
        p.endLine();
        setbold(p, 0);
        pagecheck(p, columns);
    }
    if (r.statistics) printStatistics(p, *r.statistics);
}

void holeaverages(const EngineInput& in, std::int16_t& pars, std::int16_t& birdies, std::int16_t& eagles) {
    // Settings.fpl keeps a copy of the averages last printed: an empty file stores none.
    SettingsRecord& kept = in.settings ? *in.settings : in.settings.emplace(in.league.settings);
    kept.HoleAverages.fill(0);
    const std::vector<PlayerRecord>& all = in.players();
    if (all.empty()) {
        if (in.beep) in.beep();
        return;
    }
    const auto& coursePars = in.league.workingCourse().Pars;
    // Each hole is averaged over the players who scored it, and the players counted are those
    // who scored a hole: a card of a total alone would pull every average down.
    std::array<double, 18> sums{};
    std::array<int, 18> scored{};
    int players = 0;
    int p = pars, b = birdies, e = eagles;
    for (const PlayerRecord& player : all) {
        if (!player.hasRound()) continue;
        if (hasHoleScores(player.HoleScores)) ++players;
        for (std::size_t h = 0; h < 18; ++h) {
            const int score = player.HoleScores[h];
            // A hole without a score is no par, birdie or eagle, whatever the course's par.
            if (score < 1) continue;
            sums[h] += score;
            ++scored[h];
            const int par = coursePars[h];
            if (score == par)
                ++p;
            else if (score == par - 1)
                ++b;
            else if (score == par - 2)
                ++e;
        }
    }
    pars = clampInt16(p);
    birdies = clampInt16(b);
    eagles = clampInt16(e);
    for (std::size_t h = 0; h < 18; ++h)
        if (scored[h] > 0)
            kept.HoleAverages[h] =
                static_cast<float>(static_cast<double>(roundHalfEven(sums[h] / scored[h] * 10)) / 10.0);
    kept.HoleAveragePlayers = clampInt16(players);
}

void printStatistics(Printout& p, const CourseStatistics& st) {
    const ColumnHeader& columns = individualColumns();
    keepTogether(p, columns, 7);  // the block reads as one, under its title
    p.endLine();
    pagecheck(p, columns);
    setbold(p, 1);
    p.print("           AVERAGE STROKES PER HOLE - PLAYERS:" + printedNumber(st.players));
    p.endLine();
    setbold(p, 0);
    pagecheck(p, columns);
    p.endLine();
    pagecheck(p, columns);
    double sum = 0;
    for (std::size_t nine = 0; nine < 2; ++nine) {
        p.print(std::string(9, ' '));
        for (std::size_t h = nine * 9; h < nine * 9 + 9; ++h) {
            p.print(fmtreal(st.averages[h], 5));
            sum += st.averages[h];
        }
        // The front nine ends in its own sum, the back nine in the sum of all eighteen.
        p.print(fmtreal(static_cast<float>(static_cast<double>(roundHalfEven(sum * 10)) / 10.0), 7));
        p.endLine();
    }
    pagecheck(p, columns);
    p.endLine();
    pagecheck(p, columns);
    p.print("           PARS:" + printedNumber(st.pars) + "   BIRDIES:" + printedNumber(st.birdies) +
            "   EAGLES" + printedNumber(st.eagles));
    p.endLine();
}

}  // namespace parvane
