#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvane {

class Session;

// The league's choices for the formats that the settings record has no room for: the points
// tables, flights, skins, the nine a league plays, the allowance of each format and the purse.
// They are kept with the league's name in the league texts file beside Settings.fpl (see
// league_texts.h), so one file holds every league setting the record cannot.
//
// Money is held in cents (hundredths of the currency) so that a purse divides exactly.
struct LeagueOptions {
    // Modified Stableford points, best to worst: albatross or better, eagle, birdie, par,
    // bogey, double bogey or worse.
    static constexpr std::array<int, 6> DefaultModifiedStableford{8, 5, 2, 0, -1, -3};
    std::array<int, 6> ModifiedStableford = DefaultModifiedStableford;
    // Group totals of the Stableford formats: the best 1, 2 or 3 scores of the group on each
    // hole.
    int StablefordGroupBest = 2;

    // Flights: a number of flights (1 to 10), or a number of players per flight when
    // PlayersPerFlight is above 0.
    int Flights = 1;
    int PlayersPerFlight = 0;

    // Skins: a tied hole's skin carries to the next hole; the skins still carried after the
    // last hole are split among the hole winners (otherwise lost); net skins take at most one
    // stroke a hole; the entry per player that makes the skins pot.
    bool SkinsCarryOver = false;
    bool SkinsSplitLeftover = false;
    bool NetSkinsOneStroke = false;
    std::int64_t SkinsEntryCents = 0;

    // The holes a league plays.
    enum class Nines { Eighteen, Front, Back, Either };
    Nines LeagueNines = Nines::Eighteen;

    // Playing-handicap allowances per format, in percent. Until the league chooses them
    // (AllowancesChosen), every format takes the single allowance of the settings record, as
    // before; a new WHS league starts with the recommended ones.
    bool AllowancesChosen = false;
    int AllowanceStroke = 95;         // individual stroke play
    int AllowanceStableford = 95;     // Stableford and modified Stableford
    int AllowanceFourBall = 85;       // best ball (four-ball) stroke play
    int AllowanceMatchPlay = 100;     // individual match play, of the difference
    int AllowanceFourBallMatch = 90;  // four-ball match play
    int AllowanceSkins = 100;         // as the league decides

    // The purse: an entry per player, the payout by place either as shares in percent of the
    // purse or as fixed amounts in cents, and the currency symbol printed with amounts.
    std::int64_t EntryCents = 0;
    bool PayoutFixedAmounts = false;
    std::vector<std::int64_t> Payouts{50, 30, 20};
    std::string CurrencySymbol = "$";

    // How a group with a player in play and no card is scored in the group totals, best ball
    // and match play. None keeps the older ranking: by the cards returned, then the total.
    //  Course:    a card of par on every hole at handicap 0, and AbsentPenalty strokes more.
    //  Partner:   his partner's card counts twice (two-player groups; others take no rule).
    //  Average:   the average of the group's other cards, hole by hole, rounded half up.
    //  BestCards: each group counts only its best N cards, N the fewest any group returned.
    enum class AbsentRule { None, Course, Partner, Average, BestCards };
    AbsentRule Absent = AbsentRule::None;
    int AbsentPenalty = 0;
    // Match play against a player in play with no card: None plays no hole against him, as
    // Halved does (every hole halved) but saying so; Lost gives his opponent every hole the
    // opponent played; AgainstPar plays him as par on every hole at handicap 0.
    enum class AbsentMatchRule { None, Lost, Halved, AgainstPar };
    AbsentMatchRule AbsentMatch = AbsentMatchRule::None;

    bool operator==(const LeagueOptions&) const = default;
};

// What the league texts file can hold of each option; a value outside reads as its default.
inline constexpr int kModifiedStablefordLimit = 99;  // each point of the table, either sign
inline constexpr int kMaxFlights = 10;
inline constexpr int kMaxPlayersPerFlight = 240;
inline constexpr std::size_t kMaxPaidPlaces = 10;
inline constexpr std::size_t kCurrencySymbolLength = 4;   // characters (UTF-8)
inline constexpr std::int64_t kMaxAmountCents = 9999999;  // 99999.99
inline constexpr int kMaxAbsentPenalty = 36;

// Every value out of its bounds replaced by its default, so that whatever a caller holds
// can be stored in the small file today's build still reads.
LeagueOptions boundedOptions(LeagueOptions o);

// An amount as typed: "25", "25.5" or "25.00" (no sign, no thousands separators, at most
// kMaxAmountCents); nothing for anything else.
std::optional<std::int64_t> amountOf(std::string_view typed);
// "25.00": two decimals, as amounts are typed back.
std::string amountText(std::int64_t cents);

// The recommended allowances of the current handicap rules, as the Default Settings button
// offers them.
LeagueOptions withRecommendedAllowances(LeagueOptions o);

}  // namespace parvane
