#pragma once

#include <QWidget>
#include <functional>

#include "competition/backup.h"
#include "ui/app_context.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace parvane {

// sav, "Backup Files" / "Restore Files": copies the league (every competition file with its
// sidecar, Courses.fpl and Settings.fpl) to a backup drive or folder, or back from there, in
// the direction the main window says. Restoring lists the competition files of the backup
// (List1) to pick from, all picked at first, with those it refuses and why.
class BackupWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the platform's folder chooser over `parent`, starting at `start`; an empty
    // answer when it was cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    explicit BackupWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The folder the window starts on: the last one a backup or restore used, else
    // "Parvane Backups" in the home folder.
    static QString startingFolder();

    BackupMode mode() const { return m_mode; }
    // The direction asked of the main window again, with the caption to match.
    void readMode();
    void setFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }

    // Continue (cmd1): the copies, in the window's direction.
    void Continue();
    // Browse: the folder chooser fills Text1 and the typed location is chosen.
    void browse();
    // Exit (cmd2) and Escape.
    void leave();
    // List1 filled again from the backup location chosen now (restore only).
    void listBackup();

private:
    void chooseLocation();
    BackupDrive drive() const;
    // The box a failed copy is answered with; true skips the copy and goes on.
    bool answerFailure(CopyFailure failure, const CopyStep& step);
    void tell(const QString& text);
    std::optional<std::filesystem::path> chosenFolder() const;
    // The competition files checked in List1.
    std::vector<std::string> picked() const;
    // A typed backup folder that is not there is offered to be made; false when it is not
    // there after the question (declined, or it could not be made).
    bool folderReady(const std::filesystem::path& folder);
    // What a finished copy did, and the folder kept for the next opening.
    void tellDone(const BackupResult& result, const std::filesystem::path& folder);
    NewerAnswer askNewer(const std::vector<std::string>& newer);
    void restore();

    AppContext& m_ctx;
    BackupMode m_mode = BackupMode::Save;
    FolderChooser m_chooser;

    QRadioButton* m_opt1 = nullptr;
    QRadioButton* m_opt2 = nullptr;
    QRadioButton* m_opt3 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QListWidget* m_list = nullptr;
    std::optional<std::filesystem::path> m_listed;  // the folder List1 shows
    QPushButton* m_continue = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace parvane
