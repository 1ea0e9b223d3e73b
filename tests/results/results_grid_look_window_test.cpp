#include <gtest/gtest.h>

#include <QImage>
#include <QTableWidget>
#include <memory>
#include <string>

#include "results/results_window.h"
#include "storage/codepage.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

// A name's accents must be seen in the grid: its rows are tight, and the marks above a
// capital stand higher than the font's own ascent, where a cell clips them away.
TEST(ResultsGridLook, AccentsOverCapitalsAreDrawnInTheCell) {
    test::WindowFixture f;
    f.session.PlayerCount = 6;
    ResultsWindow w(f.ctx);
    ResultGrid& g = w.grid();
    const char* names[][2] = {{"MÜLLER", "MULLER"}, {"ÅSA", "ASA"}, {"JOSÉ", "JOSE"}};
    int row = 1;
    for (const auto& pair : names)
        for (const char* name : pair) g.set(row++, 2, " " + utf8ToCp1252(name));
    w.refresh();
    w.show();
    QTableWidget* t = w.table();
    const QImage shot = t->viewport()->grab().toImage();
    // The pixels the marks add: clearly darker where the accented name has its marks.
    const auto inked = [&](int accented, int plain) {
        const QRect a = t->visualItemRect(t->item(accented, 2)), b = t->visualItemRect(t->item(plain, 2));
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (qGray(shot.pixel(b.x() + x, b.y() + y)) - qGray(shot.pixel(a.x() + x, a.y() + y)) > 96)
                    ++n;
        return n;
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k][0]);
        // Two marks at the least, each a pixel or more.
        EXPECT_GE(inked(2 * k, 2 * k + 1), 2) << "the accents are cut off";
    }
}

}  // namespace
}  // namespace parvane
