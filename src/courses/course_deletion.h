#pragma once

#include <string>
#include <vector>

namespace parvane {

class Session;

enum class CourseDeletion {
    Deleted,       // the setting is gone; courses.bak holds the file from before
    BackupFailed,  // courses.bak could not be made: the course file is as it was
    WriteFailed    // the new course file could not be written: it was put back from courses.bak
};

// Deletes setting `n` by renaming the course file to courses.bak and copying every other
// record into a new course file. The working CourseRecord is cleared; the course file is
// open again afterwards whatever happened, and CourseCount recounted.
CourseDeletion deleteCourseSetting(Session& s, int n);

// The competition files a deletion touched.
struct RenumberReport {
    std::vector<std::string> lostCourse;  // tied to the deleted setting: now tied to none
    std::vector<std::string> notUpdated;  // could not be opened or written
};

// After setting `deleted` is gone the later settings sit one record lower: every competition
// file of the working folder follows them, and files tied to the deleted setting get 0.
// CurrentCourseNumber follows the same rule.
RenumberReport renumberCompetitionFiles(Session& s, int deleted);

// The competition files of the working folder (stored names) that use setting `n`: a
// player record names it, or the file is the open one and tied to it.
std::vector<std::string> filesUsingCourse(const Session& s, int n);

}  // namespace parvane
