#include "competition/backup_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <chrono>
#include <cstring>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "support/core/failing_file_ops.h"
#include "support/fault_walk.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WindowFixture;

// A loaded league June.rec of two players on course 1, the main window behind the backup
// window, and a separate folder for the backups.
class BackupWindowTest : public ::testing::Test {
protected:
    // The home folder of these tests is the backups folder, and no folder is remembered yet.
    struct HomeAt {
        explicit HomeAt(const fs::path& home) : old(qgetenv("HOME")) {
            qputenv("HOME", QByteArray::fromStdString(home.string()));
            QSettings(QStringLiteral("Parvane"), QStringLiteral("Parvane")).remove(QStringLiteral("Backup"));
        }
        ~HomeAt() { qputenv("HOME", old); }
        QByteArray old;
    };

    BackupWindowTest() {
        registerWindows(f.windows);
        CourseRecord c;
        c.CourseName.set("PINES");
        EXPECT_TRUE(f.session.coursesFile.append(c));
        f.session.countCourses();
        makeLeague(f.folder / "June.rec", 2);
        f.session.CompetitionPath = "June.rec";
        EXPECT_TRUE(f.session.openCompetition("June.rec"));
        f.session.CurrentCourseNumber = 1;
    }
    static void makeLeague(const fs::path& path, int players) {
        RecordFile<PlayerRecord> file;
        ASSERT_TRUE(file.open(path));
        for (int i = 1; i <= players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i));
            p.CourseNumber = 1;
            ASSERT_TRUE(file.append(p));
        }
    }
    // Opens the window from the main window's menu item of that direction.
    void open(BackupMode mode) {
        scor.runCommand(mode == BackupMode::Restore ? MainWindow::Command::RestoreFiles
                                                    : MainWindow::Command::SaveFiles);
        w = f.windows.findAs<BackupWindow>(win::sav);
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
    }
    void typeFolder(const QString& folder) {
        f.child<QRadioButton>(w, "opt3")->click();
        auto* box = f.child<QLineEdit>(w, "Text1");
        box->clear();
        WindowFixture::type(box, folder);
    }
    void cont() { f.child<QPushButton>(w, "cmd1")->click(); }
    void expectOkCancel(const QString& text, const QString& title, Icon icon, Answer a) {
        f.prompter.expect(text, title, Buttons::OkCancel, icon, a);
    }
    void expectRestoreQuestions(Answer first, Answer second) {
        expectOkCancel("This will overprint your current files!", "Warning!", Icon::Critical, first);
        if (first == Answer::Ok) expectOkCancel("Are You Sure?", "Attention", Icon::Critical, second);
    }
    bool isOpen() {
        QApplication::processEvents();
        return f.windows.find(win::sav) != nullptr;
    }
    void expectFilesOpen() {
        EXPECT_TRUE(f.session.settingsFile.isOpen());
        EXPECT_TRUE(f.session.coursesFile.isOpen());
        EXPECT_TRUE(f.session.competitionFile.isOpen());
    }
    QString backupPath(const char* sub) { return QString::fromStdString((backups / sub).string()); }
    // A backup of `players` players with the copies under their backup names.
    // Made an hour ago, after the working files were last written: whether a working file changed
    // since the backup is read from the times, which within one tick of the file system's clock
    // would tell nothing.
    void makeBackup(const char* sub, bool withSettings = true, int players = 3) {
        fs::create_directories(backups / sub);
        makeLeague(backups / sub / "June.rec", players);
        fs::copy_file(f.folder / "Courses.fpl", backups / sub / "courses.fpl");
        if (withSettings) fs::copy_file(f.folder / "Settings.fpl", backups / sub / "settings.fpl");
        backdate(f.folder.path(), std::chrono::hours(2));
        backdate(backups / sub, std::chrono::hours(1));
    }
    static void backdate(const fs::path& folder, std::chrono::hours by) {
        const auto then = fs::file_time_type::clock::now() - by;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            if (e.is_regular_file()) fs::last_write_time(e.path(), then);
    }

    void expectDone(const QString& text) {
        f.prompter.expectNotice(text, w->windowTitle(), Icon::Information);
    }

    WindowFixture f;
    TempFolder backups;
    HomeAt home{backups.path()};
    MainWindow scor{f.ctx};
    BackupWindow* w = nullptr;
};

TEST_F(BackupWindowTest, LoadTheLocationsAndTheHint) {
    open(BackupMode::Save);
    EXPECT_EQ(w->objectName(), "sav");
    EXPECT_EQ(w->windowTitle(), "Backup Files");
    EXPECT_EQ(f.child<QRadioButton>(w, "opt1")->text(), " A: Drive");
    EXPECT_EQ(f.child<QRadioButton>(w, "opt2")->text(), " B: Drive");
    EXPECT_EQ(f.child<QRadioButton>(w, "opt3")->text(), " Other");
    // No diskette drive here: the window starts on a folder, at first one in the home folder.
    EXPECT_TRUE(f.child<QRadioButton>(w, "opt3")->isChecked());
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1")->text(), backupPath("Parvane Backups"));
    auto* hint = f.child<QLabel>(w, "Label1");
    EXPECT_TRUE(hint->isVisible());
    f.child<QRadioButton>(w, "opt1")->click();
    EXPECT_FALSE(hint->isVisible());
    typeFolder("/media/Stick/Golf");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), "Enter as /dir/dir/");
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1")->text(), "/media/Stick/Golf");  // letter case kept
    f.child<QRadioButton>(w, "opt2")->click();
    EXPECT_FALSE(hint->isVisible());

    scor.runCommand(MainWindow::Command::RestoreFiles);  // the open window, raised
    w->readMode();
    EXPECT_EQ(w->windowTitle(), "Restore Files");
    EXPECT_EQ(w->mode(), BackupMode::Restore);
}

// The arrow keys move the choice among the three locations; reaching Other must leave the
// focus in the folder box, where the user types next.
TEST_F(BackupWindowTest, ArrowKeysToOtherPutTheFocusInTheFolderBox) {
    open(BackupMode::Save);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* opt1 = f.child<QRadioButton>(w, "opt1");
    opt1->click();
    opt1->setFocus();
    QTest::keyClick(opt1, Qt::Key_Down);
    QTest::keyClick(f.child<QRadioButton>(w, "opt2"), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_TRUE(f.child<QRadioButton>(w, "opt3")->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), f.child<QLineEdit>(w, "Text1"));
}

TEST_F(BackupWindowTest, SaveToATypedFolder) {
    fs::create_directories(backups / "Golf Backup");
    open(BackupMode::Save);
    typeFolder(backupPath("Golf Backup") + "/");
    // The two settings files, June.rec and its course file.
    expectDone("Backed up 4 files to " + backupPath("Golf Backup") + ".");
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(backups.bytes("Golf Backup/June.rec"), f.folder.bytes("June.rec"));
    EXPECT_EQ(backups.bytes("Golf Backup/courses.fpl"), f.folder.bytes("Courses.fpl"));
    EXPECT_TRUE(backups.exists("Golf Backup/settings.fpl"));
    expectFilesOpen();
    EXPECT_TRUE(isOpen());
}

// A backup into a folder that holds an earlier backup's files says so; a league folder that
// cannot be listed backs up nothing and says why, instead of "Backed up 2 files".
TEST_F(BackupWindowTest, ABackupSaysWhatTheFolderHoldsBesideItAndWhatItCouldNotSee) {
    makeBackup("Stick");
    makeLeague(backups / "Stick" / "OLDER.REC", 2);
    open(BackupMode::Save);
    typeFolder(backupPath("Stick"));
    expectDone("Backed up 4 files to " + backupPath("Stick") +
               ". The folder also holds files of an earlier backup, which a restore from it would bring "
               "back too: OLDER.REC. Use a folder of its own for each backup.");
    cont();
    f.prompter.verify();

    const auto before = test::snapshot(backups / "Stick");
    f.prompter.expectNotice("The folder " + QString::fromStdString(f.folder.path().string()) +
                                " could not be listed (" + QString::fromLocal8Bit(std::strerror(EIO)) +
                                "), so its competition files could not "
                                "be known. Nothing was backed up: check that the league folder may be read, "
                                "then save again.",
                            QString());
    {
        fileops::FaultScope armed(f.files, fileops::Fault::failNth(fileops::Op::List, 1));
        cont();
    }
    f.prompter.verify();
    EXPECT_EQ(test::snapshot(backups / "Stick"), before);
}

// A backup to a new folder: the window offers to make it, says what it copied and stays open;
// the next opening starts on that folder, and a restore from it says what it brought back.
TEST_F(BackupWindowTest, ANewFolderIsOfferedToBeMadeAndTheNextOpeningStartsThere) {
    open(BackupMode::Save);
    const QString folder = backupPath("Parvane Backups");
    const QString create = "The folder " + folder + " does not exist. Create it?";
    f.prompter.expect(create, "Backup Files", Buttons::YesNo, Icon::Question, Answer::No);
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(backups.exists("Parvane Backups"));
    f.prompter.expect(create, "Backup Files", Buttons::YesNo, Icon::Question, Answer::Yes);
    expectDone("Backed up 4 files to " + folder + ".");
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(backups.bytes("Parvane Backups/June.rec"), f.folder.bytes("June.rec"));
    EXPECT_TRUE(isOpen());
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone before the next opening

    // Another folder typed and used is the one remembered.
    fs::create_directories(backups / "Stick");
    open(BackupMode::Save);
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1")->text(), folder);
    typeFolder(backupPath("Stick"));
    expectDone("Backed up 4 files to " + backupPath("Stick") + ".");
    cont();
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone before the next opening
    open(BackupMode::Restore);
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1")->text(), backupPath("Stick"));
    EXPECT_EQ(f.child<QListWidget>(w, "List1")->count(), 1);  // the folder is listed at once
    expectRestoreQuestions(Answer::Ok, Answer::Ok);
    expectDone("Restored 4 files from " + backupPath("Stick") + ".");
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_TRUE(isOpen());
}

TEST_F(BackupWindowTest, TheDiskDrivesAreUnavailableHere) {
    open(BackupMode::Save);
    f.child<QRadioButton>(w, "opt2")->click();
    for (Answer a : {Answer::Ok, Answer::Ok, Answer::Ok})
        expectOkCancel("Drive Unavailable! Continue?", "", Icon::Exclamation, a);
    cont();
    EXPECT_TRUE(f.prompter.done());
    expectFilesOpen();
    // Cancel ends the action at the first copy.
    expectOkCancel("Drive Unavailable! Continue?", "", Icon::Exclamation, Answer::Cancel);
    cont();
    EXPECT_TRUE(f.prompter.done());
}

TEST_F(BackupWindowTest, RestoreAfterBothQuestions) {
    makeBackup("Stick");
    const auto before = f.folder.bytes("June.rec");
    open(BackupMode::Restore);
    typeFolder(backupPath("Stick"));
    for (auto [first, second] :
         {std::pair{Answer::Cancel, Answer::Ok}, std::pair{Answer::Ok, Answer::Cancel}}) {
        expectRestoreQuestions(first, second);
        cont();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(f.folder.bytes("June.rec"), before);
        expectFilesOpen();
    }
    expectRestoreQuestions(Answer::Ok, Answer::Ok);
    expectDone("Restored 3 files from " + backupPath("Stick") + ".");
    cont();
    EXPECT_TRUE(f.prompter.done());
    // A reflex Enter on either question overwrites nothing.
    const auto& shown = f.prompter.shown();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 3].def, DefaultButton::Negative);
    EXPECT_EQ(shown[shown.size() - 2].def, DefaultButton::Negative);
    EXPECT_EQ(f.folder.bytes("June.rec"), backups.bytes("Stick/June.rec"));
    EXPECT_EQ(f.session.countPlayers(), 3);
    expectFilesOpen();
    EXPECT_TRUE(isOpen());
}

TEST_F(BackupWindowTest, RestoreRefusesWhatCannotBeRestoredWhole) {
    makeBackup("Half", false);
    const auto before = f.folder.bytes("June.rec");
    open(BackupMode::Restore);
    struct Case {
        QString folder;
        QString box;
        Buttons buttons;
    };
    const Case cases[] = {
        {backupPath("Half"), "The backup folder holds no copy of settings.fpl. Nothing was restored.",
         Buttons::Ok},
        {backupPath("Gone"), "Drive Unavailable! Continue?", Buttons::OkCancel},
        {QString::fromStdString(f.folder.path().string()),
         "The backup folder is the working folder itself. Choose another folder.", Buttons::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        typeFolder(c.folder);
        expectRestoreQuestions(Answer::Ok, Answer::Ok);
        f.prompter.expect(c.box, "", c.buttons, Icon::Exclamation, Answer::Ok);
        cont();
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(f.folder.bytes("June.rec"), before);
        expectFilesOpen();
    }
}

// A new computer: nothing is loaded. List1 shows the backup's competition files, all picked
// but the one refused (with its reason); what is picked comes back and is loaded.
TEST_F(BackupWindowTest, ARestoreWithNoFileOpenListsThePicksAndLoadsTheFile) {
    makeBackup("Stick");
    makeLeague(backups / "Stick" / "JULY.REC", 1);
    makeLeague(backups / "Stick" / "AUGUST.REC", 1);
    fs::resize_file(backups / "Stick" / "AUGUST.REC", 100);
    f.session.competitionFile.close();
    f.session.CompetitionPath.clear();
    fs::remove(f.folder / "June.rec");
    open(BackupMode::Restore);
    auto* list = f.child<QListWidget>(w, "List1");
    EXPECT_TRUE(list->isVisible());
    typeFolder(backupPath("Stick"));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(),
              "AUGUST.REC  (not restored: not a whole number of player records (100 bytes))");
    EXPECT_FALSE(list->item(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(list->item(1)->text(), "JULY.REC");
    EXPECT_EQ(list->item(2)->text(), "June.rec");
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    list->item(1)->setCheckState(Qt::Unchecked);

    expectRestoreQuestions(Answer::Ok, Answer::Ok);
    expectDone("Restored 3 files from " + backupPath("Stick") + ".");
    cont();
    EXPECT_TRUE(f.prompter.done());
    // A reflex Enter on either question overwrites nothing.
    const auto& shown = f.prompter.shown();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[shown.size() - 3].def, DefaultButton::Negative);
    EXPECT_EQ(shown[shown.size() - 2].def, DefaultButton::Negative);
    EXPECT_EQ(f.folder.bytes("June.rec"), backups.bytes("Stick/June.rec"));
    EXPECT_FALSE(f.folder.exists("JULY.REC"));
    EXPECT_FALSE(f.folder.exists("AUGUST.REC"));
    EXPECT_EQ(f.session.CompetitionPath, "June.rec");
    EXPECT_EQ(f.session.countPlayers(), 3);
    EXPECT_EQ(f.session.CurrentCourseNumber, 1);
    EXPECT_TRUE(scor.isLoaded());
    expectFilesOpen();
}

TEST_F(BackupWindowTest, WithoutACompetitionFileTheWindowCloses) {
    f.session.CompetitionPath.clear();
    open(BackupMode::Save);
    typeFolder(backupPath(""));
    f.prompter.expectNotice("No Competition File", "");
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(backups.exists("courses.fpl"));
}

TEST_F(BackupWindowTest, BrowseFillsTheFolderBox) {
    open(BackupMode::Save);
    QString offered;
    QString answer = "/media/Stick/League";
    w->setFolderChooser([&](QWidget*, const QString& start) {
        offered = start;
        return answer;
    });
    f.child<QPushButton>(w, "Browse")->click();
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1")->text(), "/media/Stick/League");
    EXPECT_TRUE(f.child<QRadioButton>(w, "opt3")->isChecked());
    EXPECT_TRUE(f.child<QLabel>(w, "Label1")->isVisible());
    answer.clear();  // cancelled: the box keeps its folder
    f.child<QPushButton>(w, "Browse")->click();
    EXPECT_EQ(offered, "/media/Stick/League");
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1")->text(), "/media/Stick/League");
}

TEST_F(BackupWindowTest, ExitAndEscapeCloseItAndTheNextMenuItemSetsTheDirection) {
    open(BackupMode::Restore);
    EXPECT_EQ(w->mode(), BackupMode::Restore);
    f.child<QPushButton>(w, "cmd2")->click();
    EXPECT_FALSE(isOpen());
    open(BackupMode::Save);
    EXPECT_EQ(w->mode(), BackupMode::Save);
    EXPECT_EQ(w->windowTitle(), "Backup Files");
    QTest::keyClick(f.child<QRadioButton>(w, "opt1"), Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
}

// The three copies are made but one of them cannot take its target's name: the ones already
// renamed are put back, the user is told that nothing changed, and every file is as it was.
class BackupNotReplaced : public BackupWindowTest {
protected:
    struct Files {
        std::vector<unsigned char> league, courses, settings;
        bool operator==(const Files&) const = default;
    };
    Files backupFiles(const char* sub) {
        const std::string d = std::string(sub) + "/";
        return {backups.bytes(d + "June.rec"), backups.bytes(d + "courses.fpl"),
                backups.bytes(d + "settings.fpl")};
    }
    Files workingFiles() {
        return {f.folder.bytes("June.rec"), f.folder.bytes("Courses.fpl"), f.folder.bytes("Settings.fpl")};
    }
    void run(BackupMode mode, const char* sub, const QString& told = {}) {
        open(mode);
        typeFolder(backupPath(sub));
        if (mode == BackupMode::Restore) expectRestoreQuestions(Answer::Ok, Answer::Ok);
        // The counted restore left June.rec newer than the second backup's copy.
        if (mode == BackupMode::Restore && !told.isEmpty())
            f.prompter.expect(
                "Changed in the league folder after this backup was made: June.rec. Replace them "
                "with the backup copies? No restores the other files and keeps these as they are.",
                "Warning!", Buttons::YesNoCancel, Icon::Exclamation, Answer::Yes);
        if (!told.isEmpty())
            f.prompter.expectNotice(told, QString());
        else if (mode == BackupMode::Restore)
            expectDone("Restored 3 files from " + backupPath(sub) + ".");
        else
            expectDone("Backed up 4 files to " + backupPath(sub) + ".");
        cont();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // gone before the next run
    }
    // Runs the action once on `counted`, then again on `faulted` with the second of the
    // three renames that replace the targets (the last three of the action) made to fail.
    void runWithTheSecondReplacementFailing(BackupMode mode, const char* counted, const char* faulted,
                                            const QString& told) {
        const fileops::OperationCounts n = fileops::countOperations(f.files, [&] { run(mode, counted); });
        ASSERT_TRUE(f.prompter.done());
        ASSERT_GE(n[fileops::Op::Rename], 3);
        {
            fileops::FaultScope armed(
                f.files, fileops::Fault::failNth(fileops::Op::Rename, n[fileops::Op::Rename] - 1));
            run(mode, faulted, told);
        }
        f.prompter.verify();
    }
    std::size_t filesIn(const fs::path& folder) {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(BackupNotReplaced, ASaveLeavesTheBackupThereAsItWas) {
    makeBackup("Count", true, 1);
    makeBackup("Stick", true, 1);
    const Files before = backupFiles("Stick");
    runWithTheSecondReplacementFailing(
        BackupMode::Save, "Count", "Stick",
        "The new copies could not replace the files in the backup folder. The backup there is as it was.");
    EXPECT_EQ(backupFiles("Stick"), before);
    EXPECT_NE(backupFiles("Count"), before);    // the counted run did replace them
    EXPECT_EQ(filesIn(backups / "Stick"), 3u);  // no copy or kept file left behind
}

TEST_F(BackupNotReplaced, ARestoreLeavesTheWorkingFilesAsTheyWereAndOpen) {
    makeBackup("Count", true, 3);
    makeBackup("Stick", true, 4);
    const Files before = backupFiles("Count");  // what the counted restore leaves in the folder
    runWithTheSecondReplacementFailing(BackupMode::Restore, "Count", "Stick",
                                       "The backup copies could not replace the working files. Nothing was "
                                       "restored: your files are as they were.");
    EXPECT_EQ(workingFiles().league, before.league);
    EXPECT_EQ(f.session.countPlayers(), 3);
    EXPECT_TRUE(f.session.settingsFile.isOpen());
    EXPECT_TRUE(f.session.coursesFile.isOpen());
    EXPECT_TRUE(f.session.competitionFile.isOpen());
}

}  // namespace
}  // namespace parvane
