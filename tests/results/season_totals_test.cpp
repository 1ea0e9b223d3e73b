#include "results/season_totals.h"

#include <gtest/gtest.h>

#include <limits>

#include "results/engine_roster.h"
#include "results/result_grid.h"

namespace parvane::test {
namespace {

constexpr int Standard = 1;
constexpr int Callaway = 2;
constexpr int Quota = 4;
constexpr int HiddenHole = 5;
constexpr int Gross = 1;
constexpr int Net = 2;

// Season figures of four players, in file order: A, B, C (not in play), D (no games yet).
Roster season() {
    Roster r;
    for (const char* name : {"A", "B", "C", "D"}) r.add(name, 1, Holes{}, 0, {}, std::string(name) != "C");
    auto& p = r.players;
    p[0].SeasonGrossTotal = 160.4;  // rounds to 160
    p[0].SeasonNetTotal = 150;
    p[1].SeasonGrossTotal = 84.5;  // a half goes to the even 84: missed a game, ranks first
    p[1].SeasonNetTotal = 160;
    p[2].SeasonGrossTotal = 160;
    p[2].SeasonNetTotal = 150;
    p[0].SeasonCallawayTotal = 140;
    p[1].SeasonCallawayTotal = 141;
    p[2].SeasonCallawayTotal = 139;
    p[0].SeasonQuotaGrossTotal = 30;
    p[1].SeasonQuotaGrossTotal = 36;
    p[2].SeasonQuotaGrossTotal = 30;
    p[3].SeasonQuotaGrossTotal = -2;
    p[0].SeasonQuotaNetTotal = 5;
    p[1].SeasonQuotaNetTotal = 5;
    p[2].SeasonHiddenHoleTotal = 150;
    p[3].SeasonHiddenHoleTotal = 149;
    return r;
}

struct RankingCase {
    const char* what;
    int type;
    int sort;
    std::string order;  // names by position
    bool netLayout;
    std::vector<int> gross;  // the GRS column figures by position
    std::vector<int> net;
};

class SeasonRanking : public ::testing::TestWithParam<RankingCase> {};

TEST_P(SeasonRanking, RanksTheStoredTotals) {
    const RankingCase& c = GetParam();
    const SeasonResult r = computeSeasonTotals(season().players, c.type, c.sort);
    std::string order;
    std::vector<int> gross, net;
    for (const SeasonLine& l : r.lines) {
        order += l.name.trimmed();
        gross.push_back(l.grossColumn);
        net.push_back(l.netColumn);
        EXPECT_EQ(l.position, static_cast<int>(order.size()));
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(r.netLayout, c.netLayout);
    EXPECT_EQ(gross, c.gross);
    EXPECT_EQ(net, c.net);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SeasonRanking,
    ::testing::Values(
        RankingCase{"standard gross, equal totals in file order",
                    Standard,
                    Gross,
                    "BAC",
                    false,
                    {84, 160, 160},
                    {160, 150, 150}},
        RankingCase{"standard net", Standard, Net, "ACB", true, {160, 160, 84}, {150, 150, 160}},
        RankingCase{
            "callaway on a gross sort ranks net", Callaway, Gross, "CAB", true, {0, 0, 0}, {139, 140, 141}},
        RankingCase{
            "quota highest first, negative left out", Quota, Gross, "BAC", false, {36, 30, 30}, {36, 30, 30}},
        RankingCase{"quota net", Quota, Net, "AB", true, {5, 5}, {5, 5}},
        RankingCase{"hidden hole", HiddenHole, Net, "DC", true, {0, 0}, {149, 150}},
        RankingCase{"match play has no season", 7, Gross, "", false, {}, {}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(SeasonTotals, GrossPrintoutBreaksTheGameLineAfterThirteenValues) {
    Roster r;
    PlayerRecord& anne = r.add("ANNE", 1, Holes{});
    for (std::size_t g = 0; g < 15; ++g) anne.SeasonGross[g] = 80;
    anne.SeasonGrossTotal = 1200;
    anne.SeasonNetTotal = 1100;
    PlayerRecord& bob = r.add("BOB", 1, Holes{});
    bob.SeasonGross[0] = 84.5;  // rounds to 84
    bob.SeasonGross[2] = 85.5;  // rounds to 86; the absent second game prints nothing
    bob.SeasonGrossTotal = 170;
    bob.SeasonNetTotal = 150;
    PlayerRecord& dave = r.add("DAVE", 2, Holes{}, 0, {}, false);
    dave.SeasonGross[0] = 100;
    dave.SeasonGrossTotal = 100;
    dave.SeasonNetTotal = 90;

    Printout p;
    printSeasonTotals(computeSeasonTotals(r.players, Standard, Gross), p, "Oak Hill", "12-20-2026");
    EXPECT_EQ(p.textLines(), (Lines{
                                 "  OAK HILL STANDARD TOTALS  SEASON   12-20-2026",
                                 "   GR  NT  NAME                                                  GRS   NET",
                                 "  --- ---  ----                                                 ----  ----",
                                 "    1      DAVE",
                                 "          100                                                    100    90",
                                 "    2      BOB",
                                 "           84  86                                                170   150",
                                 "    3      ANNE",
                                 "           80  80  80  80  80  80  80  80  80  80  80  80  80",
                                 "           80  80                                               1200  1100",
                             }));
    const Lines marked = markupLines(p);
    EXPECT_EQ(marked[3], "<b>    1</b>      <b>DAVE                       </b>");
    EXPECT_EQ(marked[4].substr(marked[4].size() - 18), "<b>  100    90</b>");
}

TEST(SeasonTotals, NetLayoutInTheGridAndOnPaper) {
    Roster r;
    PlayerRecord& zed = r.add("ZED", 1, Holes{});
    zed.SeasonHiddenHole[0] = 30;
    zed.SeasonHiddenHole[1] = 31;
    zed.SeasonHiddenHoleTotal = 61;
    const SeasonResult result = computeSeasonTotals(r.players, HiddenHole, Gross);

    ResultGrid grid;
    grid.setgrid(1);
    grid.set(2, 2, " STALE");
    writeSeasonGrid(result, grid);
    EXPECT_EQ(grid.caption, "Gross Sort -  Hidden Hole Totals  Season ");
    EXPECT_EQ(grid.cell(1, 0), "");
    EXPECT_EQ(grid.cell(1, 1), "1");
    EXPECT_EQ(grid.cell(1, 2), " ZED" + std::string(24, ' '));
    EXPECT_EQ(grid.cell(1, 3), "0");
    EXPECT_EQ(grid.cell(1, 4), "");
    EXPECT_EQ(grid.cell(1, 5), "61");
    EXPECT_EQ(grid.cell(2, 2), "");

    Printout p;
    printSeasonTotals(result, p, "", "12-20-2026");
    EXPECT_EQ(
        p.textLines(),
        (Lines{"   HIDDEN HOLE TOTALS  SEASON   12-20-2026",
               "   GR  NT  NAME                                                  GRS   NET",
               "  --- ---  ----                                                 ----  ----", "        1  ZED",
               "           30  31                                                       61"}));
}

TEST(SeasonTotals, GarbageSeasonFiguresNeitherCrashNorWrap) {
    Roster r;
    PlayerRecord& nan = r.add("NAN", 1, Holes{});
    nan.SeasonGrossTotal = std::numeric_limits<double>::quiet_NaN();
    nan.SeasonGross.fill(std::numeric_limits<double>::quiet_NaN());
    PlayerRecord& huge = r.add("HUGE", 1, Holes{});
    huge.SeasonGrossTotal = 1e300;
    huge.SeasonNetTotal = -std::numeric_limits<double>::infinity();
    huge.SeasonGross.fill(1e12);
    PlayerRecord& wide = r.add("WIDE", 1, Holes{});
    wide.SeasonGrossTotal = 5;
    for (std::size_t g = 0; g < 26; ++g) wide.SeasonGross[g] = g % 2 ? -3 : 32767;

    const SeasonResult result = computeSeasonTotals(r.players, Standard, Gross);
    ASSERT_EQ(result.lines.size(), 2u);  // NaN rounds to 0: not listed
    EXPECT_EQ(result.lines[0].name.trimmed(), "WIDE");
    EXPECT_EQ(result.lines[0].games, std::vector<std::int16_t>(13, 32767));
    EXPECT_EQ(result.lines[1].grossColumn, 32767);
    EXPECT_EQ(result.lines[1].netColumn, -32768);
    EXPECT_EQ(result.lines[1].games.size(), 26u);
    Printout p;
    printSeasonTotals(result, p, "", "");
    EXPECT_EQ(p.textLines().size(), 3u + 2 + 3);  // WIDE: name and one game line; HUGE: name and two
    ResultGrid grid;
    writeSeasonGrid(result, grid);
    EXPECT_TRUE(computeSeasonTotals({}, Quota, Net).lines.empty());
}

}  // namespace
}  // namespace parvane::test
