#include "results/quota_engine.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "results/group_buckets.h"
#include "results/printout.h"
#include "results/quota.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {

namespace {

const ColumnHeader kColumns{"   GR  NT NAME                              GRS    NET",
                            "  --- --- ----                              ---    ---"};

// What the layouts need of a record, read once after the points are stored.
struct Member {
    FixedText<27> name;
    bool inPlay = false;
    bool hasRound = false;
    std::int16_t points = 0;  // the stored points of the mode
};

struct Roster {
    std::vector<Member> members;       // record i at index i - 1
    std::vector<std::int16_t> groups;  // GroupNumber, same indexing
};

Roster readRoster(Session& s, bool gross) {
    Roster r;
    const int n = s.countPlayers();
    r.members.resize(static_cast<std::size_t>(n));
    r.groups.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        if (!s.readPlayer(i)) continue;
        const PlayerRecord& p = s.player;
        Member& m = r.members[static_cast<std::size_t>(i - 1)];
        m.name = p.PlayerName;
        m.inPlay = p.inPlay();
        m.hasRound = p.hasRound();
        m.points = gross ? p.QuotaPointsGross : p.QuotaPointsNet;
        r.groups[static_cast<std::size_t>(i - 1)] = p.GroupNumber;
    }
    return r;
}

const Member* memberOf(const Roster& r, int record) {
    if (record < 1 || record > static_cast<int>(r.members.size())) return nullptr;
    return &r.members[static_cast<std::size_t>(record - 1)];
}

// One line of the individual result: a ranked player, or (record 0) the gap after a group.
struct RankedLine {
    int record = 0;
    int rank = 0;
};

std::vector<RankedLine> individualLines(const QuotaWorkList& list, const Roster& r, bool within,
                                        int maxGroup) {
    std::vector<RankedLine> lines;
    std::vector<int> shown;  // records of the list that are written, in list order
    for (const QuotaEntry& e : list) {
        const Member* m = memberOf(r, e.record);
        if (m && m->inPlay && e.value >= 1) shown.push_back(e.record);
    }
    int rank = 0;
    if (!within) {
        for (int rec : shown) lines.push_back({rec, ++rank});
        return lines;
    }
    std::vector<std::int16_t> groupsOfShown;
    groupsOfShown.reserve(shown.size());
    for (int rec : shown) groupsOfShown.push_back(r.groups[static_cast<std::size_t>(rec - 1)]);
    const GroupBuckets buckets(groupsOfShown, maxGroup);
    for (int g = 1; g <= maxGroup; ++g) {
        for (int k : buckets.group(g)) lines.push_back({shown[static_cast<std::size_t>(k)], ++rank});
        lines.push_back({});
    }
    return lines;
}

std::string modeWord(bool gross) {
    return gross ? "Gross" : "Net";
}

void showCaption(EngineRun& run, const std::string& caption) {
    if (run.grid) run.grid->caption = caption;
    if (run.showGrid) run.showGrid(caption);
}

void finishPrint(EngineRun& run, Printout& p) {
    p.endDoc();
    run.printed = true;
}

}  // namespace

void runQuotaIndividual(EngineRun& run) {
    Session& s = run.session;
    if (s.countPlayers() == 0) return;
    const bool gross = modeLetter(s.SortMethod) == 'G';
    const bool display = run.output == Output::Display;
    const QuotaWorkList list = calcquota(s, run.beep);
    const Roster roster = readRoster(s, gross);

    const bool within = s.GroupMethod == 3;
    int maxGroup = 0;
    std::string groupWords = " Individual ";
    if (within) {
        for (std::size_t i = 0; i < roster.members.size(); ++i)
            if (roster.members[i].inPlay) maxGroup = std::max<int>(maxGroup, roster.groups[i]);
        groupWords = " In Group ";
    }
    const std::vector<RankedLine> lines = individualLines(list, roster, within, maxGroup);

    if (display) {
        showCaption(run, join({modeWord(gross), " Quota Points ", groupWords}));
        if (!run.grid) return;
        ResultGrid& grid = *run.grid;
        int row = 0;
        for (const RankedLine& l : lines) {
            ++row;
            const Member* m = memberOf(roster, l.record);
            if (!m) continue;
            grid.set(row, gross ? 0 : 1, plainInteger(l.rank));
            grid.set(row, 2, join({" ", m->name.padded()}));
            grid.set(row, gross ? 3 : 5, plainInteger(m->points));
        }
        return;
    }

    Printout* p = run.startprint ? run.startprint() : nullptr;
    if (!p) return;
    printHeading(*p, s, join({" QUOTA POINTS", groupWords}), kColumns);
    for (const RankedLine& l : lines) {
        const Member* m = memberOf(roster, l.record);
        if (!m) {
            p->endLine();
            continue;
        }
        p->printAt(3, fmtint(l.rank, gross ? 3 : 7));
        p->printAt(11, m->name.padded());
        p->printAt(gross ? 45 : 52, fmtint(m->points, 3));
        p->endLine();
        pagecheck(*p, kColumns);
    }
    finishPrint(run, *p);
}

void runQuotaGroupTotals(EngineRun& run) {
    Session& s = run.session;
    if (s.countPlayers() == 0) return;
    const bool gross = modeLetter(s.SortMethod) == 'G';
    const bool display = run.output == Output::Display;
    calcquota(s, run.beep);
    const Roster roster = readRoster(s, gross);
    const int maxGroup = highestGroup(roster.groups);

    // Group totals in ascending group order: a group with no counted player makes no entry,
    // except group 1, where the running total starts.
    struct GroupTotal {
        std::int16_t total = 0;
        std::int16_t group = 0;
    };
    constexpr std::size_t kTableSize = 20;
    std::vector<GroupTotal> table;
    auto append = [&](int total, int group) {
        // The table has room for 20 groups; a further one is skipped, as a failed step is.
        if (table.size() < kTableSize) table.push_back({clampInt16(total), clampInt16(group)});
    };
    std::vector<std::int16_t> countedGroups(roster.groups.size(), 0);
    for (std::size_t i = 0; i < roster.members.size(); ++i)
        if (roster.members[i].hasRound && roster.members[i].inPlay) countedGroups[i] = roster.groups[i];
    const GroupBuckets counted(countedGroups, maxGroup);
    int current = 1;
    int running = 0;
    for (int g = 1; g <= maxGroup; ++g) {
        for (int k : counted.group(g)) {
            if (g != current) {
                append(running, current);
                running = 0;
                current = g;
            }
            running += roster.members[static_cast<std::size_t>(k)].points;
        }
    }
    append(running, current);
    std::stable_sort(table.begin(), table.end(),
                     [](const GroupTotal& a, const GroupTotal& b) { return a.total > b.total; });

    const GroupBuckets everyone(roster.groups, maxGroup);
    const std::string groupWords = " Group Total ";

    if (display) {
        showCaption(run, join({modeWord(gross), " Sort -", " Quota Points ", groupWords}));
        if (!run.grid) return;
        ResultGrid& grid = *run.grid;
        int row = 0;
        for (const GroupTotal& t : table) {
            if (t.total < 1) continue;
            for (int k : everyone.group(t.group)) {
                const Member& m = roster.members[static_cast<std::size_t>(k)];
                ++row;
                grid.set(row, 2, m.name.padded());
                grid.set(row, gross ? 3 : 5, plainInteger(m.points));
            }
            ++row;
            grid.set(row, 2, join({"SUMMARY", " GROUP ", " ", plainInteger(t.group)}));
            grid.set(row, 3, gross ? plainInteger(t.total) : "");
            grid.set(row, 4, "  ");
            grid.set(row, 5, gross ? "" : plainInteger(t.total));
            ++row;
        }
        return;
    }

    Printout* p = run.startprint ? run.startprint() : nullptr;
    if (!p) return;
    printHeading(*p, s, join({" Quota Points ", groupWords}), kColumns);
    for (const GroupTotal& t : table) {
        if (t.total < 1) continue;
        for (int k : everyone.group(t.group)) {
            const Member& m = roster.members[static_cast<std::size_t>(k)];
            p->printAt(11, m.name.padded());
            p->printAt(gross ? 45 : 52, fmtint(m.points, 3));
            p->endLine();
            pagecheck(*p, kColumns);
        }
        setbold(*p, 1);
        p->print(join({" ", fmtint(t.group, gross ? 3 : 8), " "}));
        p->printAt(11, "SUMMARY");
        p->endLine();
        p->printAt(gross ? 45 : 52, fmtint(t.total, 3));
        p->endLine();
        pagecheck(*p, kColumns);
        setbold(*p, 0);
        p->endLine();
        pagecheck(*p, kColumns);
    }
    finishPrint(run, *p);
}

}  // namespace parvane
