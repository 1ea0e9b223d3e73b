#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "results/engine.h"
#include "storage/fixed_text.h"
#include "storage/league_settings.h"

namespace parvane {

class Printout;
class ResultGrid;

// The season points race (order of merit) of Standard, Callaway, Quota Points and Hidden Hole:
// every game of the season is ranked on its stored game-by-game value, each place earns the
// points of the league's points table, and a player's best games are added up.

constexpr int SeasonPointsGames = 26;

// One player's games: the value of each game played, nothing for a game not played.
using SeasonGames = std::array<std::optional<int>, SeasonPointsGames>;
// The games a player played with no figure for the format: points for playing, no place.
using PlayedGames = std::array<bool, SeasonPointsGames>;

struct PointsRules {
    std::array<int, LeagueSettings::PlacesWithPoints> placePoints{};  // 1st to 10th; later places 0
    int playPoints = 0;                                               // for every game played
    int bestGames = 0;                                                // 0: every game counts
    bool highestFirst = false;  // quota points; strokes rank lowest first
};
PointsRules pointsRulesOf(const LeagueSettings& league, bool highestFirst);

// Points are kept in tenths, so places shared by a tie stay exact to one decimal.
struct GamePoints {
    int game = 0;    // 1-based game of the season
    int tenths = 0;  // the place's share and the points for playing
    bool counted = false;
};

struct PlayerPoints {
    std::vector<GamePoints> games;  // the games played, in game order
    int tenths = 0;                 // the counted games added up
};

// The points of every player (in the order given) over every game. Players tied in a game
// share the points of the places they take: two tied 2nd on 8 and 6 get 7 each; a share
// that is not a whole tenth is rounded to the nearest tenth. With best N games, the N games
// of most points count (the earlier of equal games).
// `playedWithNoFigure`, by player as `players` (or empty): the games each played without a
// figure, which earn the points for playing alone.
std::vector<PlayerPoints> awardSeasonPoints(const std::vector<SeasonGames>& players, const PointsRules& rules,
                                            const std::vector<PlayedGames>& playedWithNoFigure = {});

// "7.0", "12.5", "0.3": tenths with one decimal.
std::string tenthsText(int tenths);

struct SeasonPointsLine {
    int position = 0;  // equal points share a position
    bool shared = false;
    FixedText<27> name;
    PlayerPoints points;
};

struct SeasonPointsResult {
    Format format = Format::Standard;
    Basis basis = Basis::Gross;           // the basis ranked on: always net for Callaway and Hidden Hole
    std::vector<SeasonPointsLine> lines;  // every player with a game, most points first
};

// Reads every record of the file, in play or not, with its season arrays; a game is played
// when the player had a round that game (a gross above 0, or a round of another length),
// whatever the format's figure; the format ranks the games with a figure.
SeasonPointsResult computeSeasonPoints(const EngineInput& in);

// "Net Sort -  Standard  Season Points " and the like.
std::string seasonPointsCaption(const SeasonPointsResult& r);
std::string seasonPointsHeading(const SeasonPointsResult& r);
const ColumnHeader& seasonPointsColumns();
// A pair of game lines (the game numbers, the points under them) holds this many games from
// column 10; more go on on the next pair.
constexpr std::size_t PointsGamesPerLine = 8;

// One row per player: position, name, points, games played.
void writeSeasonPointsGrid(const SeasonPointsResult& r, ResultGrid& grid);
// Every player's name line with the total, the games played and the games counted, then
// each game's points under its game number, the games left out by best N in brackets.
void printSeasonPoints(const SeasonPointsResult& r, Printout& p);

}  // namespace parvane
