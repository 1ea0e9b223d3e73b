#include "ui/qt_text.h"

#include <QLocale>

#include "storage/codepage.h"
#include "storage/numbers.h"

namespace parvane {

QString fromCp1252(std::string_view s) {
    return QString::fromStdString(cp1252ToUtf8(s));
}

std::string toCp1252(const QString& text) {
    return utf8ToCp1252(text.toStdString());
}

double boxNumber(const QString& text) {
    return leadingNumber(text.toStdString());
}

DateStyle desktopDateStyle(const QLocale& locale) {
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = f.indexOf(QLatin1Char('d')), m = f.indexOf(QLatin1Char('M')),
                    y = f.indexOf(QLatin1Char('y'));
    DateStyle style;
    // A desktop that sets no language of its own (the C or POSIX locale) keeps the program's
    // month, day, year: Qt's C short date is day first, which no such user asked for.
    if (locale.language() == QLocale::C || d < 0 || m < 0 || y < 0) return style;
    if (y < m && y < d)
        style.order = DateOrder::YearMonthDay;
    else if (d < m)
        style.order = DateOrder::DayMonthYear;
    // The first mark between the numbers; a space, a letter or a mark outside plain ASCII
    // (some desktops write "2027. 01. 04.") gives way to "-".
    for (const QChar c : f) {
        if (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y')) continue;
        if (c.unicode() > 0x20 && c.unicode() < 0x7f && !c.isLetterOrNumber() && c != QLatin1Char('\''))
            style.separator = static_cast<char>(c.unicode());
        break;
    }
    return style;
}

}  // namespace parvane
