// Data files kept elsewhere and reached through symbolic links in the league folder: every
// change, whether one file's commit or a change of several files through an intent, replaces
// the file a link leads to and keeps the link, so the copy elsewhere stays the one in use; a
// deleted competition file takes the link away, not the file it leads to.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "competition/competition_files.h"
#include "competition/season_update.h"
#include "courses/course_deletion.h"
#include "players/player_deletion.h"
#include "storage/file_ops.h"
#include "storage/session.h"
#include "support/fault_walk.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const char* const kLinked[] = {"JUNE.REC", "Courses.fpl", "Settings.fpl"};

// The three data files live in `elsewhere`; the league folder holds links to them.
struct LinkedLeague {
    TempFolder dir, elsewhere;
    Session s{dir.path()};
    LinkedLeague() {
        for (const char* name : kLinked) {
            elsewhere.write(name, {});
            fs::create_symlink(elsewhere / name, dir / name);
        }
        EXPECT_EQ(s.lockFolder(), LeagueLock::State::Held);
        EXPECT_TRUE(s.OpenDataFiles().ok());
        for (const char* n : {"ASH", "BIRCH", "CEDAR"}) {
            CourseRecord c;
            c.CourseName.set(n);
            EXPECT_TRUE(s.coursesFile.append(c));
        }
        s.countCourses();
        s.CompetitionPath = "JUNE.REC";
        EXPECT_TRUE(s.openCompetition("JUNE.REC"));
        for (const char* n : {"ADAMS", "BAKER", "COOK"}) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set(n);
            p.InPlay.set("Y");
            p.CourseNumber = 3;
            p.HoleScores.fill(4);
            p.GrossTotal = 72;
            p.NetTotal = 70;
            EXPECT_TRUE(s.competitionFile.append(p));
        }
        s.countPlayers();
        s.CurrentCourseNumber = 3;
        CourseRecord attached;
        EXPECT_TRUE(s.readCurrentCourse(attached));
    }
    void expectLinksKept() {
        for (const char* name : kLinked) {
            EXPECT_TRUE(fs::is_symlink(dir / name)) << name << " is still a link";
            EXPECT_EQ(fs::read_symlink(dir / name), elsewhere / name) << name;
        }
        for (const auto& e : fs::directory_iterator(elsewhere.path()))
            EXPECT_FALSE(fileops::isTemporaryName(e.path().filename().string())) << e.path();
    }
};

struct Change {
    const char* name;
    const char* changes;  // the file elsewhere whose content the change replaces
    std::function<bool(Session&)> run;
};

class LinkedDataFile : public ::testing::TestWithParam<Change> {};

TEST_P(LinkedDataFile, IsReplacedThroughItsLink) {
    LinkedLeague l;
    const auto before = test::snapshot(l.elsewhere.path());
    ASSERT_TRUE(GetParam().run(l.s));
    l.expectLinksKept();
    const auto after = test::snapshot(l.elsewhere.path());
    EXPECT_NE(after.at(GetParam().changes), before.at(GetParam().changes));
    // What the program reads through the link afterwards is what the file elsewhere holds.
    l.s.closeAll();
    ASSERT_TRUE(l.s.ReopenDataFiles());
    std::vector<std::uint8_t> held;
    ASSERT_TRUE(GetParam().changes == std::string("Courses.fpl") ? l.s.coursesFile.readHeld(held)
                : GetParam().changes == std::string("JUNE.REC")  ? l.s.competitionFile.readHeld(held)
                                                                 : l.s.settingsFile.readHeld(held));
    const auto& stored = after.at(GetParam().changes);
    EXPECT_EQ(held, std::vector<std::uint8_t>(stored.begin(), stored.end()));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, LinkedDataFile,
    ::testing::Values(
        Change{"PlayerWritten", "JUNE.REC",
               [](Session& s) {
                   PlayerRecord p;
                   if (!s.competitionFile.read(2, p)) return false;
                   p.HandicapIndex = 9.5f;
                   return s.competitionFile.write(2, p);
               }},
        Change{"PlayerDeletedThroughScoresBak", "JUNE.REC",
               [](Session& s) { return deletePlayerThroughBackup(s, 1) == DeleteResult::Deleted; }},
        Change{"SettingsWritten", "Settings.fpl",
               [](Session& s) {
                   s.settings.HandicapMultiplier = 0.9f;
                   return s.writeSettings();
               }},
        Change{"CourseDeletedAndFilesRenumbered", "JUNE.REC",
               [](Session& s) {
                   RenumberReport r;
                   return deleteCourseSetting(s, 2, r) == CourseDeletion::Deleted;
               }},
        Change{"CourseDeletedFromCourses", "Courses.fpl",
               [](Session& s) {
                   RenumberReport r;
                   return deleteCourseSetting(s, 1, r) == CourseDeletion::Deleted;
               }},
        Change{"SeasonUpdated", "JUNE.REC",
               [](Session& s) {
                   return updateSeason(s, SeasonActions{.clearScores = true, .updateSeason = true}) ==
                          SeasonOutcome::Done;
               }},
        Change{"SeasonUpdateCountsTheGame", "Settings.fpl",
               [](Session& s) {
                   return updateSeason(s, SeasonActions{.updateSeason = true}) == SeasonOutcome::Done;
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Deleting a competition file that is a link removes the link; the file it leads to is kept,
// whole, where it is.
TEST(LinkedDataFile, DeletingALinkedCompetitionFileRemovesTheLinkOnly) {
    LinkedLeague l;
    const auto june = l.elsewhere.bytes("JUNE.REC");
    EXPECT_FALSE(deleteCompetitionFile(l.s));
    EXPECT_FALSE(fs::exists(fs::symlink_status(l.dir / "JUNE.REC")));
    EXPECT_EQ(l.elsewhere.bytes("JUNE.REC"), june);
}

// A stop anywhere in a season update through links is finished or undone at the next start,
// the files elsewhere hold one set, and the links are still links afterwards.
TEST(LinkedDataFile, ASeasonUpdateStoppedAnywhereLeavesOneSetAndTheLinks) {
    std::unique_ptr<Session> s;
    test::CrashWalk walk;
    walk.setUp = [&](const fs::path& folder) {
        fs::create_directory(folder / "elsewhere");
        for (const char* name : kLinked) {
            std::ofstream(folder / "elsewhere" / name, std::ios::binary);
            fs::create_symlink(folder / "elsewhere" / name, folder / name);
        }
        s = std::make_unique<Session>(folder, systemClock(), walk.files);
        ASSERT_EQ(s->lockFolder(), LeagueLock::State::Held);
        ASSERT_TRUE(s->OpenDataFiles().ok());
        CourseRecord c;
        c.CourseName.set("ASH");
        ASSERT_TRUE(s->coursesFile.append(c));
        s->CompetitionPath = "JUNE.REC";
        ASSERT_TRUE(s->openCompetition("JUNE.REC"));
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set("ADAMS");
        p.InPlay.set("Y");
        p.HoleScores.fill(4);
        p.GrossTotal = 72;
        p.NetTotal = 70;
        ASSERT_TRUE(s->competitionFile.append(p));
    };
    walk.action = [&](const fs::path&) {
        static_cast<void>(updateSeason(*s, SeasonActions{.clearScores = true, .updateSeason = true}));
        s.reset();
    };
    walk.restart = [&](const fs::path& folder) {
        Session next(folder);
        std::vector<std::string> told = test::toldAtNextStart(next);
        for (const char* name : kLinked) EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
        return told;
    };
    walk.together = {"elsewhere/JUNE.REC", "elsewhere/Settings.fpl"};
    EXPECT_GT(walk.run(), 0);
    s.reset();  // the session goes before the walk's operations it writes through
}

}  // namespace
}  // namespace parvane
