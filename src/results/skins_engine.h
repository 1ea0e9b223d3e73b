#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/roster.h"
#include "storage/fixed_text.h"
#include "storage/league_options.h"

namespace parvane {

class ResultGrid;
class Printout;

// One hole won: its number, the winning score and the winner; with carry-over the skins it
// took (its own and those carried into it), and what they are worth when skins are played
// for money.
struct Skin {
    int hole = 0;
    int score = 0;
    FixedText<27> winner;
    int skins = 1;
    std::int64_t money = 0;  // cents
};

// A player who won skins, with all he takes from the pot.
struct SkinsWinner {
    int record = 0;
    FixedText<27> name;
    int skins = 0;
    std::int64_t money = 0;  // cents, the leftover's share included
};

// The rest of one skins game beside its holes won.
struct SkinsGame {
    int players = 0;                   // who played a hole of it, each paying the entry
    std::int64_t pot = 0;              // cents
    int leftover = 0;                  // skins still carried after the last hole
    bool leftoverSplit = false;        // ... and split among the winners rather than lost
    std::int64_t leftoverMoney = 0;    // cents of the leftover skins, when split
    std::vector<SkinsWinner> winners;  // most skins first, then the first to win one
    std::int64_t unpaid = 0;           // the pot when nobody won a skin
};

// What a skins game is played under: the league's options.
struct SkinsRules {
    bool carryOver = false;
    bool splitLeftover = false;
    std::int64_t entryCents = 0;
};
SkinsRules skinsRulesOf(const LeagueOptions& o);

// One player's card as the game sees it: the scores it is played on, and the gross holes
// (a hole is played from 1 stroke on).
struct SkinsCard {
    int record = 0;
    FixedText<27> name;
    std::array<std::int16_t, 18> scores{};
    std::array<std::int16_t, 18> played{};
};

// Net scores that take at most one stroke a hole: a player given two strokes on a hole
// takes one. Strokes a plus handicap gives back stay as they are.
std::array<std::int16_t, 18> oneStrokeNets(const std::array<std::int16_t, 18>& gross,
                                           const std::array<std::int16_t, 18>& net);

// Plays one skins game among `members` (indexes into `cards`, in file order). A hole goes to
// the player who alone has its lowest score (19 or more never wins); a hole nobody played is
// no skin at all. A tied hole wins nothing, or with carry-over its skin goes on to the next
// hole. The pot (the entry times the players) is split into one equal part per skin paid,
// the odd cents going to the first skins in hole order; the skins carried after the last
// hole are lost (the won skins share the pot) or their part is split equally among the
// winners, the odd cents to the first winners in the game's order.
struct SkinsPlay {
    std::vector<Skin> skins;
    SkinsGame game;
};
SkinsPlay playSkins(const std::vector<SkinsCard>& cards, std::span<const int> members,
                    const SkinsRules& rules);

// Skins, gross or net by the sort method: one table for everybody, or one per group
// 1..highest for Within Groups (each followed by an empty line), or one per flight for
// Within Flights (each under its title). `games` stands beside `tables`, one for each.
struct SkinsResult {
    bool gross = true;
    bool withinGroups = false;
    bool withinFlights = false;  // each table a flight's, headed by its title
    bool carryOver = false;
    bool oneStroke = false;      // net skins took at most one stroke a hole
    bool forMoney = false;       // an entry is paid: the money columns show
    std::string currency = "$";  // code page 1252
    std::vector<std::vector<Skin>> tables;
    std::vector<SkinsGame> games;
    std::vector<std::string> titles;  // within flights: the title of each table

    // The skins and money columns show beside the holes.
    bool counted() const { return carryOver || forMoney; }
    std::string allowanceNote;  // "Allowance 70%" under net skins
};

// nullopt for Within Groups when no record has a group: nothing is shown or printed.
// A nine-hole league plays the nine, and net skins take the format's allowance (nines.h).
std::optional<SkinsResult> findSkins(const EngineInput& in);
// The skins of a field over plain values, as findSkins plays them on the competition file:
// the players in play take part, on gross scores or on nets (at most one stroke a hole when
// the league says so); Within Groups plays one game per group 1..highestGroup.
SkinsResult skinsOf(const std::vector<RosterPlayer>& players, int highestGroup, bool gross, bool withinGroups,
                    const LeagueOptions& o, const std::function<std::string(int field)>& fieldTitle = {});
// The same with the league's options given.
std::optional<SkinsResult> findSkinsFor(const EngineInput& in, const LeagueOptions& options);
std::string skinsCaption(const SkinsResult& r);
std::string skinsHeading(const SkinsResult& r);
const ColumnHeader& skinsColumns(bool counted = false);
// The lines under a game's holes: its winners' totals and what became of the pot and of the
// skins left carried. Empty when the game is played for neither carry-over nor money.
std::vector<std::string> skinsGameNotes(const SkinsResult& r, const SkinsGame& g);
// The grid's rank headings read "Hl": the first columns hold hole numbers.
void writeSkinsGrid(const SkinsResult& r, ResultGrid& grid);
void printSkins(const SkinsResult& r, Printout& p);

}  // namespace parvane
