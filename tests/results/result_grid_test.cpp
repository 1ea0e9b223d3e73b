/*
 * Checks the size and headings setgrid gives the grid, and how cells beyond its edges behave.
 */
#include "results/result_grid.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

TEST(ResultGrid, SetgridLaysOutRowsWidthsAndHeadings) {
    struct Case {
        int players;
        int rows;
    };
    // Four and twelve players get four rows each plus two: 4 x 4 + 2 = 18. Three would give 14
    // that way but get 13, the same as none.
    for (const Case& c : {Case{0, 13}, Case{3, 13}, Case{4, 18}, Case{12, 50}}) {
        ResultGrid g;
        g.setgrid(c.players);
        EXPECT_EQ(g.rows(), c.rows) << c.players;
        EXPECT_EQ(g.columns(), 6);
    }
    ResultGrid g;
    g.setgrid(3);
    EXPECT_EQ(g.columnWidths(), (std::vector<int>{300, 300, 3380, 480, 380, 480}));
    const char* headings[] = {"GR", "NT", "PLAYER", "GRS", "HC", "NET"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g.cell(0, c), headings[c]);
}

TEST(ResultGrid, CellsOutsideTheGridAreAddedOrIgnoredNeverLost) {
    ResultGrid g;
    g.setgrid(1);
    g.set(20, 5, "x");
    // Row 20 needs 21 rows, since the headings are row 0.
    EXPECT_EQ(g.rows(), 21);
    EXPECT_EQ(g.cell(20, 5), "x");
    EXPECT_EQ(g.cell(0, 2), "PLAYER");
    g.set(-1, 0, "no");
    g.set(0, -3, "no");
    EXPECT_EQ(g.cell(-1, 0), "");
    EXPECT_EQ(g.cell(99, 99), "");
}

}  // namespace
}  // namespace parvane
