#pragma once

#include <QString>
#include <functional>

#include "pdf_file_print_dialogs.h"

namespace parvane::test {

// The print dialogs of a test: no screen, every report written by a PDF writer to the
// given file in a fixed-pitch font; or a cancel, as if the user had closed a dialog. A
// preview, when asked for, is answered with Print or Close.
class PdfPrintDialogs : public PdfFilePrintDialogs {
public:
    using PdfFilePrintDialogs::PdfFilePrintDialogs;
    PrintTarget choose(QWidget* parent) override;
    PreviewEnd preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) override;

    void setCancel(bool cancel) { m_cancel = cancel; }
    // The user asks for the preview, then prints from it or closes it.
    void setPreview(bool preview, bool printFromIt = true) {
        m_preview = preview;
        m_printFromPreview = printFromIt;
    }
    // Runs as the dialogs open, to look at the windows while a report prints.
    void setOnChoose(std::function<void()> look) { m_onChoose = std::move(look); }
    int timesAsked() const { return m_asked; }
    int previewsShown() const { return m_previews; }

private:
    bool m_cancel = false;
    bool m_preview = false;
    bool m_printFromPreview = true;
    std::function<void()> m_onChoose;
    int m_asked = 0;
    int m_previews = 0;
};

}  // namespace parvane::test
