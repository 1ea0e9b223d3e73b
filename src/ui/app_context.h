#pragma once

#include <filesystem>
#include <memory>

#include "ui/league_events.h"

class QWidget;

namespace parvane {

class Session;
class Prompter;
class PrintDialogs;
class SaveDialog;
class Trash;
class WindowRegistry;
class DesktopState;
enum class BackupMode;

// What other windows may ask of the main window. They reach it through this alone, so no
// window depends on the main window's class.
class MainWindowLink {
public:
    // Another window hands control back: the main window is shown and activated.
    virtual void showMain() = 0;
    // A competition file is open: the commands that need one may run.
    virtual void setLoadedMarker() = 0;
    // The help file registered at start-up (empty before it).
    virtual const std::filesystem::path& helpFile() const = 0;
    // The main window itself, to own the dialogs another window opens on its behalf.
    virtual QWidget* mainWidget() = 0;
    // Which way the backup window copies: the direction of the menu item it was opened from
    // last (Backup Files or Restore Files).
    virtual BackupMode backupMode() const = 0;
    // Before a command that would drop a round typed and not saved (another file, a restore):
    // asks whether to save it first. False when the user chose to stay with the round.
    virtual bool mayLetTypedRoundGo() { return true; }
    // The record number of the player picked in the main window, 0 for none.
    virtual int pickedPlayer() const { return 0; }

protected:
    ~MainWindowLink() = default;
};

// What every window is built with: the shared state, the message boxes, the print
// dialogs, and the one place that opens windows. `main` is the main window once it exists;
// `saveDialog` is the platform's save dialog and `trash` the desktop's trash unless others are
// set.
struct AppContext {
    Session& session;
    Prompter& prompter;
    PrintDialogs& printDialogs;
    WindowRegistry& windows;
    MainWindowLink* main = nullptr;
    SaveDialog* saveDialog = nullptr;
    Trash* trash = nullptr;
    // The user's desktop state (recent files, window places); null where none is kept.
    DesktopState* desktop = nullptr;
    // "League changed", shared by every copy of the context.
    std::shared_ptr<LeagueEvents> league = std::make_shared<LeagueEvents>();

    // Announces a committed change of the league's files (see LeagueEvents).
    void leagueChanged(QObject* from = nullptr) const { league->announce(from); }
};

}  // namespace parvane
