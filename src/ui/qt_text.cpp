/*
 * Converts between Qt text and code page 1252 bytes, by way of UTF-8 in both directions, and reads
 * numbers from box text.
 */
#include "ui/qt_text.h"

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

}  // namespace parvane
