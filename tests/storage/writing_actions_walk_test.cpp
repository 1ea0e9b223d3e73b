// Every writing action of the core, walked through every fault the file operations can meet:
// each operation failing in turn, each write torn, the disk filling up at each write. Whatever
// happens, every file holds its old or its new content, the outcome tells the truth about the
// primary file, and no backup is lost. Each action is walked on a file of three players and
// on one of the largest size a league may set, 240 players in 20 groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "competition/competition_files.h"
#include "courses/course_deletion.h"
#include "courses/course_rules.h"
#include "handicap/review.h"
#include "handicap/whs_sidecar.h"
#include "players/player_deletion.h"
#include "players/player_entry.h"
#include "scoring/round_store.h"
#include "settings/league_size.h"
#include "storage/league_settings.h"
#include "storage/session.h"
#include "support/core/course_entries.h"
#include "support/core/failing_file_ops.h"
#include "support/core/league_file.h"
#include "support/fault_walk.h"

namespace parvane {
namespace {

using test::FaultWalk;

CourseRecord course(const char* name) {
    return test::pineValleyWhite(name);
}

// A player with a consistent finished round: 18 holes of 5 give 90 gross, and 90 less the course
// handicap of 11 gives 79 net.
PlayerRecord player(const char* name, std::int16_t courseNumber) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.CourseNumber = courseNumber;
    p.GroupNumber = 1;
    p.InPlay.set("Y");
    p.HandicapIndex = 10;
    p.CourseHandicap = 11;
    p.HoleScores.fill(5);
    p.GrossTotal = 90;
    p.NetTotal = 79;
    // Fills three past rounds, 88 to 90 strokes on 05-01-26 to 05-03-26, to match GamesPlayed
    // below. The review cases need stored rounds to correct and remove.
    for (std::size_t i = 0; i < 3; ++i) {
        p.RoundScores[i] = static_cast<std::int16_t>(88 + i);
        p.RoundPutts[i] = 30;
        p.RoundDifferentials[i] = 15.0f + static_cast<float>(i);
        p.RoundDates[i].set("05-0" + std::to_string(i + 1) + "-26");
    }
    p.GamesPlayed = 3;
    return p;
}

// A league folder: settings, three course settings, LEAGUE.REC (open, on setting 2) of
// ADAMS, BAKER, CLARK and, in a larger league, players after them up to `players` (written in
// one commit, the settings taking that many in 20 groups), OTHER.REC (on setting 3), and
// backups left by earlier deletions.
struct League {
    FixedClock clock{Date{2026, 5, 20}};
    // The disk under the league's session: a walk's failing operations, or the real ones.
    fileops::FileOps* files = &fileops::realFileOps();
    std::unique_ptr<Session> s;
    int players = 3;
    bool sidecars = false;  // LEAGUE.REC has its course sidecar and a WHS index log

    void build(const std::filesystem::path& folder) {
        s = std::make_unique<Session>(folder, clock, *files);
        ASSERT_EQ(s->lockFolder(), LeagueLock::State::Held);
        ASSERT_TRUE(s->OpenDataFiles().ok());
        s->settings.CalculateHandicaps.set("Y");
        s->settings.UsgaMethod.set("Y");
        if (players > LeagueSettings::DefaultPlayersPerFile)
            storeLeagueSize(LeagueSettings::MaxPlayersPerFile, LeagueSettings::MaxGroups, s->settings);
        ASSERT_TRUE(s->writeSettings());
        for (const char* n : {"ASH", "BIRCH", "CEDAR"}) ASSERT_TRUE(s->coursesFile.append(course(n)));
        s->countCourses();
        RecordFile<PlayerRecord> other;
        ASSERT_TRUE(other.open(folder / "OTHER.REC"));
        ASSERT_TRUE(other.append(player("OWEN", 3)));
        RecordFile<PlayerRecord> oldBackup;
        ASSERT_TRUE(oldBackup.open(folder / "scores.bak"));
        ASSERT_TRUE(oldBackup.append(player("EARLIER", 1)));
        RecordFile<CourseRecord> oldCourses;
        ASSERT_TRUE(oldCourses.open(folder / "courses.bak"));
        ASSERT_TRUE(oldCourses.append(course("EARLIER")));
        s->CompetitionPath = "LEAGUE.REC";
        ASSERT_TRUE(s->openCompetition(s->CompetitionPath));
        std::vector<PlayerRecord> records;
        for (const char* n : {"ADAMS", "BAKER", "CLARK"}) records.push_back(player(n, 2));
        for (int i = 4; i <= players; ++i) {
            PlayerRecord p = player(("PLAYER " + std::to_string(i)).c_str(), 2);
            p.GroupNumber = static_cast<std::int16_t>(1 + i % LeagueSettings::MaxGroups);
            p.GrossTotal += i % 9;
            records.push_back(p);
        }
        ASSERT_TRUE(s->competitionFile.replaceAll(records));
        ASSERT_EQ(s->countPlayers(), players);
        if (sidecars) {
            ASSERT_TRUE(files->writeWholeFile(folder / "LEAGUE.REC.course", encodeCourseSidecar(2)));
            WhsLogs logs;
            logs["ADAMS"].indexes.push_back({Date{2026, 5, 1}, 132});
            ASSERT_TRUE(writeWhsSidecar(folder / "LEAGUE.REC", logs));
        }
        s->CurrentCourseNumber = 2;
    }

    // Passes the renumbering report from the action to the check, since an action can return only
    // a bool.
    RenumberReport renumbered;

    // Handicaps by WHS from here on, in memory only: the action writes no settings.
    void useWhs() {
        LeagueSettings league = readLeagueSettings(s->settings);
        league.Whs = true;
        writeLeagueSettings(s->settings, league);
    }

    // Reads through a separate RecordFile, so the answer is what the disk holds. It gives -1 when
    // the file or its first record cannot be had, which keeps that apart from 0, no course
    // attached.
    int firstCourseOf(const char* name) {
        RecordFile<PlayerRecord> f;
        PlayerRecord p;
        if (!f.open(s->folder() / name) || !f.read(1, p)) return -1;
        return p.CourseNumber;
    }

    // Uses EXPECT because the ASSERT macros cannot be used in a function that returns a value.
    // After a failure the returned record may be blank.
    CourseRecord courseAsStored(int n) {
        RecordFile<CourseRecord> f;
        CourseRecord stored;
        EXPECT_TRUE(f.open(s->folder() / "Courses.fpl"));
        EXPECT_TRUE(f.read(n, stored));
        return stored;
    }

    // What the program reads of the player is the record the file holds.
    void expectPlayerAsStored(int n) {
        RecordFile<PlayerRecord> f;
        PlayerRecord stored, held;
        ASSERT_TRUE(f.open(s->folder() / "LEAGUE.REC"));
        ASSERT_TRUE(f.read(n, stored));
        ASSERT_TRUE(s->competitionFile.read(n, held));
        EXPECT_EQ(held, stored);
    }
};

struct Case {
    const char* name;
    std::set<std::string> primary;  // under a crash: the files that change as one
    std::function<bool(League&)> action;
    std::function<void(League&, bool ok)> check;
    // The action adds a record: at the largest size the file holds one player fewer, so that
    // the action fills it rather than being refused.
    bool addsARecord = false;
    bool withSidecars = false;
};

// GoogleTest finds this by the argument's type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kSmallLeague = 3;
constexpr int kLargestLeague = LeagueSettings::MaxPlayersPerFile;

class WritingActionWalk : public ::testing::TestWithParam<std::tuple<Case, int>> {
protected:
    const Case& c = std::get<0>(GetParam());
    League league = leagueFor(c, std::get<1>(GetParam()));

    static League leagueFor(const Case& c, int size) {
        League l;
        l.players = size == kLargestLeague && c.addsARecord ? size - 1 : size;
        l.sidecars = c.withSidecars;
        return l;
    }
};

TEST_P(WritingActionWalk, EveryFaultLeavesOldOrNewAndTellsTheTruth) {
    FaultWalk walk;
    league.files = &walk.files;
    walk.setUp = [&](const std::filesystem::path& folder) { league.build(folder); };
    walk.action = [&](const std::filesystem::path&) { return c.action(league); };
    walk.primary = c.primary;
    if (c.check) walk.check = [&](bool ok, const std::filesystem::path&) { c.check(league, ok); };
    EXPECT_GT(walk.run(), 0);
    league.s.reset();  // the session goes before the walk's operations it writes through
}

// The program dies at each operation of the action, or inside each write; the next start
// finds every file old or new, the files of one change all old or all new, and says what it
// finished.
TEST_P(WritingActionWalk, ACrashAnywhereLeavesOldOrNewAfterTheNextStart) {
    test::CrashWalk walk;
    league.files = &walk.files;
    walk.setUp = [&](const std::filesystem::path& folder) { league.build(folder); };
    walk.action = [&](const std::filesystem::path&) {
        static_cast<void>(c.action(league));
        league.s.reset();  // what the process held dies with it
    };
    walk.restart = [&](const std::filesystem::path& folder) {
        Session next(folder, league.clock);
        return test::toldAtNextStart(next);
    };
    walk.together = c.primary;
    if (std::string(c.name) == "DeleteACourseSetting")
        walk.together = {"Courses.fpl", "courses.bak", "LEAGUE.REC", "OTHER.REC"};
    EXPECT_GT(walk.run(), 0);
    league.s.reset();  // the session goes before the walk's operations it writes through
}

// Differs from the stored round so that old and new content can be told apart: 18 holes of 4 make
// 72, and 72 less the handicap of 11 is 61.
RoundEntry typedRound() {
    RoundEntry e;
    e.holes.fill(4);
    e.netHoles.fill(4);
    e.gross = 72;
    e.net = 61;
    e.putts = 31;
    return e;
}

std::vector<GroupCard> groupCards() {
    std::vector<GroupCard> cards;
    for (int n = 1; n <= 3; ++n) {
        RoundEntry e = typedRound();
        e.holes[0] = static_cast<std::int16_t>(3 + n);
        e.gross += n - 1;
        cards.push_back({n, e});
    }
    return cards;
}

const Case kCases[] = {
    {"SaveARound",
     {"LEAGUE.REC"},
     [](League& l) { return saveRound(*l.s, 2, typedRound()).result == RoundSave::Saved; },
     [](League& l, bool) { l.expectPlayerAsStored(2); }},
    // Under WHS the round's index goes to the log beside the file: the two are one change.
    {"SaveAWhsRound",
     {"LEAGUE.REC", "LEAGUE.REC.whs"},
     [](League& l) {
         l.useWhs();
         return saveRound(*l.s, 2, typedRound()).result == RoundSave::Saved;
     },
     [](League& l, bool ok) {
         l.expectPlayerAsStored(2);
         EXPECT_EQ(std::filesystem::exists(l.s->folder() / "LEAGUE.REC.whs"), ok);
     }},
    // A group's cards: every record of the group and the log of all of them, one change.
    {"SaveAGroup",
     {"LEAGUE.REC"},
     [](League& l) { return saveGroupRounds(*l.s, groupCards()).result == RoundSave::Saved; },
     [](League& l, bool) {
         for (int n = 1; n <= 3; ++n) l.expectPlayerAsStored(n);
     }},
    {"SaveAWhsGroup",
     {"LEAGUE.REC", "LEAGUE.REC.whs"},
     [](League& l) {
         l.useWhs();
         return saveGroupRounds(*l.s, groupCards()).result == RoundSave::Saved;
     },
     [](League& l, bool) {
         for (int n = 1; n <= 3; ++n) l.expectPlayerAsStored(n);
     },
     false,
     true},
    {"ClearARound",
     {"LEAGUE.REC"},
     [](League& l) { return clearRound(*l.s, 2); },
     [](League& l, bool) { l.expectPlayerAsStored(2); }},
    {"AddAPlayer",
     {"LEAGUE.REC"},
     [](League& l) {
         int selected = 0;
         return addrecord(*l.s, 'A', PlayerEntry{"DAVIS", "8.0", 1, false}, selected).result ==
                StoreResult::Added;
     },
     [](League& l, bool ok) { EXPECT_EQ(l.s->PlayerCount, ok ? l.players + 1 : l.players); },
     true},
    {"EditAPlayer",
     {"LEAGUE.REC"},
     [](League& l) {
         // BAKER is record 2, and the new index of 20.0 makes the edited record differ from the
         // stored one.
         int selected = 2;
         return addrecord(*l.s, 'E', PlayerEntry{"BAKER", "20.0", 2, false}, selected).result ==
                StoreResult::Saved;
     },
     nullptr},
    {"RerankAPlayer", {"LEAGUE.REC"}, [](League& l) { return rerankStored(*l.s, 2); }, nullptr},
    {"DeleteAPlayer",
     {"LEAGUE.REC"},
     [](League& l) { return deletePlayerThroughBackup(*l.s, 2) == DeleteResult::Deleted; },
     [](League& l, bool ok) {
         // The channel is open on the whole file, old or new, and takes the next round.
         EXPECT_TRUE(l.s->competitionFile.isOpen());
         EXPECT_EQ(l.s->PlayerCount, ok ? l.players - 1 : l.players);
         EXPECT_EQ(l.s->competitionFile.count(), l.s->PlayerCount);
     }},
    {"SaveANewCourseSetting",
     {"Courses.fpl"},
     [](League& l) {
         const CourseEntries e = test::completeEntries(3);
         return appendCourseSetting(*l.s, "DOGWOOD", e) == SaveResult::Written;
     },
     [](League& l, bool ok) {
         EXPECT_EQ(l.s->CourseCount, ok ? 4 : 3);
         // The file's own setting stays the course scores are netted with.
         EXPECT_EQ(l.s->currentCourse(), l.courseAsStored(2));
         EXPECT_EQ(l.s->snapshot().workingCourse(), l.courseAsStored(2));
     }},
    {"UpdateACourseSetting",
     {"Courses.fpl"},
     [](League& l) {
         const CourseEntries e = test::completeEntries(5);
         return updateCourseSetting(*l.s, 2, e) == SaveResult::Written;
     },
     [](League& l, bool) {
         EXPECT_EQ(l.s->currentCourse(), l.courseAsStored(2));
         EXPECT_EQ(l.s->snapshot().workingCourse(), l.courseAsStored(2));
     }},
    {"DeleteACourseSetting",
     {"Courses.fpl"},
     [](League& l) { return deleteCourseSetting(*l.s, 2, l.renumbered) == CourseDeletion::Deleted; },
     [](League& l, bool ok) {
         EXPECT_TRUE(l.s->coursesFile.isOpen());
         EXPECT_EQ(l.s->CourseCount, ok ? 2 : 3);
         // Every competition file follows the deletion, or none does and nothing was deleted.
         EXPECT_EQ(l.firstCourseOf("LEAGUE.REC"), ok ? 0 : 2);
         EXPECT_EQ(l.firstCourseOf("OTHER.REC"), ok ? 2 : 3);
         l.renumbered = {};
     }},
    {"AttachACourse",
     {"LEAGUE.REC"},
     [](League& l) { return !attachCourse(*l.s, "LEAGUE.REC", 3); },
     [](League& l, bool) {
         EXPECT_TRUE(l.s->competitionFile.isOpen());
         EXPECT_EQ(l.s->competitionFile.count(), l.players);
     }},
    {"CreateACompetitionFile",
     {"NEW.REC", "NEW.REC.course"},
     [](League& l) { return createCompetitionFile(*l.s, "new", 1).step == NewFileResult::Created; },
     [](League& l, bool ok) {
         // A file that was not made is not the chosen one.
         EXPECT_EQ(l.s->CompetitionPath, ok ? "NEW.REC" : "");
         EXPECT_EQ(l.s->competitionFile.isOpen(), ok);
     }},
    {"DeleteACompetitionFile",
     {"LEAGUE.REC", "LEAGUE.REC.course", "LEAGUE.REC.whs"},
     [](League& l) { return !deleteCompetitionFile(*l.s); },
     [](League& l, bool ok) {
         EXPECT_EQ(l.s->CompetitionPath.empty(), ok);
         // A file that is still there is still open for the next round.
         EXPECT_EQ(l.s->competitionFile.isOpen(), !ok);
     },
     false,
     true},
    {"CorrectAReviewedRound",
     {"LEAGUE.REC"},
     [](League& l) { return editStoredRound(*l.s, 2, 2, 85, 28) == EditOutcome::Corrected; },
     [](League& l, bool) { l.expectPlayerAsStored(2); }},
    {"RemoveAReviewedRound",
     {"LEAGUE.REC"},
     [](League& l) { return editStoredRound(*l.s, 2, 1, 0, 0) == EditOutcome::Removed; },
     [](League& l, bool) { l.expectPlayerAsStored(2); }},
    {"SaveTheSettings",
     {"Settings.fpl"},
     [](League& l) {
         l.s->settings.AllowStatistics.set("N");
         return l.s->writeSettings();
     },
     nullptr},
};

// The new file took the round's name but the folder could not be flushed after it: the round
// is saved as far as the file shows, and the save says it may not survive the computer
// stopping, instead of a plain "saved".
TEST(SaveARound, AFolderNotFlushedAfterTheRenameIsSaid) {
    for (bool whs : {false, true}) {
        SCOPED_TRACE(whs);
        test::TempFolder folder;
        fileops::FailingFileOps files;  // outlives the league's session, which writes through it
        League l;
        l.files = &files;
        l.build(folder.path());
        if (whs) l.useWhs();
        RoundSaveOutcome saved;
        {
            fileops::FaultScope armed(files, fileops::Fault::folderSyncFailsFrom(1));
            saved = saveRound(*l.s, 2, typedRound());
        }
        EXPECT_EQ(saved.result, RoundSave::Saved);
        EXPECT_EQ(saved.folderNotSynced, EIO);
        l.expectPlayerAsStored(2);
        EXPECT_EQ(saveRound(*l.s, 1, typedRound()).folderNotSynced, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, WritingActionWalk,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(kSmallLeague, kLargestLeague)),
                         [](const ::testing::TestParamInfo<std::tuple<Case, int>>& i) {
                             const int size = std::get<1>(i.param);
                             return std::string(std::get<0>(i.param).name) +
                                    (size == kSmallLeague ? "" : "At" + std::to_string(size) + "Players");
                         });

}  // namespace
}  // namespace parvane
