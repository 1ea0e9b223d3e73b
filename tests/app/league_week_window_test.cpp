#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "storage/numbers.h"
#include "storage/record_file.h"
#include "support/core/league_file.h"
#include "support/ui/league_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// A first week of a league, from an empty folder, through the program's own windows as a
// user drives them: a course setting, a new competition file tied to it, three players, their
// rounds hole by hole with handicaps on, and the printed result. Every window is opened by the
// main window's commands and found by its name.
class LeagueWeek : public ::testing::Test {
protected:
    void SetUp() override {
        registerWindows(f.windows);
        f.session.settings.CalculateHandicaps.set("Y");
        f.session.settings.UsgaMethod.set("Y");
        EXPECT_TRUE(f.session.writeSettings());
        scor = std::make_unique<MainWindow>(f.ctx);
        f.windows.adopt(scor.get());
        scor->setAttribute(Qt::WA_DeleteOnClose, false);
        scor->startUp();
        scor->show();
    }
    void TearDown() override { f.prompter.verify(); }

    PlayerRecord stored(int n) { return test::recordOnDisk(f.session.resolve("SPRING.REC"), n); }

    WindowFixture f;
    test::LeagueDriver d{f};
    std::unique_ptr<MainWindow> scor;
};

TEST_F(LeagueWeek, FromAnEmptyFolderToAPrintedResult) {
    const QString tcrs = win::tcrs, tfil = win::tfil, jadd = win::jadd, tsrt = win::tsrt, main = win::scor;
    const int pars[18] = {4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 5, 3, 4, 4, 3, 5, 4, 4};
    const int strokeIndex[18] = {7, 15, 3, 11, 1, 17, 5, 13, 9, 8, 16, 4, 12, 2, 18, 6, 14, 10};

    // A course setting.
    scor->runCommand(MainWindow::Command::CourseSettings);
    d.typeCourseSetting("oaks white", pars, strokeIndex, {"35.6", "121", "36.1", "124"});
    d.click(tcrs, "cmd4");
    d.settle();
    f.session.countCourses();
    ASSERT_EQ(f.session.CourseCount, 1);
    CourseRecord course;
    ASSERT_TRUE(f.session.coursesFile.read(1, course));
    EXPECT_EQ(course.CourseName.trimmed(), "OAKS WHITE");
    EXPECT_EQ(course.TotalPar, 72);
    EXPECT_FLOAT_EQ(course.Ratings[2], 71.7f);
    EXPECT_EQ(course.Slopes[2], 123);

    // A new competition file tied to it.
    scor->runCommand(MainWindow::Command::SelectFile);
    d.typeAndLeave(tfil, "Text1", "spring");
    d.click(tfil, "Cmd3");
    d.settle();
    EXPECT_TRUE(f.folder.exists("SPRING.REC"));
    EXPECT_TRUE(scor->isLoaded());
    EXPECT_EQ(f.session.CurrentCourseNumber, 1);

    // Three players.
    scor->runCommand(MainWindow::Command::AddEditPlayers);
    const char* names[] = {"smith, john", "brown, alice", "lee, sam"};
    const char* indexes[] = {"12.5", "8.3", "20.1"};
    for (int k = 0; k < 3; ++k) {
        WindowFixture::type(d.control(jadd, "Text1"), names[k]);
        WindowFixture::type(d.control(jadd, "Text2"), indexes[k]);
        d.click(jadd, "Command3");
    }
    d.click(jadd, "Command1");
    d.settle();
    ASSERT_EQ(f.session.countPlayers(), 3);
    EXPECT_EQ(stored(1).CourseHandicap, 14);  // 12.5 + 0.001 on slope 123, rounded
    EXPECT_EQ(stored(1).CourseNumber, 1);     // the course of the file they join

    // Their rounds, hole by hole, in the main window.
    scor->activate();
    ASSERT_EQ(d.control<QListWidget>(main, "List1")->count(), 3);
    // List order is alphabetical: BROWN and LEE both shoot 84 (BROWN 4-5, LEE 5-4 on the last
    // two holes), SMITH 102.
    const char* rounds[] = {"545465435564454645", "545465435564454654", "656576546675565765"};
    for (int k = 0; k < 3; ++k) d.typeRound(k, rounds[k]);
    EXPECT_EQ(f.prompter.beeps(), 3);  // hole 18 moves on to Save with a beep, once a round

    const PlayerRecord brown = stored(2);
    EXPECT_EQ(brown.PlayerName.trimmed(), "BROWN, ALICE");
    EXPECT_EQ(roundHalfEven(brown.GrossTotal), 84);
    EXPECT_GT(brown.GrossTotal, 84.0);  // the countback fraction is added
    EXPECT_EQ(brown.GamesPlayed, 1);
    EXPECT_EQ(brown.RoundScores[0], 84);
    EXPECT_EQ(brown.RoundDates[0].trimmed(), "12-20-26");
    EXPECT_FLOAT_EQ(brown.RoundDifferentials[0], 11.3f);  // (84 - 71.7) x 113 / 123

    // The printed Standard result, gross, individual: better finish first among equal 84s.
    scor->runCommand(MainWindow::Command::SortedScores);
    d.control<QRadioButton>(tsrt, "opt1_1")->setChecked(true);
    d.click(tsrt, "cmd1");
    d.settle();
    const QString text = d.printedText();
    EXPECT_TRUE(text.contains("PARVANE ~ BY BRACKWELL STANDARD  INDIVIDUAL  12-20-2026"))
        << text.toStdString();
    const qsizetype smith = text.indexOf("SMITH, JOHN"), brownAt = text.indexOf("BROWN, ALICE"),
                    lee = text.indexOf("LEE, SAM");
    ASSERT_GE(smith, 0);
    ASSERT_GE(brownAt, 0);
    ASSERT_GE(lee, 0);
    // Equal 84s: LEE's 4 on the last hole beats BROWN's 5.
    EXPECT_LT(lee, brownAt);
    EXPECT_LT(brownAt, smith);
}

}  // namespace
}  // namespace parvane
