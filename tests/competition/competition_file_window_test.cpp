#include "competition/competition_file_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/scor_window.h"
#include "competition/competition_files.h"
#include "courses/course_rules.h"
#include "courses/course_settings_window.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

using test::WindowFixture;

class CompetitionFileWindowTest : public ::testing::Test {
protected:
    CompetitionFileWindowTest() {
        for (const char* name : {"PINES", "HILLS", "DUNES"}) {
            CourseRecord r = blankCourseRecord();
            r.CourseName.set(name);
            EXPECT_TRUE(f.session.coursesFile.append(r));
        }
        f.session.countCourses();
    }
    void makeFile(const std::string& name, int players, std::int16_t course) {
        RecordFile<PlayerRecord> file;
        ASSERT_TRUE(file.open(f.folder / name));
        for (int i = 1; i <= players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i));
            p.InPlay.set("Y");
            p.CourseNumber = course;
            p.HandicapIndex = 10.4f + static_cast<float>(i);
            p.GrossTotal = 85 - 0.0001 * i;
            ASSERT_TRUE(file.append(p));
        }
    }
    void open() {
        w = new CompetitionFileWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        QApplication::processEvents();
    }
    QComboBox* courses() { return f.child<QComboBox>(w, "Combo1"); }
    QLabel* chosen() { return f.child<QLabel>(w, "Panel3D1"); }
    QLineEdit* name() { return f.child<QLineEdit>(w, "Text1"); }
    QStringList files() {
        QStringList l;
        auto* list = f.child<QListWidget>(w, "File1");
        for (int i = 0; i < list->count(); ++i) l << list->item(i)->text();
        return l;
    }
    void typeName(const QString& text) {
        name()->clear();
        WindowFixture::type(name(), text);
        WindowFixture::leave(name());
    }
    bool isOpen() {
        QApplication::processEvents();
        return f.windows.find("tfil") != nullptr;
    }
    int selectedCourse() { return Session::recordNumberOfLine(courses()->currentText().toStdString()); }

    WindowFixture f;
    CompetitionFileWindow* w = nullptr;
};

TEST_F(CompetitionFileWindowTest, ContinueOnAFileWithPlayersTiesEveryRecordToTheSetting) {
    makeFile("league.rec", 12, 1);
    makeFile("OTHER.REC", 1, 1);
    ScorWindow scor(f.ctx);
    open();
    EXPECT_EQ(files(), (QStringList{"league.rec", "OTHER.REC"}));
    // Sorted: DUNES (3), HILLS (2), PINES (1); the first is selected.
    EXPECT_EQ(selectedCourse(), 3);
    EXPECT_EQ(f.session.CurrentCourseNumber, 3);

    w->clickFile("league.rec");
    EXPECT_EQ(chosen()->text(), "league.rec");
    EXPECT_EQ(selectedCourse(), 1);
    EXPECT_EQ(f.session.CurrentCourseNumber, 1);
    EXPECT_EQ(f.session.course.CourseName.trimmed(), "PINES");

    courses()->setCurrentIndex(1);
    w->selectCourse(1);  // HILLS
    auto expected = f.folder.bytes("league.rec");
    for (int i = 0; i < 12; ++i) expected[i * 1346 + 36] = 2;
    // Another setting than the file's own: the move is asked, naming the file, and No keeps it.
    const QString move = "league.rec is played on PINES. Move league.rec and its 12 players to HILLS?";
    f.prompter.expect(move, "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(selectedCourse(), 1);
    EXPECT_NE(f.folder.bytes("league.rec"), expected);

    courses()->setCurrentIndex(1);
    w->selectCourse(1);
    f.prompter.expect(move, "Attention", Buttons::YesNo, Icon::Question, Answer::Yes);
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_TRUE(f.prompter.done());

    EXPECT_EQ(f.folder.bytes("league.rec"), expected);
    EXPECT_EQ(f.session.CompetitionPath, "league.rec");
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);
    EXPECT_TRUE(scor.isLoaded());
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(f.child<QLabel>(&scor, "SSPanel1_2")->text(), "League.rec");
    EXPECT_EQ(f.child<QLabel>(&scor, "SSPanel1_3")->text(), "Hills");
    EXPECT_EQ(f.child<QListWidget>(&scor, "List1")->count(), 12);
}

TEST_F(CompetitionFileWindowTest, ClickingAnEmptyFileKeepsTheCourse) {
    makeFile("EMPTY.REC", 0, 0);
    makeFile("GONE.REC", 1, 9);  // tied to a setting that no longer exists
    open();
    courses()->setCurrentIndex(1);
    w->selectCourse(1);
    w->clickFile("EMPTY.REC");
    EXPECT_EQ(selectedCourse(), 2);
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);
    EXPECT_TRUE(f.session.competitionFile.isOpen());
    w->clickFile("GONE.REC");
    EXPECT_EQ(selectedCourse(), 2);
    EXPECT_EQ(f.session.CurrentCourseNumber, 9);
}

// The evening after: a file created empty on PINES, while DUNES sorts first, is opened again
// by a program started afresh, and comes back on PINES with nothing asked or rewritten.
TEST_F(CompetitionFileWindowTest, AFileCreatedEmptyKeepsItsCourseAcrossARestart) {
    open();
    courses()->setCurrentIndex(2);
    w->selectCourse(2);  // PINES
    typeName("TUESDAY");
    f.child<QPushButton>(w, "Cmd3")->click();
    ASSERT_FALSE(isOpen());
    ASSERT_EQ(f.folder.size("TUESDAY.REC"), 0u);

    Session again(f.folder.path(), f.clock);
    ASSERT_TRUE(again.OpenDataFiles().ok());
    AppContext ctx{again, f.prompter, f.printDialogs, f.windows};
    auto* next = new CompetitionFileWindow(ctx);
    f.windows.adopt(next);
    next->show();
    QApplication::processEvents();
    auto* combo = f.child<QComboBox>(next, "Combo1");
    EXPECT_EQ(Session::recordNumberOfLine(combo->currentText().toStdString()), 3);  // DUNES, first
    next->clickFile("TUESDAY.REC");
    EXPECT_EQ(Session::recordNumberOfLine(combo->currentText().toStdString()), 1);
    EXPECT_EQ(again.CurrentCourseNumber, 1);
    f.child<QPushButton>(next, "Cmd3")->click();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(again.CurrentCourseNumber, 1);
    EXPECT_EQ(courseOfFile(f.folder / "TUESDAY.REC").number, 1);
}

TEST_F(CompetitionFileWindowTest, ContinueOnANewName) {
    makeFile("JUNE.REC", 2, 1);
    ScorWindow scor(f.ctx);
    open();
    struct Case {
        const char* typed;
        const char* box;
        const char* title;
        Buttons buttons;
    };
    const Case refused[] = {
        // An absent name is no name at all: the first question catches it.
        {"0ABC", "No File Selected. Exit Anyway?", "Attention", Buttons::YesNo},
        {"june", "Filename In Use", "", Buttons::Ok},
        {"A/../../B", "Bad Filename! A file name may not contain \"/\" or \"\\\".", "", Buttons::Ok},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        typeName(c.typed);
        f.prompter.expect(c.box, c.title, c.buttons,
                          c.buttons == Buttons::Ok ? Icon::Exclamation : Icon::Question,
                          c.buttons == Buttons::Ok ? Answer::Ok : Answer::No);
        f.child<QPushButton>(w, "Cmd3")->click();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(name()->text().isEmpty(), QString(c.box) == "Filename In Use");
        EXPECT_EQ(files(), QStringList{"JUNE.REC"});
        EXPECT_TRUE(isOpen());
        EXPECT_FALSE(scor.isLoaded());
    }

    typeName("abc.rec");
    EXPECT_EQ(name()->text(), "ABC.REC");
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_TRUE(f.folder.exists("ABC.REC"));
    EXPECT_EQ(f.folder.size("ABC.REC"), 0u);
    EXPECT_EQ(f.session.CompetitionPath, "ABC.REC");
    EXPECT_EQ(f.session.CurrentCourseNumber, 3);
    EXPECT_TRUE(f.session.competitionFile.isOpen());
    EXPECT_TRUE(scor.isLoaded());
    EXPECT_FALSE(isOpen());
}

TEST_F(CompetitionFileWindowTest, ATypedNameIsListedOnceAndCanBeDeletedAgain) {
    const std::pair<QString, QString> cases[] = {
        {"Tuesday League", "TUESDAY.REC"},
        {"jos\u00E9", "JOS\u00C9.REC"},
        {"1.A.BC", "1..REC"},
    };
    ScorWindow scor(f.ctx);
    for (const auto& [typed, listed] : cases) {
        SCOPED_TRACE(typed.toStdString());
        open();
        name()->setFocus();
        // QTest types ASCII only: the keys go in as the keyboard sends them.
        for (QChar ch : typed) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(name(), &key);
        }
        WindowFixture::leave(name());
        f.child<QPushButton>(w, "Cmd3")->click();
        ASSERT_FALSE(isOpen());
        // One file, named on disk as the list names it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.folder.path()),
                                std::filesystem::directory_iterator()),
                  4);  // with Settings.fpl, Courses.fpl and the file's course sidecar
        EXPECT_TRUE(std::filesystem::exists(f.folder.path() / listed.toStdString()));

        open();
        EXPECT_EQ(files(), QStringList{listed});
        w->clickFile(listed);
        f.prompter.expect(QStringLiteral("Are You Sure You Want To Delete %1?").arg(listed), "Attention!",
                          Buttons::YesNo, Icon::Critical, Answer::Yes);
        f.child<QPushButton>(w, "Cmd2")->click();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_TRUE(files().isEmpty());
        EXPECT_TRUE(chosen()->text().isEmpty());
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CompetitionFileWindowTest, ATypedNameWinsOverAFileClickedBefore) {
    makeFile("LEAGUE.REC", 3, 1);
    const auto before = f.folder.bytes("LEAGUE.REC");
    open();
    w->clickFile("LEAGUE.REC");
    typeName("SPRINGLEAGUE");
    EXPECT_TRUE(chosen()->text().isEmpty());
    EXPECT_FALSE(f.session.competitionFile.isOpen());
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_TRUE(f.folder.exists("SPRINGLE.REC"));
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), before);
}

TEST_F(CompetitionFileWindowTest, ExitAnywayQuestions) {
    open();
    f.prompter.expect("No File Selected. Exit Anyway?", "Attention", Buttons::YesNo, Icon::Question,
                      Answer::No);
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_TRUE(isOpen());
    f.prompter.expect("No File Selected. Exit Anyway?", "Attention", Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_FALSE(isOpen());

    // No course setting left (all deleted meanwhile).
    f.session.coursesFile.close();
    f.folder.write("Courses.fpl", {});
    EXPECT_TRUE(f.session.coursesFile.open(f.folder / "Courses.fpl"));
    open();
    typeName("NEW");
    f.prompter.expect("No Course Setting. Exit Anyway?", "Attention", Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(f.folder.exists("NEW.REC"));
}

TEST_F(CompetitionFileWindowTest, DeleteTheChosenFile) {
    makeFile("OLD.REC", 1, 1);
    makeFile("KEEP.REC", 1, 1);
    open();
    f.child<QPushButton>(w, "Cmd2")->click();  // nothing chosen: no question
    w->clickFile("OLD.REC");
    f.prompter.expect("Are You Sure You Want To Delete OLD.REC?", "Attention!", Buttons::YesNo,
                      Icon::Critical, Answer::No);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_TRUE(f.folder.exists("OLD.REC"));
    f.prompter.expect("Are You Sure You Want To Delete OLD.REC?", "Attention!", Buttons::YesNo,
                      Icon::Critical, Answer::Yes);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_FALSE(f.folder.exists("OLD.REC"));
    EXPECT_TRUE(chosen()->text().isEmpty());
    EXPECT_TRUE(f.session.CompetitionPath.empty());
    EXPECT_EQ(files(), QStringList{"KEEP.REC"});
}

TEST_F(CompetitionFileWindowTest, EscClosesTheCourseSettingsToo) {
    open();
    f.windows.setFactory("tcrs", [](AppContext& c) { return new CourseSettingsWindow(c); });
    ASSERT_NE(f.windows.open("tcrs"), nullptr);
    QTest::keyClick(f.child<QListWidget>(w, "File1"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find("tfil"), nullptr);
    EXPECT_EQ(f.windows.find("tcrs"), nullptr);
}

}  // namespace
}  // namespace parvane
