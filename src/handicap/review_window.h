#pragma once

#include <QWidget>
#include <array>

#include "handicap/review.h"
#include "ui/app_context.h"
#include "ui/escape_key.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace parvane {

class TipBar;

// The score and handicap review window: one player's round history, corrected or removed
// round by round, or listed by differential.
class ReviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReviewWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The grid's columns, widths, row heights and header texts.
    void setgrid();
    // Empties every cell of rows 1 to 20.
    void clrgrd();

    // The grid row last clicked (1 to 20), 0 when none is picked.
    int pickedRow() const { return m_pickedRow; }
    // The history slot grid row `row` (1 to 20) shows; 0 for a row without a round.
    int slotOfRow(int row) const;
    int selectedPlayer() const { return m_player; }
    TipBar* tipBar() const { return m_tips; }

protected:
    // The form sees the keys of all its controls first (for Escape).
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void attachTips();
    void fillPlayers();
    void onPlayerPicked(int index);
    // Reads the selected player and fills the grid and figures in history order.
    void showPlayer();
    void showRows(const ReviewRows& rows);
    void showFigures(const PlayerRecord& p);
    // Marks the rows whose rounds the index averages and says how the index came about.
    void showIndex(const PlayerRecord& p);
    void forgetPickedRow();
    void onRowClicked(int row);
    void onEdit();
    // After a refused write: follows a competition file changed underneath.
    void followFile();
    // The players and the picked player's history as the file holds them now, the picked
    // player looked up by name; the boxes keep what was typed.
    void followLeague();
    // The picked player as the file holds him; blank (and told) when he cannot be read.
    PlayerRecord readPicked();
    void onSort();
    // The player report of the player shown, or of everyone when none is shown.
    void onPrint();
    // The shown player's round history as a CSV file.
    void onExport();
    // The notice of a record that could not be read, with what was not done because of it.
    void tellNotRead(const QString& consequence);

    AppContext& m_ctx;
    int m_player = 0;
    int m_pickedRow = 0;
    ReviewRows m_rows{};

    QComboBox* m_combo = nullptr;
    QTableWidget* m_grid = nullptr;
    std::array<QLineEdit*, 2> m_text1{};
    std::array<QLabel*, 3> m_figures{};        // SSPanel3(0..2)
    std::array<QLabel*, 3> m_captions{};       // SSPanel2(0..2)
    std::array<QPushButton*, 4> m_commands{};  // SSCommand1..4
    QPushButton* m_export = nullptr;
    QLabel* m_indexLine = nullptr;
    QLabel* m_indexDetails = nullptr;
    QLabel* m_waitingNine = nullptr;
    TipBar* m_tips = nullptr;
};

}  // namespace parvane
