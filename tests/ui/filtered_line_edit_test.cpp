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

// A name box turns letters to upper case; a decimal box takes a point and a minus and beeps
// at a letter.
TEST(FilteredLineEdit, TypedTextIsKeptAsTheBoxTakesIt) {
    struct Case {
        const char* what;
        KeyMode mode;
        const char* typed;
        QString shown;
        int beeps;
    };
    const Case cases[] = {
        {"name", KeyMode::UpperCase, "smith, j.", "SMITH, J.", 0},
        {"decimal", KeyMode::Decimal, "-12.5x", "-12.5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompter p;
        FilteredLineEdit box(c.mode, p);
        QTest::keyClicks(&box, c.typed);
        EXPECT_EQ(box.text(), c.shown);
        EXPECT_EQ(p.beeps(), c.beeps);
    }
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

// Every way text reaches a box without a key per character goes through the key filter. A
// paste or a drop goes in whole or not at all ("8x5" is no 85); text composed by an input
// method is typed key by key.
TEST(FilteredLineEdit, PastedDroppedAndComposedTextIsFilteredAsTyped) {
    struct Case {
        KeyMode mode;
        QString text;
        QString pasted;
        QString composed;
        int beeps;
    };
    const Case cases[] = {
        {KeyMode::Digits, "8x5", "", "85", 1},
        {KeyMode::Decimal, "1e300", "", "1300", 1},
        {KeyMode::Decimal, "12,5", "", "125", 1},
        {KeyMode::Decimal, "-71.7\n", "-71.7", "-71.7", 0},
        {KeyMode::UpperCase, "jos\u00E9 b", "JOS\u00C9 B", "JOS\u00C9 B", 0},
    };
    enum class Way { CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };
    for (const Way way : {Way::CtrlV, Way::ShiftInsert, Way::ContextMenu, Way::Drop, Way::InputMethod}) {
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
                    auto* menu = box.findChild<QMenu*>();
                    ASSERT_NE(menu, nullptr);
                    QAction* paste = nullptr;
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
                    commit.setCommitString(c.text);
                    QApplication::sendEvent(&box, &commit);
                    break;
                }
            }
            EXPECT_EQ(box.text(), way == Way::InputMethod ? c.composed : c.pasted);
            EXPECT_EQ(p.beeps(), c.beeps);
        }
    }
}

// A paste overtypes as typing does; one that does not fit is refused whole, never cut.
TEST(FilteredLineEdit, PastedTextOvertypesAndKeepsTheLengthLimit) {
    ScriptedPrompter p;
    FilteredLineEdit box(KeyMode::Digits, p);
    box.setMaxLength(2);
    box.setText("34");
    box.setCursorPosition(0);
    QGuiApplication::clipboard()->setText("789");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "34");
    EXPECT_EQ(p.beeps(), 1);
    QGuiApplication::clipboard()->setText("78");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "78");
    EXPECT_EQ(p.beeps(), 1);
    // Typed keys into a full box are told too, not dropped without a word.
    box.setCursorPosition(2);
    QTest::keyClicks(&box, "5");
    EXPECT_EQ(box.text(), "78");
    EXPECT_EQ(p.beeps(), 2);
}

// A box that hands the focus on as it is typed takes a paste only when typing it would have
// stayed in the box up to its last character.
TEST(FilteredLineEdit, APasteIsOneValueOfABoxThatMovesOn) {
    ScriptedPrompter p;
    FilteredLineEdit box(KeyMode::Digits, p);
    box.setMaxLength(3);
    box.setMovesOn([](const QString& t) { return t.toInt() > 1 && t.toInt() < 20; });
    int edits = 0;
    QObject::connect(&box, &QLineEdit::textEdited, [&edits] { ++edits; });
    struct Case {
        const char* paste;
        const char* shown;
    };
    for (const Case c : {Case{"63", ""}, Case{"12", "12"}, Case{"5", "5"}, Case{" 7\n", "7"}, Case{"105", ""},
                         Case{"1", "1"}}) {
        SCOPED_TRACE(c.paste);
        box.clear();
        p.resetBeeps();
        edits = 0;
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.paste));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box.text(), c.shown);
        EXPECT_EQ(p.beeps(), *c.shown ? 0 : 1);
        EXPECT_EQ(edits, *c.shown ? 1 : 0);  // the box reacts once, to the whole value
    }
}

// A box whose stored form allows less than its key filter refuses, with a beep, each key
// that would be dropped later.
TEST(FilteredLineEdit, KeysTheStoredFormWouldDropAreRefused) {
    ScriptedPrompter p;
    FilteredLineEdit box(KeyMode::UpperCase, p);
    box.setAccepts([](const QString& t) { return t.size() <= 4 && !t.contains(QLatin1Char('/')); });
    QTest::keyClicks(&box, "ab/cde");
    EXPECT_EQ(box.text(), "ABCD");
    EXPECT_EQ(p.beeps(), 2);
    box.clear();
    QGuiApplication::clipboard()->setText("x/y");
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(p.beeps(), 3);
}

}  // namespace
}  // namespace parvane
