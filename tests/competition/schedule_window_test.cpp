#include "competition/schedule_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/main_window.h"
#include "results/engine_dispatch.h"
#include "results/selection_window.h"
#include "support/ui/pdf_text.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

const QString kTitle = QStringLiteral("Schedule");

class ScheduleWindowTest : public ::testing::Test {
protected:
    void open() {
        w = new ScheduleWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        QApplication::processEvents();
    }
    void TearDown() override { f.prompter.verify(); }
    void click(const char* name) { f.child<QPushButton>(w, name)->click(); }
    void setDate(const QDate& d) { f.child<QDateEdit>(w, "NightDate")->setDate(d); }
    QTableWidget* nights() { return f.child<QTableWidget>(w, "Nights"); }
    QString cell(int row, int column) {
        const QTableWidgetItem* item = nights()->item(row, column);
        return item ? item->text() : QString();
    }
    Schedule onDisk() { return readSchedule(f.session).schedule; }

    test::WindowFixture f;
    ScheduleWindow* w = nullptr;
};

// A season as an organiser makes it: a date marked off, a night every week with its format,
// the groups paired, one night's notes changed and another deleted; each step is in the file
// at once.
TEST_F(ScheduleWindowTest, ASeasonIsGeneratedEditedAndKept) {
    open();
    setDate(QDate(2027, 5, 18));
    click("SkipDate");
    EXPECT_EQ(f.child<QListWidget>(w, "SkippedDates")->count(), 1);

    setDate(QDate(2027, 5, 4));
    f.child<QComboBox>(w, "BasisBox")->setCurrentIndex(1);   // Net
    f.child<QComboBox>(w, "FormatBox")->setCurrentIndex(5);  // Best Ball
    f.child<QComboBox>(w, "GroupingBox")->setCurrentIndex(1);
    click("AddFormat");
    // A format the sort window runs nothing for is not offered for the night.
    f.child<QComboBox>(w, "FormatBox")->setCurrentIndex(2);    // Skins
    f.child<QComboBox>(w, "GroupingBox")->setCurrentIndex(4);  // Season Points
    ASSERT_FALSE(nothingRunsText({Format::Skins, Basis::Net, Grouping::SeasonPoints}).empty());
    f.prompter.expect(
        QString::fromStdString(nothingRunsText({Format::Skins, Basis::Net, Grouping::SeasonPoints})), kTitle,
        Buttons::Ok, Icon::Exclamation, Answer::Ok);
    click("AddFormat");
    EXPECT_EQ(f.child<QListWidget>(w, "NightFormats")->count(), 1);
    f.child<QSpinBox>(w, "Weeks")->setValue(4);
    click("Generate");
    ASSERT_EQ(nights()->rowCount(), 3);
    EXPECT_EQ(cell(2, 1), "2027-05-25");
    EXPECT_EQ(cell(0, 3), "Net Best Ball Group Totals");

    auto* groups = f.child<QSpinBox>(w, "Groups");
    groups->setValue(4);
    EXPECT_EQ(cell(0, 4), "1 v 2, 3 v 4");
    EXPECT_EQ(cell(2, 4), "1 v 3, 2 v 4");
    EXPECT_EQ(onDisk().groups, 4);
    ASSERT_EQ(onDisk().nights.size(), 3u);

    nights()->setCurrentCell(1, 0);
    EXPECT_EQ(f.child<QDateEdit>(w, "NightDate")->date(), QDate(2027, 5, 11));
    f.child<QLineEdit>(w, "NightNotes")->setText("Shotgun start");
    click("ChangeNight");
    EXPECT_EQ(onDisk().nights[1].notes, "Shotgun start");
    EXPECT_EQ(onDisk().nights[1].formats.size(), 1u);

    // Adding a second night on a date is refused: the picked one is changed instead.
    f.prompter.expect(QStringLiteral("The schedule has a night on 2027-05-11 already. Pick it and use Change "
                                     "Night to change it."),
                      kTitle, Buttons::Ok, Icon::Exclamation, Answer::Ok);
    click("AddNight");
    EXPECT_EQ(onDisk().nights.size(), 3u);

    // Making the season again asks first, and keeps what was typed for a date it keeps.
    f.prompter.expect(
        QStringLiteral("Make the season's nights again, every week for 4 weeks from 2027-05-11? "
                       "Nights on other dates are deleted; a night already on one of the dates "
                       "keeps its course, formats and notes."),
        Prompter::attention(), Buttons::YesNo, Icon::Question, Answer::Yes);
    click("Generate");
    ASSERT_EQ(onDisk().nights.size(), 3u);  // 05-18 skipped
    EXPECT_EQ(onDisk().nights[0].notes, "Shotgun start");
    EXPECT_EQ(scheduleDate(onDisk().nights[2].date), "2027-06-01");

    nights()->setCurrentCell(2, 0);
    f.prompter.expect(QStringLiteral("Delete the night of 2027-06-01 from the schedule?"),
                      Prompter::attention(), Buttons::YesNo, Icon::Question, Answer::Yes);
    click("DeleteNight");
    EXPECT_EQ(onDisk().nights.size(), 2u);
    EXPECT_EQ(nights()->rowCount(), 2);
}

// A schedule that cannot be written says so, and the window goes on showing the file.
TEST_F(ScheduleWindowTest, AFailedWriteIsToldAndNothingIsShownAsKept) {
    std::filesystem::create_directory(f.session.resolve(kScheduleFileName));  // in the way of the file
    open();
    setDate(QDate(2027, 5, 4));
    f.prompter.expect(QStringLiteral("The schedule could not be written to Schedule.txt (is the disk full or "
                                     "read-only?). It is as it was before this change."),
                      kTitle, Buttons::Ok, Icon::Exclamation, Answer::Ok);
    click("AddNight");
    EXPECT_EQ(nights()->rowCount(), 0);
    EXPECT_TRUE(w->schedule().nights.empty());
}

// A file of that name the program did not write is the user's: it is said so and kept.
TEST_F(ScheduleWindowTest, AnotherProgramsFileIsNeverWrittenOver) {
    std::ofstream(f.session.resolve(kScheduleFileName)) << "my own notes\n";
    const QString told = QStringLiteral(
        "The file Schedule.txt in the league folder is not a schedule this program "
        "wrote, so no schedule is kept there. Move or rename that file to make one.");
    f.prompter.expect(told, kTitle, Buttons::Ok, Icon::Exclamation, Answer::Ok);
    open();
    f.prompter.expect(told, kTitle, Buttons::Ok, Icon::Exclamation, Answer::Ok);
    click("AddNight");
    std::ifstream kept(f.session.resolve(kScheduleFileName));
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "my own notes");
    EXPECT_EQ(nights()->rowCount(), 0);
}

TEST_F(ScheduleWindowTest, TheCalendarIsWrittenWhereTheUserChose) {
    Schedule s = generateWeekly({}, Date{2027, 5, 4}, 3, 0, {});
    s.groups = 3;
    ASSERT_TRUE(writeSchedule(f.session, s));
    open();
    const std::filesystem::path ics = f.folder.path() / "Season";
    f.saveDialog.answer(QString::fromStdString(ics.string()));
    click("Calendar");
    std::ifstream in(ics.string() + ".ics", std::ios::binary);
    ASSERT_TRUE(in) << "no calendar written";
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().substr(0, 17), "BEGIN:VCALENDAR\r\n");
    EXPECT_NE(text.str().find("DTSTART:20270518T180000\r\n"), std::string::npos);
    EXPECT_NE(text.str().find("DESCRIPTION:Pairings: 1 v 2\\, 3 bye\r\n"), std::string::npos);
}

// Print goes through the preview to the printer chosen, night by night with its pairings.
TEST_F(ScheduleWindowTest, PrintShowsThePreviewAndPrintsTheNights) {
    Schedule s = generateWeekly({}, Date{2027, 5, 4}, 3, 0, {});
    s.groups = 4;
    ASSERT_TRUE(writeSchedule(f.session, s));
    open();
    f.printDialogs.setPreview(true);
    click("Print");
    EXPECT_EQ(f.printDialogs.previewsShown(), 1);
    const QString text = test::pdfText(f.printDialogs.path());
    EXPECT_TRUE(text.contains(QStringLiteral("SCHEDULE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2027-05-18"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 v 3, 2 v 4"))) << text.toStdString();
}

// On the days just after a scheduled night, score entry offers that night's date and the
// selection window its first format, over the choice kept from before.
TEST_F(ScheduleWindowTest, ScoreEntryAndTheSelectionFollowTheNight) {
    Schedule s;
    const Selection bestBall{Format::BestBall, Basis::Net, Grouping::GroupTotals};
    s.nights = {{Date{2026, 12, 17}, 0, {bestBall}, ""}};
    ASSERT_TRUE(writeSchedule(f.session, s));
    {
        MainWindow scor(f.ctx);
        EXPECT_EQ(f.child<QDateEdit>(&scor, "RoundDate")->date(), QDate(2026, 12, 17));
    }
    auto* tsrt = new SelectionWindow(f.ctx);
    f.windows.adopt(tsrt);
    EXPECT_EQ(f.session.selection, bestBall);

    // Without a night in the week before, today stands.
    s.nights = {{Date{2026, 12, 13}, 0, {bestBall}, ""}};
    ASSERT_TRUE(writeSchedule(f.session, s));
    MainWindow scor(f.ctx);
    EXPECT_EQ(f.child<QDateEdit>(&scor, "RoundDate")->date(), QDate(2026, 12, 20));
}

}  // namespace
}  // namespace parvane
