/*
 * Checks the workbook writer by saving real files in a temporary folder and reading them back with
 * the tests' own reader, which needs unzip. The helpers text, number and date build the expected
 * cells in the form that reader returns. Smaller tests cover the steps before the file is written:
 * how a cell's text decides its kind, how sheet names are made valid and distinct, and how a CSV
 * table becomes a sheet. The failure test checks that an unsuccessful write reports itself and
 * leaves a folder of the same name in place.
 */
#include "report/xlsx_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "support/core/xlsx_reader.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

using test::Sheet;
using test::SheetCell;

SheetCell text(std::string v, bool bold = false) {
    return {SheetCell::Text, std::move(v), bold};
}
SheetCell number(std::string v, bool bold = false) {
    return {SheetCell::Number, std::move(v), bold};
}
SheetCell date(std::string v) {
    return {SheetCell::Date, std::move(v), false};
}
// Expected where an empty cell stands before a filled one; empty cells at the end of a row do not
// come back at all.
const SheetCell none{};

// A cell counts as a number only if its text would survive the change. "007" would lose its zeros,
// and the sixteen-digit figure has more digits than the fifteen a double is sure to keep. A date
// must exist in the calendar: 2028-02-29 does, 2027-02-29 does not and stays text.
TEST(XlsxCellKind, FiguresAreNumbersIsoDatesAreDatesTheRestText) {
    const struct {
        const char* cell;
        XlsxCell kind;
    } cases[] = {
        {"12", XlsxCell::Number},       {"-3", XlsxCell::Number},       {"0", XlsxCell::Number},
        {"4.5", XlsxCell::Number},      {"0.75", XlsxCell::Number},     {"T2", XlsxCell::Text},
        {"3 OF 4", XlsxCell::Text},     {"007", XlsxCell::Text},        {"1.", XlsxCell::Text},
        {"-", XlsxCell::Text},          {"", XlsxCell::Text},           {"1e5", XlsxCell::Text},
        {"+3", XlsxCell::Text},         {"12 (10)", XlsxCell::Text},    {"1234567890123456", XlsxCell::Text},
        {"2026-06-03", XlsxCell::Date}, {"2028-02-29", XlsxCell::Date}, {"2027-02-29", XlsxCell::Text},
        {"2026-13-01", XlsxCell::Text}, {"2026-6-3", XlsxCell::Text},
    };
    for (const auto& c : cases) EXPECT_EQ(xlsxCellKind(c.cell), c.kind) << '"' << c.cell << '"';
}

TEST(XlsxSheetNames, NamesAreCutCleanedAndKeptApart) {
    auto sheets = [](std::initializer_list<const char*> names) {
        std::vector<XlsxSheet> s;
        for (const char* n : names) {
            s.emplace_back();
            s.back().name = n;
        }
        return s;
    };
    // The format bars certain characters from sheet names, allows no apostrophe at either end and
    // compares names without regard to case. So SKINS clashes with Skins and takes (2), while
    // skins takes (3). Runs of blanks shrink to one, and an empty name becomes "Sheet".
    EXPECT_EQ(xlsxSheetNames(sheets({"Net Standard  Group Totals (Best Ball)", "a/b:c?[d]*", "", "'Q'",
                                     "Skins", "SKINS", "skins"})),
              (std::vector<std::string>{"Net Standard Group Totals (Best", "a_b_c__d__", "Sheet", "Q",
                                        "Skins", "SKINS (2)", "skins (3)"}));
    // Thirty-one characters, not bytes: an accented name is not cut inside a letter.
    const std::string accented = "\xC3\x9C" + std::string(40, 'x');
    const auto names = xlsxSheetNames(sheets({accented.c_str(), accented.c_str()}));
    EXPECT_EQ(names[0], "\xC3\x9C" + std::string(30, 'x'));
    // The suffix counts towards the limit: one accented letter, 26 x and the four characters of "
    // (2)" make 31, so the name is cut further to make room for it.
    EXPECT_EQ(names[1], "\xC3\x9C" + std::string(26, 'x') + " (2)");
}

TEST(XlsxWriter, EveryCellReadsBackWithItsKindAndTheHeadingsStayInView) {
    if (!test::canReadXlsx()) GTEST_SKIP() << "unzip is not installed (scripts/deps installs it)";
    test::TempFolder folder;
    const auto file = folder / "night.xlsx";
    std::vector<XlsxSheet> sheets(2);
    sheets[0].name = "Net Standard Individual";
    // Text with an ampersand and angle brackets has to be escaped in the sheet's XML, and the
    // read-back shows that it returns unchanged.
    sheets[0].above = {{"Thursday M\xC3\xBCller & Sons <League>"}};
    sheets[0].headings = {"Position", "Player", "Net", "Date"};
    sheets[0].rows = {{"Nine holes", "", "", ""},
                      {"1", "O'NEIL \"RED\"", "-3", "2026-06-03"},
                      {"T2", "\xC3\x85SA STR\xC3\x96M", "4.5", ""},
                      {"", "Group total", "171"}};
    // One flag for each body row; the lines above and the headings come out bold without any. The
    // second sheet sets no flags, and its row is plain.
    sheets[0].bold = {true, false, false, true};
    sheets[1].name = "Skins";
    sheets[1].headings = {"Hole", "Skins"};
    sheets[1].rows = {{"007", "2027-02-29"}};
    ASSERT_TRUE(writeXlsx(file, sheets));

    const auto read = test::readXlsx(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    const Sheet& first = (*read)[0];
    EXPECT_EQ(first.name, "Net Standard Individual");
    // The frozen part ends below the headings: one line above plus the heading row gives 2, and
    // the second sheet, with nothing above, gives 1.
    EXPECT_EQ(first.frozenRows, 2);
    // The "Nine holes" row shrinks to a single cell because its other three are empty, while the
    // total row keeps a placeholder for its empty first cell so that the later ones stay in their
    // columns.
    const std::vector<std::vector<SheetCell>> expected = {
        {text("Thursday M\xC3\xBCller & Sons <League>", true)},
        {text("Position", true), text("Player", true), text("Net", true), text("Date", true)},
        {text("Nine holes", true)},
        {number("1"), text("O'NEIL \"RED\""), number("-3"), date("2026-06-03")},
        {text("T2"), text("\xC3\x85SA STR\xC3\x96M"), number("4.5")},
        {none, text("Group total", true), number("171", true)},
    };
    EXPECT_EQ(first.cells, expected);
    const Sheet& second = (*read)[1];
    EXPECT_EQ(second.name, "Skins");
    EXPECT_EQ(second.frozenRows, 1);
    EXPECT_EQ(second.cells, (std::vector<std::vector<SheetCell>>{{text("Hole", true), text("Skins", true)},
                                                                 {text("007"), text("2027-02-29")}}));
}

TEST(XlsxWriter, AFileThatCannotBeWrittenLeavesWhatWasThere) {
    test::TempFolder folder;
    std::vector<XlsxSheet> sheets(1);
    sheets[0].name = "Skins";
    sheets[0].headings = {"Hole"};
    // Cleared first, so that a value found after the call was set during it; a caller can then
    // tell the user why the file was not written.
    errno = 0;
    EXPECT_FALSE(writeXlsx(folder / "no such folder" / "night.xlsx", sheets));
    EXPECT_NE(errno, 0);
    // A folder in the way of the file is not replaced.
    std::filesystem::create_directory(folder / "taken.xlsx");
    EXPECT_FALSE(writeXlsx(folder / "taken.xlsx", sheets));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.xlsx"));
}

// A CSV table has no mark for its headings, so they must be found from the shape of the rows.
TEST(XlsxSheetOf, TheLeagueLineGoesAboveTheHeadings) {
    CsvWriter named;
    named.addRow({"Thursday League"});
    named.addRow({"Night", "Date"});
    named.addRow({"1", "2026-06-03"});
    const XlsxSheet s = xlsxSheetOf(named, "Schedule");
    EXPECT_EQ(s.name, "Schedule");
    EXPECT_EQ(s.above, (std::vector<CsvRow>{{"Thursday League"}}));
    EXPECT_EQ(s.headings, (CsvRow{"Night", "Date"}));
    EXPECT_EQ(s.rows, (std::vector<CsvRow>{{"1", "2026-06-03"}}));

    // Here the first row has two cells instead of one, so it is taken as the headings itself. A
    // table without data rows still gives a valid sheet with an empty body.
    CsvWriter plain;
    plain.addRow({"Date", "Score"});
    const XlsxSheet p = xlsxSheetOf(plain, "History");
    EXPECT_TRUE(p.above.empty());
    EXPECT_EQ(p.headings, (CsvRow{"Date", "Score"}));
    EXPECT_TRUE(p.rows.empty());
}

}  // namespace
}  // namespace parvane
