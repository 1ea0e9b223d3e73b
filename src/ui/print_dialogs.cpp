/*
 * Builds a print target without asking the user: a PDF writer on the given path, paired with the
 * system's own fixed-pitch font family.
 */
#include "ui/print_dialogs.h"

#include <QFontDatabase>
#include <QPdfWriter>

namespace parvane {

QString defaultFixedFontFamily() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f.family();
}

PrintTarget pdfWriterTarget(const QString& path) {
    PrintTarget t;
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(1200);
    t.device = std::move(writer);
    t.fontFamily = defaultFixedFontFamily();
    return t;
}

}  // namespace parvane
