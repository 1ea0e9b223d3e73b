#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "ui/print_dialogs.h"

// The desktop's print dialogs need Qt Print Support, so they live in the module opened when
// the first report is printed (ui/print_chart_module.h).

namespace parvane {

QString QtPrintDialogs::initialFontFamily() const {
    return m_lastFamily.isEmpty() ? defaultFixedFontFamily() : m_lastFamily;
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
    // Qt's own print dialog ends in a button box: Preview goes beside Print and takes the
    // printer chosen there, as Print does. A platform dialog without one prints directly.
    bool preview = false;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* b = buttons->addButton(QStringLiteral("Pre&view"), QDialogButtonBox::ActionRole);
        b->setObjectName(QStringLiteral("PrintPreviewButton"));
        QObject::connect(b, &QPushButton::clicked, &dialog, [&] {
            preview = true;
            dialog.accept();
        });
    }
    if (dialog.exec() != QDialog::Accepted) return t;
    bool ok = false;
    const QFont initial(initialFontFamily(), 12);
    QFont font =
        QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Font"), QFontDialog::MonospacedFonts);
    if (!ok) return t;
    m_lastFamily = font.family();
    t.fontFamily = font.family();
    t.device = std::move(printer);
    t.preview = preview;
    return t;
}

PreviewEnd QtPrintDialogs::preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) {
    auto* printer = dynamic_cast<QPrinter*>(target.device.get());
    if (!printer) return paint(*target.device) ? PreviewEnd::Printed : PreviewEnd::PrinterFailed;
    PrintPreview dialog(*printer, paint, parent);
    dialog.exec();
    return dialog.end();
}

}  // namespace parvane
