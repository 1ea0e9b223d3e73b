// The results grid's model: what the view shows of each cell.
#include <gtest/gtest.h>

#include "results/result_grid.h"
#include "results/result_grid_model.h"

namespace parvane {
namespace {

// A note under a ranking is wider than the name column: pointing at it reads it whole, while
// a short cell (a name, a figure) needs no tip.
TEST(ResultGridModel, ALongNoteReadsWholeAsItsTip) {
    ResultGrid grid;
    grid.setgrid(3);
    const std::string note =
        "Absent players: ADLER, LUIS, MORRIS, KATE; the course played for each: par plus 2";
    grid.set(1, 2, " ANNE");
    grid.set(2, 2, note);
    ResultGridModel model(grid);
    model.update();
    EXPECT_EQ(model.data(model.index(1, 2), Qt::ToolTipRole).toString().toStdString(), note);
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.data(model.index(1, 2), Qt::DisplayRole).toString().toStdString(), note);
}

}  // namespace
}  // namespace parvane
