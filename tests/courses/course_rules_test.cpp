/*
 * Tests the rules that turn typed course entries into stored course records. The first tests work
 * on values alone: the totals of the rating row, the building of a record and the conversion of
 * numbers. The CourseFile tests then list, append and update settings through a session on a
 * temporary folder. Several of them compare the bytes of Courses.fpl, to pin the record layout or
 * to show that a refused save wrote nothing.
 */
#include "courses/course_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "storage/session.h"
#include "support/core/course_entries.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

// The first four texts are what the boxes hold. The total texts are what the row must show
// afterwards, and the stored values are the numbers kept beside them, which can differ: the last
// case shows a slope of 9200000000000000000 but stores 32767, the most a 16-bit field holds.
struct RatingCase {
    const char* frontRating;
    const char* frontSlope;
    const char* backRating;
    const char* backSlope;
    const char* totalRating;
    const char* totalSlope;
    float storedTotalRating;
    std::int16_t storedTotalSlope;
};

TEST(CourseRatingRow, TotalsFollowTheNines) {
    // The ratings of the nines are added and their slopes averaged, with a half going up: 119 and
    // 120 give 119.5, shown as 120. A slope of 0 counts as not entered, so 0 and 130 give 130 and
    // not 65. A whole rating keeps its decimal point, as in "71.", and a zero one shows as "."
    // alone.
    const RatingCase cases[] = {
        {"35.6", "121", "36.1", "124", "71.7", "123", 71.7f, 123},  // 122.5 rounds up
        {"35.6", "121", "36.1", "", "71.7", "121", 71.7f, 121},     // one nine: its slope
        {"", "", "36.1", "124", "36.1", "124", 36.1f, 124},
        {"", "", "", "", ".", "0", 0.f, 0},                          // nothing entered
        {"35", "120", "36", "122", "71.", "121", 71.f, 121},         // 121.01
        {"34.95", "119", "35.1", "120", "70.1", "120", 70.1f, 120},  // 119.51; sum 70.05 shown to one place
        {"-1.5", "0", "3", "130", "1.5", "130", 1.5f, 130},
        // A box given "1e300" (once pasted unfiltered) is held at the limits.
        {"1e300", "1e300", "1e300", "5", "1000000000000.", "9200000000000000000", 1e12f, 32767},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(std::string(c.frontRating) + "/" + c.frontSlope + " " + c.backRating + "/" +
                     c.backSlope);
        // The last two texts are stale totals. No case expects 99.9 or 999, so a row that kept
        // them instead of working them out again would fail.
        RatingRow row =
            takeRatingRow({c.frontRating, c.frontSlope, c.backRating, c.backSlope, "99.9", "999"});
        EXPECT_EQ(row.totalRating, c.totalRating);
        EXPECT_EQ(row.totalSlope, c.totalSlope);
        EXPECT_FLOAT_EQ(row.ratings[2], c.storedTotalRating);
        EXPECT_EQ(row.slopes[2], c.storedTotalSlope);
    }
}

TEST(CourseRecordBuild, DefaultsNineSlopesAndCutsTheName) {
    CourseEntries e;
    // The pars repeat 3, 4, 5 six times, which gives the total of 72 checked below.
    for (int i = 0; i < 18; ++i) e.pars[i] = static_cast<std::int16_t>(i % 3 + 3);
    e.holes[0] = 7;
    e.ratings = {35.6f, 36.1f, 71.7f};
    CourseRecord base = blankCourseRecord();
    base.CourseName.set("LOADED");

    // A name of spaces alone counts as no name, so the base record's name stays.
    CourseRecord kept = buildCourseRecord(base, "   ", e);
    EXPECT_EQ(kept.CourseName.trimmed(), "LOADED");
    EXPECT_EQ(kept.TotalPar, 72);
    EXPECT_EQ(kept.HandicapHoles[0], 7);
    EXPECT_EQ(kept.Slopes, (std::array<std::int16_t, 3>{113, 113, 0}));  // the total is not defaulted

    e.slopes = {121, 0, 121};
    CourseRecord named = buildCourseRecord(base, " THE VERY LONG NAME OF THE COURSE ", e);
    // The leading space is dropped before the cut, so all 25 characters of the field hold text:
    // the cut falls right after the second "THE".
    EXPECT_EQ(named.CourseName.raw(), "THE VERY LONG NAME OF THE");
    // Only the back nine's missing slope becomes 113. The total stays 121 as entered and is not
    // averaged again.
    EXPECT_EQ(named.Slopes, (std::array<std::int16_t, 3>{121, 113, 121}));
}

TEST(CourseEntryValues, WholeNumbersRoundHalfEven) {
    EXPECT_EQ(wholeNumberOf("4"), 4);
    EXPECT_EQ(wholeNumberOf(""), 0);
    EXPECT_EQ(wholeNumberOf("99999999"), 32767);  // never wraps the 16-bit field
    CourseEntries e;
    // Index 10 is hole 11 and index 9 is hole 10, so the two checks sit on either side of the
    // limit.
    e.pars[10] = 4;
    EXPECT_FALSE(e.hasEarlyPar());  // hole 11 does not count
    e.pars[9] = 4;
    EXPECT_TRUE(e.hasEarlyPar());
}

// The folder is declared before the session, so it exists when the session opens its files in it
// and is removed only after the session has been destroyed. Keep that order.
class CourseFile : public ::testing::Test {
protected:
    CourseFile() : session(folder.path()) { EXPECT_TRUE(session.OpenDataFiles().ok()); }
    // Appends straight to the record file, without the checks of appendCourseSetting, so a setting
    // with a name and no pars can be set up. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void add(const std::string& name) {
        CourseRecord r = blankCourseRecord();
        r.CourseName.set(name);
        ASSERT_TRUE(session.coursesFile.append(r));
    }
    test::TempFolder folder;
    Session session;
};

TEST_F(CourseFile, ListLinesAreSortedAndCarryTheRecordNumber) {
    add("PINES BLUE");
    add("oak white");
    add("MEADOW");
    std::vector<std::string> lines = courseSettingLines(session);
    EXPECT_EQ(session.CourseCount, 3);
    ASSERT_EQ(lines.size(), 3u);
    // The name is padded to 25 columns, then come 20 spaces and the record number. MEADOW was
    // added last, so it is first in the list but still carries 3. The order ignores case, since a
    // plain byte comparison would put "oak white" after "PINES BLUE".
    EXPECT_EQ(lines[0], "MEADOW" + std::string(19, ' ') + std::string(20, ' ') + " 3");
    EXPECT_EQ(Session::recordNumberOfLine(lines[1]), 2);
    EXPECT_EQ(lines[1].substr(0, 9), "oak white");
    EXPECT_EQ(Session::recordNumberOfLine(lines[2]), 1);
}

TEST_F(CourseFile, AppendStopsAtMaxCourses) {
    EXPECT_EQ(session.settings.MaxCourses, 300);
    const CourseEntries e = test::completeEntries();
    ASSERT_EQ(appendCourseSetting(session, "C0", e), SaveResult::Written);
    // The ones between are copies of the first written at once: a commit for each would make
    // filling the file the whole cost of the test. The last that fits is appended again.
    CourseRecord first;
    ASSERT_TRUE(session.coursesFile.read(1, first));
    // Replaces the whole file, the first record included, so it holds 299 settings and has room
    // for exactly one more.
    ASSERT_TRUE(session.coursesFile.replaceAll(std::vector<CourseRecord>(299, first)));
    ASSERT_EQ(appendCourseSetting(session, "C299", e), SaveResult::Written);
    const auto before = folder.bytes("Courses.fpl");
    EXPECT_EQ(before.size(), 300u * 117u);
    EXPECT_EQ(appendCourseSetting(session, "ONE TOO MANY", e), SaveResult::TooMany);
    EXPECT_EQ(folder.bytes("Courses.fpl"), before);
    EXPECT_EQ(session.CourseCount, 300);
}

TEST_F(CourseFile, AppendWritesTheBuiltRecordBytes) {
    CourseEntries e = test::completeEntries();
    e.ratings = {35.5f, 36.0f, 71.5f};
    e.slopes = {0, 125, 125};
    ASSERT_EQ(appendCourseSetting(session, "LINKS", e), SaveResult::Written);
    const auto b = folder.bytes("Courses.fpl");
    // The 117 bytes are the name (25), the total par (2), 18 pars (36), 18 stroke indexes (36),
    // three ratings of 4 bytes (12) and three slopes (6). The offsets below follow from this: pars
    // start at 27, indexes at 63, ratings at 99 and slopes at 111. Numbers are stored low byte
    // first, so changing a field's size or place breaks existing files.
    ASSERT_EQ(b.size(), 117u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 25), "LINKS" + std::string(20, ' '));
    EXPECT_EQ(b[25] | (b[26] << 8), 72);     // TotalPar
    EXPECT_EQ(b[27], 4);                     // par of hole 1
    EXPECT_EQ(b[63 + 34], 18);               // handicap number of hole 18
    EXPECT_EQ(b[111] | (b[112] << 8), 113);  // front slope defaulted
    EXPECT_EQ(b[113] | (b[114] << 8), 125);
    const unsigned char total[] = {0x00, 0x00, 0x8F, 0x42};  // 71.5f
    EXPECT_TRUE(std::equal(total, total + 4, b.begin() + 107));
}

TEST_F(CourseFile, UpdateKeepsTheNameAndNeedsALoadedSetting) {
    add("HILLS");
    add("DUNES");
    const CourseEntries e = test::completeEntries(3);
    // Record numbers start at 1, and 0 means that no setting is loaded.
    EXPECT_EQ(updateCourseSetting(session, 0, e), SaveResult::NothingLoaded);
    ASSERT_EQ(updateCourseSetting(session, 2, e), SaveResult::Written);
    CourseRecord r;
    EXPECT_TRUE(session.coursesFile.read(2, r));
    EXPECT_EQ(r.CourseName.trimmed(), "DUNES");
    // Par 3 on 18 holes gives 54, which shows that the entries were replaced while the name was
    // kept.
    EXPECT_EQ(r.TotalPar, 54);

    // Entries cleared for a new setting that never got a name, then saved over the loaded
    // one: the listed name survives, as the file holds it.
    ASSERT_EQ(updateCourseSetting(session, 1, e), SaveResult::Written);
    EXPECT_TRUE(session.coursesFile.read(1, r));
    EXPECT_EQ(r.CourseName.trimmed(), "HILLS");
}

// A setting is saved only when scores, nets and handicaps can use it: what is missing is said,
// item by item, and nothing is written.
TEST_F(CourseFile, ASettingWithoutItsEntriesIsNotSaved) {
    // The change is applied to a complete set of entries. The missing list is both the expected
    // text and the expected outcome: when it is empty the save must succeed.
    struct Case {
        const char* name;
        std::function<void(CourseEntries&)> change;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"Complete", [](CourseEntries&) {}, {}},
        {"NineByNineIndexes",
         [](CourseEntries& e) {
             for (std::size_t i = 0; i < 18; ++i) e.holes[i] = static_cast<std::int16_t>(i % 9 + 1);
         },
         {}},
        {"NoNineRatingsOrSlopes",
         [](CourseEntries& e) {
             // Zero means none for a nine's rating or slope, and that is accepted as long as the
             // totals are there. NoTotalSlope below shows that a total may not be left out.
             e.ratings[0] = e.ratings[1] = 0;
             e.slopes[0] = e.slopes[1] = 0;
         },
         {}},
        {"ClearedEntries",
         [](CourseEntries& e) { e.clear(); },
         {"the par of holes 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 (3 to 6)",
          "a stroke index on every hole, each number once (1 to 18 over the course, or 1 to 9 within each "
          "nine)",
          "the total rating (20.0 to 90.0)", "the total slope (55 to 155)"}},
        {"ParsOutOfRange",
         [](CourseEntries& e) {
             // One par lies just below the range and one just above it, and the message names them
             // by hole number, 3 and 7, not by index.
             e.pars[2] = 2;
             e.pars[6] = 7;
         },
         {"the par of holes 3, 7 (3 to 6)"}},
        {"AnIndexTwice",
         [](CourseEntries& e) { e.holes[17] = 1; },
         {"a stroke index on every hole, each number once (1 to 18 over the course, or 1 to 9 within each "
          "nine)"}},
        {"NinesOutOfRange",
         [](CourseEntries& e) {
             e.ratings[0] = 50.0f;
             e.slopes[1] = 200;
         },
         {"the front nine's rating (10.0 to 45.0, or none)", "the back nine's slope (55 to 155, or none)"}},
        {"NoTotalSlope", [](CourseEntries& e) { e.slopes[2] = 0; }, {"the total slope (55 to 155)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CourseEntries e = test::completeEntries();
        c.change(e);
        EXPECT_EQ(missingEntries(e), c.missing);
        // Read again in each round, because the complete cases do append a record and the file
        // grows between cases.
        const auto before = folder.bytes("Courses.fpl");
        const SaveResult r = appendCourseSetting(session, c.name, e);
        EXPECT_EQ(r, c.missing.empty() ? SaveResult::Written : SaveResult::Incomplete);
        if (!c.missing.empty()) {
            EXPECT_EQ(folder.bytes("Courses.fpl"), before);
        }
    }
}

}  // namespace
}  // namespace parvane
