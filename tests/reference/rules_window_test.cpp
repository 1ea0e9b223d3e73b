/*
 * Drives the rules window through its widgets: opening on the first category, stepping with the
 * arrows, ignoring bad numbers, showing tips under the mouse and closing by the exit button. Two
 * helpers read the title and list back by object name, so most checks compare what is displayed
 * rather than internal state. The fixture registers the windows before a test body runs, which
 * lets each test open the window by its id.
 */
#include "reference/rules_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "support/ui/window_fixture.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// Returns a copy of the item texts, so a list taken earlier can still be compared after the window
// has changed.
QStringList listLines(QWidget* w) {
    auto* list = w->findChild<QListWidget*>(QStringLiteral("List1"));
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}
QString title(QWidget* w) {
    return w->findChild<QLabel*>(QStringLiteral("pan1"))->text();
}

class RulesWindowTest : public ::testing::Test {
protected:
    RulesWindowTest() { registerWindows(f.windows); }
    // The cast gives null if the opened window is of another class, so the tests assert on the
    // result before using it.
    RulesWindow* open() { return qobject_cast<RulesWindow*>(f.windows.open(win::Rule)); }
    WindowFixture f;
};

TEST_F(RulesWindowTest, LoadShowsTheFirstCategory) {
    RulesWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Golf Rules and Penalties"));
    EXPECT_EQ(title(w), QStringLiteral("Golf Equipment"));
    const QStringList lines = listLines(w);
    ASSERT_GE(lines.size(), 6);
    // The sixth entry is the blank separator, so this covers the whole first topic and its end.
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"Clubs:", "Maximum of 14 clubs allowed.", "Penalty if exceeded:",
                                            "  Stroke Play: 2 strokes per hole up to 4 maximum",
                                            "  Match Play : Loss of hole up to 2 maximum", " "}));
    EXPECT_TRUE(w->findChild<QListWidget*>(QStringLiteral("List1"))->font().bold());
    EXPECT_EQ(f.child<QPushButton>(w, QStringLiteral("cmd4"))->text(), QStringLiteral("E&xit"));
}

TEST_F(RulesWindowTest, ArrowsWrapAndEachCategoryReplacesTheWholeList) {
    RulesWindow* w = open();
    ASSERT_NE(w, nullptr);
    auto* up = f.child<QToolButton>(w, QStringLiteral("up"));
    auto* down = f.child<QToolButton>(w, QStringLiteral("down"));

    // Down steps to the previous category and up to the next, so the clicks in this test go from 1
    // to 8, back to 1 and on to 2.
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(title(w), QStringLiteral("Cardinal Rule on Rules"));
    QStringList lines = listLines(w);
    ASSERT_EQ(lines.size(), 5);  // nothing of the equipment rules is left behind
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("The rules of golf should always be")));
    EXPECT_FALSE(lines.contains(QStringLiteral("Clubs:")));

    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(title(w), QStringLiteral("Golf Equipment"));
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(title(w), QStringLiteral("On the Tee "));
    lines = listLines(w);
    EXPECT_EQ(lines.first(), QStringLiteral("Order of Play:"));
    EXPECT_FALSE(lines.contains(QStringLiteral("Clubs:")));
    // A count of one shows that the category's lines were not added twice.
    EXPECT_EQ(lines.count(QStringLiteral("Order of Play:")), 1);
    EXPECT_EQ(w->currentCategory(), 2);
}

TEST_F(RulesWindowTest, NumberOutsideTheCategoriesChangesNothing) {
    RulesWindow* w = open();
    ASSERT_NE(w, nullptr);
    const QStringList before = listLines(w);
    // 0 and 9 lie just outside the valid range of 1 to 8. The arrows wrap within that range, so
    // these numbers are passed in directly.
    for (std::int16_t q : {0, 9, -1}) w->spsel(q);
    EXPECT_EQ(title(w), QStringLiteral("Golf Equipment"));
    EXPECT_EQ(listLines(w), before);
}

TEST_F(RulesWindowTest, TipsFollowTheMouseOnlyWhenSwitchedOn) {
    f.session.settings.ShowHelpTips.set("Y");
    RulesWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->tipBar()->timer().isActive());
    // Sends the move straight to the widget, so the real cursor plays no part. sendEvent delivers
    // before it returns, which lets the caller check at once and keeps the stack event valid
    // throughout.
    auto hover = [](QWidget* target) {
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    auto* list = w->findChild<QListWidget*>(QStringLiteral("List1"));
    // A list widget receives its mouse events on the viewport, so that is the target here.
    hover(list->viewport());
    // Calling tick() by hand stands in for the timer, so the test need not wait for it.
    w->tipBar()->tick();
    EXPECT_EQ(w->tipBar()->text(), QStringLiteral(" Rules/penalties as applied to the selected category"));
    hover(w->findChild<QLabel*>(QStringLiteral("pan1")));
    w->tipBar()->tick();
    EXPECT_EQ(w->tipBar()->text(), QStringLiteral(" Rules by category"));
    // Moving onto the form itself clears the text at once, with no tick in between.
    hover(w);
    EXPECT_EQ(w->tipBar()->text(), QString());
    w->close();

    // The setting is changed before reopening, and the timer is then expected to be idle from the
    // start.
    f.session.settings.ShowHelpTips.set("N");
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->tipBar()->timer().isActive());
    hover(w->findChild<QLabel*>(QStringLiteral("pan1")));
    EXPECT_EQ(w->tipBar()->tipNumber(), 0);
}

TEST_F(RulesWindowTest, ExitClosesAndHandsBackToTheMainWindow) {
    MainWindow scor(f.ctx);
    f.ctx.main = &scor;
    f.windows.adopt(&scor);
    scor.setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<RulesWindow> w = open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(f.child<QPushButton>(w, QStringLiteral("cmd4")), Qt::LeftButton);
    EXPECT_TRUE(w.isNull() || !w->isVisible());  // the main window's activation may already have deleted it
    EXPECT_TRUE(scor.isVisible());
    // Deferred deletions otherwise wait for an event loop, which this test does not run; sending
    // them for all receivers makes the deletion happen now, so the pointer can be checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    scor.hide();
    // The fixture outlives the main window, so the context must not keep pointing at it.
    f.ctx.main = nullptr;
}

}  // namespace
}  // namespace parvane
