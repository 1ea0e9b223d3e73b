#include "results/standard_engine.h"

#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"
#include "results/callaway.h"
#include "results/flight_fields.h"
#include "results/group_buckets.h"
#include "results/hidden_hole.h"
#include "results/nines.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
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

// The line of a card the format scored again on the league's terms.
IndividualLine lineOf(const PlayerRecord& p, int record, Format format, const ScoredCard& card) {
    IndividualLine l = lineOf(p, record, format);
    l.holes = card.holes;
    l.gross = card.gross;
    if (format == Format::Standard) {
        l.handicap = static_cast<std::int16_t>(card.handicap);
        l.courseHandicap = static_cast<std::int16_t>(card.courseHandicap);
        l.net = card.net;
    }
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
    if (grouping == Grouping::WithinFlights) return std::string(" ") + InFlightsWords;
    return grouping == Grouping::Individual ? " Individual" : " In Group";
}

std::string individualCaption(const IndividualResult& r) {
    return modeWord(r.basis) + " Sort - " + individualTitleWords(r.format) + individualGroupWords(r.grouping);
}

std::string individualHeading(const IndividualResult& r) {
    return individualTitleWords(r.format) + individualGroupWords(r.grouping);
}

IndividualResult rankIndividuals(const EngineInput& in) {
    return rankIndividualsFor(in, in.league.options);
}

IndividualResult rankIndividualsFor(const EngineInput& in, const LeagueOptions& options) {
    IndividualResult r;
    r.format = in.selection.format;
    r.grouping = in.selection.grouping;
    r.basis = in.selection.basis;
    r.withinGroups = in.withinGroups();
    r.allowance = allowanceFor(r.format, r.grouping, options, readLeagueSettings(in.league.settings));
    r.playingHandicap = r.format == Format::Standard && r.allowance.percent != 100;
    // Hidden Hole's holes are drawn from all eighteen: it ranks a nine apart on any league.
    LeagueOptions played = options;
    if (r.format == Format::HiddenHole) played.LeagueNines = Nines::Eighteen;
    const Nines nines = played.LeagueNines;
    r.nines = nines;
    const CardTerms terms = cardTerms(in.league.settings, in.league.workingCourse(), played, r.allowance);
    // Standard ranks what score entry stored unless the league plays other terms: a nine, or
    // an allowance of the format's own. Callaway's gross on a nine is the nine's, and its
    // lines show the nine's holes.
    const bool rescoreLines = !terms.asStored;
    const bool rescore = rescoreLines && (r.format == Format::Standard || r.basis == Basis::Gross);

    WorkList list;
    if (r.format == Format::Callaway)
        list = calccallaway(in, nines);
    else if (r.format == Format::HiddenHole)
        list = calchidden(in);
    else if (!rescore)
        list = sortscores(in, r.basis);

    // Callaway and Hidden Hole rank on their own nets only; a gross sort is the plain gross.
    if (r.format != Format::Standard && r.basis == Basis::Gross && !rescore)
        list = sortscores(in, Basis::Gross);
    // Those two score holes: a round entered as a total alone is no round of theirs.
    const bool holesOnly = r.format == Format::Callaway || r.format == Format::HiddenHole;

    // One field of the ranking, in the order of the list, with what it ranks on (countback
    // included) and the players' groups.
    struct Field {
        std::vector<IndividualLine> lines;
        std::vector<double> keys;
        std::vector<std::int16_t> groups;
    };
    const std::vector<FieldTitle> titles = fieldsOf(nines);
    std::vector<Field> fields(titles.size());
    int highest = 0;
    // The records as the format's pass left them (Callaway and Hidden Hole store figures).
    const std::vector<PlayerRecord>& all = in.players();
    std::vector<ScoredCard> cards;
    if (rescoreLines) {
        cards.resize(all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PlayerRecord& p = all[i];
            if (!p.hasRound() || !p.inPlay()) continue;
            cards[i] = scoreCard(p, terms);
            if (r.format == Format::Standard)
                list.push_back(
                    {r.basis == Basis::Gross ? cards[i].grossKey : cards[i].netKey, static_cast<int>(i) + 1});
        }
        if (r.format == Format::Standard)
            sortAscending(list);
        else if (rescore) {
            // Callaway and Hidden Hole: the plain gross of the holes that count.
            list.clear();
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i].hasRound() && all[i].inPlay())
                    list.push_back({cards[i].grossKey, static_cast<int>(i) + 1});
            sortAscending(list);
        }
    }
    if (r.withinGroups)
        for (std::size_t i = 0; i < all.size(); ++i)
            highest =
                std::max(highest, static_cast<int>(fieldOf(in, static_cast<int>(i) + 1, all[i].GroupNumber)));
    fields[0].lines.reserve(list.size());
    std::vector<IndividualLine> unknownNine;
    for (const WorkEntry& e : list) {
        if (e.record < 1) continue;
        if (static_cast<std::size_t>(e.record) > all.size()) continue;  // a blank record past the end
        const PlayerRecord& p = all[static_cast<std::size_t>(e.record - 1)];
        if (!p.hasRound() || !p.inPlay()) continue;
        if (holesOnly && !countsOnHoles(p)) continue;
        IndividualLine line =
            rescoreLines ? lineOf(p, e.record, r.format, cards[static_cast<std::size_t>(e.record - 1)])
                         : lineOf(p, e.record, r.format);
        // A nine is never ranked against eighteen holes, nor one nine against the other.
        const CardField cf = fieldOf(p.HoleScores, nines);
        if (cf.unknownNine) {
            line.unranked = true;
            unknownNine.push_back(std::move(line));
            continue;
        }
        Field& f = fields[fieldIndex(cf, nines)];
        f.lines.push_back(std::move(line));
        f.keys.push_back(e.value);
        f.groups.push_back(fieldOf(in, e.record, p.GroupNumber));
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

    for (std::size_t k = 0; k < fields.size(); ++k) {
        Field& field = fields[k];
        if (titles[k].apart) {
            if (field.lines.empty()) continue;
            title(titles[k].title);
            r.nineHoleCards += static_cast<int>(field.lines.size());
            wholeField(field);
            continue;
        }
        // Each nine of an "either nine" night is a field of its own, under its title.
        if (!titles[k].title.empty()) {
            if (field.lines.empty()) continue;
            title(titles[k].title);
        }
        if (!r.withinGroups) {
            wholeField(field);
            continue;
        }
        // One pass into the groups 1..highest, keeping the ranking's order inside each group,
        // so a file with a stray group number in the thousands costs one row per group, not
        // a walk of the whole list per group.
        const GroupBuckets buckets(field.groups, highest);
        r.lines.reserve(r.lines.size() + field.lines.size() + static_cast<std::size_t>(highest));
        int rank = 0;
        for (int g = 1; g <= highest; ++g) {
            const auto members = buckets.group(g);
            // A flight is headed by its name; one with nobody ranked yet is not shown.
            if (in.withinFlights()) {
                if (members.empty()) continue;
                title(fieldTitle(in, g));
            }
            const std::vector<int> order(members.begin(), members.end());
            // Each flight is a ranking of its own, from 1; groups number on through the file.
            place(field, order, in.withinFlights() ? 1 : rank + 1);
            rank += static_cast<int>(order.size());
            for (int m : members) r.lines.push_back(std::move(field.lines[static_cast<std::size_t>(m)]));
            if (in.withinFlights()) continue;
            IndividualLine gap;
            gap.gap = true;
            r.lines.push_back(gap);
        }
    }
    if (!unknownNine.empty()) {
        r.leftOut.push_back({LeftOutReason::TotalOnly, static_cast<int>(unknownNine.size())});
        title(notRankedTitle(r.leftOut.back()));
        for (IndividualLine& l : unknownNine) r.lines.push_back(std::move(l));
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
    // Which allowance the nets took, said under them.
    if (r.format == Format::Standard && r.basis == Basis::Net) {
        std::string note = allowanceNote(r.allowance);
        if (!note.empty()) title(std::move(note));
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
    holeaverages(in, st.pars, st.birdies, st.eagles, r.nines);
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

void holeaverages(const EngineInput& in, std::int16_t& pars, std::int16_t& birdies, std::int16_t& eagles,
                  Nines nines) {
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
        // A nine-hole league's statistics are of the holes its cards count.
        const auto holes = holesOn(player.HoleScores, fieldOf(player.HoleScores, nines).on);
        if (hasHoleScores(holes)) ++players;
        for (std::size_t h = 0; h < 18; ++h) {
            const int score = holes[h];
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
