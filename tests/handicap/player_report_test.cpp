#include "handicap/player_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "report/printout.h"
#include "storage/session.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kTitle = "     Parvane ~ By Brackwell            07-04-1999";

struct Round {
    const char* date;
    float differ;
    int fairways = 0;
    int putts = 0;
};

class PlayerReportTest : public ::testing::Test {
protected:
    PlayerReportTest() { statistics(false); }

    // The setting lives in the settings file, which the banner reads again.
    void statistics(bool on) {
        s.settings.AllowStatistics.set(on ? "Y" : "N");
        ASSERT_TRUE(s.writeSettings());
    }

    int addPlayer(const char* name, const std::vector<Round>& rounds, int games = 0, float index = 0,
                  int ch = 0, int esc = 0) {
        return league.append(player(name, rounds, games, index, ch, esc));
    }
    static PlayerRecord player(const char* name, const std::vector<Round>& rounds, int games = 0,
                               float index = 0, int ch = 0, int esc = 0) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        for (std::size_t i = 0; i < rounds.size(); ++i) {
            p.RoundScores[i] = 90;
            p.RoundDates[i].set(rounds[i].date);
            p.RoundDifferentials[i] = rounds[i].differ;
            p.RoundFairways[i] = static_cast<std::int16_t>(rounds[i].fairways);
            p.RoundPutts[i] = static_cast<std::int16_t>(rounds[i].putts);
        }
        p.GamesPlayed = static_cast<std::int16_t>(games);
        p.HandicapIndex = index;
        p.CourseHandicap = static_cast<std::int16_t>(ch);
        p.EscLimit = static_cast<std::int16_t>(esc);
        return p;
    }

    // BROWN: six rounds, one without a differential, with the figures of the worked example.
    int addBrown() {
        return addPlayer("BROWN",
                         {{"06-24-26", 18.8f, 7, 31},
                          {"06-17-26", 9.0f, 0, 30},
                          {"06-10-26", 0.0f, 10, 0},
                          {"06-03-26", 21.5f, 5, 33},
                          {"05-27-26", 12.4f, 6, 29},
                          {"05-20-26", 0.4f, 8, 32}},
                         12, 11.8f, 13, 7);
    }

    Lines report(int record, double lineHeight = 1.1) {
        out = Printout(lineHeight);
        printed = printPlayerReport(out, s, record);
        return out.textLines();
    }

    test::LeagueFile league{{.today = Date{1999, 7, 4}}};
    Session& s = league.session;
    Printout out;
    int printed = 0;
};

const Lines kBrownBlock = {
    "     BROWN                      ESC: 7  GAMES: 12 HCINDEX: 11.8   HCAP: 13",
    "",
    "     06-24-2026  18.8   06-17-2026   9.0   06-10-2026         06-03-2026  21.5",
    "     05-27-2026  12.4   05-20-2026    .4",
    "",
    "",
    "",
    "",
};

TEST_F(PlayerReportTest, OnePlayerWithSixRoundsWithoutStatistics) {
    const int n = addBrown();
    Lines expected{kTitle};
    expected.insert(expected.end(), kBrownBlock.begin(), kBrownBlock.end());
    EXPECT_EQ(report(n), expected);
    EXPECT_EQ(printed, 1);

    const auto& lines = out.pages().at(0).lines;
    EXPECT_EQ(lines[0].markup(), "<b>" + kTitle + "</b>");
    EXPECT_EQ(lines[1].markup(), "<b>" + kBrownBlock[0] + "</b>");
    // The line after the player line holds one blank; the history lines are full width, each
    // group closed by its blank mark, and never bold.
    EXPECT_EQ(lines[2].markup(), " ");
    // Every date in ten characters, as the shown style writes them.
    EXPECT_EQ(lines[4].markup(), "     05-27-2026  12.4   05-20-2026    .4" + std::string(39, ' '));
    EXPECT_EQ(lines[5].markup(), std::string(79, ' '));
}

TEST_F(PlayerReportTest, StatisticsBlocksFollowTheHistoryWhenAllowed) {
    statistics(true);
    const int n = addBrown();
    const Lines lines = report(n);
    const Lines expected = {
        kTitle,
        kBrownBlock[0],
        kBrownBlock[1],
        kBrownBlock[2],
        kBrownBlock[3],
        "",
        "",
        "",
        "",
        "     FAIRWAYS HIT",
        "       7    10  5  6  8",
        // No sand saves and no greens were entered: no heading over an empty row.
        "     PUTTS",
        "      31 30    33 29 32",
        "",
    };
    EXPECT_EQ(lines, expected);
    const auto& printedLines = out.pages().at(0).lines;
    EXPECT_EQ(printedLines[9].markup(), "<b>     FAIRWAYS HIT</b>");
    EXPECT_EQ(printedLines[12].markup(),
              "      31 30    33 29 32" + std::string(43, ' '));  // 5 + 20 x 3 + a blank
}

// A player without any statistic gets the history alone, as with statistics off: sixty such
// players no longer print thirty pages of empty headings.
TEST_F(PlayerReportTest, APlayerWithoutStatisticsPrintsNoStatisticsHeadings) {
    statistics(true);
    const Lines lines = report(addPlayer("GREEN", {{"06-24-26", 15.4f, 0, 0}}, 1));
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("FAIRWAYS"), std::string::npos) << l;
        EXPECT_EQ(l.find("PUTTS"), std::string::npos) << l;
    }
    EXPECT_EQ(lines.back(), "");
}

TEST_F(PlayerReportTest, ZerosPrintAsBlanksAndUnwrittenDatesAsBlanks) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("NEWBIE");
    p.RoundDates[0].set("07-01-26");
    p.RoundDates[1].zero();  // never written: zero bytes
    p.RoundDates[2].bytes = {'0', '7', 0x01, '0', '1', 0x1f, '2', '6'};
    EXPECT_EQ(reportPlayerLine(p),
              "     NEWBIE                     ESC: 0  GAMES:    HCINDEX:        HCAP:   ");
    EXPECT_EQ(reportHistoryLine(p, 1),
              "     07-01-2026                            07 01 26                            ");

    // A negative limit keeps its sign in place of the blank; a limit from 10 on takes three
    // places. A plus index and course handicap print with a plus, as on a handicap card.
    p.EscLimit = -1;
    p.GamesPlayed = 3;
    p.CourseHandicap = -3;
    p.HandicapIndex = -2.0f;
    EXPECT_EQ(reportPlayerLine(p),
              "     NEWBIE                     ESC:-1  GAMES:  3 HCINDEX: +2.0   HCAP: +3");
    p.HandicapIndex = -0.4f;
    EXPECT_EQ(reportPlayerLine(p).substr(49), " HCINDEX:  +.4   HCAP: +3");
    // Under WHS the hole cap is net double bogey, not an ESC limit.
    EXPECT_EQ(reportPlayerLine(p, HandicapMethod::Whs),
              "     NEWBIE                     NDB     GAMES:  3 HCINDEX:  +.4   HCAP: +3");
    // A scratch index prints as 0.0; a player without one prints blanks.
    p.HandicapIndex = 0;
    p.CourseHandicap = 0;
    setScratchIndexMark(p, true);
    EXPECT_EQ(reportPlayerLine(p).substr(49), " HCINDEX:  0.0   HCAP:   ");
    p.EscLimit = 10;
    EXPECT_EQ(reportPlayerLine(p).substr(32, 7), "ESC: 10");

    // Out-of-range history lines and damaged differentials print nothing but blanks.
    EXPECT_EQ(reportHistoryLine(p, 0), "     ");
    EXPECT_EQ(reportHistoryLine(p, 6), "     ");
    p.RoundDifferentials[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(reportHistoryLine(p, 1).substr(5, 17), "07-01-2026       ");
}

TEST_F(PlayerReportTest, AllPlayersSkipsThoseWithoutRoundsAndPrintsTheTitleOnce) {
    addPlayer("ADAMS", {{"06-24-26", 10.0f}}, 1);
    addPlayer("NEWCOMER", {}, 0);
    addBrown();
    // Rounds stored, but the newest has no date: left out as the report always did.
    addPlayer("UNDATED", {{"", 10.0f}, {"06-17-26", 11.0f}}, 2);

    const Lines lines = report(0);
    EXPECT_EQ(printed, 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kTitle), 1);
    EXPECT_EQ(lines.front(), kTitle);
    ASSERT_EQ(lines.size(), 1u + 2 * kBrownBlock.size());
    EXPECT_EQ(lines[1].substr(0, 10), "     ADAMS");
    EXPECT_EQ(Lines(lines.begin() + 9, lines.end()), kBrownBlock);

    // One player without rounds: the title alone.
    EXPECT_EQ(report(2), Lines{kTitle});
    EXPECT_EQ(printed, 0);
    // A record that cannot be read is no player at all.
    EXPECT_EQ(report(99), Lines{kTitle});
    EXPECT_EQ(printed, 0);
}

TEST_F(PlayerReportTest, ANineWaitingForItsPartnerIsShownUnderTheHistory) {
    HeldNine nine;
    nine.score = 48;
    nine.ratingTenths = 355;
    nine.slope = 120;
    nine.side = 2;
    nine.month = 6;
    nine.day = 30;
    nine.year = 26;
    const int brown = addBrown();
    // A player whose only round so far is the waiting nine is in the report too.
    const int fresh = addPlayer("FRESH", {});
    for (int n : {brown, fresh}) {
        PlayerRecord p;
        ASSERT_TRUE(s.competitionFile.read(n, p));
        setHeldNine(p, nine);
        ASSERT_TRUE(s.competitionFile.write(n, p));
    }
    const Lines lines = report(0);
    EXPECT_EQ(printed, 2);
    const std::string waiting = "     WAITING NINE: BACK   48  06-30-2026";
    EXPECT_EQ(lines[1 + 7], waiting);
    EXPECT_EQ(lines[1 + kBrownBlock.size() + 1 + 7], waiting);
    EXPECT_EQ(lines[1 + kBrownBlock.size() + 1].substr(0, 10), "     FRESH");
}

TEST_F(PlayerReportTest, LongListBreaksPagesWithoutRepeatingHeadings) {
    // With a line height of 1, the first page takes lines at 3 to 53; the line that ends at
    // 54 is the last on it.
    const char* names[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"};
    for (const char* n : names) addPlayer(n, {{"06-24-26", 10.0f}}, 1);
    const Lines lines = report(0, 1.0);
    EXPECT_EQ(printed, 8);
    const auto& pages = out.pages();
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].lines.size(), 51u);
    EXPECT_DOUBLE_EQ(pages[0].lines.back().y, 53);
    // Player 7's line and its blank line end page 1; its history goes on at the top of page 2.
    EXPECT_EQ(pages[0].lines[49].text().substr(0, 7), "     P7");
    ASSERT_FALSE(pages[1].lines.empty());
    EXPECT_DOUBLE_EQ(pages[1].lines[0].y, 3);
    EXPECT_EQ(pages[1].lines[0].text(), "     06-24-2026  10.0");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kTitle), 1);
    EXPECT_EQ(lines.size(), 1u + 8 * 8);
}

TEST_F(PlayerReportTest, AReportThatFillsItsPageStartsNoBlankOne) {
    // Six players of eight lines under the title: at a line height of 1.05 the 49th line,
    // the last player's closing blank, is the one that reaches 54.
    for (const char* n : {"P1", "P2", "P3", "P4", "P5", "P6"}) addPlayer(n, {{"06-24-26", 10.0f}}, 1);
    report(0, 1.05);
    EXPECT_EQ(printed, 6);
    ASSERT_EQ(out.pages().size(), 1u);
    EXPECT_EQ(out.pages()[0].lines.size(), 49u);
}

// Everyone of the largest league a setting allows: 240 players, each once, in file order,
// over as many pages as it takes, every page filled to its last line but the final one, and
// the title only on the first. Every fifth player has no rounds and is left out.
TEST_F(PlayerReportTest, EveryoneOfTheLargestLeagueIsReportedOnceInFileOrder) {
    constexpr int kPlayers = 240;
    std::vector<std::string> expectedNames;
    std::vector<PlayerRecord> everyone;  // written at once: a commit each would be the test's cost
    for (int i = 1; i <= kPlayers; ++i) {
        const std::string name = "PLAYER " + std::to_string(i);
        if (i % 5 == 0) {
            everyone.push_back(player(name.c_str(), {}));
            continue;
        }
        everyone.push_back(player(name.c_str(), {{"06-24-26", static_cast<float>(i % 30)}}, 1));
        expectedNames.push_back(name);
    }
    league.appendAll(everyone);
    const Lines lines = report(0, 1.0);
    ASSERT_EQ(printed, 192);
    ASSERT_EQ(lines.size(), 1u + 192 * 8);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kTitle), 1);

    std::vector<std::string> names;
    for (std::size_t i = 1; i < lines.size(); i += 8) {
        // Each player's block: his line, then his history (the differential of his number).
        const std::string name = lines[i].substr(5, 26);
        names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
        EXPECT_EQ(lines[i + 2].substr(0, 15), "     06-24-2026") << names.back();
    }
    EXPECT_EQ(names, expectedNames);

    // 51 lines a page at a line height of 1 (3 to 53): 1537 lines make 30 full pages and 7.
    const auto& pages = out.pages();
    ASSERT_EQ(pages.size(), 31u);
    for (std::size_t k = 0; k + 1 < pages.size(); ++k) {
        ASSERT_EQ(pages[k].lines.size(), 51u) << "page " << k + 1;
        EXPECT_DOUBLE_EQ(pages[k].lines.front().y, 3);
        EXPECT_DOUBLE_EQ(pages[k].lines.back().y, 53);
    }
    EXPECT_EQ(pages.back().lines.size(), 7u);
}

TEST(PlayerReportStart, WhatPrintDoesFirst) {
    struct Case {
        int players;
        const char* shown;
        ReportStart expected;
    };
    const Case cases[] = {
        {0, "BROWN", ReportStart::NoPlayers}, {0, "", ReportStart::NoPlayers},
        {3, "", ReportStart::AskPrintAll},    {3, "   ", ReportStart::AskPrintAll},
        {3, "BROWN", ReportStart::OnePlayer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(playerReportStart(c.players, c.shown), c.expected) << c.players << " '" << c.shown << "'";
}

}  // namespace
}  // namespace parvane
