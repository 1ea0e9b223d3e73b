#include "courses/course_deletion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "competition/competition_files.h"
#include "courses/course_rules.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/fault_walk.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

class CourseDeletionTest : public ::testing::Test {
protected:
    CourseDeletionTest() : session(folder.path(), systemClock(), files) {
        EXPECT_TRUE(session.OpenDataFiles().ok());
        for (const char* name : {"ONE", "TWO", "THREE", "FOUR"}) {
            CourseRecord r = blankCourseRecord();
            r.CourseName.set(name);
            r.TotalPar = 70;
            EXPECT_TRUE(session.coursesFile.append(r));
        }
        session.countCourses();
    }
    void makeFile(const std::string& name, std::vector<std::int16_t> courses) {
        RecordFile<PlayerRecord> f;
        ASSERT_TRUE(f.open(folder / name));
        for (std::int16_t c : courses) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("P");
            p.CourseNumber = c;
            ASSERT_TRUE(f.append(p));
        }
    }
    std::vector<std::int16_t> courses(const std::string& name) {
        RecordFile<PlayerRecord> f;
        EXPECT_TRUE(f.open(folder / name));
        std::vector<std::int16_t> out;
        PlayerRecord p;
        for (int i = 1; i <= f.count(); ++i) {
            EXPECT_TRUE(f.read(i, p));
            out.push_back(p.CourseNumber);
        }
        return out;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        CourseRecord r;
        for (int i = 1; i <= session.coursesFile.count(); ++i) {
            EXPECT_TRUE(session.coursesFile.read(i, r));
            out.push_back(r.CourseName.trimmed());
        }
        return out;
    }
    // Through the entry point the course settings window uses; the report is kept in `r`.
    CourseDeletion deleteSetting(int n) { return deleteCourseSetting(session, n, r); }
    test::TempFolder folder;
    fileops::FailingFileOps files;
    Session session;
    RenumberReport r;
};

TEST_F(CourseDeletionTest, CopiesTheOthersAndKeepsTheOldFileAsBackup) {
    const auto original = folder.bytes("Courses.fpl");
    folder.write("COURSES.BAK", {1, 2, 3});  // an older backup, never copied back
    ASSERT_EQ(deleteSetting(2), CourseDeletion::Deleted);
    EXPECT_EQ(names(), (std::vector<std::string>{"ONE", "THREE", "FOUR"}));
    EXPECT_EQ(session.CourseCount, 3);
    EXPECT_TRUE(session.coursesFile.isOpen());
    // No file's course is attached: the course scores are netted with is none.
    EXPECT_TRUE(session.currentCourse().CourseName.trimmed().empty());
    EXPECT_FALSE(folder.exists("COURSES.BAK"));
    EXPECT_EQ(folder.bytes("courses.bak"), original);
}

TEST_F(CourseDeletionTest, DeletingTheOnlySettingLeavesAnEmptyFile) {
    ASSERT_EQ(deleteSetting(1), CourseDeletion::Deleted);
    ASSERT_EQ(deleteSetting(1), CourseDeletion::Deleted);
    ASSERT_EQ(deleteSetting(1), CourseDeletion::Deleted);
    ASSERT_EQ(deleteSetting(1), CourseDeletion::Deleted);
    EXPECT_EQ(folder.size("Courses.fpl"), 0u);
    EXPECT_EQ(folder.size("courses.bak"), 117u);
    EXPECT_EQ(session.CourseCount, 0);
}

TEST_F(CourseDeletionTest, AnUnremovableBackupChangesNothing) {
    const auto original = folder.bytes("Courses.fpl");
    // A folder of that name cannot be removed as a file.
    std::filesystem::create_directories(folder / "courses.bak" / "inside");
    EXPECT_EQ(deleteSetting(1), CourseDeletion::BackupFailed);
    EXPECT_EQ(folder.bytes("Courses.fpl"), original);
    EXPECT_EQ(session.CourseCount, 4);
    EXPECT_TRUE(session.coursesFile.isOpen());
}

// A full disk, or a new course file that cannot be put in place, refuses the deletion: the
// course file keeps every setting, and courses.bak is never left emptier than it was.
TEST_F(CourseDeletionTest, ADeletionThatCannotBeWrittenKeepsEverySettingAndTheBackup) {
    const auto original = folder.bytes("Courses.fpl");
    folder.write("courses.bak", {1, 2, 3});
    {
        // The change's first write is its intent, which names no file of the league.
        fileops::FaultScope full(files, fileops::Fault::diskFullFrom(1));
        EXPECT_EQ(deleteSetting(2), CourseDeletion::WriteFailed);
        EXPECT_EQ(deleteSetting(2), CourseDeletion::WriteFailed);
    }
    EXPECT_EQ(folder.bytes("Courses.fpl"), original);
    EXPECT_EQ(folder.bytes("courses.bak"), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(names(), (std::vector<std::string>{"ONE", "TWO", "THREE", "FOUR"}));
    {
        // The new course file does not get its name: the backup, part of the same change, is
        // not replaced either.
        fileops::FaultScope armed(files, fileops::Fault::failNth(fileops::Op::Rename, 2));
        EXPECT_EQ(deleteSetting(2), CourseDeletion::WriteFailed);
    }
    EXPECT_EQ(folder.bytes("Courses.fpl"), original);
    EXPECT_EQ(folder.bytes("courses.bak"), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(session.CourseCount, 4);
    EXPECT_TRUE(session.coursesFile.isOpen());
}

// A competition file is renumbered whole or not at all: a torn write of any file of the
// change leaves every file as it was, and the next deletion renumbers them all.
TEST_F(CourseDeletionTest, AFileThatCannotBeRenumberedLeavesEveryFileWhole) {
    makeFile("APRIL.REC", {3, 4, 3});
    makeFile("MAY.REC", {4, 4});
    const auto before = test::snapshot(folder.path());
    int nth = 1;
    for (; nth <= 10; ++nth) {
        SCOPED_TRACE(nth);
        CourseDeletion got;
        {
            fileops::FaultScope armed(files, fileops::Fault::tornWrite(nth));
            got = deleteSetting(2);
        }
        if (got == CourseDeletion::Deleted) break;
        EXPECT_TRUE(got == CourseDeletion::WriteFailed || got == CourseDeletion::BackupFailed);
        EXPECT_EQ(test::snapshot(folder.path()), before);
        EXPECT_EQ(session.CourseCount, 4);
    }
    // The intent, courses.bak, the course file and both competition files each had their turn.
    EXPECT_GE(nth, 6);
    ASSERT_LE(nth, 10);
    EXPECT_EQ(courses("APRIL.REC"), (std::vector<std::int16_t>{2, 3, 2}));
    EXPECT_EQ(courses("MAY.REC"), (std::vector<std::int16_t>{3, 3}));
    EXPECT_EQ(names(), (std::vector<std::string>{"ONE", "THREE", "FOUR"}));
}

TEST_F(CourseDeletionTest, FilesFollowTheRenumbering) {
    makeFile("APRIL.REC", {1, 1});
    makeFile("may.rec", {3, 3, 3});
    makeFile("June.Rec", {2});
    makeFile("EMPTY.REC", {});
    makeFile("NOTES.TXT", {4});
    session.CompetitionPath = "may.rec";
    ASSERT_TRUE(session.openCompetition("may.rec"));
    session.CurrentCourseNumber = 3;

    ASSERT_EQ(deleteSetting(2), CourseDeletion::Deleted);
    EXPECT_EQ(courses("APRIL.REC"), (std::vector<std::int16_t>{1, 1}));
    EXPECT_EQ(courses("may.rec"), (std::vector<std::int16_t>{2, 2, 2}));
    EXPECT_EQ(courses("June.Rec"), (std::vector<std::int16_t>{0}));
    EXPECT_EQ(courses("NOTES.TXT"), (std::vector<std::int16_t>{4}));
    EXPECT_EQ(r.lostCourse, (std::vector<std::string>{"June.Rec"}));
    EXPECT_EQ(session.CurrentCourseNumber, 2);
    // The file's setting moved down to 2, and the course scores are netted with follows it.
    EXPECT_EQ(session.currentCourse().CourseName.trimmed(), names()[1]);
    // The open channel sees what is on disk.
    PlayerRecord p;
    EXPECT_TRUE(session.competitionFile.read(1, p));
    EXPECT_EQ(p.CourseNumber, 2);

    session.CurrentCourseNumber = 2;
    ASSERT_EQ(deleteSetting(2), CourseDeletion::Deleted);
    EXPECT_EQ(session.CurrentCourseNumber, 0);
    EXPECT_EQ(courses("may.rec"), (std::vector<std::int16_t>{0, 0, 0}));
}

// A file without players names its setting in its sidecar alone; the sidecar follows too.
TEST_F(CourseDeletionTest, SidecarsFollowTheRenumbering) {
    makeFile("EMPTY.REC", {});
    makeFile("LOSES.REC", {});
    makeFile("FIRST.REC", {1});
    ASSERT_TRUE(writeCourseSidecar(folder / "EMPTY.REC", 3));
    ASSERT_TRUE(writeCourseSidecar(folder / "LOSES.REC", 2));
    ASSERT_TRUE(writeCourseSidecar(folder / "FIRST.REC", 1));
    EXPECT_EQ(filesUsingCourse(session, 3), std::vector<std::string>{"EMPTY.REC"});
    EXPECT_EQ(filesUsingCourse(session, 2), std::vector<std::string>{"LOSES.REC"});

    ASSERT_EQ(deleteSetting(2), CourseDeletion::Deleted);
    EXPECT_EQ(courseOfFile(folder / "EMPTY.REC").number, 2);
    EXPECT_EQ(courseOfFile(folder / "LOSES.REC").number, 0);
    EXPECT_EQ(courseOfFile(folder / "FIRST.REC").number, 1);
    EXPECT_EQ(r.lostCourse, std::vector<std::string>{"LOSES.REC"});
}

// Deleting a setting moves every later one down a number: a competition file (or its course
// sidecar) that cannot follow would open on another setting afterwards. So when the folder
// cannot be listed, or any file of it cannot be read or written, nothing is deleted and the
// file and the cause are named.
TEST_F(CourseDeletionTest, AFileThatCannotFollowKeepsTheSettingAndIsNamed) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<fileops::Fault()> fault;  // armed during the deletion; none when null
        std::string failedFile, cause;          // the cause: a part of it
    };
    const Case cases[] = {
        // As a permission, through the failing file operations, so it holds when the tests run as root.
        {"FileNotWritable", nullptr, [&] { return fileops::Fault::denied(folder / "LOCKED.REC"); },
         "LOCKED.REC", "cannot be written"},
        {"SidecarNotWritable", [&] { ASSERT_TRUE(writeCourseSidecar(folder / "LOCKED.REC", 3)); },
         [&] { return fileops::Fault::denied(folder / "LOCKED.REC.course"); }, "LOCKED.REC",
         "LOCKED.REC.course cannot be written"},
        {"SidecarNotOneOfOurs",
         [&] {
             folder.write("LOCKED.REC.course", std::vector<unsigned char>{'x', '\n'});
         },
         nullptr, "LOCKED.REC", "is not one this program wrote"},
        {"SidecarUnreadable", [&] { std::filesystem::create_directory(folder / "LOCKED.REC.course"); },
         nullptr, "LOCKED.REC", "LOCKED.REC.course could not be read"},
        {"FolderNotListed", nullptr, [] { return fileops::Fault::failNth(fileops::Op::List, 1); }, "",
         "the league folder could not be listed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            if (e.path().filename().string().find(".REC") != std::string::npos)
                std::filesystem::remove_all(e.path());
        makeFile("LOCKED.REC", {3});
        makeFile("OPEN.REC", {4});
        if (c.arrange) c.arrange();
        const auto before = test::snapshot(folder.path());
        {
            std::optional<fileops::FaultScope> armed;
            if (c.fault) armed.emplace(files, c.fault());
            EXPECT_EQ(deleteSetting(1), CourseDeletion::NotRenumbered);
        }
        EXPECT_EQ(r.failedFile, c.failedFile);
        EXPECT_NE(r.cause.find(c.cause), std::string::npos) << r.cause;
        EXPECT_EQ(test::snapshot(folder.path()), before);
        EXPECT_EQ(names(), (std::vector<std::string>{"ONE", "TWO", "THREE", "FOUR"}));
        EXPECT_EQ(session.CourseCount, 4);
    }
}

// The deletion and the renumbering are one change: when any file of it cannot be replaced,
// none is, and the course file keeps every setting.
TEST_F(CourseDeletionTest, ADeletionWithRenumberingIsOneChange) {
    makeFile("APRIL.REC", {3, 4, 3});
    makeFile("MAY.REC", {2, 1});
    session.CompetitionPath = "MAY.REC";
    ASSERT_TRUE(session.openCompetition("MAY.REC"));
    session.CurrentCourseNumber = 2;
    const auto courses0 = folder.bytes("Courses.fpl");
    const auto april = folder.bytes("APRIL.REC");
    const auto may = folder.bytes("MAY.REC");
    // The first rename puts the intent in place, the next four each file of the change. The
    // one that fails is named: courses.bak's as the backup, any other as the course file's write.
    int backupFailures = 0;
    for (int nth = 1; nth <= 5; ++nth) {
        SCOPED_TRACE(nth);
        fileops::FaultScope armed(files, fileops::Fault::failNth(fileops::Op::Rename, nth));
        const CourseDeletion got = deleteSetting(2);
        backupFailures += got == CourseDeletion::BackupFailed ? 1 : 0;
        EXPECT_TRUE(got == CourseDeletion::WriteFailed || got == CourseDeletion::BackupFailed);
        EXPECT_EQ(folder.bytes("Courses.fpl"), courses0);
        EXPECT_EQ(folder.bytes("APRIL.REC"), april);
        EXPECT_EQ(folder.bytes("MAY.REC"), may);
        EXPECT_FALSE(folder.exists("Parvane.intent"));
        EXPECT_EQ(session.CurrentCourseNumber, 2);
    }
    EXPECT_EQ(backupFailures, 1);
    ASSERT_EQ(deleteSetting(2), CourseDeletion::Deleted);
    EXPECT_EQ(courses("APRIL.REC"), (std::vector<std::int16_t>{2, 3, 2}));
    EXPECT_EQ(courses("MAY.REC"), (std::vector<std::int16_t>{0, 1}));
    EXPECT_EQ(r.lostCourse, (std::vector<std::string>{"MAY.REC"}));
    EXPECT_EQ(folder.bytes("courses.bak"), courses0);
    EXPECT_EQ(session.CurrentCourseNumber, 0);
    PlayerRecord p;
    ASSERT_TRUE(session.competitionFile.read(1, p));
    EXPECT_EQ(p.CourseNumber, 0);  // the open channel reads the new file
}

}  // namespace
}  // namespace parvane
