#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTimer>
#include <cstdio>

#include "app/scor_window.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/print_dialogs.h"
#include "ui/prompter.h"
#include "ui/single_instance.h"
#include "ui/window_registry.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(parvane);  // the pictures live in a static library
    QApplication::setApplicationName(QStringLiteral("Parvane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/parvane.svg")));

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
    // PARVANE_TIMING set: the start-up time, once the first events after show (the first
    // paint among them) have run, for scripts/timings.
    if (qEnvironmentVariableIsSet("PARVANE_TIMING"))
        QTimer::singleShot(0, &scor, [&sinceStart] {
            std::fprintf(stderr, "PARVANE_TIMING main window shown after %lld ms\n",
                         static_cast<long long>(sinceStart.elapsed()));
        });
    return app.exec();
}
