#include "results/payout_sheet.h"

#include <gtest/gtest.h>

#include <map>

#include "report/printout.h"
#include "results/engine_dispatch.h"
#include "results/results_fixture.h"

namespace parvane::test {
namespace {

RosterPlayer player(int record, const char* name, bool inPlay = true) {
    RosterPlayer p;
    p.record = record;
    p.name.set(name);
    p.inPlay = inPlay;
    return p;
}

// Five players at $10 for the purse (50 / 30 / 20 % of $50) and $2 for the skins: ANNE wins,
// BOB and CARL tie for 2nd, DAVE takes two skins and ANNE one; FRED is not in play.
struct NightFixture {
    std::vector<RosterPlayer> players = {player(1, "ANNE"), player(2, "BOB"), player(3, "CARL"),
                                         player(4, "DAVE"), player(5, "EVE"), player(6, "FRED", false)};
    PurseRankings rankings = {
        {{1, {1, false}}, {3, {2, true}}, {2, {2, true}}, {4, {4, false}}, {5, {5, false}}}};
    SkinsResult skins;
    LeagueOptions o;

    NightFixture() {
        o.EntryCents = 1000;
        o.SkinsEntryCents = 200;
        skins.forMoney = true;
        SkinsGame g;
        g.players = 5;
        g.pot = 1000;
        g.winners = {{4, {}, 2, 667}, {1, {}, 1, 333}};
        skins.games.push_back(g);
    }
    PayoutSheet sheet() const { return payoutSheet(players, rankings, &skins, o); }
};

TEST(PayoutSheet, EveryPlayerInPlayWithHisPurseAndSkins) {
    NightFixture n;
    const PayoutSheet s = n.sheet();
    // ANNE: $25 for 1st and $3.33 of skins. BOB and CARL split $15 + $10 and stand by name.
    // DAVE's skins.
    Lines lines;
    for (const PayoutLine& l : s.lines)
        lines.push_back(l.name + " " + std::to_string(l.place) + (l.shared ? "T" : "") + " " +
                        std::to_string(l.purse) + " " + std::to_string(l.skins) + " " +
                        std::to_string(l.skinsMoney) + " " + std::to_string(l.total()));
    EXPECT_EQ(lines, (Lines{"ANNE 1 2500 1 333 2833", "BOB 2T 1250 0 0 1250", "CARL 2T 1250 0 0 1250",
                            "DAVE 4 0 2 667 667", "EVE 5 0 0 0 0"}));
    EXPECT_EQ(s.purse, 5000);
    EXPECT_EQ(s.pursePaid, 5000);
    EXPECT_EQ(s.skinsPot, 1000);
    EXPECT_EQ(s.skinsPaid, 1000);
}

TEST(PayoutSheet, PrintedWithTotalsAndWhatWasNotPaid) {
    NightFixture n;
    n.o.Payouts = {50, 30};  // the league keeps 20 %
    PayoutSheet s = n.sheet();
    s.rankingWords = "Net Standard Individual";
    s.skinsWords = "Net Skins";
    Printout p;
    printPayoutSheet(s, p);
    EXPECT_EQ(payoutColumns().lines()[0],
              "  PLACE  NAME                             PURSE  SKINS  SKINS WON     TOTAL");
    EXPECT_EQ(
        p.textLines(),
        (Lines{"     1   ANNE                            $25.00      1      $3.33    $28.33",
               "     2=  BOB                              $7.50      0      $0.00     $7.50",
               "     2=  CARL                             $7.50      0      $0.00     $7.50",
               "     4   DAVE                             $0.00      2      $6.67     $6.67",
               "     5   EVE                              $0.00      0      $0.00     $0.00",
               "         Paid places: 1st $25.00, 2nd $15.00", "",
               "         TOTAL PAID                      $40.00      3     $10.00    $50.00",
               "  Purse on the Net Standard Individual ranking: 5 entries, $50.00",
               "  Purse paid $40.00, not paid $10.00", "  Skins on the Net Skins: pot $10.00, paid $10.00"}));
}

TEST(PayoutSheet, CsvAndPageCarryTheSameTable) {
    NightFixture n;
    n.o.CurrencySymbol = "\xE2\x82\xAC";  // the euro sign, as the league's texts keep it
    PayoutSheet s = n.sheet();
    s.rankingWords = "Gross Standard Individual";
    const HtmlTable t = payoutTable(s);
    EXPECT_EQ(t.headings, (Lines{"Place", "Player", "Purse", "Skins", "Skins Money", "Total"}));
    // Five players, their paid places, the totals and three notes.
    ASSERT_EQ(t.rows.size(), 5u + 1 + 1 + 3);
    const std::string euro = "\xE2\x82\xAC";
    EXPECT_EQ(t.rows[2], (Lines{"T2", "CARL", euro + "12.50", "0", euro + "0.00", euro + "12.50"}));
    EXPECT_TRUE(t.titles[5]);
    EXPECT_EQ(t.rows[5][0],
              "Paid places: 1st " + euro + "25.00, 2nd " + euro + "15.00, 3rd " + euro + "10.00");
    EXPECT_EQ(t.rows[6][1], "Total paid");
    EXPECT_TRUE(t.totals[6]);
    EXPECT_TRUE(t.titles[7]);
    const std::string csv = payoutCsv(s, "Thursday League").text();
    EXPECT_NE(csv.find("Thursday League"), std::string::npos);
    EXPECT_NE(csv.find("T2,CARL,\xE2\x82\xAC"
                       "12.50,0,\xE2\x82\xAC"
                       "0.00,\xE2\x82\xAC"
                       "12.50"),
              std::string::npos);
}

TEST(PayoutSheet, EachRankingPaysItsOwnPurse) {
    // Within groups: two groups of two at $10, each paying 50 / 30 / 20 % of its own $20.
    LeagueOptions o;
    o.EntryCents = 1000;
    // Group 2's places run on from group 1's, as the result numbers them, and are paid from
    // its own 1st. E played no card that ranks: on the sheet under a title of his own.
    const std::vector<RosterPlayer> players = {player(5, "E"), player(4, "D"), player(3, "C"), player(2, "B"),
                                               player(1, "A")};
    const PurseRankings rankings = {{{1, {1, false}}, {2, {2, false}}}, {{4, {3, true}}, {3, {3, true}}}};
    const PayoutSheet s = payoutSheet(players, rankings, nullptr, o, {"Group 1", "Group 2"});
    Lines lines;
    for (const PayoutLine& l : s.lines)
        lines.push_back(l.name + " " + std::to_string(l.place) + " " + std::to_string(l.purse));
    EXPECT_EQ(lines, (Lines{"A 1 1000", "B 2 600", "C 1 800", "D 1 800", "E 0 0"}));
    EXPECT_EQ(s.titles, (Lines{"Group 1", "Group 2", NoPlaceTitle}));
    EXPECT_EQ(s.purse, 4000);
    EXPECT_EQ(s.pursePaid, 3200);

    const HtmlTable t = payoutTable(s);
    Lines cells;
    for (std::size_t k = 0; k < t.rows.size(); ++k)
        cells.push_back(t.titles[k] ? "# " + t.rows[k][0] : t.rows[k][1]);
    // Each group's paid places are those of its own $20 purse.
    const std::string paid = "# Paid places: 1st $10.00, 2nd $6.00, 3rd $4.00";
    EXPECT_EQ(cells, (Lines{"# Group 1", "A", "B", paid, "# Group 2", "C", "D", paid, "# No place", "E",
                            "Total paid", "# Purse on the  ranking: 4 entries, $40.00",
                            "# Purse paid $32.00, not paid $8.00"}));
}

TEST(PayoutSheet, TheNightPaysOnTheRankingOfTheResultShown) {
    using enum Format;
    EXPECT_EQ(purseSelection({Callaway, Net, Individual}), (Selection{Callaway, Net, Individual}));
    EXPECT_EQ(purseSelection({QuotaPoints, Gross, WithinGroups}),
              (Selection{QuotaPoints, Gross, WithinGroups}));
    EXPECT_EQ(purseSelection({Skins, Net, GroupTotals}), (Selection{Standard, Net, Individual}));
    EXPECT_EQ(purseSelection({BestBall, Gross, WithinGroups}), (Selection{Standard, Gross, WithinGroups}));
    EXPECT_EQ(purseSelection({Standard, Gross, MultipleRounds}), (Selection{Standard, Gross, Individual}));

    // On the file: BOB's 70 beats ANNE's 72; CARL is not in play and is not on the sheet.
    for (Format f : {Standard, QuotaPoints}) {
        Competition c;
        c.setCourse(allHoles(4));
        c.add("ANNE", 1, allHoles(4), 0);
        Holes bob = allHoles(4);
        bob[0] = 2;
        bob[1] = 2;
        c.add("BOB", 1, bob, 0);
        c.add("CARL", 1, allHoles(3), 0, false);
        const PayoutSheet s = nightPayoutSheet(c.s, {f, Gross, Individual});
        ASSERT_EQ(s.lines.size(), 2u);
        EXPECT_EQ(s.lines[0].name, "BOB");
        EXPECT_EQ(s.lines[0].place, 1);
        EXPECT_EQ(s.lines[1].name, "ANNE");
        EXPECT_EQ(s.lines[1].place, 2);
        EXPECT_EQ(s.rankingWords, "Gross " + competitionName(f) + " Individual");
        EXPECT_EQ(s.skinsWords, "Gross Skins");
    }

    // Within groups each group is a ranking of its own, headed by its group.
    Competition c;
    c.setCourse(allHoles(4));
    c.add("ANNE", 2, allHoles(4), 0);
    c.add("BOB", 1, allHoles(4), 0);
    c.add("CARL", 2, allHoles(3), 0);
    const PayoutSheet s = nightPayoutSheet(c.s, {Standard, Net, WithinGroups});
    EXPECT_EQ(s.titles, (Lines{"Group 1", "Group 2", ""}));
    Lines lines;
    for (const PayoutLine& l : s.lines)
        lines.push_back(l.name + " " + std::to_string(l.ranking) + ":" + std::to_string(l.place));
    EXPECT_EQ(lines, (Lines{"BOB 0:1", "CARL 1:1", "ANNE 1:2"}));
}

}  // namespace
}  // namespace parvane::test
