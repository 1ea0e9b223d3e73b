#pragma once

#include <QWidget>
#include <string>

#include "app/group_card_grid.h"
#include "ui/app_context.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace parvane {

class ListFilter;

// Enter a Group: the cards of a group typed in one grid (GroupCardGrid) and saved with one
// Save, which stores each player's round as the main window's Save does, all of them or none.
// The group is picked by its number, or player by player from a list narrowed by a part of a
// name. Nothing typed goes without the user's word: another group, closing the window, or a
// command of the main window that would change the records asks first.
class GroupEntryWindow : public QWidget {
    Q_OBJECT
public:
    explicit GroupEntryWindow(AppContext& ctx, QWidget* parent = nullptr);

    enum class SaveOutcome { Saved, NothingToSave, Refused };
    SaveOutcome saveGroup();
    // Before something that would drop what is typed here: "Save Before Clearing?)" Yes saves
    // it, No lets it go, Cancel keeps it. True when the caller may go on.
    bool mayLetCardsGo();
    bool typed() const { return m_cards->typed(); }

    // The rows become the players of group `group` of the open file.
    void showGroup(int group);
    GroupCardGrid* cards() const { return m_cards; }

    // Where the typing order is kept for this user.
    static QString orderKey() { return QStringLiteral("groupEntry/order"); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillPickers();
    void onGroupChosen(int index);
    void addPicked(QListWidgetItem* item);
    void removeFocusedRow();
    void setOrder(GroupCardGrid::Order order);
    // After another window's committed change: each row's player as the file holds him now.
    void followLeague();
    void tellNotSaved();
    // Every row with a figure typed stands for a player still in his record; false (the user
    // told) when one does not.
    bool rowsStillTheirs();
    void showDate();
    void markDate();

    AppContext& m_ctx;
    std::string m_file;  // the competition file the rows' record numbers belong to
    GroupCardGrid* m_cards = nullptr;
    QComboBox* m_group = nullptr;
    QLineEdit* m_find = nullptr;
    QListWidget* m_list = nullptr;
    ListFilter* m_filter = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QRadioButton* m_down = nullptr;
    QRadioButton* m_across = nullptr;
    QDateEdit* m_date = nullptr;
    QCheckBox* m_keepDate = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_note = nullptr;
    int m_shownGroup = 0;
    int m_lastRow = -1;  // the row last typed in, which Remove Player takes out  // the group whose players
                         // the rows were filled with
    bool m_toldUnnumbered = false;
    bool m_choosing = false;  // the program, not the user, sets the group box
};

}  // namespace parvane
