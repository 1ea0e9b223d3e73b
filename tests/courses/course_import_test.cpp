/*
 * Tests reading a course sheet from CSV text and storing it as a new course setting. The bytes and
 * a name go to checkCourseImport, which returns entries, problems and notes. The first test starts
 * from the shipped template and from sheets built in code. The second damages one spot of the
 * template, or passes raw bytes, and expects exact messages. The last hands a check result to
 * storeCourseImport and reads the record back from the session's course file.
 */
#include "courses/course_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/core/league_file.h"

#ifndef PARVANE_SOURCE_DIR
// With the empty fallback the template path starts at the root of the file system. If nothing can
// be opened there, courseTemplate returns an empty string and the ASSERT_FALSE on the sheet stops
// the first test.
#define PARVANE_SOURCE_DIR ""
#endif

namespace parvane {
namespace {

using Texts = std::vector<std::string>;

// The template that ships with the program.
std::string courseTemplate() {
    std::ifstream in(std::string(PARVANE_SOURCE_DIR) + "/resources/templates/course.csv", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Changes the first match only, so replacing "stroke index" touches the header. A pattern the
// template no longer holds fails the test here and returns the text unchanged, which keeps an
// edited template from silently turning a damage case into a valid sheet.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(CourseImport, TheTemplateReadsAsTheCourseWindowWouldStoreIt) {
    const std::string sheet = courseTemplate();
    ASSERT_FALSE(sheet.empty());
    const CourseImportCheck c = checkCourseImport(sheet, "Oak Hill white");
    // The streamed problems[0] is evaluated only when the assertion fails, and then the list has
    // at least one element.
    ASSERT_TRUE(c.problems.empty()) << c.problems[0];
    EXPECT_EQ(c.name, "OAK HILL WHITE");
    // The arrays count from 0: pars[4] belongs to hole 5 and holes[14] is the stroke index of hole
    // 15.
    EXPECT_EQ(c.entries.totalPar(), 72);
    EXPECT_EQ(c.entries.pars[4], 5);
    EXPECT_EQ(c.entries.holes[14], 18);
    // The totals as the rating row works them out: 35.6 + 36.1, and 122.5 rounded up.
    EXPECT_FLOAT_EQ(c.entries.ratings[2], 71.7f);
    EXPECT_EQ(c.entries.slopes, (std::array<std::int16_t, 3>{121, 124, 123}));

    // Semicolons, a decimal comma and the columns in another order read the same.
    const CourseImportCheck semi = checkCourseImport(
        "slope;rating;hole;stroke index;par\n" +
            [] {
                // The two leading semicolons leave slope and rating empty, as a hole's row must.
                // For hole 3 the row is ";;3;3;4": hole 3, stroke index 3, par 4.
                std::string rows;
                for (int h = 1; h <= 18; ++h)
                    rows += ";;" + std::to_string(h) + ";" + std::to_string(h) + ";4\n";
                return rows;
            }() +
            "121;35,6;front;;\n124;36,1;Back;;\n",
        "x");
    EXPECT_TRUE(semi.problems.empty()) << semi.problems[0];
    EXPECT_FLOAT_EQ(semi.entries.ratings[0], 35.6f);

    // Stroke indexes 1 to 9 within each nine are a numbering score entry reads too.
    std::string nines = "hole,par,stroke index,rating,slope\n";
    // The index starts again at hole 10: (10 - 1) % 9 + 1 is 1, and hole 18 gets 9.
    for (int h = 1; h <= 18; ++h)
        nines += std::to_string(h) + ",4," + std::to_string((h - 1) % 9 + 1) + ",,\n";
    EXPECT_TRUE(checkCourseImport(nines + "front,,,35,120\nback,,,35,120\n", "x").problems.empty());
}

TEST(CourseImport, ListsEveryProblemByRowAndColumn) {
    const std::string t = courseTemplate();
    struct Case {
        const char* what;
        std::string bytes;
        Texts problems;
    };
    // The header is row 1, so hole h stands on row h + 1, front on row 20 and back on row 21. One
    // edit can give two problems: renumbering hole 18 as 17 is both a repeat and a gap. The binary
    // case passes its length, 6, and splits its literal after \x7F because the E that follows
    // would otherwise be read as another hex digit.
    const std::vector<Case> cases = {
        {"par not a number",
         replaced(t, "5,5,1,,", "5,x,1,,"),
         {"Row 6, par: \"x\" is not a par (a whole number from 1 to 9)."}},
        {"stroke index twice",
         replaced(t, "3,3,3,,", "3,3,7,,"),
         {"Row 4, stroke index: stroke index 7 is given to hole 1 and hole 3; each hole needs its own."}},
        {"hole missing, another twice",
         replaced(t, "18,4,10,,", "17,4,10,,"),
         {"Row 19, hole: hole 17 is given twice (first in row 18).", "Hole 18 has no row."}},
        {"slope out of range",
         replaced(t, "back,,,36.1,124", "back,,,36.1,24"),
         {"Row 21, slope: \"24\" is not a slope (a whole number from 55 to 155)."}},
        {"rating not a number",
         replaced(t, "front,,,35.6,121", "front,,,abc,121"),
         {"Row 20, rating: \"abc\" is not a nine's rating (a number such as 35.6)."}},
        {"a nine's row missing",
         replaced(t, "back,,,36.1,124\n", ""),
         {"The back nine's rating and slope have no row (\"back\")."}},
        {"a rating on a hole's row",
         replaced(t, "1,4,7,,", "1,4,7,35,"),
         {"Row 2, rating: a hole's row takes no rating or slope; they go on the front and back rows."}},
        {"unknown hole",
         replaced(t, "1,4,7,,", "total,4,7,,"),
         {"Row 2, hole: \"total\" is not a hole (1 to 18), \"front\" or \"back\".", "Hole 1 has no row."}},
        {"unknown header",
         replaced(t, "stroke index", "yardage"),
         {"Row 1, column 3: \"yardage\" is not a column the import knows (hole, par, stroke index, rating, "
          "slope).",
          "Row 1: the first row names no \"stroke index\" column."}},
        {"header named twice",
         replaced(t, "stroke index", "PAR"),
         {"Row 1, column 3: the par column is named twice (first in column 2).",
          "Row 1: the first row names no \"stroke index\" column."}},
        {"empty", "", {"The file is empty: it holds no row to import."}},
        {"unbalanced quote",
         replaced(t, "2,4,15,,", "\"2,4,15,,"),
         {"Line 3: a quoted field is opened here and never closed."}},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01",
                     6),
         {"Line 1: the file holds characters no text file has. It is not a CSV file; save the sheet as CSV "
          "and "
          "import that."}},
    };
    for (const Case& c : cases) {
        const CourseImportCheck r = checkCourseImport(c.bytes, "x");
        // Whole lists are compared, so an extra problem or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(r.problems, c.problems) << c.what;
        EXPECT_FALSE(r.canStore()) << c.what;
    }
}

TEST(CourseImport, StoredAsANewSettingWhileTheFilesCourseStaysInUse) {
    test::LeagueFile l;
    l.setCourse(test::allHoles(4), "ATTACHED");
    const CourseImportCheck c =
        checkCourseImport(courseTemplate(), "a name longer than twenty-five characters");
    // The cut falls after "twenty", the 25th character, just before the hyphen. It is reported as
    // a note, not a problem, so the same result can still be stored below.
    EXPECT_EQ(c.notes,
              (Texts{"The name \"a name longer than twenty-five characters\" is longer than 25 characters: "
                     "the setting is called \"A NAME LONGER THAN TWENTY\"."}));
    l.session.settings.MaxCourses = 300;
    ASSERT_EQ(storeCourseImport(l.session, c), CourseImportResult::Stored);
    // The attached course is record 1 and the import is appended as record 2.
    EXPECT_EQ(l.session.CourseCount, 2);
    CourseRecord stored;
    ASSERT_TRUE(l.session.coursesFile.read(2, stored));
    EXPECT_EQ(stored.CourseName.trimmed(), "A NAME LONGER THAN TWENTY");
    EXPECT_EQ(stored.TotalPar, 72);
    EXPECT_EQ(stored.Slopes[2], 123);
    EXPECT_EQ(l.session.currentCourse().CourseName.trimmed(), "ATTACHED");

    // The limit is inclusive: with two settings in the file and a maximum of two, another import
    // is refused and the count stays at 2.
    l.session.settings.MaxCourses = 2;
    EXPECT_EQ(storeCourseImport(l.session, c), CourseImportResult::TooMany);
    EXPECT_EQ(l.session.coursesFile.count(), 2);
}

}  // namespace
}  // namespace parvane
