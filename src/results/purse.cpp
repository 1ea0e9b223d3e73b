/*
 * Works out prize money in whole cents. placeAmounts turns the league's payout settings into one
 * amount for each paid place, and payPlaces then hands those amounts to the players of a ranking,
 * calling splitEvenly for the players level on a place. Both rounding steps deal leftover cents
 * out from the top. The other functions turn amounts and the symbol into text.
 */
#include "results/purse.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "storage/codepage.h"

namespace parvane {

std::string moneyText(std::int64_t cents, std::string_view symbolCp1252) {
    const bool negative = cents < 0;
    // The magnitude as unsigned: the most negative amount has no positive twin.
    const std::uint64_t m =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    // The largest magnitude, 2^63 cents, takes 17 digits, the point and two decimals, so 32
    // characters hold any amount.
    char figures[32];
    std::snprintf(figures, sizeof figures, "%llu.%02llu", static_cast<unsigned long long>(m / 100),
                  static_cast<unsigned long long>(m % 100));
    std::string out = negative ? "-" : "";
    out += symbolCp1252;
    out += figures;
    return out;
}

std::string currencySymbolOf(const LeagueOptions& o) {
    return utf8ToCp1252(o.CurrencySymbol);
}

std::vector<std::int64_t> splitEvenly(std::int64_t total, std::size_t n) {
    if (n == 0) return {};
    const auto parts = static_cast<std::int64_t>(n);
    // 100 cents in 3 parts start at 33 each; the odd cent goes to the first, giving 34, 33, 33.
    std::vector<std::int64_t> out(n, total / parts);
    const std::int64_t odd = total % parts;
    for (std::int64_t k = 0; k < odd; ++k) ++out[static_cast<std::size_t>(k)];
    return out;
}

std::vector<std::int64_t> placeAmounts(const LeagueOptions& o, int players) {
    std::vector<std::int64_t> out;
    if (o.PayoutFixedAmounts) {
        for (std::int64_t a : o.Payouts) out.push_back(std::max<std::int64_t>(a, 0));
        return out;
    }
    const std::int64_t purse = std::max<std::int64_t>(o.EntryCents, 0) * std::max(players, 0);
    std::int64_t percentLeft = 100;
    std::int64_t paid = 0;
    std::int64_t percentPaid = 0;
    std::vector<std::int64_t> percents;
    for (std::int64_t share : o.Payouts) {
        // Shares of 60, 30 and 20 become 60, 30 and 10: a place gets no more than the percent
        // still left.
        const std::int64_t p = std::clamp<std::int64_t>(share, 0, percentLeft);
        percents.push_back(p);
        percentLeft -= p;
        percentPaid += p;
        // Whole hundreds and the rest are multiplied apart, so purse * p is never formed and
        // cannot overflow.
        out.push_back(purse / 100 * p + purse % 100 * p / 100);
        paid += out.back();
    }
    // purse * percentPaid / 100 without overflow for any purse that fits. Each place loses
    // less than a cent to rounding, so one round of the paid places gives back what is due.
    const std::int64_t due = purse / 100 * percentPaid + purse % 100 * percentPaid / 100;
    // A purse of 1005 shared 50, 30, 20 rounds to 502, 301 and 201, which is 1004; the missing
    // cent makes 1st 503.
    for (std::size_t k = 0; paid < due && k < out.size(); ++k) {
        // A place with no share must not pick up a rounding cent.
        if (percents[k] == 0) continue;
        ++out[k];
        ++paid;
    }
    return out;
}

std::vector<std::int64_t> payPlaces(const std::vector<Place>& places,
                                    const std::vector<std::int64_t>& amounts) {
    std::vector<std::int64_t> out(places.size(), 0);
    for (std::size_t i = 0; i < places.size();) {
        // The players level on this place, and the places they cover.
        std::size_t j = i + 1;
        while (j < places.size() && places[j].number == places[i].number) ++j;
        const int first = places[i].number;
        std::int64_t money = 0;
        for (std::size_t k = 0; k < j - i; ++k) {
            const long long place = static_cast<long long>(first) + static_cast<long long>(k);
            // With 500, 300 and 200 to pay, places 1, 2, 2 take 500, 250, 250. A tie reaching past
            // the paid places splits only what the paid ones hold.
            if (place >= 1 && place <= static_cast<long long>(amounts.size()))
                money += amounts[static_cast<std::size_t>(place - 1)];
        }
        const std::vector<std::int64_t> parts = splitEvenly(money, j - i);
        std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(i));
        i = j;
    }
    return out;
}

}  // namespace parvane
