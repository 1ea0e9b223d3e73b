#include "results/match_play.h"

#include <algorithm>
#include <array>
#include <span>

#include "report/printout.h"
#include "results/engine.h"
#include "results/engine_helpers.h"
#include "results/group_buckets.h"
#include "results/result_grid.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

const std::array<std::int16_t, 18>& valuesOf(const PlayerRecord& p, bool gross) {
    return gross ? p.HoleScores : p.NetHoleScores;
}

// The holes each counted player wins against the opponents. Rather than playing every pair
// hole by hole, each hole's played opponent scores are sorted once and a player's wins are
// the opponents above his score: the same count in n log n instead of n squared.
void playField(const std::vector<PlayerRecord>& players, bool gross, std::span<const int> counted,
               std::span<const int> opponents, std::vector<long long>& wins) {
    std::vector<std::int16_t> scores;
    scores.reserve(opponents.size());
    for (std::size_t h = 0; h < 18; ++h) {
        scores.clear();
        for (int o : opponents) {
            const std::int16_t v = valuesOf(players[static_cast<std::size_t>(o)], gross)[h];
            if (v >= 1) scores.push_back(v);
        }
        if (scores.empty()) continue;
        std::sort(scores.begin(), scores.end());
        for (int c : counted) {
            const std::int16_t v = valuesOf(players[static_cast<std::size_t>(c)], gross)[h];
            if (v < 1) continue;  // an unplayed hole wins nothing
            const auto above = scores.end() - std::upper_bound(scores.begin(), scores.end(), v);
            wins[static_cast<std::size_t>(c)] += above;
        }
    }
}

// Ranks the counted players of one field, most points first, equal points in file order,
// and appends those with a point or more.
void listField(const std::vector<PlayerRecord>& players, std::span<const int> counted,
               const std::vector<std::int16_t>& points, int& position, std::vector<MatchPlayLine>& lines) {
    std::vector<int> order(counted.begin(), counted.end());
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return points[static_cast<std::size_t>(a)] > points[static_cast<std::size_t>(b)];
    });
    for (int k : order) {
        const std::int16_t pts = points[static_cast<std::size_t>(k)];
        if (pts < 1) continue;
        MatchPlayLine l;
        l.position = ++position;
        l.name = players[static_cast<std::size_t>(k)].PlayerName;
        l.points = pts;
        lines.push_back(l);
    }
}

std::string titleWord(int groupMethod) {
    return groupMethod == 3 ? " In Group " : " Individual ";
}

}  // namespace

MatchPlayResult computeMatchPlay(const std::vector<PlayerRecord>& players, int sortMethod, int groupMethod) {
    MatchPlayResult r;
    r.mode = modeLetter(sortMethod);
    r.withinGroups = groupMethod == 3;
    r.playerCount = static_cast<int>(players.size());
    const bool gross = r.mode == 'G';

    std::vector<int> counted, opponents;
    std::vector<std::int16_t> countedGroups(players.size(), 0), opponentGroups(players.size(), 0);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        if (!p.inPlay()) continue;
        opponents.push_back(static_cast<int>(i));
        opponentGroups[i] = p.GroupNumber;
        if (p.hasRound() && hasHoleScores(p.HoleScores)) {
            counted.push_back(static_cast<int>(i));
            countedGroups[i] = p.GroupNumber;
        }
    }

    std::vector<long long> wins(players.size(), 0);
    std::vector<std::int16_t> points(players.size(), 0);
    std::vector<char> played(players.size(), 0);
    int position = 0;
    if (!r.withinGroups) {
        playField(players, gross, counted, opponents, wins);
        for (int c : counted) {
            points[static_cast<std::size_t>(c)] = clampInt16(wins[static_cast<std::size_t>(c)]);
            played[static_cast<std::size_t>(c)] = 1;
        }
        listField(players, counted, points, position, r.lines);
    } else {
        const int highest = highestGroup(opponentGroups);
        const GroupBuckets countedOf(countedGroups, highest);
        const GroupBuckets opponentsOf(opponentGroups, highest);
        for (int g = 1; g <= highest; ++g) {
            const auto field = countedOf.group(g);
            playField(players, gross, field, opponentsOf.group(g), wins);
            for (int c : field) {
                points[static_cast<std::size_t>(c)] = clampInt16(wins[static_cast<std::size_t>(c)]);
                played[static_cast<std::size_t>(c)] = 1;
            }
            listField(players, field, points, position, r.lines);
            MatchPlayLine gap;
            gap.gap = true;
            r.lines.push_back(gap);
        }
    }
    for (std::size_t i = 0; i < players.size(); ++i)
        if (played[i]) r.points.push_back({static_cast<int>(i) + 1, points[i]});
    return r;
}

std::vector<int> storeMatchPoints(std::vector<PlayerRecord>& players, const MatchPlayResult& r) {
    std::vector<int> written;
    const bool gross = r.mode == 'G';
    if (r.withinGroups) {
        for (PlayerRecord& p : players) {
            p.MatchPointsGross = 0;
            p.MatchPointsNet = 0;
        }
    }
    for (const MatchPoints& m : r.points) {
        if (m.record < 1 || m.record > static_cast<int>(players.size())) continue;
        PlayerRecord& p = players[static_cast<std::size_t>(m.record - 1)];
        (gross ? p.MatchPointsGross : p.MatchPointsNet) = m.points;
        if (!r.withinGroups) written.push_back(m.record);
    }
    if (r.withinGroups) {
        written.resize(players.size());
        for (std::size_t i = 0; i < players.size(); ++i) written[i] = static_cast<int>(i) + 1;
    }
    return written;
}

std::string matchPlayCaption(int sortMethod, int groupMethod) {
    return join({sortWord(modeLetter(sortMethod)), " Match Play ", titleWord(groupMethod)});
}

std::string matchPlayHeading(int groupMethod, std::string_view banner, std::string_view date) {
    return join({"  ", upperText(banner), " MATCH PLAY ", upperText(titleWord(groupMethod)), "  ", date});
}

const ColumnHeader& matchPlayColumns() {
    static const ColumnHeader columns{"   GR  NT NAME                              GRS    NET",
                                      "  --- --- ----                              ---    ---"};
    return columns;
}

void writeMatchPlayGrid(const MatchPlayResult& r, ResultGrid& grid) {
    grid.setgrid(r.playerCount);
    grid.caption = matchPlayCaption(r.mode == 'G' ? 1 : 2, r.withinGroups ? 3 : 1);
    const bool gross = r.mode == 'G';
    int row = 0;
    for (const MatchPlayLine& l : r.lines) {
        ++row;
        if (l.gap) continue;
        grid.set(row, gross ? 0 : 1, plainInteger(l.position));
        grid.set(row, 2, join({" ", l.name.padded()}));
        grid.set(row, gross ? 3 : 5, plainInteger(l.points));
    }
}

void printMatchPlay(const MatchPlayResult& r, Printout& p, std::string_view banner, std::string_view date) {
    const ColumnHeader& columns = matchPlayColumns();
    const bool gross = r.mode == 'G';
    setbold(p, 1);
    p.print(matchPlayHeading(r.withinGroups ? 3 : 1, banner, date));
    p.endLine();
    printColumnHeader(p, columns);
    for (const MatchPlayLine& l : r.lines) {
        if (!l.gap) {
            p.printAt(3, fmtint(l.position, gross ? 3 : 7));
            p.printAt(11, l.name.padded());
            p.printAt(gross ? 45 : 52, fmtint(l.points, 3));
        }
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
