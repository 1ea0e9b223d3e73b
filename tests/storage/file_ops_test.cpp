#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "storage/record_file.h"
#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

using fileops::Fault;
using fileops::FaultScope;
using fileops::Op;
using test::TempFolder;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> contentOf(const TempFolder& dir, const std::string& name) {
    const auto b = dir.bytes(name);
    return {b.begin(), b.end()};
}

// Counts every entry in the folder, so a temporary file left behind shows up as a second one.
std::size_t filesIn(const TempFolder& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
}

CourseRecord named(const char* name) {
    CourseRecord c;
    c.CourseName.set(name);
    c.TotalPar = 72;
    return c;
}

// The operations under test, failing where a case arms them.
class FileOps : public ::testing::Test {
protected:
    fileops::FailingFileOps ops;
};
class RecordFileFaults : public FileOps {};

TEST_F(FileOps, AWholeFileWriteSyncsTheFileAndItsFolder) {
    TempFolder dir;
    const auto n = fileops::countOperations(
        ops, [&] { ASSERT_TRUE(ops.writeWholeFile(dir / "A.REC", bytesOf("new content"))); });
    EXPECT_EQ(contentOf(dir, "A.REC"), bytesOf("new content"));
    EXPECT_EQ(n[Op::Create], 1);
    EXPECT_EQ(n[Op::Write], 1);
    EXPECT_EQ(n[Op::Sync], 1);    // the new file before the rename
    EXPECT_EQ(n.folderSyncs, 1);  // and the folder after it
    EXPECT_EQ(n[Op::Close], 1);
    EXPECT_EQ(n[Op::Rename], 1);
}

// Every fault a whole-file write can meet leaves the old content and no temporary file; a
// fault after the rename (the folder sync) leaves the new content and reports success.
TEST_F(FileOps, AWholeFileWriteKeepsTheOldContentOrTheNew) {
    TempFolder dir;
    const auto action = [&] { return ops.writeWholeFile(dir / "A.REC", bytesOf("the new content")); };
    dir.write("A.REC", {'o', 'l', 'd'});
    const auto n = fileops::countOperations(ops, action);
    for (const Fault& f : fileops::faultsFor(n)) {
        SCOPED_TRACE(std::string(fileops::opName(f.op)) + " " + std::to_string(f.nth) + " mode " +
                     std::to_string(static_cast<int>(f.mode)));
        dir.write("A.REC", {'o', 'l', 'd'});
        bool ok;
        {
            FaultScope armed(ops, f);
            ok = action();
            EXPECT_TRUE(ops.fired());
        }
        EXPECT_EQ(contentOf(dir, "A.REC"), ok ? bytesOf("the new content") : bytesOf("old"));
        EXPECT_EQ(filesIn(dir), 1u);
    }
}

// A file, or a folder, the user may not write: nothing is replaced and the reason is EACCES. As
// a permission through the failing operations, so it holds when the tests run as root too.
TEST_F(FileOps, AReadOnlyFileIsNotReplaced) {
    TempFolder dir;
    dir.write("A.REC", {1});
    for (const std::filesystem::path& denied : {dir / "A.REC", dir.path()}) {
        SCOPED_TRACE(denied.string());
        FaultScope armed(ops, Fault::denied(denied));
        EXPECT_FALSE(ops.mayReplace(dir / "A.REC"));
        errno = 0;
        EXPECT_FALSE(ops.writeWholeFile(dir / "A.REC", bytesOf("x")));
        EXPECT_EQ(errno, EACCES);
        RecordFile<CourseRecord> f;
        f.useFileOps(ops);
        ASSERT_TRUE(f.open(dir / "A.REC"));  // it can still be read
        EXPECT_FALSE(f.writable());
        EXPECT_FALSE(f.append(named("NEW")));
        EXPECT_EQ(errno, EACCES);
        EXPECT_EQ(f.count(), 0);
    }
    EXPECT_EQ(contentOf(dir, "A.REC"), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(filesIn(dir), 1u);
}

// A data file that is a symbolic link to a file kept elsewhere: a commit replaces the file the
// link leads to, and the link stays a link.
TEST_F(FileOps, ALinkKeepsLeadingToTheFileItNames) {
    TempFolder dir, elsewhere;
    elsewhere.write("JUNE.REC", {});
    std::filesystem::create_symlink(elsewhere / "JUNE.REC", dir / "JUNE.REC");
    RecordFile<CourseRecord> f;
    f.useFileOps(ops);
    ASSERT_TRUE(f.open(dir / "JUNE.REC"));
    ASSERT_TRUE(f.append(named("ONE")));
    ASSERT_TRUE(f.replaceAll({named("TWO"), named("THREE")}));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "JUNE.REC"));
    EXPECT_EQ(elsewhere.size("JUNE.REC"), 2u * CourseRecord::Length);
    EXPECT_TRUE(ops.copyFile(elsewhere / "JUNE.REC", dir / "JUNE.REC"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "JUNE.REC"));
    EXPECT_EQ(filesIn(dir), 1u);
    EXPECT_EQ(filesIn(elsewhere), 1u);
}

// A crash: the operation it stops at and every one after reach nothing, temporary files stay
// for the next start; disarmed, the operations work again.
TEST_F(FileOps, ACrashStopsEveryOperationAfterIt) {
    TempFolder dir;
    dir.write("A.REC", {'o', 'l', 'd'});
    {
        FaultScope armed(ops, Fault::crashAt(3));  // create, write, then the sync of the new file
        EXPECT_FALSE(ops.writeWholeFile(dir / "A.REC", bytesOf("new")));
        EXPECT_TRUE(ops.crashed());
        EXPECT_FALSE(ops.removeFile(dir / "A.REC"));
        EXPECT_FALSE(ops.createEmptyFile(dir / "B.REC"));
    }
    EXPECT_FALSE(ops.crashed());
    EXPECT_EQ(contentOf(dir, "A.REC"), bytesOf("old"));
    EXPECT_EQ(filesIn(dir), 2u);  // the new content beside it, never renamed
    EXPECT_TRUE(ops.writeWholeFile(dir / "A.REC", bytesOf("new")));
}
TEST_F(FileOps, EachModeFailsWhatItSays) {
    TempFolder dir;
    RecordFile<CourseRecord> f;
    f.useFileOps(ops);
    ASSERT_TRUE(f.open(dir / "C.FPL"));
    {
        // The second write fails alone.
        FaultScope armed(ops, Fault::failNth(Op::Write, 2));
        EXPECT_TRUE(f.append(named("ONE")));
        EXPECT_FALSE(f.append(named("TWO")));
        EXPECT_EQ(errno, EIO);
        EXPECT_TRUE(f.append(named("THREE")));
    }
    EXPECT_EQ(f.count(), 2);
    {
        // A disk that stays full: every write from the first on.
        FaultScope armed(ops, Fault::diskFullFrom(1));
        EXPECT_FALSE(f.append(named("FOUR")));
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_FALSE(f.write(1, named("FIVE")));
        EXPECT_FALSE(ops.copyFile(dir / "C.FPL", dir / "copy"));
        EXPECT_TRUE(ops.renameFile(dir / "C.FPL", dir / "D.FPL"));  // a rename needs no space
    }
    EXPECT_EQ(f.count(), 2);
    {
        FaultScope armed(ops, Fault::failNth(Op::Rename, 1));
        EXPECT_FALSE(ops.renameFile(dir / "D.FPL", dir / "C.FPL"));
        EXPECT_TRUE(ops.fired());
    }
    {
        FaultScope armed(ops, Fault::failNth(Op::Remove, 1));
        EXPECT_FALSE(ops.removeFile(dir / "D.FPL"));
    }
    EXPECT_TRUE(dir.exists("D.FPL"));
    {
        FaultScope armed(ops, Fault::failNth(Op::Create, 1));
        RecordFile<CourseRecord> g;
        g.useFileOps(ops);
        EXPECT_FALSE(g.open(dir / "NEW.FPL"));
    }
    {
        FaultScope armed(ops, Fault::failNth(Op::Create, 1));
        EXPECT_FALSE(ops.createEmptyFile(dir / "NEW.REC"));
    }
    EXPECT_FALSE(dir.exists("NEW.FPL"));
    EXPECT_FALSE(dir.exists("NEW.REC"));
    {
        FaultScope armed(ops, Fault::failNth(Op::Copy, 1));
        EXPECT_FALSE(ops.copyFile(dir / "D.FPL", dir / "copy"));
    }
    EXPECT_FALSE(dir.exists("copy"));
    {
        // A fault that is never reached changes nothing.
        FaultScope armed(ops, Fault::failNth(Op::Write, 5));
        EXPECT_TRUE(ops.copyFile(dir / "D.FPL", dir / "copy"));
        EXPECT_FALSE(ops.fired());
    }
    EXPECT_EQ(contentOf(dir, "copy"), contentOf(dir, "D.FPL"));
}

// A record rewritten in place, or appended, is never left torn: a write that stops half
// way, or one whose sync fails, puts the old bytes (or the old length) back.
TEST_F(RecordFileFaults, AFailedRecordWriteLeavesTheOldRecord) {
    struct Case {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {
        {"torn", Fault::tornWrite(1)},
        {"write fails", Fault::failNth(Op::Write, 1)},
        {"sync fails", Fault::failNth(Op::Sync, 1)},
        {"disk full", Fault::diskFullFrom(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        RecordFile<CourseRecord> f;
        f.useFileOps(ops);
        ASSERT_TRUE(f.open(dir / "C.FPL"));
        ASSERT_TRUE(f.append(named("FIRST")));
        ASSERT_TRUE(f.append(named("SECOND")));
        const auto before = dir.bytes("C.FPL");
        {
            FaultScope armed(ops, c.fault);
            EXPECT_FALSE(f.write(1, named("A MUCH LONGER REPLACEMENT NAME")));
        }
        EXPECT_EQ(dir.bytes("C.FPL"), before);
        {
            FaultScope armed(ops, c.fault);
            EXPECT_FALSE(f.append(named("THIRD")));
        }
        EXPECT_EQ(dir.bytes("C.FPL"), before);
        EXPECT_EQ(f.count(), 2);
        ASSERT_TRUE(f.append(named("THIRD")));  // the file takes writes again
        EXPECT_EQ(f.count(), 3);
    }
}

// A file deleted or replaced by another program while open takes no write that would be lost.
TEST_F(RecordFileFaults, AFileChangedUnderneathRefusesWrites) {
    TempFolder dir;
    RecordFile<CourseRecord> f;
    f.useFileOps(ops);
    ASSERT_TRUE(f.open(dir / "C.FPL"));
    ASSERT_TRUE(f.append(named("ONE")));
    std::filesystem::remove(dir / "C.FPL");
    EXPECT_FALSE(f.write(1, named("LOST")));
    EXPECT_FALSE(dir.exists("C.FPL"));

    dir.write("C.FPL", {});
    EXPECT_FALSE(f.append(named("LOST")));
    EXPECT_EQ(dir.size("C.FPL"), 0u);
    ASSERT_TRUE(f.open(dir / "C.FPL"));
    EXPECT_TRUE(f.append(named("KEPT")));
}

TEST_F(RecordFileFaults, EveryWriteIsSyncedAndAFailedCloseIsAFailedWrite) {
    TempFolder dir;
    RecordFile<CourseRecord> f;
    f.useFileOps(ops);
    ASSERT_TRUE(f.open(dir / "C.FPL"));
    auto n = fileops::countOperations(ops, [&] { ASSERT_TRUE(f.append(named("ONE"))); });
    EXPECT_EQ(n[Op::Sync], 1);
    EXPECT_EQ(n[Op::Rename], 1);
    EXPECT_EQ(n.folderSyncs, 1);

    // Buffered writes reach the disk at the one commit of the action, or at the close.
    n = fileops::countOperations(ops, [&] {
        ASSERT_TRUE(f.writeBuffered(1, named("TWO")));
        ASSERT_TRUE(f.writeBuffered(2, named("THREE")));
    });
    EXPECT_EQ(n.total(), 0);
    {
        FaultScope armed(ops, Fault::failNth(Op::Close, 1));
        EXPECT_FALSE(f.close());
    }
    EXPECT_FALSE(f.isOpen());
    // The failed commit left the file as the last commit made it.
    ASSERT_TRUE(f.open(dir / "C.FPL"));
    EXPECT_EQ(f.count(), 1);
    CourseRecord c;
    ASSERT_TRUE(f.read(1, c));
    EXPECT_EQ(c.CourseName.trimmed(), "ONE");
    n = fileops::countOperations(ops, [&] { EXPECT_TRUE(f.close()); });
    EXPECT_EQ(n.total(), 0);  // nothing changed: nothing to write
}

// A batch of many records is one commit whatever its size: the system calls of an action
// do not grow with the file.
TEST_F(RecordFileFaults, ABatchIsOneCommitWhateverItsSize) {
    TempFolder dir;
    for (const int players : {3, 300}) {
        SCOPED_TRACE(players);
        RecordFile<PlayerRecord> f;
        f.useFileOps(ops);
        ASSERT_TRUE(f.open(dir / ("P" + std::to_string(players) + ".REC")));
        const auto n = fileops::countOperations(ops, [&] {
            for (int i = 1; i <= players; ++i) ASSERT_TRUE(f.writeBuffered(i, blankPlayerRecord()));
            ASSERT_TRUE(f.sync());
        });
        EXPECT_EQ(n[Op::Write], 1);
        EXPECT_EQ(n[Op::Sync], 1);
        EXPECT_EQ(n[Op::Rename], 1);
        EXPECT_EQ(f.count(), players);
    }
}

// A record write that stops part way through, then a disk that fails every write: the file
// holds the old record whole, and what the channel holds matches it.
TEST_F(RecordFileFaults, ATornWriteOnAFailingDiskLeavesTheOldRecordWhole) {
    TempFolder dir;
    RecordFile<PlayerRecord> f;
    f.useFileOps(ops);
    ASSERT_TRUE(f.open(dir / "JUNE.REC"));
    PlayerRecord p = blankPlayerRecord();
    p.HoleScores.fill(4);
    ASSERT_TRUE(f.append(p));
    const auto before = dir.bytes("JUNE.REC");
    p.HoleScores.fill(6);
    for (const Fault& fault : {Fault::tornWrite(1), Fault::diskFullFrom(1), Fault::crashInWrite(1)}) {
        {
            FaultScope armed(ops, fault);
            EXPECT_FALSE(f.write(1, p));
        }
        EXPECT_EQ(dir.bytes("JUNE.REC"), before);
        PlayerRecord held;
        ASSERT_TRUE(f.read(1, held));
        EXPECT_EQ(held.HoleScores[17], 4);
    }
}

TEST_F(RecordFileFaults, ReplacingTheWholeFileIsAllOrNothing) {
    TempFolder dir;
    RecordFile<CourseRecord> f;
    f.useFileOps(ops);
    ASSERT_TRUE(f.open(dir / "C.FPL"));
    ASSERT_TRUE(f.append(named("FIRST")));
    ASSERT_TRUE(f.append(named("SECOND")));
    const auto before = dir.bytes("C.FPL");
    const std::vector<CourseRecord> after = {named("ONLY")};
    const auto n = fileops::countOperations(ops, [&] {
        ASSERT_TRUE(f.replaceAll(after));
        ASSERT_TRUE(f.replaceAll({named("FIRST"), named("SECOND")}));
    });
    EXPECT_EQ(dir.bytes("C.FPL"), before);
    for (const Fault& fault : fileops::faultsFor(n)) {
        bool ok;
        {
            FaultScope armed(ops, fault);
            ok = f.replaceAll(after);
        }
        EXPECT_TRUE(f.isOpen());
        EXPECT_EQ(f.count(), ok ? 1 : 2);
        if (ok) {
            ASSERT_TRUE(f.replaceAll({named("FIRST"), named("SECOND")}));
        }
        EXPECT_EQ(dir.bytes("C.FPL"), before);
        EXPECT_EQ(filesIn(dir), 1u);
    }
}

}  // namespace
}  // namespace parvane
