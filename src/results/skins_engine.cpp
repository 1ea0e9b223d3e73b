#include "results/skins_engine.h"

#include <array>
#include <span>

#include "report/printout.h"
#include "results/group_buckets.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

// A player who takes part: only in-play records are kept, with the hole scores of the mode.
struct Entrant {
    FixedText<27> name;
    std::array<std::int16_t, 18> scores{};
    std::array<std::int16_t, 18> played{};  // the gross holes: a hole is played from 1 stroke on
};

// The skins of one table, holes in order. A hole goes to the player who alone has its lowest
// score; the first to reach that low in file order is the winner, so no second walk is needed.
std::vector<Skin> skinsOf(const std::vector<Entrant>& entrants, std::span<const int> members) {
    std::vector<Skin> skins;
    for (std::size_t h = 0; h < 18; ++h) {
        bool tie = false;
        int winner = -1;
        int winning = 0;
        for (int k : members) {
            const Entrant& e = entrants[static_cast<std::size_t>(k)];
            // A net of 0 or less is still a played hole, and may well win it.
            if (e.played[h] < 1) continue;
            const int s = e.scores[h];
            if (s >= 19) continue;  // a score of 19 or more never takes a skin
            if (winner >= 0 && s == winning) {
                tie = true;
            } else if (winner < 0 || s < winning) {
                tie = false;
                winning = s;
                winner = k;
            }
        }
        if (!tie && winner >= 0)
            skins.push_back(
                {static_cast<int>(h) + 1, winning, entrants[static_cast<std::size_t>(winner)].name});
    }
    return skins;
}

std::string groupWords(const SkinsResult& r) {
    return r.withinGroups ? " In Group" : " Individual";
}

}  // namespace

std::optional<SkinsResult> findSkins(const EngineInput& in) {
    SkinsResult r;
    r.gross = in.gross();
    r.withinGroups = in.withinGroups();
    const Roster roster = readRoster(in);

    std::vector<Entrant> entrants;
    std::vector<std::int16_t> groups;
    for (const RosterPlayer& p : roster.players) {
        if (!p.inPlay) continue;
        entrants.push_back({p.name, r.gross ? p.holes : p.netHoles, p.holes});
        groups.push_back(p.group);
    }
    if (r.withinGroups) {
        // One table per group 1..highest over every record, in play or not.
        const int maxGroup = roster.highestGroup();
        const GroupBuckets buckets(groups, maxGroup);
        for (int g = 1; g <= maxGroup; ++g) r.tables.push_back(skinsOf(entrants, buckets.group(g)));
    } else {
        std::vector<int> all(entrants.size());
        for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
        r.tables.push_back(skinsOf(entrants, all));
    }
    if (r.tables.empty()) return std::nullopt;
    return r;
}

std::string skinsCaption(const SkinsResult& r) {
    return join({r.gross ? "Gross" : "Net", " Skins Competition ", groupWords(r)});
}

std::string skinsHeading(const SkinsResult& r) {
    return join({" SKINS", groupWords(r)});
}

const ColumnHeader& skinsColumns() {
    static const ColumnHeader columns{"  HOLE  NAME                                 GRS    NET",
                                      "  ----  ----                                 ---    ---"};
    return columns;
}

void writeSkinsGrid(const SkinsResult& r, ResultGrid& grid) {
    grid.set(0, 0, "Hl");
    grid.set(0, 1, "Hl");
    int row = 0;
    for (const auto& table : r.tables) {
        for (const Skin& k : table) {
            ++row;
            grid.set(row, r.gross ? 0 : 1, plainInteger(k.hole));
            grid.set(row, 2, join({" ", k.winner.trimmedRight()}));
            grid.set(row, r.gross ? 3 : 5, plainInteger(k.score));
        }
        if (r.withinGroups) ++row;
    }
}

void printSkins(const SkinsResult& r, Printout& p) {
    // Skin lines carry no page check of their own; a long within-groups list goes on to a
    // new page (with the column header) only when the page is full.
    const double pageEnd = Printout::PageHeight - p.lineHeight();
    for (const auto& table : r.tables) {
        for (const Skin& k : table) {
            p.printAt(2, fmtint(k.hole, 4));
            p.printAt(9, k.winner.padded());
            p.printAt(r.gross ? 45 : 52, fmtint(k.score, 3));
            p.endLine();
            pagecheck(p, skinsColumns(), pageEnd);
        }
        if (r.withinGroups) {
            p.endLine();
            pagecheck(p, skinsColumns(), pageEnd);
        }
    }
}

}  // namespace parvane
