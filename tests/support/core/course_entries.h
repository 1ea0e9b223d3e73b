#pragma once

#include <cstdint>

#include "courses/course_rules.h"

namespace parvane::test {

// Entries a setting may be saved with: every par `par`, stroke indexes 1 to 18 in hole order,
// ratings 35.6, 35.6 and 71.2, slopes 125.
inline CourseEntries completeEntries(std::int16_t par = 4) {
    CourseEntries e;
    e.pars.fill(par);
    for (std::size_t i = 0; i < 18; ++i) e.holes[i] = static_cast<std::int16_t>(i + 1);
    e.ratings = {35.6f, 35.6f, 71.2f};
    e.slopes = {125, 125, 125};
    return e;
}

}  // namespace parvane::test
