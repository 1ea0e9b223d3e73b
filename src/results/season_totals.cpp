/*
 * Ranks players by the season totals stored in their records and lays the ranking out for the
 * screen grid and for print. computeSeasonTotals uses the small helpers to pick the totals, game
 * values and games-played count for the format, then sorts, drops players without a ranked total
 * and numbers the places. writeSeasonGrid and printSeasonTotals work from that result and do not
 * go back to the records. Its netLayout flag decides which total is the ranked one and where the
 * place is written, so the ranking and both outputs have to read it the same way.
 */
#include "results/season_totals.h"

#include <algorithm>

#include "report/printout.h"
#include "results/callaway.h"
#include "results/hidden_hole.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

using enum Format;

// The places are decided on ranked; other is just shown beside it in the remaining column.
struct Totals {
    std::int16_t ranked = 0;
    std::int16_t other = 0;
};

// For Standard the basis swaps the two totals: with 410 gross and 370 net, a gross sort gives
// {410, 370} and a net sort {370, 410}.
Totals totalsOf(const PlayerRecord& p, Format format, bool gross) {
    switch (format) {
        case Standard: {
            const std::int16_t g = roundToInt16(p.SeasonGrossTotal);
            const std::int16_t n = roundToInt16(p.SeasonNetTotal);
            return gross ? Totals{g, n} : Totals{n, g};
        }
        case Callaway:
            return {p.SeasonCallawayTotal, 0};
        case QuotaPoints: {
            // Quota points have one total for the chosen basis. It goes into both fields, so the
            // GRS and NET columns show the same number.
            const std::int16_t t = gross ? p.SeasonQuotaGrossTotal : p.SeasonQuotaNetTotal;
            return {t, t};
        }
        case HiddenHole:
            return {p.SeasonHiddenHoleTotal, 0};
        default:
            return {};
    }
}

// Slots of differing number types go through double to one rounding. A slot that rounds to 0 or
// less is skipped, not kept as a gap, so an index in the result is not a game number.
template <class T>
std::vector<std::int16_t> playedGames(const std::array<T, 26>& slots) {
    std::vector<std::int16_t> games;
    for (T v : slots) {
        const std::int16_t g = roundToInt16(static_cast<double>(v));
        if (g > 0) games.push_back(g);
    }
    return games;
}

// These values are for showing. A Standard net of 0 or less drops out here while gamesPlayedOf
// still counts that game by its gross, so the list can be shorter than the count.
std::vector<std::int16_t> gamesOf(const PlayerRecord& p, Format format, bool gross) {
    switch (format) {
        case Standard:
            return playedGames(gross ? p.SeasonGross : p.SeasonNet);
        case Callaway:
            return playedGames(p.SeasonCallaway);
        case QuotaPoints:
            return playedGames(gross ? p.SeasonQuotaGross : p.SeasonQuotaNet);
        case HiddenHole:
            return playedGames(p.SeasonHiddenHole);
        default:
            return {};
    }
}

template <class T>
int gamesPlayedIn(const std::array<T, 26>& slots) {
    int n = 0;
    for (T v : slots)
        if (roundToInt16(static_cast<double>(v)) > 0) ++n;
    return n;
}

// A game of the stroke season was played when it holds a gross: a net may be 0 or less.
// Callaway and Hidden Hole count their own games, which a round of a total alone is not.
int gamesPlayedOf(const PlayerRecord& p, Format format) {
    switch (format) {
        case Standard:
            return gamesPlayedIn(p.SeasonGross);
        case Callaway:
            return gamesPlayedIn(p.SeasonCallaway);
        case HiddenHole:
            return gamesPlayedIn(p.SeasonHiddenHole);
        default:
            return 0;
    }
}

bool alwaysNet(Format format) {
    return format == Callaway || format == HiddenHole;
}

}  // namespace

SeasonResult computeSeasonTotals(const EngineInput& in) {
    SeasonResult r;
    r.format = in.selection.format;
    r.basis = in.selection.basis;
    // Callaway and Hidden Hole have a single total, which totalsOf returns as ranked; the net
    // layout puts it under NET and leaves 0 under GRS, even when a gross sort is chosen.
    r.netLayout = alwaysNet(r.format) || !in.gross();
    const Format type = r.format;
    if (type != Standard && type != Callaway && type != QuotaPoints && type != HiddenHole) return r;
    // Today's figures go into the records with the season's; the totals are read from there.
    if (type == Callaway) calccallaway(in);
    if (type == HiddenHole) calchidden(in);
    const bool gross = !r.netLayout;

    // One pass: the ranked total of every record, and the game values of those listed.
    struct Entry {
        Totals totals;
        FixedText<27> name;
        std::vector<std::int16_t> games;
        int played = 0;
    };
    std::vector<Entry> list;
    list.reserve(in.players().size());
    for (const PlayerRecord& p : in.players()) {
        Entry e{totalsOf(p, type, gross), p.PlayerName, {}, gamesPlayedOf(p, type)};
        // The limit of 1 must match the one in the erase below, or a listed player would have no
        // game values.
        if (e.totals.ranked >= 1) e.games = gamesOf(p, type, gross);
        list.push_back(std::move(e));
    }
    if (type == QuotaPoints)
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.totals.ranked > b.totals.ranked; });
    else
        std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
            // Games played decide before the total is looked at: 6 games for 300 stand above 5
            // games for 240.
            if (a.played != b.played) return a.played > b.played;
            return a.totals.ranked < b.totals.ranked;
        });

    // Players are dropped before the places are numbered, so they use up no place.
    std::erase_if(list, [](const Entry& e) { return e.totals.ranked < 1; });
    // Level players share a place: the same total, and for the stroke formats the same games.
    const std::vector<Place> places = sharedPlaces(list.size(), 1, [&](std::size_t i) {
        const Entry &a = list[i], &b = list[i - 1];
        return a.totals.ranked == b.totals.ranked && (type == QuotaPoints || a.played == b.played);
    });
    for (std::size_t i = 0; i < list.size(); ++i) {
        Entry& e = list[i];
        SeasonLine l;
        l.position = places[i].number;
        l.shared = places[i].shared;
        l.name = e.name;
        l.grossColumn = r.netLayout ? e.totals.other : e.totals.ranked;
        l.netColumn = r.netLayout ? e.totals.ranked : e.totals.other;
        l.games = std::move(e.games);
        l.gamesPlayed = e.played;
        r.lines.push_back(std::move(l));
    }
    return r;
}

std::string seasonTitle(Format format) {
    switch (format) {
        case Callaway:
            return " Callaway Totals";
        case QuotaPoints:
            return " Quota Points Totals";
        case HiddenHole:
            return " Hidden Hole Totals";
        default:
            return " Standard Totals";
    }
}

std::string seasonCaption(const SeasonResult& r) {
    return join({modeWord(r.basis), " Sort - ", seasonTitle(r.format), "  Season "});
}

std::string seasonHeading(const SeasonResult& r) {
    return join({seasonTitle(r.format), "  Season "});
}

bool seasonCountsGames(Format format) {
    return format == Standard || format == Callaway || format == HiddenHole;
}

const ColumnHeader& seasonColumns() {
    static const ColumnHeader columns{
        "   GR  NT  NAME                                                  GRS   NET GMS",
        "  --- ---  ----                                                 ----  ---- ---"};
    return columns;
}

void writeSeasonGrid(const SeasonResult& r, ResultGrid& grid) {
    const bool games = seasonCountsGames(r.format);
    if (games) grid.set(0, 4, "GM");
    for (const SeasonLine& l : r.lines)
        if (l.shared) {
            // One shared place is enough to widen the place column. The column chosen here must be
            // the one the rows below write the place to.
            grid.setColumnWidth(r.netLayout ? 1 : 0, SharedPlaceWidth);
            break;
        }
    int row = 0;
    for (const SeasonLine& l : r.lines) {
        ++row;
        if (games) grid.set(row, 4, plainInteger(l.gamesPlayed));
        grid.set(row, r.netLayout ? 1 : 0, placeText(l.position, l.shared));
        grid.set(row, 2, join({" ", l.name.padded()}));
        grid.set(row, 3, plainInteger(l.grossColumn));
        grid.set(row, 5, plainInteger(l.netColumn));
    }
}

void printSeasonTotals(const SeasonResult& r, Printout& p) {
    const ColumnHeader& columns = seasonColumns();
    for (const SeasonLine& l : r.lines) {
        // Rounds up to whole lines, with at least one because the totals need a line even without
        // values: 0 or 13 values give 1, 14 give 2.
        const std::size_t gameLines = std::max<std::size_t>(
            1, (l.games.size() + SeasonGamesPerLine - 1) / static_cast<std::size_t>(SeasonGamesPerLine));
        keepTogether(p, columns, 1 + static_cast<int>(gameLines));
        setbold(p, 1);
        p.print(join({"  ", printedPlace(l.position, l.shared, r.netLayout ? 7 : 3)}));
        p.printAt(12, l.name.padded());
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);

        // The game values go on from column 10, a full line at a time; the totals close the last.
        p.tab(10);
        int onLine = 0;
        for (std::int16_t g : l.games) {
            // The line is broken before a value that no longer fits, not after the 13th. With
            // exactly 13 values the totals therefore still close that line, which keeps the line
            // count reserved above correct.
            if (onLine == SeasonGamesPerLine) {
                p.endLine();
                pagecheck(p, columns);
                p.tab(10);
                onLine = 0;
            }
            p.print(fmtint(g, 4));
            ++onLine;
        }
        p.print(" ");
        setbold(p, 1);
        // Thirteen fields of 4 from column 10 end short of column 64, so the totals fit behind a
        // full line.
        p.printAt(64, join({fmtint(l.grossColumn, 5), fmtint(l.netColumn, 6),
                            fmtint(clampInt16(l.gamesPlayed), 4)}));
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
