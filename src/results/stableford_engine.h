#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "results/engine.h"
#include "results/nines.h"
#include "results/result_common.h"
#include "results/season_points.h"
#include "results/season_totals.h"
#include "results/stableford.h"
#include "storage/fixed_text.h"

namespace parvane {

struct LeagueSettings;
class Printout;
class ResultGrid;

// Stableford and modified Stableford, individually and within groups.

// What the Stableford results need of one record.
struct StablefordEntrant {
    int record = 0;
    FixedText<27> name;
    bool counted = false;  // a round, in play
    bool holeScores = false;
    std::int16_t group = 0;
    std::array<std::int16_t, 18> holes{};
    std::int16_t gross = 0;
    // The handicap the net is worked with, and the course handicap the round was typed with.
    int playingHandicap = 0;
    int courseHandicap = 0;
    // Where the card ranks: the league's nine, or apart (fieldOf in nines.h).
    CardField field;
    // A nine-hole league's card: the strokes of each hole on the nine's own handicap.
    std::optional<std::array<int, 18>> strokes;
};
// The card of an entrant, gross or net.
StablefordCard entrantCard(const StablefordEntrant& e, const CourseRecord& course, bool net,
                           const StablefordTable& table);

// The allowance of the Stableford formats: the league's own for them once it has chosen
// allowances per format, else the single allowance every net has taken so far.
int stablefordAllowance(const LeagueOptions& options, const LeagueSettings& league);
// The playing handicap of the round in `p`: its course handicap (the one it was typed with,
// should posting it have changed the record's) at `allowance` percent, by the league's method.
int roundPlayingHandicap(const PlayerRecord& p, const CourseRecord& course, const SettingsRecord& settings,
                         int allowance);
// On a nine-hole league (`nine` given, its terms of the league's nine) each card scores the holes
// of the nine it counts, netted with the nine's own handicap.
std::vector<StablefordEntrant> stablefordEntrants(const std::vector<PlayerRecord>& records,
                                                  const CourseRecord& course, const SettingsRecord& settings,
                                                  int allowance, const CardTerms* nine = nullptr);
// The entrants of a run on the league: on a nine-hole league each card on its nine.
std::vector<StablefordEntrant> stablefordEntrantsOf(const EngineInput& in, int allowance);

// A ranked card, the empty line after a group, a title over a part of the ranking, or a
// card not ranked (its name alone).
struct StablefordLine {
    bool gap = false;
    std::string title;
    bool unranked = false;
    int rank = 0;
    bool shared = false;
    int record = 0;
    FixedText<27> name;
    std::array<std::int16_t, 18> holes{};
    std::int16_t gross = 0;
    int handicap = 0;  // the playing handicap of a net ranking
    int courseHandicap = 0;
    StablefordCard card;
};

struct StablefordResult {
    bool modified = false;
    Basis basis = Basis::Gross;
    bool withinGroups = false;
    bool withinFlights = false;  // the fields are the night's flights, each headed by its name
    int allowance = 100;         // of a net ranking
    std::vector<StablefordLine> lines;
    int nineHoleCards = 0;
    std::vector<LeftOut> leftOut;

    bool net() const { return basis == Basis::Net; }
    // The net was worked with playing handicaps: the handicap column says so.
    bool playingHandicap() const { return net() && allowance != 100; }
};

// The ranking: the cards of eighteen holes, most points first, ties parted by the countback
// and then shared (within groups, each group on its own, places numbered on through the
// groups); then the cards of one nine under their own title; then the cards of a total alone,
// which have no holes to score, named as not ranked. Players not in play take no part.
// `fieldTitle`, given within groups, makes the fields flights: each is headed by its title and
// ranked from 1 on its own, and one with nobody ranked is not shown.
StablefordResult rankStableford(const std::vector<StablefordEntrant>& entrants, const CourseRecord& course,
                                const StablefordTable& table, Basis basis, bool withinGroups,
                                const std::function<std::string(int field)>& fieldTitle = {},
                                Nines nines = Nines::Eighteen);
// The ranking of the open file, with the league's table and allowance.
StablefordResult computeStableford(const EngineInput& in);

// " Stableford ", " Modified Stableford ".
std::string stablefordTitleWords(bool modified);
// "Net Sort -  Stableford  Individual at 95%" and the like (the allowance when it is not 100 %).
std::string stablefordCaption(const StablefordResult& r);
std::string stablefordHeading(const StablefordResult& r);
const ColumnHeader& stablefordColumns(bool playingHandicap = false);
RunNotes stablefordNotes(const StablefordResult& r);

// One row a card: the place, the name, the gross, the handicap of a net ranking and the points.
void writeStablefordGrid(const StablefordResult& r, ResultGrid& grid);
// Three lines a card: the place and name; the strokes of each hole with the gross and
// handicap; the points of each hole with the nine's and the card's points.
void printStableford(const StablefordResult& r, Printout& p);

// The season keeps every game's strokes and no Stableford points, so a Stableford season is
// ranked on those strokes, as Standard ranks it, under words that say so.
struct StablefordSeasonResult {
    bool modified = false;
    SeasonResult season;
};
StablefordSeasonResult computeStablefordSeason(const EngineInput& in);
std::string stablefordSeasonCaption(const StablefordSeasonResult& r);
std::string stablefordSeasonHeading(const StablefordSeasonResult& r);

struct StablefordSeasonPointsResult {
    bool modified = false;
    SeasonPointsResult points;
};
StablefordSeasonPointsResult computeStablefordSeasonPoints(const EngineInput& in);
std::string stablefordSeasonPointsCaption(const StablefordSeasonPointsResult& r);
std::string stablefordSeasonPointsHeading(const StablefordSeasonPointsResult& r);

}  // namespace parvane
