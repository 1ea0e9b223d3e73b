#pragma once

#include <QString>

#include "ui/print_dialogs.h"

namespace parvane::test {

// The print dialogs of a test: no screen, every report written by a PDF writer to the
// given file in a fixed-pitch font; or a cancel, as if the user had closed a dialog.
class PdfPrintDialogs : public PrintDialogs {
public:
    explicit PdfPrintDialogs(QString pdfPath) : m_path(std::move(pdfPath)) {}
    PrintTarget choose(QWidget* parent) override;
    void setCancel(bool cancel) { m_cancel = cancel; }
    const QString& path() const { return m_path; }
    int timesAsked() const { return m_asked; }

private:
    QString m_path;
    bool m_cancel = false;
    int m_asked = 0;
};

}  // namespace parvane::test
