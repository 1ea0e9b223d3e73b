#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "results/result_common.h"
#include "storage/league_options.h"

namespace parvane {

// An amount of money as printed and exported: the currency symbol (code page 1252), a minus
// before it when below zero, and two decimals: "$12.05", "-$0.50".
std::string moneyText(std::int64_t cents, std::string_view symbolCp1252);
// The league's currency symbol, kept as UTF-8, in the code page of the grid and the printout.
std::string currencySymbolOf(const LeagueOptions& o);

// `total` cents in `n` equal parts. A remainder of cents cannot be split: the first parts
// take one cent more each, so the parts always add up to the total. Nothing for n = 0.
std::vector<std::int64_t> splitEvenly(std::int64_t total, std::size_t n);

// The money of each paid place, 1st first, of a ranking of `players` entrants. Fixed amounts
// are paid as they stand. Shares are percent of the purse (the entry times the players); each
// place's amount is rounded down to the cent and the cents that rounding leaves go one each to
// the places from the top, so the places add up to exactly the shares' part of the purse. A
// league whose shares add to less than 100 keeps the rest; more than 100 pays no more than
// the purse, the lowest places giving way.
std::vector<std::int64_t> placeAmounts(const LeagueOptions& o, int players);

// What each player of one ranking takes, in ranking order, from its places as sharedPlaces
// numbered them. Players who share a place cover as many places as they are (two tied for
// 2nd cover 2nd and 3rd) and split the money of those places equally, the first of them in
// ranking order taking the odd cents. Places beyond the paid ones take nothing.
std::vector<std::int64_t> payPlaces(const std::vector<Place>& places,
                                    const std::vector<std::int64_t>& amounts);

}  // namespace parvane
