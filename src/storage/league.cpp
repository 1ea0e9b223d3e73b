/*
 * Resolves 1-based course numbers for computations and for report headings; a number that leads to
 * no record gives a blank course or an empty name.
 */
#include "storage/league.h"

#include "storage/league_texts.h"
#include "storage/session.h"

namespace parvane {

const CourseRecord& LeagueSnapshot::workingCourse() const {
    // Static, so a reference to the blank record stays valid after the snapshot is gone.
    static const CourseRecord blank = [] {
        const std::vector<std::uint8_t> zero(CourseRecord::Length, 0);
        return decodeRecord<CourseRecord>(zero.data(), zero.size());
    }();
    // With 3 courses, number 3 gives index 2, while 0 and 4 give the blank.
    if (workingCourseNumber < 1 || workingCourseNumber > static_cast<int>(courses.size())) return blank;
    return courses[static_cast<std::size_t>(workingCourseNumber - 1)];
}

ReportHeading reportHeadingOf(Session& s) {
    ReportHeading h;
    // The league's own name heads its printouts; without one, the program's banner.
    h.banner = leagueHeading(s);
    // A course file that is not open also leaves courseName empty; the heading is still returned.
    if (s.CurrentCourseNumber >= 1 && s.coursesFile.isOpen()) {
        const std::vector<CourseRecord>& all = s.coursesFile.records();
        if (s.CurrentCourseNumber <= static_cast<int>(all.size()))
            h.courseName = all[static_cast<std::size_t>(s.CurrentCourseNumber - 1)].CourseName.trimmed();
    }
    h.today = s.today();
    return h;
}

}  // namespace parvane
