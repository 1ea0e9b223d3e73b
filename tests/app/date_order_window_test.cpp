/*
 * Carries one round's date from the keyboard to the league file, then out again to the history
 * grid and a printout. SetUp builds a league with one course and one player and shows the main
 * window. The test picks that player, enters a date and eighteen scores, presses the button and
 * reads the record back from disk. The order matters: the grid and the printout are checked for
 * the round stored just before.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "handicap/player_report.h"
#include "report/date_style.h"
#include "report/printout.h"
#include "support/core/league_file.h"
#include "support/ui/window_fixture.h"
#include "ui/qt_text.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

// On a German desktop the score entry's date box, the history grid and the printed report
// all read day first, while the file keeps the dates it always had.
class DateOrderWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setShownDateStyle(desktopDateStyle(QLocale(QLocale::German, QLocale::Germany)));
        // The history window is opened by name later, and the registry returns null for a name
        // without a factory.
        registerWindows(f.windows);
        ASSERT_TRUE(f.session.coursesFile.append(test::pineValleyWhite()));
        f.session.CourseCount = 1;
        f.session.CurrentCourseNumber = 1;
        f.session.settings.CalculateHandicaps.set("Y");
        f.session.settings.UsgaMethod.set("Y");
        ASSERT_TRUE(f.session.writeSettings());
        ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set("BAKER, ANN");
        p.InPlay.set("Y");
        p.CourseHandicap = 20;
        p.GroupNumber = 1;
        p.CourseNumber = 1;
        ASSERT_TRUE(f.session.competitionFile.append(p));
        f.session.countPlayers();
        scor = std::make_unique<MainWindow>(f.ctx);
        scor->setLoadedMarker();
        scor->show();
        scor->activateWindow();
        // Key presses and focus changes need an active window; a failure here ends SetUp and the
        // test body is skipped.
        ASSERT_TRUE(QTest::qWaitForWindowActive(scor.get()));
    }
    void TearDown() override {
        // The style is set through a free function, not held by the fixture, so it is put back for
        // the tests that follow.
        setShownDateStyle(DateStyle{});
        f.prompter.verify();
    }
    test::WindowFixture f;
    // Declared after `f` and so destroyed before it, because the window is built on f.ctx.
    std::unique_ptr<MainWindow> scor;
};

TEST_F(DateOrderWindow, DatesReadDayFirstAndTheFileKeepsItsOwn) {
    auto* date = f.child<QDateEdit>(scor.get(), "RoundDate");
    EXPECT_EQ(date->text(), "20.12.2026");
    auto* list = f.child<QListWidget>(scor.get(), "List1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // Typed as the desktop writes it: day, month, year.
    date->setFocus(Qt::TabFocusReason);
    // Typing starts at the day, and the eight digits run on through the sections: 19, 12, 2026.
    // Read month first, 19 could not be a month.
    date->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(date, "19122026");
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(date->date(), QDate(2026, 12, 19));
    for (int i = 0; i < 18; ++i) {
        auto* hole = f.child<QLineEdit>(scor.get(), QStringLiteral("text2_%1").arg(i));
        hole->setFocus();
        QTest::keyClicks(hole, "5");
    }
    QTest::mouseClick(f.child<QPushButton>(scor.get(), "cmd3"), Qt::LeftButton);
    const PlayerRecord stored = test::recordOnDisk(f.session.resolve("LEAGUE.REC"), 1);
    EXPECT_EQ(stored.RoundDates[0].raw(), "12-19-26");  // the stored form is unchanged

    // The history window, opened on the player picked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QWidget* review = f.windows.open(win::hcpp);
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(f.child<QTableWidget>(review, "Grid1")->item(0, 0)->text(), "19.12.2026");

    Printout out(1.1);
    ASSERT_EQ(printPlayerReport(out, f.session, 1), 1);
    const auto lines = out.textLines();
    // Stops the test here if the report is short, since lines[3] is read below.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[0].ends_with("20.12.2026")) << lines[0];
    // Five spaces and the ten characters of the date make the 15 compared. This is the round's
    // date, while the first line ends in the 20.12.2026 the date box began with.
    EXPECT_EQ(lines[3].substr(0, 15), "     19.12.2026") << lines[3];
}

}  // namespace
}  // namespace parvane
