#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QLockFile>
#include <QTest>
#include <QWindow>

#include "app/window_factories.h"
#include "competition/competition_files.h"
#include "reference/about_window.h"
#include "support/ui/window_fixture.h"
#include "ui/filtered_line_edit.h"
#include "ui/single_instance.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;
using Cmd = MainWindow::Command;

const QString kAttention = QStringLiteral("Attention");

// Fixture for the score entry window. The window is built on first use, so a test can change
// settings or store a course before start-up runs.
class ScorTest : public ::testing::Test {
protected:
    ScorTest() {
        // Stand-in windows record which command opened what.
        for (const QString& name : {win::tfil, win::tcrs, win::jadd, win::dflt, win::hcpp, win::graf,
                                    win::tsrt, win::Rule, win::idn, win::hlpe, win::sav, win::clrs}) {
            // The name is captured by value because the factory runs long after the loop and its
            // list are gone; a reference would dangle. The name is noted when the factory runs, so
            // a command that merely finds an open window adds nothing to the list.
            f.windows.setFactory(name, [this, name](AppContext&) {
                opened << name;
                auto* w = new QWidget;
                w->setObjectName(name);
                return w;
            });
        }
    }
    // Builds the window and runs startUp() on the first call; later calls return the same window
    // without starting it again. Tests that call it as a bare statement do so to get start-up over
    // with before they set an expectation.
    MainWindow& scor() {
        if (!m_scor) {
            m_scor = std::make_unique<MainWindow>(f.ctx);
            m_scor->startUp();
        }
        return *m_scor;
    }
    // Appends a course whose holes are ranked 1 to 18 in playing order, then recounts so that the
    // session knows of it. It does not select the course; a test that needs one sets
    // CurrentCourseNumber itself.
    void addCourse(const char* name) {
        CourseRecord c;
        c.CourseName.set(name);
        for (int i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
        EXPECT_TRUE(f.session.coursesFile.append(c));
        f.session.countCourses();
    }
    // Opens the file, writes the players as records 1 to n, and recounts only after the last write
    // so that the count matches the file. With players at 0 the file is open but empty, a
    // different case from no file at all. The path is set by hand, and the marker goes on last,
    // which also builds the window if it does not exist yet.
    void loadCompetition(const char* file, int players) {
        EXPECT_TRUE(f.session.openCompetition(file));
        f.session.CompetitionPath = file;
        for (int i = 1; i <= players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i));
            p.GroupNumber = 1;
            EXPECT_TRUE(f.session.competitionFile.write(i, p));
        }
        f.session.countPlayers();
        scor().setLoadedMarker();
    }
    QString panel(int i) { return f.child<QLabel>(&scor(), QStringLiteral("SSPanel1_%1").arg(i))->text(); }

    // Members are destroyed in reverse order, so the window goes first, while the context, session
    // and registry it was built on still exist. Keep the fixture declared above it.
    WindowFixture f;
    QStringList opened;
    std::unique_ptr<MainWindow> m_scor;
};

TEST_F(ScorTest, CaptionMenusAndToolButtons) {
    MainWindow& w = scor();
    EXPECT_EQ(w.windowTitle(), "Score Entry");
    EXPECT_EQ(w.objectName(), "scor");
    // It can be made larger, for a longer player list.
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    // The ampersand marks the mnemonic letter, so the texts are compared with it in place.
    const std::pair<Cmd, const char*> items[] = {
        {Cmd::SelectFile, "&Select File"},
        {Cmd::ClearAllScores, "&Clear All Scores"},
        {Cmd::SortedScores, "&Display/Print Sorted Scores"},
        {Cmd::AddEditPlayers, "&Add/Edit Players"},
        {Cmd::StatisticsChart, "Display &Statistics Chart"},
        {Cmd::ScoresHandicaps, "&Display/Print Scores, Handicaps"},
        {Cmd::DefaultSettings, "&Default Settings"},
        {Cmd::CourseSettings, "&Course Settings"},
        {Cmd::GolfRules, "&Golf Rules/Penalties"},
        {Cmd::About, "&About"},
        {Cmd::SaveFiles, "&Save Files"},
        {Cmd::RestoreFiles, "&Restore Files"},
        {Cmd::Help, "&Help"},
        {Cmd::Exit, "E&xit"},
    };
    for (auto [c, text] : items) EXPECT_EQ(w.action(c)->text().toStdString(), text);
    for (int n = 4; n <= 10; ++n) {
        auto* b = f.child<QAbstractButton>(&w, QStringLiteral("cmd%1").arg(n));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->icon().isNull()) << "cmd" << n << " has no picture";
    }
    EXPECT_EQ(f.child<QLabel>(&w, "SSPanel1_0")->text(), "File");
    EXPECT_EQ(f.child<QLabel>(&w, "SSPanel1_1")->text(), "Setting");
    EXPECT_FALSE(f.child<QLabel>(&w, "Label2")->isVisible());
}

TEST_F(ScorTest, ActivationShowsFileCourseBannerAndPlayers) {
    addCourse("PINE VALLEY");
    // The course just added is record 1 of an empty course file, hence number 1.
    f.session.CurrentCourseNumber = 1;
    loadCompetition("LEAGUE.REC", 3);
    scor().activate();
    EXPECT_EQ(panel(2), "League.rec");
    EXPECT_EQ(panel(3), "Pine valley");
    EXPECT_EQ(f.child<QLabel>(&scor(), "SSPanel2")->text(), "Parvane ~ By Brackwell");
    auto* list = f.child<QListWidget>(&scor(), "List1");
    ASSERT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(0)->text().startsWith("PLAYER 1 "));
    EXPECT_TRUE(list->item(0)->text().endsWith(" 1"));
}

TEST_F(ScorTest, ThePlayerListHasTheFocusOnceShown) {
    scor().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scor()));
    // Being active is not enough: focus changes still waiting in the event queue have to be
    // delivered before the focus widget is read.
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "List1");
}

TEST_F(ScorTest, ActivationDiscardsTheScoreBeingTyped) {
    scor().activate();
    // The figures go in with setText() instead of key strokes. A typed digit moves on to the next
    // box, and leaving a hole box with no competition file open raises a notice.
    auto* hole = f.child<FilteredLineEdit>(&scor(), "text2_0");
    auto* stat = f.child<FilteredLineEdit>(&scor(), "text4_3");
    hole->setText("5");
    stat->setText("30");
    f.child<QLabel>(&scor(), "SSPanel1_4")->setText("SMITH");
    scor().activate();
    EXPECT_TRUE(hole->text().isEmpty());
    EXPECT_TRUE(stat->text().isEmpty());
    EXPECT_TRUE(panel(4).isEmpty());
    EXPECT_FALSE(scor().scoreDirty());
}

TEST_F(ScorTest, ActivationFollowsTheSettings) {
    f.session.settings.CalculateHandicaps.set("Y");
    f.session.settings.AllowStatistics.set("N");
    EXPECT_TRUE(f.session.writeSettings());
    // The window has to be shown here, since isVisible() is false for a child of a hidden window
    // whatever the setting says.
    scor().show();
    scor().activate();
    EXPECT_TRUE(scor().action(Cmd::ScoresHandicaps)->isEnabled());
    EXPECT_FALSE(f.child<QFrame>(&scor(), "SSPanel3")->isVisible());

    f.session.settings.CalculateHandicaps.set("N");
    // A blank setting counts as allowed: the statistics panel is hidden for N above and comes back
    // for a blank.
    f.session.settings.AllowStatistics.blank();
    EXPECT_TRUE(f.session.writeSettings());
    scor().activate();
    EXPECT_FALSE(scor().action(Cmd::ScoresHandicaps)->isEnabled());
    EXPECT_EQ(scor().action(Cmd::ScoresHandicaps)->statusTip(),
              QStringLiteral("Tick Calculate Handicaps in Default Settings"));
    EXPECT_EQ(scor().action(Cmd::ScoresHandicaps)->toolTip(),
              QStringLiteral("Tick Calculate Handicaps in Default Settings"));
    EXPECT_TRUE(f.child<QFrame>(&scor(), "SSPanel3")->isVisible());
}

TEST_F(ScorTest, CommandsNeedingACompetitionFileRefuseUntilOneIsLoaded) {
    scor().activate();
    for (Cmd c : {Cmd::ClearAllScores, Cmd::SortedScores, Cmd::AddEditPlayers, Cmd::ScoresHandicaps}) {
        // One notice is announced for each command, so each of the four has to refuse by itself.
        f.prompter.expectNotice("Load a Competition File First!", kAttention);
        scor().runCommand(c);
    }
    EXPECT_TRUE(opened.isEmpty());
}

// Whether a file is loaded is what the session holds, not a marker set once: a file created
// and then deleted leaves every command that needs one refusing in the same words.
TEST_F(ScorTest, AFileDeletedAfterItWasLoadedLeavesNothingLoaded) {
    addCourse("PINE VALLEY");
    // No player is needed: an open file with no records already counts as loaded.
    loadCompetition("SPRING.REC", 0);
    scor().activate();
    ASSERT_TRUE(scor().isLoaded());
    EXPECT_EQ(f.child<QLabel>(&scor(), "Label2")->text(), "LDD");
    ASSERT_FALSE(deleteCompetitionFile(f.session));
    scor().activate();
    EXPECT_FALSE(scor().isLoaded());
    EXPECT_EQ(f.child<QLabel>(&scor(), "Label2")->text(), "");
    for (Cmd c : {Cmd::ClearAllScores, Cmd::SortedScores, Cmd::AddEditPlayers, Cmd::ScoresHandicaps}) {
        f.prompter.expectNotice("Load a Competition File First!", kAttention);
        scor().runCommand(c);
    }
    EXPECT_TRUE(opened.isEmpty());
    f.prompter.verify();
}

// With a course stored and no file open, leaving a hole box names the file that is missing,
// not the course setting that is there.
TEST_F(ScorTest, AHoleTypedWithNoFileOpenAsksForTheFile) {
    addCourse("PINE VALLEY");
    f.session.CurrentCourseNumber = 1;
    scor().show();
    scor().activate();
    f.prompter.expectNotice("Load a Competition File First!", kAttention);
    WindowFixture::type(f.child<QLineEdit>(&scor(), "text2_0"), "4");  // a digit that moves on leaves the box
    // Checked between the two steps, so that the first notice is known to come from the typed
    // digit and cannot be made up for by the Tab below.
    f.prompter.verify();
    f.prompter.expectNotice("Load a Competition File First!", kAttention);
    WindowFixture::leave(f.child<QLineEdit>(&scor(), "text2_1"));  // a Tab
    f.prompter.verify();
}

TEST_F(ScorTest, CountBeepsWhenTheFileHoldsNoPlayer) {
    loadCompetition("EMPTY.REC", 0);
    scor().runCommand(Cmd::SortedScores);
    scor().runCommand(Cmd::ScoresHandicaps);
    // One beep for each of the two commands. An empty file is refused with a beep alone, while a
    // file that is not loaded gets a notice.
    EXPECT_EQ(f.prompter.beeps(), 2);
    EXPECT_TRUE(opened.isEmpty());
    scor().runCommand(Cmd::AddEditPlayers);  // no Count for the players window
    scor().runCommand(Cmd::ClearAllScores);
    EXPECT_EQ(opened, (QStringList{win::jadd, win::clrs}));
}

TEST_F(ScorTest, LoadedFileOpensTheGuardedWindows) {
    loadCompetition("JUNE.REC", 2);
    scor().runCommand(Cmd::SortedScores);
    scor().runCommand(Cmd::ScoresHandicaps);
    EXPECT_EQ(opened, (QStringList{win::tsrt, win::hcpp}));
    EXPECT_EQ(f.prompter.beeps(), 0);
}

TEST_F(ScorTest, FileSelectionNeedsACourseSetting) {
    // Start-up runs before the notice is announced, so it must be the command that raises it.
    scor();
    f.prompter.expectNotice("Enter Course Rating First", kAttention);
    scor().runCommand(Cmd::SelectFile);
    EXPECT_TRUE(opened.isEmpty());
    // The same window accepts the command now without a new activation, so the course count is
    // looked at when the command runs.
    addCourse("OAKS");
    scor().runCommand(Cmd::SelectFile);
    EXPECT_EQ(opened, QStringList{win::tfil});
}

// No file is loaded either, yet the notice is about the player: this command does not ask for a
// file first.
TEST_F(ScorTest, StatisticsChartNeedsAPickedPlayerEvenWithoutAFile) {
    scor();
    f.prompter.expectNotice("Select a Player", kAttention);
    scor().runCommand(Cmd::StatisticsChart);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ScorTest, UnguardedCommandsOpenTheirWindows) {
    scor().runCommand(Cmd::DefaultSettings);
    scor().runCommand(Cmd::CourseSettings);
    scor().runCommand(Cmd::GolfRules);
    scor().runCommand(Cmd::About);
    scor().runCommand(Cmd::Help);
    scor().runCommand(Cmd::SaveFiles);
    EXPECT_EQ(scor().backupMode(), BackupMode::Save);
    // Saving and restoring share one window name, and a window still open would not be created a
    // second time. It has to be closed and really gone before the restore command, or the list
    // would hold the name once instead of twice.
    f.windows.find(win::sav)->close();
    QApplication::processEvents();
    // Deferred deletions are sent explicitly, because processEvents() alone does not carry them
    // out.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    scor().runCommand(Cmd::RestoreFiles);
    EXPECT_EQ(scor().backupMode(), BackupMode::Restore);
    EXPECT_EQ(opened,
              (QStringList{win::dflt, win::tcrs, win::Rule, win::idn, win::hlpe, win::sav, win::sav}));
}

// The main window opens a command's window without asking whether the program has it: the
// composition root must register every one of them.
TEST(ScorCommands, EveryWindowACommandOpensIsRegistered) {
    WindowFixture f;
    registerWindows(f.windows);
    for (const QString& name : {win::tfil, win::clrs, win::tsrt, win::jadd, win::graf, win::hcpp, win::dflt,
                                win::tcrs, win::Rule, win::idn, win::sav, win::hlpe})
        EXPECT_TRUE(f.windows.hasFactory(name)) << name.toStdString();
}

TEST_F(ScorTest, OneWindowOfEachKindAtATime) {
    scor().runCommand(Cmd::DefaultSettings);
    scor().runCommand(Cmd::DefaultSettings);
    // Two commands but one entry: the factory ran once, and the second command made no new window.
    EXPECT_EQ(opened, QStringList{win::dflt});
}

TEST_F(ScorTest, TipsShowOnlyWhenSwitchedOn) {
    MainWindow& w = scor();
    TipBar* tips = w.tipBar();
    ASSERT_TRUE(f.session.settings.ShowHelpTips.is('Y'));  // a new settings file has tips on
    EXPECT_TRUE(tips->timer().isActive());
    tips->SetTip(13);
    // The tick is called by hand, so the test does not wait for the timer; the text is in place
    // only after a tick.
    tips->tick();
    EXPECT_EQ(tips->text(), " Select competition sort method and display or print competition results");
    // Moving over a hole box picks its tip.
    QEvent enter(QEvent::Enter);
    // The event is sent straight to the box, so the result does not depend on where the real
    // pointer is.
    QApplication::sendEvent(f.child<QWidget>(&w, "text2_5"), &enter);
    tips->tick();
    EXPECT_EQ(tips->text(), " Enter players hole scores. Press 1{TAB} for a hole-in-one ");
    tips->SetTip(0);
    EXPECT_TRUE(tips->text().isEmpty());
    EXPECT_FALSE(tips->timer().isActive());

    // Changed in memory only, without writeSettings(): the setting is consulted when a tip is
    // chosen. The request for tip 12 is then dropped, leaving the number at the 0 set above.
    f.session.settings.ShowHelpTips.set("N");
    tips->SetTip(12);
    EXPECT_FALSE(tips->timer().isActive());
    EXPECT_EQ(tips->tipNumber(), 0);
}

TEST_F(ScorTest, ExitAsksFirstAndEndsOnlyOnYes) {
    scor().show();
    f.prompter.expect("Exit Program?", kAttention, Buttons::YesNo, Icon::Question, Answer::No);
    scor().runCommand(Cmd::Exit);
    EXPECT_TRUE(scor().isVisible());
    // After No the program must still be usable, so its settings file has to stay open as well as
    // its window.
    EXPECT_TRUE(f.session.settingsFile.isOpen());

    // Opened so that there is a second window for the exit to close.
    scor().runCommand(Cmd::About);
    f.prompter.expect("Exit Program?", kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
    scor().runCommand(Cmd::Exit);
    EXPECT_FALSE(scor().isVisible());
    EXPECT_FALSE(f.session.settingsFile.isOpen());
    EXPECT_FALSE(f.session.coursesFile.isOpen());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.windows.find(win::idn), nullptr);  // every other window closed
}

TEST_F(ScorTest, ClosingTheFrameEndsWithoutTheQuestion) {
    scor().show();
    // Nothing is announced to the prompter here, unlike in the Exit command's test; the files must
    // be closed all the same.
    scor().close();  // an unexpected "Exit Program?" would fail the test
    EXPECT_FALSE(f.session.settingsFile.isOpen());
}

TEST_F(ScorTest, StartUpInAFolderWithoutAccessTellsTheUser) {
    test::TempFolder dir;
    FixedClock clock(Date{2026, 12, 20});
    // A session of its own on a folder that does not exist, sharing the fixture's prompter so that
    // the notice can be checked.
    Session bad(dir.path() / "no" / "such" / "folder", clock);
    AppContext ctx{bad, f.prompter, f.printDialogs, f.windows};
    f.prompter.expectNotice("Wrong Path! Enter New Path in Default Settings", kAttention);
    // Built directly, because scor() would use the fixture's good session and drop the result of
    // startUp().
    MainWindow w(ctx);
    EXPECT_FALSE(w.startUp());
}

TEST_F(ScorTest, HelpFileSitsNextToTheProgram) {
    const std::string help = scor().helpFile().string();
    // "/Parvane.HLP" is 12 characters long. A size above 12 demands a folder in front of it and
    // also keeps the substr() start from wrapping below zero. The next check rules out a doubled
    // slash where folder and name are joined.
    EXPECT_TRUE(help.size() > 12 && help.substr(help.size() - 12) == "/Parvane.HLP") << help;
    EXPECT_EQ(help.find("//"), std::string::npos) << help;
}

TEST_F(ScorTest, OnlyComingBackFromAnotherProgramWindowRunsTheActivation) {
    MainWindow& w = scor();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* hole = f.child<FilteredLineEdit>(&w, "text2_0");
    hole->setText("5");

    // A message box of the main window (any dialog that is not one of the program's windows)
    // closing must leave the score being typed alone.
    {
        QDialog box(&w);
        box.setObjectName("box");
        box.show();
        QApplication::processEvents();
        box.windowHandle()->requestActivate();
        QApplication::processEvents();
        // The focus must really have moved to the box. If it never left the main window, the check
        // on the typed 5 would pass without testing anything.
        ASSERT_EQ(QGuiApplication::focusWindow(), box.windowHandle());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.close();
    }
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    EXPECT_EQ(hole->text(), "5");

    // Coming back from another of the program's windows runs the activation.
    w.runCommand(Cmd::About);
    QWidget* about = f.windows.find(win::idn);
    ASSERT_NE(about, nullptr);
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    // The same return to the window as above, but from a window opened through the registry, so
    // the typed 5 is discarded this time.
    EXPECT_EQ(hole->text(), "");
}

TEST(SingleInstance, ASecondCopyIsRefusedAndTheFirstKeepsItsLock) {
    test::TempFolder dir;
    const QString path = QString::fromStdString((dir.path() / "parvane.lock").string());
    auto first = acquireSingleInstance(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(acquireSingleInstance(path), nullptr);
    EXPECT_TRUE(first->isLocked());
    // Destroying the lock object releases the lock, as the end of the first copy would.
    first.reset();
    EXPECT_NE(acquireSingleInstance(path), nullptr);  // once the first copy ends, the program starts again
}

// One running copy per league folder: a second start on the same folder (however it is
// spelled) meets the first one's lock, a start on another folder gets a lock of its own.
TEST(SingleInstance, EachLeagueFolderHasItsOwnCopy) {
    test::TempFolder home;
    std::filesystem::create_directories(home.path() / "Parvane");
    std::filesystem::create_directories(home.path() / "stick" / "Parvane");
    // The link gives the first folder a second spelling that differs in more than a trailing
    // slash, so the lock path has to depend on the folder itself and not on its text.
    std::filesystem::create_directory_symlink(home.path() / "Parvane", home.path() / "link");
    const QString mine = QString::fromStdString((home.path() / "Parvane").string());
    const QString stick = QString::fromStdString((home.path() / "stick" / "Parvane").string());
    EXPECT_EQ(defaultInstanceLockPath(mine), defaultInstanceLockPath(mine + "/"));
    EXPECT_EQ(defaultInstanceLockPath(mine),
              defaultInstanceLockPath(QString::fromStdString((home.path() / "link").string())));
    EXPECT_NE(defaultInstanceLockPath(mine), defaultInstanceLockPath(stick));

    auto first = acquireSingleInstance(defaultInstanceLockPath(mine));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(acquireSingleInstance(defaultInstanceLockPath(mine + "/")), nullptr);
    // Taken while the first lock is still held, which shows that the two folders do not block each
    // other although both are named Parvane.
    auto other = acquireSingleInstance(defaultInstanceLockPath(stick));
    EXPECT_NE(other, nullptr);
    // The socket beside it fits a socket address.
    EXPECT_LT(instanceChannelPath(defaultInstanceLockPath(stick)).toUtf8().size(), 100);
}

}  // namespace
}  // namespace parvane
