#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/main_window.h"
#include "storage/codepage.h"
#include "support/core/league_file.h"
#include "support/ui/window_fixture.h"
#include "ui/list_filter.h"
#include "ui/qt_text.h"

namespace parvane {
namespace {

using test::WindowFixture;

QString line(const QString& name, int record) {
    return name + QString(42, QLatin1Char(' ')) + QString::number(record);
}

TEST(NameFilter, APartOfTheNameAnywhereWhateverItsCase) {
    struct Case {
        const char* why;
        QString line;
        QString typed;
        bool holds;
    };
    const Case cases[] = {
        {"the start of the name", line(QStringLiteral("SMITH, JOHN"), 3), QStringLiteral("SMI"), true},
        {"inside the name, in small letters", line(QStringLiteral("SMITH, JOHN"), 3), QStringLiteral("mit"),
         true},
        {"the given name", line(QStringLiteral("SMITH, JOHN"), 3), QStringLiteral("john"), true},
        {"the accent as typed, in either case", line(QStringLiteral("M\u00dcLLER, KARL"), 4),
         QStringLiteral("m\u00fcl"), true},
        {"no accent typed is another letter", line(QStringLiteral("M\u00dcLLER, KARL"), 4),
         QStringLiteral("mul"), false},
        {"the record number is not part of the name", line(QStringLiteral("SMITH, JOHN"), 12),
         QStringLiteral("12"), false},
        {"nothing typed shows every line", line(QStringLiteral("SMITH, JOHN"), 3), QStringLiteral("  "),
         true},
        {"a name that does not hold it", line(QStringLiteral("SMITH, JOHN"), 3), QStringLiteral("jones"),
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(ListFilter::nameHolds(c.line, c.typed), c.holds) << c.why;
}

// The main window's list of four players, narrowed by the box above it.
class FindPlayer : public ::testing::Test {
protected:
    WindowFixture f;
    std::unique_ptr<MainWindow> scor;

    void SetUp() override {
        EXPECT_TRUE(f.session.coursesFile.append(test::pineValleyWhite()));
        f.session.CourseCount = 1;
        f.session.CurrentCourseNumber = 1;
        ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
        for (const char* name : {"BAKER, ANN", "ADAMS, TOM", "M\xdcLLER, KARL", "HANSEN, ANNA"}) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set(name);
            p.GroupNumber = 1;
            p.CourseNumber = 1;
            EXPECT_TRUE(f.session.competitionFile.append(p));
        }
        f.session.countPlayers();
        scor = std::make_unique<MainWindow>(f.ctx);
        scor->setLoadedMarker();
        scor->show();
        scor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(scor.get()));
        scor->activate();
    }
    void TearDown() override { f.prompter.verify(); }

    QLineEdit* find() { return f.child<QLineEdit>(scor.get(), QStringLiteral("FindPlayer")); }
    QListWidget* list() { return f.child<QListWidget>(scor.get(), QStringLiteral("List1")); }
    QString loaded() { return f.child<QLabel>(scor.get(), QStringLiteral("SSPanel1_4"))->text(); }
    QStringList shown() {
        QStringList names;
        for (int r = 0; r < list()->count(); ++r)
            if (!list()->item(r)->isHidden())
                names << list()->item(r)->text().section(QLatin1Char(' '), 0, 1);
        return names;
    }
};

TEST_F(FindPlayer, TypingNarrowsTheListAndTheLinePickedIsThatPlayer) {
    QTest::keyClicks(find(), QStringLiteral("ann"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("BAKER, ANN"), QStringLiteral("HANSEN, ANNA")}));
    // The line clicked in the narrowed list loads its own record, not the one at its row of the
    // whole list.
    QListWidgetItem* hansen = list()->findItems(QStringLiteral("HANSEN, ANNA"), Qt::MatchStartsWith).front();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(hansen).center());
    EXPECT_EQ(loaded(), "HANSEN, ANNA");
    EXPECT_EQ(scor->pickedPlayer(), 4);

    // Escape shows every line again; so does emptying the box.
    find()->setFocus();
    QTest::keyClick(find(), Qt::Key_Escape);
    EXPECT_EQ(find()->text(), "");
    EXPECT_EQ(shown().size(), 4);
    // An accented letter as a keyboard gives it: a key whose text is the letter.
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Udiaeresis, Qt::NoModifier, QStringLiteral("\u00fc"));
    QApplication::sendEvent(find(), &umlaut);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("M\u00dcLLER, KARL")});
    find()->clear();
    EXPECT_EQ(shown().size(), 4);
}

TEST_F(FindPlayer, ReturnEntersTheFirstPlayerShownAndDownGoesToTheList) {
    find()->setFocus();
    QTest::keyClicks(find(), QStringLiteral("tom"));
    QTest::keyClick(find(), Qt::Key_Return);
    EXPECT_EQ(loaded(), "ADAMS, TOM");
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "text2_0");

    find()->setFocus();
    find()->selectAll();
    QTest::keyClicks(find(), QStringLiteral("an"));
    QTest::keyClick(find(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list());
    // Down again picks the line marked, as in a list reached by Tab.
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(loaded(), "BAKER, ANN");
}

// The list's own type-ahead by the start of a name stays, among the lines shown.
TEST_F(FindPlayer, TypeAheadInTheListFindsOnlyLinesShown) {
    QTest::keyClicks(find(), QStringLiteral("k"));  // BAKER and MÜLLER, KARL
    list()->setFocus();
    // Each key a search of its own: a millisecond apart is longer than the interval.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(0);
    QTest::keyClicks(list(), QStringLiteral("M"), Qt::NoModifier, 1);
    EXPECT_EQ(loaded(), QStringLiteral("M\u00dcLLER, KARL"));
    QTest::keyClicks(list(), QStringLiteral("A"), Qt::NoModifier, 1);  // ADAMS is hidden
    ASSERT_NE(list()->currentItem(), nullptr);
    EXPECT_FALSE(list()->currentItem()->isHidden());
    EXPECT_NE(loaded(), "ADAMS, TOM");
    QTest::keyClicks(list(), QStringLiteral("B"), Qt::NoModifier, 1);
    EXPECT_EQ(loaded(), "BAKER, ANN");
    QApplication::setKeyboardInputInterval(interval);
}

// The list read again (another window's change) stays narrowed to what the box holds.
TEST_F(FindPlayer, AListReadAgainStaysNarrowed) {
    QTest::keyClicks(find(), QStringLiteral("ada"));
    scor->activate();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ADAMS, TOM")});
}

}  // namespace
}  // namespace parvane
