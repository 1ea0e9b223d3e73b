/*
 * Supplies today's local date through a shared clock object and formats dates as fixed-width text.
 */
#include "storage/clock.h"

#include <cstdio>
#include <ctime>

namespace parvane {

std::string Date::mmddyyyy() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", month % 100, day % 100, year % 10000);
    return buf;
}

// Keeps month and day and drops the century: "03-07-2024" becomes "03-07-24".
std::string Date::mmddyy() const {
    std::string s = mmddyyyy();
    return s.substr(0, 6) + s.substr(s.size() - 2);
}

Date SystemClock::today() const {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

const Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace parvane
