/*
 * Checks the about box three ways: its window flags, size and text lines when opened by id, the
 * pixels it paints when grabbed, and its closing when the program ends. The text comes from a
 * static list, so those checks need no drawing, while the paint test builds the window directly
 * and samples both the form and the picture widget on it. The last test puts a main window into
 * the shared context before opening the box.
 */
#include "reference/about_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

TEST(AboutWindowTest, FixedGreyBoxWithoutMinimiseOrMaximise) {
    WindowFixture f;
    registerWindows(f.windows);
    auto* w = qobject_cast<AboutWindow*>(f.windows.open(win::idn));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("About"));
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal limits leave Qt no room to resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->findChildren<QAbstractButton*>().isEmpty());
    const QStringList lines = AboutWindow::textLines();
    // Stops on a wrong count, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QString());
    EXPECT_FALSE(lines[1].trimmed().isEmpty());
    EXPECT_EQ(lines[2], QStringLiteral("      "));
    // The line between them names the version, as built.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^     Version \\d+\\.\\d+")).match(lines[3]).hasMatch())
        << lines[3].toStdString();
    EXPECT_EQ(lines.mid(4, 4), (QStringList{"     SOFTWARE FOR GOLF", "     Handicapping",
                                            "     Tee-Time Reservations", "     Tournament Scorekeeping"}));
    w->close();
}

// What the user sees: the grey form, the shadow two pixels off the picture's lower right,
// the frame lines beside and under the icon, and the text below it.
TEST(AboutWindowTest, PaintsShadowFrameLinesAndText) {
    WindowFixture f;
    AboutWindow w(f.ctx);
    const QImage img = w.grab().toImage();
    const QRect pic = w.picture()->geometry();
    EXPECT_EQ(img.pixelColor(2, 2), QColor(192, 192, 192));
    // QRect::right() is the last column inside, so right() + 1 is the first pixel outside. For a
    // picture at left 10 and width 100, the columns sampled to the right are 110, 111 and 112, the
    // last already form grey.
    EXPECT_EQ(img.pixelColor(pic.right() + 1, pic.bottom() + 1), QColor(128, 128, 128));
    EXPECT_EQ(img.pixelColor(pic.right() + 2, pic.top() + 10), QColor(128, 128, 128));
    EXPECT_EQ(img.pixelColor(pic.left() + 1, pic.top() - 1), QColor(192, 192, 192));  // none above
    EXPECT_EQ(img.pixelColor(pic.right() + 3, pic.bottom() + 3), QColor(192, 192, 192));

    const QImage inside = w.picture()->grab().toImage();
    const QColor paper = inside.pixelColor(inside.width() - 2, inside.height() - 2);
    EXPECT_NE(paper, QColor(128, 128, 128));
    // The first two points lie on a vertical line at x = 32, the other two on a horizontal line at
    // y = 32.
    for (QPoint pt : {QPoint(32, 5), QPoint(32, 28), QPoint(5, 32), QPoint(28, 32)})
        EXPECT_EQ(inside.pixelColor(pt), QColor(Qt::black)) << pt.x() << "," << pt.y();
    // Some ink in the band of "SOFTWARE FOR GOLF" (row 5).
    const int ls = QFontMetrics(w.picture()->font()).lineSpacing();
    int ink = 0;
    // Row 5 counts from one, so it starts four line spacings down: at a spacing of 15 the scan
    // covers y = 60 to 74.
    for (int y = 4 * ls; y < 5 * ls; ++y)
        for (int x = 0; x < inside.width(); ++x) ink += inside.pixelColor(x, y) != paper;
    EXPECT_GT(ink, 20);
}

TEST(AboutWindowTest, ProgramEndClosesIt) {
    WindowFixture f;
    registerWindows(f.windows);
    MainWindow scor(f.ctx);
    f.ctx.main = &scor;
    f.windows.adopt(&scor);
    // The main window is a stack object here, so closing it must not delete it.
    scor.setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<QWidget> w = f.windows.open(win::idn);
    ASSERT_FALSE(w.isNull());
    scor.endex();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    f.ctx.main = nullptr;
}

}  // namespace
}  // namespace parvane
