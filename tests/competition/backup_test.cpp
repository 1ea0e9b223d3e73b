#include "competition/backup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "competition/competition_files.h"
#include "competition/schedule.h"
#include "competition/substitutes.h"
#include "settings/league_size.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "storage/publish_list.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/fault_walk.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::FolderState;
using test::TempFolder;

// Answers each failed copy as scripted (true skips it) and keeps what was asked.
struct Answers {
    // Used up from the front, one answer for each failure. An empty script answers false, so a
    // test that sets none ends the run at its first failed copy.
    std::deque<bool> script;
    std::vector<std::pair<CopyFailure, std::string>> asked;
    // The returned function holds a pointer to this object, so the object must outlive the run
    // that calls it.
    OnCopyFailure fn() {
        return [this](CopyFailure f, const CopyStep& step) {
            asked.emplace_back(f, step.name);
            if (script.empty()) return false;
            const bool a = script.front();
            script.pop_front();
            return a;
        };
    }
};

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty vector.
std::vector<unsigned char> bytesOf(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Tests compare the whole set, so a temporary file left behind shows up as an extra name, and a
// name in the wrong letter case counts as different.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// A working folder with two course settings and the league June.rec of `players` players
// tied to course `course`; the backup location is a separate folder.
class Backup : public ::testing::Test {
protected:
    // The starting values differ from those of makeBackup on purpose: 2 players on course 1 and 4
    // games here, against 3 players on course 2 and 9 games there. Each of these numbers therefore
    // tells which side a file came from.
    void SetUp() override {
        EXPECT_TRUE(s.OpenDataFiles().ok());
        for (const char* name : {"PINES", "HILLS"}) {
            CourseRecord c;
            c.CourseName.set(name);
            ASSERT_TRUE(s.coursesFile.append(c));
        }
        s.settings.GamesInSeason = 4;
        ASSERT_TRUE(s.writeSettings());
        makeLeague(work / "June.rec", 2, 1);
        s.CompetitionPath = "June.rec";
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
        s.CurrentCourseNumber = 1;
    }
    // Static because it works on a file of its own and not on the session. A failed ASSERT leaves
    // this helper only, and the calling test goes on.
    static void makeLeague(const fs::path& path, int players, std::int16_t course) {
        RecordFile<PlayerRecord> file;
        ASSERT_TRUE(file.open(path));
        for (int i = 1; i <= players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i));
            p.CourseNumber = course;
            p.GrossTotal = 80 + i;
            ASSERT_TRUE(file.append(p));
        }
    }
    // The course count stays 2 even after a restore, because makeBackup copies the courses file
    // from the working folder.
    void expectOpenAgain() {
        EXPECT_TRUE(s.settingsFile.isOpen());
        EXPECT_TRUE(s.coursesFile.isOpen());
        EXPECT_TRUE(s.competitionFile.isOpen());
        EXPECT_EQ(s.CourseCount, 2);
    }
    // A backup of another day in `folder`: three players on course 2 and nine games.
    void makeBackup(const fs::path& folder, const char* courses, const char* settings, const char* league) {
        // A null name leaves that file out of the backup. The names are given by the caller so
        // that a backup can be spelled in capitals or lack one of its copies.
        fs::create_directories(folder);
        if (league) makeLeague(folder / league, 3, 2);
        if (courses) fs::copy_file(work / "Courses.fpl", folder / courses);
        if (settings) {
            RecordFile<SettingsRecord> f;
            ASSERT_TRUE(f.open(folder / settings));
            SettingsRecord r = s.settings;
            r.GamesInSeason = 9;
            ASSERT_TRUE(f.write(1, r));
        }
    }
    // Reads the file through a second RecordFile, so the result is what is on disk and not what
    // the session holds in memory.
    std::int16_t gamesOnFile() {
        RecordFile<SettingsRecord> f;
        SettingsRecord r;
        EXPECT_TRUE(f.open(work / "Settings.fpl"));
        EXPECT_TRUE(f.read(1, r));
        return r.GamesInSeason;
    }

    TempFolder work;
    TempFolder elsewhere;
    fileops::FailingFileOps files;
    Session s{work.path(), systemClock(), files};
    Answers answers;
};

TEST(BackupLocation, DrivesNameNoFolderAndATypedFolderKeepsItsCase) {
    const fs::path working = "/league";
    // No folder comes back for either drive even though a folder was typed, because the text
    // counts for Other alone. Blank text gives none either.
    EXPECT_EQ(backupFolder(BackupDrive::A, "/x", working), std::nullopt);
    EXPECT_EQ(backupFolder(BackupDrive::B, "/x", working), std::nullopt);
    EXPECT_EQ(backupFolder(BackupDrive::Other, "   ", working), std::nullopt);
    EXPECT_EQ(backupFolder(BackupDrive::Other, "  /media/Stick/Golf Backup  ", working),
              fs::path("/media/Stick/Golf Backup"));
    // A relative folder is taken from the working folder, not from the directory the process was
    // started in.
    EXPECT_EQ(backupFolder(BackupDrive::Other, "Saved/June", working), fs::path("/league/Saved/June"));
}

TEST_F(Backup, SaveCopiesTheThreeFilesUnderTheirBackupNames) {
    for (std::string typed : {"Golf/Backup", "Golf/Backup/"}) {
        SCOPED_TRACE(typed);
        typed = (elsewhere.path() / typed).string();
        fs::remove_all(elsewhere / "Golf");
        fs::create_directories(elsewhere / "Golf" / "Backup");
        const auto folder = backupFolder(BackupDrive::Other, typed, s.folder());
        const BackupResult r = runBackup(s, BackupMode::Save, folder, answers.fn());
        EXPECT_EQ(r.outcome, BackupOutcome::Done);
        EXPECT_EQ(r.copied, 4);
        EXPECT_TRUE(answers.asked.empty());
        const fs::path in = elsewhere / "Golf" / "Backup";
        // The file has no sidecar yet (an older league): its copy gets one naming its course.
        EXPECT_EQ(namesIn(in),
                  (std::set<std::string>{"June.rec", "June.rec.course", "courses.fpl", "settings.fpl"}));
        EXPECT_EQ(courseOfFile(in / "June.rec").source, FileCourse::Sidecar);
        EXPECT_EQ(courseOfFile(in / "June.rec").number, 1);
        EXPECT_EQ(bytesOf(in / "June.rec"), work.bytes("June.rec"));
        EXPECT_EQ(bytesOf(in / "courses.fpl"), work.bytes("Courses.fpl"));
        EXPECT_EQ(bytesOf(in / "settings.fpl"), work.bytes("Settings.fpl"));
        expectOpenAgain();
        EXPECT_EQ(s.PlayerCount, 2);
    }
    // The folder's letter case is what was typed: another case names no folder here.
    const std::string upper = (elsewhere.path() / "GOLF" / "BACKUP").string();
    const BackupResult r =
        runBackup(s, BackupMode::Save, backupFolder(BackupDrive::Other, upper, s.folder()), answers.fn());
    EXPECT_EQ(r.outcome, BackupOutcome::Ended);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].first, CopyFailure::PathNotFound);
}

// The open competition file is copied from what the program holds only when that is what the
// file holds: a change waiting for its commit goes to disk first, and a file another program
// changed behind the program's back is copied as it is on disk.
TEST_F(Backup, TheCopyOfTheOpenFileIsWhatTheFileHoldsOnDisk) {
    struct Case {
        const char* what;
        std::function<void(Session&, const TempFolder&)> before;
    };
    const std::vector<Case> cases = {
        {"held as read", [](Session&, const TempFolder&) {}},
        {"a change waiting for its commit",
         [](Session& league, const TempFolder&) {
             PlayerRecord p = blankPlayerRecord();
             p.PlayerName.set("WAITING");
             ASSERT_TRUE(league.competitionFile.writeBuffered(league.competitionFile.count() + 1, p));
         }},
        {"changed by another program",
         [](Session& league, const TempFolder& folder) {
             makeLeague(folder / "June.rec", 2, 1);
             std::vector<std::uint8_t> held;
             ASSERT_TRUE(league.competitionFile.readHeld(held));
             ASSERT_NE(held.size(), folder.bytes("June.rec").size());
         }},
    };
    std::size_t size = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
        c.before(s, work);
        const fs::path in = elsewhere / "Copy";
        fs::create_directories(in);
        const BackupResult r = runBackup(s, BackupMode::Save, in, answers.fn());
        EXPECT_EQ(r.outcome, BackupOutcome::Done);
        EXPECT_EQ(bytesOf(in / "June.rec"), work.bytes("June.rec"));
        // Each case has more players on disk than the one before.
        EXPECT_GT(work.bytes("June.rec").size(), size);
        size = work.bytes("June.rec").size();
    }
}

TEST_F(Backup, AMissingDriveOrFolderIsAskedAboutCopyByCopy) {
    struct Case {
        const char* what;
        std::optional<fs::path> folder;
        std::deque<bool> script;
        BackupOutcome outcome;
        std::size_t asked;
    };
    // Skipping all three still counts as Done, with nothing copied. In the last case courses.fpl
    // is skipped and settings.fpl cancelled, so there are two questions and June.rec is never
    // reached.
    const Case cases[] = {
        {"A: skipped each time", std::nullopt, {true, true, true}, BackupOutcome::Done, 3},
        {"A: cancelled at once", std::nullopt, {false}, BackupOutcome::Ended, 1},
        {"no such folder, cancelled at the second",
         elsewhere / "gone",
         {true, false},
         BackupOutcome::Ended,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answers a{c.script, {}};
        const BackupResult r = runBackup(s, BackupMode::Save, c.folder, a.fn());
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.copied, 0);
        ASSERT_EQ(a.asked.size(), c.asked);
        // The order in which the copies are tried, by their backup names.
        const char* order[] = {"courses.fpl", "settings.fpl", "June.rec"};
        for (std::size_t i = 0; i < c.asked; ++i) {
            EXPECT_EQ(a.asked[i].first, CopyFailure::PathNotFound);
            EXPECT_EQ(a.asked[i].second, order[i]);
        }
        expectOpenAgain();
    }
    // A save does not create the folder it was given.
    EXPECT_FALSE(fs::exists(elsewhere / "gone"));
}

TEST_F(Backup, NothingIsCopiedWithoutAFileOrOntoTheWorkingFolder) {
    const auto before = work.bytes("June.rec");
    // The same folder spelled with a dot and a closing slash, so comparing the two paths as plain
    // text would not notice the match.
    EXPECT_EQ(runBackup(s, BackupMode::Save, work.path() / "." / "", answers.fn()).outcome,
              BackupOutcome::SameFolder);
    EXPECT_EQ(runBackup(s, BackupMode::Restore, work.path(), answers.fn()).outcome,
              BackupOutcome::SameFolder);
    EXPECT_EQ(work.bytes("June.rec"), before);
    EXPECT_TRUE(s.competitionFile.isOpen());

    // A zero with blanks around it means that no competition file is chosen.
    s.CompetitionPath = " 0 ";
    EXPECT_EQ(runBackup(s, BackupMode::Save, elsewhere.path(), answers.fn()).outcome,
              BackupOutcome::NoCompetitionFile);
    // This path climbs out of the working folder, so it is refused as a bad name. The backup
    // folder must stay empty although the courses and settings come before the league in the copy
    // order.
    s.CompetitionPath = "Old/../../June.rec";
    EXPECT_EQ(runBackup(s, BackupMode::Save, elsewhere.path(), answers.fn()).outcome, BackupOutcome::Ended);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].first, CopyFailure::BadName);
    EXPECT_TRUE(namesIn(elsewhere.path()).empty());
}

TEST_F(Backup, RestoreBringsAllThreeBackIntoTheWorkingFolder) {
    // Made by another copy of the program that spelled every name in capitals.
    makeBackup(elsewhere / "Stick", "COURSES.FPL", "SETTINGS.FPL", "JUNE.REC");
    const BackupResult r = runBackup(s, BackupMode::Restore, elsewhere / "Stick", answers.fn());
    EXPECT_EQ(r.outcome, BackupOutcome::Done);
    EXPECT_EQ(r.copied, 3);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"Courses.fpl", "June.rec", "Settings.fpl"}));
    EXPECT_EQ(work.bytes("June.rec"), bytesOf(elsewhere / "Stick" / "JUNE.REC"));
    EXPECT_EQ(gamesOnFile(), 9);
    expectOpenAgain();
    EXPECT_EQ(s.PlayerCount, 3);
    EXPECT_EQ(s.CurrentCourseNumber, 2);
    EXPECT_EQ(s.currentCourse().CourseName.trimmed(), "HILLS");
}

TEST_F(Backup, RestoreFromALocationLackingACopyCopiesNothing) {
    struct Case {
        const char* courses;
        const char* settings;
        const char* league;
        const char* missing;
    };
    const Case cases[] = {
        {"courses.fpl", "settings.fpl", nullptr, ""},  // no competition file at all
        {nullptr, "settings.fpl", "June.rec", "courses.fpl"},
        {"courses.fpl", nullptr, "june.rec", "settings.fpl"},
    };
    const auto league = work.bytes("June.rec");
    const auto settings = work.bytes("Settings.fpl");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        const fs::path folder = elsewhere / std::to_string(++n);
        makeBackup(folder, c.courses, c.settings, c.league);
        const BackupResult r = runBackup(s, BackupMode::Restore, folder, answers.fn());
        EXPECT_EQ(r.outcome, BackupOutcome::MissingCopy);
        EXPECT_EQ(r.missing, c.missing);
        EXPECT_EQ(work.bytes("June.rec"), league);
        EXPECT_EQ(work.bytes("Settings.fpl"), settings);
        expectOpenAgain();
    }
    const BackupResult r = runBackup(s, BackupMode::Restore, elsewhere / "gone", answers.fn());
    EXPECT_EQ(r.outcome, BackupOutcome::Ended);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].first, CopyFailure::PathNotFound);
    EXPECT_EQ(work.bytes("June.rec"), league);
}

// Files may not grow past two records while the copies run, so the copy of the backup's
// three-player file fails and the small files do not.
template <class F>
auto withFilesLimitedToTwoRecords(F f) {
    // By default this signal kills the process when a write passes the limit. With it ignored, the
    // write fails with an error that the copy can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    tight.rlim_cur = PlayerRecord::Length * 2;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    auto r = f();
    // The limit holds for the whole process, so it is lifted before the caller opens or compares
    // anything.
    setrlimit(RLIMIT_FSIZE, &old);
    return r;
}

TEST_F(Backup, AFailedRestoreCopyKeepsTheOldFiles) {
    makeBackup(elsewhere / "Stick", "courses.fpl", "settings.fpl", "June.rec");
    const auto league = work.bytes("June.rec");
    const auto courses = work.bytes("Courses.fpl");

    // Cancelled: none of the three is replaced, not even the ones copied well.
    BackupResult r = withFilesLimitedToTwoRecords(
        [&] { return runBackup(s, BackupMode::Restore, elsewhere / "Stick", answers.fn()); });
    // The league is the last copy, so the courses and settings had already been copied when it
    // failed. Games on file still being 4 shows that targets are replaced only after the copying
    // is settled.
    EXPECT_EQ(r.outcome, BackupOutcome::Ended);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].second, "June.rec");
    EXPECT_EQ(work.bytes("June.rec"), league);
    EXPECT_EQ(work.bytes("Courses.fpl"), courses);
    EXPECT_EQ(gamesOnFile(), 4);
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"Courses.fpl", "June.rec", "Settings.fpl"}));
    expectOpenAgain();

    // Skipped: the other two are restored, the competition file stays whole.
    answers.script = {true};
    // The same failure answered with true: the settings now come from the backup, so the games go
    // from 4 to 9.
    r = withFilesLimitedToTwoRecords(
        [&] { return runBackup(s, BackupMode::Restore, elsewhere / "Stick", answers.fn()); });
    EXPECT_EQ(r.outcome, BackupOutcome::Done);
    EXPECT_EQ(r.copied, 2);
    EXPECT_EQ(work.bytes("June.rec"), league);
    EXPECT_EQ(gamesOnFile(), 9);
    EXPECT_EQ(namesIn(work.path()), (std::set<std::string>{"Courses.fpl", "June.rec", "Settings.fpl"}));
}

TEST_F(Backup, AFailedSaveCopyKeepsTheOldBackup) {
    makeLeague(work / "Big.rec", 3, 1);
    s.CompetitionPath = "Big.rec";
    makeBackup(elsewhere / "Stick", nullptr, nullptr, "Big.rec");
    const auto old = bytesOf(elsewhere / "Stick" / "Big.rec");
    answers.script = {true};
    const BackupResult r = withFilesLimitedToTwoRecords(
        [&] { return runBackup(s, BackupMode::Save, elsewhere / "Stick", answers.fn()); });
    EXPECT_EQ(r.copied, 4);  // the two settings files, June.rec and its sidecar
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].second, "Big.rec");
    EXPECT_EQ(bytesOf(elsewhere / "Stick" / "Big.rec"), old);
    EXPECT_EQ(namesIn(elsewhere / "Stick"), (std::set<std::string>{"Big.rec", "June.rec", "June.rec.course",
                                                                   "courses.fpl", "settings.fpl"}));
}

// A backup file of more players than can be counted would be restored and then never open:
// the restore refuses it in words.
// A backup is whole or says, by name, what it does not hold: a league folder that cannot be
// listed copies nothing (the settings alone would pass for the league), a set whose sidecar
// cannot be read is asked about and, skipped, named; a backup folder holding an earlier
// backup's files says so; a backup folder that cannot be listed restores nothing, said as such.
TEST_F(Backup, ABackupIsWholeOrSaysWhatItLacks) {
    const fs::path stick = elsewhere / "Stick";
    makeBackup(stick, "courses.fpl", "settings.fpl", "OLDER.REC");
    const auto before = test::snapshot(stick);
    BackupResult r;
    {
        fileops::FaultScope armed(files, fileops::Fault::failNth(fileops::Op::List, 1));
        r = runBackup(s, BackupMode::Save, stick, answers.fn());
    }
    EXPECT_EQ(r.outcome, BackupOutcome::NotListed);
    EXPECT_NE(r.notListed.find(work.path().string()), std::string::npos) << r.notListed;
    EXPECT_EQ(r.copied, 0);
    EXPECT_EQ(test::snapshot(stick), before);

    // June.rec's sidecar is there but cannot be read: asked about, skipped, and named.
    makeLeague(work / "April.rec", 2, 1);
    fs::create_directory(work / "June.rec.course");
    answers.script = {true};
    r = runBackup(s, BackupMode::Save, stick, answers.fn());
    EXPECT_EQ(r.outcome, BackupOutcome::Done);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].second, "June.rec.course");
    EXPECT_EQ(r.leftOut, std::vector<std::string>{"June.rec"});
    EXPECT_FALSE(fs::exists(stick / "June.rec"));
    EXPECT_TRUE(fs::exists(stick / "April.rec"));
    // The older backup's file is still there, and said to be.
    EXPECT_EQ(r.earlierFiles, std::vector<std::string>{"OLDER.REC"});

    {
        fileops::FaultScope armed(files, fileops::Fault::failNth(fileops::Op::List, 1));
        r = runBackup(s, BackupMode::Restore, stick, answers.fn());
    }
    EXPECT_EQ(r.outcome, BackupOutcome::NotListed);
    EXPECT_NE(r.notListed.find(stick.string()), std::string::npos) << r.notListed;
    EXPECT_TRUE(r.missing.empty());
}

TEST_F(Backup, ABackupFileTooLongToCountIsRefused) {
    makeBackup(elsewhere / "Stick", "courses.fpl", "settings.fpl", "June.rec");
    fs::resize_file(elsewhere / "Stick" / "June.rec",
                    static_cast<std::uintmax_t>(kMaxCountedPlayers + 1) * PlayerRecord::Length);
    const BackupContents c = scanBackup(elsewhere / "Stick", fileops::realFileOps());
    ASSERT_EQ(c.files.size(), 1u);
    EXPECT_EQ(c.files[0].refused, "holds more than 32767 players");
}

// A copy in the backup location that someone made read-only is not replaced behind their
// back: the failure names it as read-only, and ending there leaves the whole backup as it was;
// skipping it copies the rest.
TEST_F(Backup, AReadOnlyCopyInTheBackupIsNotReplaced) {
    makeBackup(elsewhere / "Stick", "courses.fpl", "settings.fpl", "June.rec");
    fs::permissions(elsewhere / "Stick" / "settings.fpl", fs::perms::owner_read | fs::perms::group_read);
    const auto before = test::snapshot(elsewhere.path());
    BackupResult r = runBackup(s, BackupMode::Save, elsewhere / "Stick", answers.fn());
    EXPECT_EQ(r.outcome, BackupOutcome::Ended);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].first, CopyFailure::ReadOnlyCopy);
    EXPECT_EQ(answers.asked[0].second, "settings.fpl");
    EXPECT_EQ(test::snapshot(elsewhere.path()), before);

    answers = {};
    answers.script = {true};
    r = runBackup(s, BackupMode::Save, elsewhere / "Stick", answers.fn());
    EXPECT_EQ(r.outcome, BackupOutcome::Done);
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].first, CopyFailure::ReadOnlyCopy);
    const auto after = test::snapshot(elsewhere.path());
    EXPECT_EQ(after.at("Stick/settings.fpl"), before.at("Stick/settings.fpl"));
    EXPECT_NE(after.at("Stick/June.rec"), before.at("Stick/June.rec"));
}

}  // namespace
}  // namespace parvane

namespace parvane {
namespace {

// A league of two courses and two competition files, one of them created empty on the second
// course (TUESDAY.REC, its course only in its sidecar), backed up into a folder of its own.
class WholeLeague : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(league.OpenDataFiles().ok());
        for (const char* name : {"ASH", "BIRCH"}) {
            CourseRecord c;
            c.CourseName.set(name);
            ASSERT_TRUE(league.coursesFile.append(c));
        }
        league.countCourses();
        league.settings.GamesInSeason = 6;
        ASSERT_TRUE(league.writeSettings());
        ASSERT_EQ(createCompetitionFile(league, "tuesday", 2).step, NewFileResult::Created);
        ASSERT_EQ(createCompetitionFile(league, "monday", 1).step, NewFileResult::Created);
        for (const char* name : {"ADAMS", "BAKER"}) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set(name);
            p.CourseNumber = 1;
            ASSERT_TRUE(league.competitionFile.append(p));
        }
        league.CurrentCourseNumber = 1;
        BackupResult r = runBackup(league, BackupMode::Save, backup.path(), noFailure());
        ASSERT_EQ(r.outcome, BackupOutcome::Done);
        // The backup was made an hour ago: a file changed since is told by its time, which within
        // one tick of the file system's clock would tell nothing.
        const auto then = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (const fs::directory_entry& e : fs::directory_iterator(backup.path()))
            if (e.is_regular_file()) fs::last_write_time(e.path(), then);
    }
    static OnCopyFailure noFailure() {
        return [](CopyFailure, const CopyStep& step) {
            ADD_FAILURE() << "copy failed: " << step.name;
            return false;
        };
    }
    static void junk(const fs::path& p, std::size_t size) {
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        const std::string bytes(size, 'x');
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    TempFolder work, backup, fresh;
    Session league{work.path()};
};

TEST_F(WholeLeague, ABackupHoldsEveryFileOfTheLeagueWithItsCourse) {
    EXPECT_EQ(namesIn(backup.path()),
              (std::set<std::string>{"MONDAY.REC", "MONDAY.REC.course", "TUESDAY.REC", "TUESDAY.REC.course",
                                     "courses.fpl", "settings.fpl"}));
    EXPECT_EQ(backup.bytes("TUESDAY.REC.course"), work.bytes("TUESDAY.REC.course"));
    EXPECT_EQ(backup.bytes("MONDAY.REC"), work.bytes("MONDAY.REC"));
}

// A new computer: an empty folder, no competition file open. Everything comes back, the open
// file is the first restored, and the file created empty is on its own course again.
TEST_F(WholeLeague, ARestoreIntoAnEmptyFolderWithNoFileOpenBringsTheLeagueBack) {
    Session s(fresh.path());
    ASSERT_TRUE(s.OpenDataFiles().ok());
    const BackupContents found = scanBackup(backup.path(), fileops::realFileOps());
    ASSERT_EQ(found.files.size(), 2u);
    EXPECT_EQ(found.files[0].name, "MONDAY.REC");
    EXPECT_EQ(found.files[1].name, "TUESDAY.REC");
    EXPECT_TRUE(found.files[1].refused.empty());

    RestoreRequest pickTuesday;
    pickTuesday.picked = std::vector<std::string>{"TUESDAY.REC"};
    // The files a first start made hold nothing to lose: nothing is asked.
    pickTuesday.newer = [](const std::vector<std::string>& newer) {
        ADD_FAILURE() << "asked about " << newer.front();
        return NewerAnswer::Cancel;
    };
    const BackupResult r = runBackup(s, BackupMode::Restore, backup.path(), noFailure(), pickTuesday);
    EXPECT_EQ(r.outcome, BackupOutcome::Done);
    EXPECT_EQ(r.opened, "TUESDAY.REC");
    EXPECT_EQ(namesIn(fresh.path()),
              (std::set<std::string>{"Courses.fpl", "Settings.fpl", "TUESDAY.REC", "TUESDAY.REC.course"}));
    EXPECT_EQ(s.CompetitionPath, "TUESDAY.REC");
    EXPECT_TRUE(s.competitionFile.isOpen());
    EXPECT_EQ(s.CurrentCourseNumber, 2);
    EXPECT_EQ(s.currentCourse().CourseName.trimmed(), "BIRCH");
    EXPECT_EQ(s.settings.GamesInSeason, 6);
    EXPECT_EQ(s.CourseCount, 2);
}

// The substitutes are players of their file: they go into the backup and come back with it,
// and a backup whose substitutes file this program did not write is refused rather than
// restored without them.
TEST_F(WholeLeague, TheSubstitutesGoWithTheirFile) {
    Substitutes subs;
    subs.flagged = {"BAKER"};
    subs.markPlayingFor("BAKER", "ADAMS", league.today());
    ASSERT_TRUE(writeSubstitutes(work.path() / "MONDAY.REC", subs, league.files()));
    ASSERT_EQ(runBackup(league, BackupMode::Save, backup.path(), noFailure()).outcome, BackupOutcome::Done);
    EXPECT_EQ(backup.bytes("MONDAY.REC.subs"), work.bytes("MONDAY.REC.subs"));

    Session s(fresh.path());
    ASSERT_TRUE(s.OpenDataFiles().ok());
    RestoreRequest pickMonday;
    pickMonday.picked = std::vector<std::string>{"MONDAY.REC"};
    ASSERT_EQ(runBackup(s, BackupMode::Restore, backup.path(), noFailure(), pickMonday).outcome,
              BackupOutcome::Done);
    EXPECT_EQ(readSubstitutes(fresh.path() / "MONDAY.REC"), subs);

    backup.write("MONDAY.REC.subs", {'x'});
    const BackupContents found = scanBackup(backup.path(), fileops::realFileOps());
    ASSERT_EQ(found.files.size(), 2u);
    EXPECT_EQ(found.files[0].refused, "its substitutes file is not one this program wrote");
}

// A working file changed since the backup is named and asked about: kept, replaced or the
// whole restore cancelled. One that is unchanged, or older, is not asked about.
TEST_F(WholeLeague, ANewerFileIsNeverReplacedUnasked) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("CARTER");
    ASSERT_TRUE(league.competitionFile.append(p));
    const auto changed = work.bytes("MONDAY.REC");
    struct Case {
        NewerAnswer answer;
        BackupOutcome outcome;
        bool replaced;
    };
    for (const Case& c : {Case{NewerAnswer::Cancel, BackupOutcome::Cancelled, false},
                          Case{NewerAnswer::Keep, BackupOutcome::Done, false},
                          Case{NewerAnswer::Replace, BackupOutcome::Done, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        std::vector<std::string> asked;
        RestoreRequest request;
        request.newer = [&](const std::vector<std::string>& newer) {
            asked = newer;
            return c.answer;
        };
        const BackupResult r = runBackup(league, BackupMode::Restore, backup.path(), noFailure(), request);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(asked, std::vector<std::string>{"MONDAY.REC"});
        EXPECT_EQ(work.bytes("MONDAY.REC"), c.replaced ? backup.bytes("MONDAY.REC") : changed);
        if (c.answer == NewerAnswer::Keep) {
            EXPECT_EQ(r.keptNewer, std::vector<std::string>{"MONDAY.REC"});
        }
        EXPECT_TRUE(league.competitionFile.isOpen());
    }
}

// The largest league a setting allows: a file of 240 players in 20 groups with the settings
// that let it be, backed up and restored on a new computer, comes back byte for byte, open,
// with every player and the size the league had.
TEST_F(WholeLeague, TheLargestLeagueComesBackWholeOnANewComputer) {
    storeLeagueSize(LeagueSettings::MaxPlayersPerFile, LeagueSettings::MaxGroups, league.settings);
    ASSERT_TRUE(league.writeSettings());
    ASSERT_EQ(createCompetitionFile(league, "big", 2).step, NewFileResult::Created);
    std::vector<PlayerRecord> players;
    for (int i = 1; i <= LeagueSettings::MaxPlayersPerFile; ++i) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set("PLAYER " + std::to_string(i));
        p.CourseNumber = 2;
        p.GroupNumber = static_cast<std::int16_t>(1 + (i - 1) % LeagueSettings::MaxGroups);
        p.HoleScores.fill(static_cast<std::int16_t>(3 + i % 5));
        p.GrossTotal = 18.0 * (3 + i % 5);
        players.push_back(p);
    }
    ASSERT_TRUE(league.competitionFile.replaceAll(players));
    const BackupResult saved = runBackup(league, BackupMode::Save, backup.path(), noFailure());
    ASSERT_EQ(saved.outcome, BackupOutcome::Done);
    EXPECT_EQ(saved.copied, 8);  // the two settings files, three competition files, their sidecars
    EXPECT_EQ(backup.bytes("BIG.REC"), work.bytes("BIG.REC"));
    EXPECT_EQ(backup.bytes("BIG.REC").size(), LeagueSettings::MaxPlayersPerFile * PlayerRecord::Length);

    Session s(fresh.path());
    ASSERT_TRUE(s.OpenDataFiles().ok());
    const BackupContents found = scanBackup(backup.path(), fileops::realFileOps());
    ASSERT_EQ(found.files.size(), 3u);
    EXPECT_EQ(found.files[0].name, "BIG.REC");
    EXPECT_TRUE(found.files[0].refused.empty()) << found.files[0].refused;
    const BackupResult r = runBackup(s, BackupMode::Restore, backup.path(), noFailure());
    EXPECT_EQ(r.outcome, BackupOutcome::Done);
    EXPECT_EQ(r.opened, "BIG.REC");
    for (const char* name : {"BIG.REC", "BIG.REC.course", "MONDAY.REC", "TUESDAY.REC"})
        EXPECT_EQ(fresh.bytes(name), work.bytes(name)) << name;
    EXPECT_EQ(s.PlayerCount, LeagueSettings::MaxPlayersPerFile);
    EXPECT_EQ(s.CurrentCourseNumber, 2);
    const LeagueSettings size = readLeagueSettings(s.settings);
    EXPECT_EQ(size.PlayersPerFile, LeagueSettings::MaxPlayersPerFile);
    EXPECT_EQ(size.Groups, LeagueSettings::MaxGroups);
    PlayerRecord last;
    ASSERT_TRUE(s.competitionFile.read(LeagueSettings::MaxPlayersPerFile, last));
    EXPECT_EQ(last.PlayerName.trimmed(), "PLAYER 240");
    EXPECT_EQ(last.GroupNumber, 20);
}

// Crafted backup folders: whatever the restore will not take is named with its reason, and
// nothing of the set is restored.
TEST_F(WholeLeague, ARestoreRefusesASetItCannotRestoreWhole) {
    TempFolder outside;
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> craft;
        std::string name, reason;
    };
    const Case cases[] = {
        {"a competition file that is a link",
         [&](const fs::path& d) {
             fs::copy_file(d / "MONDAY.REC", outside / "elsewhere.rec");
             fs::remove(d / "MONDAY.REC");
             fs::create_symlink(outside / "elsewhere.rec", d / "MONDAY.REC");
         },
         "MONDAY.REC", "a link to another file, not a file of its own"},
        {"a course file of five bytes", [](const fs::path& d) { junk(d / "courses.fpl", 5); }, "courses.fpl",
         "not a whole number of course records (5 bytes)"},
        {"a settings file of 2 MB", [](const fs::path& d) { junk(d / "settings.fpl", 2 * 1024 * 1024); },
         "settings.fpl", "not one settings record (2097152 bytes)"},
        {"a competition file cut short",
         [](const fs::path& d) { junk(d / "TUESDAY.REC", PlayerRecord::Length + 60); }, "TUESDAY.REC",
         "not a whole number of player records (1406 bytes)"},
        {"a sidecar this program did not write",
         [](const fs::path& d) { junk(d / "TUESDAY.REC.course", 20); }, "TUESDAY.REC",
         "its course file is not one this program wrote"},
        {"a sidecar that is a link",
         [&](const fs::path& d) {
             fs::rename(d / "TUESDAY.REC.course", outside / "t.course");
             fs::create_symlink(outside / "t.course", d / "TUESDAY.REC.course");
         },
         "TUESDAY.REC", "its course file is a link to another file, not a file of its own"},
    };
    const FolderState before = test::snapshot(work.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder crafted;
        for (const auto& e : fs::directory_iterator(backup.path()))
            fs::copy_file(e.path(), crafted / e.path().filename().string());
        c.craft(crafted.path());
        const BackupResult r = runBackup(league, BackupMode::Restore, crafted.path(), noFailure());
        EXPECT_EQ(r.outcome, BackupOutcome::Refused);
        ASSERT_EQ(r.refused.size(), 1u);
        EXPECT_EQ(r.refused[0].name, c.name);
        EXPECT_EQ(r.refused[0].reason, c.reason);
        EXPECT_EQ(test::snapshot(work.path()), before);
        EXPECT_TRUE(league.competitionFile.isOpen());
        // The listing says the same before anything is tried.
        const BackupContents found = scanBackup(crafted.path(), fileops::realFileOps());
        std::string listed = found.coursesRefused + found.settingsRefused;
        for (const BackupEntry& e : found.files) listed += e.refused;
        EXPECT_EQ(listed, c.reason);
    }
}

}  // namespace
}  // namespace parvane

namespace parvane {
namespace {

// The league's name lives in its own file beside Settings.fpl and goes with it: saved into
// the backup, put back by a restore, and a restore from a backup made before it was kept
// leaves no other league's name behind.
TEST_F(Backup, TheLeaguesNameGoesWithItsSettings) {
    ASSERT_TRUE(writeLeagueTexts(s, LeagueTexts{"Thursday Men's League", {}}));
    const fs::path in = elsewhere.path() / "night1";
    fs::create_directories(in);
    ASSERT_EQ(runBackup(s, BackupMode::Save, in, answers.fn()).outcome, BackupOutcome::Done);
    ASSERT_TRUE(fs::exists(in / kLeagueTextsCopy));
    EXPECT_EQ(decodeLeagueTexts(bytesOf(in / kLeagueTextsCopy))->name, "Thursday Men's League");

    ASSERT_TRUE(writeLeagueTexts(s, LeagueTexts{"Spring Scramble", {}}));
    RestoreRequest replace;
    replace.newer = [](const std::vector<std::string>&) { return NewerAnswer::Replace; };
    ASSERT_EQ(runBackup(s, BackupMode::Restore, in, answers.fn(), replace).outcome, BackupOutcome::Done);
    EXPECT_EQ(readLeagueTexts(s).name, "Thursday Men's League");

    // An older backup, without the file: the name restored is none, not this league's.
    const fs::path old = elsewhere.path() / "old";
    makeBackup(old, "courses.fpl", "settings.fpl", "June.rec");
    ASSERT_EQ(runBackup(s, BackupMode::Restore, old, answers.fn(), replace).outcome, BackupOutcome::Done);
    EXPECT_FALSE(fs::exists(work.path() / kLeagueTextsFileName));
    EXPECT_EQ(readLeagueTexts(s).name, "");

    // A file of that name this program did not write is refused with the rest of the set.
    const fs::path odd = elsewhere.path() / "odd";
    makeBackup(odd, "courses.fpl", "settings.fpl", "June.rec");
    std::ofstream(odd / kLeagueTextsCopy) << "not ours\n";
    EXPECT_EQ(runBackup(s, BackupMode::Restore, odd, answers.fn(), replace).outcome, BackupOutcome::Refused);
}

// The results published each night go with the settings as the league's name does.
TEST_F(Backup, TheResultsPublishedEachNightGoWithTheSettings) {
    const std::vector<Selection> ticked = {{Format::Skins, Basis::Gross, Grouping::Individual},
                                           {Format::Standard, Basis::Net, Grouping::SeasonPoints}};
    ASSERT_TRUE(writePublishList(s, ticked));
    const fs::path in = elsewhere.path() / "night1";
    fs::create_directories(in);
    ASSERT_EQ(runBackup(s, BackupMode::Save, in, answers.fn()).outcome, BackupOutcome::Done);
    ASSERT_TRUE(fs::exists(in / kPublishListCopy));

    ASSERT_TRUE(writePublishList(s, {}));
    RestoreRequest replace;
    replace.newer = [](const std::vector<std::string>&) { return NewerAnswer::Replace; };
    ASSERT_EQ(runBackup(s, BackupMode::Restore, in, answers.fn(), replace).outcome, BackupOutcome::Done);
    EXPECT_EQ(readPublishList(s), ticked);

    // A backup of a league that published nothing leaves no list behind it.
    ASSERT_TRUE(fs::remove(work.path() / kPublishListFileName));
    const fs::path none = elsewhere.path() / "none";
    fs::create_directories(none);
    ASSERT_EQ(runBackup(s, BackupMode::Save, none, answers.fn()).outcome, BackupOutcome::Done);
    EXPECT_FALSE(fs::exists(none / kPublishListCopy));
    ASSERT_TRUE(writePublishList(s, ticked));
    ASSERT_EQ(runBackup(s, BackupMode::Restore, none, answers.fn(), replace).outcome, BackupOutcome::Done);
    EXPECT_FALSE(fs::exists(work.path() / kPublishListFileName));

    std::ofstream(in / kPublishListCopy) << "not ours\n";
    EXPECT_EQ(runBackup(s, BackupMode::Restore, in, answers.fn(), replace).outcome, BackupOutcome::Refused);
}

// The season's schedule travels with the settings on the same terms as the league's name.
TEST_F(Backup, TheScheduleGoesWithTheSettings) {
    Schedule season;
    season.groups = 4;
    season.nights.push_back({*scheduleDateOf("2027-05-04"), 1, {}, "Opening night"});
    ASSERT_TRUE(writeSchedule(s, season));
    const fs::path in = elsewhere.path() / "night1";
    fs::create_directories(in);
    ASSERT_EQ(runBackup(s, BackupMode::Save, in, answers.fn()).outcome, BackupOutcome::Done);
    EXPECT_EQ(decodeSchedule(bytesOf(in / kScheduleCopy)), season);

    ASSERT_TRUE(writeSchedule(s, Schedule{}));
    RestoreRequest replace;
    replace.newer = [](const std::vector<std::string>&) { return NewerAnswer::Replace; };
    ASSERT_EQ(runBackup(s, BackupMode::Restore, in, answers.fn(), replace).outcome, BackupOutcome::Done);
    EXPECT_EQ(readSchedule(s).schedule, season);

    const fs::path old = elsewhere.path() / "old";
    makeBackup(old, "courses.fpl", "settings.fpl", "June.rec");
    ASSERT_EQ(runBackup(s, BackupMode::Restore, old, answers.fn(), replace).outcome, BackupOutcome::Done);
    EXPECT_EQ(readSchedule(s).outcome, ScheduleRead::Missing);

    const fs::path odd = elsewhere.path() / "odd";
    makeBackup(odd, "courses.fpl", "settings.fpl", "June.rec");
    std::ofstream(odd / kScheduleCopy) << "not ours\n";
    EXPECT_EQ(runBackup(s, BackupMode::Restore, odd, answers.fn(), replace).outcome, BackupOutcome::Refused);

    // A file of the user's under that name is no schedule: a backup leaves it out (so the
    // backup can be restored) and a restore leaves it where it is.
    std::ofstream(work.path() / kScheduleFileName) << "my own notes\n";
    const fs::path mine = elsewhere.path() / "mine";
    fs::create_directories(mine);
    ASSERT_EQ(runBackup(s, BackupMode::Save, mine, answers.fn()).outcome, BackupOutcome::Done);
    EXPECT_FALSE(fs::exists(mine / kScheduleCopy));
    ASSERT_EQ(runBackup(s, BackupMode::Restore, mine, answers.fn(), replace).outcome, BackupOutcome::Done);
    std::ifstream kept(work.path() / kScheduleFileName);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "my own notes");
}

}  // namespace
}  // namespace parvane
