// One copy of the program writes a league folder at a time: a second copy on the same folder
// (another session in this process, or another process) only reads, says why, and changes
// nothing; a lock left by a process that died is taken over.
#include "storage/league_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "courses/course_deletion.h"
#include "courses/course_rules.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/fault_walk.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

using test::TempFolder;

PlayerRecord named(const char* name) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    return p;
}

TEST(LeagueLock, ASecondCopyOnTheFolderOnlyReadsAndSaysWhy) {
    TempFolder dir;
    Session first(dir.path());
    ASSERT_EQ(first.lockFolder(), LeagueLock::State::Held);
    ASSERT_TRUE(first.OpenDataFiles().ok());
    first.CompetitionPath = "JUNE.REC";
    ASSERT_TRUE(first.openCompetition("JUNE.REC"));
    ASSERT_TRUE(first.competitionFile.append(named("ADAMS")));
    CourseRecord c = blankCourseRecord();
    c.CourseName.set("ASH");
    ASSERT_TRUE(first.coursesFile.append(c));

    const auto before = test::snapshot(dir.path());
    {
        Session second(dir.path());
        EXPECT_EQ(second.lockFolder(), LeagueLock::State::HeldElsewhere);
        const OpenOutcome out = second.OpenDataFiles();
        EXPECT_TRUE(out.ok());
        EXPECT_TRUE(out.leagueReadOnly);
        EXPECT_TRUE(second.readOnly());
        const LockHolder me = LeagueLock::self();
        for (const std::string& part : {me.user, me.host, std::to_string(me.pid), std::string("read-only")})
            EXPECT_NE(out.readOnlyReason.find(part), std::string::npos) << part;
        EXPECT_FALSE(out.settingsWritten);
        // Viewing works: the records the first copy wrote are there.
        second.CompetitionPath = "JUNE.REC";
        ASSERT_TRUE(second.openCompetition("JUNE.REC"));
        PlayerRecord p;
        ASSERT_TRUE(second.competitionFile.read(1, p));
        EXPECT_EQ(p.PlayerName.trimmed(), "ADAMS");
        EXPECT_EQ(second.countCourses(), 1);
        // Writing does not, and says why.
        errno = 0;
        EXPECT_FALSE(second.competitionFile.write(1, p));
        EXPECT_EQ(errno, EROFS);
        EXPECT_FALSE(second.writeSettings());
        EXPECT_FALSE(second.coursesFile.append(c));
        RenumberReport r;
        EXPECT_EQ(deleteCourseSetting(second, 1, r), CourseDeletion::ReadOnly);
        EXPECT_NE(second.refusedCommandMessage("Deleting a course setting").find("another copy"),
                  std::string::npos);
        // A second copy's start-up does not take the first one's files for leftovers.
    }
    EXPECT_EQ(test::snapshot(dir.path()), before);
    // The first copy writes on, and its lock is still there.
    EXPECT_TRUE(first.competitionFile.append(named("BAKER")));
    EXPECT_TRUE(dir.exists(LeagueLock::FileName));
}

TEST(LeagueLock, TheLockGoesWithTheCopyThatHeldIt) {
    TempFolder dir;
    {
        Session first(dir.path());
        ASSERT_EQ(first.lockFolder(), LeagueLock::State::Held);
    }
    EXPECT_FALSE(dir.exists(LeagueLock::FileName));
    Session next(dir.path());
    EXPECT_EQ(next.lockFolder(), LeagueLock::State::Held);
}

// Another process holds the lock while it runs; once it has died without releasing it, the
// lock is stale and taken over, and start-up says so.
TEST(LeagueLock, AnotherProcessIsRespectedWhileItRunsAndTakenOverOnceDead) {
    TempFolder dir;
    int toChild[2], fromChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(fromChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LeagueLock lock;
        const char took = lock.take(dir.path()) == LeagueLock::State::Held ? 'y' : 'n';
        static_cast<void>(::write(fromChild[1], &took, 1));
        char go;
        static_cast<void>(::read(toChild[0], &go, 1));
        ::_exit(0);  // dies holding it: nothing releases it
    }
    char took = 0;
    ASSERT_EQ(::read(fromChild[0], &took, 1), 1);
    ASSERT_EQ(took, 'y');
    {
        LeagueLock mine;
        EXPECT_EQ(mine.take(dir.path()), LeagueLock::State::HeldElsewhere);
        EXPECT_EQ(mine.holder().pid, static_cast<long>(child));
    }
    ASSERT_EQ(::write(toChild[1], "x", 1), 1);
    // Ended but not yet reaped, as a copy killed a moment ago is until its parent collects it:
    // it still answers kill(), yet it is dead and its lock is taken over.
    siginfo_t ended{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT), 0);
    ASSERT_TRUE(dir.exists(LeagueLock::FileName));
    {
        Session s(dir.path());
        ASSERT_EQ(s.lockFolder(), LeagueLock::State::Held);
        const OpenOutcome out = s.OpenDataFiles();
        EXPECT_FALSE(out.leagueReadOnly);
        ASSERT_FALSE(out.recovered.empty());
        EXPECT_NE(out.recovered.front().find(std::to_string(child)), std::string::npos);
        EXPECT_TRUE(out.settingsWritten);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) ::close(fd);
}

// A lock from another computer cannot be checked from here: it is respected.
TEST(LeagueLock, ALockFromAnotherComputerIsRespected) {
    TempFolder dir;
    LockHolder other{"another-computer", "someone", 1};
    const std::string text = lockText(other);
    dir.write(LeagueLock::FileName, std::vector<unsigned char>(text.begin(), text.end()));
    // Written by another account: this one may read it, not write it.
    fileops::FailingFileOps files;
    fileops::FaultScope armed(files, fileops::Fault::denied(dir / LeagueLock::FileName));
    Session s(dir.path(), systemClock(), files);
    EXPECT_EQ(s.lockFolder(), LeagueLock::State::HeldElsewhere);
    EXPECT_NE(s.readOnlyReason().find("another-computer"), std::string::npos);
    EXPECT_TRUE(dir.exists(LeagueLock::FileName));
}

// A lock of this machine naming a process that runs but is another program (the pid given
// again after the copy went) holds nothing: it is taken over, and start-up names who had it.
TEST(LeagueLock, APidGivenToAnotherProgramIsNoHolder) {
    TempFolder dir;
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Once it runs sleep, /proc says so.
    for (int i = 0; i < 500; ++i) {
        std::error_code ec;
        const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(other) + "/exe", ec);
        if (!ec && exe.filename().string().find("sleep") != std::string::npos) break;
        ::usleep(10000);
    }
    LockHolder h = LeagueLock::self();
    h.pid = other;
    const std::string text = lockText(h);
    dir.write(LeagueLock::FileName, std::vector<unsigned char>(text.begin(), text.end()));
    LeagueLock lock;
    EXPECT_EQ(lock.take(dir.path()), LeagueLock::State::Held);
    EXPECT_TRUE(lock.tookOverStale());
    EXPECT_EQ(lock.staleHolder().pid, static_cast<long>(other));
    ::kill(other, SIGKILL);
    int status = 0;
    ::waitpid(other, &status, 0);
}

// A lock this program did not write (empty, damaged, no process, a folder of that name) is said
// to be unreadable, with what to do; the copy only reads, and the lock is left as it is.
TEST(LeagueLock, ALockThisProgramDidNotWriteIsSaidToBeUnreadable) {
    const LockHolder me = LeagueLock::self();
    const std::string mine = "host=" + me.host + "\nuser=" + me.user + "\n";
    const std::pair<const char*, std::string> cases[] = {
        {"Empty", ""},
        {"Garbage", "\x01\x02 not a lock"},
        {"NoHost", "user=ann\npid=4242\n"},
        {"PidZero", mine + "pid=0\n"},
        {"PidMinusOne", mine + "pid=-1\n"},
        {"AFolder", "<folder>"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder dir;
        if (text == "<folder>")
            std::filesystem::create_directory(dir / LeagueLock::FileName);
        else
            dir.write(LeagueLock::FileName, std::vector<unsigned char>(text.begin(), text.end()));
        Session s(dir.path());
        EXPECT_EQ(s.lockFolder(), LeagueLock::State::Unreadable);
        EXPECT_TRUE(s.readOnly());
        EXPECT_NE(s.readOnlyReason().find("is not one this program wrote"), std::string::npos)
            << s.readOnlyReason();
        EXPECT_NE(s.readOnlyReason().find("delete Parvane.lock"), std::string::npos);
        EXPECT_EQ(s.readOnlyReason().find("another copy of Parvane (user"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(dir / LeagueLock::FileName));
    }
}

// A copy that only reads notices when the copy holding the folder has gone, and can then take
// the folder over without a restart.
TEST(LeagueLock, AReadOnlyCopyNoticesTheHolderHasGone) {
    TempFolder dir;
    LeagueLock reader;
    {
        Session first(dir.path());
        ASSERT_EQ(first.lockFolder(), LeagueLock::State::Held);
        // Another session of this process stands for a second copy: while the first runs, the
        // folder is held.
        EXPECT_EQ(reader.take(dir.path()), LeagueLock::State::HeldElsewhere);
        EXPECT_FALSE(reader.holderGone());
    }
    EXPECT_TRUE(reader.holderGone());
    EXPECT_EQ(reader.take(dir.path()), LeagueLock::State::Held);
}

// A folder in which nothing may be created is opened read-only too, and says so.
TEST(LeagueLock, AFolderThatCannotBeWrittenIsOpenedReadOnly) {
    TempFolder dir;
    {
        Session first(dir.path());
        ASSERT_TRUE(first.OpenDataFiles().ok());
    }
    fileops::FailingFileOps files;
    fileops::FaultScope armed(files, fileops::Fault::denied(dir.path()));
    Session s(dir.path(), systemClock(), files);
    EXPECT_EQ(s.lockFolder(), LeagueLock::State::Unavailable);
    const OpenOutcome out = s.OpenDataFiles();
    EXPECT_TRUE(out.ok());
    EXPECT_TRUE(out.leagueReadOnly);
    EXPECT_NE(out.readOnlyReason.find("cannot be written"), std::string::npos);
}

}  // namespace
}  // namespace parvane
