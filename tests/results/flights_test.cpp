#include "results/flights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "competition/flights_sidecar.h"
#include "results/results_fixture.h"

namespace parvane {
namespace {

struct SplitCase {
    const char* what;
    std::vector<int> indexes;  // tenths, in the order the players are given
    int flights = 1;
    int playersPerFlight = 0;
    std::vector<int> sizes;  // Flight A first
};

// Players named so that the order given is never the order drawn.
std::vector<FlightPlayer> fieldOf(const std::vector<int>& indexes) {
    std::vector<FlightPlayer> field;
    for (std::size_t i = 0; i < indexes.size(); ++i)
        field.push_back({"PLAYER " + std::to_string(1000 - i), indexes[i], false});
    return field;
}

std::vector<int> distinct(int n, int from = 0) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(from + (i * 37) % n * 10);  // every index once, shuffled
    return v;
}

// 60 players, indexes 0.0 to 5.9; the 14th, 15th and 16th lowest share 1.4, across the cut
// an even split would make after the 15th.
std::vector<int> sixtyWithATie() {
    std::vector<int> v = distinct(60);
    for (int& x : v)
        if (x == 130 || x == 150) x = 140;
    return v;
}

class FlightSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FlightSplit, CutsByIndexAsEvenlyAsTiesAllow) {
    const SplitCase& c = GetParam();
    LeagueOptions o;
    o.Flights = c.flights;
    o.PlayersPerFlight = c.playersPerFlight;
    const std::vector<FlightPlayer> field = fieldOf(c.indexes);
    const std::vector<int> flight = drawFlights(field, o);
    ASSERT_EQ(flight.size(), field.size());
    std::vector<int> sizes;
    for (int f : flight) {
        ASSERT_GE(f, 1);
        if (sizes.size() < static_cast<std::size_t>(f)) sizes.resize(static_cast<std::size_t>(f), 0);
        ++sizes[static_cast<std::size_t>(f - 1)];
    }
    EXPECT_EQ(sizes, c.sizes);
    // A lower index is never in a later flight, and equal indexes share one.
    for (std::size_t i = 0; i < field.size(); ++i)
        for (std::size_t j = 0; j < field.size(); ++j)
            if (field[i].indexTenths <= field[j].indexTenths) {
                EXPECT_LE(flight[i], flight[j]) << i << " " << j;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FlightSplit,
    ::testing::Values(
        // The tie across the cut at 15 goes whole to the nearer side (16), and the three
        // flights after it share the 44 left evenly.
        SplitCase{"sixty into four with a tie across a cut", sixtyWithATie(), 4, 0, {16, 15, 15, 14}},
        SplitCase{"sixty into four without ties", distinct(60), 4, 0, {15, 15, 15, 15}},
        SplitCase{"seven into three", distinct(7), 3, 0, {3, 2, 2}},
        SplitCase{"eight players a flight of thirty", distinct(30), 3, 8, {8, 8, 7, 7}},
        SplitCase{"players per flight wins over flights", distinct(10), 10, 5, {5, 5}},
        // Both ends of the tie as near: the later one, so the earlier flight is the larger.
        SplitCase{"a tie as near either way", {10, 20, 30, 30, 50, 60}, 2, 0, {4, 2}},
        SplitCase{"every index equal", {72, 72, 72, 72, 72, 72, 72}, 3, 0, {7}},
        SplitCase{"two distinct indexes for three flights", {10, 10, 10, 20, 20}, 3, 0, {3, 2}},
        SplitCase{"more flights than players", {5, 3}, 4, 0, {1, 1}},
        SplitCase{"flights above ten are ten", distinct(12), 40, 0, {2, 2, 1, 1, 1, 1, 1, 1, 1, 1}},
        SplitCase{"plus handicaps lowest", {-20, 0, 50, -5}, 2, 0, {2, 2}},
        SplitCase{"one player", {100}, 4, 0, {1}}),
    test::caseName);

TEST(FlightSplit, EqualIndexesByNameAndNoIndexLast) {
    LeagueOptions o;
    o.Flights = 3;
    // An index that is no number is drawn after every index; names order nothing but the draw
    // of equal indexes, so a cut between them never depends on the order given.
    std::vector<FlightPlayer> field{
        {"zed", 50, false}, {"AMY", 50, false}, {"NONE", 0, true}, {"LOW", 10, false}};
    EXPECT_EQ(drawFlights(field, o), (std::vector<int>{2, 2, 3, 1}));
    EXPECT_TRUE(drawFlights({}, o).empty());
    EXPECT_EQ(flightTitle(1), "Flight A");
    EXPECT_EQ(flightTitle(10), "Flight J");
}

TEST(FlightsSidecar, ReadsBackWhatItWroteAndRefusesWhatItDidNot) {
    FixedFlights f;
    f.date = {2027, 1, 5};
    f.flightsAsked = 4;
    f.flightOf = {{"ANNE SMITH", 1}, {"O'NEIL, BOB", 4}};
    f.indexOf = {{"ANNE SMITH", -12}};
    const std::vector<std::uint8_t> bytes = encodeFlightsSidecar(f);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Parvane flights of a competition file\nDate 2027-01-05\nAsked 4 0\nPlayer 1 -12 ANNE SMITH\n"
              "Player 4 - O'NEIL, BOB\n");
    EXPECT_EQ(decodeFlightsSidecar(bytes), f);
    auto decoded = [](const std::string& text) {
        return decodeFlightsSidecar(std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const std::string head = "Parvane flights of a competition file\n";
    for (const std::string& bad :
         {std::string(""), std::string("Parvane flights\n"), head, head + "Date 2027-13-05\n",
          head + "Date tomorrow\n", head + "Date 2027-01-05\nPlayer 11 - ANNE\n",
          head + "Date 2027-01-05\nPlayer 0 - A\n", head + "Date 2027-01-05\nPlayer 1 -\n",
          head + "Date 2027-01-05\nPlayer x - ANNE\n", head + "Date 2027-01-05\nPlayer 1 1-2 ANNE\n",
          head + "Date 2027-01-05\nAsked -1 0\n"})
        EXPECT_FALSE(decoded(bad)) << bad;
    // A line of a later build is passed over.
    const auto later = decoded(head + "Date 2027-01-05\nColour green\nPlayer 2 93 ANNE\n");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->flightOf.at("ANNE"), 2);
}

}  // namespace
}  // namespace parvane
