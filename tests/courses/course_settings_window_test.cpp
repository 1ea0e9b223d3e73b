#include "courses/course_settings_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "courses/course_rules.h"
#include "support/core/league_file.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

using test::WindowFixture;

class CourseSettingsWindowTest : public ::testing::Test {
protected:
    void open() {
        w = new CourseSettingsWindow(f.ctx);
        f.windows.adopt(w);
        w->show();  // the first showing runs the activation steps
        QApplication::processEvents();
    }
    void addStored(const std::string& name, std::int16_t par) {
        CourseRecord r = blankCourseRecord();
        r.CourseName.set(name);
        r.Pars.fill(par);
        r.TotalPar = static_cast<std::int16_t>(18 * par);
        // Whole, so that it can be saved again after an edit.
        for (std::size_t i = 0; i < 18; ++i) r.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
        r.Ratings = {35.6f, 35.6f, 71.2f};
        r.Slopes = {113, 113, 113};
        ASSERT_TRUE(f.session.coursesFile.append(r));
    }
    // A competition file of one player tied to setting `course`.
    void addFile(const std::string& name, std::int16_t course) {
        RecordFile<PlayerRecord> file;
        ASSERT_TRUE(file.open(f.folder / name));
        PlayerRecord p = blankPlayerRecord();
        p.CourseNumber = course;
        EXPECT_TRUE(file.append(p));
    }
    QLineEdit* box(const QString& name) { return f.child<QLineEdit>(w, name); }
    void typeAndLeave(const QString& name, const QString& keys) {
        QLineEdit* b = box(name);
        b->clear();
        WindowFixture::type(b, keys);
        WindowFixture::leave(b);
    }
    void typeName(const QString& name) {
        WindowFixture::type(box("Text4"), name);
        WindowFixture::leave(box("Text4"));
    }
    void enterFullCourse() {
        for (int i = 0; i < 18; ++i) {
            typeAndLeave(QStringLiteral("Text1_%1").arg(i), i % 6 == 0 ? "5" : "4");
            typeAndLeave(QStringLiteral("Text2_%1").arg(i), QString::number(i + 1));
        }
        typeAndLeave("Text3_0", "35.6");
        typeAndLeave("Text3_1", "121");
        typeAndLeave("Text3_2", "36.1");
        typeAndLeave("Text3_3", "124");
    }
    CourseRecord stored(int n) {
        CourseRecord r;
        EXPECT_TRUE(f.session.coursesFile.read(n, r));
        return r;
    }
    void click(const QString& name) { f.child<QPushButton>(w, name)->click(); }
    QComboBox* list() { return f.child<QComboBox>(w, "Combo1"); }

    WindowFixture f;
    CourseSettingsWindow* w = nullptr;
};

TEST_F(CourseSettingsWindowTest, AddsAndSavesANewSettingOnAnEmptyFile) {
    open();
    EXPECT_EQ(list()->count(), 0);
    typeName("links");
    EXPECT_EQ(box("Text4")->text(), "LINKS");
    enterFullCourse();
    EXPECT_EQ(box("Text1_18")->text(), "75");
    // The ratings of the nines are added, 35.6 + 36.1 = 71.7, but the slopes are averaged: (121 +
    // 124) / 2 = 122.5, shown as 123, so this half goes up.
    EXPECT_EQ(box("Text3_4")->text(), "71.7");
    EXPECT_EQ(box("Text3_5")->text(), "123");
    click("cmd5");

    // One record takes 117 bytes, so the size shows that exactly one was written.
    ASSERT_EQ(f.folder.size("Courses.fpl"), 117u);
    CourseRecord r = stored(1);
    // The name is stored at a fixed width of 25 characters: the five of LINKS and 20 spaces of
    // padding.
    EXPECT_EQ(r.CourseName.raw(), "LINKS" + std::string(20, ' '));
    EXPECT_EQ(r.TotalPar, 75);
    EXPECT_EQ(r.Pars[0], 5);
    EXPECT_EQ(r.Pars[1], 4);
    EXPECT_EQ(r.HandicapHoles[17], 18);
    EXPECT_FLOAT_EQ(r.Ratings[2], 71.7f);
    EXPECT_EQ(r.Slopes, (std::array<std::int16_t, 3>{121, 124, 123}));

    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->currentIndex(), -1);
    EXPECT_TRUE(box("Text4")->text().isEmpty());
    // Kept as the start of the next setting, and shown as such.
    EXPECT_EQ(w->entries().pars[0], 5);
    EXPECT_EQ(box("Text1_0")->text(), "5");
}

// After a save the boxes keep their values for the next setting. This test proves that boxes and
// kept entries agree, so that saving again under another name gives the same record, including the
// slope that was left blank.
TEST_F(CourseSettingsWindowTest, TheNextSettingStartsFromWhatTheBoxesShow) {
    open();
    typeName("FIRST");
    enterFullCourse();
    typeAndLeave("Text3_3", "");  // the back nine without a slope: stored as 113
    click("cmd5");
    const CourseRecord first = stored(1);
    ASSERT_EQ(first.Slopes[1], 113);

    // Every box shows what the next setting starts from.
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(box(QStringLiteral("Text1_%1").arg(i))->text(), QString::number(first.Pars[i])) << i;
        EXPECT_EQ(box(QStringLiteral("Text2_%1").arg(i))->text(), QString::number(first.HandicapHoles[i]))
            << i;
    }
    EXPECT_EQ(box("Text3_0")->text(), "35.6");
    EXPECT_EQ(box("Text3_1")->text(), "121");
    EXPECT_TRUE(box("Text3_3")->text().isEmpty());  // as typed; a save stores 113 again

    // Walking over the boxes (as Tab does) takes back exactly what they show, and No to the
    // question stores it at once under the new name.
    for (int i = 0; i < 18; ++i) WindowFixture::leave(box(QStringLiteral("Text1_%1").arg(i)));
    for (int i = 0; i < 18; ++i) WindowFixture::leave(box(QStringLiteral("Text2_%1").arg(i)));
    // All six rating and slope boxes are left, the two worked-out ones among them, so that passing
    // through those must not change the values either.
    for (int i = 0; i < 6; ++i) WindowFixture::leave(box(QStringLiteral("Text3_%1").arg(i)));
    // The name box is left with entries present, so the question comes. Save has already been used
    // in this window, so No also writes the record, without another click on cmd5.
    f.prompter.expect("Adding New Setting. Clear Entries?", "Attention", Buttons::YesNo, Icon::Question,
                      Answer::No);
    typeName("SECOND");
    EXPECT_TRUE(f.prompter.done());
    ASSERT_EQ(f.session.coursesFile.count(), 2);
    CourseRecord second = stored(2);
    EXPECT_EQ(second.CourseName.trimmed(), "SECOND");
    // The names are made equal so that the comparison of whole records covers every other field at
    // once.
    second.CourseName = first.CourseName;
    EXPECT_EQ(second, first);
}

TEST_F(CourseSettingsWindowTest, ANewNameAfterEntriesAsksToClearThem) {
    struct Case {
        Answer answer;
        bool savedBefore;
        int recordsAfter;
    };
    // Yes starts empty; No keeps the entries and, once Save was used, saves them at once.
    for (const Case c : {Case{Answer::Yes, true, 1}, Case{Answer::No, true, 2}, Case{Answer::No, false, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.answer) * 10 + c.savedBefore);
        WindowFixture g;
        auto* win = new CourseSettingsWindow(g.ctx);
        g.windows.adopt(win);
        win->show();
        auto* text4 = win->findChild<QLineEdit*>("Text4");
        auto* par = win->findChild<QLineEdit*>("Text1_9");
        if (c.savedBefore) {
            WindowFixture::type(text4, "FIRST");
            WindowFixture::leave(text4);  // nothing entered yet: no question
        }
        // A whole setting typed: every par, stroke index, nine rating and slope.
        auto typeIn = [&](const QString& name, const QString& keys) {
            auto* box = win->findChild<QLineEdit*>(name);
            WindowFixture::type(box, keys);
            WindowFixture::leave(box);
        };
        for (int i = 0; i < 18; ++i) {
            typeIn(QStringLiteral("Text1_%1").arg(i), "4");
            typeIn(QStringLiteral("Text2_%1").arg(i), QString::number(i + 1));
        }
        for (int i : {0, 2}) typeIn(QStringLiteral("Text3_%1").arg(i), "35.6");
        for (int i : {1, 3}) typeIn(QStringLiteral("Text3_%1").arg(i), "125");
        static_cast<void>(par);
        if (c.savedBefore) {
            win->findChild<QPushButton*>("cmd5")->click();
            ASSERT_EQ(g.session.coursesFile.count(), 1);
        }
        g.prompter.expect("Adding New Setting. Clear Entries?", "Attention", Buttons::YesNo, Icon::Question,
                          c.answer);
        WindowFixture::type(text4, "SECOND");
        WindowFixture::leave(text4);
        EXPECT_TRUE(g.prompter.done());
        EXPECT_EQ(g.session.coursesFile.count(), c.recordsAfter);
        EXPECT_EQ(win->entries().pars[9], c.answer == Answer::Yes ? 0 : 4);
        if (c.recordsAfter == 0)  // the entries kept were never saved
            g.prompter.expect("Save the entries typed in this setting?", "Save Entries?",
                              Buttons::YesNoCancel, Icon::Question, Answer::No);
        if (c.recordsAfter == 2) {
            CourseRecord r;
            EXPECT_TRUE(g.session.coursesFile.read(2, r));
            EXPECT_EQ(r.CourseName.trimmed(), "SECOND");
            EXPECT_EQ(r.Pars[9], 4);
        }
    }
}

// A name typed, the entries cleared, Save: nothing is stored, and the notice says what the
// setting still needs; the typed name stays.
TEST_F(CourseSettingsWindowTest, ASettingWithoutParsIsNotStoredAndSaysWhatIsMissing) {
    open();
    typeAndLeave("Text4", "oakmere white");
    f.prompter.expectNotice(
        "Setting Not Saved! It still needs the par of holes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
        "15, "
        "16, 17, 18 (3 to 6); a stroke index on every hole, each number once (1 to 18 over the course, or 1 "
        "to 9 "
        "within each nine); the total rating (20.0 to 90.0); the total slope (55 to 155).",
        "Attention");
    click("cmd5");
    f.prompter.verify();
    EXPECT_EQ(f.session.coursesFile.count(), 0);
    EXPECT_EQ(box("Text4")->text(), "OAKMERE WHITE");
}

TEST_F(CourseSettingsWindowTest, EditsTheLoadedSettingAndKeepsItsName) {
    addStored("PINES", 4);
    addStored("OAKS", 3);
    open();
    ASSERT_EQ(list()->count(), 2);
    EXPECT_TRUE(list()->itemText(0).startsWith("OAKS"));
    EXPECT_EQ(w->loadedSetting(), 2);  // the first line of the sorted list
    EXPECT_EQ(box("Text1_0")->text(), "3");
    EXPECT_EQ(box("Text3_1")->text(), "113");
    EXPECT_EQ(box("Text1_18")->text(), "54");  // the total par of the setting loaded
    EXPECT_FALSE(w->dirty());

    typeAndLeave("Text1_0", "5");
    EXPECT_TRUE(w->dirty());
    EXPECT_EQ(box("Text1_18")->text(), "56");
    EXPECT_EQ(f.child<QLabel>(w, "SavedNote")->text(), "");
    click("cmd5");
    EXPECT_EQ(f.child<QLabel>(w, "SavedNote")->text(), "Saved");  // the save went through
    CourseRecord r = stored(2);
    EXPECT_EQ(r.CourseName.trimmed(), "OAKS");
    EXPECT_EQ(r.Pars[0], 5);
    EXPECT_EQ(r.TotalPar, 56);
    EXPECT_EQ(w->loadedSetting(), 0);
    EXPECT_TRUE(box("Text1_1")->text().isEmpty());

    // Nothing is loaded any more: a second Save writes nothing.
    const auto bytes = f.folder.bytes("Courses.fpl");
    click("cmd5");
    EXPECT_EQ(f.folder.bytes("Courses.fpl"), bytes);

    // Loading the other one by clicking its line.
    list()->setCurrentIndex(1);
    w->loadSetting(1);
    EXPECT_EQ(w->loadedSetting(), 1);
    EXPECT_EQ(box("Text1_0")->text(), "4");
}

TEST_F(CourseSettingsWindowTest, FocusMovesAlongTheRows) {
    open();
    WindowFixture::type(box("Text1_0"), "4");
    EXPECT_EQ(w->focusWidget(), box("Text1_1"));
    WindowFixture::type(box("Text1_17"), "3");
    EXPECT_EQ(w->focusWidget(), box("Text2_0"));
    WindowFixture::type(box("Text2_0"), "1");
    EXPECT_EQ(w->focusWidget(), box("Text2_0"));  // may begin 10 to 18
    WindowFixture::type(box("Text2_0"), "2");
    EXPECT_EQ(w->focusWidget(), box("Text2_1"));
    WindowFixture::type(box("Text2_17"), "7");
    EXPECT_EQ(w->focusWidget(), box("Text3_0"));
    WindowFixture::type(box("Text1_5"), "a");
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_TRUE(box("Text1_5")->text().isEmpty());
    // Tab after a "1" goes on along the same row, then from the last par to the first
    // handicap hole and from the last handicap hole to the ratings.
    auto tabFrom = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
        return next->objectName().toStdString();
    };
    EXPECT_EQ(tabFrom(box("Text2_4")), "Text2_5");
    EXPECT_EQ(tabFrom(box("Text1_8")), "Text1_9");
    EXPECT_EQ(tabFrom(box("Text1_17")), "Text2_0");
    EXPECT_EQ(tabFrom(box("Text2_17")), "Text3_0");
    f.prompter.expect("Save the entries typed in this setting?", "Save Entries?", Buttons::YesNoCancel,
                      Icon::Question, Answer::No);
}

TEST_F(CourseSettingsWindowTest, ExitAsksOnlyForUnsavedTyping) {
    addStored("PINES", 4);
    open();
    typeAndLeave("Text1_2", "5");
    f.prompter.expect("", "Save Entries?", Buttons::YesNo, Icon::Question, Answer::Yes);
    click("cmd4");
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(stored(1).Pars[2], 5);
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find("tcrs"), nullptr);

    open();
    QTest::keyClick(box("Text1_2"), Qt::Key_Escape);  // nothing typed: no question
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find("tcrs"), nullptr);
}

// Escape and the close box ask before typed entries are thrown away: Yes saves them, No lets
// them go, Cancel keeps the window and what was typed. The value is still in its box when
// the key comes, so it is taken from there.
TEST_F(CourseSettingsWindowTest, EscapeAndTheCloseBoxAskBeforeTypingIsLost) {
    addStored("PINES", 4);
    const struct {
        const char* way;
        Answer answer;
        const char* typed;
        bool stays;
        int stored;
    } cases[] = {
        {"escape", Answer::Yes, "6", false, 6},   {"escape", Answer::No, "7", false, 6},
        {"escape", Answer::Cancel, "8", true, 6}, {"close", Answer::Yes, "3", false, 3},
        {"close", Answer::No, "5", false, 3},     {"close", Answer::Cancel, "7", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " " + c.typed);
        open();
        QLineEdit* par = box("Text1_2");
        par->clear();
        WindowFixture::type(par, c.typed);
        f.prompter.expect("Save the entries typed in this setting?", "Save Entries?", Buttons::YesNoCancel,
                          Icon::Question, c.answer);
        if (std::string(c.way) == "escape")
            QTest::keyClick(par, Qt::Key_Escape);
        else
            w->close();
        QApplication::processEvents();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(f.windows.find("tcrs") != nullptr, c.stays);
        EXPECT_EQ(stored(1).Pars[2], c.stored);
        if (c.stays) {
            EXPECT_EQ(par->text(), c.typed);
            // Leaving after all, without saving.
            f.prompter.expect("Save the entries typed in this setting?", "Save Entries?",
                              Buttons::YesNoCancel, Icon::Question, Answer::No);
            w->close();
            QApplication::processEvents();
            ASSERT_EQ(f.windows.find("tcrs"), nullptr);
        }
    }
}

TEST_F(CourseSettingsWindowTest, SaveRefusesPastMaxCourses) {
    addStored("ONLY", 4);
    // The limit is set to the number of settings already stored, so the next new one is the first
    // to go past it.
    f.session.settings.MaxCourses = 1;
    open();
    // The loaded setting's pars are there, so leaving the name box asks first.
    f.prompter.expect("Adding New Setting. Clear Entries?", "Attention", Buttons::YesNo, Icon::Question,
                      Answer::No);
    // No keeps the entries but writes nothing here, since Save has not been used in this window.
    // The limit is therefore met only at the click on cmd5.
    typeName("ANOTHER");
    f.prompter.expectNotice("Maximum Courses Exceeded", "Attention");
    click("cmd5");
    EXPECT_EQ(f.prompter.beeps(), 1);
    // Still the size of one record: the refusal comes before anything is written, and the typed
    // name stays in its box.
    EXPECT_EQ(f.folder.size("Courses.fpl"), 117u);
    EXPECT_EQ(box("Text4")->text(), "ANOTHER");
}

TEST_F(CourseSettingsWindowTest, DeleteAsksAndTellsWhichFilesLostTheirCourse) {
    addStored("AAA", 4);
    addStored("BBB", 4);
    addStored("CCC", 4);
    addFile("SPRING.REC", 2);
    addFile("JOS\u00C9.REC", 2);  // UTF-8 on disk
    addFile("summer.rec", 3);
    const QString users = QStringLiteral("JOS\u00C9.REC, SPRING.REC");
    open();
    list()->setCurrentIndex(-1);
    f.prompter.expectNotice("Select a Course", "Attention");
    click("cmd3");

    list()->setCurrentIndex(1);  // BBB, record 2
    f.prompter.expect("Delete Selected Course? BBB will be removed from Courses.fpl.", "Attention",
                      Buttons::OkCancel, Icon::Critical, Answer::Cancel);
    click("cmd3");
    EXPECT_EQ(f.session.coursesFile.count(), 3);

    // The files that use it are named before anything is deleted.
    const QString question =
        QStringLiteral("These competition files use the selected setting: %1. Delete it anyway?").arg(users);
    list()->setCurrentIndex(1);
    f.prompter.expect("Delete Selected Course? BBB will be removed from Courses.fpl.", "Attention",
                      Buttons::OkCancel, Icon::Critical, Answer::Ok);
    f.prompter.expect(question, "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    click("cmd3");
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);  // Enter keeps the setting
    EXPECT_EQ(f.session.coursesFile.count(), 3);

    list()->setCurrentIndex(1);
    f.prompter.expect("Delete Selected Course? BBB will be removed from Courses.fpl.", "Attention",
                      Buttons::OkCancel, Icon::Critical, Answer::Ok);
    f.prompter.expect(question, "Attention", Buttons::YesNo, Icon::Question, Answer::Yes);
    f.prompter.expectNotice(
        QStringLiteral("These competition files were tied to the deleted setting and now have no course "
                       "setting: %1. Select each file again to attach one.")
            .arg(users),
        "Attention");
    click("cmd3");
    EXPECT_TRUE(f.prompter.done());
    ASSERT_EQ(list()->count(), 2);
    EXPECT_TRUE(list()->itemText(1).startsWith("CCC"));
    EXPECT_EQ(Session::recordNumberOfLine(list()->itemText(1).toStdString()), 2);
    EXPECT_EQ(f.folder.size("courses.bak"), 3u * 117u);
    EXPECT_EQ(test::recordOnDisk(f.folder / "summer.rec", 1).CourseNumber, 2);
}

TEST_F(CourseSettingsWindowTest, TheOpenFileThatLosesItsSettingHasNone) {
    addStored("AAA", 4);
    addStored("BBB", 3);
    addFile("LEAGUE.REC", 1);
    MainWindow scor(f.ctx);
    f.session.CompetitionPath = "LEAGUE.REC";
    ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
    f.session.countPlayers();
    f.session.CurrentCourseNumber = 1;
    scor.setLoadedMarker();
    scor.showMain();
    EXPECT_EQ(f.child<QLabel>(&scor, "SSPanel1_3")->text(), "Aaa");

    open();
    list()->setCurrentIndex(0);  // AAA, the setting of the open file
    f.prompter.expect("Delete Selected Course? AAA will be removed from Courses.fpl.", "Attention",
                      Buttons::OkCancel, Icon::Critical, Answer::Ok);
    f.prompter.expect("These competition files use the selected setting: LEAGUE.REC. Delete it anyway?",
                      "Attention", Buttons::YesNo, Icon::Question, Answer::Yes);
    f.prompter.expectNotice(
        "These competition files were tied to the deleted setting and now have no course "
        "setting: LEAGUE.REC. Select each file again to attach one.",
        "Attention");
    click("cmd3");
    EXPECT_TRUE(f.prompter.done());
    click("cmd4");
    QApplication::processEvents();

    // BBB moved down to record 1 and was loaded for editing: it must not stand in for the
    // file's setting.
    EXPECT_EQ(f.session.CurrentCourseNumber, 0);
    EXPECT_TRUE(f.session.currentCourse().CourseName.trimmed().empty());
    EXPECT_EQ(f.session.currentCourse().Slopes[2], 0);
    EXPECT_TRUE(f.child<QLabel>(&scor, "SSPanel1_3")->text().isEmpty());
}

TEST_F(CourseSettingsWindowTest, ASettingNoFileUsesIsDeletedWithoutTheSecondQuestion) {
    addStored("AAA", 4);
    addStored("BBB", 3);
    addFile("OTHER.REC", 1);
    open();
    list()->setCurrentIndex(1);  // BBB
    f.prompter.expect("Delete Selected Course? BBB will be removed from Courses.fpl.", "Attention",
                      Buttons::OkCancel, Icon::Critical, Answer::Ok);
    click("cmd3");
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.session.coursesFile.count(), 1);
}

// The question names the setting and Enter answers Cancel; Courses.fpl as it was goes to the
// trash, so the setting can be got back; nothing is selected afterwards, so a second Delete
// has nothing to take.
TEST_F(CourseSettingsWindowTest, ADeletionKeepsTheOldFileInTheTrashAndSelectsNothing) {
    addStored("AAA", 4);
    addStored("BBB", 3);
    addStored("CCC", 5);
    const auto before = f.folder.bytes("Courses.fpl");
    open();
    list()->setCurrentIndex(1);  // BBB
    f.prompter.expect("Delete Selected Course? BBB will be removed from Courses.fpl.", "Attention",
                      Buttons::OkCancel, Icon::Critical, Answer::Ok);
    click("cmd3");
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);
    EXPECT_EQ(f.session.coursesFile.count(), 2);
    const std::string copy = "Courses (before deleting BBB).fpl";
    ASSERT_TRUE(f.trash.holds(copy));
    EXPECT_EQ(f.trash.folder.bytes(copy), before);
    EXPECT_FALSE(f.folder.exists(copy));
    EXPECT_EQ(list()->currentIndex(), -1);
    EXPECT_EQ(w->loadedSetting(), 0);
    EXPECT_TRUE(box("Text1_0")->text().isEmpty());
    f.prompter.expectNotice("Select a Course", "Attention");
    click("cmd3");
    EXPECT_EQ(f.session.coursesFile.count(), 2);
}

}  // namespace
}  // namespace parvane
