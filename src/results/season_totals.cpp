#include "results/season_totals.h"

#include <algorithm>

#include "report/printout.h"
#include "results/engine.h"
#include "results/engine_helpers.h"
#include "results/result_grid.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

constexpr int Standard = 1;
constexpr int Callaway = 2;
constexpr int Quota = 4;
constexpr int HiddenHole = 5;

struct Totals {
    std::int16_t ranked = 0;
    std::int16_t other = 0;
};

Totals totalsOf(const PlayerRecord& p, int competitionType, bool gross) {
    switch (competitionType) {
        case Standard: {
            const std::int16_t g = roundToInt16(p.SeasonGrossTotal);
            const std::int16_t n = roundToInt16(p.SeasonNetTotal);
            return gross ? Totals{g, n} : Totals{n, g};
        }
        case Callaway:
            return {p.SeasonCallawayTotal, 0};
        case Quota: {
            const std::int16_t t = gross ? p.SeasonQuotaGrossTotal : p.SeasonQuotaNetTotal;
            return {t, t};
        }
        case HiddenHole:
            return {p.SeasonHiddenHoleTotal, 0};
        default:
            return {};
    }
}

template <class T>
std::vector<std::int16_t> playedGames(const std::array<T, 26>& slots) {
    std::vector<std::int16_t> games;
    for (T v : slots) {
        const std::int16_t g = roundToInt16(static_cast<double>(v));
        if (g > 0) games.push_back(g);
    }
    return games;
}

std::vector<std::int16_t> gamesOf(const PlayerRecord& p, int competitionType, bool gross) {
    switch (competitionType) {
        case Standard:
            return playedGames(gross ? p.SeasonGross : p.SeasonNet);
        case Callaway:
            return playedGames(p.SeasonCallaway);
        case Quota:
            return playedGames(gross ? p.SeasonQuotaGross : p.SeasonQuotaNet);
        case HiddenHole:
            return playedGames(p.SeasonHiddenHole);
        default:
            return {};
    }
}

bool alwaysNet(int competitionType) {
    return competitionType == Callaway || competitionType == HiddenHole;
}

}  // namespace

SeasonResult computeSeasonTotals(const std::vector<PlayerRecord>& players, int competitionType,
                                 int sortMethod) {
    SeasonResult r;
    r.competitionType = competitionType;
    r.sortMethod = sortMethod;
    r.netLayout = alwaysNet(competitionType) || modeLetter(sortMethod) == 'N';
    r.playerCount = static_cast<int>(players.size());
    if (competitionType != Standard && competitionType != Callaway && competitionType != Quota &&
        competitionType != HiddenHole)
        return r;
    const bool gross = !r.netLayout;

    struct Entry {
        Totals totals;
        std::size_t index = 0;
    };
    std::vector<Entry> list;
    list.reserve(players.size());
    for (std::size_t i = 0; i < players.size(); ++i)
        list.push_back({totalsOf(players[i], competitionType, gross), i});
    if (competitionType == Quota)
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.totals.ranked > b.totals.ranked; });
    else
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry& a, const Entry& b) { return a.totals.ranked < b.totals.ranked; });

    int position = 0;
    for (const Entry& e : list) {
        if (e.totals.ranked < 1) continue;
        const PlayerRecord& p = players[e.index];
        SeasonLine l;
        l.position = ++position;
        l.name = p.PlayerName;
        l.grossColumn = r.netLayout ? e.totals.other : e.totals.ranked;
        l.netColumn = r.netLayout ? e.totals.ranked : e.totals.other;
        l.games = gamesOf(p, competitionType, gross);
        r.lines.push_back(std::move(l));
    }
    return r;
}

std::string seasonTitle(int competitionType) {
    switch (competitionType) {
        case Callaway:
            return " Callaway Totals";
        case Quota:
            return " Quota Points Totals";
        case HiddenHole:
            return " Hidden Hole Totals";
        default:
            return " Standard Totals";
    }
}

std::string seasonCaption(int competitionType, int sortMethod) {
    return join({sortWord(modeLetter(sortMethod)), " Sort - ", seasonTitle(competitionType), "  Season "});
}

std::string seasonHeading(int competitionType, std::string_view banner, std::string_view date) {
    return join({"  ", upperText(banner), upperText(seasonTitle(competitionType)), "  SEASON ", "  ", date});
}

const ColumnHeader& seasonColumns() {
    static const ColumnHeader columns{
        "   GR  NT  NAME                                                  GRS   NET",
        "  --- ---  ----                                                 ----  ----"};
    return columns;
}

void writeSeasonGrid(const SeasonResult& r, ResultGrid& grid) {
    grid.setgrid(r.playerCount);
    grid.caption = seasonCaption(r.competitionType, r.sortMethod);
    for (const SeasonLine& l : r.lines) {
        const int row = l.position;
        grid.set(row, r.netLayout ? 1 : 0, plainInteger(l.position));
        grid.set(row, 2, join({" ", l.name.padded()}));
        grid.set(row, 3, plainInteger(l.grossColumn));
        grid.set(row, 5, plainInteger(l.netColumn));
    }
}

void printSeasonTotals(const SeasonResult& r, Printout& p, std::string_view banner, std::string_view date) {
    const ColumnHeader& columns = seasonColumns();
    setbold(p, 1);
    p.print(seasonHeading(r.competitionType, banner, date));
    p.endLine();
    printColumnHeader(p, columns);
    for (const SeasonLine& l : r.lines) {
        setbold(p, 1);
        p.print(join({"  ", fmtint(l.position, r.netLayout ? 7 : 3)}));
        p.printAt(12, l.name.padded());
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);

        // The game values go on from column 10, a full line at a time; the totals close the last.
        p.tab(10);
        int onLine = 0;
        for (std::int16_t g : l.games) {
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
        p.printAt(64, join({fmtint(l.grossColumn, 5), fmtint(l.netColumn, 6)}));
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
