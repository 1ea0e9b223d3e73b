#pragma once

#include <QString>
#include <filesystem>
#include <functional>

class QWidget;

namespace parvane {

struct AppContext;
class Printout;
class Prompter;

// How a printed report ended.
enum class PrintEnd {
    Printed,         // the document went to the printer; the calling window is shown again
    NothingPrinted,  // the report had nothing to print; the calling window is shown again
    Cancelled,       // a print dialog was cancelled: no output, the calling window stays aside
    PrinterFailed,   // " Check Printer! " was answered Cancel
    PreviewClosed,   // the preview was closed without printing; the calling window is shown again
    Failed,          // " Error Number " was shown
};

// Shows the printer and font dialogs (with the normal pointer) and returns the printout to
// lay out, or null when the user cancelled.
using StartPrint = std::function<Printout*()>;

// Every printed report goes through here: the calling window steps aside, the print
// dialogs, the line height of the chosen printer and font, drawing with " Check Printer! "
// and its retry, the error number of a failure, the preview when the user asked for one, and
// the calling window shown again.

// What a report is printed as: `name` is the file name a PDF of it takes (without ".pdf"), and
// the league folder `folder` keys the printer, font and folder used last.
struct PrintedFile {
    std::filesystem::path folder;
    QString name;
};

// A report that only lays out: the dialogs come first, then `fill` writes the printout.
PrintEnd printReport(AppContext& ctx, QWidget* caller, const std::function<void(Printout&)>& fill,
                     const PrintedFile& as);

// A report that computes before it prints (a result run): `run` calls `startprint` once it is
// ready to lay out; a run that never calls it prints nothing.
PrintEnd printWhenReady(AppContext& ctx, QWidget* caller, const std::function<void(const StartPrint&)>& run,
                        const PrintedFile& as);

// Runs `step`; a failure it throws shows " Error Number " with its number. Returns whether
// the step ran through.
bool runShowingErrors(Prompter& prompter, const std::function<void()>& step);

}  // namespace parvane
