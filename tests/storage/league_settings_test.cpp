/*
 * Checks that league settings written into a block of the settings record come back equal,
 * including after the record is encoded to bytes and decoded again. The two directions treat a bad
 * value differently: writing clamps it to the nearest limit, while reading replaces it with its
 * default. The cases also cover what the write does to the record around the block.
 */
#include "storage/league_settings.h"

#include <gtest/gtest.h>

#include "storage/records.h"

namespace parvane {
namespace {

SettingsRecord throughTheFile(const SettingsRecord& rec) {
    const Bytes bytes = encode(rec);
    return decodeSettings(bytes.data(), bytes.size());
}

TEST(LeagueSettings, ABlankOrForeignRangeReadsAsTheDefaults) {
    SettingsRecord rec;
    EXPECT_EQ(readLeagueSettings(rec), LeagueSettings{});
    rec.LeagueBlock.fill(0xFF);
    EXPECT_EQ(readLeagueSettings(rec), LeagueSettings{});
}

TEST(LeagueSettings, EveryValueSurvivesTheFileAndTheRestOfTheRecordIsUntouched) {
    SettingsRecord rec;
    // Starts as N so that the Y found after the write can only come from writeLeagueSettings with
    // Whs on.
    rec.UsgaMethod.set("N");
    rec.LeagueBlock[73] = 0x5A;  // past the block: someone else's byte
    LeagueSettings s;
    s.Whs = true;
    s.PlayersPerFile = 240;
    s.Groups = 20;
    s.AllowancePercent = 85;
    s.PlacePoints = {25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
    s.PlayPoints = 2;
    s.BestGames = 8;
    s.PlayingConditions = -1;
    s.OfficialIndex = true;
    writeLeagueSettings(rec, s);
    const SettingsRecord back = throughTheFile(rec);
    EXPECT_EQ(readLeagueSettings(back), s);
    // A build without WHS reads a valid USGA setting.
    EXPECT_TRUE(back.UsgaMethod.is('Y'));
    EXPECT_EQ(back.LeagueBlock[73], 0x5A);
    // Taking 241 from a position in the record gives the index in the block: 277 becomes 36.
    EXPECT_EQ(back.LeagueBlock[277 - 241], 'O');
}

TEST(LeagueSettings, RcgaIsKeptWhenWhsIsNotChosen) {
    SettingsRecord rec;
    rec.UsgaMethod.set("N");
    writeLeagueSettings(rec, LeagueSettings{});
    EXPECT_TRUE(rec.UsgaMethod.is('N'));
    EXPECT_FALSE(readLeagueSettings(rec).Whs);
}

TEST(LeagueSettings, ValuesOutsideTheirRangesAreClampedOnWriteAndRefusedOnRead) {
    SettingsRecord rec;
    LeagueSettings s;
    s.PlayersPerFile = 5000;
    s.Groups = 1;
    s.AllowancePercent = 0;
    s.PlayingConditions = 9;
    writeLeagueSettings(rec, s);
    const LeagueSettings back = readLeagueSettings(rec);
    EXPECT_EQ(back.PlayersPerFile, 240);
    EXPECT_EQ(back.Groups, 4);
    EXPECT_EQ(back.AllowancePercent, 1);
    EXPECT_EQ(back.PlayingConditions, 3);

    // Bytes put there by hand: each bad value falls back to its own default alone.
    rec.LeagueBlock[246 - 241] = 0x00;
    // The low byte comes first, so 0x00 then 0x80 make 0x8000, which is -32768 as a signed 16-bit
    // number.
    rec.LeagueBlock[247 - 241] = 0x80;  // players per file -32768
    const LeagueSettings hand = readLeagueSettings(rec);
    EXPECT_EQ(hand.PlayersPerFile, 12);
    // The 4 clamped from 1 by the write above is still there.
    EXPECT_EQ(hand.Groups, 4);
}

}  // namespace
}  // namespace parvane
