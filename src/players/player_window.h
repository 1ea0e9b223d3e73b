#pragma once

#include <QWidget>

#include "players/player_entry.h"
#include "ui/app_context.h"
#include "ui/escape_key.h"
#include "ui/window_registry.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace parvane {

class FilteredLineEdit;
class TipBar;

// The player window: adds, edits and deletes the players of the open competition file,
// with each player's name, handicap index, group and in-play mark.
class PlayerWindow : public QWidget, public FollowsSettings {
    Q_OBJECT
public:
    explicit PlayerWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The public procedures.
    // Builds the player from the boxes and stores it ('A' add, 'E' edit); tells the user
    // when nothing could be stored.
    StoreOutcome addrecord(char de);
    // Exit: offers to store what was typed, then closes.
    void gtout();
    // Net scores of the working player's round from its course handicap, written back.
    bool rerank();
    void getesc(int hcp);
    // The limit in the name's tip and the groups offered, as the settings now say; what is
    // typed and the group chosen stay.
    void followSettings() override;

    int selectedRecord() const { return m_selected; }
    bool editMode() const { return m_mode == EntryMode::Editing; }
    bool dirty() const { return m_dirty; }
    TipBar* tipBar() const { return m_tips; }
    // Flags the picked player as a substitute (or a member); listed apart at once.
    QCheckBox* substituteBox() const { return m_substitute; }
    // Whether a substitute's card counts for the season of the member he plays for (or for none).
    QCheckBox* seasonForMemberBox() const { return m_seasonForMember; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillList();
    // The group list: every group of the league settings and of the file's players.
    void offerGroups();
    // After a refused write: follows a competition file changed underneath.
    void followFile();
    // After another window's committed change: the list as the file holds it now.
    void followLeague();
    void pickPlayer(QListWidgetItem* item);
    void onSubstituteToggled(bool on);
    void onSeasonForMemberToggled(bool on);
    // A picked player renamed keeps his substitute flag under the new name.
    void renameSubstitute(const std::string& from, const std::string& to);
    // The list line of record `record`, null when none shows it.
    QListWidgetItem* lineOf(int record) const;
    // No record of the file holds this name (trimmed).
    bool nameIsNew(const std::string& name);
    // The buttons. Each returns false when a failed write kept the entries on screen.
    bool addPlayer();
    bool saveChanges();
    void deletePlayer();
    void leave();

    PlayerEntry entry() const;

    AppContext& m_ctx;
    int m_selected = 0;                           // record number picked in the list, 0 for none
    PlayerRecord m_picked = blankPlayerRecord();  // as read when picked
    // Adding a new player until one is picked from the list.
    enum class EntryMode { Adding, Editing };
    EntryMode m_mode = EntryMode::Adding;
    bool m_dirty = false;
    bool m_addedOnce = false;
    bool m_savedOnce = false;
    bool m_filling = false;  // the list is being rebuilt: its item changes are no picks
    int m_highestGroup = 0;  // over the players listed

    QListWidget* m_list = nullptr;
    FilteredLineEdit* m_name = nullptr;
    FilteredLineEdit* m_index = nullptr;
    QComboBox* m_group = nullptr;
    QComboBox* m_inPlay = nullptr;
    QCheckBox* m_substitute = nullptr;
    QCheckBox* m_seasonForMember = nullptr;
    QLabel* m_groupLabel = nullptr;
    QLabel* m_inPlayLabel = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_exit = nullptr;
    TipBar* m_tips = nullptr;
};

}  // namespace parvane
