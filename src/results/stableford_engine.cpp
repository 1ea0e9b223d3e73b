/*
 * Turns the league's records into ranked Stableford results and writes them to a grid or a
 * printout. stablefordEntrantsOf reduces the records to entrants; computeStableford gives them
 * their flights and hands them to rankStableford, which scores the cards, sorts each field and
 * lays out one flat list of lines: cards, titles, gaps and unranked names. The captions, notes,
 * grid and printout read that finished result and score nothing again. The allowance enters the
 * result after the ranking, and the wording and the handicap column depend on it. The season
 * functions work out no points: they pass a copy of the input, set to the Standard format, to the
 * season engines.
 */
#include "results/stableford_engine.h"

#include <algorithm>

#include "handicap/handicap.h"
#include "handicap/handicap_method.h"
#include "report/printout.h"
#include "results/allowance.h"
#include "results/flight_fields.h"
#include "results/group_buckets.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

// A points cell of the printout: a hole of the card shows its points, 0 included, so that a
// hole scored and worth nothing is not read as a hole not played.
std::string pointsCell(bool counted, int points, int width) {
    // Blanks of the full width, so that the holes after a nine not played keep their columns.
    if (!counted) return std::string(static_cast<std::size_t>(width), ' ');
    std::string t = std::to_string(points);
    // A text as wide as the cell or wider is returned whole: the unsigned subtraction below would
    // wrap round if it were longer than the width. At width 3, 5 gives "  5" and -1 gives " -1".
    return t.size() >= static_cast<std::size_t>(width)
               ? t
               : std::string(static_cast<std::size_t>(width) - t.size(), ' ') + t;
}

// Empty for a gross ranking and for a net one at 100 percent, so those captions name no allowance.
std::string allowanceWords(const StablefordResult& r) {
    return r.playingHandicap() ? join({" at ", plainInteger(r.allowance), "%"}) : "";
}

// Flights are tested first because a ranking within flights has withinGroups set as well.
std::string groupWords(const StablefordResult& r) {
    if (r.withinFlights) return std::string(" ") + InFlightsWords;
    return r.withinGroups ? " In Group" : " Individual";
}

}  // namespace

int stablefordAllowance(const LeagueOptions& options, const LeagueSettings& league) {
    // The one rule of allowances, as every other format takes it.
    return allowanceOfPlay(AllowancePlay::Stableford, options, league).percent;
}

// Works out the handicap as it stood when the round was played: the figures kept by the posting
// replace the record's present ones on a copy, and the record itself is left alone.
int roundPlayingHandicap(const PlayerRecord& p, const CourseRecord& course, const SettingsRecord& settings,
                         int allowance) {
    PlayerRecord atRound = p;
    const RoundPosting posted = roundPosting(p);
    if (posted.state != RoundPosting::State::NotPosted) {
        atRound.CourseHandicap = posted.courseHandicap;
        // The index is kept in whole tenths, so 123 becomes 12.3. Without a kept index the
        // record's present one stays.
        if (posted.indexBeforeTenths)
            atRound.HandicapIndex = static_cast<float>(static_cast<double>(*posted.indexBeforeTenths) / 10.0);
    }
    // At 100 percent the course handicap is taken as it is and the league's method is not asked.
    // This agrees with StablefordResult::playingHandicap(), which treats 100 as no playing
    // handicap.
    if (allowance == 100) return atRound.CourseHandicap;
    return methodRowOf(settings).playingHandicap(atRound, course, allowance);
}

StablefordCard entrantCard(const StablefordEntrant& e, const CourseRecord& course, bool net,
                           const StablefordTable& table) {
    // Strokes already worked out for a nine win over the playing handicap, which would spread them
    // by the course's numbers for eighteen holes. A gross card passes over both and is scored with
    // handicap 0.
    if (net && e.strokes) return scoreStablefordWithStrokes(e.holes, course, *e.strokes, table);
    return scoreStableford(e.holes, course, net ? e.playingHandicap : 0, table);
}

// Makes one entrant for each record, in file order, also for players without a round or out of
// play. Those are marked as not counted, and rankStableford passes over them.
std::vector<StablefordEntrant> stablefordEntrants(const std::vector<PlayerRecord>& records,
                                                  const CourseRecord& course, const SettingsRecord& settings,
                                                  int allowance, const CardTerms* nine) {
    std::vector<StablefordEntrant> out;
    out.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PlayerRecord& p = records[i];
        StablefordEntrant e;
        // Record numbers start at 1: the record at index 0 is record 1.
        e.record = static_cast<int>(i) + 1;
        e.name = p.PlayerName;
        e.counted = p.hasRound() && p.inPlay();
        e.holeScores = hasHoleScores(p.HoleScores);
        e.group = p.GroupNumber;
        e.holes = p.HoleScores;
        e.gross = roundToInt16(p.GrossTotal);
        const RoundPosting posted = roundPosting(p);
        e.courseHandicap =
            posted.state == RoundPosting::State::NotPosted ? p.CourseHandicap : posted.courseHandicap;
        // A player who is not counted has no round to work a playing handicap for, so the course
        // handicap stands in.
        e.playingHandicap =
            e.counted ? roundPlayingHandicap(p, course, settings, allowance) : e.courseHandicap;
        // The field is judged on the holes as recorded, before the block below replaces e.holes
        // with the holes of one nine.
        e.field = fieldOf(p.HoleScores, nine ? nine->nines : Nines::Eighteen);
        // Cards of a total alone skip this step and keep the record's own gross and handicaps,
        // since they have no holes to score.
        if (nine && nine->nines != Nines::Eighteen && e.counted && e.holeScores) {
            // The card on the nine it counts, netted with that nine's handicap: the net holes
            // the nine's scoring works out give each hole's strokes.
            const ScoredCard card = scoreCard(p, *nine);
            // From here the holes, the gross and both handicaps come from the same scored card.
            // The playing handicap worked out above is replaced too, so the figure shown belongs
            // to the strokes used for the points.
            e.holes = card.holes;
            e.gross = card.gross;
            e.playingHandicap = card.handicap;
            e.courseHandicap = card.courseHandicap;
            std::array<int, 18> strokes{};
            for (std::size_t h = 0; h < 18; ++h)
                if (card.holes[h] > 0) strokes[h] = card.holes[h] - card.netHoles[h];
            // A hole of 5 with a net of 4 received 1 stroke; a hole of 4 with a net of 5 gives -1.
            // Holes without a score stay at 0.
            e.strokes = strokes;
        }
        out.push_back(e);
    }
    return out;
}

// Spreads the counted entrants over the fields, ranks each field by itself or by group, and
// appends the lines to the result in the order they are shown. Cards that can't be ranked are
// collected aside and come last.
StablefordResult rankStableford(const std::vector<StablefordEntrant>& entrants, const CourseRecord& course,
                                const StablefordTable& table, Basis basis, bool withinGroups,
                                const std::function<std::string(int field)>& fieldTitle, Nines nines) {
    StablefordResult r;
    // Flights need both conditions: a title function given without withinGroups has no effect.
    r.withinFlights = withinGroups && static_cast<bool>(fieldTitle);
    r.modified = table.modified;
    r.basis = basis;
    r.withinGroups = withinGroups;
    const bool net = basis == Basis::Net;

    // The night's fields in the order they are shown: the league's holes first (each nine of
    // an "either nine" night a field of its own), then the cards ranked apart.
    const std::vector<FieldTitle> titles = fieldsOf(nines);
    // One list for each title, under the same index. fieldGroups runs parallel to it and holds the
    // group of the card at the same position.
    std::vector<std::vector<StablefordLine>> fields(titles.size());
    std::vector<std::vector<std::int16_t>> fieldGroups(titles.size());
    std::vector<StablefordLine> totalsAlone;
    for (const StablefordEntrant& e : entrants) {
        if (!e.counted) continue;
        StablefordLine l;
        l.record = e.record;
        l.name = e.name;
        l.holes = e.holes;
        l.gross = e.gross;
        l.handicap = net ? e.playingHandicap : 0;
        l.courseHandicap = e.courseHandicap;
        // A card without hole scores, or whose nine is not known, can't be given points. It is set
        // aside before scoring, so its card stays at the defaults.
        if (!e.holeScores || e.field.unknownNine) {
            l.unranked = true;
            totalsAlone.push_back(std::move(l));
            continue;
        }
        l.card = entrantCard(e, course, net, table);
        const std::size_t k = fieldIndex(e.field, nines);
        // Both lists must grow together: GroupBuckets sees the group numbers alone, and the
        // positions it returns are used as indexes into fields[k].
        fieldGroups[k].push_back(e.group);
        fields[k].push_back(std::move(l));
    }

    // The best card first; equal cards keep file order, and share their place.
    auto place = [](std::vector<StablefordLine>& field, std::vector<int> order, int first) {
        // Indexes are sorted and not the lines, so a group can be ranked while its cards stay in
        // the field's list.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return betterOnPoints(field[static_cast<std::size_t>(a)].card,
                                  field[static_cast<std::size_t>(b)].card);
        });
        // Must follow the sort, since a shared place is found by comparing each card with the one
        // sorted just before it.
        const std::vector<Place> places = sharedPlaces(order.size(), first, [&](std::size_t i) {
            return levelOnPoints(field[static_cast<std::size_t>(order[i])].card,
                                 field[static_cast<std::size_t>(order[i - 1])].card);
        });
        for (std::size_t i = 0; i < order.size(); ++i) {
            StablefordLine& l = field[static_cast<std::size_t>(order[i])];
            l.rank = places[i].number;
            l.shared = places[i].shared;
        }
        return order;
    };
    auto wholeField = [&](std::vector<StablefordLine>& field) {
        std::vector<int> order(field.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        // The order is complete before the first line is moved out, and each index occurs in it
        // once, so no moved line is read again.
        for (int k : place(field, order, 1)) r.lines.push_back(std::move(field[static_cast<std::size_t>(k)]));
    };
    auto title = [&](std::string text) {
        StablefordLine t;
        t.title = std::move(text);
        r.lines.push_back(std::move(t));
    };

    int highest = 0;
    // The highest number is taken over all entrants, counted or not, so a group whose players have
    // no round still has its turn in the loop below.
    if (withinGroups)
        for (const StablefordEntrant& e : entrants) highest = std::max<int>(highest, e.group);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        std::vector<StablefordLine>& field = fields[k];
        // Cards ranked apart form one ranking from place 1, even when the rest is ranked within
        // groups.
        if (titles[k].apart) {
            if (field.empty()) continue;
            title(titles[k].title);
            r.nineHoleCards += static_cast<int>(field.size());
            wholeField(field);
            continue;
        }
        // Each nine of an "either nine" night is a field of its own, under its title.
        if (!titles[k].title.empty()) {
            if (field.empty()) continue;
            title(titles[k].title);
        }
        if (!withinGroups) {
            wholeField(field);
            continue;
        }
        const GroupBuckets buckets(fieldGroups[k], highest);
        // Starts again for each field, so the second nine of an "either nine" night numbers its
        // groups from 1.
        int rank = 0;
        for (int g = 1; g <= highest; ++g) {
            const auto members = buckets.group(g);
            if (r.withinFlights) {
                // An empty flight is left out with its title, while an empty group still leaves
                // its blank line.
                if (members.empty()) continue;
                title(fieldTitle(g));
            }
            // Each flight is a ranking of its own, from 1; groups number on through the file.
            const std::vector<int> order =
                place(field, {members.begin(), members.end()}, r.withinFlights ? 1 : rank + 1);
            // Counts cards and not places: after a group of 4 the next group starts at 5, even if
            // the last two of the 4 share a place.
            rank += static_cast<int>(order.size());
            for (int m : order) r.lines.push_back(std::move(field[static_cast<std::size_t>(m)]));
            if (r.withinFlights) continue;
            StablefordLine gap;
            gap.gap = true;
            r.lines.push_back(gap);
        }
    }
    if (!totalsAlone.empty()) {
        // The reason and the number are recorded first because the title is made from that entry.
        r.leftOut.push_back({LeftOutReason::TotalOnly, static_cast<int>(totalsAlone.size())});
        title(notRankedTitle(r.leftOut.back()));
        for (StablefordLine& l : totalsAlone) r.lines.push_back(std::move(l));
    }
    return r;
}

std::vector<StablefordEntrant> stablefordEntrantsOf(const EngineInput& in, int allowance) {
    const LeagueOptions& options = in.league.options;
    // A nine-hole league scores each card on its nine, with the nine's own handicap.
    const std::optional<CardTerms> nine =
        options.LeagueNines == Nines::Eighteen
            ? std::nullopt
            : std::optional(formatTerms(in.league, in.selection.format, in.selection.grouping, options));
    // The pointer refers to the local terms, which last until the call returns. Null means a
    // league of eighteen holes.
    return stablefordEntrants(in.players(), in.league.workingCourse(), in.league.settings, allowance,
                              nine ? &*nine : nullptr);
}

// Runs the whole ranking: allowance, entrants, flights, then rankStableford with the table for the
// chosen format.
StablefordResult computeStableford(const EngineInput& in) {
    const LeagueOptions& options = in.league.options;
    const CourseRecord& course = in.league.workingCourse();
    const int allowance = stablefordAllowance(options, readLeagueSettings(in.league.settings));
    const bool modified = in.selection.format == Format::ModifiedStableford;
    std::vector<StablefordEntrant> entrants = stablefordEntrantsOf(in, allowance);
    // Within flights each player's field is his flight of the night.
    for (StablefordEntrant& e : entrants) e.group = fieldOf(in, e.record, e.group);
    StablefordResult r = rankStableford(
        entrants, course, stablefordTable(modified, options), in.selection.basis, in.withinGroups(),
        in.withinFlights() ? std::function<std::string(int)>([&in](int f) { return fieldTitle(in, f); })
                           : std::function<std::string(int)>{},
        options.LeagueNines);
    // rankStableford doesn't know the allowance and leaves the default of 100. Until this is set,
    // playingHandicap() is false and a caption would name no allowance.
    r.allowance = allowance;
    return r;
}

std::string stablefordTitleWords(bool modified) {
    return modified ? " Modified Stableford " : " Stableford ";
}

std::string stablefordCaption(const StablefordResult& r) {
    return join(
        {modeWord(r.basis), " Sort - ", stablefordTitleWords(r.modified), groupWords(r), allowanceWords(r)});
}

std::string stablefordHeading(const StablefordResult& r) {
    return join({stablefordTitleWords(r.modified), groupWords(r), allowanceWords(r)});
}

// The two headers differ only in HC and PH. They are static, so the reference returned stays valid
// for callers that keep it while printing.
const ColumnHeader& stablefordColumns(bool playingHandicap) {
    static const ColumnHeader columns{
        "   GR  NT  NAME                                                     GRS HC PTS",
        "  --- ---  ----                                                     --- -- ---"};
    static const ColumnHeader playing{
        "   GR  NT  NAME                                                     GRS PH PTS",
        "  --- ---  ----                                                     --- -- ---"};
    return playingHandicap ? playing : columns;
}

RunNotes stablefordNotes(const StablefordResult& r) {
    RunNotes n{r.leftOut, r.nineHoleCards, 0};
    // Counts the cards marked as sharing, not the places they share.
    for (const StablefordLine& l : r.lines) n.sharingPlayers += l.shared ? 1 : 0;
    return n;
}

void writeStablefordGrid(const StablefordResult& r, ResultGrid& grid) {
    // A net ranking puts the place in the second column and a gross one in the first, as NT and GR
    // stand on the printout.
    const int rankColumn = r.net() ? 1 : 0;
    grid.set(0, 4, r.playingHandicap() ? "PH" : "HC");
    grid.set(0, 5, "PTS");
    bool shared = false, differs = false;
    // The widths depend on the whole list, so it is read once before the rows are filled. Gaps,
    // titles and unranked names don't count as a differing handicap.
    for (const StablefordLine& l : r.lines) {
        shared = shared || l.shared;
        differs = differs ||
                  (r.net() && !l.gap && l.title.empty() && !l.unranked && l.handicap != l.courseHandicap);
    }
    if (shared) grid.setColumnWidth(rankColumn, SharedPlaceWidth);
    if (differs) grid.setColumnWidth(4, 760);  // room for "14 (15)"
    int row = 0;
    for (const StablefordLine& l : r.lines) {
        // Row 0 holds the headings. The number goes up before the gap test, so a gap leaves an
        // empty row behind.
        ++row;
        if (l.gap) continue;
        if (!l.title.empty()) {
            grid.set(row, 2, l.title);
            continue;
        }
        grid.set(row, 2, join({" ", l.name.trimmedRight()}));
        if (l.unranked) continue;
        grid.set(row, rankColumn, placeText(l.rank, l.shared));
        grid.set(row, 3, plainInteger(l.gross));
        if (r.net()) grid.set(row, 4, handicapCell(l.handicap, l.courseHandicap));
        grid.set(row, 5, plainInteger(l.card.total));
    }
}

// Ends each printed line with endLine and then pagecheck, with the same column header throughout,
// and asks for room before a title or a card so that its lines stay on one page.
void printStableford(const StablefordResult& r, Printout& p) {
    const ColumnHeader& columns = stablefordColumns(r.playingHandicap());
    for (const StablefordLine& l : r.lines) {
        if (l.gap) {
            p.endLine();
            pagecheck(p, columns);
            continue;
        }
        if (!l.title.empty() || l.unranked) {
            if (!l.title.empty()) {
                keepTogether(p, columns, 5);  // the blank, the title and the first card
                p.endLine();
                pagecheck(p, columns);
            }
            // One branch serves both kinds: a title is bold at column 3, an unranked name is plain
            // at column 12 under NAME.
            setbold(p, l.title.empty() ? 0 : 1);
            p.printAt(l.title.empty() ? 12 : 3, l.title.empty() ? l.name.padded() : l.title);
            setbold(p, 0);
            p.endLine();
            pagecheck(p, columns);
            continue;
        }
        // Three lines: the name, the strokes and the points.
        keepTogether(p, columns, 3);
        setbold(p, 1);
        p.print("  ");
        // After the two blanks, a width of 3 ends at column 5 under GR and a width of 7 at column
        // 9 under NT.
        p.print(printedPlace(l.rank, l.shared, r.net() ? 7 : 3));
        p.printAt(12, l.name.padded());
        setbold(p, 0);
        if (r.net() && l.handicap != l.courseHandicap)
            p.printAt(68, " CH: " + handicapText(l.courseHandicap));
        p.endLine();
        pagecheck(p, columns);

        // The strokes, as every individual ranking prints them.
        p.print(std::string(9, ' '));
        for (std::size_t h = 0; h < 18; ++h) {
            p.print(fmtint(l.holes[h], 3));
            if (h == 8) {
                int front = 0;
                // Values below zero are left out of the sum. With no score on the front nine the
                // sum is 0 and nothing is printed, just as the points line then leaves out its
                // front total.
                for (std::size_t k = 0; k < 9; ++k) front += std::max<int>(0, l.holes[k]);
                if (front > 0) {
                    setbold(p, 1);
                    p.print(" " + fmtint(clampInt16(front), 3));
                    setbold(p, 0);
                }
            }
        }
        setbold(p, 1);
        p.printAt(69, fmtint(l.gross, 3));
        setbold(p, 0);
        // The blank and two places fill columns 72 to 74, between the gross at 69 and the points
        // at 76.
        if (r.net()) p.print(" " + printedHandicap(l.handicap, 2));
        p.endLine();
        pagecheck(p, columns);

        // The points under the strokes, the front nine's after hole 9, the card's under PTS.
        p.print(std::string(9, ' '));
        for (std::size_t h = 0; h < 18; ++h) {
            p.print(pointsCell(l.card.counted[h], l.card.points[h], 3));
            // Where the strokes line has the nine's strokes, so the holes stand under each other.
            if (h == 8 && l.card.counted[0]) {
                setbold(p, 1);
                p.print(" " + pointsCell(true, l.card.front, 3));
                setbold(p, 0);
            }
        }
        setbold(p, 1);
        p.printAt(76, pointsCell(true, l.card.total, 3));
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);
    }
}

// Changes the format on a copy, so the caller's selection stays as it was. Whether the season is
// modified must be read from `in`, because the copy already says Standard.
StablefordSeasonResult computeStablefordSeason(const EngineInput& in) {
    EngineInput strokes = in;
    strokes.selection.format = Format::Standard;
    return {in.selection.format == Format::ModifiedStableford, computeSeasonTotals(strokes)};
}

std::string stablefordSeasonCaption(const StablefordSeasonResult& r) {
    return join({modeWord(r.season.basis), " Sort - ", stablefordSeasonHeading(r)});
}

std::string stablefordSeasonHeading(const StablefordSeasonResult& r) {
    return join({stablefordTitleWords(r.modified), "Stroke Totals  Season "});
}

// Goes the same way as computeStablefordSeason, with the season points in place of the totals.
StablefordSeasonPointsResult computeStablefordSeasonPoints(const EngineInput& in) {
    EngineInput strokes = in;
    strokes.selection.format = Format::Standard;
    return {in.selection.format == Format::ModifiedStableford, computeSeasonPoints(strokes)};
}

std::string stablefordSeasonPointsCaption(const StablefordSeasonPointsResult& r) {
    return join({modeWord(r.points.basis), " Sort - ", stablefordSeasonPointsHeading(r)});
}

std::string stablefordSeasonPointsHeading(const StablefordSeasonPointsResult& r) {
    return join({stablefordTitleWords(r.modified), "Strokes  Season Points "});
}

}  // namespace parvane
