/*
 * Drives FilteredLineEdit boxes with simulated input and checks the text they end up with and how
 * often the prompter beeped. Each key mode is tried with single keys first; then the same texts
 * are sent by paste, drop and input method, which must give the result that typing would. The
 * prompter is passed to the box when it is made and counts the refusals, so it is declared before
 * the box and outlives it.
 */
#include "ui/filtered_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "support/ui/scripted_prompter.h"

namespace parvane {
namespace {

using test::ScriptedPrompter;

// Follows one box through refusal, overtyping and Enter. The beep count stays at 1 from the first
// letter on, so it also shows that none of the later keys was refused.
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

// Lower case is converted rather than refused, and the comma, space and point pass unchanged, so
// there is no beep.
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
    // The x is the one refused key: the five characters before it stay and one beep is counted.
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
    // A widget has the focus only while its window is active, so the hasFocus checks would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(p.beeps(), 0);  // the decimal box never sees Tab, so it cannot beep at it
}

// Every way text reaches a box without a key per character goes through the key filter.
TEST(FilteredLineEdit, PastedDroppedAndComposedTextIsFilteredAsTyped) {
    struct Case {
        KeyMode mode;
        QString text;
        QString shown;
        // Refused characters beep one by one, even when the text arrives as a whole.
        int beeps;
    };
    // In 1e300 only the e is refused, so the box shows 1300 and not a number in exponent form. The
    // line end after -71.7 goes without a beep, as Enter does, and the accented letter is raised
    // to its capital like the others.
    const Case cases[] = {
        {KeyMode::Digits, "8x5", "85", 1},
        {KeyMode::Decimal, "1e300", "1300", 1},
        {KeyMode::Decimal, "-71.7\n", "-71.7", 0},
        {KeyMode::UpperCase, "jos\u00E9 b", "JOS\u00C9 B", 0},
    };
    enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };
    for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::ContextMenu, Way::Drop, Way::InputMethod}) {
        // Each case gets a new box and prompter, so neither text nor beeps carry over.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString() + " way " + std::to_string(static_cast<int>(way)));
            ScriptedPrompter p;
            FilteredLineEdit box(KeyMode(c.mode), p);
            QGuiApplication::clipboard()->setText(c.text);
            switch (way) {
                case Way::CtrlV:
                    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
                    break;
                case Way::ShiftInsert:
                    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
                    break;
                case Way::ContextMenu: {
                    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
                    QApplication::sendEvent(&box, &menuEvent);
                    // The menu is looked up among the box's children, so it must have the box as
                    // its parent.
                    auto* menu = box.findChild<QMenu*>();
                    ASSERT_NE(menu, nullptr);
                    QAction* paste = nullptr;
                    // Matched by its beginning, since Qt can append the shortcut to the label, and
                    // through tr so that a translated label is found too.
                    for (QAction* a : menu->actions())
                        if (a->text().startsWith(QLineEdit::tr("&Paste"))) paste = a;
                    ASSERT_NE(paste, nullptr);
                    paste->trigger();
                    menu->close();
                    break;
                }
                case Way::Drop: {
                    QMimeData data;
                    data.setText(c.text);
                    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                    // Delivered as the drag manager does at the end of a drag from elsewhere.
                    static_cast<QObject&>(box).event(&drop);
                    break;
                }
                case Way::InputMethod: {
                    QInputMethodEvent commit;
                    // The whole text arrives in one event with no key presses, so a filter on keys
                    // alone would let it by.
                    commit.setCommitString(c.text);
                    QApplication::sendEvent(&box, &commit);
                    break;
                }
            }
            EXPECT_EQ(box.text(), c.shown);
            EXPECT_EQ(p.beeps(), c.beeps);
        }
    }
}

TEST(FilteredLineEdit, PastedTextOvertypesAndKeepsTheLengthLimit) {
    ScriptedPrompter p;
    FilteredLineEdit box(KeyMode::Digits, p);
    // With two places, the 7 replaces the 3 and the 8 replaces the 4; the 9 then stands at the
    // end, where there is nothing to replace and no room.
    box.setMaxLength(2);
    box.setText("34");
    box.setCursorPosition(0);
    QGuiApplication::clipboard()->setText("789");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "78");
}

}  // namespace
}  // namespace parvane
