/*
 * Bounds a league's options before they are stored, and converts money between typed text and
 * whole cents. boundedOptions works on its own copy, tests the bounded values with the small
 * helpers above it, and puts the value of a fresh LeagueOptions in place of one that fails.
 * amountOf and amountText are each other's reverse for amounts that can be typed, and use integers
 * only, so no rounding enters. No state is kept between calls.
 */
#include "storage/league_options.h"

#include <numeric>

#include "storage/utf8.h"

namespace parvane {
namespace {

bool inRange(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return v >= lo && v <= hi;
}

// A value outside is replaced, not moved to the nearest bound: 11 flights become the default 1,
// not 10.
void keepOr(int& v, int lo, int hi, int fallback) {
    if (!inRange(v, lo, hi)) v = fallback;
}

void keepOr(std::int64_t& v, std::int64_t fallback) {
    if (!inRange(v, 0, kMaxAmountCents)) v = fallback;
}

// A symbol of a few whole characters, printed beside amounts: no control characters and no
// spaces around it, as it is stored on a line of its own.
bool symbolFits(const std::string& symbol) {
    // This test comes first because the loop below steps by whole characters. In valid UTF-8 an
    // ASCII control character is a single byte, so looking at the first byte of each character
    // finds them all. An empty symbol passes.
    if (!isUtf8(symbol)) return false;
    if (!symbol.empty() && (symbol.front() == ' ' || symbol.back() == ' ')) return false;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < symbol.size(); ++chars) {
        const auto c = static_cast<unsigned char>(symbol[i]);
        if (c < 0x20 || c == 0x7f) return false;
        i += utf8CharAt(symbol, i).length;
    }
    return chars <= kCurrencySymbolLength;
}

bool payoutsFit(const std::vector<std::int64_t>& payouts, bool fixedAmounts) {
    if (payouts.empty() || payouts.size() > kMaxPaidPlaces) return false;
    for (const std::int64_t p : payouts)
        if (!inRange(p, 0, fixedAmounts ? kMaxAmountCents : 100)) return false;
    // Shares that do not make the whole purse would pay out more, or less, than was taken.
    return fixedAmounts || std::accumulate(payouts.begin(), payouts.end(), std::int64_t{0}) == 100;
}

}  // namespace

LeagueOptions boundedOptions(LeagueOptions o) {
    const LeagueOptions d;
    for (std::size_t i = 0; i < o.ModifiedStableford.size(); ++i)
        keepOr(o.ModifiedStableford[i], -kModifiedStablefordLimit, kModifiedStablefordLimit,
               d.ModifiedStableford[i]);
    keepOr(o.StablefordGroupBest, 1, 3, d.StablefordGroupBest);
    keepOr(o.Flights, 1, kMaxFlights, d.Flights);
    keepOr(o.PlayersPerFlight, 0, kMaxPlayersPerFlight, d.PlayersPerFlight);
    keepOr(o.SkinsEntryCents, d.SkinsEntryCents);
    // The bounds are the numbers of the first and last enumerators, so an enumerator added to
    // Nines needs a higher bound here or it is turned back into the default. The same holds for
    // Absent and AbsentMatch below.
    if (!inRange(static_cast<int>(o.LeagueNines), 0, 3)) o.LeagueNines = d.LeagueNines;
    for (int LeagueOptions::*a : {&LeagueOptions::AllowanceStroke, &LeagueOptions::AllowanceStableford,
                                  &LeagueOptions::AllowanceFourBall, &LeagueOptions::AllowanceMatchPlay,
                                  &LeagueOptions::AllowanceFourBallMatch, &LeagueOptions::AllowanceSkins})
        keepOr(o.*a, 1, 100, d.*a);
    keepOr(o.EntryCents, d.EntryCents);
    // The kind and the list are replaced together, as the same numbers mean something else under
    // the other kind. Shares of 60 and 30 make only 90, so the purse goes back to 50, 30, 20 in
    // percent.
    if (!payoutsFit(o.Payouts, o.PayoutFixedAmounts)) {
        o.PayoutFixedAmounts = d.PayoutFixedAmounts;
        o.Payouts = d.Payouts;
    }
    if (!symbolFits(o.CurrencySymbol)) o.CurrencySymbol = d.CurrencySymbol;
    if (!inRange(static_cast<int>(o.Absent), 0, 4)) o.Absent = d.Absent;
    keepOr(o.AbsentPenalty, 0, kMaxAbsentPenalty, d.AbsentPenalty);
    if (!inRange(static_cast<int>(o.AbsentMatch), 0, 3)) o.AbsentMatch = d.AbsentMatch;
    return o;
}

std::optional<std::int64_t> amountOf(std::string_view typed) {
    const std::size_t point = typed.find('.');
    const std::string_view whole = typed.substr(0, point);
    const std::string_view cents =
        point == std::string_view::npos ? std::string_view{} : typed.substr(point + 1);
    // Five digits and two decimals reach 99999.99 at most, which is kMaxAmountCents, so the sum
    // below needs no overflow check.
    if (whole.empty() || whole.size() > 5 || cents.size() > 2) return std::nullopt;
    if (point != std::string_view::npos && cents.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (const char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    // A decimal not typed counts as 0, so the result is in cents either way: "25.5" goes from 25
    // to 255 to 2550.
    for (std::size_t i = 0; i < 2; ++i) {
        const char c = i < cents.size() ? cents[i] : '0';
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string amountText(std::int64_t cents) {
    const bool negative = cents < 0;
    // Negated as unsigned, since the lowest std::int64_t has no positive counterpart and -cents
    // would overflow.
    const std::uint64_t u =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string frac = std::to_string(u % 100);
    // Without the padding 5 cents would read 0.5 instead of 0.05.
    if (frac.size() < 2) frac.insert(0, "0");
    return (negative ? "-" : "") + std::to_string(u / 100) + "." + frac;
}

// AllowanceSkins keeps the league's own value, as it is the one allowance the league decides.
LeagueOptions withRecommendedAllowances(LeagueOptions o) {
    const LeagueOptions recommended;
    o.AllowancesChosen = true;
    o.AllowanceStroke = recommended.AllowanceStroke;
    o.AllowanceStableford = recommended.AllowanceStableford;
    o.AllowanceFourBall = recommended.AllowanceFourBall;
    o.AllowanceMatchPlay = recommended.AllowanceMatchPlay;
    o.AllowanceFourBallMatch = recommended.AllowanceFourBallMatch;
    return o;
}

}  // namespace parvane
