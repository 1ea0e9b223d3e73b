#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <filesystem>

#include "competition/backup.h"
#include "ui/app_context.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace parvane {

class ListFilter;
class ScoreEntryPanel;
class TipBar;
class ActivationWatch;

// The main window, scor: start-up, menus and tool buttons, the player list and score entry.
// Closing it ends the program.
class MainWindow : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& ctx, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Load: help registration, the data files, the tip timer. Returns false when the data
    // files could not be opened (the user has been told).
    bool startUp();

    // The end of the program: the help viewer closed, every window unloaded, every file closed.
    void endex();

    // The activation steps: settings read again, panels and banner refreshed, any score
    // being typed discarded, the player list refilled.
    void activate();
    // After another window's committed change: the panels, the list and the loaded player as
    // the files hold them now, keeping a round typed and not saved.
    void followLeague();
    // Another window hands control back: the main window is shown and activated.
    void showMain() override;
    // A competition file was confirmed: it goes into the recent files. Whether one is loaded
    // is the session's to say (isLoaded); the hidden Label2 only mirrors it.
    void setLoadedMarker() override;
    bool isLoaded() const;
    bool mayLetTypedRoundGo() override;
    int pickedPlayer() const override;

    // The help file registered at start-up.
    const std::filesystem::path& helpFile() const override { return m_helpFile; }
    QWidget* mainWidget() override { return this; }
    BackupMode backupMode() const override { return m_backupMode; }
    // A round typed in the score boxes and not saved yet.
    bool scoreDirty() const;
    TipBar* tipBar() const { return m_tips; }

    // Menu and tool-button commands.
    enum class Command {
        SelectFile,
        ClearAllScores,
        SortedScores,
        AddEditPlayers,
        StatisticsChart,
        ScoresHandicaps,
        DefaultSettings,
        CourseSettings,
        GolfRules,
        About,
        SaveFiles,
        RestoreFiles,
        Help,
        Exit
    };
    void runCommand(Command c);
    QAction* action(Command c) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Exit: "Exit Program?", then a typed round is saved or let go, then endex.
    void ConfirmExit();
    void tellSettingsNotWritten();
    void buildMenus();
    void buildToolBar(QWidget* host);
    QWidget* buildScoreArea();
    void attachTips();
    // Gives the player list its fixed-pitch font the first time it has lines to show.
    void useListFont();
    // The activation steps, or (not activating) only what shows the league's data.
    void refresh(bool activating);
    // "Load a Competition File First!": true when the command may go on.
    bool requireLoaded();
    // "Count": true when the competition file holds players.
    bool requirePlayers();
    void openWindow(const QString& name);
    // A typed round not yet saved: "Save Score Before Exiting?" Yes saves it, No lets it go,
    // Cancel keeps the program open. True when the program may end.
    bool mayEndWithRound();
    // Enter a Group: the group's grid, for the open competition file.
    void enterGroup();

    AppContext& m_ctx;
    std::filesystem::path m_helpFile;
    ActivationWatch* m_activation = nullptr;
    bool m_ending = false;
    BackupMode m_backupMode = BackupMode::Save;

    QListWidget* m_list = nullptr;
    QLineEdit* m_find = nullptr;  // narrows the list to a part of a name
    ListFilter* m_filter = nullptr;
    bool m_listFontSet = false;
    std::array<QLabel*, 7> m_panels{};       // SSPanel1(0..6)
    ScoreEntryPanel* m_entry = nullptr;      // the score boxes, Save and Clear
    std::array<QToolButton*, 11> m_tools{};  // cmd4..cmd10 at their numbers
    QLabel* m_banner = nullptr;
    QLabel* m_label2 = nullptr;
    TipBar* m_tips = nullptr;
    QHash<int, QAction*> m_actions;
};

}  // namespace parvane
