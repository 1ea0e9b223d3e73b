#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>

#include "players/player_deletion.h"
#include "players/player_entry.h"
#include "players/player_rules.h"
#include "storage/league_settings.h"
#include "storage/session.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

// A competition file LEAGUE.REC on a course of the given total slope, handicap holes
// numbered over the course (odd on the front nine, even on the back).
class PlayerStore : public ::testing::Test {
protected:
    void SetUp() override { useCourse(113); }

    void useCourse(std::int16_t slope) {
        CourseRecord c;
        c.CourseName.set("MAPLE");
        for (std::size_t i = 0; i < 9; ++i) {
            c.HandicapHoles[i] = static_cast<std::int16_t>(2 * i + 1);
            c.HandicapHoles[9 + i] = static_cast<std::int16_t>(2 * i + 2);
        }
        c.Slopes = {slope, slope, slope};
        league.setCourse(c);
        s.settings.UsgaMethod.set("Y");
    }

    StoreOutcome add(const std::string& name, const std::string& index, int group = 0, bool no = false) {
        int selected = 0;
        return addrecord(s, 'A', PlayerEntry{name, index, group, no}, selected);
    }
    // Record numbers start at 1. A failed read is noted with EXPECT, because ASSERT cannot be used
    // in a function that returns a value.
    PlayerRecord onFile(int n) {
        PlayerRecord p;
        EXPECT_TRUE(s.competitionFile.read(n, p));
        return p;
    }

    test::LeagueFile league;
    test::TempFolder& folder = league.folder;
    Session& s = league.session;
};

TEST_F(PlayerStore, AddAppendsTheRecordBuiltFromTheBoxes) {
    struct Case {
        std::string name, index;
        int group;
        bool no;
        std::string storedName;
        float storedIndex;
        int handicap, limit;
        char inPlay;
    } cases[] = {
        {"  SMITH JOHN ", "12.5", 2, false, "SMITH JOHN", 12.5f, 13, 8, 'Y'},
        {"A VERY LONG NAME THAT DOES NOT FIT", "11.5", 0, true, "A VERY LONG NAME THAT DOES ", 11.5f, 12, 8,
         'N'},
        {"ZERO", "", 3, false, "ZERO", 0.0f, 0, 0, 'Y'},               // index 0: getesc is not run
        {"PLUS", "-5.0", 1, false, "PLUS", -5.0f, -3, 2, 'Y'},         // USGA: the first row
        {"TYPO", "99999", 0, false, "TYPO", 99999.0f, 32767, 0, 'Y'},  // clamped, no row
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        EXPECT_EQ(add(c.name, c.index, c.group, c.no).result, StoreResult::Added) << c.name;
        const PlayerRecord p = onFile(n);
        EXPECT_EQ(p.PlayerName.raw(), c.storedName + std::string(27 - c.storedName.size(), ' '));
        EXPECT_EQ(p.HandicapIndex, c.storedIndex) << c.name;
        EXPECT_EQ(p.CourseHandicap, c.handicap) << c.name;
        EXPECT_EQ(p.EscLimit, c.limit) << c.name;
        EXPECT_EQ(p.GroupNumber, c.group + 1) << c.name;
        EXPECT_TRUE(p.InPlay.is(c.inPlay)) << c.name;
        EXPECT_EQ(p.RoundScores, decltype(p.RoundScores){});  // starts cleared
    }
    EXPECT_EQ(s.PlayerCount, n);
}

// A blank record names course 0: the new player would belong to no setting.
TEST_F(PlayerStore, ANewPlayerTakesTheCourseOfTheFile) {
    s.CurrentCourseNumber = 3;
    ASSERT_EQ(add("NEWMAN", "10").result, StoreResult::Added);
    EXPECT_EQ(onFile(1).CourseNumber, 3);
}

TEST_F(PlayerStore, NamesThatSortBelowOneAreNotStored) {
    // Names are compared as text. A space and the digit 0 sort before 1, so 0SCAR, spelled with a
    // zero, is refused as well.
    for (const char* name : {"", "   ", "1", "0SCAR"})
        EXPECT_EQ(add(name, "10").result, StoreResult::NothingStored) << '"' << name << '"';
    EXPECT_EQ(s.competitionFile.count(), 0);
}

TEST_F(PlayerStore, TheThirteenthPlayerIsRefused) {
    for (int i = 0; i < 12; ++i) ASSERT_EQ(add("P" + std::to_string(i), "10").result, StoreResult::Added);
    const auto before = folder.bytes("LEAGUE.REC");
    EXPECT_EQ(add("LUCKY", "10").result, StoreResult::MaximumReached);
    EXPECT_EQ(folder.bytes("LEAGUE.REC"), before);
    EXPECT_EQ(s.competitionFile.count(), 12);
}

// A player picked for editing whose current round is on the record.
class PlayerEdit : public PlayerStore {
protected:
    // Gives SECOND, whose index 12.5 made course handicap 13, eighteen holes of five. The net
    // values agree with each other (18 holes of 1 make 18) but not with the gross scores, and
    // EscLimit holds 42, so a test can see whether a save kept or replaced them.
    void SetUp() override {
        PlayerStore::SetUp();
        add("FIRST", "1.0");
        add("SECOND", "12.5", 1);
        add("THIRD", "3.0");
        PlayerRecord p = onFile(2);
        p.HoleScores.fill(5);
        p.GrossTotal = 90.16;
        p.NetHoleScores.fill(1);  // deliberately stale: only a rerank replaces them
        p.NetTotal = 18;
        p.EscLimit = 42;
        p.RoundScores[0] = 88;
        ASSERT_TRUE(s.competitionFile.write(2, p));
    }
    // The defaults repeat the stored name and group, so a test changes just what it passes. The
    // pick must still be 2 after the call.
    StoreOutcome edit(const std::string& index, int group = 1, const std::string& name = "SECOND") {
        int selected = 2;
        const StoreOutcome out = addrecord(s, 'E', PlayerEntry{name, index, group, false}, selected);
        EXPECT_EQ(selected, 2);
        return out;
    }
};

// Course handicap 20 replaces 13, which sets off the rerank. Twenty strokes over eighteen holes
// are one each and a second on numbers 1 and 2, so those fives become 3 and the others 4.
TEST_F(PlayerEdit, AChangedCourseHandicapRedoesNetScoresAndTheLimit) {
    const StoreOutcome out = edit("20.0", 1, "SECOND RENAMED");
    EXPECT_EQ(out.result, StoreResult::Saved);
    EXPECT_TRUE(out.reranked);
    const PlayerRecord p = onFile(2);
    EXPECT_EQ(p.PlayerName.trimmed(), "SECOND RENAMED");
    EXPECT_EQ(p.CourseHandicap, 20);
    EXPECT_EQ(p.EscLimit, 8);          // USGA, eighteen holes on the record, CH 20 to 29
    EXPECT_EQ(p.NetHoleScores[0], 3);  // number 1: two strokes
    EXPECT_EQ(p.NetHoleScores[9], 3);  // number 2: two strokes
    EXPECT_EQ(p.NetHoleScores[1], 4);
    EXPECT_EQ(std::llround(p.NetTotal), 90 - 20);
    EXPECT_EQ(p.RoundScores[0], 88);  // the rest of the record is carried
    EXPECT_EQ(onFile(1).PlayerName.trimmed(), "FIRST");
    EXPECT_EQ(onFile(3).PlayerName.trimmed(), "THIRD");
}

// A league that plays to an allowance nets the round again with the playing handicap, as
// score entry nets it: course handicap 20 at 85 % plays off 17.
TEST_F(PlayerEdit, ARerankNetsToTheLeaguesAllowance) {
    LeagueSettings league = readLeagueSettings(s.settings);
    league.AllowancePercent = 85;
    writeLeagueSettings(s.settings, league);
    edit("20.0");
    const PlayerRecord p = onFile(2);
    EXPECT_EQ(p.CourseHandicap, 20);
    EXPECT_EQ(p.NetHoleScores[0], 4);  // number 1: one stroke of 17
    EXPECT_EQ(p.NetHoleScores[1], 4);  // number 3: one stroke
    EXPECT_EQ(std::llround(p.NetTotal), 90 - 17);
}

// Index 12.5 still gives 13, so there is no rerank and the markers 42, 1 and 18 must survive while
// the group goes from 2 to 4.
TEST_F(PlayerEdit, AGroupOnlyChangeLeavesNetScoresAndLimitAlone) {
    const StoreOutcome out = edit("12.5", 3);
    EXPECT_EQ(out.result, StoreResult::Saved);
    EXPECT_FALSE(out.reranked);
    const PlayerRecord p = onFile(2);
    EXPECT_EQ(p.GroupNumber, 4);
    EXPECT_EQ(p.CourseHandicap, 13);
    EXPECT_EQ(p.EscLimit, 42);
    EXPECT_EQ(p.NetHoleScores[0], 1);
    EXPECT_DOUBLE_EQ(p.NetTotal, 18);
}

TEST_F(PlayerEdit, APlusHandicapIsFlooredBeforeTheNetScores) {
    edit("-5.0");
    const PlayerRecord p = onFile(2);
    EXPECT_EQ(p.CourseHandicap, -3);
    // Given back on numbers 18, 17 and 16 (holes 18, 9 and 17), none on the hardest.
    EXPECT_EQ(p.NetHoleScores[0], 5);   // number 1
    EXPECT_EQ(p.NetHoleScores[8], 6);   // number 17
    EXPECT_EQ(p.NetHoleScores[17], 6);  // number 18
    EXPECT_EQ(p.NetHoleScores[16], 6);  // number 16
    EXPECT_EQ(p.NetHoleScores[7], 5);   // number 15
    EXPECT_EQ(std::llround(p.NetTotal), 93);
}

TEST_F(PlayerEdit, ATyped0Point0IsAScratchIndexAndABare0IsNone) {
    const struct {
        const char* typed;
        bool scratch;
    } cases[] = {{"0.0", true}, {".0", true}, {"-0.0", true}, {"0", false}, {"", false}, {"2.5", false}};
    for (const auto& k : cases) {
        edit(k.typed);
        EXPECT_EQ(scratchIndexMarked(onFile(2)), k.scratch) << '"' << k.typed << '"';
    }
}

TEST_F(PlayerEdit, NothingIsStoredWithoutAPickedPlayer) {
    const auto before = folder.bytes("LEAGUE.REC");
    int selected = 0;
    EXPECT_EQ(addrecord(s, 'E', PlayerEntry{"SECOND", "30", 0, false}, selected).result,
              StoreResult::NothingStored);
    EXPECT_EQ(folder.bytes("LEAGUE.REC"), before);
}

TEST_F(PlayerEdit, AFailedWriteIsReportedNotPassedOffAsStored) {
    // With the file closed, the add fails at its write, but the edit fails earlier, when it reads
    // the picked record.
    s.competitionFile.close();
    int selected = 0;
    EXPECT_EQ(addrecord(s, 'A', PlayerEntry{"FOURTH", "10", 0, false}, selected).result,
              StoreResult::WriteFailed);
    selected = 2;
    // The picked record cannot be read again: nothing is written over it.
    EXPECT_EQ(addrecord(s, 'E', PlayerEntry{"SECOND", "30", 0, false}, selected).result,
              StoreResult::ReadFailed);
    ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
    EXPECT_EQ(s.competitionFile.count(), 3);
    EXPECT_EQ(onFile(2).CourseHandicap, 13);
}

// Records behind the deleted one move up unchanged: THIRD goes from 3 to 2, then to 1 once FIRST
// is gone too. After each deletion scores.bak holds the file as it stood just before.
TEST_F(PlayerEdit, DeletingTheSecondOfThreeKeepsTheOldFileInScoresBak) {
    const auto before = folder.bytes("LEAGUE.REC");
    const PlayerRecord third = onFile(3);
    EXPECT_EQ(deletePlayerThroughBackup(s, 2), DeleteResult::Deleted);
    EXPECT_EQ(s.PlayerCount, 2);
    EXPECT_EQ(folder.size("LEAGUE.REC"), 2u * PlayerRecord::Length);
    EXPECT_EQ(onFile(1).PlayerName.trimmed(), "FIRST");
    EXPECT_EQ(onFile(2), third);
    EXPECT_EQ(folder.bytes("scores.bak"), before);

    // A second deletion replaces the work copy, whatever the letter case of the old one.
    std::filesystem::rename(folder / "scores.bak", folder / "SCORES.BAK");
    const auto twoPlayers = folder.bytes("LEAGUE.REC");
    EXPECT_EQ(deletePlayerThroughBackup(s, 1), DeleteResult::Deleted);
    EXPECT_EQ(s.competitionFile.count(), 1);
    EXPECT_EQ(onFile(1), third);
    EXPECT_FALSE(folder.exists("SCORES.BAK"));
    EXPECT_EQ(folder.bytes("scores.bak"), twoPlayers);
}

TEST_F(PlayerEdit, ADeletionThatCannotWriteLeavesEveryPlayerInTheOpenFile) {
    const auto before = folder.bytes("LEAGUE.REC");
    // Files may not grow past one and a half records while the deletion runs: neither the
    // copy nor the new file can be written whole.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the test
    // process.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // Lowering the soft limit alone lets the old value be put back without privileges. One record
    // fits and the second is cut half way.
    tight.rlim_cur = PlayerRecord::Length * 3 / 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const DeleteResult result = deletePlayerThroughBackup(s, 2);
    // The limit is lifted before the checks, because the add at the end has to make the file grow.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(result, DeleteResult::Abandoned);
    EXPECT_EQ(folder.bytes("LEAGUE.REC"), before);
    EXPECT_EQ(s.competitionFile.count(), 3);
    EXPECT_EQ(add("FOURTH", "1").result, StoreResult::Added);
}

TEST_F(PlayerEdit, AScoresBakThatCannotBeRemovedAbandonsTheDeletion) {
    // A directory with something in it cannot be removed like a plain file, so the old backup
    // stays in the way.
    std::filesystem::create_directories(folder / "scores.bak" / "keep");
    const auto before = folder.bytes("LEAGUE.REC");
    EXPECT_EQ(deletePlayerThroughBackup(s, 2), DeleteResult::Abandoned);
    EXPECT_EQ(folder.bytes("LEAGUE.REC"), before);
    // The competition file is open again and still takes writes.
    EXPECT_EQ(s.competitionFile.count(), 3);
    EXPECT_EQ(add("FOURTH", "1").result, StoreResult::Added);
}

}  // namespace
}  // namespace parvane
