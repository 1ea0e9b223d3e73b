#pragma once

#include <string>

#include "storage/clock.h"

namespace parvane {

// The order of day, month and year in a shown date, and the mark between them: the desktop's
// numeric short date, so 01-04-2027 is not read as 1 April where 4 January is meant.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
struct DateStyle {
    DateOrder order = DateOrder::MonthDayYear;
    char separator = '-';
    bool operator==(const DateStyle&) const = default;
};

// The style every box, grid and printout shows dates in: set once at start from the desktop;
// month, day, year with "-" until then. Files keep their own forms whatever it is.
const DateStyle& shownDateStyle();
void setShownDateStyle(const DateStyle& style);

// A date in ten characters, with a four-digit year and two-digit day and month, so printed
// columns line up whatever the style: "07-04-1999", "04/07/1999", "1999-07-04".
std::string shownDate(const Date& d, const DateStyle& style = shownDateStyle());

// The pattern of that form for a date box, in the day (d), month (M) and year (y) letters the
// desktop's widgets read: "MM-dd-yyyy", "dd/MM/yyyy", "yyyy-MM-dd".
std::string datePattern(const DateStyle& style = shownDateStyle());

}  // namespace parvane
