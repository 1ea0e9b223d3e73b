#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPagedPaintDevice;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace parvane {

// Draws a whole document on a device; false when the printer gave up on it.
using PaintDocument = std::function<bool(QPagedPaintDevice&)>;

// How a preview ended.
enum class PreviewEnd {
    Printed,        // the user printed from the preview and the document went out
    PrinterFailed,  // the user printed, and gave up on a failing printer
    Closed,         // closed without printing
};

// The pages of a report on screen, drawn by the same painter onto the printer chosen in the
// print dialog, so they are exactly what prints. Print sends them to that printer; Close
// leaves without printing. There is no page set-up here: the report was laid out for the
// page chosen in the print dialog, and another page size or orientation would break it.
class PrintPreview : public QDialog {
    Q_OBJECT
public:
    PrintPreview(QPrinter& printer, PaintDocument paint, QWidget* parent = nullptr);

    PreviewEnd end() const { return m_end; }
    QPrintPreviewWidget* pages() const { return m_view; }

private:
    void onPaintRequested(QPrinter* printer);
    void onPrint();
    void showPageNumber();

    PaintDocument m_paint;
    bool m_printing = false;
    bool m_printed = false;
    PreviewEnd m_end = PreviewEnd::Closed;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
};

}  // namespace parvane
