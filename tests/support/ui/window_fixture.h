#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"
#include "support/ui/folder_trash.h"
#include "support/ui/pdf_print_dialogs.h"
#include "support/ui/scripted_prompter.h"
#include "support/ui/scripted_save_dialog.h"
#include "ui/app_context.h"
#include "ui/window_registry.h"

namespace parvane::test {

// Everything a window needs, on a fresh working folder with the data files open and a
// fixed date. Windows are found by their object names.
class WindowFixture {
public:
    explicit WindowFixture(Date today = Date{2026, 12, 20})
        : clock(today),
          session(folder.path(), clock, files),
          printDialogs(QString::fromStdString((folder.path() / "print.pdf").string())),
          ctx{session, prompter, printDialogs, windows} {
        windows.setContext(&ctx);
        ctx.saveDialog = &saveDialog;
        ctx.trash = &trash;
        EXPECT_TRUE(session.OpenDataFiles().ok());
    }
    ~WindowFixture() {
        windows.closeAll();
        QApplication::processEvents();
    }

    template <class W = QWidget>
    W* child(QWidget* parent, const QString& name) {
        W* w = parent->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
        return w;
    }
    // Types into a box as a user does: focus, keys through the key filter.
    static void type(QWidget* box, const QString& keys) {
        box->setFocus();
        QTest::keyClicks(box, keys);
    }
    // Leaves a box the way Tab does, so its focus-out handling runs (offscreen windows
    // are not always active, so the focus events are sent directly).
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    static void enter(QWidget* box) {
        box->setFocus();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
    }

    TempFolder folder;
    FixedClock clock;
    // The disk under the session: arm a fault here to make the windows' file operations fail.
    fileops::FailingFileOps files;
    Session session;
    ScriptedPrompter prompter;
    PdfPrintDialogs printDialogs;
    ScriptedSaveDialog saveDialog;
    FolderTrash trash;
    WindowRegistry windows;
    AppContext ctx;
};

}  // namespace parvane::test
