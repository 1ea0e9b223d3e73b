#include "handicap/handicap_method.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "handicap/handicap.h"
#include "settings/settings_rules.h"
#include "storage/league_settings.h"

namespace parvane {
namespace {

TEST(MethodTable, EveryRowIsWhollyDeclaredAtItsMethod) {
    std::set<std::pair<char, bool>> stored;
    std::set<std::string> names;
    for (std::size_t i = 0; i < methodRows().size(); ++i) {
        const HandicapMethodRow& m = methodRows()[i];
        SCOPED_TRACE(m.name);
        // The settings window shows the rows in order and takes the checked one's method.
        EXPECT_EQ(static_cast<std::size_t>(m.method), i);
        EXPECT_EQ(&methodRow(m.method), &m);
        // A row left without a piece would crash the first round posted under it.
        EXPECT_TRUE(m.escLimit && m.differentialTenths && m.courseDifferential && m.differentialsCounted &&
                    m.indexTenths && m.recompute && m.courseHandicap && m.typedCourseHandicap &&
                    m.playingHandicap && m.explain);
        EXPECT_TRUE(m.usgaMethod == 'Y' || m.usgaMethod == 'N');
        EXPECT_GE(m.firstIndexSlot, 1);
        EXPECT_LE(m.firstIndexSlot, 20);
        // Two rows stored alike would read back as one of them.
        EXPECT_TRUE(stored.insert({m.leagueWhsMark ? 'W' : m.usgaMethod, m.leagueWhsMark}).second);
        EXPECT_TRUE(names.insert(m.name).second);
    }
}

TEST(MethodTable, EveryRowSavedBySettingsReadsBackAsItself) {
    // Saved from a new file and from a league on each other method, through the file.
    for (const HandicapMethodRow& from : methodRows()) {
        for (const HandicapMethodRow& to : methodRows()) {
            SCOPED_TRACE(std::string(from.name) + " to " + to.name);
            SettingsRecord s;
            SettingsForm f = loadSettingsForm(s);
            f.method = from.method;
            storeSettingsForm(f, s);
            f = loadSettingsForm(s);
            f.method = to.method;
            storeSettingsForm(f, s);
            const Bytes bytes = encode(s);
            const SettingsRecord back = decodeSettings(bytes.data(), bytes.size());
            EXPECT_EQ(&methodRowOf(back), &to);
            EXPECT_EQ(loadSettingsForm(back).method, to.method);
            EXPECT_EQ(back.UsgaMethod.raw(), std::string(1, to.usgaMethod));
        }
    }
}

TEST(MethodTable, StoredBytesNoMethodOwnsReadAsDocumented) {
    struct Case {
        const char* name;
        const char* usgaMethod;
        bool signature;  // the league block is there
        char mark;       // its method byte
        HandicapMethod read;
    };
    const Case cases[] = {
        {"a new file's blank", " ", false, 0, HandicapMethod::Usga},
        {"zero byte", "\0", false, 0, HandicapMethod::Usga},
        {"Y", "Y", false, 0, HandicapMethod::Usga},
        {"N", "N", false, 0, HandicapMethod::Rcga},
        {"another letter", "Q", false, 0, HandicapMethod::Usga},
        {"lower-case n", "n", false, 0, HandicapMethod::Usga},
        {"WHS", "Y", true, 'W', HandicapMethod::Whs},
        {"WHS over N", "N", true, 'W', HandicapMethod::Whs},
        {"WHS byte without the signature", "N", false, 'W', HandicapMethod::Rcga},
        {"lower-case w", "N", true, 'w', HandicapMethod::Rcga},
        {"unknown method byte", "Y", true, 'X', HandicapMethod::Usga},
        {"unknown method byte over N", "N", true, 'X', HandicapMethod::Rcga},
        {"0xFF method byte", "Q", true, static_cast<char>(0xFF), HandicapMethod::Usga},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRecord s;
        s.UsgaMethod.set(std::string(c.usgaMethod, 1));
        if (c.signature) writeLeagueSettings(s, LeagueSettings{});
        s.UsgaMethod.set(std::string(c.usgaMethod, 1));
        s.LeagueBlock[245 - 241] = static_cast<std::uint8_t>(c.mark);
        EXPECT_EQ(methodRowOf(s).method, c.read);
        EXPECT_EQ(methodOf(s), c.read);
    }
}

TEST(MethodTable, TheRowsCarryEachMethodsRules) {
    // The figures every method is known by, asked of its row: a change to one row's piece
    // shows here before it shows in a player's index.
    struct Case {
        HandicapMethod method;
        std::optional<std::int16_t> limitAt12, limitOfPlus;
        int countedOf3, countedOf20;
        // The index of `used` of 3 differentials of 10.0 each, summing `sumTenths`.
        int used;
        long long sumTenths, indexOf3;
        long long maximum;
        std::optional<int> floor;
        HoleCap cap;
        const char* name;
    };
    CourseRecord c;
    c.Pars.fill(4);
    c.Ratings = {35.0f, 35.5f, 71.0f};
    c.Slopes = {120, 126, 123};
    const Case cases[] = {
        // All three averaged, x 0.96: 9.6.
        {HandicapMethod::Usga, 7, 2, 0, 10, 3, 300, 96, 404, -3, HoleCap::EscLimit, "USGA"},
        {HandicapMethod::Rcga, 2, 0, 0, 10, 3, 300, 96, 404, -3, HoleCap::EscLimit, "RCGA"},
        // The lowest of three, less 2.0.
        {HandicapMethod::Whs, 2, 0, 1, 8, 1, 100, 80, 540, std::nullopt, HoleCap::NetDoubleBogey, "WHS"},
    };
    for (const Case& k : cases) {
        const HandicapMethodRow& m = methodRow(k.method);
        SCOPED_TRACE(m.name);
        EXPECT_STREQ(m.name, k.name);
        EXPECT_EQ(m.escLimit(12, true), k.limitAt12);
        EXPECT_EQ(m.escLimit(-2, true), k.limitOfPlus);
        EXPECT_EQ(m.differentialsCounted(3), k.countedOf3);
        EXPECT_EQ(m.differentialsCounted(20), k.countedOf20);
        EXPECT_EQ(m.indexTenths(k.sumTenths, k.used, 3), k.indexOf3);
        EXPECT_EQ(m.maximumIndexTenths, k.maximum);
        EXPECT_EQ(m.courseHandicapFloor, k.floor);
        EXPECT_EQ(m.holeCap, k.cap);
    }
    // Index 10.0 on slope 123: 10.9 -> 11; WHS adds the rating against par, 71.0 - 72 -> 10.
    EXPECT_EQ(methodRow(HandicapMethod::Usga).courseHandicap(100, c), 11);
    EXPECT_EQ(methodRow(HandicapMethod::Whs).courseHandicap(100, c), 10);
    // A plus 6.0: USGA and RCGA stop at +3, WHS plays off it.
    EXPECT_EQ(methodRow(HandicapMethod::Rcga).courseHandicap(-60, c), -3);
    EXPECT_EQ(methodRow(HandicapMethod::Whs).courseHandicap(-60, c), -8);
}

}  // namespace
}  // namespace parvane
