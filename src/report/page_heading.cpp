#include "report/page_heading.h"

#include "storage/codepage.h"
#include "storage/league_texts.h"
#include "storage/session.h"

namespace parvane {

std::string pageBanner(Session& s) {
    return cp1252ToUtf8(leagueHeading(s));
}

std::string pageCourse(Session& s) {
    if (s.CurrentCourseNumber < 1 || !s.coursesFile.isOpen()) return {};
    // Read as a whole so the channel's record last read, which a later write may use, stays.
    std::vector<CourseRecord> all;
    if (!s.coursesFile.readAll(all) || s.CurrentCourseNumber > static_cast<int>(all.size())) return {};
    return cp1252ToUtf8(all[static_cast<std::size_t>(s.CurrentCourseNumber - 1)].CourseName.trimmed());
}

}  // namespace parvane
