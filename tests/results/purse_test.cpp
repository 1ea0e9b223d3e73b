#include "results/purse.h"

#include <gtest/gtest.h>

#include <numeric>

#include "results/results_fixture.h"

namespace parvane::test {
namespace {

using Cents = std::vector<std::int64_t>;

LeagueOptions shares(std::int64_t entry, Cents payouts, bool fixed = false) {
    LeagueOptions o;
    o.EntryCents = entry;
    o.Payouts = std::move(payouts);
    o.PayoutFixedAmounts = fixed;
    return o;
}

struct AmountsCase {
    const char* what;
    LeagueOptions options;
    int players;
    Cents amounts;
};

class PlaceAmounts : public ::testing::TestWithParam<AmountsCase> {};

TEST_P(PlaceAmounts, AddUpToThePaidPartOfThePurse) {
    EXPECT_EQ(placeAmounts(GetParam().options, GetParam().players), GetParam().amounts);
}

INSTANTIATE_TEST_SUITE_P(
    Purses, PlaceAmounts,
    ::testing::Values(
        AmountsCase{"ten players at ten dollars", shares(1000, {50, 30, 20}), 10, {5000, 3000, 2000}},
        // 2331 cents: 1165.5, 699.3 and 466.2 round down to 2330; the cent left goes to 1st.
        AmountsCase{"rounding leaves a cent", shares(333, {50, 30, 20}), 7, {1166, 699, 466}},
        // 102 cents: 34.68, 33.66 and 33.66 round down to 100; the two cents left go to 1st and 2nd.
        AmountsCase{"rounding leaves two cents", shares(102, {34, 33, 33}), 1, {35, 34, 33}},
        AmountsCase{"shares under 100 keep the rest", shares(1000, {40, 20}), 10, {4000, 2000}},
        AmountsCase{"shares over 100 pay the purse at most", shares(1000, {60, 50, 10}), 10, {6000, 4000, 0}},
        AmountsCase{"fixed amounts stand as they are", shares(1000, {2500, 1500}, true), 3, {2500, 1500}},
        AmountsCase{"no entry, no money", shares(0, {50, 30, 20}), 10, {0, 0, 0}}),
    caseName);

struct TieCase {
    const char* what;
    std::vector<int> places;  // in ranking order
    Cents amounts;
    Cents paid;
};

class SharedPlaces : public ::testing::TestWithParam<TieCase> {};

TEST_P(SharedPlaces, SplitTheMoneyOfThePlacesTheyCover) {
    const TieCase& t = GetParam();
    std::vector<Place> places;
    for (std::size_t i = 0; i < t.places.size(); ++i) {
        const bool level = (i > 0 && t.places[i - 1] == t.places[i]) ||
                           (i + 1 < t.places.size() && t.places[i + 1] == t.places[i]);
        places.push_back({t.places[i], level});
    }
    const Cents paid = payPlaces(places, t.amounts);
    EXPECT_EQ(paid, t.paid);
}

INSTANTIATE_TEST_SUITE_P(
    Ties, SharedPlaces,
    ::testing::Values(
        TieCase{"nobody level", {1, 2, 3, 4}, {5000, 3000, 2000}, {5000, 3000, 2000, 0}},
        // Two tied for 2nd cover 2nd and 3rd: 30 % + 20 % of $100 between them.
        TieCase{"two for second", {1, 2, 2, 4}, {5000, 3000, 2000}, {5000, 2500, 2500, 0}},
        // Three tied for 2nd cover 2nd, 3rd and 4th: $30 + $20 + nothing, 1666.67 each; the
        // first of them in ranking order takes the odd cent.
        TieCase{"three for second", {1, 2, 2, 2, 5}, {5000, 3000, 2000}, {5000, 1667, 1667, 1666, 0}},
        TieCase{"three for first", {1, 1, 1, 4}, {5000, 3000, 2000}, {3334, 3333, 3333, 0}},
        // A tie on the last paid place shares it with the unpaid one below.
        TieCase{"two for the last paid place", {1, 2, 3, 3}, {5000, 3000, 2000}, {5000, 3000, 1000, 1000}},
        TieCase{"fixed amounts, two for first", {1, 1, 3}, {2500, 1500}, {2000, 2000, 0}},
        TieCase{"fewer players than places", {1}, {5000, 3000, 2000}, {5000}},
        TieCase{"no paid places", {1, 2}, {}, {0, 0}}),
    caseName);

TEST(Purse, ATieAtTheTopOfATenPlayerNightPaysOutThePurse) {
    // Ten players at $10, three level on 1st: the $50 + $30 + $20 of the top three go to them.
    const Cents amounts = placeAmounts(shares(1000, {50, 30, 20}), 10);
    std::vector<Place> places = {{1, true}, {1, true}, {1, true}};
    for (int p = 4; p <= 10; ++p) places.push_back({p, false});
    const Cents paid = payPlaces(places, amounts);
    EXPECT_EQ(std::accumulate(paid.begin(), paid.end(), std::int64_t{0}), 10000);
    EXPECT_EQ(paid[0], 3334);
    EXPECT_EQ(paid[3], 0);
}

TEST(Purse, SplitEvenlyGivesTheOddCentsToTheFirst) {
    EXPECT_EQ(splitEvenly(1000, 3), (Cents{334, 333, 333}));
    EXPECT_EQ(splitEvenly(5, 2), (Cents{3, 2}));
    EXPECT_EQ(splitEvenly(2, 5), (Cents{1, 1, 0, 0, 0}));
    EXPECT_TRUE(splitEvenly(100, 0).empty());
}

TEST(Purse, MoneyIsShownWithTheSymbolAndTwoDecimals) {
    EXPECT_EQ(moneyText(1205, "$"), "$12.05");
    EXPECT_EQ(moneyText(7, "$"), "$0.07");
    EXPECT_EQ(moneyText(0, "$"), "$0.00");
    EXPECT_EQ(moneyText(-50, "$"), "-$0.50");
    EXPECT_EQ(moneyText(123456789, "\x80"),
              "\x80"
              "1234567.89");
    EXPECT_EQ(moneyText(INT64_MIN, ""), "-92233720368547758.08");
}

}  // namespace
}  // namespace parvane::test
