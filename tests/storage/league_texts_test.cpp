#include "storage/league_texts.h"

#include <gtest/gtest.h>

#include <fstream>

#include "handicap/player_report.h"
#include "report/page_check.h"
#include "storage/session.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

TEST(LeagueTexts, TheNameIsKeptAsTypedWithinItsLength) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"  Thursday Men's League  ", "Thursday Men's League"},
        {"Ladies\tNight", "Ladies Night"},  // a tab or line break is a space
        {"   ", ""},
        {"Måndagsligan i Göteborg", "Måndagsligan i Göteborg"},
    };
    for (const auto& c : cases) EXPECT_EQ(leagueNameOf(c.typed), c.kept) << c.typed;
    // Cut at 60 characters, never inside one.
    const std::string long60 = std::string(59, 'A') + "Ö";
    EXPECT_EQ(leagueNameOf(long60 + "ÖÖÖ"), long60);

    const LeagueTexts t{"Thursday Men's League", {}};
    EXPECT_EQ(decodeLeagueTexts(encodeLeagueTexts(t)), t);
    // Another file of that name is not ours; ours without a name line has none.
    const std::string other = "Name Somebody\n";
    EXPECT_EQ(decodeLeagueTexts({other.begin(), other.end()}), std::nullopt);
    const std::string bare = "Parvane league texts\n";
    EXPECT_EQ(decodeLeagueTexts({bare.begin(), bare.end()})->name, "");
}

// The league's name heads its printouts; without one, the program's banner does, as before.
TEST(LeagueTexts, TheLeaguesNameHeadsPrintoutsAndTheBannerStandsWithoutOne) {
    test::LeagueFile league;
    Session& s = league.session;
    EXPECT_EQ(readLeagueTexts(s).name, "");
    EXPECT_EQ(leagueHeading(s), kBanner);
    EXPECT_EQ(headingLine(reportHeadingOf(s), " BEST BALL", {}).substr(0, 34),
              "  PARVANE ~ BY BRACKWELL BEST BALL");

    ASSERT_TRUE(writeLeagueTexts(s, LeagueTexts{"Thursday Men's League", {}}));
    EXPECT_EQ(leagueHeading(s), "Thursday Men's League");
    EXPECT_EQ(headingLine(reportHeadingOf(s), " BEST BALL", {}).substr(0, 33),
              "  THURSDAY MEN'S LEAGUE BEST BALL");
    EXPECT_EQ(reportTitleLine(s).rfind("     Thursday Men's League", 0), 0u);
    // The banner itself is the program's still, for the windows that show it.
    EXPECT_EQ(s.getbanner(), kBanner);

    // A file the program did not write names no league.
    std::ofstream(s.resolve(kLeagueTextsFileName)) << "garbage";
    EXPECT_EQ(leagueHeading(s), kBanner);
}

}  // namespace
}  // namespace parvane
