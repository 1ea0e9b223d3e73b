#include "ui/tip_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace parvane {
namespace {

void moveOver(QWidget* receiver, QPoint posInReceiver) {
    QMouseEvent move(QEvent::MouseMove, posInReceiver, receiver->mapToGlobal(posInReceiver), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &move);
}

TEST(TipBar, AMoveOverAControlKeepsItsTipWhenItBubblesToTheBackground) {
    bool on = true;
    QWidget window;
    window.resize(300, 200);
    auto* label = new QLabel("panel", &window);
    label->setGeometry(10, 10, 100, 30);
    TipBar tips(
        "Panel3D5", {{2, "panel tip"}}, [&on] { return on; }, &window);
    tips.attach(&window, 0);
    tips.attach(label, 2);
    window.show();  // hidden widgets are never under the mouse

    moveOver(label, {5, 5});
    EXPECT_EQ(tips.tipNumber(), 2);
    // The label ignores the move, so it reaches the background at the label's place.
    moveOver(&window, {15, 15});
    EXPECT_EQ(tips.tipNumber(), 2);
    tips.tick();
    EXPECT_EQ(tips.text(), "panel tip");
    // Over bare background the tip clears and the timer stops.
    moveOver(&window, {250, 150});
    EXPECT_EQ(tips.tipNumber(), 0);
    EXPECT_TRUE(tips.text().isEmpty());
    EXPECT_FALSE(tips.timer().isActive());

    on = false;  // tips switched off: nothing changes
    moveOver(label, {5, 5});
    EXPECT_EQ(tips.tipNumber(), 0);
}

// Tabbing from box to box: the panel describes the box the focus has come to, at once, not the
// one just left.
TEST(TipBar, TheBoxWithTheFocusIsTheOneDescribed) {
    bool on = true;
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    TipBar tips(
        "Panel3D5", {{5, "first tip"}, {6, "second tip"}}, [&on] { return on; }, &window);
    tips.attach(first, 5);
    tips.attach(second, 6);
    window.show();
    auto focusIn = [](QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    };
    focusIn(first);
    EXPECT_EQ(tips.text(), "first tip");
    focusIn(second);
    EXPECT_EQ(tips.tipNumber(), 6);
    EXPECT_EQ(tips.text(), "second tip");
    on = false;
    focusIn(first);
    EXPECT_EQ(tips.text(), "second tip");
}

TEST(TipBar, TheWindowBackgroundAndUntippedControlsClearTheTip) {
    QWidget window;
    window.resize(300, 200);
    auto* tipped = new QLabel("tipped", &window);
    tipped->setGeometry(10, 10, 100, 30);
    auto* plain = new QLabel("plain", &window);
    plain->setGeometry(10, 60, 100, 30);
    TipBar tips(
        "Panel3D5", {{3, "tipped tip"}}, [] { return true; }, &window);
    tips.clearOverBackground(&window);
    tips.attach(tipped, 3);
    window.show();

    moveOver(tipped, {5, 5});
    moveOver(&window, {15, 15});  // passed on by the tipped label
    EXPECT_EQ(tips.tipNumber(), 3);
    moveOver(&window, {15, 65});  // passed on by a label without a tip
    EXPECT_EQ(tips.tipNumber(), 0);
    moveOver(tipped, {5, 5});
    moveOver(&window, {250, 150});
    EXPECT_EQ(tips.tipNumber(), 0);
}

// A tip wider than its panel is whole in the panel's tooltip (and drawn with an ellipsis); one
// that fits has none, and widening the panel takes the tooltip away.
TEST(TipBar, ATipTooLongForThePanelIsWholeInItsTooltip) {
    QWidget window;
    const QString longTip = QStringLiteral(" Click arrows for individual, team totals or sort within groups");
    TipBar tips(
        "Panel3D5", {{1, "short"}, {2, longTip}}, [] { return true; }, &window);
    const int wide = tips.fontMetrics().horizontalAdvance(longTip) + 40;
    tips.setGeometry(0, 0, wide / 3, 24);
    window.show();
    tips.SetTip(2);
    tips.tick();
    EXPECT_EQ(tips.text(), longTip);
    EXPECT_FALSE(tips.fits());
    EXPECT_EQ(tips.toolTip(), longTip);
    QImage drawn(tips.size(), QImage::Format_ARGB32);
    tips.render(&drawn);  // the cut drawing runs without fault
    tips.SetTip(1);
    tips.tick();
    EXPECT_TRUE(tips.fits());
    EXPECT_TRUE(tips.toolTip().isEmpty());
    tips.SetTip(2);
    tips.tick();
    tips.resize(wide, 24);
    EXPECT_TRUE(tips.fits());
    EXPECT_TRUE(tips.toolTip().isEmpty());
}

}  // namespace
}  // namespace parvane
