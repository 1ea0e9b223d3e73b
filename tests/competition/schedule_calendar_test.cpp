#include <gtest/gtest.h>
#include <libical/ical.h>

#include <memory>
#include <set>

#include "competition/schedule.h"
#include "competition/schedule_export.h"

// The calendar is read back by a real iCalendar parser, as a calendar program would read it.
namespace parvane {
namespace {

Date day(const char* iso) {
    return *scheduleDateOf(iso);
}

struct Event {
    std::string uid, summary, location, description;
    icaltimetype start;
    bool cancelled = false;
    int sequence = 0;
};

struct Parsed {
    int errors = 0;
    std::vector<Event> events;
};

Parsed parse(const std::string& text) {
    Parsed out;
    std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> cal(icalparser_parse_string(text.c_str()),
                                                                      &icalcomponent_free);
    if (!cal) {
        out.errors = -1;
        return out;
    }
    out.errors = icalcomponent_count_errors(cal.get());
    EXPECT_EQ(icalcomponent_isa(cal.get()), ICAL_VCALENDAR_COMPONENT);
    for (icalcomponent* e = icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal.get(), ICAL_VEVENT_COMPONENT)) {
        auto text = [](const char* t) { return t ? std::string(t) : std::string(); };
        out.events.push_back({text(icalcomponent_get_uid(e)), text(icalcomponent_get_summary(e)),
                              text(icalcomponent_get_location(e)), text(icalcomponent_get_description(e)),
                              icalcomponent_get_dtstart(e),
                              icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED,
                              icalcomponent_get_sequence(e)});
    }
    return out;
}

Schedule season() {
    Schedule s;
    s.groups = 5;
    s.startMinutes = 18 * 60 + 15;
    s.skipped = {day("2027-05-18")};
    s.nights = {
        {day("2027-05-04"),
         1,
         {{Format::Standard, Basis::Net, Grouping::Individual}},
         "Opening night; shotgun, 5:30"},
        {day("2027-05-11"),
         2,
         {},
         "Back\\slash and Öresund's long notes " + std::string(60, 'x') + " ÅÄÖ ÅÄÖ ÅÄÖ"},
        {day("2027-05-18"), 1, {}, ""},
        {day("2027-12-28"), 0, {}, ""},
    };
    return s;
}

TEST(ScheduleCalendar, EveryNightReadsBackAsAnEventWithItsPairings) {
    const Schedule s = season();
    const ScheduleNames names{"Tuesday Men's League, Åby", {"OAK HILL; NORTH", "PINE VALLEY"}};
    const std::string text = scheduleCalendar(s, names, "20270105T023000Z");
    const Parsed p = parse(text);
    ASSERT_EQ(p.errors, 0);
    ASSERT_EQ(p.events.size(), 4u);

    const Event& first = p.events[0];
    EXPECT_EQ(first.summary, "Tuesday Men's League, Åby, night 1");
    EXPECT_EQ(first.location, "OAK HILL; NORTH");
    EXPECT_EQ(first.description,
              "Pairings: 1 v 4, 2 v 3, 5 bye\nFormats: Net Standard Individual\nNotes: Opening night; "
              "shotgun, 5:30");
    EXPECT_EQ(first.start.year, 2027);
    EXPECT_EQ(first.start.month, 5);
    EXPECT_EQ(first.start.day, 4);
    EXPECT_EQ(first.start.hour, 18);
    EXPECT_EQ(first.start.minute, 15);
    EXPECT_FALSE(first.start.is_date);
    EXPECT_FALSE(first.cancelled);

    // A folded line of several-byte letters comes back whole.
    EXPECT_EQ(p.events[1].description, "Pairings: 2 v 5, 3 v 4, 1 bye\nNotes: " + s.nights[1].notes);
    EXPECT_EQ(p.events[1].location, "PINE VALLEY");
    // The skipped night is sent as cancelled, so a calendar that had it shows it called off.
    EXPECT_TRUE(p.events[2].cancelled);
    EXPECT_EQ(p.events[2].description, "");
    EXPECT_EQ(p.events[2].summary, "No play: Tuesday Men's League, Åby, night 3");
    // The competition file's own course names no place; the skipped night took no round.
    EXPECT_EQ(p.events[3].location, "");
    EXPECT_EQ(p.events[3].description, "Pairings: 1 v 3, 4 v 5, 2 bye");

    // The form calendar programs insist on: CR LF after every line, none over 75 octets.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF at " << at;
        EXPECT_LE(end - at, 75u) << text.substr(at, end - at);
        EXPECT_EQ(text.substr(at, end - at).find('\n'), std::string::npos);
        at = end + 2;
    }
}

// Exported again after a change (a note typed, a later stamp), every night keeps its UID, so
// an import replaces the events; another league's nights on the same dates do not clash.
TEST(ScheduleCalendar, UidsStayTheSameAcrossExportsAndDifferBetweenLeagues) {
    Schedule s = season();
    const ScheduleNames names{"Tuesday League", {"OAK HILL"}};
    const Parsed before = parse(scheduleCalendar(s, names, "20270105T023000Z"));
    s.nights[0].notes = "Moved to the back nine";
    s.groups = 6;
    const Parsed after = parse(scheduleCalendar(s, names, "20270601T120000Z"));
    const Parsed other = parse(scheduleCalendar(s, {"Thursday League", {"OAK HILL"}}, "20270601T120000Z"));
    ASSERT_EQ(before.events.size(), after.events.size());
    ASSERT_EQ(other.events.size(), after.events.size());
    std::set<std::string> uids;
    for (std::size_t i = 0; i < before.events.size(); ++i) {
        EXPECT_EQ(before.events[i].uid, after.events[i].uid) << i;
        // A later export is the newer version of each event.
        EXPECT_GT(after.events[i].sequence, before.events[i].sequence) << i;
        EXPECT_NE(other.events[i].uid, after.events[i].uid) << i;
        uids.insert(after.events[i].uid);
    }
    EXPECT_EQ(uids.size(), after.events.size());
    EXPECT_NE(after.events[0].description.find("\nNotes: Moved to the back nine"), std::string::npos);
    EXPECT_EQ(nightUid(day("2027-05-04"), "Tuesday League").substr(0, 9), "20270504-");
}

TEST(ScheduleCalendar, TextIsEscapedAndFoldedWithoutSplittingALetter) {
    EXPECT_EQ(calendarEscaped("a,b;c\\d\ne\r\nf\x01g"), "a\\,b\\;c\\\\d\\ne\\nf g");
    // 74 octets then a two-byte letter: the letter moves whole to the continued line.
    const std::string line = std::string(74, 'a') + "Å" + "b";
    EXPECT_EQ(calendarLine(line), std::string(74, 'a') + "\r\n Åb\r\n");
    EXPECT_EQ(calendarLine(std::string(75, 'a')), std::string(75, 'a') + "\r\n");
    EXPECT_EQ(calendarLine(std::string(150, 'a')),
              std::string(75, 'a') + "\r\n " + std::string(74, 'a') + "\r\n a\r\n");
    // An empty schedule is still a calendar a program opens.
    const Parsed empty = parse(scheduleCalendar({}, {}, "20270105T023000Z"));
    EXPECT_EQ(empty.errors, 0);
    EXPECT_TRUE(empty.events.empty());
}

}  // namespace
}  // namespace parvane
