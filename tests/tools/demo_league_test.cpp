#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <string>

#include "competition/season_update.h"
#include "demo_league_maker.h"
#include "handicap/handicap_explain.h"
#include "handicap/round_posting.h"
#include "scoring/score_entry.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

using test::TempFolder;

// The demo league read back through a fresh session, as the program reads it.
class DemoLeague : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(demo::writeDemoLeague(folder.path()).ok());
        ASSERT_TRUE(s.OpenDataFiles().ok());
        ASSERT_TRUE(s.openCompetition(demo::kCompetitionFile));
    }
    PlayerRecord player(const std::string& name) {
        for (const PlayerRecord& p : s.competitionFile.records())
            if (p.PlayerName.trimmed() == name) return p;
        ADD_FAILURE() << "no player " << name;
        return blankPlayerRecord();
    }
    static int sum(const std::array<std::int16_t, 18>& a) { return std::accumulate(a.begin(), a.end(), 0); }

    // Declared before the session because members are built in this order and s takes its path.
    TempFolder folder;
    Session s{folder.path()};
};

TEST_F(DemoLeague, TwelvePlayersInFourGroupsOnTheFirstOfTwoCourses) {
    EXPECT_EQ(s.CourseCount, 2);
    CourseRecord c;
    ASSERT_TRUE(s.coursesFile.read(1, c));
    EXPECT_EQ(c.CourseName.trimmed(), "OAKMERE WHITE");
    EXPECT_EQ(c.TotalPar, 72);
    EXPECT_EQ(c.Slopes[2], 123);
    ASSERT_EQ(s.countPlayers(), 12);
    std::array<int, 5> perGroup{};
    for (int n = 1; n <= 12; ++n) {
        PlayerRecord p;
        ASSERT_TRUE(s.competitionFile.read(n, p));
        EXPECT_EQ(p.CourseNumber, 1) << n;
        EXPECT_TRUE(p.inPlay()) << n;
        ASSERT_GE(p.GroupNumber, 1);
        ASSERT_LE(p.GroupNumber, 4);
        ++perGroup[static_cast<std::size_t>(p.GroupNumber)];
    }
    EXPECT_EQ(perGroup, (std::array<int, 5>{0, 3, 3, 3, 3}));
    ASSERT_TRUE(s.readSettings());
    EXPECT_TRUE(s.settings.CalculateHandicaps.is('Y'));
    EXPECT_TRUE(s.settings.AllowStatistics.is('Y'));
    EXPECT_EQ(s.settings.GamesInSeason, 2);
}

// Every stored total is the one Save makes: the whole total plus the countback of its holes.
TEST_F(DemoLeague, TotalsAreThoseOfSave) {
    int withRound = 0;
    for (int n = 1; n <= s.countPlayers(); ++n) {
        PlayerRecord p;
        ASSERT_TRUE(s.competitionFile.read(n, p));
        if (!p.hasRound()) continue;
        ++withRound;
        const Countback cb = countbackOf(p);
        if (sum(p.HoleScores) > 0) {
            EXPECT_DOUBLE_EQ(p.GrossTotal, sum(p.HoleScores) + cb.gross) << n;
            EXPECT_DOUBLE_EQ(p.NetTotal, sum(p.NetHoleScores) + cb.net) << n;
        }
        // Posted as Save posts: tonight's eighteen is the newest history entry, tonight's nine
        // waits for its partner.
        if (sum(p.HoleScores) > 0 && !isEighteenHoleRound(p)) {
            EXPECT_EQ(roundPosting(p).state, RoundPosting::State::Waiting) << n;
            continue;
        }
        EXPECT_EQ(roundPosting(p).state, RoundPosting::State::InHistory) << n;
        // Played off the course handicap its posting keeps, which the results show beside it.
        if (sum(p.HoleScores) > 0) {
            EXPECT_EQ(roundPosting(p).courseHandicap, sum(p.HoleScores) - sum(p.NetHoleScores)) << n;
        }
        EXPECT_LE(p.RoundScores[0], roundHalfEven(p.GrossTotal)) << n;  // stroke control only lowers
        EXPECT_EQ(p.RoundDates[0].trimmed(), "06-04-26") << n;
    }
    EXPECT_EQ(withRound, 11);
}

TEST_F(DemoLeague, TodaysRoundsOfEveryKind) {
    const PlayerRecord total = player("GRANT, OWEN");
    EXPECT_EQ(sum(total.HoleScores), 0);
    EXPECT_GT(total.GrossTotal, 60);
    EXPECT_EQ(total.GrossTotal, std::floor(total.GrossTotal));  // no holes, no countback
    EXPECT_EQ(total.NetTotal, std::floor(total.NetTotal));
    EXPECT_LT(total.NetTotal, total.GrossTotal);

    const PlayerRecord nine = player("LARSEN, INGE");
    EXPECT_FALSE(isEighteenHoleRound(nine));
    // Compares two truth values, so it demands a score on holes 0 to 8 and also none on 9 to 17.
    for (std::size_t h = 0; h < 18; ++h) EXPECT_EQ(nine.HoleScores[h] > 0, h < 9) << h;
    // The countback makes the stored total fractional; rounding takes it off before the comparison
    // with the plain sum.
    EXPECT_EQ(roundHalfEven(nine.GrossTotal), sum(nine.HoleScores));

    const PlayerRecord none = player("MORRIS, KATE");
    EXPECT_FALSE(none.hasRound());
    EXPECT_EQ(sum(none.HoleScores), 0);
    EXPECT_EQ(none.GamesPlayed, 12);  // the earlier rounds stay in the history
}

// The two Thursdays before the game day are the season's two games, rolled in as Clear/Update
// does: every player played both, the totals are the games', and tonight's cards are not yet
// in, so the next Clear/Update adds them as Game 3 without asking.
TEST_F(DemoLeague, TheSeasonHoldsTheTwoThursdaysBefore) {
    int tonight = 0;
    for (int n = 1; n <= s.countPlayers(); ++n) {
        PlayerRecord p;
        ASSERT_TRUE(s.competitionFile.read(n, p));
        SCOPED_TRACE(p.PlayerName.trimmed());
        for (int k : {0, 1}) {
            EXPECT_GT(p.SeasonGross[static_cast<std::size_t>(k)], 60);
            EXPECT_LT(p.SeasonNet[static_cast<std::size_t>(k)],
                      p.SeasonGross[static_cast<std::size_t>(k)] + 1);
            EXPECT_GT(p.SeasonPutts[static_cast<std::size_t>(k)], 0);
            // Each game is one of the rounds in the history, on its own Thursday.
            const std::string day = k == 0 ? "05-21-26" : "05-28-26";
            const auto at = std::find_if(p.RoundDates.begin(), p.RoundDates.end(),
                                         [&day](const auto& d) { return d.trimmed() == day; });
            ASSERT_NE(at, p.RoundDates.end()) << day;
            const auto slot = static_cast<std::size_t>(at - p.RoundDates.begin());
            EXPECT_LE(p.RoundScores[slot], p.SeasonGross[static_cast<std::size_t>(k)]) << day;
            EXPECT_EQ(p.RoundPutts[slot], p.SeasonPutts[static_cast<std::size_t>(k)]) << day;
        }
        EXPECT_EQ(p.SeasonGross[2], 0);
        EXPECT_DOUBLE_EQ(p.SeasonGrossTotal, p.SeasonGross[0] + p.SeasonGross[1]);
        EXPECT_DOUBLE_EQ(p.SeasonNetTotal, p.SeasonNet[0] + p.SeasonNet[1]);
        EXPECT_EQ(p.SeasonQuotaGrossTotal, p.SeasonQuotaGross[0] + p.SeasonQuotaGross[1]);
        EXPECT_EQ(rolledInGame(p), 0);
        if (p.hasRound()) ++tonight;
    }
    // The file and its course as the file window leaves them open.
    s.CompetitionPath = demo::kCompetitionFile;
    s.CurrentCourseNumber = 1;
    SeasonSummary sum;
    ASSERT_EQ(updateSeason(s, {.clearScores = true, .updateSeason = true}, &sum), SeasonOutcome::Done);
    EXPECT_EQ(sum.game, 3);
    EXPECT_EQ(sum.playersAdded, tonight);
    EXPECT_EQ(sum.alreadyAddedPlayers, 0);
}

// Histories long and short, so the review window has something to say about each.
TEST_F(DemoLeague, HistoriesGiveIndexesOrNotYet) {
    const PlayerRecord full = player("EVANS, TOM");
    EXPECT_EQ(full.GamesPlayed, 23);
    EXPECT_NE(full.RoundScores[19], 0);
    const IndexExplanation e = explainIndex(full, HandicapMethod::Usga);
    EXPECT_EQ(e.countingSlots.size(), 10u);
    EXPECT_FLOAT_EQ(full.HandicapIndex, e.index);

    // Two rounds in the history; tonight's nine waits for a partner.
    const PlayerRecord few = player("LARSEN, INGE");
    EXPECT_EQ(few.GamesPlayed, 2);
    EXPECT_NE(few.RoundScores[1], 0);
    EXPECT_EQ(few.RoundScores[2], 0);
    EXPECT_TRUE(explainIndex(few, HandicapMethod::Usga).countingSlots.empty());
    EXPECT_FLOAT_EQ(few.HandicapIndex, 19.4f);  // the index typed on the player form stands
}

// The largest league the settings allow, for the timings: the twelve of the demo as they
// are, then players enough for 240 in 20 groups of twelve, each with a history his index
// comes from and today's round as Save stores it, and settings that take them all.
TEST(LargestDemoLeague, TheTwelveAndTwoHundredTwentyEightMoreInTwentyGroupsOfTwelve) {
    TempFolder small, large;
    ASSERT_TRUE(demo::writeDemoLeague(small.path()).ok());
    const demo::DemoResult r = demo::writeDemoLeague(large.path(), 240, 20);
    ASSERT_TRUE(r.ok()) << r.message;
    Session s{large.path()};
    ASSERT_TRUE(s.OpenDataFiles().ok());
    ASSERT_TRUE(s.openCompetition(demo::kCompetitionFile));
    const LeagueSettings size = readLeagueSettings(s.settings);
    EXPECT_EQ(size.PlayersPerFile, 240);
    EXPECT_EQ(size.Groups, 20);
    ASSERT_EQ(s.countPlayers(), 240);

    const auto bytes = large.bytes(demo::kCompetitionFile);
    const auto twelve = small.bytes(demo::kCompetitionFile);
    ASSERT_GT(bytes.size(), twelve.size());
    EXPECT_TRUE(std::equal(twelve.begin(), twelve.end(), bytes.begin())) << "the twelve are not the demo's";

    const auto holeSum = [](const std::array<std::int16_t, 18>& a) {
        return std::accumulate(a.begin(), a.end(), 0);
    };
    std::array<int, 21> perGroup{};
    std::set<std::string> names;
    int withRound = 0;
    for (int n = 1; n <= 240; ++n) {
        SCOPED_TRACE(n);
        PlayerRecord p;
        ASSERT_TRUE(s.competitionFile.read(n, p));
        ASSERT_GE(p.GroupNumber, 1);
        ASSERT_LE(p.GroupNumber, 20);
        ++perGroup[static_cast<std::size_t>(p.GroupNumber)];
        EXPECT_TRUE(names.insert(p.PlayerName.trimmed()).second) << p.PlayerName.trimmed();
        EXPECT_EQ(p.CourseNumber, 1);
        EXPECT_GT(p.SeasonGross[0], 0);  // the others are in the season's two games too
        EXPECT_GT(p.SeasonGross[1], 0);
        EXPECT_DOUBLE_EQ(p.SeasonGrossTotal, p.SeasonGross[0] + p.SeasonGross[1]);
        EXPECT_EQ(rolledInGame(p), 0);
        if (n <= 12) continue;
        EXPECT_GE(p.GamesPlayed, 2);
        if (p.GamesPlayed >= 5) {
            EXPECT_FLOAT_EQ(p.HandicapIndex, explainIndex(p, HandicapMethod::Usga).index);
        }
        if (!p.hasRound()) continue;
        ++withRound;
        const Countback cb = countbackOf(p);
        if (holeSum(p.HoleScores) > 0) {
            EXPECT_DOUBLE_EQ(p.GrossTotal, holeSum(p.HoleScores) + cb.gross);
            EXPECT_DOUBLE_EQ(p.NetTotal, holeSum(p.NetHoleScores) + cb.net);
        }
        EXPECT_EQ(p.RoundDates[0].trimmed(), "06-04-26");
    }
    std::array<int, 21> twelveEach{};
    for (std::size_t g = 1; g <= 20; ++g) twelveEach[g] = 12;
    EXPECT_EQ(perGroup, twelveEach);
    EXPECT_GT(withRound, 200);

    // Outside what a league may set, nothing is written.
    TempFolder none;
    EXPECT_FALSE(demo::writeDemoLeague(none.path(), 241, 20).ok());
    EXPECT_FALSE(demo::writeDemoLeague(none.path(), 240, 21).ok());
    EXPECT_FALSE(none.exists(demo::kCompetitionFile));
}

TEST(DemoLeagueFolder, AFolderWithDataIsLeftAlone) {
    TempFolder folder;
    // The maker's own file is spelled Courses.fpl. Where file names are case-sensitive, looking
    // for that exact spelling would miss this one.
    folder.write("courses.FPL", {1, 2, 3});
    const demo::DemoResult r = demo::writeDemoLeague(folder.path());
    EXPECT_EQ(r.outcome, demo::DemoResult::FolderHasData);
    EXPECT_EQ(folder.bytes("courses.FPL"), (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_FALSE(folder.exists("Settings.fpl"));
    EXPECT_FALSE(folder.exists(demo::kCompetitionFile));
}

// The pictures of the guide are made from it, so every run must write the same bytes.
TEST(DemoLeagueFolder, EveryRunWritesTheSameFiles) {
    TempFolder a, b;
    // The league subfolder is not made here, so the maker has to create it.
    ASSERT_TRUE(demo::writeDemoLeague(a.path() / "league").ok());
    ASSERT_TRUE(demo::writeDemoLeague(b.path() / "league").ok());
    for (const char* name : {"Settings.fpl", "Courses.fpl", demo::kCompetitionFile}) {
        const auto bytes = a.bytes(std::string("league/") + name);
        // Two empty results would compare equal below, so emptiness is ruled out first.
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, b.bytes(std::string("league/") + name)) << name;
    }
}

}  // namespace
}  // namespace parvane
