#include "ui/filtered_line_edit.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/ui/scripted_prompter.h"

namespace parvane {
namespace {

using test::ScriptedPrompter;

TEST(FilteredLineEdit, DigitsBoxRejectsLettersWithABeepAndOvertypes) {
    ScriptedPrompter p;
    FilteredLineEdit box(KeyMode::Digits, p);
    QTest::keyClicks(&box, "a");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(p.beeps(), 1);
    box.setText("34");
    box.setCursorPosition(0);
    QTest::keyClicks(&box, "5");  // replaces the 3 right of the caret
    EXPECT_EQ(box.text(), "54");
    box.setCursorPosition(2);
    QTest::keyClicks(&box, "7");  // at the end nothing is replaced
    EXPECT_EQ(box.text(), "547");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter);
    EXPECT_EQ(box.text(), "547");
    EXPECT_EQ(p.beeps(), 1);  // Enter is swallowed without a beep
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "54");
}

TEST(FilteredLineEdit, NameBoxTurnsLettersToUpperCase) {
    ScriptedPrompter p;
    FilteredLineEdit box(KeyMode::UpperCase, p);
    QTest::keyClicks(&box, "smith, j.");
    EXPECT_EQ(box.text(), "SMITH, J.");
    EXPECT_EQ(p.beeps(), 0);
}

TEST(FilteredLineEdit, DecimalBoxTakesPointAndMinus) {
    ScriptedPrompter p;
    FilteredLineEdit box(KeyMode::Decimal, p);
    QTest::keyClicks(&box, "-12.5x");
    EXPECT_EQ(box.text(), "-12.5");
    EXPECT_EQ(p.beeps(), 1);
}

TEST(FilteredLineEdit, TabAlwaysMovesTheFocus) {
    ScriptedPrompter p;
    QWidget w;
    auto* a = new FilteredLineEdit(KeyMode::Decimal, p, &w);
    auto* b = new FilteredLineEdit(KeyMode::Digits, p, &w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(p.beeps(), 0);  // the decimal box never sees Tab, so it cannot beep at it
}

}  // namespace
}  // namespace parvane
