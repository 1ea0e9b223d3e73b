#pragma once

#include <QString>
#include <memory>

class QPagedPaintDevice;
class QWidget;

namespace parvane {

// Where a report goes, chosen by the user, and the fixed-pitch font to print with (always
// at 12 points). Any paged device will do: a printer, a PDF writer, a print preview.
struct PrintTarget {
    std::unique_ptr<QPagedPaintDevice> device;
    QString fontFamily;
};

// The printer set-up and font dialogs. A null device means the user cancelled one of them.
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

// A fixed-pitch family that is installed on this machine.
QString defaultFixedFontFamily();

}  // namespace parvane
