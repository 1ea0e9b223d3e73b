/*
 * Checks how printed reports are laid out and how failures become error numbers. The layout tests
 * drive a Printout as a report does: printHeading first, then print and endLine for a line of
 * text, with pagecheck after it, and last a look at the recorded pages, their line heights and
 * bold runs. Heights are counted in units from the top of the sheet, and the constructor argument
 * is the height of one line. The number tests cover the fixed-width columns that such lines are
 * made of.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "report/error_numbers.h"
#include "report/page_check.h"
#include "report/printout.h"
#include "report/report_text.h"
#include "storage/league.h"
#include "storage/session.h"

namespace parvane {
namespace {

// The heading a league without a name of its own prints, on a fixed date.
const ReportHeading kHeading{kBanner, "OAK HILL", Date{2026, 12, 20}};

// Figures are set to the right of the given width, and zero prints as blanks, so an empty result
// leaves its column empty.
TEST(NumberColumns, WorkedExamples) {
    struct Case {
        int value;
        int width;
        const char* text;
    };
    for (const Case& c : {Case{0, 3, "   "}, Case{7, 3, "  7"}, Case{-5, 3, " -5"}, Case{123, 3, "123"},
                          Case{40, 7, "     40"}})
        EXPECT_EQ(fmtint(c.value, c.width), c.text) << c.value;
    // Reals keep one decimal, and a value below one drops its leading zero: 0.4 in width 5 is
    // three blanks and ".4".
    struct RealCase {
        float value;
        int width;
        const char* text;
    };
    for (const RealCase& c :
         {RealCase{4.3f, 5, "  4.3"}, RealCase{0.4f, 5, "   .4"}, RealCase{36.5f, 7, "   36.5"},
          RealCase{0, 5, "     "}, RealCase{3.0f, 5, "  3.0"}, RealCase{-2.5f, 5, " -2.5"}})
        EXPECT_EQ(fmtreal(c.value, c.width), c.text) << c.value;
    // The first place is kept for the sign, blank when the number is positive, and one blank
    // follows the digits.
    EXPECT_EQ(printedNumber(4), " 4 ");
    EXPECT_EQ(printedNumber(-3), "-3 ");
}

// With lines one unit high, the heading stands at 3 and the column header at 4 and 5, which leaves
// y at 6 for the body. The title comes out in capitals, and bold must be off again, or the body
// would print bold.
TEST(Printing, HeadingLineThenColumnHeaderInBold) {
    Printout p(1.0);
    const ColumnHeader columns{"  HEAD", "  ----"};
    printHeading(p, kHeading, " Standard  Individual", columns);
    const auto lines = p.textLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  PARVANE ~ BY BRACKWELL STANDARD  INDIVIDUAL  12-20-2026");
    EXPECT_EQ(p.pages()[0].lines[1].markup(), "<b>  HEAD</b>");
    EXPECT_EQ(p.pages()[0].lines[2].markup(), "<b>  ----</b>");
    EXPECT_FALSE(p.bold());
    EXPECT_DOUBLE_EQ(p.y(), 6.0);
}

TEST(Printing, PagecheckStartsANewPageWithTheColumnHeaderOnlyFrom54) {
    Printout p(1.0);
    const ColumnHeader columns{"HEAD", "----"};
    printHeading(p, kHeading, " X", columns);
    int body = 0;
    // The loop ends only when a print has opened page two, so the count includes the line that
    // landed there: heights 6 to 53 hold 48 lines, and the 49th is the first on the new page.
    while (p.pages().size() == 1) {
        p.print("line " + std::to_string(++body));
        p.endLine();
        pagecheck(p, columns);
    }
    // Heading at 3, header lines at 4 and 5, body from 6: the line printed at 53 ends at 54,
    // and the new page starts with the next line printed.
    EXPECT_EQ(body, 49);
    EXPECT_DOUBLE_EQ(p.pages()[0].lines.back().y, 53.0);
    const auto& second = p.pages()[1].lines;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].markup(), "<b>HEAD</b>");
    EXPECT_DOUBLE_EQ(second[0].y, 3.0);
    EXPECT_EQ(second[2].markup(), "line 49");
    EXPECT_DOUBLE_EQ(second[2].y, 5.0);
    EXPECT_FALSE(p.bold());
}

// Reaching the page end only makes a new page due; the page itself is opened by the next text. A
// report that ends right there therefore gets no last sheet holding nothing but column headers.
TEST(Printing, APageIsStartedOnlyForTextToPrintOnIt) {
    const ColumnHeader columns{"HEAD", "----"};
    // 48 body lines reach the page end exactly; what follows them decides whether a page starts.
    auto fill = [&](Printout& p) {
        printHeading(p, kHeading, " X", columns);
        for (int i = 1; i <= 48; ++i) {
            p.print("line");
            p.endLine();
            pagecheck(p, columns);
        }
    };
    {
        SCOPED_TRACE("the last line reaches the page end");
        Printout p(1.0);
        fill(p);
        p.endDoc();
        EXPECT_EQ(p.pages().size(), 1u);
    }
    {
        SCOPED_TRACE("blank lines after it start no page either");
        Printout p(1.0);
        fill(p);
        // These blank lines fall after the page end, yet endDoc must not turn them into a page.
        for (int i = 0; i < 2; ++i) {
            p.endLine();
            pagecheck(p, columns);
        }
        p.endDoc();
        EXPECT_EQ(p.pages().size(), 1u);
    }
    {
        SCOPED_TRACE("blank lines before more text keep their place on the new page");
        Printout p(1.0);
        fill(p);
        p.endLine();
        pagecheck(p, columns);
        // Bold is switched on while the new page is still due, so the repeated header is printed
        // between this call and the text. MORE must still come out bold, which means that printing
        // the header may not leave bold switched off.
        setbold(p, 1);
        p.printAt(12, "MORE");
        p.endLine();
        p.endDoc();
        ASSERT_EQ(p.pages().size(), 2u);
        const auto& second = p.pages()[1].lines;
        // Header at 3 and 4, the blank line at 5 and MORE at 6. Columns count from 1, so column 12
        // puts eleven blanks in front, and these stay outside the bold run.
        ASSERT_EQ(second.size(), 4u);
        EXPECT_EQ(second[1].markup(), "<b>----</b>");
        EXPECT_TRUE(second[2].runs.empty());
        EXPECT_EQ(second[3].markup(), "           <b>MORE</b>");
        EXPECT_DOUBLE_EQ(second[3].y, 6.0);
    }
}

TEST(Printing, LinesBelowTheSheetContinueOnANewPage) {
    // A report without its own page check still never writes past the 60 units.
    Printout p(2.0);
    for (int i = 0; i < 40; ++i) {
        p.printAt(5, "x" + std::to_string(i));
        p.endLine();
    }
    ASSERT_GE(p.pages().size(), 2u);
    for (const auto& page : p.pages())
        for (const auto& line : page.lines) EXPECT_LE(line.y + 2.0, Printout::PageHeight);
    // Lines two units high start at 3, 5 and so on up to 57, which makes 28 lines, x0 to x27. The
    // next would start at 59 and end at 61, past the sheet, so x28 opens page two.
    EXPECT_EQ(p.pages()[1].lines[0].text(), "    x28");
}

// The third argument of pagecheck replaces the usual limit of 54, and the header may have more
// than two lines. The second page then holds the three header lines and the body line that opened
// it.
TEST(Printing, ThePageCheckRepeatsWhateverLinesItIsGivenFromItsOwnHeight) {
    Printout p(1.0);
    const ColumnHeader repeated{"ONE", "TWO", "THREE"};
    printHeading(p, kHeading, " X", repeated);
    while (p.pages().size() == 1) {
        p.print("body");
        p.endLine();
        pagecheck(p, repeated, 53);
    }
    // Heading and three lines from 3, body from 7: the line printed at 52 ends at 53.
    EXPECT_DOUBLE_EQ(p.pages()[0].lines.back().y, 52.0);
    const auto& second = p.pages()[1].lines;
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(second[2].markup(), "<b>THREE</b>");
}

TEST(ErrorNumbers, EveryFailureHasItsNumber) {
    // The lambda is generic so that the exception is stored with its own type; a parameter of a
    // base type would slice it, and the specific numbers could not be told apart.
    auto numberOf = [](auto failure) { return errorNumberOf(std::make_exception_ptr(failure)); };
    EXPECT_EQ(numberOf(std::bad_alloc()), errors::OutOfMemory);
    EXPECT_EQ(numberOf(std::filesystem::filesystem_error("x", std::make_error_code(std::errc::io_error))),
              errors::DeviceIo);
    EXPECT_EQ(numberOf(std::out_of_range("x")), errors::StepFailed);
    // A thrown value need not derive from std::exception; it still gets the general number, while
    // a null pointer means no failure and gives 0.
    EXPECT_EQ(numberOf(42), errors::StepFailed);
    EXPECT_EQ(errorNumberOf(nullptr), 0);
}

}  // namespace
}  // namespace parvane
