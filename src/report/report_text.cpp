/*
 * Turns numbers and pieces of text into strings for printed lines; a zero becomes blanks of the
 * column's full width, so that the columns after it keep their place.
 */
#include "report/report_text.h"

#include <algorithm>
#include <cmath>

#include "storage/numbers.h"

namespace parvane {

namespace {
std::string blanks(int width) {
    return std::string(static_cast<std::size_t>(std::max(0, width)), ' ');
}
// Text as wide as `width` or wider comes back uncut, so a number too big for its column pushes the
// rest of the line to the right.
std::string rightAligned(std::string t, int width) {
    if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
    return t;
}
}  // namespace

std::string fmtint(int value, int width) {
    if (value == 0) return blanks(width);
    return rightAligned(std::to_string(value), width);
}

std::string fmtreal(float value, int width) {
    // NaN compares unequal to 0, hence the test of its own.
    if (value == 0 || std::isnan(value)) return blanks(width);
    return rightAligned(formatDecimalMask(value, 1, true), width);
}

std::string printedNumber(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

std::string join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s.append(p);
    return s;
}

}  // namespace parvane
