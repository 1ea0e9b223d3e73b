// Lists and drop-downs whose click loads a line load it as well when the keyboard moves to
// the line; Return presses a focused button; every window but the main one closes on Escape.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "courses/course_rules.h"
#include "courses/course_settings_window.h"
#include "handicap/review_window.h"
#include "players/player_window.h"
#include "support/ui/window_fixture.h"
#include "ui/return_key.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// Sets up a session with two courses and two competition files of three players each, opens
// APRIL.REC and builds the main window over it. The helpers turn the record number a window has
// picked back into a name from the file, so the tests compare names and not row numbers.
class ListKeys : public ::testing::Test {
public:
    ListKeys() {
        registerWindows(f.windows);
        for (const char* name : {"PINES", "OAKS"}) {
            CourseRecord r = blankCourseRecord();
            r.CourseName.set(name);
            for (int i = 0; i < 18; ++i) r.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
            // EXPECT is used because ASSERT returns from the function, which a constructor does
            // not allow.
            EXPECT_TRUE(f.session.coursesFile.append(r));
        }
        f.session.countCourses();
        for (const char* file : {"APRIL.REC", "MAY.REC"}) {
            RecordFile<PlayerRecord> rec;
            EXPECT_TRUE(rec.open(f.folder / file));
            for (const char* name : {"ADAMS", "BAKER", "CLARK"}) {
                PlayerRecord p = blankPlayerRecord();
                // The file's name is part of the player's name, as in "BAKER APRIL.REC", so an
                // expected string proves which file was read as well as which player.
                p.PlayerName.set(std::string(name) + " " + file);
                // April's players get course 1 and May's course 2, so that changing the
                // competition file shows in the current course number.
                p.CourseNumber = file[0] == 'A' ? 1 : 2;
                p.RoundScores[0] = 85;
                EXPECT_TRUE(rec.append(p));
            }
        }
        f.session.CompetitionPath = "APRIL.REC";
        EXPECT_TRUE(f.session.openCompetition("APRIL.REC"));
        f.session.countPlayers();
        f.session.CurrentCourseNumber = 1;
        // Built after the files are filled, the competition is opened and the counts are taken, so
        // the window starts on a complete session.
        scor = std::make_unique<MainWindow>(f.ctx);
        scor->setLoadedMarker();
        scor->showMain();
    }
    void press(QWidget* w, Qt::Key key) {
        w->setFocus();
        QTest::keyClick(w, key);
    }
    std::string nameOf(int record) {
        PlayerRecord p;
        EXPECT_TRUE(f.session.competitionFile.read(record, p));
        return p.PlayerName.trimmed();
    }
    // The player each window picked, as the file holds him.
    std::string scorPlayer() { return nameOf(scor->pickedPlayer()); }
    // The window must be open when this is called, as it is looked up by its id and used directly.
    std::string jaddPlayer() { return nameOf(f.windows.findAs<PlayerWindow>(win::jadd)->selectedRecord()); }
    std::string hcppPlayer() { return nameOf(f.windows.findAs<ReviewWindow>(win::hcpp)->selectedPlayer()); }
    std::string tcrsSetting() {
        CourseRecord c;
        EXPECT_TRUE(f.session.coursesFile.read(
            f.windows.findAs<CourseSettingsWindow>(win::tcrs)->loadedSetting(), c));
        return c.CourseName.trimmed();
    }

    // Declared before scor, so it is destroyed after it: the main window is built on f.ctx and
    // must go first.
    WindowFixture f;
    std::unique_ptr<MainWindow> scor;
};

TEST_F(ListKeys, MovingWithTheKeysLoadsWhatAClickLoads) {
    struct Case {
        QString window;  // empty: the main window
        QString list;
        std::vector<Qt::Key> keys;
        // Called with the fixture, so a case can name a member function such as
        // &ListKeys::scorPlayer or give a lambda that takes a ListKeys&.
        std::function<std::string(ListKeys&)> loaded;
        std::string want;
    };
    // The cases share one fixture and run in this order. Those that expect names from APRIL.REC
    // come before the File1 case, which moves the session to MAY.REC. There two Downs must end on
    // the second file, whose players have course 2, hence "MAY.REC 2".
    const Case cases[] = {
        {QString(), "List1", {Qt::Key_Down, Qt::Key_Down}, &ListKeys::scorPlayer, "BAKER APRIL.REC"},
        {QString(), "List1", {Qt::Key_End}, &ListKeys::scorPlayer, "CLARK APRIL.REC"},
        {win::jadd, "List1", {Qt::Key_End, Qt::Key_Up}, &ListKeys::jaddPlayer, "BAKER APRIL.REC"},
        {win::hcpp, "Combo1", {Qt::Key_End, Qt::Key_Up}, &ListKeys::hcppPlayer, "BAKER APRIL.REC"},
        {win::tcrs, "Combo1", {Qt::Key_Down}, &ListKeys::tcrsSetting, "PINES"},
        {win::tfil,
         "File1",
         {Qt::Key_Down, Qt::Key_Down},
         [](ListKeys& t) {
             return t.f.session.CompetitionPath + " " + std::to_string(t.f.session.CurrentCourseNumber);
         },
         "MAY.REC 2"},
        {win::tfil,
         "Combo1",
         {Qt::Key_Down},
         [](ListKeys& t) { return std::to_string(t.f.session.CurrentCourseNumber); },
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.window.isEmpty() ? QStringLiteral("scor") : c.window).toStdString() + " " +
                     c.list.toStdString());
        QWidget* w = c.window.isEmpty() ? static_cast<QWidget*>(scor.get()) : f.windows.open(c.window);
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        QWidget* list = f.child<QWidget>(w, c.list);
        ASSERT_NE(list, nullptr);
        for (Qt::Key k : c.keys) press(list, k);
        // Read before the window is closed, since the helpers ask the open window for its pick.
        EXPECT_EQ(c.loaded(*this), c.want);
        // The main window stays open because later cases and the fixture still use it. The others
        // are closed so that a second case on the same id, as with tfil, opens its window again.
        if (w != scor.get()) w->close();
        QApplication::processEvents();
    }
}

TEST_F(ListKeys, ReturnOnAFocusedButtonPressesIt) {
    // Given the application and not one window, so the one call serves both the push button and
    // the main window's tool button below.
    pressButtonsOnReturn(*qApp);
    QWidget* about = f.windows.open(win::Rule);
    ASSERT_NE(about, nullptr);
    auto* exit = f.child<QPushButton>(about, "cmd4");
    press(exit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find(win::Rule), nullptr);

    // A tool button of the main window: the course settings open.
    auto* course = f.child<QToolButton>(scor.get(), "cmd6");
    // Qt reports the keypad's key as Key_Enter and the main one as Key_Return; the two halves of
    // this test try one each.
    press(course, Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_NE(f.windows.find(win::tcrs), nullptr);
}

TEST_F(ListKeys, EveryOtherWindowClosesOnEscape) {
    for (const QString& name : {win::tfil, win::tcrs, win::jadd, win::dflt, win::hcpp, win::graf, win::tsrt,
                                win::Rule, win::idn, win::hlpe}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* w = f.windows.open(name);
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::processEvents();
        // The key goes where a real one would, to the focused child if there is one, so a box or
        // list that kept Escape for itself would fail the test.
        QWidget* target = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(target, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(f.windows.find(name), nullptr);
    }
    // The chart's "&Exit" by its access key.
    QWidget* chart = f.windows.open(win::graf);
    ASSERT_NE(chart, nullptr);
    chart->show();
    chart->activateWindow();
    // Qt matches an access key only in the active window, so Alt+E must wait until the chart is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    QTest::keyClick(chart, Qt::Key_E, Qt::AltModifier);
    // An access key presses its button visibly, then clicks it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.windows.find(win::graf) == nullptr; }));
}

}  // namespace
}  // namespace parvane
