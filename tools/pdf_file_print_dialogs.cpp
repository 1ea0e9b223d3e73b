/*
 * Reports are painted on a PDF writer that choose makes and the target then owns.
 */
#include "pdf_file_print_dialogs.h"

#include <QPdfWriter>

namespace parvane {

PrintTarget PdfFilePrintDialogs::choose(QWidget*) {
    PrintTarget t;
    auto writer = std::make_unique<QPdfWriter>(m_path);
    // Set before any painting, since one inch then measures 1200 device units.
    writer->setResolution(1200);
    t.device = std::move(writer);
    t.fontFamily = defaultFixedFontFamily();
    return t;
}

PreviewEnd PdfFilePrintDialogs::preview(PrintTarget& target, const PaintDocument& paint, QWidget*) {
    // The device is dereferenced unchecked, so the target must already hold one.
    return paint(*target.device) ? PreviewEnd::Printed : PreviewEnd::PrinterFailed;
}

}  // namespace parvane
