#pragma once

#include <string>

namespace parvane {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
    // Month, day and four-digit year as on printed headings: "07-04-1999".
    std::string mmddyyyy() const;
    // The round-history form: "07-04-99".
    std::string mmddyy() const;
};

// Today's date comes through here so tests can fix it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

class SystemClock : public Clock {
public:
    Date today() const override;
};

class FixedClock : public Clock {
public:
    explicit FixedClock(Date d) : m_date(d) {}
    Date today() const override { return m_date; }
    void set(Date d) { m_date = d; }

private:
    Date m_date;
};

const Clock& systemClock();

}  // namespace parvane
