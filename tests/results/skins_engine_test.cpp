#include "results/skins_engine.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/callaway.h"
#include "results/engine_table.h"
#include "results/grid_export.h"
#include "results/hidden_hole.h"
#include "results/quota_engine.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

using Lines = std::vector<std::string>;

// scores and inPlay run in parallel: entry i of both belongs to player i, so the two lists need
// the same length.
struct HoleCase {
    const char* what;
    std::vector<int> scores;  // hole 1 of players A, B, C
    std::vector<bool> inPlay;
    std::string winner;  // grid column 2 of row 1, empty for no skin
    std::string score;
};

class SkinOfAHole : public ::testing::TestWithParam<HoleCase> {};

TEST_P(SkinOfAHole, GoesToTheLoneLowestScore) {
    const HoleCase& h = GetParam();
    Competition c;
    c.setCourse(allHoles(4));
    const char* names[] = {"A", "B", "C"};
    for (std::size_t i = 0; i < h.scores.size(); ++i) {
        // Hole 2 makes sure everybody has a round, with scores that never win.
        c.add(names[i], 1, holes({h.scores[i], 9}), 0, h.inPlay[i]);
    }
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Shown);
    EXPECT_EQ(c.grid.cell(1, 2), h.winner.empty() ? "" : " " + h.winner);
    EXPECT_EQ(c.grid.cell(1, 3), h.score);
    EXPECT_EQ(c.grid.cell(1, 0), h.winner.empty() ? "" : "1");
}

// In {0, -3, 6} the 0 and the -3 are lower numbers than 6 but are not scores, so C wins with 6. In
// {19, 20, 32767} A is lowest and alone, yet 19 is already too high for a skin and the row stays
// empty.
INSTANTIATE_TEST_SUITE_P(
    Holes, SkinOfAHole,
    ::testing::Values(HoleCase{"tie at the low voids", {4, 4, 5}, {true, true, true}, "", ""},
                      HoleCase{"a lower score beats an earlier tie", {4, 4, 3}, {true, true, true}, "C", "3"},
                      HoleCase{"not in play never wins", {3, 4, 5}, {false, true, true}, "B", "4"},
                      HoleCase{"not in play never ties", {4, 4, 5}, {false, true, true}, "B", "4"},
                      HoleCase{"unplayed and negative scores", {0, -3, 6}, {true, true, true}, "C", "6"},
                      HoleCase{"19 or more is no skin", {19, 20, 32767}, {true, true, true}, "", ""}),
    caseName);

// Group 1: ANNE and BOB; group 2: CARL; group 3 holds only DAVE, who is not in play.
struct SkinsFixture : Competition {
    // BOB is added after CARL, so the members of group 1 are not neighbours in the file and
    // grouping cannot lean on record order. DAVE has the lowest gross and net on each hole and
    // would take all the skins if his inPlay flag were ignored.
    SkinsFixture() {
        setCourse(allHoles(4));
        addStored("ANNE", 1, {.holes = holes({3, 4, 5}), .netHoles = holes({2, 4, 4})});
        addStored("CARL", 2, {.holes = holes({4, 5, 4}), .netHoles = holes({3, 3, 4})});
        addStored("BOB", 1, {.holes = holes({4, 3, 5}), .netHoles = holes({3, 2, 3})});
        addStored("DAVE", 3, {.holes = holes({2, 2, 2}), .inPlay = false, .netHoles = holes({1, 1, 1})});
    }
};

TEST(Skins, PrintedIndividualLayout) {
    for (Grouping groupMethod : {Individual, GroupTotals, MultipleRounds}) {
        SkinsFixture c;
        c.s.selection.grouping = groupMethod;
        EngineRun run = c.run(Output::Print);
        ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Printed);
        // Hole 1: ANNE 3; hole 2: BOB 3; hole 3: CARL 4 alone.
        EXPECT_EQ(c.printout.textLines(), (Lines{"  PARVANE ~ BY BRACKWELL SKINS INDIVIDUAL  07-04-1999",
                                                 "  HOLE  NAME                                 GRS    NET",
                                                 "  ----  ----                                 ---    ---",
                                                 "    1   ANNE                                  3",
                                                 "    2   BOB                                   3",
                                                 "    3   CARL                                  4"}))
            << number(groupMethod);
    }
}

TEST(Skins, NetWithinGroupsInTheGridWithHoleHeadings) {
    SkinsFixture c;
    c.s.selection.basis = Basis::Net;
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Display);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Shown);

    EXPECT_EQ(c.captionsShown, (Lines{"Net Skins Competition  In Group"}));
    EXPECT_EQ(c.grid.cell(0, 0), "Hl");
    EXPECT_EQ(c.grid.cell(0, 1), "Hl");
    // Group 1 net: hole 1 ANNE 2, hole 2 BOB 2, hole 3 BOB 3. Group 2: CARL takes every hole
    // alone. Group 3 has nobody in play.
    EXPECT_EQ(c.column(1, 1, 9), (Lines{"1", "2", "3", "", "1", "2", "3", "", ""}));
    EXPECT_EQ(c.column(2, 1, 9), (Lines{" ANNE", " BOB", " BOB", "", " CARL", " CARL", " CARL", "", ""}));
    EXPECT_EQ(c.column(5, 1, 9), (Lines{"2", "2", "3", "", "3", "3", "4", "", ""}));
    EXPECT_EQ(c.column(0, 1, 9), Lines(9, ""));
    EXPECT_EQ(c.column(3, 1, 9), Lines(9, ""));
}

TEST(Skins, PrintedWithinGroupsHasOneHeadingAndAGapAfterEachGroup) {
    SkinsFixture c;
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Print);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Printed);
    const Lines lines = c.printout.textLines();
    ASSERT_EQ(lines.size(), 3u + 2 + 1 + 3 + 1 + 1);
    EXPECT_EQ(lines[0], "  PARVANE ~ BY BRACKWELL SKINS IN GROUP  07-04-1999");
    EXPECT_EQ(lines[3], "    1   ANNE                                  3");
    EXPECT_EQ(lines[4], "    2   BOB                                   3");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "    1   CARL                                  4");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[10], "");
}

TEST(Skins, WithinGroupsWithoutGroupsPrintsNothing) {
    Competition c;
    c.setCourse(allHoles(4));
    c.add("NOBODY", 0, allHoles(4), 0);
    c.add("NEGATIVE", -2, allHoles(3), 0);
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Print);
    EXPECT_EQ(runEngine(EngineId::Skins, run), RunEnd::NothingToWrite);
    EXPECT_EQ(c.prints, 0);
}

TEST(Skins, EmptyFileBeeps) {
    Competition c;
    EngineRun run = c.run(Output::Display);
    EXPECT_EQ(runEngine(EngineId::Skins, run), RunEnd::NoRecords);
    EXPECT_EQ(c.beeps, 1);
    EXPECT_TRUE(c.captionsShown.empty());
}

TEST(Skins, LongPrintedListsGoOnToANewPage) {
    Competition c;
    c.setCourse(allHoles(4));
    for (int g = 1; g <= 10; ++g) c.add("G" + std::to_string(g), g, allHoles(4), 0);
    c.s.selection.grouping = Grouping::WithinGroups;
    EngineRun run = c.run(Output::Print);
    ASSERT_EQ(runEngine(EngineId::Skins, run), RunEnd::Printed);
    ASSERT_GE(c.printout.pages().size(), 4u);
    for (const auto& page : c.printout.pages()) {
        ASSERT_FALSE(page.lines.empty());
        EXPECT_LE(page.lines.back().y + c.printout.lineHeight(), Printout::PageHeight);
    }
    EXPECT_EQ(c.printout.pages()[1].lines[0].text(),
              "  HOLE  NAME                                 GRS    NET");
}

}  // namespace
}  // namespace parvane::test

namespace parvane::test {
namespace {

// Records no window would write: every engine of these formats must run over them without
// reading past an array, and players without a real round never show.
TEST(HostileRecords, NoEngineTripsOverThem) {
    Competition c;  // no course attached: the working course is blank
    Holes wild = allHoles(32767);
    wild[0] = -32768;
    wild[17] = -1;
    c.addStored("WILD", 30000, {.holes = wild, .netHoles = wild});
    c.addStored("NEGATIVE GROUP", -7, {.holes = allHoles(-5), .netHoles = allHoles(-5)});
    const int nan = c.addStored("NAN", 1, {.holes = allHoles(4), .netHoles = allHoles(4)});
    PlayerRecord p = c.record(nan);
    p.GrossTotal = std::numeric_limits<double>::quiet_NaN();
    p.NetTotal = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(c.s.competitionFile.write(nan, p));
    c.addStored("PLAIN", 2, {.holes = allHoles(4), .netHoles = allHoles(4)});
    c.s.settings.HiddenHoles = {-1, 0, 19, 32767, 18, 1};
    c.s.settings.HandicapMultiplier = std::numeric_limits<float>::quiet_NaN();

    EXPECT_FALSE(calccallaway(c.select(Callaway, Net, Individual)).empty());
    EXPECT_FALSE(calchidden(c.select(HiddenHole, Net, Individual)).empty());
    for (Basis sort : {Gross, Net})
        for (Grouping group : {Individual, GroupTotals, WithinGroups})
            for (Output out : {Output::Display, Output::Print}) {
                c.s.selection.basis = sort;
                c.s.selection.grouping = group;
                EngineRun run = c.run(out);
                // Whatever ends each run, none may crash or store what it should not.
                static_cast<void>(runEngine(EngineId::Skins, run));
                static_cast<void>(runEngine(EngineId::QuotaIndividual, run));
                static_cast<void>(runEngine(EngineId::QuotaGroupTotals, run));
            }
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(c.record(n).HiddenHoleHandicap, 0) << n;
    // The last run printed net quota group totals: NAN has no round, so its group 1 totals
    // nothing and is not listed.
    for (const std::string& line : c.printout.textLines())
        EXPECT_EQ(line.find("NAN "), std::string::npos) << line;
}

}  // namespace
}  // namespace parvane::test

namespace parvane::test {
namespace {

// A game of cards A, B, C on the holes given (a hole 0 is not played by that player).
struct CarryCase {
    const char* what;
    std::vector<std::vector<int>> cards;
    SkinsRules rules;
    // Holes won as "hole:winner:skins:cents"; winners as "name:skins:cents".
    Lines skins;
    Lines winners;
    int leftover = 0;
    std::int64_t unpaid = 0;
};

std::string skinText(const Skin& k) {
    return std::to_string(k.hole) + ":" + k.winner.trimmed() + ":" + std::to_string(k.skins) + ":" +
           std::to_string(k.money);
}

class CarryOver : public ::testing::TestWithParam<CarryCase> {};

TEST_P(CarryOver, PaysTheWorkedExample) {
    const CarryCase& t = GetParam();
    std::vector<SkinsCard> cards;
    const char* names[] = {"A", "B", "C"};
    std::vector<int> members;
    for (std::size_t i = 0; i < t.cards.size(); ++i) {
        SkinsCard c;
        c.name.set(names[i]);
        for (std::size_t h = 0; h < t.cards[i].size(); ++h)
            c.scores[h] = c.played[h] = static_cast<std::int16_t>(t.cards[i][h]);
        cards.push_back(c);
        members.push_back(static_cast<int>(i));
    }
    const SkinsPlay p = playSkins(cards, members, t.rules);
    Lines skins, winners;
    std::int64_t paid = p.game.unpaid;
    for (const Skin& k : p.skins) skins.push_back(skinText(k));
    for (const SkinsWinner& w : p.game.winners) {
        winners.push_back(w.name.trimmed() + ":" + std::to_string(w.skins) + ":" + std::to_string(w.money));
        paid += w.money;
    }
    EXPECT_EQ(skins, t.skins);
    EXPECT_EQ(winners, t.winners);
    EXPECT_EQ(p.game.leftover, t.leftover);
    EXPECT_EQ(p.game.unpaid, t.unpaid);
    // Every cent of the pot is accounted for, but for leftover skins lost with nobody to pay.
    if (t.rules.entryCents > 0) {
        EXPECT_EQ(paid, p.game.pot);
    }
}

constexpr SkinsRules kCarry{.carryOver = true, .splitLeftover = false, .entryCents = 1000};
constexpr SkinsRules kCarrySplit{.carryOver = true, .splitLeftover = true, .entryCents = 1000};

INSTANTIATE_TEST_SUITE_P(
    Games, CarryOver,
    ::testing::Values(
        // Holes 1 to 4 tied; C wins hole 5 alone with five skins, A hole 6: $30 in six $5 skins.
        CarryCase{"four tied holes carry to the fifth",
                  {{4, 3, 5, 4, 5, 3}, {4, 3, 5, 4, 5, 4}, {5, 4, 5, 4, 4, 4}},
                  kCarry,
                  {"5:C:5:2500", "6:A:1:500"},
                  {"C:5:2500", "A:1:500"}},
        // Today's skins: the tied holes are void and the two won share the pot.
        CarryCase{"without carry-over a tie wins nothing",
                  {{4, 3, 5, 4, 5, 3}, {4, 3, 5, 4, 5, 4}, {5, 4, 5, 4, 4, 4}},
                  {.carryOver = false, .splitLeftover = true, .entryCents = 1000},
                  {"5:C:1:1500", "6:A:1:1500"},
                  {"C:1:1500", "A:1:1500"}},
        // A 1, B 2 and 3, holes 4 and 5 tied: the two carried skins are lost, the three won
        // share $30 ...
        CarryCase{"leftover lost",
                  {{3, 5, 5, 4, 4}, {4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}},
                  kCarry,
                  {"1:A:1:1000", "2:B:1:1000", "3:B:1:1000"},
                  {"B:2:2000", "A:1:1000"},
                  2},
        // ... or the pot is cut into five $6 skins and the two left ($12) go $6 to each winner.
        CarryCase{"leftover split",
                  {{3, 5, 5, 4, 4}, {4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}},
                  kCarrySplit,
                  {"1:A:1:600", "2:B:1:600", "3:B:1:600"},
                  {"B:2:1800", "A:1:1200"},
                  2},
        // Two players at $5 and three skins: $3.34, $3.33, $3.33, the odd cent to hole 1.
        CarryCase{"an odd cent goes to the first skin",
                  {{3, 5, 3}, {4, 4, 4}},
                  {.carryOver = true, .splitLeftover = false, .entryCents = 500},
                  {"1:A:1:334", "2:B:1:333", "3:A:1:333"},
                  {"A:2:667", "B:1:333"}},
        CarryCase{"nobody wins: the pot stays unpaid", {{4, 4}, {4, 4}}, kCarrySplit, {}, {}, 2, 2000},
        // A hole nobody played (hole 2) is no skin and carries nothing.
        CarryCase{"an unplayed hole is not in the game",
                  {{4, 0, 4, 3}, {4, 0, 4, 4}},
                  {.carryOver = true, .splitLeftover = false, .entryCents = 0},
                  {"4:A:3:0"},
                  {"A:3:0"}}),
    caseName);

RosterPlayer player(const char* name, const Holes& gross, const Holes& net = {}, int group = 1) {
    RosterPlayer p;
    p.name.set(name);
    p.inPlay = true;
    p.group = static_cast<std::int16_t>(group);
    p.holes = gross;
    p.netHoles = net;
    return p;
}

TEST(Skins, NetSkinsTakeAtMostOneStrokeAHole) {
    const Holes gross = holes({5, 4, 5, 4});
    const Holes net = holes({3, 3, 5, 6});  // two strokes, one, none, a plus handicap's two back
    EXPECT_EQ(oneStrokeNets(gross, net), holes({4, 3, 5, 6}));

    // ANNE gets two strokes on hole 1 (5 net 3), BOB none (4): capped, they tie at 4 and the
    // skin carries to hole 2, which BOB wins with two skins.
    const std::vector<RosterPlayer> field = {player("ANNE", holes({5, 5}), holes({3, 5})),
                                             player("BOB", holes({4, 4}), holes({4, 4}))};
    for (bool capped : {false, true}) {
        LeagueOptions o;
        o.SkinsCarryOver = true;
        o.NetSkinsOneStroke = capped;
        const SkinsResult r = skinsOf(field, 1, false, false, o);
        Lines skins;
        for (const Skin& k : r.tables[0]) skins.push_back(skinText(k));
        const Lines expected = capped ? Lines{"2:BOB:2:0"} : Lines{"1:ANNE:1:0", "2:BOB:1:0"};
        EXPECT_EQ(skins, expected) << capped;
        EXPECT_EQ(r.oneStroke, capped);
        // Gross skins take no stroke: BOB's 4s win both holes.
        EXPECT_EQ(skinsOf(field, 1, true, false, o).tables[0].size(), 2u);
    }
}

// Three players at $10 with carry-over: ANNE wins hole 1, holes 2 and 3 tie, CARL wins hole 4
// with three skins; holes 5 and 6 tie and their two skins are split.
SkinsResult moneyGame() {
    LeagueOptions o;
    o.SkinsCarryOver = true;
    o.SkinsSplitLeftover = true;
    o.SkinsEntryCents = 1000;
    return skinsOf({player("ANNE", holes({3, 4, 4, 5, 4, 4})), player("BOB", holes({4, 4, 4, 5, 4, 4})),
                    player("CARL", holes({5, 4, 4, 4, 5, 5}))},
                   1, true, false, o);
}

TEST(Skins, CarryOverForMoneyPrintsSkinsMoneyAndThePot) {
    const SkinsResult r = moneyGame();
    EXPECT_EQ(skinsHeading(r), " SKINS Individual CARRY-OVER");
    EXPECT_EQ(skinsColumns(r.counted()).lines(),
              (Lines{"  HOLE  NAME                                 GRS    NET  SKINS       MONEY",
                     "  ----  ----                                 ---    ---  -----       -----"}));
    Printout p;
    printSkins(r, p);
    // $30 in six skins of $5: ANNE's one and her half of the leftover $10, CARL's three and
    // his half.
    EXPECT_EQ(p.textLines(),
              (Lines{"    1   ANNE                                  3              1       $5.00",
                     "    4   CARL                                  4              3      $15.00",
                     "  TOTAL CARL                                                 3      $20.00",
                     "  TOTAL ANNE                                                 1      $10.00",
                     "  Skins: pot $30.00 (3 players)", "  Skins: 2 carried at the end, split $10.00"}));
}

TEST(Skins, CarryOverForMoneyInTheGridAndItsExport) {
    const SkinsResult r = moneyGame();
    EXPECT_EQ(skinsCaption(r), "Gross Skins Competition  Individual  Carry-Over");
    ResultGrid grid;
    grid.setgrid(3);
    writeSkinsGrid(r, grid);
    EXPECT_EQ(grid.cell(0, 6), "SKINS");
    EXPECT_EQ(grid.cell(0, 7), "MONEY");
    Lines skins, money;
    for (int row = 1; row <= 4; ++row) {
        skins.push_back(grid.cell(row, 6));
        money.push_back(grid.cell(row, 7));
    }
    EXPECT_EQ(skins, (Lines{"1", "3", "3", "1"}));
    EXPECT_EQ(money, (Lines{"$5.00", "$15.00", "$20.00", "$10.00"}));
    EXPECT_EQ(grid.cell(3, 2), " CARL (total)");

    const ExportTable t = gridExportTable(grid);
    EXPECT_EQ(t.headings, (Lines{"Hole", "Player", "Gross", "Skins", "Money"}));
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[1], (CsvRow{"4", "CARL", "4", "3", "$15.00"}));
    EXPECT_TRUE(t.titles[4]);
    EXPECT_EQ(t.rows[4][0], "Skins: pot $30.00 (3 players)");
}

TEST(Skins, AGameNobodyWinsSaysThePotIsNotPaid) {
    LeagueOptions o;
    o.SkinsCarryOver = true;
    o.SkinsEntryCents = 500;
    const SkinsResult r =
        skinsOf({player("ANNE", holes({4, 4})), player("BOB", holes({4, 4}))}, 1, true, false, o);
    EXPECT_EQ(skinsGameNotes(r, r.games[0]),
              (Lines{"Skins: pot $10.00 (2 players)", "Skins: none won, $10.00 not paid"}));
}

}  // namespace
}  // namespace parvane::test
