#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/result_common.h"
#include "storage/fixed_text.h"
#include "storage/league_options.h"

namespace parvane {

class Printout;
class ResultGrid;

// Match play: every counted player against every in-play player of the field or the group.

// A listed player, or (gap) the empty row or line after a group.
struct MatchPlayLine {
    bool gap = false;
    int position = 0;  // within groups, each group's own from 1
    FixedText<27> name = {};
    std::int16_t points = 0;
    bool shared = false;  // equal points share the place
    int group = 0;        // within groups: the title line over group `group`
    // A title over the cards not ranked, or a card not ranked, named under it.
    std::string title = {};
    bool unranked = false;
};

struct MatchPlayResult {
    Basis basis = Basis::Gross;
    bool withinGroups = false;
    bool withinFlights = false;  // the groups are the night's flights, each headed by its name
    std::vector<MatchPlayLine> lines;
    std::vector<LeftOut> leftOut;
};

// A player counts when in play with a gross total and hole scores. He wins a hole against
// an in-play opponent (himself included, who never loses to him) when both have a score of
// 1 or more there and his is strictly lower. Within groups plays groups 1 to the highest
// group of the players in play, each group ranked on its own from 1 under its group number;
// otherwise the whole field. Within flights plays each flight so, under its name. Each
// counted player's points
// are stored in MatchPointsGross (gross sort) or MatchPointsNet (net sort) of his record;
// within groups both fields of every record are cleared first. Only points the file took
// are ranked: most first, equal points in file order, players with none left out.
// A nine-hole league plays the nine; a league that chose its allowances plays each pair net on
// the difference of their handicaps at the match play allowance (nines.h, allowance.h).
MatchPlayResult computeMatchPlay(const EngineInput& in);
MatchPlayResult computeMatchPlayFor(const EngineInput& in, const LeagueOptions& options);

// "Gross Match Play  Individual " and the like.
std::string matchPlayCaption(const MatchPlayResult& r);
// The title words of the heading line: " Match Play  Individual ", " Match Play  In Group ".
std::string matchPlayHeading(const MatchPlayResult& r);
// The printed column header: the points are the holes won, and headed so.
const ColumnHeader& matchPlayColumns();

// A row per listed player and per gap.
void writeMatchPlayGrid(const MatchPlayResult& r, ResultGrid& grid);
// A line per listed player and per gap.
void printMatchPlay(const MatchPlayResult& r, Printout& p);

}  // namespace parvane
