#include "results/result_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results/results_fixture.h"

namespace parvane {
namespace {

using test::Holes;
using test::League;

TEST(NumberColumns, WorkedExamples) {
    struct Case {
        int value;
        int width;
        const char* text;
    };
    for (const Case& c : {Case{0, 3, "   "}, Case{7, 3, "  7"}, Case{-5, 3, " -5"}, Case{123, 3, "123"},
                          Case{40, 7, "     40"}})
        EXPECT_EQ(fmtint(c.value, c.width), c.text) << c.value;
    struct RealCase {
        float value;
        int width;
        const char* text;
    };
    for (const RealCase& c :
         {RealCase{4.3f, 5, "  4.3"}, RealCase{0.4f, 5, "   .4"}, RealCase{36.5f, 7, "   36.5"},
          RealCase{0, 5, "     "}, RealCase{3.0f, 5, "  3.0"}, RealCase{-2.5f, 5, " -2.5"}})
        EXPECT_EQ(fmtreal(c.value, c.width), c.text) << c.value;
    EXPECT_EQ(printedNumber(4), " 4 ");
    EXPECT_EQ(printedNumber(-3), "-3 ");
}

TEST(Sortscores, CountbackThenFileOrderAndOnlyPlayersInPlay) {
    League l;
    const Holes par = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4};
    l.addStored("LATE FINISH", 1, {.holes = par, .courseHandicap = 10, .countback = 0.0100});  // 72.99
    l.addStored(
        "EARLY FINISH", 1,
        {.holes = par, .courseHandicap = 12, .countback = 0.0125});  // 72.9875: better countback, first
    l.addStored("OUT OF PLAY", 1, {.holes = par, .courseHandicap = 0, .countback = 0.5, .inPlay = false});
    l.addStored(
        "SAME AS LATE", 1,
        {.holes = par, .courseHandicap = 10, .countback = 0.0100});  // equal to record 1: stays after it
    l.addStored("NO ROUND", 1, {.holes = Holes{}, .courseHandicap = 5});
    const WorkList gross = sortscores(l.session, 'G');
    ASSERT_EQ(gross.size(), 3u);
    EXPECT_EQ(gross[0].record, 2);
    EXPECT_EQ(gross[1].record, 1);
    EXPECT_EQ(gross[2].record, 4);
    EXPECT_EQ(l.session.PlayerCount, 5);
    const WorkList net = sortscores(l.session, 'N');
    ASSERT_EQ(net.size(), 3u);
    EXPECT_EQ(net[0].record, 2);  // 60.9875
    EXPECT_EQ(net[1].record, 1);  // 62.99, then the equal record 4 after it
    EXPECT_EQ(net[2].record, 4);
}

TEST(Sortscores, NanTotalsGoLastWithoutBreakingTheOrder) {
    WorkList list;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {80, nan, 70, nan, 75, 70};
    for (int i = 0; i < 6; ++i) list.push_back({values[i], i + 1});
    sortAscending(list);
    const int order[] = {3, 6, 5, 1, 2, 4};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].record, order[i]) << i;
}

TEST(Printing, HeadingLineThenColumnHeaderInBold) {
    League l;
    Printout p(1.0);
    const ColumnHeader columns{"  HEAD", "  ----"};
    printHeading(p, l.session, " Standard  Individual", columns);
    const auto lines = p.textLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  PARVANE ~ BY BRACKWELL STANDARD  INDIVIDUAL  12-20-2026");
    EXPECT_EQ(p.pages()[0].lines[1].markup(), "<b>  HEAD</b>");
    EXPECT_EQ(p.pages()[0].lines[2].markup(), "<b>  ----</b>");
    EXPECT_FALSE(p.bold());
    EXPECT_DOUBLE_EQ(p.y(), 6.0);
}

TEST(Printing, PagecheckStartsANewPageWithTheColumnHeaderOnlyFrom54) {
    League l;
    Printout p(1.0);
    const ColumnHeader columns{"HEAD", "----"};
    printHeading(p, l.session, " X", columns);
    int body = 0;
    while (p.pages().size() == 1) {
        p.print("line " + std::to_string(++body));
        p.endLine();
        pagecheck(p, columns);
    }
    // Heading at 3, header lines at 4 and 5, body from 6: the line printed at 53 ends at 54.
    EXPECT_EQ(body, 48);
    EXPECT_DOUBLE_EQ(p.pages()[0].lines.back().y, 53.0);
    const auto& second = p.pages()[1].lines;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].markup(), "<b>HEAD</b>");
    EXPECT_DOUBLE_EQ(second[0].y, 3.0);
    EXPECT_FALSE(p.bold());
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
    EXPECT_EQ(p.pages()[1].lines[0].text(), "    x28");
}

}  // namespace
}  // namespace parvane
