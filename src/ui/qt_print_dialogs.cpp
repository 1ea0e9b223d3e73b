#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>

#include "ui/desktop_state.h"
#include "ui/print_dialogs.h"

// The desktop's print dialogs need Qt Print Support, so they live in the module opened when
// the first report is printed (ui/print_chart_module.h).

namespace parvane {

void QtPrintDialogs::prepare(const QString& leagueFolder, const QString& documentName) {
    m_league = leagueFolder;
    m_document = documentName;
}

QString QtPrintDialogs::settingKey(const char* what) const {
    // A folder path has separators the settings file reads as groups; its hash is a plain key.
    return QStringLiteral("print/%1/%2")
        .arg(QString::fromLatin1(
                 QCryptographicHash::hash(m_league.toUtf8(), QCryptographicHash::Sha1).toHex()),
             QLatin1String(what));
}

QString QtPrintDialogs::initialFontFamily() const {
    if (!m_lastFamily.isEmpty()) return m_lastFamily;
    if (!m_league.isEmpty())
        if (const QString kept = userSettings()->value(settingKey("font")).toString(); !kept.isEmpty())
            return kept;
    return defaultFixedFontFamily();
}

PrintTarget QtPrintDialogs::choose(QWidget* parent) {
    PrintTarget t;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const std::unique_ptr<QSettings> kept = userSettings();
    const QString document = m_document.isEmpty() ? QStringLiteral("Parvane") : m_document;
    printer->setDocName(document);
    if (!m_league.isEmpty()) {
        // Printed to a file last time: a file again, in the same folder, named for this report.
        const QString folder = kept->value(settingKey("folder")).toString();
        const QString printerName = kept->value(settingKey("printer")).toString();
        if (!printerName.isEmpty())
            printer->setPrinterName(printerName);
        else if (!folder.isEmpty() && QDir(folder).exists())
            printer->setOutputFileName(QDir(folder).filePath(document + QStringLiteral(".pdf")));
    }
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
    if (!m_league.isEmpty()) {
        const bool toFile = printer->outputFormat() == QPrinter::PdfFormat;
        kept->setValue(settingKey("printer"), toFile ? QString() : printer->printerName());
        if (toFile && !printer->outputFileName().isEmpty())
            kept->setValue(settingKey("folder"), QFileInfo(printer->outputFileName()).absolutePath());
        kept->setValue(settingKey("font"), font.family());
    }
    t.fontFamily = font.family();
    t.device = std::move(printer);
    t.preview = preview;
    return t;
}

PrintTarget QtPrintDialogs::pdfFile(const QString& path) {
    PrintTarget t;
    // The printer's page size and the league's report font, as a report printed to a file.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setDocName(QFileInfo(path).completeBaseName());
    t.fontFamily = initialFontFamily();
    t.device = std::move(printer);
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
