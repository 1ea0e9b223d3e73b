#pragma once

// A window on a folder of the fault walk (support/fault_walk.h): the walk builds a fresh
// folder for each fault, so the window, its session and its message boxes are built on it
// in the walk's setUp, and the click that writes is the walk's action. Every box is
// answered yes (or OK) and remembered, so the walk can tell whether the user was told.

#include <QApplication>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "storage/session.h"
#include "support/ui/folder_trash.h"
#include "support/ui/pdf_print_dialogs.h"
#include "ui/app_context.h"
#include "ui/prompter.h"
#include "ui/window_registry.h"

namespace parvane::test {

class RecordingPrompter : public Prompter {
public:
    Answer ask(const QString& text, const QString&, Buttons buttons, Icon) override {
        shown.push_back(text);
        // Yes to go on; at a window's close, No lets unsaved typing go, so the walk can end.
        return buttons == Buttons::YesNo         ? Answer::Yes
               : buttons == Buttons::YesNoCancel ? Answer::No
                                                 : Answer::Ok;
    }
    void beep() override {}
    std::vector<QString> shown;
};

struct WalkedContext {
    FixedClock clock{Date{2026, 12, 20}};
    // The disk under the session: the walk's failing operations (or the real ones).
    fileops::FileOps* files = &fileops::realFileOps();
    std::unique_ptr<Session> session;
    RecordingPrompter prompter;
    std::unique_ptr<PdfPrintDialogs> printDialogs;
    std::unique_ptr<WindowRegistry> windows;
    std::unique_ptr<AppContext> ctx;
    FolderTrash trash;

    // A new session on `folder` with the data files open.
    void start(const std::filesystem::path& folder) {
        end();
        session = std::make_unique<Session>(folder, clock, *files);
        static_cast<void>(session->OpenDataFiles());
        prompter.shown.clear();
        printDialogs =
            std::make_unique<PdfPrintDialogs>(QString::fromStdString((folder / "print.pdf").string()));
        windows = std::make_unique<WindowRegistry>();
        ctx = std::make_unique<AppContext>(AppContext{*session, prompter, *printDialogs, *windows});
        ctx->trash = &trash;
        windows->setContext(ctx.get());
    }
    // Shows `w` as the user sees it, its first showing run.
    template <class W>
    W* show(W* w) {
        windows->adopt(w);
        w->show();
        QApplication::processEvents();
        return w;
    }
    void end() {
        if (windows) windows->closeAll();
        QApplication::processEvents();
        ctx.reset();
        windows.reset();
        session.reset();
    }
    ~WalkedContext() { end(); }
};

}  // namespace parvane::test
