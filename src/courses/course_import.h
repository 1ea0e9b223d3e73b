#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "courses/course_rules.h"

namespace parvane {

class Session;

// One course setting brought in from a spreadsheet saved as CSV. The first row names the
// columns, in any order: hole, par, stroke index, rating, slope. Then one row per hole, 1 to
// 18, with its par and stroke index, and two rows whose hole cell says "front" and "back"
// with that nine's rating and slope. The setting is named after the file.
struct CourseImportCheck {
    CourseEntries entries;              // as the course window holds them after its boxes were left
    std::string name;                   // code page 1252, upper case, at most 25 characters
    std::vector<std::string> problems;  // in words, by row and column; any one stops the import
    std::vector<std::string> notes;     // told; the import may go ahead
    bool canStore() const { return problems.empty(); }
};

// `fileStem` is the file's name without its ending (UTF-8), which names the setting.
CourseImportCheck checkCourseImport(std::string_view bytes, std::string_view fileStem);

enum class CourseImportResult { Stored, TooMany, WriteFailed };

// Appends the setting to the course file, as Save does for a new setting, unless that would
// pass MaxCourses.
[[nodiscard]] CourseImportResult storeCourseImport(Session& s, const CourseImportCheck& check);

}  // namespace parvane
