// The three copies are made but one of them cannot take its target's name: the ones already
// renamed are put back, the user is told that nothing changed, and every file is as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/scor_window.h"
#include "competition/backup_window.h"
#include "storage/file_ops.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WindowFixture;

void makeLeague(const fs::path& path, int players) {
    RecordFile<PlayerRecord> file;
    ASSERT_TRUE(file.open(path));
    for (int i = 1; i <= players; ++i) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set("PLAYER " + std::to_string(i));
        p.CourseNumber = 1;
        ASSERT_TRUE(file.append(p));
    }
}

struct Files {
    std::vector<unsigned char> league, courses, settings;
    bool operator==(const Files&) const = default;
};

class BackupNotReplaced : public ::testing::Test {
protected:
    BackupNotReplaced() {
        CourseRecord c;
        c.CourseName.set("PINES");
        EXPECT_TRUE(f.session.coursesFile.append(c));
        f.session.countCourses();
        makeLeague(f.folder / "June.rec", 2);
        f.session.CompetitionPath = "June.rec";
        EXPECT_TRUE(f.session.openCompetition("June.rec"));
        f.session.CurrentCourseNumber = 1;
    }
    // A backup of `players` players under the backup names.
    void makeBackup(const char* sub, int players) {
        fs::create_directories(backups / sub);
        makeLeague(backups / sub / "June.rec", players);
        fs::copy_file(f.folder / "Courses.fpl", backups / sub / "courses.fpl");
        fs::copy_file(f.folder / "Settings.fpl", backups / sub / "settings.fpl");
    }
    Files backupFiles(const char* sub) {
        const std::string d = std::string(sub) + "/";
        return {backups.bytes(d + "June.rec"), backups.bytes(d + "courses.fpl"),
                backups.bytes(d + "settings.fpl")};
    }
    Files workingFiles() {
        return {f.folder.bytes("June.rec"), f.folder.bytes("Courses.fpl"), f.folder.bytes("Settings.fpl")};
    }
    void run(const char* tag, const char* sub, const QString& told = {}) {
        scor.setProperty("Tag", QString::fromLatin1(tag));
        auto* w = new BackupWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        f.child<QRadioButton>(w, "opt3")->click();
        auto* box = f.child<QLineEdit>(w, "Text1");
        box->clear();
        WindowFixture::type(box, QString::fromStdString((backups / sub).string()));
        if (tag[0] == 'R') {
            f.prompter.expect("This will overprint your current files!", "Warning!", Buttons::OkCancel,
                              Icon::Critical, Answer::Ok);
            f.prompter.expect("Are You Sure?", "Attention", Buttons::OkCancel, Icon::Critical, Answer::Ok);
        }
        if (!told.isEmpty()) f.prompter.expectNotice(told, QString());
        f.child<QPushButton>(w, "cmd1")->click();
        w->close();
    }
    // Runs the action once on `counted`, then again on `faulted` with the second of the
    // three renames that replace the targets (the last three of the action) made to fail.
    void runWithTheSecondReplacementFailing(const char* tag, const char* counted, const char* faulted,
                                            const QString& told) {
        const fileops::OperationCounts n = fileops::countOperations([&] { run(tag, counted); });
        ASSERT_TRUE(f.prompter.done());
        ASSERT_GE(n[fileops::Op::Rename], 3);
        {
            fileops::FaultScope armed(
                fileops::Fault::failNth(fileops::Op::Rename, n[fileops::Op::Rename] - 1));
            run(tag, faulted, told);
        }
        f.prompter.verify();
    }
    std::size_t filesIn(const fs::path& folder) {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    WindowFixture f;
    TempFolder backups;
    ScorWindow scor{f.ctx};
};

TEST_F(BackupNotReplaced, ASaveLeavesTheBackupThereAsItWas) {
    makeBackup("Count", 1);
    makeBackup("Stick", 1);
    const Files before = backupFiles("Stick");
    runWithTheSecondReplacementFailing(
        "S", "Count", "Stick",
        "The new copies could not replace the files in the backup folder. The backup there is as it was.");
    EXPECT_EQ(backupFiles("Stick"), before);
    EXPECT_NE(backupFiles("Count"), before);    // the counted run did replace them
    EXPECT_EQ(filesIn(backups / "Stick"), 3u);  // no copy or kept file left behind
}

TEST_F(BackupNotReplaced, ARestoreLeavesTheWorkingFilesAsTheyWereAndOpen) {
    makeBackup("Count", 3);
    makeBackup("Stick", 4);
    const Files before = backupFiles("Count");  // what the counted restore leaves in the folder
    runWithTheSecondReplacementFailing("R", "Count", "Stick",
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
