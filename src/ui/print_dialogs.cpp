#include "ui/print_dialogs.h"

#include <QFontDatabase>

namespace parvane {

QString defaultFixedFontFamily() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f.family();
}

}  // namespace parvane
