// The competition file window's attaching, creating and deleting walked through every fault
// the file operations can meet: the user is told exactly when the file is left as it was,
// and the window shows the files and the setting as the folder holds them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "competition/competition_file_window.h"
#include "competition/competition_files.h"
#include "support/fault_walk.h"
#include "support/ui/window_walk.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::FaultWalk;

// Each walk's setUp calls build to lay out a known folder and start the app on it, action does one
// user step and reports whether it succeeded, and check compares window, session and disk with
// that result. Success is judged by the messages the prompter collected.
struct FileWindowWalk : ::testing::Test {
    test::WalkedContext app;
    CompetitionFileWindow* w = nullptr;

    // Settings DUNES (3), HILLS (2), PINES (1) listed in that order; LEAGUE.REC on PINES.
    void build(const fs::path& folder) {
        {
            // The inner block ends both RecordFile objects before app.start works on the same
            // folder. The order of appending gives the record numbers: PINES 1, HILLS 2, DUNES 3.
            RecordFile<CourseRecord> courses;
            ASSERT_TRUE(courses.open(folder / "Courses.fpl"));
            for (const char* name : {"PINES", "HILLS", "DUNES"}) {
                CourseRecord c;
                c.CourseName.set(name);
                ASSERT_TRUE(courses.append(c));
            }
            RecordFile<PlayerRecord> league;
            ASSERT_TRUE(league.open(folder / "LEAGUE.REC"));
            for (const char* name : {"ADAMS", "BAKER"}) {
                PlayerRecord p = blankPlayerRecord();
                p.PlayerName.set(name);
                p.CourseNumber = 1;
                ASSERT_TRUE(league.append(p));
            }
        }
        app.start(folder);
        w = app.show(new CompetitionFileWindow(*app.ctx));
    }
    QComboBox* courses() { return w->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    // The combo is sorted by name, so its index is not the record number; the number comes out of
    // the line's text. Index 0, DUNES, gives 3.
    int selectedCourse() { return Session::recordNumberOfLine(courses()->currentText().toStdString()); }
    void click(const char* name) { w->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // Messages pile up, so each setUp clears them as its last step; one left from the preparation
    // would make the action look failed.
    bool told() const { return !app.prompter.shown.empty(); }
    // Opens the file separately from the session, so it sees what is on disk. The -1 for a file
    // that cannot be opened or read equals neither 1 nor 3, so the caller's comparison fails.
    int courseOnFile(const fs::path& folder) {
        RecordFile<PlayerRecord> f;
        PlayerRecord p;
        if (!f.open(folder / "LEAGUE.REC") || !f.read(1, p)) return -1;
        return p.CourseNumber;
    }
    // The file list shows the folder's competition files.
    void expectFilesAsInFolder(const fs::path& folder) {
        QStringList shown, want;
        auto* list = w->findChild<QListWidget*>(QStringLiteral("File1"));
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        for (const std::string& n : listCompetitionFiles(folder)) want << QString::fromStdString(n);
        EXPECT_EQ(shown, want);
    }
};

TEST_F(FileWindowWalk, AttachingASetting) {
    FaultWalk walk;
    app.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) {
        build(folder);
        w->clickFile("LEAGUE.REC");
        courses()->setCurrentIndex(0);
        w->selectCourse(0);  // DUNES
        app.prompter.shown.clear();
    };
    walk.action = [&](const fs::path&) {
        click("Cmd3");
        // Moving the players is asked first (and answered yes); any other box is a failure told.
        const auto& shown = app.prompter.shown;
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(),
                  "LEAGUE.REC is played on PINES. Move LEAGUE.REC and its 2 players to DUNES?");
        return shown.size() == 1;
    };
    walk.primary = {"LEAGUE.REC", "LEAGUE.REC.course"};
    walk.check = [&](bool ok, const fs::path& folder) {
        // The file and its sidecar name one setting.
        EXPECT_EQ(courseOfFile(folder / "LEAGUE.REC").number, courseOnFile(folder));
        const int onFile = courseOnFile(folder);
        EXPECT_EQ(onFile, ok ? 3 : 1);
        EXPECT_EQ(app.session->CurrentCourseNumber, onFile);
        if (!ok) {
            // Still open, showing the setting the file is tied to, the file ready for a retry.
            EXPECT_EQ(selectedCourse(), onFile);
            EXPECT_EQ(app.session->currentCourse().CourseName.trimmed(), "PINES");
            EXPECT_TRUE(app.session->competitionFile.isOpen());
        }
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

TEST_F(FileWindowWalk, CreatingAFile) {
    FaultWalk walk;
    app.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) {
        build(folder);
        auto* name = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        name->setFocus();
        QTest::keyClicks(name, "july");
        app.prompter.shown.clear();
    };
    walk.action = [&](const fs::path&) {
        click("Cmd3");
        return !told();
    };
    walk.primary = {"JULY.REC"};
    walk.check = [&](bool ok, const fs::path& folder) {
        expectFilesAsInFolder(folder);
        EXPECT_EQ(app.session->CompetitionPath, ok ? "JULY.REC" : "");
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

TEST_F(FileWindowWalk, DeletingAFile) {
    FaultWalk walk;
    app.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) {
        build(folder);
        // The removal for good, where no trash takes the file, is what writes to the disk.
        app.trash.available = false;
        w->clickFile("LEAGUE.REC");
        app.prompter.shown.clear();
    };
    walk.action = [&](const fs::path&) {
        click("Cmd2");  // "Delete ...?" and "... Delete It for Good?" answered yes
        return app.prompter.shown.size() == 2;
    };
    walk.primary = {"LEAGUE.REC"};
    walk.check = [&](bool ok, const fs::path& folder) {
        expectFilesAsInFolder(folder);
        auto* chosen = w->findChild<QLabel*>(QStringLiteral("Panel3D1"));
        EXPECT_EQ(chosen->text(), ok ? "" : "LEAGUE.REC");
        EXPECT_EQ(app.session->competitionFile.isOpen(), !ok);
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

}  // namespace
}  // namespace parvane
