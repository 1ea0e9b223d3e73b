/*
 * Exercises RecordFile, which keeps fixed-length records addressed from 1, against real files in
 * temporary folders. Writes either commit at once or wait as buffered writes until sync, reopen or
 * rewriteAll commits them, and the decoded records handed out by records() must match the held
 * bytes after each of these. The failure tests put a FailingFileOps under the file before opening
 * it, arm a fault around one call, then compare the disk, the held bytes and the decoded records.
 */
#include "storage/record_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

using test::TempFolder;

CourseRecord course(const char* name, std::int16_t par) {
    CourseRecord c;
    c.CourseName.set(name);
    c.TotalPar = par;
    return c;
}

TEST(RecordFile, OpeningAMissingFileCreatesItEmpty) {
    TempFolder dir;
    RecordFile<CourseRecord> f;
    ASSERT_TRUE(f.open(dir / "Courses.fpl"));
    EXPECT_TRUE(dir.exists("Courses.fpl"));
    EXPECT_EQ(f.count(), 0);
    EXPECT_EQ(dir.size("Courses.fpl"), 0u);
}

TEST(RecordFile, AppendReadBackAndOverwriteByNumber) {
    TempFolder dir;
    RecordFile<CourseRecord> f;
    ASSERT_TRUE(f.open(dir / "Courses.fpl"));
    // Record 1 of an empty file is count + 1, so this numbered write appends just as append() does
    // on the next line.
    ASSERT_TRUE(f.write(1, course("FIRST", 70)));
    ASSERT_TRUE(f.append(course("SECOND", 72)));
    EXPECT_EQ(f.count(), 2);
    // The file has no header or padding: two course records of 117 bytes make exactly 234.
    EXPECT_EQ(dir.size("Courses.fpl"), 2u * 117u);
    ASSERT_TRUE(f.write(1, course("FIRST AGAIN", 71)));
    CourseRecord c;
    ASSERT_TRUE(f.read(1, c));
    EXPECT_EQ(c.CourseName.trimmed(), "FIRST AGAIN");
    ASSERT_TRUE(f.read(2, c));
    EXPECT_EQ(c.TotalPar, 72);
    // A hole in the file is refused: record count + 2 is not an append.
    EXPECT_FALSE(f.write(4, course("GAP", 1)));
    EXPECT_EQ(f.count(), 2);
}

TEST(RecordFile, ReadingPastTheEndGivesABlankRecord) {
    TempFolder dir;
    RecordFile<PlayerRecord> f;
    ASSERT_TRUE(f.open(dir / "JUNE.REC"));
    // The record is filled beforehand so that the read has to overwrite it: a read past the end
    // succeeds and leaves no old field behind.
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("KEPT");
    p.GrossTotal = 80;
    ASSERT_TRUE(f.read(1, p));
    EXPECT_EQ(p.PlayerName.trimmed(), "");
    EXPECT_EQ(p.GrossTotal, 0.0);
}

TEST(RecordFile, APartialRecordAtTheEndIsNeitherCountedNorRead) {
    TempFolder dir;
    {
        // The inner block closes the file before its bytes are changed from outside.
        RecordFile<CourseRecord> f;
        ASSERT_TRUE(f.open(dir / "Courses.fpl"));
        ASSERT_TRUE(f.write(1, course("WHOLE", 72)));
    }
    auto bytes = dir.bytes("Courses.fpl");
    // The file is now 117 + 50 = 167 bytes, which holds one whole record, so count() must stay at
    // 1.
    bytes.insert(bytes.end(), 50, 'Z');  // a torn second record
    dir.write("Courses.fpl", bytes);

    RecordFile<CourseRecord> f;
    ASSERT_TRUE(f.open(dir / "Courses.fpl"));
    EXPECT_EQ(f.count(), 1);
    CourseRecord c;
    // Record 2 would start inside the torn bytes, yet it reads as blank, with none of the Z bytes
    // in its name.
    ASSERT_TRUE(f.read(2, c));
    EXPECT_EQ(c.CourseName.trimmed(), "");
    // Appending takes the place of the torn record.
    ASSERT_TRUE(f.append(course("NEXT", 70)));
    // The new record covers bytes 117 to 233 and so overwrites the 50 torn ones; had it gone after
    // them, record 2 would read as Z bytes.
    EXPECT_EQ(f.count(), 2);
    ASSERT_TRUE(f.read(2, c));
    EXPECT_EQ(c.CourseName.trimmed(), "NEXT");
}

TEST(RecordFile, PlayerRoundTripKeepsTheEightByteTotalsExactly) {
    TempFolder dir;
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("A NAME LONGER THAN TWENTY-SEVEN CHARACTERS");
    p.GrossTotal = 72.15999877929687;
    // Neither 0.1 + 0.2 nor 1.0 / 3.0 survives a trip through a four-byte float, so the equality
    // at the end fails if a total is narrowed on the way.
    p.NetTotal = 0.1 + 0.2;
    p.SeasonGross[25] = 1.0 / 3.0;
    p.CallawayNet = 71.014;
    p.HandicapIndex = 40.4f;
    {
        RecordFile<PlayerRecord> f;
        ASSERT_TRUE(f.open(dir / "JUNE.REC"));
        ASSERT_TRUE(f.write(1, p));
    }
    RecordFile<PlayerRecord> f;
    ASSERT_TRUE(f.open(dir / "JUNE.REC"));
    PlayerRecord back;
    ASSERT_TRUE(f.read(1, back));
    // set() cuts the name to 27 characters before anything is stored, which is why the record read
    // back can equal p as a whole.
    EXPECT_EQ(back.PlayerName.raw(), "A NAME LONGER THAN TWENTY-S");
    EXPECT_EQ(back, p);
}

TEST(RecordFile, ClosedFileRefusesEverything) {
    RecordFile<SettingsRecord> f;
    SettingsRecord s;
    // On a file never opened the read itself fails, unlike a read past the end of an open one,
    // which succeeds with a blank record.
    EXPECT_FALSE(f.read(1, s));
    EXPECT_FALSE(f.write(1, s));
    EXPECT_EQ(f.count(), 0);
}

// Builds the same record for the same arguments, so a test can rebuild an expected record instead
// of reading it back. The gross total follows the group: group 3 gives 73.
PlayerRecord player(const std::string& name, std::int16_t group) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.GroupNumber = group;
    p.GrossTotal = 70 + group;
    return p;
}

// A competition file of three players and the first bytes of a fourth (a partial record).
void makePlayers(const std::filesystem::path& path) {
    RecordFile<PlayerRecord> f;
    ASSERT_TRUE(f.open(path));
    // A failed ASSERT leaves only this helper, not the test that called it.
    for (std::int16_t i = 1; i <= 3; ++i) ASSERT_TRUE(f.writeBuffered(i, player("P" + std::to_string(i), i)));
    ASSERT_TRUE(f.sync());
    ASSERT_TRUE(f.close());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(fileops::readWholeFile(path, bytes));
    // The partial record is added as raw bytes because RecordFile writes whole records only; the
    // file ends up 3 * 1346 + 3 = 4041 bytes long.
    bytes.insert(bytes.end(), {1, 2, 3});
    ASSERT_TRUE(fileops::realFileOps().writeWholeFile(path, bytes));
}

// What a fresh decoding of the content held gives, record by record.
std::vector<PlayerRecord> decodedAfresh(const RecordFile<PlayerRecord>& f) {
    std::vector<std::uint8_t> bytes;
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void.
    EXPECT_TRUE(f.readHeld(bytes));
    std::vector<PlayerRecord> all;
    // The bound leaves out a partial record: with 4041 bytes the loop takes offsets 0, 1346 and
    // 2692 and stops at 4038, where only three bytes remain.
    for (std::size_t at = 0; at + PlayerRecord::Length <= bytes.size(); at += PlayerRecord::Length)
        all.push_back(decodePlayer(bytes.data() + at, PlayerRecord::Length));
    return all;
}

// Reading the file again with writes still waiting: when their commit fails the caller hears
// of it, and the channel holds the file as its last commit left it.
TEST(RecordFile, ReopenSaysWhenWaitingWritesCouldNotBeCommitted) {
    TempFolder dir;
    makePlayers(dir / "JUNE.REC");
    const auto before = dir.bytes("JUNE.REC");
    fileops::FailingFileOps ops;
    RecordFile<PlayerRecord> f;
    f.useFileOps(ops);
    ASSERT_TRUE(f.open(dir / "JUNE.REC"));
    ASSERT_TRUE(f.writeBuffered(1, player("LOST", 7)));
    {
        // The fault is armed only inside this block, so neither opening the file nor the second
        // reopen below meets it.
        fileops::FaultScope failing(ops, fileops::Fault::failNth(fileops::Op::Write, 1));
        EXPECT_FALSE(f.reopen());
    }
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(dir.bytes("JUNE.REC"), before);
    PlayerRecord p;
    // The write that failed to commit is dropped, not kept for another try: record 1 is again the
    // one on disk.
    ASSERT_TRUE(f.read(1, p));
    EXPECT_NE(p.PlayerName.trimmed(), "LOST");
    ASSERT_TRUE(f.writeBuffered(1, player("KEPT", 7)));
    // With no fault armed, reopen commits the waiting write before it reads the file, so KEPT is
    // found afterwards.
    EXPECT_TRUE(f.reopen());
    ASSERT_TRUE(f.read(1, p));
    EXPECT_EQ(p.PlayerName.trimmed(), "KEPT");
}

// The records decoded for the passes of a run are never those of an earlier content: each
// kind of change is followed, and read() gives the same as the decoded records.
TEST(RecordFileRecords, TheDecodedRecordsFollowEveryChangeOfTheContent) {
    fileops::FailingFileOps ops;
    struct Case {
        const char* what;
        std::function<void(RecordFile<PlayerRecord>&, const std::filesystem::path&)> change;
    };
    const std::vector<Case> cases = {
        {"a record written", [](auto& f, auto&) { ASSERT_TRUE(f.write(2, player("NEW", 9))); }},
        {"a record appended", [](auto& f, auto&) { ASSERT_TRUE(f.append(player("FOURTH", 4))); }},
        {"buffered writes, then their commit failing",
         [&ops](auto& f, auto&) {
             ASSERT_TRUE(f.writeBuffered(1, player("LOST", 7)));
             // Asking for the records while the write still waits shows that they include it, and
             // leaves LOST among the decoded ones, which the failed sync must then discard.
             ASSERT_EQ(f.records()[0].PlayerName.trimmed(), "LOST");
             fileops::FaultScope failing(ops, fileops::Fault::failNth(fileops::Op::Write, 1));
             ASSERT_FALSE(f.sync());
         }},
        {"a scratch run ended",
         [](auto& f, auto&) {
             ASSERT_TRUE(f.beginScratch());
             ASSERT_TRUE(f.write(3, player("SCRATCH", 5)));
             // The scratch record is decoded during the run on purpose, so that a decoded copy
             // exists which endScratch has to make obsolete.
             ASSERT_EQ(f.records()[2].PlayerName.trimmed(), "SCRATCH");
             f.endScratch();
         }},
        {"the file read again after another program changed it",
         [](auto& f, const std::filesystem::path& path) {
             RecordFile<PlayerRecord> other;
             ASSERT_TRUE(other.open(path));
             ASSERT_TRUE(other.write(1, player("OTHER", 8)));
             // The other channel commits and closes first; reopen then has to replace both the
             // bytes held by f and the records decoded from them.
             ASSERT_TRUE(other.close());
             ASSERT_TRUE(f.reopen());
         }},
        {"every record rewritten",
         [](auto& f, auto&) {
             std::vector<PlayerRecord> all = f.takeRecords();
             for (PlayerRecord& p : all) p.CallawayNet = 61.5;
             ASSERT_TRUE(f.rewriteAll(std::move(all)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder and file, so no change carries over into the next one.
        TempFolder dir;
        makePlayers(dir / "JUNE.REC");
        RecordFile<PlayerRecord> f;
        f.useFileOps(ops);
        ASSERT_TRUE(f.open(dir / "JUNE.REC"));
        // This call does more than check the size: it has the records decoded before the change.
        // Without it there would be no earlier decoding that could wrongly be handed out again.
        ASSERT_EQ(f.records().size(), 3u);
        c.change(f, dir / "JUNE.REC");
        // The expectation comes from the held bytes, not from records(), so a stale decoding can't
        // confirm itself.
        const std::vector<PlayerRecord> expected = decodedAfresh(f);
        EXPECT_EQ(f.records(), expected);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            PlayerRecord p;
            ASSERT_TRUE(f.read(static_cast<int>(i) + 1, p));
            EXPECT_EQ(p, expected[i]);
        }
    }
}

// A rewrite of every record is one commit that stores the records whole, keeps a partial
// record at the end, and changes nothing, on disk or held, wherever it fails; buffered writes
// before it go with it or not at all.
TEST(RecordFileRecords, ARewriteOfEveryRecordIsOneCommitAndAFailedOneChangesNothing) {
    fileops::FailingFileOps ops;
    // Changes records 1 and 3 and returns the outcome, so the same steps serve the run that must
    // succeed and the runs that must fail.
    auto rewrite = [](RecordFile<PlayerRecord>& f) {
        std::vector<PlayerRecord> all = f.takeRecords();
        all[0].CallawayNet = 60.25;  // record 2 stays as it is
        all[2].PlayerName.set("CHANGED");
        return f.rewriteAll(std::move(all));
    };
    for (bool buffered : {false, true}) {
        SCOPED_TRACE(buffered ? "after a buffered write" : "alone");
        TempFolder dir;
        const std::filesystem::path path = dir / "JUNE.REC";
        makePlayers(path);
        const std::vector<unsigned char> before = dir.bytes("JUNE.REC");

        RecordFile<PlayerRecord> f;

        f.useFileOps(ops);
        ASSERT_TRUE(f.open(path));
        if (buffered) {
            ASSERT_TRUE(f.writeBuffered(2, player("BUFFERED", 6)));
        }
        // The run without a fault does two jobs: its result is compared with the expected bytes,
        // and its operation counts decide which faults are tried below.
        const fileops::OperationCounts n = fileops::countOperations(ops, [&] { ASSERT_TRUE(rewrite(f)); });
        EXPECT_EQ(n[fileops::Op::Write], 1);
        std::vector<unsigned char> expected = before;
        // Lays one encoded record over the original bytes at (record - 1) * 1346, so record 3
        // starts at 2692. The three bytes from 4038 on are never touched, which is how the partial
        // record is checked.
        const auto place = [&expected](int record, const PlayerRecord& p) {
            const std::vector<std::uint8_t> one = encode(p);
            std::copy(one.begin(), one.end(), expected.begin() + (record - 1) * PlayerRecord::Length);
        };
        PlayerRecord first = player("P1", 1), third = player("P3", 3);
        first.CallawayNet = 60.25;
        third.PlayerName.set("CHANGED");
        place(1, first);
        place(3, third);
        if (buffered) place(2, player("BUFFERED", 6));
        EXPECT_EQ(dir.bytes("JUNE.REC"), expected);

        for (const fileops::Fault& fault : fileops::faultsFor(n)) {
            SCOPED_TRACE(std::string(fileops::opName(fault.op)) + " " + std::to_string(fault.nth));
            // The successful rewrite and any earlier round may have changed the file, so each
            // fault starts from the original bytes, written while no fault is armed.
            ASSERT_TRUE(ops.writeWholeFile(path, std::vector<std::uint8_t>(before.begin(), before.end())));
            RecordFile<PlayerRecord> g;
            g.useFileOps(ops);
            ASSERT_TRUE(g.open(path));
            if (buffered) {
                ASSERT_TRUE(g.writeBuffered(2, player("BUFFERED", 6)));
            }
            {
                // Armed after the open and the buffered write, so that the fault strikes within
                // the rewrite itself.
                fileops::FaultScope armed(ops, fault);
                EXPECT_FALSE(rewrite(g));
            }
            EXPECT_EQ(dir.bytes("JUNE.REC"), before);
            std::vector<std::uint8_t> held;
            ASSERT_TRUE(g.readHeld(held));
            // The comparison is with the bytes from before the buffered write as well, so a failed
            // rewrite must also take BUFFERED out of the held content.
            EXPECT_EQ(std::vector<unsigned char>(held.begin(), held.end()), before);
            EXPECT_EQ(g.records(), decodedAfresh(g));
            // Nothing may be left waiting, or a later sync would commit part of a change the
            // caller was told had failed.
            EXPECT_FALSE(g.pending());
        }
    }
}

}  // namespace
}  // namespace parvane
