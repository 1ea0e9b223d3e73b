#include <gtest/gtest.h>

#include "app/season_fixture.h"

namespace parvane::season {

TEST_F(Season, AWholeSeasonThroughTheWindows) {
    ASSERT_NO_FATAL_FAILURE(setUpLeague());

    // ---- Day 1 ----
    typeDayOne();

    {
        const PlayerRecord adams = stored(1);
        EXPECT_EQ(adams.GamesPlayed, 3);
        // Differentials (adjusted - 71.7) x 113/123, to one decimal:
        //   90: 18.3 x 0.91870 = 16.81 -> 16.8;  88: 16.3 x 0.91870 = 14.97 -> 15.0;
        //   82 (no hole above the ESC limit of 8): 10.3 x 0.91870 = 9.46 -> 9.5.
        EXPECT_FLOAT_EQ(adams.RoundDifferentials[0], 9.5f);
        EXPECT_FLOAT_EQ(adams.RoundDifferentials[1], 15.0f);
        EXPECT_FLOAT_EQ(adams.RoundDifferentials[2], 16.8f);
        EXPECT_FLOAT_EQ(adams.HandicapIndex, 9.2f);  // three rounds: no index computed yet
        // HILL (17 strokes): holes with index 1..17 get a stroke, the 15th (index 18) none:
        // net = 89 - 17 = 72.
        EXPECT_EQ(roundHalfEven(stored(8).NetTotal), 72);
        EXPECT_EQ(stored(10).RoundScores[0], 114);  // no hole of JONES above 9
    }
    checkDayOne();
    checkGroupResultsOfDayOne();
    lastQuotaLookNet();
    rollIntoSeason("Game 1 added for 12 players; 12 rounds cleared");
    {
        // The day went into the season as game 1, and every current round is cleared.
        const PlayerRecord jones = stored(10);
        EXPECT_EQ(jones.SeasonGross[0], 114);
        EXPECT_EQ(jones.SeasonCallaway[0], 79);
        EXPECT_EQ(jones.SeasonHiddenHole[0], 74);
        EXPECT_EQ(jones.SeasonQuotaNet[0], 24);
        EXPECT_EQ(jones.GrossTotal, 0);
        EXPECT_EQ(jones.HoleScores[0], 0);
        SettingsRecord settings;
        ASSERT_TRUE(f.session.settingsFile.read(1, settings));
        EXPECT_EQ(settings.GamesInSeason, 1);
    }

    // ---- Day 2 ----
    typeDay(kDay2);
    EXPECT_EQ(f.prompter.beeps(), 10);  // neither BAKER's nine nor JONES' total reach hole 18
    checkDayTwo();
    lastQuotaLookNet();
    rollIntoSeason("Game 2 added for 12 players; 12 rounds cleared");

    // ---- Day 3 ----
    typeDay(kDay3);
    checkDayThree();
    lastQuotaLookNet();
    rollIntoSeason("Game 3 added for 12 players; 12 rounds cleared");

    checkSeason();
    printEveryonesReport();
    backupAndRestore();
}

// Every result of a day's rounds, shown in the grid and printed, on each of the three days.
// Apart from the walk, so that the days run side by side; each plays the season up to its
// day as the walk does.
class SeasonDay : public Season, public ::testing::WithParamInterface<int> {};

TEST_P(SeasonDay, EveryResultIsShownAndPrinted) {
    ASSERT_NO_FATAL_FAILURE(playUpTo(GetParam()));
    showAndPrintEveryResult(GetParam() - 1);
}

INSTANTIATE_TEST_SUITE_P(Days, SeasonDay, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& day) {
                             return "Day" + std::to_string(day.param);
                         });

}  // namespace parvane::season
