#include "results/group_totals.h"

#include <algorithm>

#include "report/printout.h"
#include "results/callaway.h"
#include "results/engine.h"
#include "results/engine_helpers.h"
#include "results/group_buckets.h"
#include "results/hidden_hole.h"
#include "results/result_grid.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

constexpr int Callaway = 2;
constexpr std::size_t TableSize = 20;

struct Figures {
    std::int16_t handicap = 0;
    std::int16_t net = 0;
    std::int16_t reduction = 0;
};

// What calccallaway or calchidden stores for a counted player; the others hold zeros.
Figures figuresOf(const PlayerRecord& p, int competitionType, const CourseRecord& course,
                  const SettingsRecord& settings) {
    Figures f;
    if (competitionType == Callaway) {
        const CallawayScore c = callawayScore(p.HoleScores, course.Pars);
        f.handicap = clampInt16(c.roundedDeduction);
        f.net = roundToInt16(c.net);
        f.reduction = clampInt16(c.doubleParReduction);
    } else {
        f.handicap =
            hiddenHoleHandicap(p.HoleScores, course.Pars, settings.HiddenHoles, settings.HandicapMultiplier);
        f.net = roundToInt16(p.GrossTotal - f.handicap);
    }
    return f;
}

std::string titleWord(int competitionType) {
    return competitionType == Callaway ? " Callaway " : " Hidden Hole ";
}

}  // namespace

GroupTotalsResult computeGroupTotals(const std::vector<PlayerRecord>& players, const CourseRecord& course,
                                     const SettingsRecord& settings, int competitionType, int sortMethod) {
    GroupTotalsResult r;
    r.competitionType = competitionType == Callaway ? Callaway : 5;
    r.mode = modeLetter(sortMethod);
    r.playerCount = static_cast<int>(players.size());

    std::vector<Figures> figures(players.size());
    std::vector<std::int16_t> groups(players.size());
    std::vector<std::int16_t> countedGroups(players.size(), 0);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerRecord& p = players[i];
        groups[i] = p.GroupNumber;
        bool counted = p.hasRound() && p.inPlay();
        if (r.competitionType == Callaway && !hasHoleScores(p.HoleScores)) counted = false;
        if (!counted) continue;
        figures[i] = figuresOf(p, r.competitionType, course, settings);
        countedGroups[i] = p.GroupNumber;
    }
    const int maxGroup = highestGroup(groups);
    const GroupBuckets counted(countedGroups, maxGroup);
    const GroupBuckets everyone(groups, maxGroup);

    // Groups are entered in ascending order, so a table that is full holds the lowest
    // group numbers that count.
    for (int g = 1; g <= maxGroup && r.groups.size() < TableSize; ++g) {
        const auto members = counted.group(g);
        if (members.empty()) continue;
        long long total = 0;
        for (int k : members) {
            const auto i = static_cast<std::size_t>(k);
            total += r.mode == 'G' ? roundToInt16(players[i].GrossTotal) : figures[i].net;
        }
        GroupTotalEntry e;
        e.group = static_cast<std::int16_t>(g);
        e.total = clampInt16(total);
        r.groups.push_back(std::move(e));
    }
    std::stable_sort(r.groups.begin(), r.groups.end(),
                     [](const GroupTotalEntry& a, const GroupTotalEntry& b) { return a.total < b.total; });

    for (GroupTotalEntry& e : r.groups) {
        long long reduction = 0;
        for (int k : everyone.group(e.group)) {
            const auto i = static_cast<std::size_t>(k);
            const PlayerRecord& p = players[i];
            GroupTotalMember m;
            m.name = p.PlayerName;
            m.holes = p.HoleScores;
            m.gross = roundToInt16(p.GrossTotal);
            m.handicap = figures[i].handicap;
            m.net = figures[i].net;
            e.members.push_back(m);
            if (r.competitionType == Callaway) reduction += figures[i].reduction;
        }
        e.reduction = clampInt16(reduction);
    }
    return r;
}

std::string groupTotalsCaption(int competitionType, int sortMethod) {
    return join({sortWord(modeLetter(sortMethod)), " Sort -", titleWord(competitionType), "Group Total "});
}

std::string groupTotalsHeading(int competitionType, std::string_view banner, std::string_view date) {
    return join({" ", upperText(banner), upperText(titleWord(competitionType)), "GROUP TOTAL ", "  ", date});
}

const ColumnHeader& groupTotalsColumns() {
    static const ColumnHeader columns{
        " NAME                                                               GRS HC NET",
        " ----                                                               --- -- ---"};
    return columns;
}

void writeGroupTotalsGrid(const GroupTotalsResult& r, ResultGrid& grid) {
    grid.setgrid(r.playerCount);
    grid.caption = groupTotalsCaption(r.competitionType, r.mode == 'G' ? 1 : 2);
    const bool gross = r.mode == 'G';
    int row = 0;
    for (const GroupTotalEntry& e : r.groups) {
        for (const GroupTotalMember& m : e.members) {
            ++row;
            grid.set(row, 2, m.name.trimmedRight());
            grid.set(row, 3, plainInteger(m.gross));
            grid.set(row, 4, plainInteger(m.handicap));
            grid.set(row, 5, plainInteger(m.net));
        }
        ++row;
        std::string summary = join({"SUMMARY", " GROUP", " ", plainInteger(e.group)});
        if (!gross && e.reduction > 0) summary += join({"   RED:", plainInteger(e.reduction)});
        grid.set(row, 2, summary);
        grid.set(row, 3, gross ? fmtint(e.total, 3) : "");
        grid.set(row, 4, "  ");
        grid.set(row, 5, gross ? "" : fmtint(e.total, 3));
        ++row;  // the empty row after the summary
    }
}

void printGroupTotals(const GroupTotalsResult& r, Printout& p, std::string_view banner,
                      std::string_view date) {
    const ColumnHeader& columns = groupTotalsColumns();
    const bool gross = r.mode == 'G';
    setbold(p, 1);
    p.print(groupTotalsHeading(r.competitionType, banner, date));
    p.endLine();
    printColumnHeader(p, columns);

    for (const GroupTotalEntry& e : r.groups) {
        for (const GroupTotalMember& m : e.members) {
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
            pagecheck(p, columns);
        }
        setbold(p, 1);
        p.print(join({" ", fmtint(e.group, 3)}));
        if (!gross && e.reduction > 0)
            p.print(join(
                {" SUMMARY", fmtint(e.group, 3), "       DOUBLE PAR REDUCTION ", fmtint(e.reduction, 3)}));
        else
            p.print(join({" SUMMARY ", fmtint(e.group, 3)}));
        p.printAt(gross ? 69 : 76, fmtint(e.total, 3));
        setbold(p, 0);
        p.endLine();
        pagecheck(p, columns);
        p.endLine();
        pagecheck(p, columns);
    }
}

}  // namespace parvane
