#include <QApplication>
#include <QDir>
#include <QLockFile>

#include "app/scor_window.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/print_dialogs.h"
#include "ui/prompter.h"
#include "ui/return_key.h"
#include "ui/single_instance.h"
#include "ui/window_registry.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(parvane);  // the pictures live in a static library
    QApplication::setApplicationName(QStringLiteral("Parvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/parvane.svg")));
    parvane::pressButtonsOnReturn(app);

    parvane::MessageBoxPrompter prompter;
    auto lock = parvane::acquireSingleInstance(parvane::defaultInstanceLockPath());
    if (!lock) {
        prompter.ask(QStringLiteral("Program Already Activated!"), QString(), parvane::Buttons::Ok,
                     parvane::Icon::Exclamation);
        return 0;
    }

    // The working folder is the folder the program was started in.
    parvane::Session session(QDir::currentPath().toStdString());
    parvane::QtPrintDialogs printDialogs;
    parvane::WindowRegistry windows;
    parvane::AppContext ctx{session, prompter, printDialogs, windows};
    windows.setContext(&ctx);
    parvane::registerWindows(windows);

    parvane::ScorWindow scor(ctx);
    windows.adopt(&scor);
    scor.setAttribute(Qt::WA_DeleteOnClose, false);
    scor.startUp();
    scor.show();
    return app.exec();
}
