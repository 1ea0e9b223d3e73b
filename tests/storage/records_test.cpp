/*
 * Fixes the byte layout of the player, course and settings records and of the text fields in them.
 * The tests fill a record, encode it and read the raw bytes at literal offsets through small
 * helpers that don't use the decoder, then decode and compare the whole record. That way an
 * encoder and a decoder that share the same mistake still fail. Other tests cover values packed
 * into reserved bytes, reserved bytes carried through a rewrite, and buffers that are too short.
 */
#include "storage/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace parvane {
namespace {

// Reads two bytes, low byte first, and goes through the unsigned type to recover the sign: FD FF
// becomes 0xFFFD, which is -3. The caller must keep at + 1 inside the buffer.
std::int16_t i16At(const Bytes& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
}
// Gathers eight bytes, lowest first, and copies the bit pattern into a double. Each byte is
// widened before the shift, since shifts of up to 56 bits don't fit an int.
double f64At(const Bytes& b, std::size_t at) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(b[at + i]) << (8 * i);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}
float f32At(const Bytes& b, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
// Returns the field with its padding, so that the tests see the spaces as well as the text.
std::string textAt(const Bytes& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

// Every field lands at its own offset: each gets a distinct value and is read back from
// the raw bytes, so a shifted or swapped field fails here.
TEST(PlayerRecordLayout, FieldsAtTheirOffsets) {
    PlayerRecord r = blankPlayerRecord();
    r.PlayerName.set("SMITH, JOHN");
    r.InPlay.set("Y");
    r.CourseHandicap = -3;
    r.HandicapIndex = 12.5f;
    r.EscLimit = 7;
    r.CourseNumber = 4;
    r.GroupNumber = 3;
    r.GamesPlayed = 21;
    r.HoleScores[0] = 5;
    // Setting the first and the last element of an array pins both where it starts and how long it
    // is.
    r.HoleScores[17] = 6;
    r.GrossTotal = 72.15999877929687;
    r.NetHoleScores[0] = 4;
    r.NetHoleScores[17] = 5;
    r.NetTotal = 60.5;
    r.RoundScores[0] = 90;
    r.RoundScores[19] = 101;
    r.RoundDifferentials[0] = 17.0f;
    r.RoundDifferentials[19] = -2.5f;
    r.RoundDates[0].set("12-20-26");
    r.RoundDates[19].set("01-02-25");
    r.RoundPutts[0] = 31;
    r.Putts = 33;
    r.RoundSandSaves[19] = 2;
    r.SandSaves = 1;
    r.RoundGreens[0] = 9;
    r.GreensInRegulation = 8;
    r.RoundFairways[19] = 11;
    r.FairwaysHit = 10;
    r.SeasonGross[0] = 85;
    r.SeasonGross[25] = 88;
    r.SeasonGrossTotal = 173;
    r.SeasonNet[25] = 71.25;
    r.SeasonNetTotal = 140;
    r.SeasonPutts[25] = 30;
    r.SeasonPuttsTotal = 60;
    r.SeasonCallaway[0] = 70;
    r.SeasonCallawayTotal = 140;
    r.SeasonHiddenHole[25] = 69;
    r.SeasonHiddenHoleTotal = 138;
    r.SeasonQuotaGross[0] = 20;
    r.SeasonQuotaGrossTotal = 40;
    r.SeasonQuotaNet[25] = 30;
    r.SeasonQuotaNetTotal = 60;
    r.HiddenHoleHandicap = 8;
    r.HiddenHoleNet = 77.5;
    r.CallawayDeduction = 7;
    r.CallawayNet = 71.014;
    r.DoubleParReduction = 3;
    r.QuotaPointsGross = 19;
    r.QuotaPointsNet = 27;
    r.MatchPointsGross = 5;
    r.MatchPointsNet = -4;

    const Bytes b = encode(r);
    // ASSERT, because the reads below index up to the last byte of this size.
    ASSERT_EQ(b.size(), 1346u);
    EXPECT_EQ(textAt(b, 0, 27), "SMITH, JOHN                ");
    EXPECT_EQ(b[27], 'Y');
    EXPECT_EQ(i16At(b, 28), -3);
    EXPECT_EQ(f32At(b, 30), 12.5f);
    EXPECT_EQ(i16At(b, 34), 7);
    EXPECT_EQ(i16At(b, 36), 4);
    EXPECT_EQ(i16At(b, 38), 3);
    // Nothing above sets offset 40, so it stays 0 here; the scratch index mark tested below is
    // stored in it.
    EXPECT_EQ(i16At(b, 40), 0);
    EXPECT_EQ(i16At(b, 42), 21);
    EXPECT_EQ(i16At(b, 44), 5);
    // The last element sits at start + index * size: 44 + 17 * 2 = 78, directly before the gross
    // total at 80.
    EXPECT_EQ(i16At(b, 44 + 34), 6);
    EXPECT_EQ(f64At(b, 80), 72.15999877929687);
    EXPECT_EQ(i16At(b, 88), 4);
    EXPECT_EQ(i16At(b, 88 + 34), 5);
    EXPECT_EQ(f64At(b, 124), 60.5);
    EXPECT_EQ(i16At(b, 132), 90);
    EXPECT_EQ(i16At(b, 132 + 38), 101);
    EXPECT_EQ(f32At(b, 172), 17.0f);
    EXPECT_EQ(f32At(b, 172 + 76), -2.5f);
    EXPECT_EQ(textAt(b, 252, 8), "12-20-26");
    EXPECT_EQ(textAt(b, 252 + 152, 8), "01-02-25");
    EXPECT_EQ(i16At(b, 412), 31);
    EXPECT_EQ(i16At(b, 452), 33);
    EXPECT_EQ(i16At(b, 454 + 38), 2);
    EXPECT_EQ(i16At(b, 494), 1);
    EXPECT_EQ(i16At(b, 496), 9);
    EXPECT_EQ(i16At(b, 536), 8);
    EXPECT_EQ(i16At(b, 538 + 38), 11);
    EXPECT_EQ(i16At(b, 578), 10);
    EXPECT_EQ(f64At(b, 580), 85);
    // Element 25 of the eight-byte season values is at 580 + 25 * 8 = 780, and the total follows
    // at 788.
    EXPECT_EQ(f64At(b, 580 + 200), 88);
    EXPECT_EQ(f64At(b, 788), 173);
    EXPECT_EQ(f64At(b, 796 + 200), 71.25);
    EXPECT_EQ(f64At(b, 1004), 140);
    EXPECT_EQ(i16At(b, 1012 + 50), 30);
    EXPECT_EQ(i16At(b, 1064), 60);
    EXPECT_EQ(i16At(b, 1066), 70);
    EXPECT_EQ(i16At(b, 1118), 140);
    EXPECT_EQ(i16At(b, 1120 + 50), 69);
    EXPECT_EQ(i16At(b, 1172), 138);
    EXPECT_EQ(i16At(b, 1174), 20);
    EXPECT_EQ(i16At(b, 1226), 40);
    EXPECT_EQ(i16At(b, 1228 + 50), 30);
    EXPECT_EQ(i16At(b, 1280), 60);
    EXPECT_EQ(i16At(b, 1282), 8);
    EXPECT_EQ(f64At(b, 1284), 77.5);
    EXPECT_EQ(i16At(b, 1292), 7);
    EXPECT_EQ(f64At(b, 1294), 71.014);
    EXPECT_EQ(i16At(b, 1302), 3);
    EXPECT_EQ(i16At(b, 1304), 19);
    EXPECT_EQ(i16At(b, 1306), 27);
    // The jump from 1306 to here passes over bytes 1308 to 1323, where the next test finds the
    // waiting nine.
    EXPECT_EQ(i16At(b, 1324), 5);
    EXPECT_EQ(i16At(b, 1326), -4);
    EXPECT_EQ(textAt(b, 1336, 8), "        ");
    EXPECT_EQ(i16At(b, 1344), 0);

    // The whole-record comparison also covers the fields that were left blank.
    EXPECT_EQ(decodePlayer(b.data(), b.size()), r);
}

TEST(PlayerRecordLayout, WaitingNineAndPostingInTheReservedBytes) {
    PlayerRecord r = blankPlayerRecord();
    HeldNine nine;
    nine.score = 48;
    nine.ratingTenths = 357;
    nine.slope = -121;  // a sign survives
    nine.side = 2;
    nine.month = 5;
    nine.day = 9;
    nine.year = 26;
    nine.putts = 16;
    nine.fairways = 4;
    nine.sandSaves = 1;
    nine.greens = 3;
    setHeldNine(r, nine);
    setRoundPosting(r, {RoundPosting::State::InHistory, 20, true, -2, 10, std::nullopt, false, false});
    const Bytes b = encode(r);
    EXPECT_EQ(i16At(b, 1308), 48);
    EXPECT_EQ(i16At(b, 1310), 357);
    EXPECT_EQ(i16At(b, 1312), -121);
    // After the three two-byte numbers come single bytes for side, month, day, year, putts,
    // fairways, sand saves and greens, then two that stay zero.
    EXPECT_EQ(Bytes(b.begin() + 1314, b.begin() + 1324), (Bytes{2, 5, 9, 26, 16, 4, 1, 3, 0, 0}));
    // State, slot and a flag, then byte 3, which is 0 because this posting carries no earlier
    // index.
    EXPECT_EQ(Bytes(b.begin() + 1328, b.begin() + 1332), (Bytes{1, 20, 1, 0}));
    EXPECT_EQ(i16At(b, 1332), -2);
    EXPECT_EQ(i16At(b, 1334), 10);
    const PlayerRecord back = decodePlayer(b.data(), b.size());
    EXPECT_EQ(heldNine(back), nine);
    EXPECT_EQ(nine.date(), "05-09-26");
    EXPECT_EQ(roundPosting(back),
              (RoundPosting{RoundPosting::State::InHistory, 20, true, -2, 10, std::nullopt, false, false}));

    // The index before the round rides in IndexBeforeRound, flagged in the posting's byte 3: a
    // copy of the program that writes 0 there leaves a posting that reads as it always did.
    setRoundPosting(r, {RoundPosting::State::InHistory, 3, false, 5, 0, std::int16_t{-36}, true, false});
    const Bytes withBefore = encode(r);
    // Byte 3 was 0 for the posting without an earlier index; with the index given and the flag
    // after it true, it is 3.
    EXPECT_EQ(withBefore[1331], 3);
    EXPECT_EQ(i16At(withBefore, 1344), -36);
    EXPECT_EQ(roundPosting(decodePlayer(withBefore.data(), withBefore.size())).indexBeforeTenths, -36);
    // Only byte 3 is cleared. The -36 is still stored in the record, but without the flag it must
    // not be reported.
    PlayerRecord older = r;
    older.Posting[3] = 0;
    EXPECT_FALSE(roundPosting(older).indexBeforeTenths);
    EXPECT_FALSE(roundPosting(older).hadIndexBefore);

    // The scratch mark counts only while the index is the 0.0 it was set with.
    PlayerRecord scratch = blankPlayerRecord();
    setScratchIndexMark(scratch, true);
    EXPECT_EQ(i16At(encode(scratch), 40), 1);
    EXPECT_TRUE(scratchIndexMarked(scratch));
    scratch.HandicapIndex = 4.2f;  // changed by a copy that carries the mark unchanged
    EXPECT_FALSE(scratchIndexMarked(scratch));

    // Zero bytes, as every older file holds them, are nothing held and nothing posted; bytes
    // that cannot be either read the same.
    EXPECT_FALSE(heldNine(blankPlayerRecord()));
    EXPECT_EQ(roundPosting(blankPlayerRecord()), RoundPosting{});
    PlayerRecord bad = blankPlayerRecord();
    // The seventh byte is the side, and 7 is not accepted there even though the score of 48 is
    // present.
    bad.WaitingNine = {48, 0, 0, 0, 0, 0, 7};  // no such nine
    // The round arrays have twenty entries, as 40 bytes of two-byte scores from 132 to 172 show,
    // so slot 21 is one too many.
    bad.Posting = {1, 21};                     // no such slot
    EXPECT_FALSE(heldNine(bad));
    EXPECT_EQ(roundPosting(bad), RoundPosting{});
    setHeldNine(r, std::nullopt);
    setRoundPosting(r, {});
    // Clearing puts back the bytes of a blank record, so nothing of the earlier nine or posting
    // remains to be read.
    EXPECT_EQ(r.WaitingNine, blankPlayerRecord().WaitingNine);
    EXPECT_EQ(r.Posting, blankPlayerRecord().Posting);
}

TEST(CourseRecordLayout, FieldsAtTheirOffsets) {
    CourseRecord c;
    c.CourseName.set("PINE VALLEY WHITE TEES AND MORE");  // longer than 25: cut
    c.TotalPar = 72;
    for (int i = 0; i < 18; ++i) {
        // Pars run 3, 4, 5 over and over, so the last hole has 3 + 17 % 3 = 5, the value expected
        // at offset 61 below.
        c.Pars[i] = static_cast<std::int16_t>(3 + i % 3);
        c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
    }
    c.Ratings = {35.6f, 36.1f, 71.7f};
    c.Slopes = {121, 124, 123};
    const Bytes b = encode(c);
    ASSERT_EQ(b.size(), 117u);
    EXPECT_EQ(textAt(b, 0, 25), "PINE VALLEY WHITE TEES AN");
    // The par follows the 25-byte name at an odd offset: fields are packed without alignment, so a
    // copy of the struct's memory would not give this layout.
    EXPECT_EQ(i16At(b, 25), 72);
    EXPECT_EQ(i16At(b, 27), 3);
    EXPECT_EQ(i16At(b, 27 + 34), 5);
    EXPECT_EQ(i16At(b, 63), 1);
    EXPECT_EQ(i16At(b, 63 + 34), 18);
    EXPECT_EQ(f32At(b, 99), 35.6f);
    EXPECT_EQ(f32At(b, 107), 71.7f);
    EXPECT_EQ(i16At(b, 111), 121);
    EXPECT_EQ(i16At(b, 115), 123);
    EXPECT_EQ(decodeCourse(b.data(), b.size()), c);
}

TEST(SettingsRecordLayout, FieldsAtTheirOffsetsAndReservedBytesCarried) {
    Bytes raw(356);
    // Steps of 7 modulo 256 repeat only after 256 bytes, so neighbouring bytes differ and a
    // shifted or dropped one shows up.
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(i * 7 + 1);
    SettingsRecord s = decodeSettings(raw.data(), raw.size());
    // Rewriting a record read from disk gives back every byte, reserved ranges included.
    EXPECT_EQ(encode(s), raw);

    s.AllowStatistics.set("N");
    s.DataPath.set("C:\\GOLF");
    s.HandicapMultiplier = 2.5f;
    s.HiddenHoles = {2, 5, 8, 11, 14, 17};
    s.QuotaPoints = {-1, 0, 1, 2, 4, 8};
    // Clears the codes decoded from the pattern, so that the zero expected at offset 85 comes from
    // here.
    s.BannerCodes.fill(0);
    s.BannerCodes[0] = 'P';
    s.HoleAverages[0] = 4.3f;
    s.HoleAverages[17] = 5.1f;
    s.HoleAveragePlayers = 12;
    s.ShowHelpTips.set("Y");
    s.CalculateHandicaps.set("N");
    s.GamesInSeason = 26;
    s.Field333 = 12;
    s.MaxCourses = 300;
    s.Field341 = 9;
    s.UsgaMethod.set("Y");
    const Bytes b = encode(s);
    EXPECT_EQ(b[18], 'N');
    // Byte 19 belongs to no field set above and must still hold 19 * 7 + 1 = 134 from the pattern;
    // the other comparisons with raw work the same way.
    EXPECT_EQ(b[19], raw[19]);
    EXPECT_EQ(textAt(b, 26, 25), "C:\\GOLF                  ");
    EXPECT_EQ(f32At(b, 55), 2.5f);
    EXPECT_EQ(i16At(b, 59), 2);
    // The sixth hidden hole is at 59 + 5 * 2 = 69, and the quota points start right behind it at
    // 71.
    EXPECT_EQ(i16At(b, 69), 17);
    EXPECT_EQ(i16At(b, 71), -1);
    EXPECT_EQ(i16At(b, 81), 8);
    EXPECT_EQ(i16At(b, 83), 'P');
    EXPECT_EQ(i16At(b, 85), 0);
    EXPECT_EQ(b[165], raw[165]);
    EXPECT_EQ(f32At(b, 167), 4.3f);
    EXPECT_EQ(f32At(b, 167 + 68), 5.1f);
    EXPECT_EQ(i16At(b, 239), 12);
    EXPECT_EQ(b[241], raw[241]);
    EXPECT_EQ(b[314], raw[314]);
    EXPECT_EQ(b[315], 'Y');
    EXPECT_EQ(b[316], 'N');
    EXPECT_EQ(b[317], raw[317]);
    EXPECT_EQ(i16At(b, 325), 26);
    EXPECT_EQ(i16At(b, 333), 12);
    EXPECT_EQ(i16At(b, 339), 300);
    EXPECT_EQ(i16At(b, 341), 9);
    EXPECT_EQ(b[349], 'Y');
    EXPECT_EQ(b[355], raw[355]);
}

TEST(RecordDecoding, ShortBuffersAndOddFloatsDoNotBreakAnything) {
    // Forty bytes reach past the handicap index at 30 to 33 but end well before the gross total at
    // 80, so one record shows both real and missing bytes.
    Bytes raw(40, 0xFF);  // far shorter than a player record; all-ones floats are NaN
    PlayerRecord p = decodePlayer(raw.data(), raw.size());
    EXPECT_EQ(p.CourseHandicap, -1);
    EXPECT_TRUE(std::isnan(p.HandicapIndex));
    EXPECT_EQ(p.GrossTotal, 0.0);  // beyond the buffer: zeros
    // A null pointer with length 0 is accepted and gives a record of zeros, whose text fields trim
    // to nothing.
    SettingsRecord s = decodeSettings(nullptr, 0);
    EXPECT_EQ(s.MaxCourses, 0);
    EXPECT_EQ(s.ShowHelpTips.trimmed(), "");
}

TEST(FixedTextField, PadsCutsAndTrimsZeroBytesAndSpaces) {
    FixedText<8> t;
    EXPECT_EQ(t.trimmed(), "");  // never written: zero bytes read as blank
    t.set("AB");
    EXPECT_EQ(t.raw(), "AB      ");
    t.set("ABCDEFGHIJ");
    EXPECT_EQ(t.raw(), "ABCDEFGH");
    // Zero bytes and spaces count as padding at the ends only; the zero and the space between X
    // and Y belong to the text.
    t.bytes = {' ', 'X', 0, ' ', 'Y', 0, 0, ' '};
    // The length is given because a plain literal would end at the embedded zero byte.
    EXPECT_EQ(t.trimmed(), std::string("X\0 Y", 4));
    EXPECT_EQ(t.trimmedRight(), std::string(" X\0 Y", 5));
}

}  // namespace
}  // namespace parvane
