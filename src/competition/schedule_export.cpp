/*
 * Turns a schedule into four outputs: a CSV table, a web page, a printed report and an iCalendar
 * text. The CSV and the page share their rows through rowsOf, while the report and the calendar
 * walk the nights themselves. In all of them the list from nightPairings runs parallel to
 * s.nights, so one index serves both. Calendar text is first escaped and then folded, in that
 * order. Nothing is kept between calls, and the time of export comes in from the caller.
 */
#include "competition/schedule_export.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "report/page_check.h"
#include "report/printout.h"
#include "results/engine_dispatch.h"
#include "storage/codepage.h"

namespace parvane {
namespace {

// The order here must match the cells pushed in rowsOf; the CSV and the web page both use it.
const std::vector<std::string> kHeadings{"Night", "Date", "Start", "Course", "Formats", "Pairings", "Notes"};

// The skip test comes first, so a skipped night shows the word whatever nightPairings holds for
// it.
std::string pairingsOrSkipped(const Schedule& s, std::size_t i,
                              const std::vector<std::vector<Pairing>>& pairs) {
    if (s.isSkipped(s.nights[i].date)) return "Skipped";
    return pairingsText(pairs[i]);
}

// The night number is the position in s.nights plus one and is not stored, so it shifts when an
// earlier night comes or goes. The start time belongs to the schedule, hence the same text in each
// row.
std::vector<std::vector<std::string>> rowsOf(const Schedule& s, const ScheduleNames& names) {
    const auto pairs = nightPairings(s);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t i = 0; i < s.nights.size(); ++i) {
        const ScheduleNight& n = s.nights[i];
        rows.push_back({std::to_string(i + 1), scheduleDate(n.date), startTimeText(s.startMinutes),
                        names.courseOf(n.course), nightFormatsText(n.formats), pairingsOrSkipped(s, i, pairs),
                        n.notes});
    }
    return rows;
}

// The date in the form of an iCalendar DATE-TIME without a zone: the league's own local time,
// which is where every member plays.
std::string calendarStart(const Date& d, int minutes) {
    // Minutes count from midnight: 1110 gives 1110 / 60 = 18 and 1110 % 60 = 30, so 5 January 2027
    // becomes 20270105T183000.
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d00", d.year, d.month, d.day, minutes / 60,
                  minutes % 60);
    return text;
}

// Reads the length of a UTF-8 sequence from its first byte: 0xC3 >> 5 is 6, so 2 bytes. A stray
// continuation byte counts as 1, which keeps calendarLine moving forward on malformed text.
std::size_t utf8Length(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
}

}  // namespace

std::string ScheduleNames::courseOf(int number) const {
    // Testing for less than 1 first keeps a negative number from turning into a huge one in the
    // cast. Course 0 and numbers past the list give an empty name.
    if (number < 1 || static_cast<std::size_t>(number) > courses.size()) return {};
    return courses[static_cast<std::size_t>(number) - 1];
}

// An empty list gives an empty text, which the report and the calendar take as a sign to leave the
// line out.
std::string nightFormatsText(const std::vector<Selection>& formats) {
    std::string t;
    for (const Selection& f : formats) {
        if (!t.empty()) t += ", ";
        t += sortMethodName(f.basis) + " " + competitionName(f.format) + " " + groupMethodName(f.grouping);
    }
    return t;
}

std::string startTimeText(int minutes) {
    char text[8];
    // 1110 gives 18:30; the % 24 wraps 1440 round to 00:00.
    std::snprintf(text, sizeof text, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
    return text;
}

CsvWriter scheduleCsv(const Schedule& s, const ScheduleNames& names) {
    CsvWriter csv;
    if (!names.league.empty()) csv.addRow({names.league});
    csv.addRow(kHeadings);
    for (const auto& row : rowsOf(s, names)) csv.addRow(row);
    return csv;
}

HtmlPage schedulePage(const Schedule& s, const ScheduleNames& names, std::string_view banner) {
    HtmlPage page;
    page.banner = names.league.empty() ? std::string(banner) : names.league;
    page.caption = "Schedule";
    page.table.headings = kHeadings;
    page.table.rows = rowsOf(s, names);
    return page;
}

void printSchedule(const Schedule& s, const ScheduleNames& names, const std::string& heading, Printout& p) {
    // Date, Start and Course begin at characters 9, 21 and 28 of this text, the same columns
    // printAt is given below; move them together.
    const ColumnHeader columns{" Night  Date        Start  Course"};
    setbold(p, 1);
    p.print(heading);
    p.endLine();
    printColumnHeader(p, columns);
    const auto pairs = nightPairings(s);
    for (std::size_t i = 0; i < s.nights.size(); ++i) {
        const ScheduleNight& n = s.nights[i];
        const std::string formats = nightFormatsText(n.formats);
        const std::string pairing = pairingsOrSkipped(s, i, pairs);
        // Must agree with what is printed below: one line for the date, plus one for each text
        // that is not empty. A night with formats and notes but no pairings counts 1 + 1 + 0 + 1 =
        // 3.
        const int lines =
            1 + (formats.empty() ? 0 : 1) + (pairing.empty() ? 0 : 1) + (n.notes.empty() ? 0 : 1);
        keepTogether(p, columns, lines);
        char number[24];
        std::snprintf(number, sizeof number, "%5zu", i + 1);
        p.printAt(1, number);
        p.printAt(9, scheduleDate(n.date));
        p.printAt(21, startTimeText(s.startMinutes));
        p.printAt(28, utf8ToCp1252(names.courseOf(n.course)));
        p.endLine();
        pagecheck(p, columns);
        auto under = [&](const std::string& label, const std::string& text) {
            // Prints no line for an empty text, matching the count given to keepTogether.
            if (text.empty()) return;
            p.printAt(9, label);
            p.printAt(21, utf8ToCp1252(text));
            p.endLine();
            pagecheck(p, columns);
        };
        under("Formats", formats);
        under("Pairings", pairing);
        under("Notes", n.notes);
    }
    p.endDoc();
}

std::string calendarEscaped(std::string_view utf8) {
    std::string out;
    // Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character are all
    // 0x80 or above and match none of the tests. The unsigned cast below matters for the same
    // reason: a negative char would pass as a control character.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            // CR LF is one line break, so its LF is stepped over and a single escape is written.
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
            out += "\\n";
        } else if (c == '\n') {
            out += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += ' ';  // no other control character may stand in a text value
        } else {
            out += c;
        }
    }
    return out;
}

std::string calendarLine(std::string_view line) {
    std::string out;
    std::size_t width = 0;  // octets on the line being written, the leading space included
    for (std::size_t i = 0; i < line.size();) {
        // The cap keeps a sequence cut short at the end of the text from reaching past it.
        const std::size_t len = std::min(utf8Length(static_cast<unsigned char>(line[i])), line.size() - i);
        // Tested before the character is added, so it moves whole to the next line. With 80 ASCII
        // letters the first line takes 75 and the second a space and 5.
        if (width + len > 75) {
            out += "\r\n ";
            width = 1;
        }
        out.append(line.substr(i, len));
        width += len;
        i += len;
    }
    out += "\r\n";
    return out;
}

std::string nightUid(const Date& date, std::string_view league) {
    // FNV-1a of the name: the same league gives the same UID on every machine and every run,
    // and the UID stays plain ASCII whatever the name holds.
    std::uint64_t h = 1469598103934665603ULL;
    for (const char c : league) {
        // Without the unsigned cast, bytes from 0x80 up would be sign-extended where char is
        // signed, and the UID would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%016llx@parvane", date.year, date.month, date.day,
                  static_cast<unsigned long long>(h));
    return text;
}

// The export's minute counted from 2020: a later export of a changed schedule carries a higher
// SEQUENCE, which calendar programs that keep invitations need to take it as the newer event.
long long sequenceOf(std::string_view stampUtc) {
    // Thirteen characters reach through the minutes; the seconds are not read, so two exports in
    // one minute share a number.
    if (stampUtc.size() < 13 || stampUtc[8] != 'T') return 0;
    const auto date =
        scheduleDateOf(std::string(stampUtc.substr(0, 4)) + '-' + std::string(stampUtc.substr(4, 2)) + '-' +
                       std::string(stampUtc.substr(6, 2)));
    int hour = 0, minute = 0;
    for (std::size_t i = 9; i < 13; ++i)
        if (stampUtc[i] < '0' || stampUtc[i] > '9') return 0;
    hour = (stampUtc[9] - '0') * 10 + (stampUtc[10] - '0');
    minute = (stampUtc[11] - '0') * 10 + (stampUtc[12] - '0');
    if (!date || hour > 23 || minute > 59) return 0;
    // 20200102T0130 gives 1 * 1440 + 1 * 60 + 30 = 1530. A stamp before 2020 comes out negative
    // and is raised to 0.
    const long long minutes = (civilDay(*date) - civilDay(Date{2020, 1, 1})) * 1440 + hour * 60 + minute;
    return std::max(0LL, minutes);
}

std::string scheduleCalendar(const Schedule& s, const ScheduleNames& names, std::string_view stampUtc) {
    std::string t;
    auto line = [&t](std::string_view text) { t += calendarLine(text); };
    line("BEGIN:VCALENDAR");
    line("VERSION:2.0");
    line("PRODID:-//Parvane//League schedule//EN");
    line("CALSCALE:GREGORIAN");
    line("METHOD:PUBLISH");
    if (!names.league.empty()) line("X-WR-CALNAME:" + calendarEscaped(names.league));
    const auto pairs = nightPairings(s);
    const long long sequence = sequenceOf(stampUtc);
    const std::string title = names.league.empty() ? std::string("League night") : names.league;
    for (std::size_t i = 0; i < s.nights.size(); ++i) {
        const ScheduleNight& n = s.nights[i];
        const bool skipped = s.isSkipped(n.date);
        std::string description;
        // Joins the parts with plain line feeds; escaping waits until the whole description is
        // written, or the backslashes would be escaped twice.
        auto add = [&description](const std::string& label, const std::string& text) {
            if (text.empty()) return;
            if (!description.empty()) description += '\n';
            description += label + ": " + text;
        };
        add("Pairings", skipped ? std::string() : pairingsText(pairs[i]));
        add("Formats", nightFormatsText(n.formats));
        add("Notes", n.notes);
        line("BEGIN:VEVENT");
        line("UID:" + nightUid(n.date, names.league));
        line("DTSTAMP:" + std::string(stampUtc));
        line("SEQUENCE:" + std::to_string(sequence));
        line("DTSTART:" + calendarStart(n.date, s.startMinutes));
        // Skipped nights keep their place in the count, so the number agrees with the table and
        // the report.
        line("SUMMARY:" +
             calendarEscaped((skipped ? "No play: " : "") + title + ", night " + std::to_string(i + 1)));
        if (const std::string course = names.courseOf(n.course); !course.empty())
            line("LOCATION:" + calendarEscaped(course));
        if (!description.empty()) line("DESCRIPTION:" + calendarEscaped(description));
        if (skipped) line("STATUS:CANCELLED");
        line("END:VEVENT");
    }
    line("END:VCALENDAR");
    return t;
}

}  // namespace parvane
