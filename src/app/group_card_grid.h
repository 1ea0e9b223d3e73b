#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

#include "scoring/round_store.h"
#include "storage/records.h"
#include "ui/app_context.h"

class QGridLayout;
class QLabel;

namespace parvane {

class FilteredLineEdit;

// The cards of a group in one grid: one row a player, the eighteen holes across, each row's
// gross (TOT) and net (NET) running as it is typed, netted as the score boxes of the main
// window net a round. The boxes take one or two digits and hand the focus on as the hole
// boxes do, in the order a scorer reads the cards: hole by hole down the group, or each
// player's card across.
//
// Controls, row r from 0 and hole h from 0: player_r, handicap_r, cell_r_h, total_r, net_r,
// onFile_r (the gross of a round the file holds for the player already).
class GroupCardGrid : public QWidget {
    Q_OBJECT
public:
    enum class Order { DownTheGroup, AcrossEachCard };
    struct Player {
        int record = 0;
        PlayerRecord rec = blankPlayerRecord();
    };

    GroupCardGrid(AppContext& ctx, QWidget* parent = nullptr);

    // The rows are these players, with nothing typed.
    void setPlayers(const std::vector<Player>& players);
    // A row more, at the end; false when the player has one already.
    bool addPlayer(const Player& p);
    // Row `row` goes, with what was typed on it; the rows below keep theirs.
    void removeRow(int row);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const Player& player(int row) const { return m_rows[static_cast<std::size_t>(row)].player; }
    // The player of a row as the file holds him now (handicap and round on file follow); a
    // record that is no longer his leaves the row's record number 0.
    void setPlayer(int row, const Player& p);
    // The row of a box or label of the grid, -1 for none.
    int rowOf(const QWidget* w) const;

    void setOrder(Order order);
    Order order() const { return m_order; }
    // Where the focus goes after the last box (Save).
    void setAfterLast(QWidget* w);

    FilteredLineEdit* cell(int row, int hole) const;
    // Anything typed on row `row` / on any row.
    bool rowTyped(int row) const;
    bool typed() const;
    // Row `row` as a round to store: holes, their nets, gross and net. Worked out now from the
    // boxes, with the handicap the file holds for the player now.
    RoundEntry entry(int row) const;
    // Every box empty, the players kept.
    void clearFigures();
    // The first box of the first row.
    void focusFirst();

    // Each row's nets and totals worked out again (the course setting or a handicap changed).
    void recount();

signals:
    // A figure was typed (or taken away) on row `row`.
    void edited(int row);
    // A box's net could not be worked out: the course setting has no handicap numbers.
    void holesUnnumbered();

private:
    struct Row {
        Player player;
        QLabel* name = nullptr;
        QLabel* handicap = nullptr;
        std::array<FilteredLineEdit*, 18> holes{};
        QLabel* total = nullptr;
        QLabel* net = nullptr;
        QLabel* onFile = nullptr;
    };
    Row makeRow(const Player& p);
    void showPlayer(Row& r);
    // Puts every row at its place in the layout, named by its place, and chains Tab in the
    // typing order.
    void placeRows();
    void chainTabs();
    void onEdited(const FilteredLineEdit* box);
    // The nets of a row's holes (0 where nothing is typed); false when a hole has no number.
    bool nets(const Row& r, std::array<std::int16_t, 18>& out) const;
    void count(Row& r);
    // The box after (row, hole) in the typing order, null after the last.
    FilteredLineEdit* next(int row, int hole) const;
    bool locate(const QWidget* w, int& row, int& hole) const;

    AppContext& m_ctx;
    QGridLayout* m_grid = nullptr;
    std::vector<Row> m_rows;
    Order m_order = Order::DownTheGroup;
    QWidget* m_afterLast = nullptr;
    int m_stretchRow = 1;  // the empty line under the last row, which takes the height left
    bool m_quiet = false;  // the program, not the user, is putting text in the boxes
};

}  // namespace parvane
