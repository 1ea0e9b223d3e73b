#include "storage/league_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "competition/backup.h"
#include "handicap/player_report.h"
#include "report/page_check.h"
#include "storage/file_ops.h"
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

// The league's options as they are stored, line by line after the name.
constexpr const char* kDefaultFile =
    "Parvane league texts\n"
    "Name Thursday Men's League\n"
    "ModifiedStableford 8 5 2 0 -1 -3\n"
    "StablefordGroupBest 2\n"
    "Flights 1\n"
    "PlayersPerFlight 0\n"
    "SkinsCarryOver No\n"
    "SkinsLeftover Lost\n"
    "NetSkinsOneStroke No\n"
    "SkinsEntry 0.00\n"
    "Nines Eighteen\n"
    "AllowancesChosen No\n"
    "Allowances 95 95 85 100 90 100\n"
    "Entry 0.00\n"
    "Payouts shares 50 30 20\n"
    "Currency $\n";

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}
std::string textOf(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The most a league can choose: a name of 60 four-byte characters, every list at its
// longest, every figure at its widest.
LeagueTexts widest() {
    LeagueTexts t;
    for (std::size_t i = 0; i < kLeagueNameLength; ++i) t.name += "\xF0\x9F\x8F\x8C";  // U+1F3CC
    LeagueOptions& o = t.options;
    o.ModifiedStableford = {-99, -99, -99, -99, -99, -99};
    o.StablefordGroupBest = 3;
    o.Flights = 10;
    o.PlayersPerFlight = 240;
    o.SkinsCarryOver = o.SkinsSplitLeftover = o.NetSkinsOneStroke = true;
    o.SkinsEntryCents = kMaxAmountCents;
    o.LeagueNines = LeagueOptions::Nines::Either;
    o.AllowancesChosen = true;
    o.AllowanceStroke = o.AllowanceStableford = o.AllowanceFourBall = 100;
    o.AllowanceMatchPlay = o.AllowanceFourBallMatch = o.AllowanceSkins = 100;
    o.EntryCents = kMaxAmountCents;
    o.PayoutFixedAmounts = true;
    o.Payouts.assign(kMaxPaidPlaces, kMaxAmountCents);
    o.CurrencySymbol = "\xF0\x9F\x92\xB0\xF0\x9F\x92\xB0\xF0\x9F\x92\xB0\xF0\x9F\x92\xB0";  // four U+1F4B0
    o.Absent = LeagueOptions::AbsentRule::BestCards;
    o.AbsentPenalty = kMaxAbsentPenalty;
    o.AbsentMatch = LeagueOptions::AbsentMatchRule::AgainstPar;
    return t;
}

// The reading of the builds that knew only the name, as they shipped: their restore takes
// a backup's league.txt when this accepts it.
std::optional<std::string> nameOnlyReading(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > 1024) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind("Parvane league texts\n", 0) != 0) return std::nullopt;
    std::string name;
    std::size_t at = 21;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        if (line.rfind("Name ", 0) == 0) name = leagueNameOf(line.substr(5));
        at = end + 1;
    }
    return name;
}

TEST(LeagueOptionsFile, OptionsAreWrittenAsKeyLinesAfterTheName) {
    LeagueTexts t;
    t.name = "Thursday Men's League";
    EXPECT_EQ(textOf(encodeLeagueTexts(t)), kDefaultFile);

    LeagueTexts chosen = t;
    chosen.options.Flights = 4;
    chosen.options.SkinsCarryOver = true;
    chosen.options.SkinsEntryCents = 500;
    chosen.options.LeagueNines = LeagueOptions::Nines::Back;
    chosen.options.PayoutFixedAmounts = true;
    chosen.options.Payouts = {12000, 4550};
    chosen.options.CurrencySymbol = "€";
    const std::string text = textOf(encodeLeagueTexts(chosen));
    for (const char* line : {"\nFlights 4\n", "\nSkinsCarryOver Yes\n", "\nSkinsEntry 5.00\n",
                             "\nNines Back\n", "\nPayouts amounts 120.00 45.50\n", "\nCurrency €\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(LeagueOptionsFile, WhatIsWrittenReadsBackAndWritesTheSameBytes) {
    const struct {
        const char* what;
        std::function<void(LeagueTexts&)> choose;
    } cases[] = {
        {"defaults, no name", [](LeagueTexts&) {}},
        {"widest", [](LeagueTexts& t) { t = widest(); }},
        {"players per flight, front nine",
         [](LeagueTexts& t) {
             t.options.PlayersPerFlight = 12;
             t.options.LeagueNines = LeagueOptions::Nines::Front;
         }},
        {"recommended allowances, skins of the league's own",
         [](LeagueTexts& t) {
             t.options = withRecommendedAllowances(t.options);
             t.options.AllowanceSkins = 80;
         }},
        {"one paid place, no symbol",
         [](LeagueTexts& t) {
             t.options.Payouts = {100};
             t.options.CurrencySymbol = "";
         }},
        {"a table of positive and negative points",
         [](LeagueTexts& t) { t.options.ModifiedStableford = {10, 6, 3, 1, 0, -2}; }},
        {"a later build's lines",
         [](LeagueTexts& t) {
             t.laterLines = {"Tees Gold", "Wolf 4 Lone 2"};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LeagueTexts t;
        c.choose(t);
        const auto bytes = encodeLeagueTexts(t);
        EXPECT_LE(bytes.size(), kLeagueTextsMaxBytes);
        const auto back = decodeLeagueTexts(bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, t);
        EXPECT_EQ(encodeLeagueTexts(*back), bytes);
    }
}

// Each option stored out of its bounds reads as that option's default, and the others
// as stored.
TEST(LeagueOptionsFile, ValuesOutOfBoundsReadAsTheirDefaults) {
    const LeagueOptions d;
    const struct {
        const char* line;
        std::function<bool(const LeagueOptions&)> holds;
    } cases[] = {
        {"Flights 11", [&](auto& o) { return o.Flights == d.Flights; }},
        {"Flights 0", [&](auto& o) { return o.Flights == d.Flights; }},
        {"Flights 10", [&](auto& o) { return o.Flights == 10; }},
        {"Flights 99999999999999999999", [&](auto& o) { return o.Flights == d.Flights; }},
        {"Flights -4", [&](auto& o) { return o.Flights == d.Flights; }},
        {"Flights 4 5", [&](auto& o) { return o.Flights == d.Flights; }},
        {"PlayersPerFlight 241", [&](auto& o) { return o.PlayersPerFlight == 0; }},
        {"StablefordGroupBest 4", [&](auto& o) { return o.StablefordGroupBest == d.StablefordGroupBest; }},
        {"ModifiedStableford 8 5 2 0 -1 -300",
         [&](auto& o) { return o.ModifiedStableford == d.ModifiedStableford; }},
        {"ModifiedStableford 9 6 3 1 -1 -300",
         [&](auto& o) { return o.ModifiedStableford == std::array<int, 6>{9, 6, 3, 1, -1, -3}; }},
        {"ModifiedStableford 9 6 3", [&](auto& o) { return o.ModifiedStableford == d.ModifiedStableford; }},
        {"SkinsCarryOver yes", [&](auto& o) { return !o.SkinsCarryOver; }},
        {"SkinsLeftover Split", [&](auto& o) { return o.SkinsSplitLeftover; }},
        {"SkinsEntry 100000.00", [&](auto& o) { return o.SkinsEntryCents == 0; }},
        {"SkinsEntry 5.005", [&](auto& o) { return o.SkinsEntryCents == 0; }},
        {"Entry -5.00", [&](auto& o) { return o.EntryCents == 0; }},
        {"Entry 20", [&](auto& o) { return o.EntryCents == 2000; }},
        {"Nines Middle", [&](auto& o) { return o.LeagueNines == LeagueOptions::Nines::Eighteen; }},
        {"Allowances 95 95 85 100 90 0",
         [&](auto& o) { return o.AllowanceSkins == 100 && o.AllowanceStroke == 95; }},
        {"Allowances 80 80 80 101 80 80",
         [&](auto& o) { return o.AllowanceMatchPlay == 100 && o.AllowanceFourBallMatch == 80; }},
        {"Payouts shares 50 30", [&](auto& o) { return o.Payouts == d.Payouts; }},  // 80 %: not the purse
        {"Payouts shares 60 40",
         [&](auto& o) {
             return o.Payouts == std::vector<std::int64_t>{60, 40};
         }},
        {"Payouts shares 10 10 10 10 10 10 10 10 10 5 5",  // eleven places
         [&](auto& o) { return o.Payouts == d.Payouts; }},
        {"Payouts shares", [&](auto& o) { return o.Payouts == d.Payouts; }},
        {"Payouts amounts 25 10.5",
         [&](auto& o) {
             return o.PayoutFixedAmounts && o.Payouts == std::vector<std::int64_t>{2500, 1050};
         }},
        {"Payouts amounts 25 x", [&](auto& o) { return !o.PayoutFixedAmounts && o.Payouts == d.Payouts; }},
        {"Payouts prizes 25", [&](auto& o) { return !o.PayoutFixedAmounts && o.Payouts == d.Payouts; }},
        {"Currency CHF", [&](auto& o) { return o.CurrencySymbol == "CHF"; }},
        {"Currency EURO€", [&](auto& o) { return o.CurrencySymbol == "$"; }},     // five characters
        {"Currency \xE2\x82", [&](auto& o) { return o.CurrencySymbol == "$"; }},  // cut short
        {"Currency  kr", [&](auto& o) { return o.CurrencySymbol == "$"; }},
        {"Absent Course 2 Lost",
         [&](auto& o) {
             return o.Absent == LeagueOptions::AbsentRule::Course && o.AbsentPenalty == 2 &&
                    o.AbsentMatch == LeagueOptions::AbsentMatchRule::Lost;
         }},
        {"Absent Partner 0 Par",
         [&](auto& o) {
             return o.Absent == LeagueOptions::AbsentRule::Partner &&
                    o.AbsentMatch == LeagueOptions::AbsentMatchRule::AgainstPar;
         }},
        {"Absent Course 37 None", [&](auto& o) { return o.AbsentPenalty == 0; }},
        {"Absent Sometimes 1 None", [&](auto& o) { return o.Absent == d.Absent && o.AbsentPenalty == 0; }},
        {"Absent Average 0 Forfeit", [&](auto& o) { return o.Absent == d.Absent; }},
        {"Absent Average", [&](auto& o) { return o.Absent == d.Absent; }},
    };
    for (const auto& c : cases) {
        const auto t = decodeLeagueTexts(
            bytesOf(std::string("Parvane league texts\nName Leaguers\nFlights 3\n") + c.line + "\n"));
        ASSERT_TRUE(t) << c.line;
        EXPECT_TRUE(c.holds(t->options)) << c.line;
        EXPECT_EQ(t->name, "Leaguers") << c.line;
        EXPECT_TRUE(t->laterLines.empty()) << c.line;  // a known key is never carried as unknown
    }
}

TEST(LeagueOptionsFile, AmountsAreTypedWithUpToTwoDecimals) {
    const struct {
        const char* typed;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"25", 2500},          {"25.00", 2500},          {"25.5", 2550},           {"0.05", 5},
        {"99999.99", 9999999}, {"100000", std::nullopt}, {"25.505", std::nullopt}, {"25.", std::nullopt},
        {".5", std::nullopt},  {"", std::nullopt},       {"-5", std::nullopt},     {"1,000", std::nullopt},
        {" 25", std::nullopt}, {"2e3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(amountOf(c.typed), c.cents) << c.typed;
    EXPECT_EQ(amountText(2550), "25.50");
    EXPECT_EQ(amountText(5), "0.05");
    EXPECT_EQ(amountText(0), "0.00");
}

// Whatever the options, the file stays within what a build knowing only the name takes for
// its own, and such a build finds the name where it looks for it.
TEST(LeagueOptionsFile, AFileOfEveryOptionIsStillReadByABuildThatKnowsOnlyTheName) {
    LeagueTexts t = widest();
    // A later build's lines fill what room is left, and no more.
    for (int i = 0; i < 40; ++i)
        t.laterLines.push_back("Later" + std::to_string(i) + " " + std::string(40, 'x'));
    const auto bytes = encodeLeagueTexts(t);
    EXPECT_LE(bytes.size(), kLeagueTextsMaxBytes);
    EXPECT_GT(bytes.size(), kLeagueTextsMaxBytes - 48);
    EXPECT_EQ(nameOnlyReading(bytes), t.name);
    const auto back = decodeLeagueTexts(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->options, t.options);
    ASSERT_FALSE(back->laterLines.empty());
    EXPECT_EQ(back->laterLines.front(), t.laterLines.front());

    // And what such a build wrote reads here as the league's name with the default options.
    const auto old = decodeLeagueTexts(bytesOf("Parvane league texts\nName Thursday Men's League\n"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->name, "Thursday Men's League");
    EXPECT_EQ(old->options, LeagueOptions{});
}

TEST(LeagueOptionsFile, HostileFilesGiveTheDefaultsAndKeepWhatALaterBuildWrote) {
    // A later build's keys come back unchanged, in their order, after this build's options.
    const std::string later = std::string(kDefaultFile) + "Tees Gold\nWolf 4 Lone 2\n";
    auto t = decodeLeagueTexts(bytesOf(later));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->laterLines, (std::vector<std::string>{"Tees Gold", "Wolf 4 Lone 2"}));
    EXPECT_EQ(textOf(encodeLeagueTexts(*t)), later);
    // Lines handed in under the name's key or this build's own are not written twice: a
    // build knowing only the name would take the last name line for the league's.
    t->laterLines = {"Name Somebody Else", "Flights 9", "Tees Gold"};
    EXPECT_EQ(textOf(encodeLeagueTexts(*t)), std::string(kDefaultFile) + "Tees Gold\n");

    // Junk: binary bytes, bad UTF-8, blank lines, lines that are no key, a key without a
    // value, carriage returns of a file saved on Windows. Nothing of it stays; what is
    // readable still reads.
    const std::string junk = std::string("Parvane league texts\nName Leaguers\r\n") + "Flights 4\r\n" +
                             std::string("\0\x01\xff\xfe", 4) + "\n\n" + "   \n" + "42 players\n" +
                             "Tee\xC3\n" + "Flights\n" + "Name\n" + "Currency \xE2\x82\xAC\r\n";
    t = decodeLeagueTexts(bytesOf(junk));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "Leaguers");
    EXPECT_EQ(t->options.Flights, 1);  // the bare "Flights" line came last
    EXPECT_EQ(t->options.CurrencySymbol, "€");
    EXPECT_TRUE(t->laterLines.empty());
    EXPECT_LE(encodeLeagueTexts(*t).size(), kLeagueTextsMaxBytes);

    // A file of 2 KB is not one of ours, whatever it starts with: the league reads the defaults.
    test::LeagueFile league;
    std::ofstream(league.session.resolve(kLeagueTextsFileName), std::ios::binary)
        << kDefaultFile << std::string(2048, 'x') << "\n";
    EXPECT_EQ(readLeagueTexts(league.session), LeagueTexts{});
    // The same for a file of only the signature: ours, without a name or options.
    EXPECT_EQ(decodeLeagueTexts(bytesOf("Parvane league texts\n")), LeagueTexts{});
}

// The options go with the league's settings into a backup and come back with a restore; the
// backup's copy is one a build knowing only the name restores too, with the name.
TEST(LeagueOptionsFile, ABackupCarriesTheOptionsAndAnOlderBuildRestoresItsName) {
    namespace fs = std::filesystem;
    test::LeagueFile league;
    Session& s = league.session;
    const LeagueTexts saved = widest();
    ASSERT_TRUE(writeLeagueTexts(s, saved));
    test::TempFolder elsewhere;
    const fs::path night = elsewhere / "night1";
    fs::create_directories(night);
    const auto noFailure = [](CopyFailure, const CopyStep&) { return false; };
    ASSERT_EQ(runBackup(s, BackupMode::Save, night, noFailure).outcome, BackupOutcome::Done);

    std::vector<std::uint8_t> copy;
    ASSERT_TRUE(fileops::readWholeFile(night / kLeagueTextsCopy, copy));
    EXPECT_EQ(nameOnlyReading(copy), saved.name);

    ASSERT_TRUE(writeLeagueTexts(s, LeagueTexts{"Spring Scramble", {}}));
    RestoreRequest replace;
    replace.newer = [](const std::vector<std::string>&) { return NewerAnswer::Replace; };
    ASSERT_EQ(runBackup(s, BackupMode::Restore, night, noFailure, replace).outcome, BackupOutcome::Done);
    EXPECT_EQ(readLeagueTexts(s), saved);
}

}  // namespace
}  // namespace parvane
