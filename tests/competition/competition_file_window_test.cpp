/*
 * Drives the window in which a competition file is picked, created, tied to a course setting or
 * deleted, and checks the folder, the session and the main window afterwards. The fixture stores
 * three courses, makeFile() adds competition files, and open() shows the window on them. A test
 * then clicks a file or types a name, queues the expected questions on f.prompter and presses Cmd3
 * to continue or Cmd2 to delete. The window works on the session's CompetitionPath,
 * CurrentCourseNumber and open competitionFile, so many checks read those as well as the boxes on
 * screen.
 */
#include "competition/competition_file_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "competition/competition_files.h"
#include "courses/course_rules.h"
#include "courses/course_settings_window.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

using test::WindowFixture;

class CompetitionFileWindowTest : public ::testing::Test {
protected:
    // Record numbers follow the order of appending: PINES 1, HILLS 2, DUNES 3. The combo box sorts
    // by name, so its index 0 is record 3 and its index 2 is record 1. EXPECT_TRUE is used because
    // ASSERT_TRUE returns from its function with a value, which a constructor does not allow.
    CompetitionFileWindowTest() {
        for (const char* name : {"PINES", "HILLS", "DUNES"}) {
            CourseRecord r = blankCourseRecord();
            r.CourseName.set(name);
            EXPECT_TRUE(f.session.coursesFile.append(r));
        }
        f.session.countCourses();
    }
    // Uses a RecordFile of its own, gone at the closing brace, so that the session has not chosen
    // the file yet. With 0 players the loop is skipped and the file stays without records.
    void makeFile(const std::string& name, int players, std::int16_t course) {
        RecordFile<PlayerRecord> file;
        ASSERT_TRUE(file.open(f.folder / name));
        for (int i = 1; i <= players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i));
            p.InPlay.set("Y");
            p.CourseNumber = course;
            // The index and the total differ from record to record, so a byte comparison also
            // catches records that were swapped or rewritten with rounded values.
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
    // Takes the record number out of the line's text, since the position in the sorted list is a
    // different number.
    int selectedCourse() { return Session::recordNumberOfLine(courses()->currentText().toStdString()); }

    WindowFixture f;
    CompetitionFileWindow* w = nullptr;
};

TEST_F(CompetitionFileWindowTest, ContinueOnAFileWithPlayersTiesEveryRecordToTheSetting) {
    makeFile("league.rec", 12, 1);
    makeFile("OTHER.REC", 1, 1);
    MainWindow scor(f.ctx);
    open();
    // league.rec comes before OTHER.REC because the sort ignores case; by character code the
    // capital O would be first.
    EXPECT_EQ(files(), (QStringList{"league.rec", "OTHER.REC"}));
    // Sorted: DUNES (3), HILLS (2), PINES (1); the first is selected.
    EXPECT_EQ(selectedCourse(), 3);
    EXPECT_EQ(f.session.CurrentCourseNumber, 3);

    w->clickFile("league.rec");
    EXPECT_EQ(chosen()->text(), "league.rec");
    EXPECT_EQ(selectedCourse(), 1);
    EXPECT_EQ(f.session.CurrentCourseNumber, 1);
    EXPECT_EQ(f.session.currentCourse().CourseName.trimmed(), "PINES");

    // In Qt, setCurrentIndex() from code does not count as a pick by the user, so selectCourse()
    // is called as well to run what a pick would do.
    courses()->setCurrentIndex(1);
    w->selectCourse(1);  // HILLS
    auto expected = f.folder.bytes("league.rec");
    // Builds the file as it must look after the move: records are 1346 bytes long and the low byte
    // of the course number is at offset 36, so the third record changes at 2 * 1346 + 36 = 2728,
    // from 1 to 2. Everything else has to stay the same to the byte.
    for (int i = 0; i < 12; ++i) expected[i * 1346 + 36] = 2;
    // Another setting than the file's own: the move is asked, naming the file, and No keeps it.
    const QString move = "league.rec is played on PINES. Move league.rec and its 12 players to HILLS?";
    f.prompter.expect(move, "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(selectedCourse(), 1);
    EXPECT_NE(f.folder.bytes("league.rec"), expected);

    // The No put the selection back to PINES, so HILLS has to be picked again before the second
    // try.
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
    // The main window shows both names with a capital first letter and the rest small: league.rec
    // as League.rec, HILLS as Hills.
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
    // EMPTY.REC has neither players nor a sidecar to name a course, so the pick of HILLS stands.
    EXPECT_EQ(selectedCourse(), 2);
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);
    EXPECT_TRUE(f.session.competitionFile.isOpen());
    w->clickFile("GONE.REC");
    EXPECT_EQ(selectedCourse(), 2);
    // Course 9 has no line in the combo box, so the box stays on HILLS while the session takes the
    // number from the file.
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
    // With zero bytes there is no player record to carry the course; it has to come back from the
    // sidecar.
    ASSERT_EQ(f.folder.size("TUESDAY.REC"), 0u);

    // A second Session on the same folder shares no memory with the first, so what it knows of
    // TUESDAY.REC comes from disk.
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
    MainWindow scor(f.ctx);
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
        // The box refuses such keys; Continue still refuses such a name however it got there.
        name()->setText(QString::fromLatin1(c.typed));
        WindowFixture::leave(name());
        // Icon and answer follow from the buttons: an Ok box is a plain refusal, while the Yes/No
        // box is answered No so that the window stays open for the next case.
        f.prompter.expect(c.box, c.title, c.buttons,
                          c.buttons == Buttons::Ok ? Icon::Exclamation : Icon::Question,
                          c.buttons == Buttons::Ok ? Answer::Ok : Answer::No);
        f.child<QPushButton>(w, "Cmd3")->click();
        EXPECT_TRUE(f.prompter.done());
        // Of the three, just the name in use empties the box; the other two names stay there as
        // typed.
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
    // No course was picked, so the new file goes to DUNES, record 3, which the window selected on
    // opening.
    EXPECT_EQ(f.session.CurrentCourseNumber, 3);
    EXPECT_TRUE(f.session.competitionFile.isOpen());
    EXPECT_TRUE(scor.isLoaded());
    EXPECT_FALSE(isOpen());
}

TEST_F(CompetitionFileWindowTest, ATypedNameIsListedOnceAndCanBeDeletedAgain) {
    // A name keeps eight characters before the extension and loses a blank at their end: "Tuesday
    // League" is cut to "TUESDAY " and gives TUESDAY.REC. Accented letters are turned into
    // capitals like the others.
    const std::pair<QString, QString> cases[] = {
        {"Tuesday League", "TUESDAY.REC"},
        {"jos\u00E9", "JOS\u00C9.REC"},
        {"f\u00EAte", "F\u00CATE.REC"},
        {"1.rec", "1.REC"},
    };
    MainWindow scor(f.ctx);
    for (const auto& [typed, listed] : cases) {
        SCOPED_TRACE(typed.toStdString());
        open();
        name()->setFocus();
        // QTest types ASCII only: the keys go in as the keyboard sends them.
        for (QChar ch : typed) {
            // The event carries key code 0, so the box has to take the character from the event's
            // text.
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
        f.prompter.expect(QStringLiteral("Delete %1? It holds no players.").arg(listed), "Attention!",
                          Buttons::YesNo, Icon::Critical, Answer::Yes);
        // Deleting at the end of each pass clears the file and its sidecar out of the folder;
        // otherwise the count of 4 would fail in the next pass.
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
    // Typing a new name drops the file clicked before, in the label and in the session, so
    // Continue creates a file and leaves LEAGUE.REC as it was. The name is cut to eight
    // characters, SPRINGLE.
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
    // The session's file is closed before its contents are emptied and opened again after, so that
    // the next window finds no courses.
    f.folder.write("Courses.fpl", {});
    EXPECT_TRUE(f.session.coursesFile.open(f.folder / "Courses.fpl"));
    open();
    // A typed name gets past the first question, so the missing course is what Continue asks
    // about; Yes closes the window without creating NEW.REC.
    typeName("NEW");
    f.prompter.expect("No Course Setting. Exit Anyway?", "Attention", Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(f.folder.exists("NEW.REC"));
}

// The question names the file and its players, Enter answers No, and the file goes to the
// trash, from where it can be got back. Nothing is chosen afterwards, so a second Delete
// and Enter cannot take the next file of the list.
TEST_F(CompetitionFileWindowTest, DeleteNamesTheFileAndPutsItInTheTrash) {
    makeFile("APRIL.REC", 12, 1);
    makeFile("LEAGUE.REC", 1, 1);
    makeFile("OLD.REC", 1, 1);
    const auto old = f.folder.bytes("APRIL.REC");
    open();
    auto* list = f.child<QListWidget>(w, "File1");
    f.child<QPushButton>(w, "Cmd2")->click();  // nothing chosen: no question
    // Picked with the keyboard, as the user does.
    list->setFocus();
    // With no current row, Down goes to the first one, and the session must follow the keyboard as
    // it does a click.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(f.session.CompetitionPath, "APRIL.REC");
    f.prompter.expect("Delete APRIL.REC and its 12 players?", "Attention!", Buttons::YesNo, Icon::Critical,
                      Answer::No);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);
    EXPECT_TRUE(f.folder.exists("APRIL.REC"));
    EXPECT_EQ(chosen()->text(), "APRIL.REC");

    f.prompter.expect("Delete APRIL.REC and its 12 players?", "Attention!", Buttons::YesNo, Icon::Critical,
                      Answer::Yes);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_FALSE(f.folder.exists("APRIL.REC"));
    ASSERT_TRUE(f.trash.holds("APRIL.REC"));
    EXPECT_EQ(f.trash.folder.bytes("APRIL.REC"), old);
    EXPECT_TRUE(chosen()->text().isEmpty());
    EXPECT_TRUE(f.session.CompetitionPath.empty());
    EXPECT_EQ(files(), (QStringList{"LEAGUE.REC", "OLD.REC"}));
    // Qt keeps the current row apart from the selection, so both must be empty; a current row left
    // behind would still mark one of the remaining files.
    EXPECT_EQ(list->currentItem(), nullptr);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    f.child<QPushButton>(w, "Cmd2")->click();  // nothing left chosen: no question, no deletion
    EXPECT_EQ(files(), (QStringList{"LEAGUE.REC", "OLD.REC"}));
}

// Where the desktop has no trash the file would be gone for good: that is asked on its own.
TEST_F(CompetitionFileWindowTest, WithoutATrashDeletingForGoodIsAskedFirst) {
    makeFile("OLD.REC", 1, 1);
    f.trash.available = false;
    open();
    w->clickFile("OLD.REC");
    f.prompter.expect("Delete OLD.REC and its 1 player?", "Attention!", Buttons::YesNo, Icon::Critical,
                      Answer::Yes);
    f.prompter.expect("OLD.REC Cannot Be Moved to the Trash. Delete It for Good?", "Attention!",
                      Buttons::YesNo, Icon::Critical, Answer::No);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);
    EXPECT_TRUE(f.folder.exists("OLD.REC"));
    EXPECT_EQ(f.session.CompetitionPath, "OLD.REC");
    EXPECT_TRUE(f.session.competitionFile.isOpen());  // still the chosen file

    f.prompter.expect("Delete OLD.REC and its 1 player?", "Attention!", Buttons::YesNo, Icon::Critical,
                      Answer::Yes);
    f.prompter.expect("OLD.REC Cannot Be Moved to the Trash. Delete It for Good?", "Attention!",
                      Buttons::YesNo, Icon::Critical, Answer::Yes);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_FALSE(f.folder.exists("OLD.REC"));
    EXPECT_TRUE(files().isEmpty());
}

// A file and its sidecars go to the trash as one set: when a sidecar cannot go, the file comes
// back from the trash and deleting for good is asked, which takes the whole set.
TEST_F(CompetitionFileWindowTest, ASidecarThatCannotGoToTheTrashKeepsItsFileBack) {
    makeFile("OLD.REC", 1, 1);
    f.folder.write("OLD.REC.course", std::vector<unsigned char>{'x'});
    f.folder.write("OLD.REC.whs", std::vector<unsigned char>{'y'});
    const auto old = f.folder.bytes("OLD.REC");
    // The trash refuses just the .whs sidecar, so the set cannot go as a whole and whatever had
    // already been moved must be brought back.
    f.trash.refused = {"OLD.REC.whs"};
    open();
    w->clickFile("OLD.REC");
    f.prompter.expect("Delete OLD.REC and its 1 player?", "Attention!", Buttons::YesNo, Icon::Critical,
                      Answer::Yes);
    f.prompter.expect("OLD.REC Cannot Be Moved to the Trash. Delete It for Good?", "Attention!",
                      Buttons::YesNo, Icon::Critical, Answer::No);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_EQ(f.folder.bytes("OLD.REC"), old);
    EXPECT_TRUE(f.folder.exists("OLD.REC.course"));
    EXPECT_TRUE(f.folder.exists("OLD.REC.whs"));
    // The trash must not keep copies either, or parts of the set would exist twice.
    EXPECT_FALSE(f.trash.holds("OLD.REC") || f.trash.holds("OLD.REC.course"));

    f.prompter.expect("Delete OLD.REC and its 1 player?", "Attention!", Buttons::YesNo, Icon::Critical,
                      Answer::Yes);
    f.prompter.expect("OLD.REC Cannot Be Moved to the Trash. Delete It for Good?", "Attention!",
                      Buttons::YesNo, Icon::Critical, Answer::Yes);
    f.child<QPushButton>(w, "Cmd2")->click();
    for (const char* name : {"OLD.REC", "OLD.REC.course", "OLD.REC.whs"})
        EXPECT_FALSE(f.folder.exists(name)) << name;

    // With a trash that takes them all, the three go there together.
    makeFile("NEW.REC", 1, 1);
    f.folder.write("NEW.REC.whs", std::vector<unsigned char>{'y'});
    f.trash.refused.clear();
    // The new files were written behind the open window, so its list has to be read again before
    // NEW.REC can be clicked.
    w->refreshFiles();
    w->clickFile("NEW.REC");
    f.prompter.expect("Delete NEW.REC and its 1 player?", "Attention!", Buttons::YesNo, Icon::Critical,
                      Answer::Yes);
    f.child<QPushButton>(w, "Cmd2")->click();
    EXPECT_TRUE(f.trash.holds("NEW.REC") && f.trash.holds("NEW.REC.whs"));
    EXPECT_FALSE(f.folder.exists("NEW.REC.whs"));
}

// The name box takes only what the file name keeps, and shows the file it will create.
TEST_F(CompetitionFileWindowTest, TheNameBoxTakesWhatTheFileNameKeepsAndShowsTheFile) {
    struct Case {
        QString typed;
        QString box;
        QString shown;
        int beeps;
    };
    // A beep is one refused key. "Wednesday Ladies League" has 23 characters and 8 are kept, which
    // leaves 15 beeps; "june.txt" keeps the dot but none of t, x, t, so 3. A leading 0 is refused,
    // while a leading 1 is accepted in the test of typed names.
    const Case cases[] = {
        {"Wednesday Ladies League", "WEDNESDA", "Creates WEDNESDA.REC", 15},
        {"june.txt", "JUNE.", "Creates JUNE.REC", 3},
        {"june.rec", "JUNE.REC", "Creates JUNE.REC", 0},
        {"june .rec", "JUNE REC", "Creates JUNE REC.REC", 1},  // no blank before the extension
        {"0abc", "ABC", "Creates ABC.REC", 1},
        {"a/b\\c", "ABC", "Creates ABC.REC", 2},
        {"f\u00EAte", "F\u00CATE", "Creates F\u00CATE.REC", 0},
        {"a\u0141b", "AB", "Creates AB.REC", 1},  // a letter the stored name cannot hold
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        name()->clear();
        // The beep count runs on from case to case, so it is set back before typing.
        f.prompter.resetBeeps();
        name()->setFocus();
        for (QChar ch : c.typed) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(name(), &key);
        }
        EXPECT_EQ(name()->text(), c.box);
        EXPECT_EQ(f.child<QLabel>(w, "Label3")->text(), c.shown);
        EXPECT_EQ(f.prompter.beeps(), c.beeps);
    }
    // What Continue creates is what was shown.
    name()->clear();
    // Typed once more in full and continued without leaving the box first, the name must still
    // give the file that the label promised.
    WindowFixture::type(name(), "Wednesday Ladies League");
    f.child<QPushButton>(w, "Cmd3")->click();
    EXPECT_TRUE(f.folder.exists("WEDNESDA.REC"));
}

TEST_F(CompetitionFileWindowTest, EscClosesTheCourseSettingsToo) {
    open();
    f.windows.setFactory("tcrs", [](AppContext& c) { return new CourseSettingsWindow(c); });
    // Stops here if the second window did not open, as the last check would then pass without
    // testing anything.
    ASSERT_NE(f.windows.open("tcrs"), nullptr);
    QTest::keyClick(f.child<QListWidget>(w, "File1"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find("tfil"), nullptr);
    EXPECT_EQ(f.windows.find("tcrs"), nullptr);
}

}  // namespace
}  // namespace parvane
