#include "report/date_style.h"

#include <gtest/gtest.h>

#include <QLocale>

#include "ui/qt_text.h"

namespace parvane {
namespace {

// The desktop's numeric date order and mark, and the ten characters a date then takes: each
// case sets the locale it checks.
TEST(DateStyle, EveryDateIsShownInTheDesktopsOrderInTenCharacters) {
    const Date jan4{2027, 1, 4};
    const struct {
        QLocale locale;
        const char* shown;
        const char* pattern;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "01/04/2027", "MM/dd/yyyy"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "04/01/2027", "dd/MM/yyyy"},
        {QLocale(QLocale::German, QLocale::Germany), "04.01.2027", "dd.MM.yyyy"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "2027-01-04", "yyyy-MM-dd"},
        // No language set (LANG=C): the program's own month, day, year.
        {QLocale::c(), "01-04-2027", "MM-dd-yyyy"},
    };
    for (const auto& c : cases) {
        const DateStyle style = desktopDateStyle(c.locale);
        EXPECT_EQ(shownDate(jan4, style), c.shown) << c.locale.name().toStdString();
        EXPECT_EQ(datePattern(style), c.pattern) << c.locale.name().toStdString();
    }
    // Until the desktop's is set: month, day and year with "-", as files have always had it.
    EXPECT_EQ(shownDate(jan4, DateStyle{}), "01-04-2027");
    EXPECT_EQ(shownDate(Date{999, 12, 31}, DateStyle{DateOrder::YearMonthDay, '-'}), "0999-12-31");
}

}  // namespace
}  // namespace parvane
