// Data files changed by another program while they are open here: the competition file
// deleted, replaced or cut short, Courses.fpl rewritten by another copy of the program that
// deleted a setting, Settings.fpl made read-only or unreadable. The program goes on, knows
// what happened, and loses nothing it still holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "courses/course_deletion.h"
#include "courses/course_rules.h"
#include "scoring/round_store.h"
#include "storage/session.h"
#include "support/core/course_entries.h"
#include "support/core/failing_file_ops.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

PlayerRecord named(const char* name, std::int16_t course) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.CourseNumber = course;
    p.InPlay.set("Y");
    return p;
}

RoundEntry round72() {
    RoundEntry e;
    e.holes.fill(4);
    e.netHoles.fill(4);
    e.gross = 72;
    e.net = 72;
    return e;
}

struct Underneath_ : ::testing::Test {
    // Three settings, the last one the working course; three players on it.
    void SetUp() override {
        for (const char* n : {"ASH", "BIRCH", "CEDAR"}) league.setCourse(test::allHoles(4), n);
        s.countCourses();
        for (const char* n : {"ADAMS", "BAKER", "CLARK"}) league.append(named(n, 3));
        s.countPlayers();
        held = dir.bytes("LEAGUE.REC");
    }
    test::LeagueFile league;
    TempFolder& dir = league.folder;
    Session& s = league.session;
    std::vector<unsigned char> held;
};

TEST_F(Underneath_, ADeletedCompetitionFileIsWrittenBackFromWhatTheProgramHolds) {
    fs::remove(dir / "LEAGUE.REC");
    EXPECT_EQ(saveRound(s, 2, round72()).result, RoundSave::WriteFailed);
    EXPECT_FALSE(dir.exists("LEAGUE.REC"));  // no write went to a new empty file

    const Underneath u = s.followCompetitionUnderneath();
    EXPECT_EQ(u.what, Underneath::PutBack);
    EXPECT_EQ(dir.bytes("LEAGUE.REC"), held);
    EXPECT_FALSE(underneathMessage(u, "LEAGUE.REC").empty());
    // The round goes in on the next try.
    EXPECT_EQ(saveRound(s, 2, round72()).result, RoundSave::Saved);
    EXPECT_EQ(s.PlayerCount, 3);
}

TEST_F(Underneath_, AReplacedCompetitionFileKeepsWhatTheProgramHeldBesideIt) {
    {
        // Another program writes a file of its own under the name (a new file renamed over).
        RecordFile<PlayerRecord> other;
        ASSERT_TRUE(other.open(dir / "other.tmp"));
        ASSERT_TRUE(other.append(named("ZED", 1)));
        fs::rename(dir / "other.tmp", dir / "LEAGUE.REC");
    }
    const auto theirs = dir.bytes("LEAGUE.REC");
    EXPECT_EQ(saveRound(s, 2, round72()).result, RoundSave::WriteFailed);
    EXPECT_EQ(dir.bytes("LEAGUE.REC"), theirs);

    const Underneath u = s.followCompetitionUnderneath();
    EXPECT_EQ(u.what, Underneath::KeptAside);
    EXPECT_EQ(u.keptAs, "LEAGUE.REC.held");
    EXPECT_EQ(dir.bytes("LEAGUE.REC.held"), held);
    EXPECT_EQ(dir.bytes("LEAGUE.REC"), theirs);
    // The program now works on the file the name leads to.
    EXPECT_EQ(s.PlayerCount, 1);
    PlayerRecord p;
    ASSERT_TRUE(s.competitionFile.read(1, p));
    EXPECT_EQ(p.PlayerName.trimmed(), "ZED");
}

TEST_F(Underneath_, ACompetitionFileCutToAPartialRecordIsFollowedAsItIs) {
    fs::resize_file(dir / "LEAGUE.REC", PlayerRecord::Length + PlayerRecord::Length / 2);
    // Record 3 is gone with nothing to put in its place; record 2 takes the round whole.
    EXPECT_EQ(saveRound(s, 3, round72()).result, RoundSave::WriteFailed);
    const Underneath u = s.followCompetitionUnderneath();
    EXPECT_EQ(u.what, Underneath::Followed);
    EXPECT_EQ(s.PlayerCount, 1);
    EXPECT_EQ(dir.size("LEAGUE.REC"), PlayerRecord::Length + PlayerRecord::Length / 2);
    EXPECT_EQ(saveRound(s, 1, round72()).result, RoundSave::Saved);
    EXPECT_EQ(s.followCompetitionUnderneath().what, Underneath::Unchanged);
}

TEST_F(Underneath_, ASettingDeletedByAnotherCopyOfTheProgramIsFollowedAndNothingHeldIsLost) {
    const auto before = dir.bytes("Courses.fpl");
    {
        // Another copy of the program on the same folder deletes BIRCH; CEDAR becomes 2.
        Session other(dir.path());
        ASSERT_TRUE(other.OpenDataFiles().ok());
        other.CompetitionPath = "LEAGUE.REC";
        ASSERT_TRUE(other.openCompetition(other.CompetitionPath));
        RenumberReport r;
        ASSERT_EQ(deleteCourseSetting(other, 2, r), CourseDeletion::Deleted);
    }
    const CourseEntries e = test::completeEntries(5);
    // This copy still shows CEDAR as setting 3: its update must not land anywhere.
    EXPECT_EQ(updateCourseSetting(s, 3, e), SaveResult::WriteFailed);

    const Underneath u = s.followCoursesUnderneath();
    EXPECT_EQ(u.what, Underneath::KeptAside);
    EXPECT_EQ(dir.bytes("Courses.fpl.held"), before);
    EXPECT_EQ(s.CourseCount, 2);
    EXPECT_EQ(s.CurrentCourseNumber, 0);  // setting 3 is no more
    CourseRecord c;
    ASSERT_TRUE(s.coursesFile.read(2, c));
    EXPECT_EQ(c.CourseName.trimmed(), "CEDAR");
    EXPECT_EQ(c.Pars[0], 4);
    // The competition file was renumbered underneath too; the program follows it.
    EXPECT_EQ(s.followCompetitionUnderneath().what, Underneath::KeptAside);
    PlayerRecord p;
    ASSERT_TRUE(s.competitionFile.read(1, p));
    EXPECT_EQ(p.CourseNumber, 2);
}

// A Settings.fpl the user may not write (through failing operations, so it holds for root too): its
// record is read, start-up says it cannot be stored, and nothing is written.
TEST(SettingsUnderneath, AReadOnlySettingsFileIsReadAndLeftAsItIs) {
    TempFolder dir;
    {
        Session first(dir.path());
        ASSERT_TRUE(first.OpenDataFiles().ok());
        first.settings.GamesInSeason = 7;
        first.settings.CalculateHandicaps.set("Y");
        first.settings.Field333 = 5;
        ASSERT_TRUE(first.writeSettings());
    }
    const auto before = dir.bytes("Settings.fpl");
    fileops::FailingFileOps files;
    fileops::FaultScope armed(files, fileops::Fault::denied(dir / "Settings.fpl"));
    Session s(dir.path(), systemClock(), files);
    const OpenOutcome out = s.OpenDataFiles();
    EXPECT_TRUE(out.settingsOpened);
    EXPECT_TRUE(out.coursesOpened);
    EXPECT_TRUE(out.settingsReadOnly);
    EXPECT_FALSE(out.settingsWritten);
    EXPECT_EQ(out.settingsError, EACCES);
    EXPECT_EQ(s.settings.GamesInSeason, 7);
    EXPECT_FALSE(s.writeSettings());
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(dir.bytes("Settings.fpl"), before);
}

// A read-only Courses.fpl is used for viewing and said to be read-only, not a wrong path.
TEST(SettingsUnderneath, AReadOnlyCourseFileIsOpenedForViewing) {
    TempFolder dir;
    {
        Session first(dir.path());
        ASSERT_TRUE(first.OpenDataFiles().ok());
        CourseRecord c = blankCourseRecord();
        c.CourseName.set("ASH");
        ASSERT_TRUE(first.coursesFile.append(c));
    }
    fileops::FailingFileOps files;
    fileops::FaultScope armed(files, fileops::Fault::denied(dir / "Courses.fpl"));
    Session s(dir.path(), systemClock(), files);
    const OpenOutcome out = s.OpenDataFiles();
    EXPECT_TRUE(out.ok());
    EXPECT_TRUE(out.coursesReadOnly);
    EXPECT_EQ(out.coursesError, EACCES);
    EXPECT_EQ(s.CourseCount, 1);
    EXPECT_TRUE(out.settingsWritten);  // the other files are written as ever
}

}  // namespace
}  // namespace parvane
