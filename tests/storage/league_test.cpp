/*
 * Checks how a session hands out a snapshot of the league and stores a change to it. The usual
 * path is to take a snapshot, copy records from it into a LeagueChange, commit that, and compare
 * the outcome, the records on disk and the next snapshot. A change may hold single numbered player
 * records, the whole player list, the settings, or several of these. The last two tests commit
 * players and settings together while file operations fail or the process stops, and expect both
 * files to agree afterwards. The session's own channels are checked as well as the disk, since
 * later snapshots are taken from them.
 */
#include "storage/league.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "storage/file_ops.h"
#include "storage/session.h"
#include "support/core/league_file.h"
#include "support/fault_walk.h"

namespace parvane {
namespace {

using test::allHoles;
using test::recordOnDisk;
using test::storedRound;

// Opens the file anew instead of asking the session, so the result is what was really stored and
// not what the session holds in memory. The settings are record 1. The checks are EXPECT because a
// function that returns a value cannot use ASSERT.
SettingsRecord settingsOnDisk(const std::filesystem::path& file) {
    RecordFile<SettingsRecord> f;
    SettingsRecord s;
    EXPECT_TRUE(f.open(file));
    EXPECT_TRUE(f.read(1, s));
    return s;
}

// A league of two players on OAK HILL, its data files open.
struct TwoPlayers : test::LeagueFile {
    // The order of the calls fixes the record numbers the tests rely on: ANNE is record 1 with a 4
    // on every hole, BOB record 2 with a 5 on every hole.
    TwoPlayers() {
        setCourse(allHoles(4));
        addStored("ANNE", 1, {.holes = allHoles(4)});
        addStored("BOB", 2, {.holes = allHoles(5)});
    }
    std::filesystem::path competition() const { return folder.path() / "LEAGUE.REC"; }
};

TEST(LeagueSnapshot, HoldsTheLeagueAsReadAndTheWorkingCourse) {
    TwoPlayers l;
    const LeagueSnapshot league = l.session.snapshot();
    EXPECT_EQ(league.competition, "LEAGUE.REC");
    ASSERT_EQ(league.playerCount(), 2);
    EXPECT_EQ(league.players[1].PlayerName.trimmed(), "BOB");
    EXPECT_EQ(league.workingCourse().CourseName.trimmed(), "OAK HILL");
    EXPECT_EQ(league.today.year, 2026);
    EXPECT_EQ(league.today.month, 12);
    EXPECT_EQ(league.today.day, 20);
    // A number that leads to no course setting gives a blank one, as a read past the end does.
    LeagueSnapshot none = league;
    // The league has one course setting, so 1 is the only number that leads anywhere: 0 and -1 lie
    // before it and 2 lies just past it.
    for (int n : {0, 2, -1}) {
        none.workingCourseNumber = n;
        EXPECT_EQ(none.workingCourse().Pars, (std::array<std::int16_t, 18>{})) << n;
    }
    // The session goes on reading the file after the snapshot took its records.
    PlayerRecord anne;
    ASSERT_TRUE(l.session.competitionFile.read(1, anne));
    EXPECT_EQ(anne.PlayerName.trimmed(), "ANNE");
}

TEST(LeagueCommit, OneFileIsOneCommitAndTheNextSnapshotFollows) {
    TwoPlayers l;
    LeagueSnapshot league = l.session.snapshot();
    LeagueChange change;
    PlayerRecord bob = league.players[1];
    bob.QuotaPointsGross = 17;
    // Record numbers start at 1. With two players stored, 2 replaces BOB and 3, one past the end,
    // appends CARL, so one change covers both cases and the count goes from 2 to 3.
    change.players = {{2, bob}, {3, storedRound("CARL", 1, {.holes = allHoles(3)})}};

    CommitOutcome done;
    const fileops::OperationCounts ops =
        fileops::countOperations(l.files, [&] { done = l.session.commit(change); });
    EXPECT_EQ(done.end, CommitOutcome::End::Done);
    EXPECT_EQ(ops[fileops::Op::Write], 1) << "the whole change is one write of the file";
    // The single rename puts the finished content in place of the old file, so no reader meets a
    // half-written one.
    EXPECT_EQ(ops[fileops::Op::Rename], 1);
    EXPECT_EQ(recordOnDisk(l.competition(), 2).QuotaPointsGross, 17);
    EXPECT_EQ(recordOnDisk(l.competition(), 3).PlayerName.trimmed(), "CARL");
    EXPECT_EQ(l.session.PlayerCount, 3);

    league = l.session.snapshot();
    ASSERT_EQ(league.playerCount(), 3);
    EXPECT_EQ(league.players[1].QuotaPointsGross, 17);
    EXPECT_EQ(league.players[0].PlayerName.trimmed(), "ANNE");
}

TEST(LeagueCommit, EveryRecordOfTheFileIsOneRewrite) {
    TwoPlayers l;
    const LeagueSnapshot league = l.session.snapshot();
    LeagueChange change;
    // Filling everyPlayer replaces the whole list, unlike the numbered records in players. Record
    // n gets 10 * n, so a record stored in the wrong place would show.
    change.everyPlayer = league.players;
    for (int n = 1; n <= 2; ++n)
        (*change.everyPlayer)[static_cast<std::size_t>(n - 1)].MatchPointsNet =
            static_cast<std::int16_t>(10 * n);

    // Every record means every record: one more or one less would change the file's count.
    LeagueChange longer = change;
    // Three records against the two in the file.
    longer.everyPlayer->push_back(league.players[0]);
    EXPECT_EQ(l.session.commit(longer).error, EINVAL);
    // The refused change already carried 20 for this record, so the 0 on disk shows that none of
    // it was written.
    EXPECT_EQ(recordOnDisk(l.competition(), 2).MatchPointsNet, 0);

    ASSERT_EQ(l.session.commit(std::move(change)).end, CommitOutcome::End::Done);
    EXPECT_EQ(recordOnDisk(l.competition(), 1).MatchPointsNet, 10);
    EXPECT_EQ(recordOnDisk(l.competition(), 2).MatchPointsNet, 20);
    EXPECT_EQ(l.session.snapshot().players[1].MatchPointsNet, 20);
}

TEST(LeagueCommit, TheSettingsAloneAndAnEmptyChange) {
    TwoPlayers l;
    CommitOutcome done;
    // An empty change counts as stored, though its end is NothingToDo and not Done, and it must
    // not cost a single file operation. Callers that only ask whether the data is stored can use
    // stored() for both ends.
    const fileops::OperationCounts none =
        fileops::countOperations(l.files, [&] { done = l.session.commit({}); });
    EXPECT_EQ(done.end, CommitOutcome::End::NothingToDo);
    EXPECT_TRUE(done.stored());
    EXPECT_EQ(none.total(), 0);

    LeagueChange change;
    change.settings = l.session.settings;
    change.settings->HoleAveragePlayers = 12;
    ASSERT_EQ(l.session.commit(change).end, CommitOutcome::End::Done);
    EXPECT_EQ(settingsOnDisk(l.folder.path() / Session::SettingsFileName).HoleAveragePlayers, 12);
    // The windows read the settings held: they are the ones stored.
    EXPECT_EQ(l.session.settings.HoleAveragePlayers, 12);
}

TEST(LeagueCommit, ARunThatOnlyReadsIsRefusedWithItsReasonAndWritesNothing) {
    TwoPlayers l;
    // The first session has to take the lock before the second one asks for it, or the second
    // would not be the copy that only reads.
    ASSERT_EQ(l.session.lockFolder(), LeagueLock::State::Held);
    Session second(l.folder.path(), l.clock);
    ASSERT_EQ(second.lockFolder(), LeagueLock::State::HeldElsewhere);
    ASSERT_TRUE(second.OpenDataFiles().ok());
    second.CompetitionPath = "LEAGUE.REC";
    ASSERT_TRUE(second.openCompetition("LEAGUE.REC"));
    // Taken after the second session has opened its files, so the comparison at the end covers the
    // commit alone.
    const test::FolderState before = test::snapshot(l.folder.path());

    const LeagueSnapshot league = second.snapshot();
    LeagueChange change;
    change.players = {{1, league.players[0]}};
    change.players[0].record.QuotaPointsNet = 3;
    // With players and settings both in the change, the refusal has to cover both files.
    change.settings = league.settings;
    const CommitOutcome done = second.commit(change);
    EXPECT_EQ(done.end, CommitOutcome::End::Refused);
    EXPECT_EQ(done.error, EROFS);
    EXPECT_EQ(done.why, second.readOnlyReason());
    EXPECT_FALSE(done.why.empty());
    EXPECT_EQ(test::snapshot(l.folder.path()), before);
}

TEST(LeagueCommit, ARecordThatWouldLeaveAHoleIsRefusedBeforeAnythingIsWritten) {
    TwoPlayers l;
    const test::FolderState before = test::snapshot(l.folder.path());
    LeagueChange change;
    // The file holds two records, so writing number 4 would leave number 3 undefined. Record 1 is
    // valid on its own, yet it must not be stored either: the change is checked as a whole, and
    // ANNE stays in place on disk and in the session.
    change.players = {{1, storedRound("FIRST", 1, {})}, {4, storedRound("BEYOND", 1, {})}};
    const CommitOutcome done = l.session.commit(change);
    EXPECT_EQ(done.end, CommitOutcome::End::Failed);
    EXPECT_EQ(done.error, EINVAL);
    EXPECT_EQ(done.file, "LEAGUE.REC");
    EXPECT_EQ(test::snapshot(l.folder.path()), before);
    EXPECT_EQ(l.session.snapshot().players[0].PlayerName.trimmed(), "ANNE");
}

TEST(LeagueCommit, AFailedWriteSaysWhichFileAndKeepsWhatTheChannelHolds) {
    TwoPlayers l;
    LeagueChange change;
    change.players = {{2, storedRound("BOB", 2, {.holes = allHoles(6)})}};
    CommitOutcome done;
    {
        // The fault is armed only around the commit, so the reads that follow work normally. The
        // first write fails, and BOB's 5s must survive both on disk and in the channel; a 6 in the
        // snapshot would mean the session had run ahead of its file.
        fileops::FaultScope armed(l.files, fileops::Fault::failNth(fileops::Op::Write, 1));
        done = l.session.commit(change);
    }
    EXPECT_EQ(done.end, CommitOutcome::End::Failed);
    EXPECT_NE(done.error, 0);
    EXPECT_EQ(done.file, "LEAGUE.REC");
    EXPECT_EQ(recordOnDisk(l.competition(), 2).HoleScores[0], 5);
    EXPECT_EQ(l.session.snapshot().players[1].HoleScores[0], 5);
}

// The players' figures and the hole averages of one run: two files, one change.
struct TwoFiles {
    FixedClock clock{Date{2026, 5, 20}};
    fileops::FileOps* files = &fileops::realFileOps();  // the walk's, which it fails in turn
    // Held by pointer so that a test can build a session on a folder it is given and destroy it at
    // a chosen moment. It is declared after clock, so it is destroyed before it.
    std::unique_ptr<Session> s;

    // Needs files to be set first, as the session is constructed with it. It returns void because
    // ASSERT leaves the function with a plain return. The lock comes before the data files are
    // opened, so the league is open for writing.
    void build(const std::filesystem::path& folder) {
        s = std::make_unique<Session>(folder, clock, *files);
        ASSERT_EQ(s->lockFolder(), LeagueLock::State::Held);
        ASSERT_TRUE(s->OpenDataFiles().ok());
        ASSERT_TRUE(s->coursesFile.append(test::courseOf("OAK HILL", allHoles(4))));
        s->CompetitionPath = "LEAGUE.REC";
        ASSERT_TRUE(s->openCompetition(s->CompetitionPath));
        ASSERT_TRUE(s->competitionFile.replaceAll(
            {storedRound("ANNE", 1, {.holes = allHoles(4)}), storedRound("BOB", 1, {.holes = allHoles(5)})}));
    }
    // True only when the end is Done, so a refusal or an empty change counts as no success. A
    // failure must also name the file it happened on.
    bool commit() {
        const LeagueSnapshot league = s->snapshot();
        LeagueChange change;
        change.everyPlayer = league.players;
        // Record 1 gets 1 and record 2 gets 2, values the tests look for afterwards.
        for (std::size_t i = 0; i < change.everyPlayer->size(); ++i)
            (*change.everyPlayer)[i].CallawayDeduction = static_cast<std::int16_t>(i + 1);
        change.settings = league.settings;
        change.settings->HoleAveragePlayers = 2;
        const CommitOutcome done = s->commit(change);
        if (done.end == CommitOutcome::End::Failed) {
            EXPECT_FALSE(done.file.empty());
        }
        return done.end == CommitOutcome::End::Done;
    }
};

TEST(LeagueCommit, SeveralFilesHoldAllTheirOldOrAllTheirNewContentWhateverFails) {
    test::FaultWalk walk;
    TwoFiles league;
    // Set before the walk runs, because build passes these operations to the session and the
    // injected faults reach the commit only through them.
    league.files = &walk.files;
    walk.setUp = [&](const std::filesystem::path& folder) { league.build(folder); };
    walk.action = [&](const std::filesystem::path&) { return league.commit(); };
    walk.primary = {"LEAGUE.REC", "Settings.fpl"};
    walk.check = [&](bool ok, const std::filesystem::path& folder) {
        // The new values are expected only after a successful commit.
        if (!ok) return;
        EXPECT_EQ(recordOnDisk(folder / "LEAGUE.REC", 2).CallawayDeduction, 2);
        // The channels hold the new contents: the next snapshot has them without a reread.
        const LeagueSnapshot next = league.s->snapshot();
        EXPECT_EQ(next.players[1].CallawayDeduction, 2);
        EXPECT_EQ(league.s->settings.HoleAveragePlayers, 2);
    };
    EXPECT_GT(walk.run(), 0);
}

TEST(LeagueCommit, SeveralFilesAreAllOldOrAllNewAfterACrashAnywhere) {
    test::CrashWalk walk;
    TwoFiles league;
    league.files = &walk.files;
    walk.setUp = [&](const std::filesystem::path& folder) { league.build(folder); };
    walk.action = [&](const std::filesystem::path&) {
        // The outcome is dropped, since a stopped process could not act on it; what counts is the
        // state the next start finds.
        static_cast<void>(league.commit());
        // A session still alive in this process would keep the folder locked against the one
        // opened in restart.
        league.s.reset();  // what the process held dies with it
    };
    walk.restart = [&](const std::filesystem::path& folder) {
        // Not given the walk's file operations, so the recovery does not run on the ones that were
        // stopped.
        Session next(folder, league.clock);
        return test::toldAtNextStart(next);
    };
    // The two files that must be both old or both new after the restart; one of each would be half
    // a change.
    walk.together = {"LEAGUE.REC", "Settings.fpl"};
    EXPECT_GT(walk.run(), 0);
}

}  // namespace
}  // namespace parvane
