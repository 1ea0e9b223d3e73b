/*
 * Runs the two quota-point reports from start to finish and compares their printed lines, grid
 * cells and stored points with exact expected values. A test fills a Competition, sets its
 * selection, builds an EngineRun from it for print or display, and hands that to runEngine. The
 * output lands back in the Competition, so the way the run ended is asserted before its printout
 * or grid is read.
 */
#include "results/quota_engine.h"

#include <gtest/gtest.h>

#include "results/engine_table.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

using Lines = std::vector<std::string>;

// Five players on a par-4 course with the default points (par 2, bogey 1, birdie 3).
// Gross: ANNE 36, BOB 18, CARL 0, DAVE 45, EVE (not in play) 36. Net: BOB has net pars (36).
struct QuotaFixture : Competition {
    // DAVE's nine birdies and nine pars give 9 x 3 + 9 x 2 = 45, BOB's gross bogeys 18, CARL's
    // double bogeys nothing. The tests below rely on group 2 having no players, on EVE being out
    // of play, and on records numbered from 1 in this order.
    QuotaFixture() {
        setCourse(allHoles(4));
        const Holes daves = holes({3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4});
        addStored("ANNE", 1, {.holes = allHoles(4), .netHoles = allHoles(4)});
        addStored("BOB", 3, {.holes = allHoles(5), .netHoles = allHoles(4)});
        addStored("CARL", 1, {.holes = allHoles(6), .netHoles = allHoles(6)});
        addStored("DAVE", 3, {.holes = daves, .netHoles = daves});
        addStored("EVE", 1, {.holes = allHoles(4), .inPlay = false, .netHoles = allHoles(4)});
    }
};

// On net points BOB's 36 ties ANNE's, so both show 2= and keep file order below DAVE's 45. CARL is
// in play but earns 0, which means the note at the end and no rank; EVE appears in neither place.
TEST(QuotaIndividual, PrintsRanksAndPointsUnderTheirColumns) {
    QuotaFixture c;
    c.s.selection.basis = Basis::Net;
    EngineRun run = c.run(Output::Print);
    ASSERT_EQ(runEngine(EngineId::QuotaIndividual, run), RunEnd::Printed);

    EXPECT_EQ(c.printout.textLines(), (Lines{"  PARVANE ~ BY BRACKWELL QUOTA POINTS INDIVIDUAL   07-04-1999",
                                             "   GR  NT NAME                              GRS    NET",
                                             "  --- --- ----                              ---    ---",
                                             "        1 DAVE                                      45",
                                             "        2=ANNE                                      36",
                                             "        2=BOB                                       36", "",
                                             "  Not ranked: no points \x97 1 player", "          CARL"}));
    EXPECT_EQ(c.record(2).QuotaPointsNet, 36);
    EXPECT_EQ(c.record(2).QuotaPointsGross, 0);
}

// Rows 1 to 6 are ANNE, a gap, one row for the empty group 2, DAVE, BOB and a gap. Groups come in
// number order and the rank counts on across them, so ANNE is 1 with 36 points and DAVE is 2 with
// 45. CARL, without points, gets no row here.
TEST(QuotaIndividual, WithinGroupsLeavesARowForAnEmptyGroupAndRanksRunOn) {
    QuotaFixture c;
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::QuotaIndividual, run), RunEnd::Shown);

    EXPECT_EQ(c.captionsShown, (Lines{"Gross Quota Points  In Group "}));
    EXPECT_EQ(c.grid.caption, "Gross Quota Points  In Group ");
    EXPECT_EQ(c.column(0, 1, 6), (Lines{"1", "", "", "2", "3", ""}));
    EXPECT_EQ(c.column(2, 1, 6), (Lines{" " + std::string("ANNE").append(23, ' '), "", "",
                                        " " + std::string("DAVE").append(23, ' '),
                                        " " + std::string("BOB").append(24, ' '), ""}));
    EXPECT_EQ(c.column(3, 1, 6), (Lines{"36", "", "", "45", "18", ""}));
    EXPECT_EQ(c.column(1, 1, 6), Lines(6, ""));
    EXPECT_EQ(c.column(5, 1, 6), Lines(6, ""));
}

// The first page takes P0 to P43, so P44 is the first player on the second. The tie must carry
// over the break: P44 still shows 1=, the place shared with the page before.
TEST(QuotaIndividual, PrintedWithinGroupsAndAPageBreak) {
    Competition c;
    c.setCourse(allHoles(4));
    for (int i = 0; i < 50; ++i) c.add("P" + std::to_string(i), 1, allHoles(4), 0);
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Print);
    ASSERT_EQ(runEngine(EngineId::QuotaIndividual, run), RunEnd::Printed);

    ASSERT_EQ(c.printout.pages().size(), 2u);
    const Lines lines = c.printout.textLines();
    // Each page holds lines from 3 up to the break at 54 units: heading, header, rule, then
    // players until the position passes 54; the new page starts with header and rule.
    const auto& second = c.printout.pages()[1].lines;
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0].text(), "   GR  NT NAME                              GRS    NET");
    EXPECT_EQ(second[1].text(), "  --- --- ----                              ---    ---");
    // Fifty equal cards: nothing parts them, so all share the first place.
    EXPECT_EQ(second[2].text().substr(0, 13), "    1=    P44");
    EXPECT_EQ(lines.back(), "");  // the gap after group 1
}

// The higher total goes first: group 3 has 18 + 45 = 63, group 1 has 36. Members keep file order
// whatever they scored, so BOB stands above DAVE. EVE is listed although out of play, but with 0
// in place of the 36 that card would earn.
TEST(QuotaGroupTotals, GridListsEveryMemberThenTheSummary) {
    QuotaFixture c;
    c.s.selection.grouping = Grouping::GroupTotals;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::QuotaGroupTotals, run), RunEnd::Shown);

    EXPECT_EQ(c.grid.caption, "Gross Sort - Quota Points  Group Total ");
    auto name = [](std::string n) { return n.append(27 - n.size(), ' '); };
    EXPECT_EQ(c.column(2, 1, 9), (Lines{name("BOB"), name("DAVE"), "SUMMARY GROUP  3", "", name("ANNE"),
                                        name("CARL"), name("EVE"), "SUMMARY GROUP  1", ""}));
    EXPECT_EQ(c.column(3, 1, 9), (Lines{"18", "45", "63", "", "36", "0", "0", "36", ""}));
    EXPECT_EQ(c.column(4, 1, 9), (Lines{"", "", "  ", "", "", "", "", "  ", ""}));
    EXPECT_EQ(c.column(5, 1, 9), Lines(9, ""));
    EXPECT_EQ(c.column(0, 1, 9), Lines(9, ""));
}

TEST(QuotaGroupTotals, PrintedSummaryIsBoldAndNetPointsStandUnderNet) {
    QuotaFixture c;
    c.s.selection.grouping = Grouping::GroupTotals;
    c.s.selection.basis = Basis::Net;
    EngineRun run = c.run(Output::Print);
    ASSERT_EQ(runEngine(EngineId::QuotaGroupTotals, run), RunEnd::Printed);

    // Net: group 3 has 36 + 45 = 81, group 1 has 36 + 0 (EVE is not counted).
    EXPECT_EQ(
        c.printout.textLines(),
        (Lines{"  PARVANE ~ BY BRACKWELL QUOTA POINTS  GROUP TOTAL   07-04-1999",
               "   GR  NT NAME                              GRS    NET",
               "  --- --- ----                              ---    ---",
               "          BOB                                       36",
               "          DAVE                                      45", "        3 SUMMARY",
               "                                                    81", "",
               "          ANNE                                      36", "          CARL", "          EVE",
               "        1 SUMMARY", "                                                    36", ""}));
    const auto& lines = c.printout.pages()[0].lines;
    EXPECT_EQ(lines[5].markup(), "<b>        3 </b><b>SUMMARY</b>");
    EXPECT_EQ(lines[6].markup(), std::string(51, ' ') + "<b> 81</b>");
    EXPECT_EQ(lines[8].markup().find("<b>"), std::string::npos);
}

// Both groups total 36, so the lower number goes first although TWO was added before ONE. Groups 0
// and -5 get no rows: row 7, where a third group would begin, is empty.
TEST(QuotaGroupTotals, EqualTotalsInGroupOrderAndStrangeGroupsSkipped) {
    Competition c;
    c.setCourse(allHoles(4));
    c.add("TWO", 2, allHoles(4), 0);
    c.add("ZERO", 0, allHoles(4), 0);
    c.add("NEGATIVE", -5, allHoles(4), 0);
    c.add("ONE", 1, allHoles(4), 0);
    c.s.selection.grouping = Grouping::GroupTotals;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::QuotaGroupTotals, run), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(1, 2).substr(0, 3), "ONE");
    EXPECT_EQ(c.grid.cell(2, 2), "SUMMARY GROUP  1");
    EXPECT_EQ(c.grid.cell(4, 2).substr(0, 3), "TWO");
    EXPECT_EQ(c.grid.cell(5, 2), "SUMMARY GROUP  2");
    EXPECT_EQ(c.grid.cell(7, 2), "");
}

TEST(QuotaEngines, HugeGroupNumbersAndAnEmptyFileDoNoHarm) {
    Competition c;
    EngineRun empty = c.run(Output::Print);
    EXPECT_EQ(runEngine(EngineId::QuotaIndividual, empty), RunEnd::NoRecords);
    EXPECT_EQ(runEngine(EngineId::QuotaGroupTotals, empty), RunEnd::NoRecords);
    EXPECT_EQ(c.prints, 0);

    c.setCourse(allHoles(4));
    c.add("FAR", 30000, allHoles(4), 0);
    c.add("NEAR", 1, allHoles(4), 0);
    c.s.selection.grouping = Grouping::GroupTotals;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::QuotaGroupTotals, run), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(2, 2), "SUMMARY GROUP  1");
    EXPECT_EQ(c.grid.cell(2, 3), "36");
    run.selection.grouping = Grouping::WithinGroups;
    ASSERT_EQ(runEngine(EngineId::QuotaIndividual, run), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(1, 0), "1");
    // Row 0 holds the headings, row 1 NEAR, row 2 the gap, and rows 3 to 30000 the empty groups 2
    // to 29999. FAR therefore lands on row 30001, which takes at least 30002 rows.
    EXPECT_GE(c.grid.rows(), 30002);
}

}  // namespace
}  // namespace parvane::test
