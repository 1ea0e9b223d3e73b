/*
 * Runs a report from the print dialogs to the finished output and reports how it ended.
 * printReport wraps a plain layout in a run and hands it to printWhenReady, which lends that run a
 * callback for opening the dialogs and creating the printout. The run fills the printout first,
 * and only after it returns is the document closed and drawn, to the preview or straight to the
 * device. Exceptions thrown by the run are turned into a message by runShowingErrors.
 */
#include "ui/report_printer.h"

#include <QApplication>
#include <QPagedPaintDevice>
#include <QWidget>
#include <memory>

#include "report/csv_writer.h"
#include "report/error_numbers.h"
#include "report/printout.h"
#include "ui/app_context.h"
#include "ui/busy_cursor.h"
#include "ui/desktop_state.h"
#include "ui/print_dialogs.h"
#include "ui/printout_painter.h"
#include "ui/prompter.h"

namespace parvane {

bool runShowingErrors(Prompter& prompter, const std::function<void()>& step) {
    int number = 0;
    int err = 0;
    try {
        step();
    } catch (...) {
        // Both values must be read inside the handler, the only place where current_exception()
        // still refers to the failure. A number of 0 afterwards means that the step ran through.
        number = errorNumberOf(std::current_exception());
        err = errnoOf(std::current_exception());
    }
    if (number == 0) return true;
    setNormalPointer();
    prompter.ask(QString::fromLocal8Bit(numberedErrorMessage("Error Number", number, err)),
                 QStringLiteral(" Error Number  %1").arg(number), Buttons::Ok, Icon::Exclamation);
    return false;
}

// The calling window is shown again only at the end of the function: Failed, Cancelled and
// PrinterFailed return earlier and leave it hidden.
PrintEnd printWhenReady(AppContext& ctx, QWidget* caller, const std::function<void(const StartPrint&)>& run,
                        const PrintedFile& as) {
    ctx.printDialogs.prepare(leagueFolderOf(as.folder), as.name);
    // The calling window steps aside while its printout runs.
    if (caller) caller->hide();
    BusyCursor busy;
    PrintTarget target;
    std::unique_ptr<Printout> printout;
    bool cancelled = false;
    // Captures the locals by reference, so it must not be kept after `run` returns. The pointer it
    // gives out stays owned by `printout` here.
    const StartPrint startprint = [&]() -> Printout* {
        setNormalPointer();
        // The dialogs stand over whichever window is still in front (the caller is aside).
        target = ctx.printDialogs.choose(QApplication::activeWindow());
        setHourglass();
        if (!target.device) {
            cancelled = true;
            return nullptr;
        }
        prepareReportPage(*target.device);
        printout = std::make_unique<Printout>(printoutLineHeight(*target.device, target.fontFamily));
        return printout.get();
    };
    if (!runShowingErrors(ctx.prompter, [&] { run(startprint); })) return PrintEnd::Failed;
    if (cancelled) return PrintEnd::Cancelled;  // the run ends quietly; the caller stays aside
    PrintEnd end = PrintEnd::NothingPrinted;
    // Still null when the run never called startprint, which leaves the result at NothingPrinted.
    if (printout) {
        printout->endDoc();
        setNormalPointer();
        // The preview and the printer get their pages from this one drawing.
        const PaintDocument paint = [&](QPagedPaintDevice& device) {
            return drawPrintout(*printout, device, target.fontFamily, ctx.prompter);
        };
        if (target.preview) {
            switch (ctx.printDialogs.preview(target, paint, QApplication::activeWindow())) {
                case PreviewEnd::Printed:
                    end = PrintEnd::Printed;
                    break;
                case PreviewEnd::PrinterFailed:
                    return PrintEnd::PrinterFailed;
                case PreviewEnd::Closed:
                    end = PrintEnd::PreviewClosed;
                    break;
            }
        } else {
            if (!paint(*target.device)) return PrintEnd::PrinterFailed;
            end = PrintEnd::Printed;
        }
    }
    if (caller) caller->show();
    return end;
}

PrintEnd printReport(AppContext& ctx, QWidget* caller, const std::function<void(Printout&)>& fill,
                     const PrintedFile& as) {
    return printWhenReady(
        ctx, caller,
        [&](const StartPrint& startprint) {
            // A null printout means the dialogs were cancelled, so `fill` is skipped and
            // printWhenReady reports Cancelled.
            if (Printout* p = startprint()) fill(*p);
        },
        as);
}

}  // namespace parvane
