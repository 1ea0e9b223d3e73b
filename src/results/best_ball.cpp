#include "results/best_ball.h"

#include <algorithm>

#include "report/printout.h"
#include "results/group_buckets.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

std::string titleWord(bool bestBall) {
    return bestBall ? " Best Ball " : " Standard ";
}

}  // namespace

BestBallResult computeBestBall(const EngineInput& in) {
    BestBallResult r;
    r.bestBall = in.selection.format == Format::BestBall;
    r.basis = in.selection.basis;
    const bool gross = in.gross();
    const Roster roster = readRoster(in.session);

    const int maxGroup = roster.highestGroup();
    const GroupBuckets counted = roster.countedOnHolesByGroup();
    const GroupBuckets everyone = roster.byGroup();

    for (int g = 1; g <= maxGroup; ++g) {
        const auto members = counted.group(g);
        if (members.empty()) continue;
        BestBallGroup e;
        e.group = static_cast<std::int16_t>(g);
        std::array<long long, 18> sums{};
        e.holeValues.fill(r.bestBall ? UnplayedBestBall : 0);
        for (int k : members) {
            const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
            const auto& values = gross ? p.holes : p.netHoles;
            for (std::size_t h = 0; h < 18; ++h) {
                // An unplayed hole is no score, never the group's best. Whether it was played
                // is its gross: a net may be 0 or less.
                if (p.holes[h] < 1) continue;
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
            const RosterPlayer& p = roster.players[static_cast<std::size_t>(k)];
            GroupMember m = groupMemberOf(p, gross);
            m.handicap = p.courseHandicap;
            m.net = roundToInt16(p.netTotal);
            e.members.push_back(m);
        }
    }
    return r;
}

std::string bestBallCaption(const BestBallResult& r) {
    return join({modeWord(r.basis), " Sort -", titleWord(r.bestBall), " Group Total "});
}

std::string bestBallHeading(const BestBallResult& r) {
    return join({titleWord(r.bestBall), " Group Total "});
}

const ColumnHeader& bestBallContinuationColumns() {
    static const ColumnHeader columns{
        "   NAME                                                             GRS HC NET",
        "   ----                                                             --- -- ---"};
    return columns;
}

void writeBestBallGrid(const BestBallResult& r, ResultGrid& grid) {
    const bool gross = r.basis == Basis::Gross;
    int row = 0;
    for (const BestBallGroup& e : r.groups) {
        for (const GroupMember& m : e.members) writeGroupMemberRow(grid, ++row, m.name.padded(), m);
        ++row;
        grid.set(row, 2, join({"SUMMARY", " GROUP ", " ", plainInteger(e.group)}));
        grid.set(row, 3, gross ? plainInteger(e.total) : "");
        grid.set(row, 4, "  ");
        grid.set(row, 5, gross ? "" : fmtint(e.total, 3));
        ++row;  // the empty row after the summary
    }
}

void printBestBall(const BestBallResult& r, Printout& p) {
    const bool gross = r.basis == Basis::Gross;
    auto check = [&] { pagecheck(p, bestBallContinuationColumns(), BestBallBreakAt); };
    for (const BestBallGroup& e : r.groups) {
        for (const GroupMember& m : e.members) {
            printGroupMember(p, m);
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
