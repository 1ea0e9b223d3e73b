#include <gtest/gtest.h>

#include <string>

#include "results/engine_table.h"
#include "results/results_fixture.h"
#include "results/standard_engine.h"

namespace parvane::test {
namespace {

// A night of one group: ANNE plays her holes (72, net 62), four cards are handed in as totals
// that all net 70, BOB plays his holes (90, net 80). Nothing can part the four totals.
struct Night : Competition {
    Night() {
        setCourse(allHoles(4));
        add("ANNE", 1, allHoles(4), 10);
        addTotalAlone("TOTAL ONE", 1, 80, 10);
        addTotalAlone("TOTAL TWO", 1, 75, 5);
        add("BOB", 1, allHoles(5), 10);
        addTotalAlone("TOTAL THREE", 1, 78, 8);
        addTotalAlone("TOTAL FOUR", 1, 90, 20);
    }
};

TEST(SharedPlaces, CardsNothingPartsShareTheirPlaceAndTheNextPlaceSkips) {
    for (const Grouping grouping : {Individual, WithinGroups}) {
        Night n;
        ASSERT_EQ(n.runSelection(Standard, Net, grouping, Output::Display), RunEnd::Shown);
        EXPECT_EQ(n.column(1, 1, 6), (Lines{"1", "T2", "T2", "T2", "T2", "6"}));
        EXPECT_EQ(n.grid.cell(6, 2).substr(0, 4), " BOB");

        ASSERT_EQ(n.runSelection(Standard, Net, grouping, Output::Print), RunEnd::Printed);
        const Lines lines = n.printout.textLines();
        ASSERT_GE(lines.size(), 15u);
        EXPECT_EQ(lines[5].substr(0, 20), "        2= TOTAL ONE");
        EXPECT_EQ(lines[13].substr(0, 14), "        6  BOB");
    }
}

TEST(SharedPlaces, EqualWholeScoresPartedByCountbackKeepTheirOwnPlaces) {
    Competition c;
    c.setCourse(allHoles(4));
    // The same 72 gross: CARL's better finish (a 3 on the 18th) puts him ahead.
    c.add("ANNE", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 4, 5}), 0);
    c.add("CARL", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 3}), 0);
    ASSERT_EQ(c.runSelection(Standard, Gross, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.column(0, 1, 2), (Lines{"1", "2"}));
    EXPECT_EQ(c.grid.cell(1, 2).substr(0, 5), " CARL");
}

}  // namespace
}  // namespace parvane::test
