#include "results/grid_export.h"

#include <gtest/gtest.h>

#include "results/results_fixture.h"
#include "storage/codepage.h"
#include "support/core/xlsx_reader.h"
#include "support/temp_folder.h"

namespace parvane::test {
namespace {

// A small league on pars of 4: group 1 ANNE and BOB, group 2 CARL and MÜLLER (an accented
// name) and DAVE, who is not in play.
struct ExportLeague : Competition {
    ExportLeague() {
        setCourse(allHoles(4));
        add("ANNE", 1, allHoles(5), 10);
        add("CARL", 2, allHoles(4), 0);
        add("BOB", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5}), 5);
        add(utf8ToCp1252("MÜLLER"), 2, allHoles(6), 20);
        add("DAVE", 2, allHoles(5), 0, false);
    }
    ExportTable table(Format type, Basis sort, Grouping group) {
        EXPECT_EQ(runSelection(type, sort, group, Output::Display), RunEnd::Shown);
        return gridExportTable(grid);
    }
};

using Rows = std::vector<CsvRow>;

// The export is a data table: plain column names, the columns the result leaves empty left
// out (the other rank column, the handicap of skins), one row a player, no blank rows.
TEST(GridExport, IndividualResultsAreOneRowAPlayerUnderPlainNames) {
    ExportLeague l;
    ExportTable t = l.table(Standard, Net, Individual);
    EXPECT_EQ(t.headings, (CsvRow{"Position", "Player", "Gross", "Handicap", "Net"}));
    // DAVE is not in play; ANNE and MÜLLER tie on 79, ANNE ahead on the countback. The
    // handicap is the one the net was worked with, the course handicap beside it where the
    // strokes given came to more.
    EXPECT_EQ(t.rows, (Rows{{"1", "CARL", "72", "0", "72"},
                            {"2", "BOB", "81", "5", "76"},
                            {"3", "ANNE", "90", "11 (10)", "79"},
                            {"4", "MÜLLER", "108", "29 (20)", "79"}}));

    t = l.table(Skins, Gross, Individual);
    EXPECT_EQ(t.headings.front(), "Hole");
    EXPECT_EQ(std::find(t.headings.begin(), t.headings.end(), "Handicap"), t.headings.end());
    for (const CsvRow& r : t.rows) EXPECT_EQ(r.size(), t.headings.size());
}

// In a group result each row carries its group; the summary is a row of its own kind.
TEST(GridExport, GroupResultsCarryTheGroupAndMarkTheirTotals) {
    ExportLeague l;
    const ExportTable t = l.table(Standard, Gross, GroupTotals);
    EXPECT_EQ(t.headings, (CsvRow{"Group", "Line", "Player", "Gross", "Handicap", "Net", "Cards"}));
    ASSERT_EQ(t.rows.size(), t.totals.size());
    int totals = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const CsvRow& row = t.rows[r];
        EXPECT_FALSE(row[0].empty()) << r;
        EXPECT_EQ(row[1], t.totals[r] ? "Group total" : "Player");
        if (t.totals[r]) {
            ++totals;
            EXPECT_EQ(row[2], "");
            EXPECT_FALSE(row[3].empty());
        } else {
            EXPECT_FALSE(row[2].empty());
        }
        bool any = false;
        for (const std::string& c : row) any = any || !c.empty();
        EXPECT_TRUE(any);
    }
    EXPECT_EQ(totals, 2);
    // Group 1 (ANNE 90 + BOB 81) totals 171 gross.
    bool found = false;
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        if (t.totals[r] && t.rows[r][0] == "1") {
            found = true;
            EXPECT_EQ(t.rows[r][3], "171");
            EXPECT_EQ(t.rows[r].back(), "2");  // the cards the total is made of
            EXPECT_EQ(t.rows[r - 1][0], "1");
            EXPECT_EQ(t.rows[r - 2][0], "1");
        }
    EXPECT_TRUE(found);

    // The CSV writes the same table: heading row, then rows, nothing blank. The handicap
    // shown with the course handicap beside it ("11 (10)") is two columns of figures there.
    const std::string csv = gridCsv(l.grid).text();
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "Group,Line,Player,Gross,Handicap,Course Handicap,Net,Cards");
    EXPECT_EQ(csv.find("\r\n\r\n"), std::string::npos);
    EXPECT_NE(csv.find(",ANNE,90,11,10,79,"), std::string::npos) << csv;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        EXPECT_NE(csv.substr(at, end - at).find_first_not_of(','), std::string::npos) << csv;
        at = end == std::string::npos ? csv.size() : end + 2;
    }
    // A league with a name has it above the headings.
    const std::string named = gridCsv(l.grid, "Thursday Men's League").text();
    EXPECT_EQ(named.substr(0, named.find("\r\n")), "Thursday Men's League");
    EXPECT_EQ(named.substr(named.find("\r\n") + 2, csv.find("\r\n")), csv.substr(0, csv.find("\r\n")));
}

TEST(GridExport, FileNameCarriesTheFileTheDateAndTheResult) {
    ExportLeague l;
    ASSERT_EQ(l.runSelection(Standard, Net, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(gridExportFileName(l.grid, "TUESDAY.REC", Date{2026, 6, 3}, ".csv"),
              "TUESDAY 2026-06-03 Net Standard Individual.csv");
    // A caption without a file (no competition open) and characters no file name may hold.
    l.grid.caption = "Net Sort - Best/Worst";
    EXPECT_EQ(gridExportFileName(l.grid, "", Date{2026, 6, 3}, ".html"), "2026-06-03 Net Best_Worst.html");
}

}  // namespace
}  // namespace parvane::test

namespace parvane::test {
namespace {

// The workbook's sheet is the CSV's table: read back, every figure is a number cell, the
// names and the group's line kind text, the groups' totals bold under bold headings.
TEST(GridExport, TheWorkbookSheetHoldsTheFiguresAsNumbers) {
    if (!canReadXlsx()) GTEST_SKIP() << "unzip is not installed (scripts/deps installs it)";
    ExportLeague l;
    ASSERT_EQ(l.runSelection(Standard, Gross, GroupTotals, Output::Display), RunEnd::Shown);
    TempFolder folder;
    ASSERT_TRUE(writeXlsx(folder / "groups.xlsx", {gridSheet(l.grid, "Thursday League")}));
    const auto sheets = readXlsx(folder / "groups.xlsx");
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->size(), 1u);
    const Sheet& s = sheets->front();
    EXPECT_EQ(s.name, "Gross Standard Group Total");
    EXPECT_EQ(s.frozenRows, 2);
    auto t = [](const char* v, bool bold = false) { return SheetCell{SheetCell::Text, v, bold}; };
    auto n = [](const char* v, bool bold = false) { return SheetCell{SheetCell::Number, v, bold}; };
    const SheetCell none;
    // ANNE's "11 (10)" is two handicap figures; the groups' lines are bold, their empty
    // cells left empty rather than written as blank text.
    const std::vector<std::vector<SheetCell>> expected = {
        {t("Thursday League", true)},
        {t("Group", true), t("Line", true), t("Player", true), t("Gross", true), t("Handicap", true),
         t("Course Handicap", true), t("Net", true), t("Cards", true)},
        {n("1"), t("Player"), t("ANNE"), n("90"), n("11"), n("10"), n("79")},
        {n("1"), t("Player"), t("BOB"), n("81"), n("5"), n("5"), n("76")},
        {n("1", true), t("Group total", true), none, n("171", true), none, none, none, n("2", true)},
        {n("2"), t("Player"), t("CARL"), n("72"), n("0"), n("0"), n("72")},
        {n("2"), t("Player"), t("M\xC3\x9CLLER"), n("108"), n("29"), n("20"), n("79")},
        {n("2"), t("Player"), t("DAVE"), n("90"), n("0"), n("0"), n("90")},
        {n("2", true), t("Group total", true), none, n("180", true), none, none, none, n("2", true)},
    };
    EXPECT_EQ(s.cells, expected);
}

}  // namespace
}  // namespace parvane::test
