/*
 * Finds the skins of a field, one table of won holes per game, and writes them to the results grid
 * or the printout. findSkinsFor scores the roster under the given options and hands it to skinsOf,
 * which turns the players in play into cards and calls playSkins once for the whole field, once
 * per group or once per flight. The SkinsResult then carries everything the captions, the grid and
 * the printout need. Its tables and games run in parallel, and its titles are either empty or one
 * per table, so the same index serves all three.
 */
#include "results/skins_engine.h"

#include <algorithm>

#include "report/printout.h"
#include "results/flight_fields.h"
#include "results/group_buckets.h"
#include "results/nines.h"
#include "results/purse.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {

namespace {

// Flights are tested first because a result within flights also has withinGroups set.
std::string groupWords(const SkinsResult& r) {
    if (r.withinFlights) return std::string(" ") + InFlightsWords;
    return r.withinGroups ? " In Group" : " Individual";
}

// A grid column of the counted layout: the skins a hole took and their money.
constexpr int SkinsColumn = 6;
constexpr int MoneyColumn = 7;

}  // namespace

// Copies only the three options that playSkins needs, so a game can be played without a whole
// league behind it.
SkinsRules skinsRulesOf(const LeagueOptions& o) {
    return {.carryOver = o.SkinsCarryOver,
            .splitLeftover = o.SkinsSplitLeftover,
            .entryCents = o.SkinsEntryCents};
}

std::array<std::int16_t, 18> oneStrokeNets(const std::array<std::int16_t, 18>& gross,
                                           const std::array<std::int16_t, 18>& net) {
    std::array<std::int16_t, 18> out{};
    for (std::size_t h = 0; h < 18; ++h) {
        // A net above the gross makes this negative, and the net is then kept: gross 4 with net 5
        // stays 5. Gross 6 with net 4 gives two strokes, so the score becomes 5.
        const int strokes = gross[h] - net[h];
        out[h] = static_cast<std::int16_t>(strokes > 1 ? gross[h] - 1 : net[h]);
    }
    return out;
}

// Works in passes that depend on each other: count the players, walk the holes, total the skins
// per winner, share out the pot, and only then rank the winners. Members that are empty, or that
// won nothing, leave a game without winners.
SkinsPlay playSkins(const std::vector<SkinsCard>& cards, std::span<const int> members,
                    const SkinsRules& rules) {
    SkinsPlay out;
    SkinsGame& g = out.game;
    for (int k : members) {
        const SkinsCard& c = cards[static_cast<std::size_t>(k)];
        // One played hole is enough to count as a player and pay the entry. A card without any
        // stroke adds nothing to the pot.
        if (std::any_of(c.played.begin(), c.played.end(), [](std::int16_t s) { return s >= 1; })) ++g.players;
    }

    // The holes: the first to reach the low in file order is the winner, so no second walk
    // is needed.
    std::vector<int> winnerOf;  // the card of each skin won
    // Skins waiting for the next hole won. It stays 0 without carry-over, so each skin then counts
    // 1 and nothing is left over.
    int carried = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        bool tie = false;
        bool anyPlayed = false;
        int winner = -1;
        int winning = 0;
        for (int k : members) {
            const SkinsCard& c = cards[static_cast<std::size_t>(k)];
            // A net of 0 or less is still a played hole, and may well win it.
            if (c.played[h] < 1) continue;
            // Set before the limit of 19 is tested: a hole where everybody scored 19 or more was
            // still played, so it has no winner but does carry its skin.
            anyPlayed = true;
            const int s = c.scores[h];
            if (s >= 19) continue;  // a score of 19 or more never takes a skin
            if (winner >= 0 && s == winning) {
                tie = true;
            } else if (winner < 0 || s < winning) {
                // A lower score clears a tie among higher ones. With scores 5, 5, 4 the third
                // player wins alone; with 4, 5, 5 the two fives never touch the tie flag.
                tie = false;
                winning = s;
                winner = k;
            }
        }
        // A hole nobody played adds no skin, and the skins already carried pass over it unchanged
        // to the next one.
        if (!anyPlayed) continue;
        if (tie || winner < 0) {
            if (rules.carryOver) ++carried;
            continue;
        }
        // The hole's own skin plus those carried into it: with holes 1 and 2 tied and hole 3 won,
        // hole 3 takes 3 skins. The money stays 0 until the pot is shared out below.
        out.skins.push_back(
            {static_cast<int>(h) + 1, winning, cards[static_cast<std::size_t>(winner)].name, 1 + carried, 0});
        winnerOf.push_back(winner);
        carried = 0;
    }
    g.leftover = carried;

    // The winners, most skins first; equal counts in the order of their first skin.
    std::vector<int> winnerCards;
    // Winners are told apart by card index, not by name, so two players with the same name keep
    // separate totals. Until the sort, winnerCards and g.winners hold the same player at the same
    // position.
    for (std::size_t i = 0; i < out.skins.size(); ++i) {
        auto at = std::find(winnerCards.begin(), winnerCards.end(), winnerOf[i]);
        if (at == winnerCards.end()) {
            winnerCards.push_back(winnerOf[i]);
            g.winners.push_back(
                {cards[static_cast<std::size_t>(winnerOf[i])].record, out.skins[i].winner, 0, 0});
            // The push_back may have moved the vector's storage, so the iterator has to be taken
            // again.
            at = winnerCards.end() - 1;
        }
        g.winners[static_cast<std::size_t>(at - winnerCards.begin())].skins += out.skins[i].skins;
    }

    // A negative entry counts as no entry, which keeps the pot from going below 0.
    g.pot = std::max<std::int64_t>(rules.entryCents, 0) * g.players;
    int won = 0;
    for (const Skin& k : out.skins) won += k.skins;
    // Without a skin won there is nobody to pay, so the whole pot is reported as unpaid. The
    // return also keeps the split below from being asked for zero parts.
    if (won == 0) {
        g.unpaid = g.pot;
        return out;
    }
    g.leftoverSplit = rules.splitLeftover && g.leftover > 0;
    // With the leftover split, the carried skins count as parts of the pot too. Otherwise the pot
    // is divided among the won skins alone, which makes each of them worth more.
    const int paid = won + (g.leftoverSplit ? g.leftover : 0);
    const std::vector<std::int64_t> parts = splitEvenly(g.pot, static_cast<std::size_t>(paid));
    std::size_t next = 0;
    for (std::size_t i = 0; i < out.skins.size(); ++i) {
        // Each skin takes the next part in hole order. A pot of 2000 cents over 5 won and 2
        // leftover skins makes 7 parts, five of 286 and two of 285: the won skins get 1430 and the
        // leftover 570.
        for (int n = 0; n < out.skins[i].skins; ++n) out.skins[i].money += parts[next++];
        const auto w = std::find(winnerCards.begin(), winnerCards.end(), winnerOf[i]) - winnerCards.begin();
        g.winners[static_cast<std::size_t>(w)].money += out.skins[i].money;
    }
    // The parts still untaken are those of the leftover skins; there are none when the leftover is
    // not split.
    for (; next < parts.size(); ++next) g.leftoverMoney += parts[next];

    // stable_sort keeps the order of the first skin among equal counts.
    std::vector<std::size_t> order(g.winners.size());
    // Positions are sorted rather than the winners themselves. The skins' money had to be added
    // before this, since winnerCards no longer matches g.winners afterwards.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return g.winners[a].skins > g.winners[b].skins; });
    std::vector<SkinsWinner> sorted;
    for (std::size_t i : order) sorted.push_back(g.winners[i]);
    g.winners = std::move(sorted);
    // Shared after the ranking, so the odd cents go to the winners with the most skins. There is
    // at least one winner here, because a skin was won.
    const std::vector<std::int64_t> shares = splitEvenly(g.leftoverMoney, g.winners.size());
    if (g.leftoverSplit)
        for (std::size_t i = 0; i < g.winners.size(); ++i) g.winners[i].money += shares[i];
    return out;
}

// Builds cards and groups side by side, so a position in one is the same player in the other and
// the group buckets can serve as the members of a game.
SkinsResult skinsOf(const std::vector<RosterPlayer>& players, int highestGroup, bool gross, bool withinGroups,
                    const LeagueOptions& o, const std::function<std::string(int field)>& fieldTitle) {
    const bool oneStroke = !gross && o.NetSkinsOneStroke;
    std::vector<SkinsCard> cards;
    std::vector<std::int16_t> groups;
    for (const RosterPlayer& p : players) {
        if (!p.inPlay) continue;
        cards.push_back({p.record, p.name,
                         gross       ? p.holes
                         : oneStroke ? oneStrokeNets(p.holes, p.netHoles)
                                     : p.netHoles,
                         p.holes});
        groups.push_back(p.group);
    }

    SkinsResult r;
    r.gross = gross;
    r.withinGroups = withinGroups;
    // Having a title function is what makes the groups flights; without one they are played and
    // shown as plain groups.
    r.withinFlights = withinGroups && static_cast<bool>(fieldTitle);
    r.carryOver = o.SkinsCarryOver;
    r.oneStroke = oneStroke;
    r.forMoney = o.SkinsEntryCents > 0;
    r.currency = currencySymbolOf(o);
    const SkinsRules rules = skinsRulesOf(o);
    auto play = [&](std::span<const int> members) {
        SkinsPlay p = playSkins(cards, members, rules);
        r.tables.push_back(std::move(p.skins));
        r.games.push_back(std::move(p.game));
    };
    if (withinGroups) {
        // One table per group 1..highest over every record, in play or not.
        const GroupBuckets buckets(groups, highestGroup);
        for (int g = 1; g <= highestGroup; ++g) {
            // A plain group with no players still gets its empty table, so table t belongs to
            // group t + 1. Empty flights are skipped before their title is added, which keeps
            // titles and tables in step.
            if (r.withinFlights) {
                // A flight is a skins game of its own: its skins are won against it alone.
                if (buckets.group(g).empty()) continue;
                r.titles.push_back(fieldTitle(g));
            }
            play(buckets.group(g));
        }
    } else {
        std::vector<int> all(cards.size());
        for (std::size_t k = 0; k < all.size(); ++k) all[k] = static_cast<int>(k);
        play(all);
    }
    return r;
}

std::optional<SkinsResult> findSkins(const EngineInput& in) {
    return findSkinsFor(in, in.league.options);
}

// Scoring comes before the play, because skinsOf reads the gross and net holes held in the roster.
// The options are passed apart from the league, so they govern both the scoring and the game.
std::optional<SkinsResult> findSkinsFor(const EngineInput& in, const LeagueOptions& options) {
    Roster roster = rosterFor(in);
    // The nets of the format's own allowance, and on a nine-hole league the nine's holes.
    const CardTerms terms =
        scoreRosterFor(in.league, in.players(), roster, in.selection.format, in.selection.grouping, options);
    SkinsResult r = skinsOf(roster.players, roster.highestGroup(), in.gross(), in.withinGroups(), options,
                            in.withinFlights()
                                ? std::function<std::string(int)>([&in](int f) { return fieldTitle(in, f); })
                                : std::function<std::string(int)>{});
    if (!r.gross) r.allowanceNote = allowanceNote(terms.allowance);
    // Only play within groups or flights can end without a table; the whole field always makes
    // one, even if it is empty.
    if (r.tables.empty()) return std::nullopt;
    return r;
}

std::string skinsCaption(const SkinsResult& r) {
    return join({r.gross ? "Gross" : "Net", " Skins Competition ", groupWords(r),
                 r.carryOver ? "  Carry-Over" : "", r.oneStroke ? "  One Stroke a Hole" : ""});
}

std::string skinsHeading(const SkinsResult& r) {
    return join({" SKINS", groupWords(r), r.carryOver ? " CARRY-OVER" : ""});
}

// The spacing puts GRS at offset 45 and NET at 52, the positions printSkins uses for the scores,
// so a change here needs one there too.
const ColumnHeader& skinsColumns(bool counted) {
    static const ColumnHeader columns{"  HOLE  NAME                                 GRS    NET",
                                      "  ----  ----                                 ---    ---"};
    static const ColumnHeader countedColumns{
        "  HOLE  NAME                                 GRS    NET  SKINS       MONEY",
        "  ----  ----                                 ---    ---  -----       -----"};
    return counted ? countedColumns : columns;
}

// Shared by the grid and the printout, so both tell the same story. When nobody won, the note on
// the leftover is left out, as there is no winner it could go to.
std::vector<std::string> skinsGameNotes(const SkinsResult& r, const SkinsGame& g) {
    // Short enough to read whole in the grid's name column.
    std::vector<std::string> notes;
    if (!r.counted()) return notes;
    if (r.forMoney)
        notes.push_back("Skins: pot " + moneyText(g.pot, r.currency) + " (" + plainInteger(g.players) +
                        (g.players == 1 ? " player)" : " players)"));
    if (g.winners.empty()) {
        notes.push_back(r.forMoney ? "Skins: none won, " + moneyText(g.unpaid, r.currency) + " not paid"
                                   : "Skins: none won");
        return notes;
    }
    // Played for carry-over alone, a split leftover reads just "split", since there is no amount
    // to name.
    if (g.leftover > 0) {
        std::string left = "Skins: " + plainInteger(g.leftover) + " carried at the end, ";
        if (!g.leftoverSplit)
            left += "lost";
        else
            left += r.forMoney ? "split " + moneyText(g.leftoverMoney, r.currency) : "split";
        notes.push_back(left);
    }
    return notes;
}

// Row 0 holds the headings, and row is always the last one used, so each line steps it before
// writing. Gross results fill columns 0 and 3, net results 1 and 5.
void writeSkinsGrid(const SkinsResult& r, ResultGrid& grid) {
    grid.set(0, 0, "Hl");
    grid.set(0, 1, "Hl");
    if (r.counted()) {
        grid.set(0, SkinsColumn, "SKINS");
        grid.set(0, MoneyColumn, r.forMoney ? "MONEY" : "");
        grid.setColumnWidth(SkinsColumn, 600);
        grid.setColumnWidth(MoneyColumn, 900);
    }
    int row = 0;
    for (std::size_t t = 0; t < r.tables.size(); ++t) {
        if (t < r.titles.size()) grid.set(++row, 2, r.titles[t]);
        for (const Skin& k : r.tables[t]) {
            ++row;
            grid.set(row, r.gross ? 0 : 1, plainInteger(k.hole));
            grid.set(row, 2, join({" ", k.winner.trimmedRight()}));
            grid.set(row, r.gross ? 3 : 5, plainInteger(k.score));
            if (r.counted()) {
                grid.set(row, SkinsColumn, plainInteger(k.skins));
                if (r.forMoney) grid.set(row, MoneyColumn, moneyText(k.money, r.currency));
            }
        }
        const SkinsGame& g = r.games[t];
        if (r.counted()) {
            for (const SkinsWinner& w : g.winners) {
                ++row;
                grid.set(row, 2, join({" ", w.name.trimmedRight(), " (total)"}));
                grid.set(row, SkinsColumn, plainInteger(w.skins));
                if (r.forMoney) grid.set(row, MoneyColumn, moneyText(w.money, r.currency));
            }
            for (const std::string& note : skinsGameNotes(r, g)) grid.set(++row, 2, note);
        }
        // Leaves an empty row after each group or flight, also after a group whose table is empty.
        if (r.withinGroups) ++row;
    }
    if (!r.allowanceNote.empty()) grid.set(row + 1, 2, r.allowanceNote);
    if (!r.allowanceNote.empty()) grid.set(row + 1, 2, r.allowanceNote);
}

void printSkins(const SkinsResult& r, Printout& p) {
    // Skin lines carry no page check of their own; a long within-groups list goes on to a
    // new page (with the column header) only when the page is full.
    const ColumnHeader& columns = skinsColumns(r.counted());
    const double pageEnd = Printout::PageHeight - p.lineHeight();
    // Used for the hole lines and the totals alike, so their skins and money stand in the same
    // columns.
    auto counts = [&](int skins, std::int64_t money) {
        p.printAt(58, fmtint(skins, 5));
        if (r.forMoney) {
            const std::string m = moneyText(money, r.currency);
            // Sets the amount flush right in 12 places: a text of 6 characters starts at 69. A
            // longer one starts at 63 and runs over to the right instead of into the skins.
            p.printAt(63 + std::max(0, 12 - static_cast<int>(m.size())), m);
        }
    };
    for (std::size_t t = 0; t < r.tables.size(); ++t) {
        if (t < r.titles.size()) {
            keepTogether(p, columns, 2);  // the title and its first skin
            setbold(p, 1);
            p.printAt(3, r.titles[t]);
            setbold(p, 0);
            p.endLine();
            pagecheck(p, columns, pageEnd);
        }
        for (const Skin& k : r.tables[t]) {
            p.printAt(2, fmtint(k.hole, 4));
            p.printAt(9, k.winner.padded());
            p.printAt(r.gross ? 45 : 52, fmtint(k.score, 3));
            if (r.counted()) counts(k.skins, k.money);
            p.endLine();
            pagecheck(p, columns, pageEnd);
        }
        if (r.counted()) {
            const SkinsGame& g = r.games[t];
            for (const SkinsWinner& w : g.winners) {
                p.printAt(3, "TOTAL");
                p.printAt(9, w.name.padded());
                counts(w.skins, w.money);
                p.endLine();
                pagecheck(p, columns, pageEnd);
            }
            for (const std::string& note : skinsGameNotes(r, g)) {
                p.printAt(3, note);
                p.endLine();
                pagecheck(p, columns, pageEnd);
            }
        }
        if (r.withinGroups) {
            p.endLine();
            pagecheck(p, columns, pageEnd);
        }
    }
    if (!r.allowanceNote.empty()) {
        p.endLine();
        pagecheck(p, skinsColumns(), pageEnd);
        p.printAt(3, r.allowanceNote);
        p.endLine();
        pagecheck(p, skinsColumns(), pageEnd);
    }
    if (!r.allowanceNote.empty()) {
        p.endLine();
        pagecheck(p, columns, pageEnd);
        p.printAt(3, r.allowanceNote);
        p.endLine();
        pagecheck(p, columns, pageEnd);
    }
}

}  // namespace parvane
