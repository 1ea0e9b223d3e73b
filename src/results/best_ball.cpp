#include "results/best_ball.h"

#include <algorithm>

#include "report/printout.h"
#include "results/engine.h"
#include "results/engine_helpers.h"
#include "results/group_buckets.h"
#include "results/result_grid.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

constexpr int BestBall = 6;

std::string titleWord(int competitionType) {
    return competitionType == BestBall ? " Best Ball " : " Standard ";
}

}  // namespace

BestBallResult computeBestBall(const std::vector<PlayerRecord>& players, int competitionType,
                               int sortMethod) {
    BestBallResult r;
    r.bestBall = competitionType == BestBall;
    r.mode = modeLetter(sortMethod);
    r.playerCount = static_cast<int>(players.size());
    const bool gross = r.mode == 'G';

    std::vector<std::int16_t> groups(players.size());
    std::vector<std::int16_t> countedGroups(players.size(), 0);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        groups[i] = p.GroupNumber;
        if (p.inPlay() && p.hasRound() && hasHoleScores(p.HoleScores)) countedGroups[i] = p.GroupNumber;
    }
    const int maxGroup = highestGroup(groups);
    const GroupBuckets counted(countedGroups, maxGroup);
    const GroupBuckets everyone(groups, maxGroup);

    for (int g = 1; g <= maxGroup; ++g) {
        const auto members = counted.group(g);
        if (members.empty()) continue;
        BestBallGroup e;
        e.group = static_cast<std::int16_t>(g);
        std::array<long long, 18> sums{};
        e.holeValues.fill(r.bestBall ? UnplayedBestBall : 0);
        for (int k : members) {
            const PlayerRecord& p = players[static_cast<std::size_t>(k)];
            const auto& values = gross ? p.HoleScores : p.NetHoleScores;
            for (std::size_t h = 0; h < 18; ++h) {
                // An unplayed hole is no score, never the group's best.
                if (values[h] < 1) continue;
                if (r.bestBall)
                    e.holeValues[h] = std::min(e.holeValues[h], values[h]);
                else
                    sums[h] += values[h];
            }
        }
        long long total = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            if (!r.bestBall) e.holeValues[h] = clampInt16(sums[h]);
            if (!r.bestBall || e.holeValues[h] < UnplayedBestBall) total += e.holeValues[h];
        }
        e.total = clampInt16(total);
        r.groups.push_back(std::move(e));
    }
    std::stable_sort(r.groups.begin(), r.groups.end(),
                     [](const BestBallGroup& a, const BestBallGroup& b) { return a.total < b.total; });

    for (BestBallGroup& e : r.groups) {
        for (int k : everyone.group(e.group)) {
            const PlayerRecord& p = players[static_cast<std::size_t>(k)];
            BestBallMember m;
            m.name = p.PlayerName;
            m.holes = gross ? p.HoleScores : p.NetHoleScores;
            m.gross = roundToInt16(p.GrossTotal);
            m.handicap = p.CourseHandicap;
            m.net = roundToInt16(p.NetTotal);
            e.members.push_back(m);
        }
    }
    return r;
}

std::string bestBallCaption(int competitionType, int sortMethod) {
    return join({sortWord(modeLetter(sortMethod)), " Sort -", titleWord(competitionType), " Group Total "});
}

std::string bestBallHeading(int competitionType, std::string_view banner, std::string_view date) {
    return join(
        {" ", upperText(banner), upperText(titleWord(competitionType)), " GROUP TOTAL ", "     ", date});
}

const ColumnHeader& bestBallColumns() {
    static const ColumnHeader columns{
        " NAME                                                               GRS HC NET",
        " ----                                                               --- -- ---"};
    return columns;
}

const ColumnHeader& bestBallContinuationColumns() {
    static const ColumnHeader columns{
        "   NAME                                                             GRS HC NET",
        "   ----                                                             --- -- ---"};
    return columns;
}

void writeBestBallGrid(const BestBallResult& r, ResultGrid& grid) {
    grid.setgrid(r.playerCount);
    grid.caption = bestBallCaption(r.bestBall ? BestBall : 1, r.mode == 'G' ? 1 : 2);
    const bool gross = r.mode == 'G';
    int row = 0;
    for (const BestBallGroup& e : r.groups) {
        for (const BestBallMember& m : e.members) {
            ++row;
            grid.set(row, 2, m.name.padded());
            grid.set(row, 3, plainInteger(m.gross));
            grid.set(row, 4, plainInteger(m.handicap));
            grid.set(row, 5, plainInteger(m.net));
        }
        ++row;
        grid.set(row, 2, join({"SUMMARY", " GROUP ", " ", plainInteger(e.group)}));
        grid.set(row, 3, gross ? plainInteger(e.total) : "");
        grid.set(row, 4, "  ");
        grid.set(row, 5, gross ? "" : fmtint(e.total, 3));
        ++row;  // the empty row after the summary
    }
}

void printBestBall(const BestBallResult& r, Printout& p, std::string_view banner, std::string_view date) {
    const ColumnHeader& later = bestBallContinuationColumns();
    const bool gross = r.mode == 'G';
    setbold(p, 1);
    p.print(bestBallHeading(r.bestBall ? BestBall : 1, banner, date));
    p.endLine();
    printColumnHeader(p, bestBallColumns());

    auto check = [&] { pagecheck(p, later, BestBallBreakAt); };
    for (const BestBallGroup& e : r.groups) {
        for (const BestBallMember& m : e.members) {
            p.print(" ");
            p.print(m.name.padded().substr(0, 12));
            for (std::int16_t h : m.holes) p.print(fmtint(h, 3));
            setbold(p, 1);
            p.print(join({" ", fmtint(m.gross, 3), " "}));
            setbold(p, 0);
            p.print(fmtint(m.handicap, 2));
            setbold(p, 1);
            p.print(join({" ", fmtint(m.net, 3)}));
            setbold(p, 0);
            p.endLine();
            check();
        }
        setbold(p, 1);
        p.print(join({" ", fmtint(e.group, 3), " ", "SUMMARY "}));
        for (std::int16_t h : e.holeValues) p.print(fmtint(h, 3));
        // The total stands under GRS on a gross sort, seven blanks further under NET on a net one.
        p.print(join({" ", gross ? "" : "       ", fmtint(e.total, 3)}));
        setbold(p, 0);
        p.endLine();
        check();
        p.endLine();
        check();
    }
}

}  // namespace parvane
