#pragma once

#include <QString>
#include <memory>

class QPrinter;
class QWidget;

namespace parvane {

// A printer chosen by the user and the fixed-pitch font to print with (always at 12 points).
struct PrintTarget {
    std::unique_ptr<QPrinter> printer;
    QString fontFamily;
};

// The printer set-up and font dialogs. A null printer means the user cancelled one of them.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    virtual PrintTarget choose(QWidget* parent) = 0;
};

// The real dialogs: the printer dialog (printing to a PDF file allowed, so a machine
// without a printer still gets its report) and a font dialog of monospaced fonts.
class QtPrintDialogs : public PrintDialogs {
public:
    PrintTarget choose(QWidget* parent) override;
};

// Answers without a screen: prints to the given PDF file in a fixed-pitch font.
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

// A fixed-pitch family that is installed on this machine.
QString defaultFixedFontFamily();

}  // namespace parvane
