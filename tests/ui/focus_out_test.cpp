/*
 * Sends hand-made focus events to a line edit and checks that the callback given to onBoxLeft runs
 * once when focus moves to another control and not otherwise, with leavesBox giving the same
 * verdict.
 */
#include "ui/focus_out.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace parvane {
namespace {

TEST(OnBoxLeft, OnlyMovingToAnotherControlLeavesTheBox) {
    struct Case {
        Qt::FocusReason reason;
        bool left;
    } cases[] = {
        {Qt::TabFocusReason, true},    {Qt::BacktabFocusReason, true},
        {Qt::MouseFocusReason, true},  {Qt::ShortcutFocusReason, true},
        {Qt::OtherFocusReason, true},  {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false}, {Qt::MenuBarFocusReason, false},
    };
    QLineEdit box;
    int left = 0;
    onBoxLeft(&box, [&left] { ++left; });
    for (const Case& c : cases) {
        left = 0;
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QApplication::sendEvent(&box, &out);
        EXPECT_EQ(left, c.left ? 1 : 0) << "focus reason " << c.reason;
        EXPECT_EQ(leavesBox(c.reason), c.left) << "focus reason " << c.reason;
    }
    // The last row expects no call, so the counter is still 0 here; a row expecting one, placed
    // last, would need a reset first.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &in);
    EXPECT_EQ(left, 0) << "coming into the box is not leaving it";
}

}  // namespace
}  // namespace parvane
