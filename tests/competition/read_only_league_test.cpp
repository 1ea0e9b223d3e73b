// A league the program may only read: a second copy on the folder, or files the user may not
// write. What can be read is opened for viewing; every change is refused in words, before
// anything is written, and nothing that succeeded is reported as failed.
#include <gtest/gtest.h>

#include "competition/backup.h"
#include "competition/competition_files.h"
#include "competition/season_update.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/fault_walk.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

PlayerRecord player(const char* name, std::int16_t course) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.CourseNumber = course;
    p.InPlay.set("Y");
    p.HoleScores.fill(4);
    p.GrossTotal = 72;
    p.NetTotal = 62;
    return p;
}

// A league with two course settings and JUNE.REC on setting 1, held by a first copy.
struct League {
    TempFolder dir;
    fileops::FailingFileOps files;  // under the first copy
    Session first{dir.path(), systemClock(), files};
    League() {
        EXPECT_EQ(first.lockFolder(), LeagueLock::State::Held);
        EXPECT_TRUE(first.OpenDataFiles().ok());
        for (const char* n : {"ASH", "BIRCH"}) {
            CourseRecord c;
            c.CourseName.set(n);
            EXPECT_TRUE(first.coursesFile.append(c));
        }
        first.CompetitionPath = "JUNE.REC";
        EXPECT_TRUE(first.openCompetition("JUNE.REC"));
        EXPECT_TRUE(first.competitionFile.append(player("ADAMS", 1)));
        EXPECT_TRUE(writeCourseSidecar(dir / "JUNE.REC", 1));
        fs::create_directories(dir / "backup");
    }
};

// The second copy views JUNE.REC, and each command that would write says why it cannot; the
// folder is as it was.
TEST(ReadOnlyLeague, EveryChangeOfASecondCopyIsRefusedInWords) {
    League l;
    Session second(l.dir.path());
    ASSERT_EQ(second.lockFolder(), LeagueLock::State::HeldElsewhere);
    ASSERT_TRUE(second.OpenDataFiles().ok());
    const auto before = test::snapshot(l.dir.path());

    const FileFailure attach = attachCourse(second, "JUNE.REC", 2);
    EXPECT_EQ(attach.kind, FileFailure::ReadOnly);
    EXPECT_NE(failureMessage(attach).find("JUNE.REC cannot be written"), std::string::npos);
    EXPECT_TRUE(second.competitionFile.isOpen()) << "open for viewing";
    EXPECT_EQ(second.PlayerCount, 1);
    EXPECT_FALSE(attachCourse(second, "JUNE.REC", 1)) << "its own setting needs no write";

    const NewFileResult made = createCompetitionFile(second, "july", 1);
    EXPECT_EQ(made.step, NewFileResult::Failed);
    EXPECT_EQ(made.failure.kind, FileFailure::ReadOnly);
    EXPECT_NE(failureMessage(made.failure).find(second.readOnlyReason()), std::string::npos);

    second.CompetitionPath = "JUNE.REC";
    const FileFailure deleted = deleteCompetitionFile(second);
    EXPECT_EQ(deleted.kind, FileFailure::ReadOnly);
    EXPECT_EQ(second.CompetitionPath, "JUNE.REC");

    EXPECT_EQ(updateSeason(second, SeasonActions{.clearScores = true, .updateSeason = true}),
              SeasonOutcome::ReadOnly);
    const BackupResult restored = runBackup(second, BackupMode::Restore, l.dir / "backup",
                                            [](CopyFailure, const CopyStep&) { return false; });
    EXPECT_EQ(restored.outcome, BackupOutcome::ReadOnly);

    second.closeAll();
    EXPECT_EQ(test::snapshot(l.dir.path()), before);
}

// A competition file the user may not write: viewing it is no error, attaching another setting
// is refused in words naming the file, and the file is unchanged.
TEST(ReadOnlyLeague, AReadOnlyCompetitionFileIsOpenedForViewing) {
    League l;
    const auto june = l.dir.bytes("JUNE.REC");
    fileops::FaultScope armed(l.files, fileops::Fault::denied(l.dir / "JUNE.REC"));
    EXPECT_FALSE(attachCourse(l.first, "JUNE.REC", 1));
    const FileFailure f = attachCourse(l.first, "JUNE.REC", 2);
    EXPECT_EQ(f.kind, FileFailure::ReadOnly);
    EXPECT_NE(failureMessage(f).find("JUNE.REC cannot be written"), std::string::npos);
    EXPECT_EQ(failureMessage(f).find("Error #"), std::string::npos);
    EXPECT_TRUE(l.first.competitionFile.isOpen());
    EXPECT_EQ(l.dir.bytes("JUNE.REC"), june);
}

// After a saved round the data files are opened again; a Settings.fpl that may not be written
// is open all the same, so nothing is reported as failed.
TEST(ReadOnlyLeague, AReadOnlySettingsFileDoesNotFailTheReopening) {
    League l;
    l.first.settings.ShowHelpTips.blank();
    ASSERT_TRUE(l.first.writeSettings());
    fileops::FaultScope armed(l.files, fileops::Fault::denied(l.dir / "Settings.fpl"));
    EXPECT_TRUE(l.first.ReopenDataFiles());
    EXPECT_TRUE(l.first.settingsFile.isOpen());
}

}  // namespace
}  // namespace parvane
