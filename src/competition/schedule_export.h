#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "competition/schedule.h"
#include "report/csv_writer.h"
#include "report/html_writer.h"

namespace parvane {

class Printout;

// What the schedule's outputs name beside the schedule itself, all UTF-8: the league's name
// (may be empty) and the course settings by number, the first being course 1.
struct ScheduleNames {
    std::string league;
    std::vector<std::string> courses;
    // The course of a night: its setting's name, empty for the competition file's own or a
    // setting that is gone.
    std::string courseOf(int number) const;
};

// "Net Standard Individual, Gross Skins Within Groups".
std::string nightFormatsText(const std::vector<Selection>& formats);
// "18:00".
std::string startTimeText(int minutes);

// One row a night: Night, Date, Start, Course, Formats, Pairings, Notes; a skipped night reads
// "Skipped" in its Pairings. A league with a name has it on a first row of its own.
CsvWriter scheduleCsv(const Schedule& s, const ScheduleNames& names);
// The same table as a web page headed by the league's name (or `banner`, UTF-8).
HtmlPage schedulePage(const Schedule& s, const ScheduleNames& names, std::string_view banner);
// The printed schedule: `heading` (code page 1252, the report's heading line) then one block a
// night: date, course and formats, then its pairings and notes indented under it.
void printSchedule(const Schedule& s, const ScheduleNames& names, const std::string& heading, Printout& p);

// The iCalendar text (RFC 5545) of the schedule: one event a night at the start time, its
// course as the location and the pairings, formats and notes in its description. A night's UID
// is made of its date and the league's name, so a calendar importing the file again after a
// change replaces its events instead of doubling them; a skipped night is sent as cancelled.
// `stampUtc` is the time of the export, "20270105T023000Z".
std::string scheduleCalendar(const Schedule& s, const ScheduleNames& names, std::string_view stampUtc);
// A text value of iCalendar: backslash, semicolon, comma and line breaks escaped.
std::string calendarEscaped(std::string_view utf8);
// A content line folded as the standard asks: no line longer than 75 octets, continued on the
// next after CR LF and a space, never inside a UTF-8 character; the line ends with CR LF.
std::string calendarLine(std::string_view line);
// The UID of the night on `date` for the league named `league`.
std::string nightUid(const Date& date, std::string_view league);

}  // namespace parvane
