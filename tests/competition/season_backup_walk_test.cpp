// The season roll-over and clears, and backup and restore, walked through every fault the
// file operations can meet and through the program stopping at each of their operations.
// Each of them changes two or three files, which must change together: the rounds and the
// number of games, or the three files of one backup, also once the next start has finished
// or undone what a stopped run left. Each is walked on a file of three players and on one of
// 240, the largest a league may set.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "competition/backup.h"
#include "competition/season_update.h"
#include "storage/league_texts.h"
#include "storage/session.h"
#include "support/fault_walk.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::FaultWalk;

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

PlayerRecord player(const std::string& name, double gross) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.CourseNumber = 1;
    p.InPlay.set("Y");
    p.HoleScores.fill(5);
    p.GrossTotal = gross;
    p.NetTotal = gross - 10;
    p.Putts = 30;
    p.SeasonGross[0] = 88;
    p.SeasonGrossTotal = 88;
    return p;
}

SettingsRecord settingsRead(const fs::path& path) {
    RecordFile<SettingsRecord> f;
    SettingsRecord r;
    EXPECT_TRUE(f.open(path));
    EXPECT_TRUE(f.read(1, r));
    return r;
}

constexpr int kSmallLeague = 3;
constexpr int kLargestLeague = 240;

// A working folder with a course setting, settings of one game, LEAGUE.REC of `players`
// players (open, record 2 read) and the backups earlier deletions left; and, in the subfolder
// "backup", a backup of another day: one player more (at the largest size, the same number)
// and nine games.
struct League {
    FixedClock clock{Date{2026, 6, 1}};
    // The disk under the league's session: a walk's failing operations, or the real ones.
    fileops::FileOps* files = &fileops::realFileOps();
    std::unique_ptr<Session> s;
    int players = kSmallLeague;

    // In one commit, so that a large league costs the walk no more than a small one.
    static void writeLeague(const fs::path& path, int players, double gross) {
        RecordFile<PlayerRecord> f;
        ASSERT_TRUE(f.open(path));
        std::vector<PlayerRecord> records;
        for (int i = 1; i <= players; ++i)
            records.push_back(player("PLAYER " + std::to_string(i), gross + i));
        ASSERT_TRUE(f.replaceAll(records));
    }

    void build(const fs::path& folder) {
        s = std::make_unique<Session>(folder, clock, *files);
        ASSERT_TRUE(s->OpenDataFiles().ok());
        s->settings.GamesInSeason = 1;
        ASSERT_TRUE(s->writeSettings());
        CourseRecord c;
        c.CourseName.set("ASH");
        ASSERT_TRUE(s->coursesFile.append(c));
        s->countCourses();
        writeLeague(folder / "LEAGUE.REC", players, 80);
        writeLeague(folder / "scores.bak", 1, 70);
        RecordFile<CourseRecord> oldCourses;
        ASSERT_TRUE(oldCourses.open(folder / "courses.bak"));
        ASSERT_TRUE(oldCourses.append(c));

        const fs::path backup = folder / "backup";
        fs::create_directories(backup);
        writeLeague(backup / "LEAGUE.REC", std::min(players + 1, kLargestLeague), 90);
        c.CourseName.set("BIRCH");
        RecordFile<CourseRecord> courses;
        ASSERT_TRUE(courses.open(backup / kCoursesCopy));
        ASSERT_TRUE(courses.append(c));
        SettingsRecord other = s->settings;
        other.GamesInSeason = 9;
        RecordFile<SettingsRecord> settings;
        ASSERT_TRUE(settings.open(backup / kSettingsCopy));
        ASSERT_TRUE(settings.write(1, other));
        // The league's name goes with its settings, in both directions.
        ASSERT_TRUE(writeLeagueTexts(*s, LeagueTexts{"Thursday Men's League", {}}));
        writeBytes(backup / kLeagueTextsCopy, encodeLeagueTexts(LeagueTexts{"Spring League", {}}));

        s->CompetitionPath = "LEAGUE.REC";
        ASSERT_TRUE(s->openCompetition(s->CompetitionPath));
        s->countPlayers();
        s->CurrentCourseNumber = 1;
    }

    // The channels are open on what the folder holds, and the settings held are its record.
    void expectOpenOnTheFiles() {
        ASSERT_TRUE(s->competitionFile.isOpen());
        ASSERT_TRUE(s->settingsFile.isOpen());
        ASSERT_TRUE(s->coursesFile.isOpen());
        EXPECT_EQ(s->settings, settingsRead(s->folder() / "Settings.fpl"));
        RecordFile<PlayerRecord> f;
        ASSERT_TRUE(f.open(s->folder() / "LEAGUE.REC"));
        EXPECT_EQ(s->competitionFile.count(), f.count());
        EXPECT_EQ(s->PlayerCount, f.count());
        // Every record read through the channel is the one the file now named holds.
        for (int n = 1; n <= f.count(); ++n) {
            PlayerRecord held, stored;
            ASSERT_TRUE(s->competitionFile.read(n, held));
            ASSERT_TRUE(f.read(n, stored));
            EXPECT_EQ(held, stored) << n;
        }
    }
};

// The next start: the folder opened afresh, as the program does; what it said it found.
std::vector<std::string> restartOn(const fs::path& folder, const Clock& clock) {
    Session next(folder, clock);
    return test::toldAtNextStart(next);
}

struct SeasonCase {
    const char* name;
    SeasonActions actions;
    std::set<std::string> primary;
};

void PrintTo(const SeasonCase& c, std::ostream* os) {
    *os << c.name;
}

// The case and the number of players of the league.
template <class C>
class SizedWalk : public ::testing::TestWithParam<std::tuple<C, int>> {
protected:
    const C& c = std::get<0>(this->GetParam());
    League league = leagueOf(std::get<1>(this->GetParam()));

    static League leagueOf(int players) {
        League l;
        l.players = players;
        return l;
    }
};

template <class C>
std::string sizedName(const ::testing::TestParamInfo<std::tuple<C, int>>& i) {
    const int size = std::get<1>(i.param);
    return std::string(std::get<0>(i.param).name) +
           (size == kSmallLeague ? "" : "At" + std::to_string(size) + "Players");
}

const auto kSizes = ::testing::Values(kSmallLeague, kLargestLeague);

class SeasonWalk : public SizedWalk<SeasonCase> {};

TEST_P(SeasonWalk, TheRoundsAndTheNumberOfGamesChangeTogether) {
    SeasonOutcome outcome{};
    FaultWalk walk;
    league.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) { league.build(folder); };
    walk.action = [&](const fs::path&) {
        outcome = updateSeason(*league.s, c.actions);
        return outcome == SeasonOutcome::Done;
    };
    walk.primary = c.primary;
    walk.check = [&](bool ok, const fs::path&) {
        Session& s = *league.s;
        if (!ok) {
            // Every failure has its own words in the window; none is a silent success.
            EXPECT_NE(outcome, SeasonOutcome::SeasonFull);
        }
        league.expectOpenOnTheFiles();
        EXPECT_EQ(s.settings.GamesInSeason, settingsRead(s.folder() / "Settings.fpl").GamesInSeason);
    };
    EXPECT_GT(walk.run(), 0);
    league.s.reset();  // the session goes before the walk's operations it writes through
}

// The program dies at each operation of the update or inside each write: after the next start
// the rounds and the number of games are both old or both new, never a game counted that the
// file lacks.
TEST_P(SeasonWalk, ACrashAnywhereLeavesTheRoundsAndTheCountTogether) {
    test::CrashWalk walk;
    league.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) { league.build(folder); };
    walk.action = [&](const fs::path&) {
        static_cast<void>(updateSeason(*league.s, c.actions));
        league.s.reset();
    };
    walk.restart = [&](const fs::path& folder) { return restartOn(folder, league.clock); };
    walk.together = c.primary;
    EXPECT_GT(walk.run(), 0);
    league.s.reset();  // the session goes before the walk's operations it writes through
}

const SeasonCase kSeasonCases[] = {
    {"RollOnAndClearScores", {.clearScores = true, .updateSeason = true}, {"LEAGUE.REC", "Settings.fpl"}},
    {"ClearScoresAndSeason", {.clearScores = true, .clearSeason = true}, {"LEAGUE.REC", "Settings.fpl"}},
    {"ClearScoresOnly", {.clearScores = true}, {"LEAGUE.REC"}},
};

INSTANTIATE_TEST_SUITE_P(Actions, SeasonWalk, ::testing::Combine(::testing::ValuesIn(kSeasonCases), kSizes),
                         sizedName<SeasonCase>);

struct BackupCase {
    const char* name;
    BackupMode mode;
    std::set<std::string> primary;
    int copied;
};

void PrintTo(const BackupCase& c, std::ostream* os) {
    *os << c.name;
}

class BackupWalk : public SizedWalk<BackupCase> {};

TEST_P(BackupWalk, TheThreeFilesAreReplacedTogetherOrNotAtAll) {
    BackupResult result;
    int asked = 0;
    FaultWalk walk;
    league.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) {
        league.build(folder);
        asked = 0;
    };
    walk.action = [&](const fs::path& folder) {
        // Each failure ends the action, as the window's OK on a failure that cannot go on does.
        result = runBackup(*league.s, c.mode, folder / "backup", [&](CopyFailure, const CopyStep&) {
            ++asked;
            return false;
        });
        return result.outcome == BackupOutcome::Done && result.copied == c.copied;
    };
    walk.primary = c.primary;
    walk.check = [&](bool ok, const fs::path&) {
        if (!ok) {
            // The user hears of it: the failure was answered, or the outcome says what was left,
            // or that the league folder could not be listed (a backup without its competition
            // files would pass for a whole one).
            EXPECT_TRUE(asked > 0 || result.outcome == BackupOutcome::NotReplaced ||
                        result.outcome == BackupOutcome::NotListed);
            EXPECT_TRUE(result.replaced.empty());
        }
        league.expectOpenOnTheFiles();
    };
    EXPECT_GT(walk.run(), 0);
    league.s.reset();  // the session goes before the walk's operations it writes through
}

// The program dies at each operation of a backup or a restore: after the next start the
// files of the set are all of one day, and no old content is left only in temporary files.
TEST_P(BackupWalk, ACrashAnywhereLeavesOneSetAfterTheNextStart) {
    test::CrashWalk walk;
    league.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) { league.build(folder); };
    walk.action = [&](const fs::path& folder) {
        static_cast<void>(runBackup(*league.s, c.mode, folder / "backup",
                                    [](CopyFailure, const CopyStep&) { return false; }));
        league.s.reset();
    };
    walk.restart = [&](const fs::path& folder) { return restartOn(folder, league.clock); };
    walk.together = c.primary;
    EXPECT_GT(walk.run(), 0);
    league.s.reset();  // the session goes before the walk's operations it writes through
}

const BackupCase kBackupCases[] = {
    // The league's file gets its sidecar in the backup; the backup's has none, nor gets one.
    {"Save",
     BackupMode::Save,
     {"backup/courses.fpl", "backup/settings.fpl", "backup/league.txt", "backup/LEAGUE.REC",
      "backup/LEAGUE.REC.course"},
     5},
    {"Restore", BackupMode::Restore, {"Courses.fpl", "Settings.fpl", "League.txt", "LEAGUE.REC"}, 4},
};

INSTANTIATE_TEST_SUITE_P(Modes, BackupWalk, ::testing::Combine(::testing::ValuesIn(kBackupCases), kSizes),
                         sizedName<BackupCase>);

}  // namespace
}  // namespace parvane
