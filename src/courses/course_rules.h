#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/records.h"

namespace parvane {

class Session;

// What the course settings window holds beside its boxes: a box's text reaches these only
// when the box is left, and a save builds the record from them, never from the boxes.
struct CourseEntries {
    std::array<std::int16_t, 18> pars{};
    std::array<std::int16_t, 18> holes{};
    std::array<float, 3> ratings{};        // front, back, total
    std::array<std::int16_t, 3> slopes{};  // front, back, total

    void clear() { *this = CourseEntries{}; }
    // A par on any of holes 1 to 10 means a setting is under way.
    bool hasEarlyPar() const;
    std::int16_t totalPar() const;
};

// The rating row after a rating or slope box was left: the two total boxes as they are
// shown, and the working ratings and slopes taken from the six boxes.
struct RatingRow {
    std::string totalRating;  // "##.#": front + back
    std::string totalSlope;   // the half of front + back, a half rounding up; the plain sum
                              // when one nine has no slope
    std::array<float, 3> ratings{};
    std::array<std::int16_t, 3> slopes{};
};

// `boxes` are the texts of Text3(0..5): front rating, front slope, back rating, back slope,
// total rating, total slope. The totals are computed afresh from the nines.
RatingRow takeRatingRow(const std::array<std::string, 6>& boxes);

// A par or handicap-hole box's value: its leading number rounded to a whole number.
std::int16_t wholeNumberOf(std::string_view box);

// A blank course record: numbers 0, the name blanks.
CourseRecord blankCourseRecord();

// The record a save writes: `base` with the new name when one is given (cut to 25
// characters), the working pars and handicap holes, their total, the ratings and slopes; a
// nine without a slope is stored as 113. The total slope is stored as entered.
CourseRecord buildCourseRecord(CourseRecord base, std::string_view newName, const CourseEntries& e);

// One list line of a setting: its name as stored (25 characters), 20 spaces, then the
// record number after one space.
std::string courseSettingLine(const CourseRecord& r, int number);
// Every setting of the course file as list lines in name order; recounts CourseCount.
std::vector<std::string> courseSettingLines(Session& s);

enum class SaveResult {
    Written,
    NothingLoaded,
    TooMany,
    WriteFailed,
    Incomplete,  // the entries lack something a setting must have (missingEntries): nothing written
};

// What the entries lack for a setting that scores, net scores and handicaps can use, in words,
// one item each ("the par of holes 3, 7 (3 to 6)"); empty when they are complete. A setting
// has 18 pars of 3 to 6; a stroke index on every hole, 1 to 18 over the course or 1 to 9
// within each nine, each number once; a total rating of 20.0 to 90.0 and a total slope of 55
// to 155; a nine's rating, when given, of 10.0 to 45.0 and its slope, when given, of 55 to 155.
std::vector<std::string> missingEntries(const CourseEntries& e);

// Writes the entries over setting `loaded` (the setting last picked from the list), keeping
// the name the file holds for it.
[[nodiscard]] SaveResult updateCourseSetting(Session& s, int loaded, const CourseEntries& e);
// Appends a new setting named `name` unless that would pass MaxCourses.
[[nodiscard]] SaveResult appendCourseSetting(Session& s, std::string_view name, const CourseEntries& e);

}  // namespace parvane
