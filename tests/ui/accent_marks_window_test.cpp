#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QTableView>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "results/results_window.h"
#include "storage/codepage.h"
#include "support/ui/grid_view.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

// Names with accents must show them where the lines are tight: the marks over a capital
// stand higher than many fonts' ascent, where a line that clips to its own height loses them.
const char* const kPairs[][2] = {{"MÜLLER", "MULLER"}, {"ÅSA", "ASA"}, {"JOSÉ", "JOSE"}};

// The pixels clearly darker in the accented name's line than in the plain one's: its marks.
int marks(const QImage& shot, const QRect& accented, const QRect& plain) {
    int n = 0;
    for (int y = 0; y < accented.height(); ++y)
        for (int x = 0; x < accented.width(); ++x)
            if (qGray(shot.pixel(plain.x() + x, plain.y() + y)) -
                    qGray(shot.pixel(accented.x() + x, accented.y() + y)) >
                96)
                ++n;
    return n;
}

TEST(AccentMarks, TheResultsGridShowsThem) {
    test::WindowFixture f;
    f.session.PlayerCount = 6;
    ResultsWindow w(f.ctx);
    int row = 1;
    for (const auto& pair : kPairs)
        for (const char* name : pair) w.grid().set(row++, 2, " " + utf8ToCp1252(name));
    w.refresh();
    w.show();
    QTableView* t = w.table();
    const QImage shot = t->viewport()->grab().toImage();
    const auto cell = [&](int r) { return test::gridCellRect(t, r, 2); };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(kPairs[k][0]);
        // At the least two pixels: the two dots of Ü, the ring of Å, the stroke of É.
        EXPECT_GE(marks(shot, cell(2 * k), cell(2 * k + 1)), 2) << "the accents are cut off";
    }
}

TEST(AccentMarks, TheMainWindowsPlayerListShowsThem) {
    test::WindowFixture f;
    MainWindow w(f.ctx);
    auto* list = f.child<QListWidget>(&w, "List1");
    ASSERT_NE(list, nullptr);
    // Filled once the window is up: showing it fills the list from the (empty) league.
    w.show();
    QApplication::processEvents();
    for (const auto& pair : kPairs)
        for (const char* name : pair) list->addItem(QString::fromUtf8(name));
    list->doItemsLayout();
    const QImage shot = list->viewport()->grab().toImage();
    const auto line = [&](const char* name) {
        return list->visualItemRect(list->findItems(QString::fromUtf8(name), Qt::MatchExactly).value(0));
    };
    for (const auto& pair : kPairs) {
        SCOPED_TRACE(pair[0]);
        // The stroke of É is a single pixel at the list's size.
        const int least = std::string(pair[0]) == "JOSÉ" ? 1 : 2;
        EXPECT_GE(marks(shot, line(pair[0]), line(pair[1])), least) << "the accents are cut off";
    }
}

}  // namespace
}  // namespace parvane
