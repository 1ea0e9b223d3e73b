/*
 * Shows a laid-out document in a dialog where the user can page, zoom and print it. The preview
 * widget asks for its pages through paintRequested, which runs the paint callback, and announces
 * changes through previewChanged, which refreshes the page label. Printing goes through that same
 * callback, with m_printing raised around the call so that only this drawing decides how the
 * dialog ended. The caller reads end() once the dialog has closed; it stays Closed unless onPrint
 * ran.
 */
#include "ui/print_preview.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace parvane {

namespace {

// The parent owns the button, so callers keep a bare pointer and never delete it. A shortcut must
// be set after this returns, because setText replaces whatever shortcut a button had.
QToolButton* toolButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

}  // namespace

// The printer is only borrowed: the preview widget keeps its address, so it must outlive the
// dialog, as must anything the paint callback holds by reference.
PrintPreview::PrintPreview(QPrinter& printer, PaintDocument paint, QWidget* parent)
    : QDialog(parent), m_paint(std::move(paint)) {
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    m_view = new QPrintPreviewWidget(&printer, this);
    m_view->setObjectName(QStringLiteral("PreviewPages"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::onPaintRequested);
    // showPageNumber writes through m_pageLabel, which is null until it is created further down,
    // so nothing before that may make the widget emit this signal.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::showPageNumber);

    auto* first = toolButton(QStringLiteral("|<"), QStringLiteral("PreviewFirst"), this);
    auto* previous = toolButton(QStringLiteral("<"), QStringLiteral("PreviewPrevious"), this);
    auto* next = toolButton(QStringLiteral(">"), QStringLiteral("PreviewNext"), this);
    auto* last = toolButton(QStringLiteral(">|"), QStringLiteral("PreviewLast"), this);
    first->setToolTip(QStringLiteral("First page"));
    previous->setToolTip(QStringLiteral("Previous page (Page Up)"));
    next->setToolTip(QStringLiteral("Next page (Page Down)"));
    last->setToolTip(QStringLiteral("Last page"));
    // The shortcut clicks the button, so keyboard and mouse run the same handler and the label
    // stays right for both.
    previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    next->setShortcut(QKeySequence(Qt::Key_PageDown));
    connect(first, &QToolButton::clicked, this, [this] {
        m_view->setCurrentPage(1);
        // Comes after the move because the label text is read back from the widget; called first,
        // it would show the page just left.
        showPageNumber();
    });
    connect(previous, &QToolButton::clicked, this, [this] {
        // The range is not checked here: on page 1 this asks for page 0, and the label then shows
        // whichever page the widget reports.
        m_view->setCurrentPage(m_view->currentPage() - 1);
        showPageNumber();
    });
    connect(next, &QToolButton::clicked, this, [this] {
        m_view->setCurrentPage(m_view->currentPage() + 1);
        showPageNumber();
    });
    connect(last, &QToolButton::clicked, this, [this] {
        // Pages count from 1, so the page count is also the number of the last page: 12 for a
        // document of 12 pages.
        m_view->setCurrentPage(m_view->pageCount());
        showPageNumber();
    });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("PreviewPage"));

    auto* zoomOut = toolButton(QStringLiteral("\u2212"), QStringLiteral("PreviewZoomOut"), this);
    auto* zoomIn = toolButton(QStringLiteral("+"), QStringLiteral("PreviewZoomIn"), this);
    // The ampersands give Alt+W and Alt+G, which must stay clear of Alt+P and Alt+C on Print and
    // Close.
    auto* width = toolButton(QStringLiteral("&Width"), QStringLiteral("PreviewFitWidth"), this);
    auto* whole = toolButton(QStringLiteral("Whole pa&ge"), QStringLiteral("PreviewFitPage"), this);
    zoomOut->setToolTip(QStringLiteral("Zoom out (Ctrl+-)"));
    zoomIn->setToolTip(QStringLiteral("Zoom in (Ctrl++)"));
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    connect(zoomOut, &QToolButton::clicked, this, [this] { m_view->zoomOut(); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { m_view->zoomIn(); });
    connect(width, &QToolButton::clicked, m_view, &QPrintPreviewWidget::fitToWidth);
    connect(whole, &QToolButton::clicked, m_view, &QPrintPreviewWidget::fitInView);

    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("PreviewPrint"));
    // Return prints unless another push button, such as Close, has the focus.
    print->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("PreviewClose"));
    connect(print, &QPushButton::clicked, this, &PrintPreview::onPrint);
    // Rejecting leaves m_end alone, so Close ends the same way as Escape: with PreviewEnd::Closed.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(previous)}) bar->addWidget(w);
    bar->addWidget(m_pageLabel);
    for (QWidget* w : {next, last}) bar->addWidget(w);
    bar->addSpacing(16);
    for (QWidget* w : {zoomOut, zoomIn, width, whole}) bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(print);
    bar->addWidget(close);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->addLayout(bar);
    root->addWidget(m_view, 1);

    // Tall enough to read a whole page of a report at once.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // Multiplying before dividing keeps the nine tenths in whole numbers. A free area of 1920 by
    // 1040 gives min(900, 1728) = 900 wide and max(400, 936) = 936 high; one 800 wide gives 720.
    resize(std::min(900, screen.width() * 9 / 10), std::max(400, screen.height() * 9 / 10));
    m_view->fitToWidth();
}

void PrintPreview::onPaintRequested(QPrinter* printer) {
    // The preview widget asks for the pages to show, and asks again with the printer itself
    // when the user prints: only the second is the document going out.
    const bool drawn = m_paint(*printer);
    // The result of a screen drawing is dropped, so a failure while previewing does not count as a
    // failed print.
    if (m_printing) m_printed = drawn;
}

// Relies on print() emitting paintRequested before it returns, so m_printed is settled when it is
// read. Success and failure both accept the dialog; a caller must look at end(), not at the
// dialog's result, to tell them apart.
void PrintPreview::onPrint() {
    m_printing = true;
    m_view->print();
    m_printing = false;
    m_end = m_printed ? PreviewEnd::Printed : PreviewEnd::PrinterFailed;
    accept();
}

void PrintPreview::showPageNumber() {
    // Each arg() fills the lowest marker left, so the current page must come first: 3 and then 12
    // give "Page 3 of 12".
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

}  // namespace parvane
