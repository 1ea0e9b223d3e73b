#include "results/season_points.h"

#include <algorithm>

#include "competition/season_update.h"
#include "report/printout.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

using enum Format;

// A player's value of each game, and the games played with no value. A game was played when
// the player had a round that game: its gross slot holds the round, or the game is marked as
// played with another length. The figure is the format's: the stroke formats take the gross
// or net (a net may be 0 or less); Callaway and Hidden Hole hold a figure above 0 for every
// round with hole scores; quota points may well be 0, so a quota figure is taken wherever
// the round had hole scores, which its Callaway slot tells. A round of a total alone is
// played with no figure for the formats that score holes.
SeasonGames gamesOf(const PlayerRecord& p, Format format, bool gross, PlayedGames& noFigure) {
    SeasonGames games{};
    for (std::size_t i = 0; i < games.size(); ++i) {
        const bool round = roundToInt16(p.SeasonGross[i]) > 0;
        const bool holes = round && p.SeasonCallaway[i] > 0;
        std::optional<int> v;
        switch (format) {
            case Standard:
                if (round) v = roundToInt16(gross ? p.SeasonGross[i] : p.SeasonNet[i]);
                break;
            case Callaway:
                if (p.SeasonCallaway[i] > 0) v = p.SeasonCallaway[i];
                break;
            case QuotaPoints:
                if (holes) v = gross ? p.SeasonQuotaGross[i] : p.SeasonQuotaNet[i];
                break;
            case HiddenHole:
                if (p.SeasonHiddenHole[i] > 0) v = p.SeasonHiddenHole[i];
                break;
            default:
                break;
        }
        games[i] = v;
        noFigure[i] = !v && (round || playedOtherLength(p, static_cast<int>(i)));
    }
    return games;
}

bool hasPoints(Format format) {
    return format == Standard || format == Callaway || format == QuotaPoints || format == HiddenHole;
}

std::string titleOf(Format format) {
    switch (format) {
        case Callaway:
            return " Callaway";
        case QuotaPoints:
            return " Quota Points";
        case HiddenHole:
            return " Hidden Hole";
        default:
            return " Standard";
    }
}

std::string padLeft(const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

}  // namespace

PointsRules pointsRulesOf(const LeagueSettings& league, bool highestFirst) {
    return {league.PlacePoints, league.PlayPoints, league.BestGames, highestFirst};
}

std::vector<PlayerPoints> awardSeasonPoints(const std::vector<SeasonGames>& players, const PointsRules& rules,
                                            const std::vector<PlayedGames>& playedWithNoFigure) {
    std::vector<PlayerPoints> out(players.size());
    struct Played {
        int value;
        std::size_t player;
    };
    std::vector<Played> field;
    field.reserve(players.size());
    for (int game = 0; game < SeasonPointsGames; ++game) {
        const auto g = static_cast<std::size_t>(game);
        field.clear();
        for (std::size_t k = 0; k < players.size(); ++k)
            if (players[k][g]) field.push_back({*players[k][g], k});
        std::stable_sort(field.begin(), field.end(), [&rules](const Played& a, const Played& b) {
            return rules.highestFirst ? a.value > b.value : a.value < b.value;
        });
        // Players level on a game take the places together and share their points.
        for (std::size_t first = 0; first < field.size();) {
            std::size_t last = first;
            while (last + 1 < field.size() && field[last + 1].value == field[first].value) ++last;
            long long sum = 0;
            for (std::size_t place = first; place <= last && place < rules.placePoints.size(); ++place)
                sum += rules.placePoints[place];
            const auto tied = static_cast<long long>(last - first + 1);
            const int share = static_cast<int>((sum * 20 + tied) / (2 * tied));  // tenths, halves up
            for (std::size_t k = first; k <= last; ++k)
                out[field[k].player].games.push_back({game + 1, share + rules.playPoints * 10, false});
            first = last + 1;
        }
        // A game played with no figure (a nine, a card of a total alone) earns the points
        // for playing and takes no place.
        for (std::size_t k = 0; k < playedWithNoFigure.size() && k < players.size(); ++k)
            if (!players[k][g] && playedWithNoFigure[k][g])
                out[k].games.push_back({game + 1, rules.playPoints * 10, false});
    }
    for (PlayerPoints& p : out) {
        std::vector<std::size_t> order(p.games.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&p](std::size_t a, std::size_t b) {
            return p.games[a].tenths > p.games[b].tenths;
        });
        const std::size_t counted = rules.bestGames > 0
                                        ? std::min(order.size(), static_cast<std::size_t>(rules.bestGames))
                                        : order.size();
        for (std::size_t i = 0; i < counted; ++i) {
            p.games[order[i]].counted = true;
            p.tenths += p.games[order[i]].tenths;
        }
    }
    return out;
}

std::string tenthsText(int tenths) {
    const int whole = tenths / 10;
    const int tenth = tenths % 10;
    const bool negative = tenths < 0;
    return join({negative ? "-" : "", std::to_string(negative ? -whole : whole), ".",
                 std::to_string(negative ? -tenth : tenth)});
}

SeasonPointsResult computeSeasonPoints(const EngineInput& in) {
    SeasonPointsResult r;
    r.format = in.selection.format;
    const bool alwaysNet = r.format == Callaway || r.format == HiddenHole;
    r.basis = alwaysNet ? Basis::Net : in.selection.basis;
    if (!hasPoints(r.format)) return r;

    std::vector<SeasonGames> games;
    std::vector<PlayedGames> noFigure;
    std::vector<FixedText<27>> names;
    const std::vector<PlayerRecord>& all = in.players();
    games.reserve(all.size());
    names.reserve(all.size());
    noFigure.reserve(all.size());
    for (const PlayerRecord& p : all) {
        noFigure.emplace_back();
        games.push_back(gamesOf(p, r.format, r.basis == Basis::Gross, noFigure.back()));
        names.push_back(p.PlayerName);
    }
    const PointsRules rules = pointsRulesOf(readLeagueSettings(in.league.settings), r.format == QuotaPoints);
    std::vector<PlayerPoints> points = awardSeasonPoints(games, rules, noFigure);

    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < points.size(); ++k)
        if (!points[k].games.empty()) order.push_back(k);
    std::stable_sort(order.begin(), order.end(),
                     [&points](std::size_t a, std::size_t b) { return points[a].tenths > points[b].tenths; });
    int previous = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        SeasonPointsLine l;
        l.name = names[order[i]];
        l.points = std::move(points[order[i]]);
        l.position = i > 0 && l.points.tenths == previous ? r.lines.back().position : static_cast<int>(i) + 1;
        previous = l.points.tenths;
        if (i > 0 && l.position == r.lines.back().position) l.shared = r.lines.back().shared = true;
        r.lines.push_back(std::move(l));
    }
    return r;
}

std::string seasonPointsCaption(const SeasonPointsResult& r) {
    return join({modeWord(r.basis), " Sort - ", titleOf(r.format), "  Season Points "});
}

std::string seasonPointsHeading(const SeasonPointsResult& r) {
    return join({titleOf(r.format), "  Season Points "});
}

const ColumnHeader& seasonPointsColumns() {
    static const ColumnHeader columns{
        "  POS      NAME                                                  POINTS GMS CNT",
        "  ---      ----                                                  ------ --- ---"};
    return columns;
}

void writeSeasonPointsGrid(const SeasonPointsResult& r, ResultGrid& grid) {
    grid.set(0, 0, "POS");
    grid.set(0, 1, "");
    grid.set(0, 3, "PTS");
    grid.set(0, 4, "GM");
    grid.set(0, 5, "");
    // A points table has no group and no third figure: those columns of the shared layout
    // take no room, and the place gets a column wide enough for its heading.
    grid.setColumnWidth(0, 480);
    grid.setColumnWidth(1, 0);
    grid.setColumnWidth(3, 700);
    grid.setColumnWidth(5, 0);
    int row = 0;
    for (const SeasonPointsLine& l : r.lines) {
        ++row;
        grid.set(row, 0, placeText(l.position, l.shared));
        grid.set(row, 2, join({" ", l.name.padded()}));
        grid.set(row, 3, tenthsText(l.points.tenths));
        grid.set(row, 4, plainInteger(static_cast<long long>(l.points.games.size())));
    }
}

void printSeasonPoints(const SeasonPointsResult& r, Printout& p) {
    const ColumnHeader& columns = seasonPointsColumns();
    for (const SeasonPointsLine& l : r.lines) {
        int counted = 0;
        for (const GamePoints& g : l.points.games) counted += g.counted ? 1 : 0;
        const std::size_t pairs = (l.points.games.size() + PointsGamesPerLine - 1) / PointsGamesPerLine;
        keepTogether(p, columns, 1 + 2 * static_cast<int>(pairs));
        setbold(p, 1);
        p.print(join({"  ", printedPlace(l.position, l.shared, 3)}));
        p.printAt(12, l.name.padded());
        // The total, the games played and the games the total counts (best N).
        p.printAt(64, join({padLeft(tenthsText(l.points.tenths), 8),
                            fmtint(static_cast<int>(l.points.games.size()), 4), fmtint(counted, 4)}));
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);

        // Each game's points under its game number, a full line at a time; a game the best
        // games leave out stands in brackets, so the total can be checked by hand.
        const auto& games = l.points.games;
        for (std::size_t first = 0; first < games.size(); first += PointsGamesPerLine) {
            const std::size_t last = std::min(games.size(), first + PointsGamesPerLine);
            p.tab(10);
            for (std::size_t k = first; k < last; ++k) p.print(padLeft(plainInteger(games[k].game), 7));
            p.endLine();
            pagecheck(p, columns);
            p.tab(10);
            for (std::size_t k = first; k < last; ++k) {
                const std::string points = tenthsText(games[k].tenths);
                p.print(padLeft(games[k].counted ? points + " " : "(" + points + ")", 7));
            }
            p.endLine();
            pagecheck(p, columns);
        }
    }
}

}  // namespace parvane
