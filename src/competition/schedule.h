#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/clock.h"
#include "storage/selection.h"

namespace parvane {

class Session;

// The season's schedule, in a text file of its own beside Settings.fpl:
//
//     Parvane schedule
//     Groups 6
//     Start 18:00
//     Skip 2027-07-06
//     Night 2027-05-04 1 1.2.1,6.2.2 Shotgun start
//
// the number of groups the round robin pairs, the start time of a night, the dates the league
// does not play, then one Night line per night: its date, its course setting (0 for the
// competition file's own), the formats of the night as "format.basis.grouping" by their
// numbers ("-" for none) and the notes to the end of the line (UTF-8). Written whole through a
// new file renamed over the old one, and carried by backup and restore.
inline constexpr const char* kScheduleFileName = "Schedule.txt";

// Bounds of what the file holds; a line out of them is not read.
inline constexpr int kMaxScheduleGroups = 40;
inline constexpr std::size_t kMaxScheduleNights = 366;
inline constexpr std::size_t kMaxNightFormats = 8;
inline constexpr std::size_t kMaxNightNotes = 120;  // characters (UTF-8)
inline constexpr int kMaxCourseNumber = 999;
inline constexpr std::size_t kMaxScheduleBytes = 256 * 1024;

// A day as a count of days, so dates compare and step by weeks without a calendar library.
std::int64_t civilDay(const Date& d);
Date dateOfCivilDay(std::int64_t days);
bool sameDay(const Date& a, const Date& b);
// A real day of the years the program keeps rounds for (1980 to 2099).
bool validDay(const Date& d);

struct ScheduleNight {
    Date date;
    int course = 0;  // the course setting's number; 0: the competition file's own
    std::vector<Selection> formats;
    std::string notes;  // UTF-8, one line

    bool operator==(const ScheduleNight& o) const {
        return sameDay(date, o.date) && course == o.course && formats == o.formats && notes == o.notes;
    }
};

struct Schedule {
    int groups = 0;                     // groups the round robin pairs; below 2 pairs none
    int startMinutes = 18 * 60;         // the time a night starts, minutes after midnight
    std::vector<Date> skipped;          // in date order, each once
    std::vector<ScheduleNight> nights;  // in date order, one a date

    bool operator==(const Schedule& o) const {
        if (groups != o.groups || startMinutes != o.startMinutes || nights != o.nights ||
            skipped.size() != o.skipped.size())
            return false;
        for (std::size_t i = 0; i < skipped.size(); ++i)
            if (!sameDay(skipped[i], o.skipped[i])) return false;
        return true;
    }
    bool isSkipped(const Date& d) const;
};

// The text as typed made fit to keep: control characters out, spaces trimmed, cut to length.
std::string nightNotesOf(std::string_view typed);

// Nights in date order with one a date (the later of two on one date kept), skipped dates in
// order and once, every value in its bounds: what encode writes and decode gives.
Schedule tidySchedule(Schedule s);

std::vector<std::uint8_t> encodeSchedule(const Schedule& s);
// Nothing for bytes this program did not write. A line that does not read is passed over,
// so one damaged night does not lose the season.
std::optional<Schedule> decodeSchedule(const std::vector<std::uint8_t>& bytes);

enum class ScheduleRead { Read, Missing, NotOurs };
struct ScheduleFile {
    ScheduleRead outcome = ScheduleRead::Missing;
    Schedule schedule;
};
ScheduleFile readSchedule(const Session& s);
// False when the file could not be written (or the run only reads the folder): it keeps what
// it held.
[[nodiscard]] bool writeSchedule(const Session& s, const Schedule& schedule);

// A night every week from `first` for `weeks` weeks, the skipped dates left out, each taking
// `course` and `formats`. A night the schedule already has on one of those dates stays as it
// is (its notes and formats were typed for it); nights on other dates go.
Schedule generateWeekly(Schedule s, const Date& first, int weeks, int course,
                        const std::vector<Selection>& formats);

// One meeting of a round: two groups by number, or a group and the bye (`b` 0).
struct Pairing {
    int a = 0;
    int b = 0;
    bool operator==(const Pairing&) const = default;
};

// The rounds of a round robin of `groups` groups by the circle method: every group meets
// every other once over the rounds (groups - 1 of them, or groups when odd, each group
// having the bye once, in turn). Empty below 2 groups or above kMaxScheduleGroups.
std::vector<std::vector<Pairing>> roundRobin(int groups);

// The pairings of each night in date order: the nights not skipped take the rounds in turn,
// starting again after the last (the second half of the season meets everyone again). A
// skipped night has none.
std::vector<std::vector<Pairing>> nightPairings(const Schedule& s);

// "1 v 4, 2 v 3, 5 bye".
std::string pairingsText(const std::vector<Pairing>& round);

// The night score entry is for on `today`: the schedule's night on that date, or else the
// latest in the six days before it (a night's cards typed in the days after it); nothing when
// there is none, or it is skipped.
std::optional<ScheduleNight> nightFor(const Schedule& s, const Date& today);

// "2027-05-04" and back; nothing for text that is not a valid day.
std::string scheduleDate(const Date& d);
std::optional<Date> scheduleDateOf(std::string_view text);

}  // namespace parvane
