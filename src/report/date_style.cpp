/*
 * Formats dates by a style held in one function-local static that the whole program shares. The
 * setter overwrites it and the getter returns a reference to it. The date text and the pattern
 * choose the order of their parts in separate switches, so a change to one needs the same change
 * in the other.
 */
#include "report/date_style.h"

#include <cstdio>

namespace parvane {
namespace {
DateStyle& current() {
    static DateStyle style;
    return style;
}
}  // namespace

const DateStyle& shownDateStyle() {
    return current();
}

void setShownDateStyle(const DateStyle& style) {
    current() = style;
}

std::string shownDate(const Date& d, const DateStyle& style) {
    char buf[32];
    const char s = style.separator;
    // The remainders bound the digits, so non-negative parts fill ten characters: year 12027
    // prints as 2027.
    const int day = d.day % 100, month = d.month % 100, year = d.year % 10000;
    switch (style.order) {
        case DateOrder::DayMonthYear:
            std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", day, s, month, s, year);
            break;
        case DateOrder::YearMonthDay:
            std::snprintf(buf, sizeof buf, "%04d%c%02d%c%02d", year, s, month, s, day);
            break;
        case DateOrder::MonthDayYear:
        default:
            std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", month, s, day, s, year);
            break;
    }
    return buf;
}

std::string datePattern(const DateStyle& style) {
    const std::string s(1, style.separator);
    switch (style.order) {
        case DateOrder::DayMonthYear:
            return "dd" + s + "MM" + s + "yyyy";
        case DateOrder::YearMonthDay:
            return "yyyy" + s + "MM" + s + "dd";
        case DateOrder::MonthDayYear:
        default:
            return "MM" + s + "dd" + s + "yyyy";
    }
}

}  // namespace parvane
