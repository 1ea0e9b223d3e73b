/*
 * Answers the print dialogs from the test's settings and counts the calls, leaving the real target
 * and the printing to the base class.
 */
#include "support/ui/pdf_print_dialogs.h"

#include <QPagedPaintDevice>

namespace parvane::test {

PrintTarget PdfPrintDialogs::choose(QWidget* parent) {
    ++m_asked;
    // Runs before the cancel check, so a cancelled dialog calls it too.
    if (m_onChoose) m_onChoose();
    if (m_cancel) return {};
    PrintTarget t = PdfFilePrintDialogs::choose(parent);
    t.preview = m_preview;
    return t;
}

PreviewEnd PdfPrintDialogs::preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) {
    ++m_previews;
    if (!m_printFromPreview) return PreviewEnd::Closed;
    return PdfFilePrintDialogs::preview(target, paint, parent);
}

}  // namespace parvane::test
