#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <memory>

#include "ui/print_preview.h"

class QWidget;

namespace parvane {

// Where a report goes, chosen by the user, and the fixed-pitch font to print with (always
// at 12 points). Any paged device will do: a printer, a PDF writer, a print preview.
// `preview` asks to see the pages on screen before they go to the device.
struct PrintTarget {
    std::unique_ptr<QPagedPaintDevice> device;
    QString fontFamily;
    bool preview = false;
};

// The printer set-up and font dialogs, and the preview of a laid-out report. A null device
// means the user cancelled one of the dialogs.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // What is printed next and for which league: `documentName` is the file name a PDF of it
    // takes (without ".pdf"), `leagueFolder` keys the printer, font and folder used last.
    virtual void prepare(const QString& leagueFolder, const QString& documentName) {
        static_cast<void>(leagueFolder);
        static_cast<void>(documentName);
    }
    virtual PrintTarget choose(QWidget* parent) = 0;
    // Shows the pages `paint` draws on the target's device; from there the user prints them
    // on that device or closes.
    virtual PreviewEnd preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) = 0;
    // A PDF file at `path`, asking nothing, for what the organiser set up once (a night's
    // publication): in the font chosen last for the league `prepare` named. This one writes
    // with Qt's PDF writer in a fixed-pitch font of this machine.
    virtual PrintTarget pdfFile(const QString& path);
};

// A PDF writer on `path` and a fixed-pitch font of this machine.
PrintTarget pdfWriterTarget(const QString& path);

inline PrintTarget PrintDialogs::pdfFile(const QString& path) {
    return pdfWriterTarget(path);
}

// The real dialogs: the printer dialog (printing to a PDF file allowed, so a machine
// without a printer still gets its report) with a Preview button beside Print, and a font
// dialog of monospaced fonts. Both open on what was chosen last for the league, kept in the
// user's settings: the printer, or the folder of the PDF file (named for what is printed),
// and the font.
class QtPrintDialogs : public PrintDialogs {
public:
    void prepare(const QString& leagueFolder, const QString& documentName) override;
    PrintTarget choose(QWidget* parent) override;
    PreviewEnd preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) override;
    PrintTarget pdfFile(const QString& path) override;

    // The family the font dialog opens on.
    QString initialFontFamily() const;

private:
    QString settingKey(const char* what) const;

    QString m_lastFamily;
    QString m_league;
    QString m_document;
};

// A fixed-pitch family that is installed on this machine.
QString defaultFixedFontFamily();

}  // namespace parvane
