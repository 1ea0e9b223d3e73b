/*
 * Checks the season's schedule from its date arithmetic up to its printed pages. Weekly dates
 * become nights, a round robin of the groups gives the rounds, and the nights draw on those rounds
 * in date order. The result is then followed into the text file, back out of it, and into the CSV
 * and the printout. Most expectations are literal dates or text, so a change to a stored or
 * exported layout shows up here as a failed comparison. One sample season feeds both the file test
 * and the export test, while the other tests build their own.
 */
#include "competition/schedule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "competition/schedule_export.h"
#include "report/printout.h"
#include "storage/file_ops.h"
#include "storage/session.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

std::string textOf(const std::vector<std::uint8_t>& b) {
    return {b.begin(), b.end()};
}

// The result is dereferenced unchecked, so the text must be a date that scheduleDateOf accepts; a
// row meant to be refused has to call scheduleDateOf itself.
Date day(const char* iso) {
    return *scheduleDateOf(iso);
}

// Dates come out in the order the nights are held, so comparing the list checks the sorting as
// well as which nights are there.
std::vector<std::string> datesOf(const Schedule& s) {
    std::vector<std::string> out;
    for (const ScheduleNight& n : s.nights) out.push_back(scheduleDate(n.date));
    return out;
}

TEST(Schedule, DaysCountAcrossMonthsYearsAndLeapDays) {
    // An empty `to` marks a `from` that must be refused, and `plus` is then not used. The two
    // February rows differ only by the leap year: seven days after the 22nd is the 29th in 2028,
    // but 1 March in 2027.
    const struct {
        const char* from;
        int plus;
        const char* to;
    } cases[] = {
        {"2027-01-26", 7, "2027-02-02"}, {"2028-02-22", 7, "2028-02-29"}, {"2027-02-22", 7, "2027-03-01"},
        {"2027-12-28", 7, "2028-01-04"}, {"2100-01-01", 0, ""},  // out of the years kept
    };
    for (const auto& c : cases) {
        const auto from = scheduleDateOf(c.from);
        if (!*c.to) {
            EXPECT_FALSE(from) << c.from;
            continue;
        }
        ASSERT_TRUE(from) << c.from;
        // The sum is done on a plain day number and turned back into a date, so month ends need no
        // handling here: 28 December plus 7 comes back as 4 January.
        EXPECT_EQ(scheduleDate(dateOfCivilDay(civilDay(*from) + c.plus)), c.to) << c.from;
    }
    // The first three have the right shape but name no real day; the others name real days in a
    // shape that is not four, two and two digits joined by hyphens.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-04-31", "27-04-01", "2027-4-1", "2027/04/01"})
        EXPECT_FALSE(scheduleDateOf(bad)) << bad;
}

TEST(Schedule, WeeklyNightsLeaveTheMarkedDatesOut) {
    const std::vector<Selection> net{{Format::Standard, Basis::Net, Grouping::Individual}};
    // `weeks` counts calendar weeks, skipped ones included. Four weeks from 2027-06-22 run to
    // 2027-07-13; with 2027-07-06 skipped three nights remain, and none is added on 2027-07-20 to
    // make up for it.
    const struct {
        const char* name;
        const char* first;
        int weeks;
        std::vector<const char*> skipped;
        std::vector<std::string> dates;
    } cases[] = {
        {"plain", "2027-05-04", 3, {}, {"2027-05-04", "2027-05-11", "2027-05-18"}},
        {"a skipped week is left out, the season still ends on its week",
         "2027-06-22",
         4,
         {"2027-07-06"},
         {"2027-06-22", "2027-06-29", "2027-07-13"}},
        {"a skip off the weekly day changes nothing",
         "2027-06-22",
         2,
         {"2027-06-23"},
         {"2027-06-22", "2027-06-29"}},
        {"the first date skipped", "2027-06-22", 2, {"2027-06-22"}, {"2027-06-29"}},
        {"across the year's end", "2027-12-21", 3, {}, {"2027-12-21", "2027-12-28", "2028-01-04"}},
        {"no weeks", "2027-06-22", 0, {}, {}},
    };
    for (const auto& c : cases) {
        Schedule s;
        // The dates to leave out travel in the schedule passed in, not as an argument of their
        // own, so they must be set before the nights are generated.
        for (const char* k : c.skipped) s.skipped.push_back(day(k));
        const Schedule made = generateWeekly(s, day(c.first), c.weeks, 2, net);
        EXPECT_EQ(datesOf(made), c.dates) << c.name;
        for (const ScheduleNight& n : made.nights) {
            EXPECT_EQ(n.course, 2) << c.name;
            EXPECT_EQ(n.formats, net) << c.name;
        }
    }
    // Made again, a night already typed on one of the dates keeps what was typed for it; a
    // night on a date the new season does not have goes.
    Schedule s = generateWeekly({}, day("2027-05-04"), 2, 1, net);
    // This is the night of 2027-05-11. The second season starts on that date, so the same night is
    // expected at index 0 afterwards.
    s.nights[1].notes = "Shotgun start";
    s.nights[1].course = 3;
    s.nights.push_back({day("2027-09-01"), 1, {}, "old"});
    const Schedule again = generateWeekly(s, day("2027-05-11"), 2, 1, {});
    ASSERT_EQ(datesOf(again), (std::vector<std::string>{"2027-05-11", "2027-05-18"}));
    EXPECT_EQ(again.nights[0].notes, "Shotgun start");
    EXPECT_EQ(again.nights[0].course, 3);
    // 2027-05-18 was not in the first season, so it takes the empty formats of the second call and
    // not the ones the first call was given.
    EXPECT_TRUE(again.nights[1].formats.empty());
}

// Every group meets every other exactly once over the rounds, plays once a round, and with an
// odd number each has the bye once, a different group each round.
TEST(Schedule, RoundRobinMeetsEveryoneOnceWithByesInTurn) {
    for (const int n : {2, 3, 4, 5, 6, 7, 8, 40}) {
        const auto rounds = roundRobin(n);
        // An even number needs one round fewer than there are groups, an odd number as many rounds
        // as groups, since one group sits out each time: 4 groups give 3 rounds, 5 give 5.
        ASSERT_EQ(rounds.size(), static_cast<std::size_t>(n % 2 == 0 ? n - 1 : n)) << n;
        std::map<std::pair<int, int>, int> met;
        std::map<int, int> byes;
        for (std::size_t r = 0; r < rounds.size(); ++r) {
            std::set<int> playing;
            int byeThisRound = 0;
            for (const Pairing& p : rounds[r]) {
                EXPECT_TRUE(playing.insert(p.a).second) << n << " round " << r;
                // A second group of 0 stands for a bye. The group sitting out has already gone
                // into `playing`, so the count after the loop covers it too.
                if (p.b == 0) {
                    ++byes[p.a];
                    ++byeThisRound;
                    continue;
                }
                EXPECT_TRUE(playing.insert(p.b).second) << n << " round " << r;
                EXPECT_LT(p.a, p.b);
                // The key is put in order here as well, because the check above does not stop the
                // test: a reversed pair would otherwise be counted as a separate meeting.
                ++met[{std::min(p.a, p.b), std::max(p.a, p.b)}];
            }
            // No insertion may repeat a group, so a set of n means that each group appears once in
            // the round, paired or with the bye.
            EXPECT_EQ(playing.size(), static_cast<std::size_t>(n)) << n << " round " << r;
            EXPECT_EQ(byeThisRound, n % 2) << n << " round " << r;
        }
        // The number of distinct pairs shows that none is missing, and the loop below that none is
        // repeated. For 5 groups that is 5 * 4 / 2 = 10.
        EXPECT_EQ(met.size(), static_cast<std::size_t>(n * (n - 1) / 2)) << n;
        for (const auto& [pair, times] : met)
            EXPECT_EQ(times, 1) << n << ": " << pair.first << "-" << pair.second;
        if (n % 2 == 1) {
            EXPECT_EQ(byes.size(), static_cast<std::size_t>(n)) << n;
            for (const auto& [group, times] : byes) EXPECT_EQ(times, 1) << n << ": group " << group;
        } else {
            EXPECT_TRUE(byes.empty()) << n;
        }
    }
    // Fewer than two groups have nobody to meet, and a number above the limit gives no rounds at
    // all; it is not cut down to the limit.
    for (const int n : {-1, 0, 1, kMaxScheduleGroups + 1}) EXPECT_TRUE(roundRobin(n).empty()) << n;
    // Worked by hand: 4 groups by the circle method, 4 staying put.
    EXPECT_EQ(pairingsText(roundRobin(4)[0]), "1 v 2, 3 v 4");
    EXPECT_EQ(pairingsText(roundRobin(4)[1]), "1 v 4, 2 v 3");
    EXPECT_EQ(pairingsText(roundRobin(4)[2]), "1 v 3, 2 v 4");
    // Five: the bye is the place that stays, so it passes 5, 1, 2, 3, 4.
    const std::vector<std::string> five{"1 v 4, 2 v 3, 5 bye", "2 v 5, 3 v 4, 1 bye", "1 v 3, 4 v 5, 2 bye",
                                        "1 v 5, 2 v 4, 3 bye", "1 v 2, 3 v 5, 4 bye"};
    for (std::size_t r = 0; r < five.size(); ++r) EXPECT_EQ(pairingsText(roundRobin(5)[r]), five[r]) << r;
}

// The nights take the rounds in turn and start them again in the second half of the season;
// a skipped night takes none, so no meeting is lost to it.
TEST(Schedule, NightsTakeTheRoundsInTurnPassingSkippedNights) {
    Schedule s = generateWeekly({}, day("2027-05-04"), 8, 1, {});
    s.groups = 4;
    // Marked after the nights were made, so the night stays in the list. Marked before,
    // generateWeekly would have left the date out and there would be nothing to pass over.
    s.skipped.push_back(day("2027-05-18"));
    s = tidySchedule(s);
    const auto rounds = roundRobin(4);
    const auto nights = nightPairings(s);
    ASSERT_EQ(nights.size(), 8u);
    // The result has one entry for each night at the same index, empty for the skipped third one.
    // Four groups have three rounds, so the fourth night takes the last round and the fifth starts
    // again at the first.
    const std::vector<std::vector<Pairing>> expected{rounds[0], rounds[1], {},        rounds[2],
                                                     rounds[0], rounds[1], rounds[2], rounds[0]};
    EXPECT_EQ(nights, expected);
    // One group has no rounds to repeat, and the nights must still come back, with empty pairings.
    s.groups = 1;
    for (const auto& n : nightPairings(s)) EXPECT_TRUE(n.empty());
}

TEST(Schedule, ScoreEntryTakesTheNightOfTodayOrOfTheDaysJustBefore) {
    Schedule s;
    s.nights = {{day("2027-05-04"), 1, {}, "first"}, {day("2027-05-11"), 1, {}, "second"}};
    s.nights.push_back({day("2027-05-25"), 1, {}, "rained off"});
    s.skipped.push_back(day("2027-05-25"));
    // A night holds from its own date through the sixth day after it: 2027-05-10 still gives the
    // night of the 4th, while 2027-05-18 is seven days after the 11th and gives none. A night
    // still to come is not offered, as the row for 2027-05-03 shows.
    const struct {
        const char* today;
        const char* notes;  // "" for none
    } cases[] =
        {
            {"2027-05-04", "first"},  {"2027-05-10", "first"}, {"2027-05-11", "second"},
            {"2027-05-17", "second"}, {"2027-05-18", ""},      {"2027-05-03", ""},
            {"2027-05-26", ""},  // the latest night is skipped: none, not the one before it
        };
    for (const auto& c : cases) {
        const auto n = nightFor(s, day(c.today));
        // Each night above has notes, so an empty string can only mean that no night was found.
        EXPECT_EQ(n ? n->notes : std::string(), c.notes) << c.today;
    }
}

// The file and export tests spell out this season's text in full, so a change here has to be
// carried into both. Five groups bring a bye into each round.
Schedule sample() {
    Schedule s;
    s.groups = 5;
    // Minutes after midnight: 17 * 60 + 30 = 1050, written as 17:30.
    s.startMinutes = 17 * 60 + 30;
    // The third night below lies on this date, so the sample holds a skipped night that is still
    // listed, with no course and no formats.
    s.skipped = {day("2027-05-18")};
    s.nights = {
        {day("2027-05-04"),
         1,
         {{Format::Standard, Basis::Net, Grouping::Individual}},
         "Opening night, shotgun"},
        {day("2027-05-11"),
         2,
         {{Format::BestBall, Basis::Net, Grouping::GroupTotals},
          {Format::Skins, Basis::Gross, Grouping::Individual}},
         "Bring the hats; Åsa's prize"},
        {day("2027-05-18"), 0, {}, ""},
    };
    return s;
}

TEST(Schedule, TheFileHoldsEveryNightAsWritten) {
    const Schedule s = sample();
    const auto bytes = encodeSchedule(s);
    // A night's line holds date, course, formats and notes. Each format is three numbers for
    // format, basis and grouping, so Standard, Net, Individual is 1.2.1; commas join several and
    // "-" stands for none. Notes come last and run to the line's end, which lets them hold blanks
    // and commas. Renumbering one of those enumerations would change what files already written
    // mean.
    EXPECT_EQ(textOf(bytes),
              "Parvane schedule\n"
              "Groups 5\n"
              "Start 17:30\n"
              "Skip 2027-05-18\n"
              "Night 2027-05-04 1 1.2.1 Opening night, shotgun\n"
              "Night 2027-05-11 2 6.2.2,3.1.1 Bring the hats; Åsa's prize\n"
              "Night 2027-05-18 0 -\n");
    EXPECT_EQ(decodeSchedule(bytes), s);
    // The signature line alone is a valid file and reads as the defaults, unlike an empty file,
    // which is refused.
    EXPECT_EQ(decodeSchedule(bytesOf("Parvane schedule\n")), Schedule{});

    // Through the league folder, and kept as it was when the write fails.
    test::LeagueFile league;
    Session& session = league.session;
    EXPECT_EQ(readSchedule(session).outcome, ScheduleRead::Missing);
    ASSERT_TRUE(writeSchedule(session, s));
    const ScheduleFile read = readSchedule(session);
    EXPECT_EQ(read.outcome, ScheduleRead::Read);
    EXPECT_EQ(read.schedule, s);
    { std::ofstream(session.resolve(kScheduleFileName), std::ios::trunc) << "Groups 4\n"; }
    // The line in the file is well formed, but without the signature before it the whole file is
    // refused, and that is told apart from a missing one.
    EXPECT_EQ(readSchedule(session).outcome, ScheduleRead::NotOurs);
}

// Whatever the file holds, reading it never fails the season: each line out of its bounds is
// passed over, the rest read, and what is read is in order and within bounds.
TEST(Schedule, AHostileFileReadsWhatItCanAndNoMore) {
    // A `groups` of -1 marks a text that must be refused whole. In the first case each Night line
    // but the last breaks one rule, such as a course of 1000 or a format code of two parts. The
    // group count out of bounds is dropped, leaving 0, and not brought down to the limit.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> dates;
        int groups;
    } cases[] = {
        {"bad dates and fields",
         "Parvane schedule\nGroups 999999999\nNight 2027-02-30 1 -\nNight 2027-05-04 1000 -\n"
         "Night 2027-05-05 -1 -\nNight 2027-05-06 1 10.1.1\nNight 2027-05-07 1 1.2\nNight 2027-05-08 1 "
         "0.0.0\n"
         "Night 2027-05-09 1 1.1.1,\nNight 2027-05-10\nNight 2027-05-11 1 - fine\n",
         {"2027-05-11"},
         0},
        {"out of order, twice on a date, CR LF",
         "Parvane schedule\r\nGroups 6\r\nNight 2027-06-01 1 - second\r\nNight 2027-05-01 1 - first\r\n"
         "Night 2027-06-01 2 - again\r\n",
         {"2027-05-01", "2027-06-01"},
         6},
        {"no signature", "Night 2027-05-11 1 -\n", {}, -1},
        {"empty", "", {}, -1},
    };
    for (const auto& c : cases) {
        const auto s = decodeSchedule(bytesOf(c.text));
        if (c.groups < 0) {
            EXPECT_FALSE(s) << c.name;
            continue;
        }
        ASSERT_TRUE(s) << c.name;
        EXPECT_EQ(datesOf(*s), c.dates) << c.name;
        EXPECT_EQ(s->groups, c.groups) << c.name;
        // What was read must survive being written and read again unchanged, so the decoder may
        // not hand out anything that the encoder or a second reading would alter.
        EXPECT_EQ(decodeSchedule(encodeSchedule(*s)), s) << c.name;
    }
    // The later of two nights on one date is the one kept.
    const auto twice = decodeSchedule(bytesOf(cases[1].text));
    // Index 1 because the nights are sorted by date, which puts the May night first. The course is
    // checked too: the later line replaces the whole night, not just its notes.
    EXPECT_EQ(twice->nights[1].notes, "again");
    EXPECT_EQ(twice->nights[1].course, 2);

    // Notes: control characters are blanks, bytes that are not UTF-8 "?", cut at their length.
    const auto odd = decodeSchedule(bytesOf("Parvane schedule\nNight 2027-05-11 1 - a\tb\x01 c\xff\xfe\n"));
    // The tab turns into one blank; the \x01 turns into another beside the real blank, which makes
    // two before the c; each of the two stray bytes gives its own question mark.
    EXPECT_EQ(odd->nights[0].notes, "a b  c??");
    EXPECT_EQ(nightNotesOf(std::string(200, 'x')).size(), kMaxNightNotes);
    // The limit counts characters, not bytes. Å takes two bytes in UTF-8, so the kept text is one
    // byte longer than kMaxNightNotes, and the second Å is dropped whole.
    EXPECT_EQ(nightNotesOf(std::string(kMaxNightNotes - 1, 'x') + "ÅÅ"),
              std::string(kMaxNightNotes - 1, 'x') + "Å");

    // A season of nights past the bound, and a file of any size, stop where they must.
    std::string many = "Parvane schedule\n";
    // 500 dates in a row, all valid and different, so only the limit on nights can shorten the
    // list.
    for (int i = 0; i < 500; ++i)
        many += "Night " + scheduleDate(dateOfCivilDay(civilDay(day("2027-01-01")) + i)) + " 1 -\n";
    EXPECT_EQ(decodeSchedule(bytesOf(many))->nights.size(), kMaxScheduleNights);
    // The signature on top of kMaxScheduleBytes newlines takes the file over the limit. It is
    // refused whole, whereas too many nights only lose the surplus.
    EXPECT_FALSE(decodeSchedule(bytesOf("Parvane schedule\n" + std::string(kMaxScheduleBytes, '\n'))));
    // A start out of the day reads as the default.
    EXPECT_EQ(decodeSchedule(bytesOf("Parvane schedule\nStart 24:00\n"))->startMinutes,
              Schedule{}.startMinutes);
}

TEST(Schedule, ExportsListEveryNightWithItsPairings) {
    const Schedule s = sample();
    // Courses are numbered from 1, so course 1 is the first name here; the 0 of the skipped night
    // leaves its course blank.
    const ScheduleNames names{"Tuesday League", {"OAK HILL", "PINE VALLEY"}};
    // Fields are quoted only where they hold a comma, so the notes with a semicolon stay bare. The
    // first two nights show the first two rounds for five groups, and the skipped one has a word
    // in place of its pairings.
    EXPECT_EQ(scheduleCsv(s, names).text(),
              "Tuesday League\r\n"
              "Night,Date,Start,Course,Formats,Pairings,Notes\r\n"
              "1,2027-05-04,17:30,OAK HILL,Net Standard Individual,\"1 v 4, 2 v 3, 5 bye\",\"Opening night, "
              "shotgun\"\r\n"
              "2,2027-05-11,17:30,PINE VALLEY,\"Net Best Ball Group Totals, Gross Skins Individual\",\"2 v "
              "5, 3 v 4, 1 "
              "bye\",Bring the hats; Åsa's prize\r\n"
              "3,2027-05-18,17:30,,,Skipped,\r\n");

    Printout p;
    // The printout leaves out the lines that would be empty, so the skipped night has neither
    // Formats nor Notes. Its text holds Å as the single byte \xC5, where the CSV keeps it in
    // UTF-8.
    printSchedule(s, names, "  TUESDAY LEAGUE SCHEDULE", p);
    ASSERT_EQ(p.pages().size(), 1u);
    std::vector<std::string> lines;
    for (const auto& l : p.pages()[0].lines) lines.push_back(l.text());
    const std::vector<std::string> expected{
        "  TUESDAY LEAGUE SCHEDULE",
        " Night  Date        Start  Course",
        "    1   2027-05-04  17:30  OAK HILL",
        "        Formats     Net Standard Individual",
        "        Pairings    1 v 4, 2 v 3, 5 bye",
        "        Notes       Opening night, shotgun",
        "    2   2027-05-11  17:30  PINE VALLEY",
        "        Formats     Net Best Ball Group Totals, Gross Skins Individual",
        "        Pairings    2 v 5, 3 v 4, 1 bye",
        "        Notes       Bring the hats; \xC5sa's prize",
        "    3   2027-05-18  17:30",
        "        Pairings    Skipped",
    };
    EXPECT_EQ(lines, expected);
}

// A long season breaks its pages between nights, never inside one, and heads each page anew.
TEST(Schedule, APrintedSeasonBreaksBetweenNights) {
    Schedule s =
        generateWeekly({}, day("2027-01-05"), 60, 1, {{Format::Standard, Basis::Net, Grouping::Individual}});
    // With groups set, each night prints three lines: its own, its formats and its pairings. A
    // page break therefore has places inside a night where it could wrongly fall.
    s.groups = 6;
    Printout p;
    printSchedule(s, {"", {"OAK HILL"}}, "  SCHEDULE", p);
    // With a single page the loop below would check nothing and the test would pass.
    ASSERT_GT(p.pages().size(), 1u);
    // Starts at the second page, since the first opens with the title and not with the column
    // heads.
    for (std::size_t i = 1; i < p.pages().size(); ++i) {
        const auto& lines = p.pages()[i].lines;
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0].text(), " Night  Date        Start  Course") << i;
        // Only a night's own line carries its date, so finding the year right under the heads
        // shows that the page does not open on a Formats or Pairings line.
        EXPECT_NE(lines[1].text().find("2027-"), std::string::npos)
            << "page " << i << " opens inside a night";
    }
}

}  // namespace
}  // namespace parvane
