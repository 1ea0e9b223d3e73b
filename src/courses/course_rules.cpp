/*
 * Turns typed box texts into working course values, checks them and moves them to and from records
 * of the course file. Text becomes numbers in wholeNumberOf and takeRatingRow; missingEntries then
 * decides whether the collected CourseEntries may be stored. Both save functions run that check
 * before buildCourseRecord makes the record they write, so incomplete entries never reach the file
 * through them. Record numbers start at 1 and travel at the end of each list line.
 */
#include "courses/course_rules.h"

#include <algorithm>
#include <cmath>

#include "storage/numbers.h"
#include "storage/session.h"
#include "storage/text.h"

namespace parvane {

// Looks at the first ten pars only, so a card with pars on holes 11 to 18 alone gives false.
bool CourseEntries::hasEarlyPar() const {
    return std::any_of(pars.begin(), pars.begin() + 10, [](std::int16_t p) { return p > 0; });
}

// Summing in a wider type keeps 18 large values from overflowing before the result is clamped to
// 16 bits.
std::int16_t CourseEntries::totalPar() const {
    long long sum = 0;
    for (std::int16_t p : pars) sum += p;
    return clampInt16(sum);
}

std::int16_t wholeNumberOf(std::string_view box) {
    return roundToInt16(leadingNumber(box));
}

// Only boxes 0 to 3 are read; whatever stands in the two total boxes is ignored and replaced by
// the returned texts.
RatingRow takeRatingRow(const std::array<std::string, 6>& boxes) {
    RatingRow row;
    const double frontRating = leadingNumber(boxes[0]);
    const double backRating = leadingNumber(boxes[2]);
    row.totalRating = formatDecimalMask(frontRating + backRating, 1, false);

    const double frontSlope = leadingNumber(boxes[1]);
    const double backSlope = leadingNumber(boxes[3]);
    // The 0.01 makes an exact half go up (122.5 -> 123) in spite of the even-neighbour rule;
    // with one nine missing, the other nine's slope stands for the course.
    const double total =
        (frontSlope == 0 || backSlope == 0) ? frontSlope + backSlope : (frontSlope + backSlope) / 2 + 0.01;
    // Slopes 120 and 124 give 122.01, still 122, so the small addition does not disturb a whole
    // average; 121 and an empty nine give 121.
    row.totalSlope = plainInteger(roundHalfEven(total));

    // The totals are read back from the texts just made, so the working values equal what the
    // boxes show, rounding included.
    row.ratings = {toSingle(frontRating), toSingle(backRating), toSingle(leadingNumber(row.totalRating))};
    row.slopes = {wholeNumberOf(boxes[1]), wholeNumberOf(boxes[3]), wholeNumberOf(row.totalSlope)};
    return row;
}

CourseRecord blankCourseRecord() {
    CourseRecord r;
    r.CourseName.blank();
    return r;
}

// Blanks are trimmed from both ends of the name first; if nothing is left, the name in `base`
// stays, which updateCourseSetting relies on by passing an empty one.
CourseRecord buildCourseRecord(CourseRecord base, std::string_view newName, const CourseEntries& e) {
    std::string_view name = newName;
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) base.CourseName.set(name);
    base.Pars = e.pars;
    base.HandicapHoles = e.holes;
    base.TotalPar = e.totalPar();
    base.Ratings = e.ratings;
    base.Slopes = e.slopes;
    // missingEntries lets a nine go without a slope, so the zero is replaced here, in the record
    // only; the entries keep their 0.
    if (base.Slopes[0] == 0) base.Slopes[0] = 113;
    if (base.Slopes[1] == 0) base.Slopes[1] = 113;
    return base;
}

// The number goes last so that it can be read back from a picked line after sorting has changed
// the order.
std::string courseSettingLine(const CourseRecord& r, int number) {
    return r.CourseName.padded() + std::string(20, ' ') + " " + std::to_string(number);
}

std::vector<std::string> courseSettingLines(Session& s) {
    const int count = s.countCourses();
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(std::max(count, 0)));
    CourseRecord r;
    for (int i = 1; i <= count; ++i) {
        // An unreadable record is left out, but later lines keep their true record numbers because
        // `i` still advances.
        if (!s.coursesFile.read(i, r)) continue;
        lines.push_back(courseSettingLine(r, i));
    }
    // A sorted list box orders without regard to letter case; equal names keep file order.
    std::stable_sort(lines.begin(), lines.end(), lessIgnoringCase);
    return lines;
}

// Collects every shortcoming rather than stopping at the first, so the user can be told all of
// them at once.
std::vector<std::string> missingEntries(const CourseEntries& e) {
    std::vector<std::string> out;
    auto holesWhere = [](auto bad) {
        std::string list;
        for (int h = 0; h < 18; ++h)
            if (bad(h)) list += (list.empty() ? "" : ", ") + std::to_string(h + 1);
        return list;
    };
    // A comma in the list means more than one hole: "3" reads "the par of hole 3", while "3, 7"
    // reads "the par of holes 3, 7".
    if (const std::string bad = holesWhere([&](int h) { return e.pars[h] < 3 || e.pars[h] > 6; });
        !bad.empty())
        out.push_back("the par of hole" + std::string(bad.find(',') == std::string::npos ? " " : "s ") + bad +
                      " (3 to 6)");
    // Each number once, over the course or within each nine.
    auto eachOnce = [&](int from, int count, int top) {
        // Slots 1 to 18 are used directly by stroke index and slot 0 stays unused. The range test
        // must come before the lookup, or a value such as 25 would index past the end.
        std::array<bool, 19> seen{};
        for (int h = from; h < from + count; ++h) {
            const int n = e.holes[h];
            if (n < 1 || n > top || seen[n]) return false;
            seen[n] = true;
        }
        return true;
    };
    // Odd numbers in front and even ones behind pass the first test; 1 to 9 on both nines fails it
    // at the first repeat but passes the second.
    if (!eachOnce(0, 18, 18) && !(eachOnce(0, 9, 9) && eachOnce(9, 9, 9)))
        out.push_back(
            "a stroke index on every hole, each number once (1 to 18 over the course, or 1 to 9 within "
            "each nine)");
    const auto inRange = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    if (!inRange(e.ratings[2], 20.0f, 90.0f)) out.push_back("the total rating (20.0 to 90.0)");
    if (e.slopes[2] < 55 || e.slopes[2] > 155) out.push_back("the total slope (55 to 155)");
    const char* nines[] = {"front", "back"};
    for (int k = 0; k < 2; ++k) {
        // Zero stands for a figure not given, which is allowed for a nine but not for the totals
        // checked above.
        if (e.ratings[k] != 0 && !inRange(e.ratings[k], 10.0f, 45.0f))
            out.push_back("the " + std::string(nines[k]) + " nine's rating (10.0 to 45.0, or none)");
        if (e.slopes[k] != 0 && (e.slopes[k] < 55 || e.slopes[k] > 155))
            out.push_back("the " + std::string(nines[k]) + " nine's slope (55 to 155, or none)");
    }
    return out;
}

SaveResult updateCourseSetting(Session& s, int loaded, const CourseEntries& e) {
    if (loaded <= 0) return SaveResult::NothingLoaded;
    if (!missingEntries(e).empty()) return SaveResult::Incomplete;
    // The entries hold every figure; the name (never typed over here) is the one the setting is
    // listed by, as the file holds it.
    CourseRecord base = blankCourseRecord();
    // A failed read also returns WriteFailed: without the stored name, writing would replace it
    // with blanks.
    if (!s.coursesFile.read(loaded, base)) return SaveResult::WriteFailed;
    const CourseRecord next = buildCourseRecord(base, {}, e);
    // A failed write leaves the file as it was; the entries keep what was typed.
    if (!s.coursesFile.write(loaded, next)) return SaveResult::WriteFailed;
    return SaveResult::Written;
}

SaveResult appendCourseSetting(Session& s, std::string_view name, const CourseEntries& e) {
    const int count = s.coursesFile.count() + 1;
    // With a limit of 20 and 20 records in the file, `count` is 21 and the append is refused; with
    // 19 it is 20 and goes ahead. This is tested before completeness, so a full file gives TooMany
    // even for incomplete entries.
    if (count > s.settings.MaxCourses) return SaveResult::TooMany;
    if (!missingEntries(e).empty()) return SaveResult::Incomplete;
    const CourseRecord next = buildCourseRecord(blankCourseRecord(), name, e);
    const bool ok = s.coursesFile.write(count, next);
    // Recounts whether or not the write succeeded, so the session's count follows the file in both
    // cases.
    s.countCourses();
    if (!ok) return SaveResult::WriteFailed;
    return SaveResult::Written;
}

}  // namespace parvane
