/*
 * Answers the print dialogs from preset flags, counting each call before anything else so
 * cancelled ones count too.
 */
#include "support/ui/pdf_print_dialogs.h"

#include <QPdfWriter>
#include <memory>

namespace parvane::test {

PrintTarget PdfPrintDialogs::choose(QWidget*) {
    ++m_asked;
    if (m_onChoose) m_onChoose();
    PrintTarget t;
    // A cancel returns the target with no device set, and no PDF writer is created.
    if (m_cancel) return t;
    auto writer = std::make_unique<QPdfWriter>(m_path);
    writer->setResolution(1200);
    t.device = std::move(writer);
    t.fontFamily = defaultFixedFontFamily();
    t.preview = m_preview;
    return t;
}

PreviewEnd PdfPrintDialogs::preview(PrintTarget& target, const PaintDocument& paint, QWidget*) {
    ++m_previews;
    if (!m_printFromPreview) return PreviewEnd::Closed;
    // Paints to the device choose put in the target.
    return paint(*target.device) ? PreviewEnd::Printed : PreviewEnd::PrinterFailed;
}

}  // namespace parvane::test
