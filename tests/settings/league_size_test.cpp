#include "settings/league_size.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

TEST(LeagueSize, SavingTheFiguresAsStoredLeavesTheRecordAsItIs) {
    SettingsRecord blank;
    SettingsRecord s = blank;
    storeLeagueSize(12, 4, s);  // the defaults a blank block reads as
    EXPECT_EQ(s.LeagueBlock, blank.LeagueBlock);

    storeLeagueSize(60, 15, s);
    EXPECT_EQ(playersPerFile(s), 60);
    EXPECT_EQ(groupsOfLeague(s), 15);
    storeLeagueSize(500, 1, s);  // held within the ranges
    EXPECT_EQ(playersPerFile(s), 240);
    EXPECT_EQ(groupsOfLeague(s), 4);
}

// The groups offered: the setting's, up to any group a player of the file holds, at most 20.
TEST(LeagueSize, TheGroupListCoversTheSettingAndTheFile) {
    SettingsRecord s;
    storeLeagueSize(12, 6, s);
    EXPECT_EQ(groupsOffered(s, 0), 6);
    EXPECT_EQ(groupsOffered(s, 9), 9);
    EXPECT_EQ(groupsOffered(s, 32767), 20);
    EXPECT_EQ(groupItemText(7), " 7");
    EXPECT_EQ(groupItemText(20), "20");
}

TEST(LeagueSize, TheNoteSaysWhyNewPlayersAreRefusedOnlyWhenTheFileDoesNotFit) {
    EXPECT_EQ(leagueSizeNote("JUNE.REC", 11, 4, 12, 4), "");
    EXPECT_EQ(leagueSizeNote("JUNE.REC", 0, 0, 12, 4), "");
    EXPECT_EQ(leagueSizeNote("JUNE.REC", 13, 4, 12, 4),
              "JUNE.REC holds 13 players, more than 12: every one of them is kept, but no player can be "
              "added to it until the setting is 14 or more.");
    EXPECT_EQ(leagueSizeNote("JUNE.REC", 10, 6, 12, 4),
              "Its players of groups above 4 keep their groups, and the player window offers groups up to 6 "
              "for it.");
}

}  // namespace
}  // namespace parvane
