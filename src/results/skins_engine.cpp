#include "results/skins_engine.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "results/group_buckets.h"
#include "results/printout.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {

namespace {

const ColumnHeader kColumns{"  HOLE  NAME                                 GRS    NET",
                            "  ----  ----                                 ---    ---"};

// A player who takes part: only in-play records are kept, with the hole scores of the mode.
struct Entrant {
    FixedText<27> name;
    std::array<std::int16_t, 18> scores{};
};

struct Skin {
    int hole = 0;
    int score = 0;
    int entrant = 0;  // index into the entrants
};

// The skins of one table, holes in order. A hole goes to the player who alone has its lowest
// score; the first to reach that low in file order is the winner, so no second walk is needed.
std::vector<Skin> skinsOf(const std::vector<Entrant>& entrants, std::span<const int> members) {
    std::vector<Skin> skins;
    for (std::size_t h = 0; h < 18; ++h) {
        int low = 19;
        bool tie = false;
        int winner = -1;
        int winning = 0;
        for (int k : members) {
            const int s = entrants[static_cast<std::size_t>(k)].scores[h];
            if (s < 1) continue;
            if (s == low) {
                tie = true;
            } else if (s < low) {
                low = s;
                tie = false;
                winning = s;
                winner = k;
            }
        }
        if (!tie && winning >= 1) skins.push_back({static_cast<int>(h) + 1, winning, winner});
    }
    return skins;
}

}  // namespace

void runSkins(EngineRun& run) {
    Session& s = run.session;
    const bool gross = modeLetter(s.SortMethod) == 'G';
    const int n = s.countPlayers();
    if (n == 0) {
        if (run.beep) run.beep();
        return;
    }
    const bool within = s.GroupMethod == 3;
    const bool display = run.output == Output::Display;

    std::vector<Entrant> entrants;
    std::vector<std::int16_t> groups;
    int maxGroup = 0;  // over every record, in play or not
    for (int i = 1; i <= n; ++i) {
        if (!s.readPlayer(i)) continue;
        const PlayerRecord& p = s.player;
        maxGroup = std::max<int>(maxGroup, p.GroupNumber);
        if (!p.inPlay()) continue;
        entrants.push_back({p.PlayerName, gross ? p.HoleScores : p.NetHoleScores});
        groups.push_back(p.GroupNumber);
    }

    // The tables to write: one per group 1..highest for Within Groups (none when no record
    // has a group), otherwise one for everybody.
    std::vector<std::vector<Skin>> tables;
    if (within) {
        const GroupBuckets buckets(groups, maxGroup);
        for (int g = 1; g <= maxGroup; ++g) tables.push_back(skinsOf(entrants, buckets.group(g)));
    } else {
        std::vector<int> all(entrants.size());
        for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
        tables.push_back(skinsOf(entrants, all));
    }
    if (tables.empty()) return;

    const std::string groupWords = within ? " In Group" : " Individual";

    if (display) {
        const std::string caption = join({gross ? "Gross" : "Net", " Skins Competition ", groupWords});
        if (run.grid) run.grid->caption = caption;
        if (run.showGrid) run.showGrid(caption);
        if (!run.grid) return;
        ResultGrid& grid = *run.grid;
        grid.set(0, 0, "Hl");
        grid.set(0, 1, "Hl");
        int row = 0;
        for (const auto& table : tables) {
            for (const Skin& k : table) {
                ++row;
                grid.set(row, gross ? 0 : 1, plainInteger(k.hole));
                grid.set(row, 2,
                         join({" ", entrants[static_cast<std::size_t>(k.entrant)].name.trimmedRight()}));
                grid.set(row, gross ? 3 : 5, plainInteger(k.score));
            }
            if (within) ++row;
        }
        return;
    }

    Printout* p = run.startprint ? run.startprint() : nullptr;
    if (!p) return;
    printHeading(*p, s, join({" SKINS", groupWords}), kColumns);
    // Skin lines carry no page check of their own; a long within-groups list goes on to a
    // new page (with the column header) only when the page is full.
    const double pageEnd = Printout::PageHeight - p->lineHeight();
    for (const auto& table : tables) {
        for (const Skin& k : table) {
            p->printAt(2, fmtint(k.hole, 4));
            p->printAt(9, entrants[static_cast<std::size_t>(k.entrant)].name.padded());
            p->printAt(gross ? 45 : 52, fmtint(k.score, 3));
            p->endLine();
            pagecheck(*p, kColumns, pageEnd);
        }
        if (within) {
            p->endLine();
            pagecheck(*p, kColumns, pageEnd);
        }
    }
    p->endDoc();
    run.printed = true;
}

}  // namespace parvane
