/*
 * Works on Qt's override cursor stack: setting pushes only when it is empty, and restoring pops
 * until nothing is left.
 */
#include "ui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace parvane {

void setHourglass() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void setNormalPointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool hourglassShown() {
    return QApplication::overrideCursor() != nullptr;
}

}  // namespace parvane
