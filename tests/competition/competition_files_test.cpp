/*
 * Checks how competition files are listed, created, tied to a course and deleted, using real files
 * in a temporary folder. Tests lay out record files directly, act through a Session, then compare
 * the bytes on disk with the session's path and open file. Failures are provoked through the file
 * operations object that the session was built with. A file's course can come from a small sidecar
 * beside it or from its first player record, so several tests check that the two change together
 * or not at all.
 */
#include "competition/competition_files.h"

#include <gtest/gtest.h>

#include "report/error_numbers.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

// Member order matters here: the session is built from the folder and the file operations, so both
// must be declared before it and are destroyed after it.
class CompetitionFiles : public ::testing::Test {
protected:
    CompetitionFiles() : session(folder.path(), systemClock(), files) {
        // A constructor cannot use the ASSERT macros, because they return from the function, so a
        // failed open is recorded and the test body still runs.
        EXPECT_TRUE(session.OpenDataFiles().ok());
    }

    // Writes a record file without going through the session, so no sidecar appears and the name
    // reaches the disk as given. With zero players, opening alone leaves an empty file. A failed
    // ASSERT ends this helper but not the test that called it.
    void makeFile(const std::string& name, int players, std::int16_t course) {
        RecordFile<PlayerRecord> f;
        ASSERT_TRUE(f.open(folder / name));
        for (int i = 1; i <= players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i));
            p.CourseNumber = course;
            p.GrossTotal = 80 - 0.001 * i;
            // The player's number is in both the name and this hole score, so a lost, swapped or
            // altered record shows up when bytes are compared.
            p.HoleScores[3] = static_cast<std::int16_t>(i);
            ASSERT_TRUE(f.append(p));
        }
    }
    test::TempFolder folder;
    fileops::FailingFileOps files;
    Session session;
};

TEST_F(CompetitionFiles, ListsRecFilesInAnyCase) {
    makeFile("june.rec", 0, 0);
    makeFile("APRIL.REC", 0, 0);
    makeFile("May.Rec", 0, 0);
    makeFile("notes.txt", 0, 0);
    makeFile(".rec", 0, 0);
    // A folder with the right ending must not be listed, nor the bare ".rec" above, which has no
    // name before the dot.
    std::filesystem::create_directory(folder / "OLD.REC");
    // The expected order ignores case: sorting by plain byte values would put "May.Rec" before
    // "june.rec".
    EXPECT_EQ(listCompetitionFiles(folder.path()),
              (std::vector<std::string>{"APRIL.REC", "june.rec", "May.Rec"}));
}

TEST_F(CompetitionFiles, AttachRewritesEveryRecordWithTheCourseOnly) {
    makeFile("LEAGUE.REC", 12, 1);
    auto before = folder.bytes("LEAGUE.REC");
    // The result converts to true on failure, so ASSERT_FALSE means success. The blanks around the
    // name must be trimmed before the file is looked up and the path stored.
    ASSERT_FALSE(attachCourse(session, " LEAGUE.REC ", 3));
    EXPECT_EQ(session.CompetitionPath, "LEAGUE.REC");
    EXPECT_EQ(session.PlayerCount, 12);
    EXPECT_TRUE(session.competitionFile.isOpen());
    auto after = folder.bytes("LEAGUE.REC");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < 12; ++i) {
        // Records are 1346 bytes long and hold the course in bytes 36 and 37, low byte first. For
        // the twelfth player i is 11, so the byte set to 3 is 11 * 1346 + 36 = 14842. Patching the
        // old bytes this way proves that nothing else in the file changed.
        before[i * 1346 + 36] = 3;
        before[i * 1346 + 37] = 0;
    }
    EXPECT_EQ(after, before);
}

// Attaching on a full disk ties no record to the new setting: the file is as it was, open,
// and the failure carries the disk-full number.
TEST_F(CompetitionFiles, AttachIsWholeOrNothing) {
    makeFile("LEAGUE.REC", 12, 1);
    const auto before = folder.bytes("LEAGUE.REC");
    // Declared outside the block so that the failure can still be examined once the fault scope
    // has ended.
    FileFailure f;
    {
        fileops::FaultScope full(files, fileops::Fault::diskFullFrom(1));
        f = attachCourse(session, "LEAGUE.REC", 3);
    }
    EXPECT_EQ(failureMessage(f),
              "Error # 61: the disk is full (No space left on device). Free some space and try again.");
    EXPECT_EQ(folder.bytes("LEAGUE.REC"), before);
    EXPECT_TRUE(session.competitionFile.isOpen());
    EXPECT_EQ(session.competitionFile.count(), 12);
}

// A file made empty knows its course from the start; an older file without a sidecar is
// read by its first record and gets one once it is attached.
TEST_F(CompetitionFiles, AFileKnowsItsCourseWithOrWithoutPlayers) {
    ASSERT_EQ(createCompetitionFile(session, "tuesday", 2).step, NewFileResult::Created);
    // With no record in the file, the course number can come from nowhere but the sidecar.
    EXPECT_EQ(folder.size("TUESDAY.REC"), 0u);
    const FileCourse made = courseOfFile(folder / "TUESDAY.REC");
    EXPECT_EQ(made.source, FileCourse::Sidecar);
    EXPECT_EQ(made.number, 2);

    makeFile("OLD.REC", 2, 3);
    makeFile("BARE.REC", 0, 0);
    EXPECT_EQ(courseOfFile(folder / "OLD.REC").source, FileCourse::FirstRecord);
    EXPECT_EQ(courseOfFile(folder / "OLD.REC").number, 3);
    EXPECT_EQ(courseOfFile(folder / "BARE.REC").source, FileCourse::None);
    EXPECT_EQ(courseOfFile(folder / "GONE.REC").source, FileCourse::None);
    // Opening a record file can create it, as makeFile relies on, so merely asking for a course
    // must not leave a new file behind.
    EXPECT_FALSE(folder.exists("GONE.REC"));

    ASSERT_FALSE(attachCourse(session, "OLD.REC", 3));  // records unchanged, sidecar written
    EXPECT_EQ(courseOfFile(folder / "OLD.REC").source, FileCourse::Sidecar);
    ASSERT_FALSE(attachCourse(session, "BARE.REC", 1));
    EXPECT_EQ(courseOfFile(folder / "BARE.REC").number, 1);

    // Bytes this program did not write are no sidecar: the first record decides.
    for (const std::string junk :
         {"", "CourseNumber 1\n", "Parvane course setting of a competition file\nCourseNumber 99999\n",
          "Parvane course setting of a competition file\nCourseNumber 2x\n"}) {
        SCOPED_TRACE(junk);
        // Replaces the sidecar that attaching wrote. The four contents are empty, without the
        // heading line, with a number above the 16-bit limit of 32767, and with a letter after the
        // number.
        folder.write("OLD.REC.course", {junk.begin(), junk.end()});
        EXPECT_EQ(courseOfFile(folder / "OLD.REC").source, FileCourse::FirstRecord);
    }
    // The largest course number a signed 16-bit field can hold must survive being written and read
    // back.
    EXPECT_EQ(decodeCourseSidecar(encodeCourseSidecar(32767)), 32767);

    // The sidecar goes with its file.
    session.CompetitionPath = "TUESDAY.REC";
    // Deleting works on the session's path. The last attach left that on BARE.REC, which is why it
    // is pointed at TUESDAY.REC first.
    EXPECT_FALSE(deleteCompetitionFile(session));
    EXPECT_FALSE(folder.exists("TUESDAY.REC.course"));
}

// A sidecar that cannot be written leaves the file as it was: a new name creates nothing,
// an attach changes no record, and each says it failed.
TEST_F(CompetitionFiles, ASidecarThatCannotBeWrittenChangesNothing) {
    makeFile("LEAGUE.REC", 3, 1);
    // Gives the file a sidecar that agrees with its records, so the checks below can tell an old
    // sidecar put back from one merely removed.
    ASSERT_TRUE(writeCourseSidecar(folder / "LEAGUE.REC", 1));
    const auto records = folder.bytes("LEAGUE.REC");
    const auto sidecar = folder.bytes("LEAGUE.REC.course");
    {
        // The sidecar's is the first write of each action.
        fileops::FaultScope fail(files, fileops::Fault::failNth(fileops::Op::Write, 1));
        EXPECT_EQ(failureMessage(attachCourse(session, "LEAGUE.REC", 2)).substr(0, 10), "Error # 57");
    }
    EXPECT_EQ(folder.bytes("LEAGUE.REC"), records);
    EXPECT_EQ(folder.bytes("LEAGUE.REC.course"), sidecar);
    {
        // Counting starts afresh with this scope, so write 1 is again the sidecar's and not a
        // later write of the session.
        fileops::FaultScope fail(files, fileops::Fault::failNth(fileops::Op::Write, 1));
        const NewFileResult r = createCompetitionFile(session, "july", 2);
        EXPECT_EQ(r.step, NewFileResult::Failed);
        EXPECT_EQ(failureMessage(r.failure).substr(0, 10), "Error # 57");
    }
    EXPECT_FALSE(folder.exists("JULY.REC"));
    EXPECT_FALSE(folder.exists("JULY.REC.course"));
    // Neither the failed attach nor the failed creation may leave its name behind as the current
    // competition.
    EXPECT_EQ(session.CompetitionPath, "");

    // The records failing after the sidecar was written: the sidecar goes back too.
    {
        // By the time write 2 fails, the sidecar already says course 2 while the records still say
        // 1. Undoing must bring back the sidecar's old bytes, or the file would report a course
        // its records do not have.
        fileops::FaultScope fail(files, fileops::Fault::failNth(fileops::Op::Write, 2));
        EXPECT_TRUE(attachCourse(session, "LEAGUE.REC", 2));
    }
    EXPECT_EQ(folder.bytes("LEAGUE.REC"), records);
    EXPECT_EQ(folder.bytes("LEAGUE.REC.course"), sidecar);
}

TEST_F(CompetitionFiles, AttachToAVanishedFileCreatesNothing) {
    FileFailure f = attachCourse(session, "GONE.REC", 2);
    EXPECT_EQ(failureMessage(f), "File Not Found!");
    EXPECT_FALSE(folder.exists("GONE.REC"));
}

// Typed names are trimmed, upper-cased and completed before a file is made. NOTES has no ending,
// so refusing "notes" shows that the name as typed is checked as well as the completed one;
// refusing "JUNE" shows that june.rec is matched whatever its case.
TEST_F(CompetitionFiles, NewNames) {
    makeFile("june.rec", 2, 1);
    makeFile("NOTES", 0, 0);
    struct Case {
        const char* typed;
        NewFileResult::Step step;
        // Null where nothing may be created; the loop then compares the number of folder entries
        // instead.
        const char* created;
    };
    // " spring league " trims to 13 characters, over the limit of 11, so its first 8 are kept:
    // "SPRING L". "1.A.BC" loses its last four characters and becomes "1." plus ".REC".
    // "../OUTSIDE" is Absent and not Unsafe because the first character is judged before the
    // separators are.
    const Case cases[] = {
        {"abc.rec", NewFileResult::Created, "ABC.REC"},
        {" spring league ", NewFileResult::Created, "SPRING L.REC"},
        {"TUESDAY LEAGUE", NewFileResult::Created, "TUESDAY.REC"},  // no blank before the dot
        {"MAY   .TXT", NewFileResult::Created, "MAY.REC"},
        {"1.A.BC", NewFileResult::Created, "1..REC"},  // one name, not a way out of the folder
        {"X..", NewFileResult::Created, "X..REC"},
        {"0ABC", NewFileResult::Absent, nullptr},
        {"", NewFileResult::Absent, nullptr},
        {"../OUTSIDE", NewFileResult::Absent, nullptr},
        {"X/../../OUTSIDE", NewFileResult::Unsafe, nullptr},
        {"SUB/X", NewFileResult::Unsafe, nullptr},
        {"C:\\X", NewFileResult::Unsafe, nullptr},
        {"notes", NewFileResult::InUse, nullptr},
        {"JUNE", NewFileResult::InUse, nullptr},  // its completed name is there
        {"JUNE.REC", NewFileResult::InUse, nullptr},
    };
    // The cases share one folder and created files stay there, so a new case must not complete to
    // a name made by an earlier one, or it will come out as InUse.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto filesBefore = std::distance(std::filesystem::directory_iterator(folder.path()),
                                               std::filesystem::directory_iterator());
        NewFileResult r = createCompetitionFile(session, c.typed, 1);
        EXPECT_EQ(r.step, c.step);
        if (c.created) {
            EXPECT_EQ(r.name, c.created);
            EXPECT_EQ(session.CompetitionPath, c.created);
            EXPECT_TRUE(folder.exists(c.created));
            EXPECT_EQ(folder.size(c.created), 0u);
            EXPECT_TRUE(session.competitionFile.isOpen());
        } else {
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                    std::filesystem::directory_iterator()),
                      filesBefore);
        }
    }
    // Both OUTSIDE names would lead to the parent folder, which the entry count in the loop does
    // not cover.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "OUTSIDE.REC"));
    // The refused attempts at JUNE must not have emptied the existing file: two records, 2692
    // bytes.
    EXPECT_EQ(folder.size("june.rec"), 2u * 1346u);
}

TEST_F(CompetitionFiles, DeleteForgetsThePathOnlyWhenTheFileIsGone) {
    makeFile("OLD.REC", 1, 1);
    session.CompetitionPath = "old.rec";
    // Opened first so that the delete has to close the file itself. The lower-case path must also
    // find OLD.REC on disk.
    ASSERT_TRUE(session.openCompetition(session.CompetitionPath));
    EXPECT_FALSE(deleteCompetitionFile(session));
    EXPECT_FALSE(folder.exists("OLD.REC"));
    EXPECT_TRUE(session.CompetitionPath.empty());
    EXPECT_FALSE(session.competitionFile.isOpen());

    session.CompetitionPath = "OLD.REC";
    EXPECT_EQ(failureMessage(deleteCompetitionFile(session)), "File Not Found!");
    // After a failed delete the path stays, so the session still names the file the message is
    // about.
    EXPECT_EQ(session.CompetitionPath, "OLD.REC");

    session.CompetitionPath = "../x.rec";
    EXPECT_EQ(failureMessage(deleteCompetitionFile(session)),
              "Bad Filename! A file name may not contain \"/\" or \"\\\".");
}

TEST_F(CompetitionFiles, EveryNameCreatedCanBeDeleted) {
    for (const char* typed : {"1.A.BC", "TUESDAY LEAGUE", "X..", "JOS\xC9"}) {
        SCOPED_TRACE(typed);
        NewFileResult r = createCompetitionFile(session, typed, 1);
        ASSERT_EQ(r.step, NewFileResult::Created);
        EXPECT_EQ(listCompetitionFiles(folder.path()), std::vector<std::string>{r.name});
        EXPECT_FALSE(deleteCompetitionFile(session));
        // Besides checking the delete, this leaves the folder without competition files, which the
        // exact one-name list of the next round depends on.
        EXPECT_TRUE(listCompetitionFiles(folder.path()).empty());
    }
}

TEST_F(CompetitionFiles, AccentedNamesAreOneFileInUtf8OnDisk) {
    // Stored names are code page 1252 ("JOS\xC9" is JOS\u00C9); the disk speaks UTF-8.
    NewFileResult r = createCompetitionFile(session, "jos\xE9", 1);
    ASSERT_EQ(r.step, NewFileResult::Created);
    EXPECT_EQ(r.name, "JOS\xC9.REC");
    std::vector<std::string> onDisk;
    // Filtering on the extension leaves out the sidecar, whose name ends in ".REC.course".
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        if (e.path().extension() == ".REC") onDisk.push_back(e.path().filename().string());
    EXPECT_EQ(onDisk, std::vector<std::string>{"JOS\u00C9.REC"});
    EXPECT_EQ(session.competitionFile.path().filename().string(), "JOS\u00C9.REC");
    EXPECT_EQ(listCompetitionFiles(folder.path()), std::vector<std::string>{"JOS\xC9.REC"});

    // A name on disk that code page 1252 cannot hold could never be opened by its stored
    // name: it is not offered.
    makeFile("\u0141\u00D3D\u0179.REC", 0, 0);
    // makeFile passes the lone byte C9 straight to the disk. If such a name were listed
    // unconverted, it would look the same as the stored name of the real file and JOS would appear
    // twice.
    makeFile("JOS\xC9.REC", 0, 0);  // not UTF-8
    EXPECT_EQ(listCompetitionFiles(folder.path()), std::vector<std::string>{"JOS\xC9.REC"});
}

// Common causes get a short fixed sentence, the others a numbered one. The words in brackets are
// the system's own text for the errno value, so these expectations depend on its wording.
TEST_F(CompetitionFiles, FailureMessages) {
    EXPECT_EQ(failureMessage(FileFailure::ofErrno(ENOENT)), "File Not Found!");
    EXPECT_EQ(failureMessage(FileFailure::ofErrno(ENAMETOOLONG)),
              "Bad Filename! The name is longer than the disk allows.");
    EXPECT_EQ(failureMessage(FileFailure::ofErrno(EBUSY)), "File Already Open!");
    EXPECT_EQ(failureMessage(FileFailure::ofErrno(EEXIST)), "Filename in Use!");
    // A numbered failure keeps its number and says what it means, why, and what to do.
    EXPECT_EQ(failureMessage(FileFailure::ofErrno(EACCES)),
              "Error # 75: the file or its folder could not be opened or written (Permission denied). "
              "Check that the folder is there and that you may write to it, then try again.");
    EXPECT_EQ(failureMessage(FileFailure::ofErrno(ENOSPC)),
              "Error # 61: the disk is full (No space left on device). Free some space and try again.");
    EXPECT_EQ(failureMessage(FileFailure::ofErrno(EIO)),
              "Error # 57: the disk or the printer could not be read or written (Input/output error). "
              "Check that the disk or printer is connected and working, then try again.");
    // Without a reason from the system the meaning still stands.
    EXPECT_EQ(failureMessage(FileFailure::other(errors::DiskFull)),
              "Error # 61: the disk is full. Free some space and try again.");

    // A name the file system cannot hold.
    NewFileResult r = createCompetitionFile(session, std::string(300, 'L') + ".REC", 1);
    EXPECT_EQ(r.step, NewFileResult::Failed);
    EXPECT_EQ(failureMessage(r.failure), "Bad Filename! The name is longer than the disk allows.");
}

}  // namespace
}  // namespace parvane
