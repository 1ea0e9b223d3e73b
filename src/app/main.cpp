#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QLockFile>
#include <QWidget>
#include <cstdio>
#include <filesystem>

#include "app/main_window.h"
#include "app/recent_files.h"
#include "app/window_factories.h"
#include "startup/display_check.h"
#include "startup/league_folder.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/concrete_fonts.h"
#include "ui/deferred_icon_style.h"
#include "ui/desktop_state.h"
#include "ui/first_paint_watch.h"
#include "ui/form_look.h"
#include "ui/print_chart_module.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/return_key.h"
#include "ui/single_instance.h"
#include "ui/window_registry.h"

namespace {
std::vector<std::string> argumentsOf(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    // --help and --version answer on the terminal before Qt asks for a display.
    std::error_code ec;
    const auto current = std::filesystem::current_path(ec);
    const auto early = parvane::parseLeagueCommand(argumentsOf(argc, argv), current, {});
    if (early.action == parvane::LeagueCommand::Action::Help) {
        std::fputs(parvane::leagueCommandUsage().c_str(), stdout);
        return 0;
    }
    if (early.action == parvane::LeagueCommand::Action::Version) {
        std::puts("Parvane " PARVANE_VERSION);
        return 0;
    }

    // Without a display Qt would abort with a core dump; one line says why instead.
    if (!parvane::displayAvailable({qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(),
                                    qEnvironmentVariable("DISPLAY").toStdString(),
                                    qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
                                    argumentsOf(argc, argv)})) {
        std::fprintf(stderr, "%s\n", parvane::kNoDisplayMessage);
        return 1;
    }

    QApplication app(argc, argv);  // takes Qt's own options out of argv
    // Dates in boxes, grids and printouts read as this desktop writes them.
    parvane::setShownDateStyle(parvane::desktopDateStyle(QLocale::system()));
    // Before the first widget, so the desktop's style is made once, inside this one.
    QApplication::setStyle(new parvane::DeferredIconStyle);
    // Before the first widget asks for a font, so that none is looked up by its kind's name.
    parvane::useConcreteApplicationFont();
    QApplication::setApplicationName(QStringLiteral("Parvane"));
    QApplication::setApplicationVersion(QStringLiteral(PARVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.parvane.Parvane"));
    QApplication::setWindowIcon(parvane::programIcon());
    parvane::pressButtonsOnReturn(app);

    parvane::MessageBoxPrompter prompter;
    const auto command =
        parvane::parseLeagueCommand(argumentsOf(argc, argv), current, QDir::homePath().toStdString());
    if (command.action == parvane::LeagueCommand::Action::Error) {
        std::fprintf(stderr, "parvane: %s\n\n%s", command.message.c_str(),
                     parvane::leagueCommandUsage().c_str());
        return 2;
    }
    if (const std::string problem = parvane::prepareLeagueFolder(command.folder); !problem.empty()) {
        std::fprintf(stderr, "parvane: %s\n", problem.c_str());
        prompter.ask(QString::fromStdString(problem), QStringLiteral("Parvane"), parvane::Buttons::Ok,
                     parvane::Icon::Exclamation);
        return 1;
    }
    std::filesystem::current_path(command.folder, ec);  // files the user saves by name land there too

    // One copy per league folder: the same folder raises the running window, another opens in
    // a window of its own.
    const QString lockPath =
        parvane::defaultInstanceLockPath(QString::fromStdString(command.folder.string()));
    auto lock = parvane::acquireSingleInstance(lockPath);
    // The running copy comes to the front; only when it cannot be reached is the user told.
    if (!lock && parvane::askRunningCopyToRaise(parvane::instanceChannelPath(lockPath))) return 0;
    if (!lock) {
        prompter.ask(QStringLiteral("Program Already Activated!"), QString(), parvane::Buttons::Ok,
                     parvane::Icon::Exclamation);
        return 0;
    }

    // The working folder is the league folder of the command line, the start folder by default.
    parvane::Session session(command.folder);
    // Before the files are opened: a copy that does not get the folder's lock only reads, and
    // the one that does finishes what a stopped run left (the main window says what).
    static_cast<void>(session.lockFolder());
    parvane::DeferredPrintDialogs printDialogs(prompter);
    parvane::DesktopState desktop;  // outlives the windows, which are remembered as they close
    parvane::WindowRegistry windows;
    parvane::AppContext ctx{session, prompter, printDialogs, windows};
    ctx.desktop = &desktop;
    windows.setContext(&ctx);
    windows.rememberPlaces(&desktop);
    parvane::registerWindows(windows);

    parvane::MainWindow scor(ctx);
    windows.adopt(&scor);
    scor.setAttribute(Qt::WA_DeleteOnClose, false);
    if (scor.startUp()) {
        // A file named on the command line is opened in place of the last one; one that
        // cannot be is said so, and the run goes on without it.
        if (!command.openFile.empty()) {
            const QString name = QString::fromStdString(command.openFile);
            if (!parvane::openRecentFile(ctx, name))
                prompter.ask(QStringLiteral("%1 cannot be opened: it is not a competition file of %2, or no "
                                            "course setting is stored for it.")
                                 .arg(name, QString::fromStdString(command.folder.string())),
                             QStringLiteral("Attention"), parvane::Buttons::Ok, parvane::Icon::Exclamation);
        } else {
            parvane::reopenLastFile(ctx);
        }
    }
    parvane::RaiseListener raiser(parvane::instanceChannelPath(lockPath),
                                  [&scor] { parvane::bringToFront(&scor); });
    scor.show();
    // PARVANE_TIMING set: the start-up time, once the main window's first paint has run, for
    // scripts/timings. PARVANE_TIMING=quit: ends there too, so the whole start can be timed as a
    // process. Caught at the first paint event of the window or any widget in it, and reported
    // from the event loop after it, so the rest of that paint (one pass over the window) is done.
    parvane::FirstPaintWatch firstPaint(&scor, [&sinceStart] {
        std::fprintf(stderr, "PARVANE_TIMING main window painted after %lld ms\n",
                     static_cast<long long>(sinceStart.elapsed()));
        if (qgetenv("PARVANE_TIMING") == "quit") QCoreApplication::quit();
    });
    if (qEnvironmentVariableIsSet("PARVANE_TIMING")) app.installEventFilter(&firstPaint);
    return app.exec();
}
