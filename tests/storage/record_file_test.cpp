/*
 * Checks how RecordFile maps record numbers, counted from 1, onto fixed-size slots in a file:
 * creating, appending, overwriting, reading past the end and passing over a torn tail. Tests that
 * touch the disk make their own TempFolder, so nothing carries over from one to the next. Where
 * the bytes themselves matter, one RecordFile writes inside a scope and a second one opens the
 * file afterwards.
 */
#include "storage/record_file.h"

#include <gtest/gtest.h>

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
    // Number 1 on an empty file is count + 1, so this write is accepted as an append.
    ASSERT_TRUE(f.write(1, course("FIRST", 70)));
    ASSERT_TRUE(f.append(course("SECOND", 72)));
    EXPECT_EQ(f.count(), 2);
    // The file has no header: two records of 117 bytes make exactly 234.
    EXPECT_EQ(dir.size("Courses.fpl"), 2u * 117u);
    ASSERT_TRUE(f.write(1, course("FIRST AGAIN", 71)));
    CourseRecord c;
    ASSERT_TRUE(f.read(1, c));
    EXPECT_EQ(c.CourseName.trimmed(), "FIRST AGAIN");
    EXPECT_EQ(f.last(), 1);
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
    PlayerRecord p = blankPlayerRecord();
    // Values are put in first to prove that the read overwrites the caller's record instead of
    // leaving it as it was.
    p.PlayerName.set("KEPT");
    p.GrossTotal = 80;
    ASSERT_TRUE(f.read(1, p));
    EXPECT_EQ(p.PlayerName.trimmed(), "");
    EXPECT_EQ(p.GrossTotal, 0.0);
    EXPECT_EQ(f.last(), 1);
}

TEST(RecordFile, APartialRecordAtTheEndIsNeitherCountedNorRead) {
    TempFolder dir;
    {
        // Leaving the scope destroys this RecordFile before the test rewrites the file directly.
        RecordFile<CourseRecord> f;
        ASSERT_TRUE(f.open(dir / "Courses.fpl"));
        ASSERT_TRUE(f.write(1, course("WHOLE", 72)));
    }
    auto bytes = dir.bytes("Courses.fpl");
    bytes.insert(bytes.end(), 50, 'Z');  // a torn second record
    dir.write("Courses.fpl", bytes);

    RecordFile<CourseRecord> f;
    ASSERT_TRUE(f.open(dir / "Courses.fpl"));
    // 117 + 50 = 167 bytes hold one whole record, and the 50 left over do not count.
    EXPECT_EQ(f.count(), 1);
    CourseRecord c;
    ASSERT_TRUE(f.read(2, c));
    EXPECT_EQ(c.CourseName.trimmed(), "");
    // Appending takes the place of the torn record.
    ASSERT_TRUE(f.append(course("NEXT", 70)));
    EXPECT_EQ(f.count(), 2);
    ASSERT_TRUE(f.read(2, c));
    EXPECT_EQ(c.CourseName.trimmed(), "NEXT");
}

TEST(RecordFile, PlayerRoundTripKeepsTheEightByteTotalsExactly) {
    TempFolder dir;
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("A NAME LONGER THAN TWENTY-SEVEN CHARACTERS");
    p.GrossTotal = 72.15999877929687;
    // This sum and 1.0 / 3.0 below change if narrowed to a four-byte float, so the comparison at
    // the end would catch it.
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
    EXPECT_EQ(back.PlayerName.raw(), "A NAME LONGER THAN TWENTY-S");
    EXPECT_EQ(back, p);
}

TEST(RecordFile, ClosedFileRefusesEverything) {
    RecordFile<SettingsRecord> f;
    SettingsRecord s;
    EXPECT_FALSE(f.read(1, s));
    EXPECT_FALSE(f.write(1, s));
    EXPECT_EQ(f.count(), 0);
}

}  // namespace
}  // namespace parvane
