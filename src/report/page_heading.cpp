/*
 * Converts a heading's banner and course name from code page 1252 to UTF-8.
 */
#include "report/page_heading.h"

#include "storage/codepage.h"

namespace parvane {

std::string pageBanner(const ReportHeading& heading) {
    return cp1252ToUtf8(heading.banner);
}

std::string pageCourse(const ReportHeading& heading) {
    return cp1252ToUtf8(heading.courseName);
}

}  // namespace parvane
