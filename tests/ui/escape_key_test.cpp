#include "ui/escape_key.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace parvane {
namespace {

TEST(EscapeKey, AnyControlOfTheWindowButNotItsDialogs) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* later = new QLineEdit(&window);  // made after the watch, still covered
    int escapes = 0;
    onEscape(&window, [&escapes] { ++escapes; });
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(later, Qt::Key_Escape);
    EXPECT_EQ(escapes, 2);

    QDialog dialog(&window);  // a message box of the window keeps its own Escape
    auto* inDialog = new QLineEdit(&dialog);
    QTest::keyClick(inDialog, Qt::Key_Escape);
    EXPECT_EQ(escapes, 2);

    QWidget other;  // another window's keys are its own
    auto* otherBox = new QLineEdit(&other);
    QTest::keyClick(otherBox, Qt::Key_Escape);
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_EQ(escapes, 2);
}

}  // namespace
}  // namespace parvane
