#include "results/stableford_engine.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/grid_export.h"
#include "results/results_fixture.h"
#include "results/stableford_groups.h"
#include "storage/league_settings.h"

namespace parvane::test {
namespace {

const Holes kCard = {5, 5, 4, 2, 7, 4, 6, 3, 4, 5, 4, 3, 4, 4, 5, 6, 3, 8};  // 40 + 42 = 82
const Holes kFrontPars = {4, 5, 4, 3, 5, 4, 4, 3, 5};

// OAK HILL with its stroke index (hole 4 the hardest, then 11, 2, 15 ...) and a night of six:
// two ranked, a nine, a total alone, one not in play and a second in group 2.
struct Night : Competition {
    Night() {
        CourseRecord c = courseOf("OAK HILL", kOakHillPars);
        c.HandicapHoles = {7, 3, 15, 1, 11, 5, 17, 9, 13, 8, 2, 16, 6, 12, 4, 18, 10, 14};
        LeagueFile::setCourse(c);
        add("ADAMS, JOHN", 1, kCard, 10);
        add("BAKER, TOM", 2, kOakHillPars, 0);
        add("DAVIS, ED", 1, kFrontPars, 4);
        addTotalAlone("EVANS, RAY", 2, 80, 8);
        add("FOX, AL", 1, kCard, 10, false);
    }
};

TEST(StablefordEngine, NetRankingWithTheNineAndTheTotalAloneOnEveryOutput) {
    Night n;
    ASSERT_EQ(n.runSelection(Stableford, Net, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(n.captionsShown, (Lines{"Net Sort -  Stableford  Individual"}));
    // ADAMS: 29 points gross and a stroke on each of the ten hardest holes, 39; BAKER's pars 36;
    // DAVIS's nine with strokes on 4 and 2, 20.
    EXPECT_EQ(n.rows(0, 7),
              (Lines{"GR|NT|PLAYER|GRS|HC|PTS", "|1| ADAMS, JOHN|82|10|39", "|2| BAKER, TOM|73|0|36",
                     "||Nine holes|||", "|1| DAVIS, ED|37|4|20", "||Not ranked: total only \x97 1 player|||",
                     "|| EVANS, RAY|||", "|||||"}));

    // The file for a spreadsheet names the points as points.
    const ExportTable table = gridExportTable(n.grid);
    EXPECT_EQ(table.headings, (Lines{"Position", "Player", "Gross", "Handicap", "Points"}));
    ASSERT_FALSE(table.rows.empty());
    EXPECT_EQ(table.rows[0], (CsvRow{"1", "ADAMS, JOHN", "82", "10", "39"}));

    ASSERT_EQ(n.runSelection(Stableford, Net, Individual, Output::Print), RunEnd::Printed);
    const Lines printed = n.printout.textLines();
    ASSERT_GE(printed.size(), 14u);
    EXPECT_EQ(printed[0], "  PARVANE ~ BY BRACKWELL STABLEFORD  INDIVIDUAL  07-04-1999");
    EXPECT_EQ(Lines(printed.begin() + 1, printed.begin() + 9),
              (Lines{
                  "   GR  NT  NAME                                                     GRS HC PTS",
                  "  --- ---  ----                                                     --- -- ---",
                  "        1  ADAMS, JOHN",
                  "           5  5  4  2  7  4  6  3  4  40  5  4  3  4  4  5  6  3  8  82 10",
                  "           2  3  2  4  0  3  0  3  3  20  2  3  4  2  2  2  1  3  0         39",
                  "        2  BAKER, TOM",
                  "           4  5  4  3  5  4  4  3  5  37  4  4  5  3  4  4  5  3  4  73",
                  "           2  2  2  2  2  2  2  2  2  18  2  2  2  2  2  2  2  2  2         36",
              }));
    EXPECT_EQ(Lines(printed.begin() + 10, printed.end()),
              (Lines{"  Nine holes", "        1  DAVIS, ED",
                     "           4  5  4  3  5  4  4  3  5  37                             37  4",
                     "           2  3  2  3  2  2  2  2  2  20                                    20", "",
                     "  Not ranked: total only \x97 1 player", "           EVANS, RAY"}));
}

TEST(StablefordEngine, ModifiedGrossWithinGroupsNumbersOnThroughTheGroups) {
    Night n;
    ASSERT_EQ(n.runSelection(ModifiedStableford, Gross, WithinGroups, Output::Display), RunEnd::Shown);
    EXPECT_EQ(n.captionsShown, (Lines{"Gross Sort -  Modified Stableford  In Group"}));
    EXPECT_EQ(n.rows(1, 4), (Lines{"1|| ADAMS, JOHN|82||-5", "|||||", "2|| BAKER, TOM|73||0", "|||||"}));
    ASSERT_EQ(n.runSelection(ModifiedStableford, Gross, WithinGroups, Output::Print), RunEnd::Printed);
    EXPECT_EQ(n.printout.textLines()[0],
              "  PARVANE ~ BY BRACKWELL MODIFIED STABLEFORD  IN GROUP  07-04-1999");
}

// The net takes the Stableford allowance once the league has chosen one per format, and the
// single allowance before; the results say which.
TEST(StablefordEngine, TheFormatsAllowanceMakesThePlayingHandicap) {
    struct Case {
        bool chosen;
        int stableford;
        int single;
        int allowance;
    };
    for (const Case& c : {Case{true, 90, 100, 90}, Case{false, 90, 80, 80}, Case{true, 100, 80, 100},
                          Case{true, 150, 80, 100}, Case{true, -5, 80, 1}}) {
        LeagueOptions o;
        o.AllowancesChosen = c.chosen;
        o.AllowanceStableford = c.stableford;
        LeagueSettings league;
        league.AllowancePercent = c.single;
        EXPECT_EQ(stablefordAllowance(o, league), c.allowance) << c.stableford << " " << c.single;
    }
    // 90 % of 10 is 9: no stroke on 17 (index 10), a point less.
    Night n;
    const CourseRecord course = n.s.currentCourse();
    const std::vector<StablefordEntrant> at90 =
        stablefordEntrants(n.s.competitionFile.records(), course, n.s.settings, 90);
    EXPECT_EQ(at90[0].playingHandicap, 9);
    EXPECT_EQ(at90[0].courseHandicap, 10);
    const StablefordResult r = rankStableford(at90, course, {}, Net, false);
    EXPECT_EQ(r.lines[0].card.total, 38);

    // 80 %, the single allowance: none on 8 (index 9) either.
    LeagueSettings league = readLeagueSettings(n.s.settings);
    league.AllowancePercent = 80;
    writeLeagueSettings(n.s.settings, league);
    ASSERT_EQ(n.runSelection(Stableford, Net, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(n.captionsShown, (Lines{"Net Sort -  Stableford  Individual at 80%"}));
    EXPECT_EQ(n.rows(0, 1), (Lines{"GR|NT|PLAYER|GRS|PH|PTS", "|1| ADAMS, JOHN|82|8 (10)|37"}));
    ASSERT_EQ(n.runSelection(Stableford, Net, Individual, Output::Print), RunEnd::Printed);
    const Lines printed = n.printout.textLines();
    EXPECT_EQ(printed[0], "  PARVANE ~ BY BRACKWELL STABLEFORD  INDIVIDUAL AT 80%  07-04-1999");
    EXPECT_EQ(printed[1], "   GR  NT  NAME                                                     GRS PH PTS");
    EXPECT_EQ(printed[3], "        1  ADAMS, JOHN                                              CH: 10");
}

TEST(StablefordEngine, GroupTotalsAddTheBestScoresOfEachHole) {
    Night n;
    n.add("GRAY, AMY", 2, allHoles(4), 0);  // 2 points on a par 4, 3 on a par 5, 1 on a par 3
    ASSERT_EQ(n.runSelection(Stableford, Gross, GroupTotals, Output::Display), RunEnd::Shown);
    EXPECT_EQ(n.captionsShown, (Lines{"Gross Sort - Stableford Group Total Best 2 "}));
    // Group 2: the two cards on every hole, BAKER's 36 and GRAY's 37; EVANS's total alone
    // scores nothing. Group 1: ADAMS alone (the nine adds nothing, FOX is not in play): 29.
    EXPECT_EQ(n.rows(1, 10),
              (Lines{"||BAKER, TOM|73||36", "||EVANS, RAY|80||", "||GRAY, AMY|72||37",
                     "1||SUMMARY GROUP 2   CARDS: 2|||73", "|||||", "||ADAMS, JOHN|82||29",
                     "||DAVIS, ED|37||18", "||FOX, AL|||", "2||SUMMARY GROUP 1   CARDS: 1|||29", "|||||"}));

    ASSERT_EQ(n.runSelection(Stableford, Gross, GroupTotals, Output::Print), RunEnd::Printed);
    const Lines printed = n.printout.textLines();
    ASSERT_GE(printed.size(), 9u);
    EXPECT_EQ(printed[0], " PARVANE ~ BY BRACKWELL STABLEFORD GROUP TOTAL BEST 2   07-04-1999");
    EXPECT_EQ(printed[6], "   2 SUMMARY   4  5  4  3  5  4  4  3  5  4  4  5  3  4  4  5  3  4         73");
    EXPECT_EQ(printed[7], "      PLACE: 1   CARDS: 2   BEST 2 ON EACH HOLE");
}

// The season holds strokes only: a Stableford season ranks them as the Standard season does.
TEST(StablefordEngine, TheSeasonIsRankedOnItsStrokesUnderStablefordWords) {
    for (Grouping g : {MultipleRounds, SeasonPoints}) {
        Night n;
        for (int r : {1, 2}) {
            PlayerRecord p = n.record(r);
            p.SeasonGross[0] = r == 1 ? 80 : 75;
            p.SeasonNet[0] = r == 1 ? 70 : 75;
            p.SeasonGrossTotal = p.SeasonGross[0];
            p.SeasonNetTotal = p.SeasonNet[0];
            n.write(r, p);
        }
        ASSERT_EQ(n.runSelection(Standard, Net, g, Output::Display), RunEnd::Shown);
        const Lines standard = n.rows(0, 3);
        ASSERT_EQ(n.runSelection(ModifiedStableford, Net, g, Output::Display), RunEnd::Shown);
        EXPECT_EQ(n.rows(0, 3), standard);
        EXPECT_EQ(n.captionsShown.back(), g == MultipleRounds
                                              ? "Net Sort -  Modified Stableford Stroke Totals  Season "
                                              : "Net Sort -  Modified Stableford Strokes  Season Points ");
        EXPECT_NE(standard[1].find("ADAMS"), std::string::npos);
    }
}

// Records no window writes still rank or stand aside, on every output of every cell.
TEST(StablefordEngine, SurvivesHostileRecords) {
    Competition c;
    c.setCourse(kOakHillPars);
    c.add("NINETY-NINES", 1, allHoles(99), 500);
    c.add("FAR GROUP", 32000, kOakHillPars, -40);
    const int nan = c.add("NAN TOTAL", 1, kOakHillPars, 0);
    PlayerRecord p = c.record(nan);
    p.GrossTotal = std::numeric_limits<double>::quiet_NaN();
    c.write(nan, p);
    const int zeros = c.add("ZEROS", -3, kOakHillPars, 0);
    p = c.record(zeros);
    p.HoleScores.fill(-32768);
    c.write(zeros, p);
    for (Format f : {Stableford, ModifiedStableford})
        for (Basis b : {Gross, Net})
            for (Grouping g : {Individual, GroupTotals, WithinGroups, MultipleRounds, SeasonPoints})
                for (Output out : {Output::Display, Output::Print})
                    EXPECT_NE(c.runSelection(f, b, g, out), RunEnd::NotAvailable);
    // The 99s earn nothing even with 27 strokes a hole, nor do pars with a plus 40 giving two or
    // three back on every hole: level, and nothing parts them. Negative holes are no holes.
    ASSERT_EQ(c.runSelection(Stableford, Net, Individual, Output::Display), RunEnd::Shown);
    EXPECT_EQ(c.rows(1, 4), (Lines{"|T1| NINETY-NINES|1782|500|0", "|T1| FAR GROUP|73|+40|0",
                                   "||Not ranked: total only \x97 1 player|||", "|| ZEROS|||"}));
}

}  // namespace
}  // namespace parvane::test
