#pragma once

#include <QDate>
#include <QFrame>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "storage/records.h"
#include "ui/app_context.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace parvane {

class FilteredLineEdit;

// The score boxes of the main window: the eighteen hole boxes, the total, the net, the
// four statistics, Save and Clear, and everything that happens while a round is typed.
// The main window owns the player list and the name, group and handicap panels; this
// panel fills and empties them for the player it has loaded.
class ScoreEntryPanel : public QFrame {
    Q_OBJECT
public:
    struct PlayerPanels {
        QLabel* name = nullptr;      // SSPanel1(4)
        QLabel* group = nullptr;     // SSPanel1(5)
        QLabel* handicap = nullptr;  // SSPanel1(6)
    };
    ScoreEntryPanel(AppContext& ctx, QListWidget* list, PlayerPanels panels, QWidget* parent = nullptr);

    // The main window's public procedures.
    void ranker(int h, std::int16_t& nt);
    void clrscore();
    void clrfrm();
    void gettnt();
    // Adds the countback fraction to the loaded player's totals and writes the record.
    [[nodiscard]] bool retro();

    enum class SaveOutcome { Saved, NothingToSave, Refused };
    SaveOutcome SaveRound();
    void clearScore();
    // Loads the player of a list line. A click goes on to hole 1; a key that walks the
    // list leaves the focus there.
    enum class PickFocus { FirstHole, StayInList };
    void pickPlayer(QListWidgetItem* item, PickFocus focus = PickFocus::FirstHole);
    // Return on a list line: hole 1 of that player's round, loading the player first when
    // the line is not the one loaded.
    void enterRound(QListWidgetItem* item);

    // Before something that would empty the boxes of a round typed and not saved: "Save Before
    // Clearing?)" Yes saves it, No lets it go, Cancel keeps it. True when the caller may go on.
    bool mayLetRoundGo();
    // The activation steps (or a change of the league) come back to a round typed and not
    // saved: when its player is still the same record of the same file, the record is read
    // again (another window may have changed it) and the boxes are kept. False when the round
    // cannot be kept.
    bool keepTypedRound();
    // After another window's committed change: the loaded player as the file holds him now (a
    // player gone from his record is let go unless a round is typed for him). True when the
    // player stays loaded.
    bool followLeague();

    bool scoreDirty() const { return m_scoreDirty; }
    void setScoreDirty(bool dirty) { m_scoreDirty = dirty; }
    const std::array<std::int16_t, 18>& netWork() const { return m_netWork; }
    void resetNetWork() { m_netWork.fill(0); }
    // The record number of the player whose round is on screen, 0 for none.
    int loadedRecord() const { return m_loadedRecord; }

    const std::array<FilteredLineEdit*, 18>& holes() const { return m_holes; }
    FilteredLineEdit* total() const { return m_total; }
    const std::array<FilteredLineEdit*, 4>& statistics() const { return m_stats; }
    QFrame* statsPanel() const { return m_statsPanel; }
    QDateEdit* dateBox() const { return m_date; }
    QCheckBox* keepDateBox() const { return m_keepDate; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* clearButton() const { return m_clear; }
    // Enter a Group: the main window opens the group's grid.
    QPushButton* groupButton() const { return m_group; }
    // "Playing for": shown for a substitute, the member he plays for tonight.
    QComboBox* playingForBox() const { return m_playingFor; }

private:
    // gettnt in its two halves: the round into the boxes, the focus to hole 1.
    void showRound();
    void focusFirstHole();
    void onHoleEdited(int i);
    void onHoleLeft(int i);
    void onTotalLeft();
    // Leaving the total: its net when it was typed alone (then true) and its limits.
    bool settleTotal();
    void onStatLeft(int k);
    // Every box worked out as leaving it would: the hole nets, the totals, the limits.
    void settleBoxes();
    // Puts a box's text without it counting as typing.
    void setQuietly(QWidget* box, const QString& text);
    void emptyEntries();
    // The date box at the day of the loaded round, or at the day new cards are entered for.
    void showDate(const std::optional<QDate>& roundDay);
    void onDateEdited(const QDate& day);
    // A day other than today stands out, so a late card's day is not carried on unseen.
    void markDate();
    void reselectLoaded();
    void tellNotSaved();
    // The loaded player's mark for tonight in the box, or the box hidden for a member.
    void showPlayingFor();
    void onPlayingForChosen(int index);

    AppContext& m_ctx;
    QListWidget* m_list;
    PlayerPanels m_panels;
    bool m_scoreDirty = false;
    bool m_loadingPlayer = false;  // List1's Tag "Y": the boxes are being filled from the record
    int m_loadedRecord = 0;
    std::string m_loadedFile;  // the competition file m_loadedRecord belongs to
    // The loaded player as read when picked: the round it shows and the handicap it nets with.
    PlayerRecord m_player = blankPlayerRecord();
    std::array<std::int16_t, 18> m_netWork{};
    // The day chosen in the date box for the cards entered now; today until one is chosen.
    std::optional<QDate> m_entryDay;

    std::array<FilteredLineEdit*, 18> m_holes{};
    FilteredLineEdit* m_total = nullptr;
    QLabel* m_net = nullptr;
    QFrame* m_statsPanel = nullptr;
    std::array<FilteredLineEdit*, 4> m_stats{};
    QDateEdit* m_date = nullptr;
    QCheckBox* m_keepDate = nullptr;  // "Keep this date" for a batch of late cards
    QPushButton* m_save = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_group = nullptr;
    QLabel* m_playingForLabel = nullptr;
    QComboBox* m_playingFor = nullptr;
};

}  // namespace parvane
