#pragma once

#include <QString>

#include "ui/print_dialogs.h"

namespace parvane {

// Print dialogs that ask nothing, for running the windows without a screen (the action
// timings, the tests): every report goes to one PDF file in a fixed-pitch font of this
// machine, and a preview prints at once. Kept out of the program, which always asks.
class PdfFilePrintDialogs : public PrintDialogs {
public:
    explicit PdfFilePrintDialogs(QString pdfPath) : m_path(std::move(pdfPath)) {}
    PrintTarget choose(QWidget* parent) override;
    PreviewEnd preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) override;
    const QString& path() const { return m_path; }
    // Where the next reports go, for a caller that keeps several printouts to read at once.
    void setPath(QString pdfPath) { m_path = std::move(pdfPath); }

private:
    QString m_path;
};

}  // namespace parvane
