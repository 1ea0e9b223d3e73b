#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "handicap/handicap_method.h"
#include "results/allowance.h"
#include "storage/league_options.h"
#include "storage/records.h"
#include "storage/selection.h"

namespace parvane {

// How the results score a card on the league's holes: which holes count, the handicap it is
// netted with (the nine's own on a nine-hole league, at the format's allowance) and the
// countback over those holes. Score entry stores each round's nets on eighteen holes at the
// league's one allowance; where a format or the league plays on other terms, the results
// work the card out again from its hole scores through the one strokes-per-hole function.

using Nines = LeagueOptions::Nines;

// What a card is ranked on.
enum class PlayedOn { Eighteen, Front, Back };

// Where a card stands in the night's ranking: its holes and whether it ranks in the night's
// field or apart from it (a nine on an eighteen-hole night, eighteen holes or the other nine on
// a nine-hole night). A total entered alone on an "either nine" night is tied to no nine:
// `unknownNine`, not ranked.
struct CardField {
    PlayedOn on = PlayedOn::Eighteen;
    bool apart = false;
    bool unknownNine = false;
    bool operator==(const CardField&) const = default;
};
CardField fieldOf(const std::array<std::int16_t, 18>& holes, Nines league);

// The ranked fields of a night, in the order they are shown, and the title each stands under
// ("" for the one field of a night that needs no title).
struct FieldTitle {
    PlayedOn on = PlayedOn::Eighteen;
    bool apart = false;
    std::string title;
};
// The titles are "Front nine", "Back nine", "Eighteen holes", and "Nine holes" for the nines
// of an eighteen-hole night, which rank together there.
std::vector<FieldTitle> fieldsOf(Nines league);
// The place of a card's field in fieldsOf(league).
std::size_t fieldIndex(const CardField& f, Nines league);
// Whether a title is one of those (the exports treat it as a title row).
bool isFieldTitle(const std::string& title);

// The hole scores of a card on `on`: the other nine's holes cleared.
std::array<std::int16_t, 18> holesOn(const std::array<std::int16_t, 18>& holes, PlayedOn on);

// The nine of a course as a course of its own: the nine's pars (the other holes' cleared),
// the nine's rating and slope in the total's place. A nine the course setting gives no rating
// or slope takes half the course's rating and the course's slope.
CourseRecord nineAsCourse(const CourseRecord& c, PlayedOn nine);

// What a round's handicap is worked from: the index the player had before it (as posted, or
// the record's when it is not), whether it was an index at all, and the course handicap it
// was typed with.
struct RoundHandicap {
    long long indexTenths = 0;
    bool hasIndex = false;
    int courseHandicap = 0;
};
RoundHandicap roundHandicapOf(const PlayerRecord& p, const HandicapMethodRow& method);

// The course handicap and the playing handicap at `percent` of a round on `on`. On a nine
// they are the nine's own: half the index to a tenth, on the nine's rating, slope and par by
// the method's own formula (8.7 -> 4.4 -> 4 on a nine of slope 113 rated at its par); a
// player without an index takes half his course handicap, a half up.
struct CardHandicap {
    int courseHandicap = 0;
    int playingHandicap = 0;
};
CardHandicap cardHandicap(const RoundHandicap& r, const HandicapMethodRow& method, const CourseRecord& c,
                          PlayedOn on, int percent);

// The terms a format scores cards on.
struct CardTerms {
    const HandicapMethodRow* method = nullptr;
    CourseRecord course;
    Nines nines = Nines::Eighteen;
    Allowance allowance;
    // The stored figures are these terms' (an eighteen-hole league at the one allowance):
    // the results rank what score entry stored, as they always have.
    bool asStored = true;
};
CardTerms cardTerms(const SettingsRecord& settings, const CourseRecord& course, const LeagueOptions& options,
                    const Allowance& allowance);

// A card as a format ranks it.
struct ScoredCard {
    CardField field;
    std::array<std::int16_t, 18> holes{};
    std::array<std::int16_t, 18> netHoles{};
    std::int16_t gross = 0;
    std::int16_t net = 0;
    int handicap = 0;        // the playing handicap the net was worked with
    int courseHandicap = 0;  // the course handicap on the holes played
    double grossKey = 0;     // gross and net with the countback over the holes played
    double netKey = 0;
};
ScoredCard scoreCard(const PlayerRecord& p, const CardTerms& t);

}  // namespace parvane

namespace parvane {

struct LeagueSnapshot;
struct RosterPlayer;
struct Roster;

// The terms `format` scores cards on in the league: its method, the attached course, the
// league's nine and the format's allowance.
CardTerms formatTerms(const LeagueSnapshot& league, Format format, Grouping grouping,
                      const LeagueOptions& options);

// The roster's cards on those terms, for the formats that play hole by hole: each card's
// holes cut to the nine it counts (on a league of one nine, that nine), its net holes and
// totals worked with the card's playing handicap. Nothing changes when the terms are the
// stored ones. `records` is the competition file in file order.
void scoreRoster(std::vector<RosterPlayer>& players, const std::vector<PlayerRecord>& records,
                 const CardTerms& terms);
// Both for a format's run on the league's competition file (`records`, as the run's passes
// left them); returns the terms.
CardTerms scoreRosterFor(const LeagueSnapshot& league, const std::vector<PlayerRecord>& records,
                         Roster& roster, Format format, Grouping grouping, const LeagueOptions& options);

}  // namespace parvane
