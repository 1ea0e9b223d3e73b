#include "ui/print_dialogs.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace parvane {

QString defaultFixedFontFamily() {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f.family();
}

PrintTarget QtPrintDialogs::choose(QWidget* parent) {
    PrintTarget t;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    // No page ranges: every report prints whole.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return t;
    bool ok = false;
    QFont initial(defaultFixedFontFamily(), 12);
    QFont font =
        QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Font"), QFontDialog::MonospacedFonts);
    if (!ok) return t;
    t.fontFamily = font.family();
    t.device = std::move(printer);
    return t;
}

}  // namespace parvane
