// The season of a nine-hole league holds the figures of its nine.
#include <gtest/gtest.h>

#include "competition/season_update.h"
#include "results/nines.h"
#include "support/core/league_file.h"

namespace parvane::test {
namespace {

// WHS on FLAT (par 4, each nine 36.0 / 113): index 9.0 plays off 5 on a nine.
struct NineSeason : ::testing::Test {
    CourseRecord course = courseOf("FLAT", allHoles(4));
    SettingsRecord settings{};
    LeagueOptions options;
    CardTerms terms;
    void SetUp() override {
        course.Ratings = {36.0f, 36.0f, 72.0f};
        course.Slopes = {113, 113, 113};
        course.HandicapHoles = {1, 3, 5, 7, 9, 11, 13, 15, 17, 2, 4, 6, 8, 10, 12, 14, 16, 18};
        LeagueSettings league;
        league.Whs = true;
        writeLeagueSettings(settings, league);
        options.LeagueNines = LeagueOptions::Nines::Front;
        terms = cardTerms(settings, course, options,
                          allowanceFor(Format::Standard, Grouping::Individual, options, league));
    }
    PlayerRecord rolledIn(const Holes& h) {
        PlayerRecord p = savedRound(course, "ANNA", 1, h, 9);
        p.HandicapIndex = 9.0f;
        addGameToSeason(p, 0, roundFigures(p, course.Pars, settings, &terms));
        return p;
    }
};

TEST_F(NineSeason, AGameOfTheLeaguesNineStoresTheNinesGrossAndNet) {
    // Eighteen holes played: the front nine counts, 45 - 5 = 40.
    const PlayerRecord p = rolledIn(holes({5, 5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(p.SeasonGross[0], 45);
    EXPECT_EQ(p.SeasonNet[0], 40);
    EXPECT_EQ(p.SeasonNetTotal, 40);
    EXPECT_FALSE(playedOtherLength(p, 0));
}

TEST_F(NineSeason, ACardOfTheOtherNineIsAGameOfAnotherLength) {
    const PlayerRecord p = rolledIn(holes({0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
    EXPECT_TRUE(playedOtherLength(p, 0));
    EXPECT_EQ(p.SeasonGrossTotal, 0);
    // On an eighteen-hole league a nine is that other length, as it always was.
    PlayerRecord nine = savedRound(course, "BEN", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 4}), 9);
    addGameToSeason(nine, 0, roundFigures(nine, course.Pars, settings));
    EXPECT_TRUE(playedOtherLength(nine, 0));
}

}  // namespace
}  // namespace parvane::test
