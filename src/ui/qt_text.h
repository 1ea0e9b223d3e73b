#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "report/date_style.h"

class QLocale;

namespace parvane {

// Conversions between the window's text and the code page 1252 bytes of the records.
QString fromCp1252(std::string_view cp1252);
std::string toCp1252(const QString& text);

// Box text read as a number by its leading numeric value (C rules, never the locale).
double boxNumber(const QString& text);

// The order and mark of a locale's numeric short date ("d/M/yy" -> day, month, year with "/"),
// the style the program shows dates in on that desktop.
DateStyle desktopDateStyle(const QLocale& locale);

}  // namespace parvane
