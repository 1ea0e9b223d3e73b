#include "settings/settings_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "handicap/handicap.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"

namespace parvane {
namespace {

SettingsRecord storedWithReserved() {
    SettingsRecord s;
    s.Reserved0.fill(0x5A);
    s.LeagueBlock.fill(0xA5);
    s.BannerCodes[0] = 'P';
    s.GamesInSeason = 9;
    s.HoleAverages[3] = 4.25f;
    s.DataPath.set("C:\\GOLF");
    return s;
}

TEST(SettingsForm, LoadShowsUsualQuotaPointsForZeros) {
    SettingsRecord s;
    s.QuotaPoints = {0, 0, 7, 0, -2, 0};
    s.HiddenHoles = {3, 0, 9, 12, 0, 40};
    s.HandicapMultiplier = 2.5f;
    const SettingsForm f = loadSettingsForm(s);
    // A stored 0 is shown as the usual value of its place, which equals its index: 1, 3 and 5
    // here. The first place has the usual value 0 and shows an empty box. Other values, even -2,
    // are shown as they are.
    const std::array<std::string, 6> points{"", "1", "7", "3", "-2", "5"};
    // A hidden hole of 0 gives an empty box, while 40 is shown although no course has such a hole.
    const std::array<std::string, 6> holes{"3", "", "9", "12", "", "40"};
    EXPECT_EQ(f.quotaPoints, points);
    EXPECT_EQ(f.hiddenHoles, holes);
    EXPECT_EQ(f.multiplier, "2.5");

    s.HandicapMultiplier = 0;
    EXPECT_EQ(loadSettingsForm(s).multiplier, "");
    s.HandicapMultiplier = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(loadSettingsForm(s).multiplier, "");
}

TEST(SettingsForm, RoundTripStoresTheShownDefaultsAndKeepsTheRest) {
    SettingsRecord s = storedWithReserved();
    s.UsgaMethod.set("Q");  // neither Y nor N
    s.CalculateHandicaps.set("Y");
    s.ShowHelpTips.set("Y");
    s.HandicapMultiplier = 2.75f;
    s.HiddenHoles = {2, 5, 8, 11, 14, 17};
    const SettingsRecord before = s;

    const SettingsForm f = loadSettingsForm(s);
    EXPECT_EQ(f.method, HandicapMethod::Usga);
    EXPECT_TRUE(f.calculateHandicaps);
    EXPECT_TRUE(f.showHelpTips);
    EXPECT_TRUE(f.allowStatistics);  // blank: the statistics boxes are in use
    storeSettingsForm(f, s);

    EXPECT_EQ(s.QuotaPoints, (std::array<std::int16_t, 6>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.HiddenHoles, before.HiddenHoles);
    EXPECT_FLOAT_EQ(s.HandicapMultiplier, 2.75f);
    EXPECT_EQ(s.UsgaMethod.raw(), "Y");
    EXPECT_EQ(s.AllowStatistics.raw(), "Y");
    EXPECT_EQ(s.CalculateHandicaps.raw(), "Y");
    EXPECT_EQ(s.ShowHelpTips.raw(), "Y");
    EXPECT_EQ(s.DataPath.raw(), std::string(25, ' '));
    // Nothing the form does not edit moves.
    EXPECT_EQ(s.Reserved0, before.Reserved0);
    EXPECT_EQ(s.LeagueBlock, before.LeagueBlock);
    EXPECT_EQ(s.BannerCodes, before.BannerCodes);
    EXPECT_EQ(s.GamesInSeason, 9);
    EXPECT_EQ(s.HoleAverages, before.HoleAverages);

    // A second load and store changes nothing more.
    SettingsRecord again = s;
    storeSettingsForm(loadSettingsForm(again), again);
    EXPECT_EQ(again, s);
}

TEST(SettingsForm, TheBoxesShowTheFlagsTheProgramUses) {
    struct Case {
        const char* stored;
        bool statistics;  // the main window's statistics boxes are shown
        bool rcga;        // handicaps are computed by the RCGA method
    };
    // A new Settings.fpl holds blanks or zero bytes; a damaged one anything.
    const Case cases[] = {
        {"Y", true, false}, {"N", false, true}, {" ", true, false}, {"\0", true, false}, {"Q", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingsRecord s;
        s.AllowStatistics.set(std::string(c.stored, 1));
        s.UsgaMethod.set(std::string(c.stored, 1));
        EXPECT_EQ(allowsStatistics(s), c.statistics);
        EXPECT_EQ(methodOf(s) == HandicapMethod::Rcga, c.rcga);
        const SettingsForm f = loadSettingsForm(s);
        EXPECT_EQ(f.allowStatistics, c.statistics);
        EXPECT_EQ(f.method == HandicapMethod::Rcga, c.rcga);
        // Saving the window unchanged keeps what was in use.
        storeSettingsForm(f, s);
        EXPECT_EQ(allowsStatistics(s), c.statistics);
        EXPECT_EQ(methodOf(s) == HandicapMethod::Rcga, c.rcga);
    }
}

TEST(SettingsForm, RcgaChoiceRunsOppositeToUsgaMethod) {
    for (const char* stored : {"N", "Y", " "}) {
        SettingsRecord s;
        s.UsgaMethod.set(stored);
        const SettingsRecord before = s;
        SettingsForm f = loadSettingsForm(s);
        EXPECT_EQ(f.method == HandicapMethod::Rcga, std::string(stored) == "N") << stored;
        storeSettingsForm(f, s);
        EXPECT_EQ(s.UsgaMethod.raw(), std::string(stored) == "N" ? "N" : "Y") << stored;
        // USGA and RCGA as shown leave the league block untouched.
        EXPECT_EQ(s.LeagueBlock, before.LeagueBlock) << stored;
    }
    SettingsRecord s;
    SettingsForm f;
    f.method = HandicapMethod::Rcga;
    storeSettingsForm(f, s);
    EXPECT_EQ(s.UsgaMethod.raw(), "N");
}

TEST(SettingsForm, WhsIsStoredInTheLeagueBlockAndReadsAsUsgaWithoutIt) {
    // From RCGA to WHS and on to each of the others: UsgaMethod keeps its two characters.
    SettingsRecord s;
    s.UsgaMethod.set("N");
    SettingsForm f = loadSettingsForm(s);
    f.method = HandicapMethod::Whs;
    f.allowance = "85";
    f.playingConditions = 2;
    storeSettingsForm(f, s);
    EXPECT_EQ(methodOf(s), HandicapMethod::Whs);
    EXPECT_EQ(s.UsgaMethod.raw(), "Y");  // what a build without WHS reads: USGA
    EXPECT_EQ(readLeagueSettings(s).AllowancePercent, 85);
    EXPECT_EQ(readLeagueSettings(s).PlayingConditions, 2);
    // A build that knows nothing of the league block carries it and sees USGA.
    SettingsRecord older = s;
    older.LeagueBlock.fill(0);
    EXPECT_EQ(methodOf(older), HandicapMethod::Usga);
    const SettingsForm back = loadSettingsForm(s);
    EXPECT_EQ(back.method, HandicapMethod::Whs);
    EXPECT_EQ(back.allowance, "85");
    EXPECT_EQ(back.playingConditions, 2);

    for (const auto& [method, stored] :
         {std::pair{HandicapMethod::Rcga, "N"}, std::pair{HandicapMethod::Usga, "Y"}}) {
        SettingsRecord r = s;
        SettingsForm g = loadSettingsForm(r);
        g.method = method;
        storeSettingsForm(g, r);
        EXPECT_EQ(methodOf(r), method);
        EXPECT_EQ(r.UsgaMethod.raw(), stored);
        EXPECT_EQ(readLeagueSettings(r).AllowancePercent, 85);  // the allowance stays
    }
    // A blank allowance is 100; beyond 100 is held at 100.
    f.allowance = "";
    storeSettingsForm(f, s);
    EXPECT_EQ(readLeagueSettings(s).AllowancePercent, 100);
    f.allowance = "250";
    storeSettingsForm(f, s);
    EXPECT_EQ(readLeagueSettings(s).AllowancePercent, 100);
}

// The league block as a save writes it with every figure at its default: the signature,
// the method byte, 12 players, 4 groups, 100 %, the points table 10 8 6 5 4 3 2 1 0 0, no
// points for playing, every game counting, no playing conditions, no official indexes, nines
// paired.
Bytes defaultLeagueBlock(char mark) {
    return {'P', 'V', 'L', '1', static_cast<std::uint8_t>(mark),
            12,  0,   4,   0,   100,
            0,   10,  0,   8,   0,
            6,   0,   5,   0,   4,
            0,   3,   0,   2,   0,
            1,   0,   0,   0,   0,
            0,   0,   0,   0,   0,
            0,   ' ', ' '};
}

TEST(SettingsForm, EachMethodIsSavedWithTheBytesOlderBuildsRead) {
    // A league moved from any method to any other: the whole record, byte for byte. Only
    // UsgaMethod (offset 349) and the league block (241 on) may change; the block is written
    // only when the choice differs from what the record showed.
    enum From { Fresh, Usga, Rcga, Whs };
    const auto start = [](From from) {
        SettingsRecord s;
        s.LeagueBlock[73] = 0x5A;  // past the block: someone else's byte
        if (from == Fresh) return s;
        SettingsForm f = loadSettingsForm(s);
        f.method = from == Usga   ? HandicapMethod::Usga
                   : from == Rcga ? HandicapMethod::Rcga
                                  : HandicapMethod::Whs;
        storeSettingsForm(f, s);
        return s;
    };
    struct Case {
        const char* name;
        From from;
        HandicapMethod to;
        char usgaMethod;  // offset 349
        char mark;        // offset 245; 0: the block is left as it was
    };
    const Case cases[] = {
        {"new file, USGA", Fresh, HandicapMethod::Usga, 'Y', 0},
        {"new file, RCGA", Fresh, HandicapMethod::Rcga, 'N', ' '},
        {"new file, WHS", Fresh, HandicapMethod::Whs, 'Y', 'W'},
        {"USGA kept", Usga, HandicapMethod::Usga, 'Y', 0},
        {"USGA to RCGA", Usga, HandicapMethod::Rcga, 'N', ' '},
        {"USGA to WHS", Usga, HandicapMethod::Whs, 'Y', 'W'},
        {"RCGA to USGA", Rcga, HandicapMethod::Usga, 'Y', ' '},
        {"RCGA kept", Rcga, HandicapMethod::Rcga, 'N', 0},
        {"RCGA to WHS", Rcga, HandicapMethod::Whs, 'Y', 'W'},
        {"WHS to USGA", Whs, HandicapMethod::Usga, 'Y', ' '},
        {"WHS to RCGA", Whs, HandicapMethod::Rcga, 'N', ' '},
        {"WHS kept", Whs, HandicapMethod::Whs, 'Y', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRecord s = start(c.from);
        // What a save that leaves the method as shown writes, everywhere else.
        SettingsRecord same = s;
        storeSettingsForm(loadSettingsForm(same), same);
        Bytes expected = encode(same);
        SettingsForm f = loadSettingsForm(s);
        f.method = c.to;
        storeSettingsForm(f, s);
        const Bytes written = encode(s);
        expected[349] = static_cast<std::uint8_t>(c.usgaMethod);
        if (c.mark != 0) {
            const Bytes block = defaultLeagueBlock(c.mark);
            std::copy(block.begin(), block.end(), expected.begin() + 241);
        }
        EXPECT_EQ(written, expected);
        EXPECT_EQ(methodOf(s), c.to);
    }
}

TEST(SettingsForm, NumbersAreReadByLeadingValueAndNeverWrap) {
    struct Case {
        std::string text;
        std::int16_t hole, points;
    };
    // A half goes to the even neighbour: 4.5 becomes 4 and 5.5 becomes 6. Holes lose their sign,
    // points keep it. Values beyond 16 bits stop at the limit, so 70000 gives 32767, and -32768 as
    // a hole gives 32767 because 32768 does not fit.
    const Case cases[] = {
        {"-5", 5, -5},
        {"4.5", 4, 4},
        {"5.5", 6, 6},
        {"-4.5", 4, -4},
        {"", 0, 0},
        {"abc", 0, 0},
        {"7x", 7, 7},
        {"  12", 12, 12},
        {"70000", 32767, 32767},
        {"-70000", 32767, -32768},
        {"-32768", 32767, -32768},
    };
    for (const Case& k : cases) {
        SettingsForm f;
        f.hiddenHoles.fill(k.text);
        f.quotaPoints.fill(k.text);
        SettingsRecord s;
        storeSettingsForm(f, s);
        EXPECT_EQ(s.HiddenHoles[0], k.hole) << k.text;
        EXPECT_EQ(s.HiddenHoles[5], k.hole) << k.text;
        EXPECT_EQ(s.QuotaPoints[0], k.points) << k.text;
        EXPECT_EQ(s.QuotaPoints[5], k.points) << k.text;
    }
    struct Multiplier {
        std::string text;
        float value;
    };
    // 1e300 is too large for a float and must stop at the largest finite value instead of becoming
    // infinity.
    const Multiplier multipliers[] = {
        {"", 0}, {"2.5", 2.5f}, {"-1.25", -1.25f}, {".5", 0.5f}, {"1e300", std::numeric_limits<float>::max()},
    };
    for (const Multiplier& m : multipliers) {
        SettingsForm f;
        f.multiplier = m.text;
        SettingsRecord s;
        // Starts from 9 so that the 0 expected for an empty box has to be written by the store.
        s.HandicapMultiplier = 9;
        storeSettingsForm(f, s);
        EXPECT_EQ(s.HandicapMultiplier, m.value) << m.text;
    }
}

TEST(SettingsForm, RandomNinesAreThreeDistinctAscendingHoles) {
    std::set<int> seenFront, seenBack;
    for (unsigned seed = 0; seed < 300; ++seed) {
        // The seeds are fixed, so a failure comes back on the next run. One generator serves both
        // nines of a seed, the front one first.
        std::mt19937 rng(seed);
        for (int first : {1, 10}) {
            const std::array<int, 3> h = randomNine(first, rng);
            EXPECT_GE(h[0], first);
            EXPECT_LT(h[0], h[1]);
            EXPECT_LT(h[1], h[2]);
            // first + 8 is the last hole of the nine, 9 or 18. With the strict rises above, this
            // also keeps the middle hole in range.
            EXPECT_LE(h[2], first + 8);
            (first == 1 ? seenFront : seenBack).insert(h.begin(), h.end());
        }
    }
    // Every hole of each nine comes up: the draw is not stuck on part of the range.
    EXPECT_EQ(seenFront.size(), 9u);
    EXPECT_EQ(seenBack.size(), 9u);
}

}  // namespace
}  // namespace parvane

namespace parvane {
namespace {

// The season points boxes: what the block shows, and what typed boxes store.
TEST(SeasonPointsForm, ShowsTheStoredTableAndStoresTypedBoxesIntoTheBlock) {
    SettingsRecord s;
    const SeasonPointsForm shown = loadSeasonPointsForm(s);
    // A record without the block shows the league's defaults: every game counts.
    EXPECT_EQ(shown.places, (std::array<std::string, 10>{"10", "8", "6", "5", "4", "3", "2", "1", "0", "0"}));
    EXPECT_EQ(shown.play, "0");
    EXPECT_EQ(shown.bestGames, "");

    struct Case {
        const char* what;
        std::string first, play, best;
        int storedFirst, storedPlay, storedBest;
    };
    for (const Case& k : {Case{"plain numbers", "12", "2", "8", 12, 2, 8},
                          Case{"blanks are 0 and every game", "", "", "", 0, 0, 0},
                          Case{"halves to even, leading number", "7.5", "2.5x", "3.5", 8, 2, 4},
                          Case{"beyond the table held at its limits", "5000", "99999", "40", 999, 999, 26}}) {
        SettingsRecord r;
        r.LeagueBlock.fill(0x20);
        SeasonPointsForm f = loadSeasonPointsForm(r);
        f.places[0] = k.first;
        f.places[9] = "3";
        f.play = k.play;
        f.bestGames = k.best;
        storeSeasonPointsForm(f, r);
        const LeagueSettings l = readLeagueSettings(r);
        EXPECT_EQ(l.PlacePoints[0], k.storedFirst) << k.what;
        EXPECT_EQ(l.PlacePoints[1], 8) << k.what;
        EXPECT_EQ(l.PlacePoints[9], 3) << k.what;
        EXPECT_EQ(l.PlayPoints, k.storedPlay) << k.what;
        EXPECT_EQ(l.BestGames, k.storedBest) << k.what;
        EXPECT_EQ(loadSeasonPointsForm(r).bestGames, k.storedBest ? std::to_string(k.storedBest) : "")
            << k.what;
    }

    // Boxes left as shown touch no byte of the range, whatever it holds.
    SettingsRecord other;
    other.LeagueBlock.fill(0x33);
    const auto before = other.LeagueBlock;
    storeSeasonPointsForm(loadSeasonPointsForm(other), other);
    EXPECT_EQ(other.LeagueBlock, before);
}

}  // namespace
}  // namespace parvane
