#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "results/result_grid.h"

namespace parvane {

// The results window's view of its ResultGrid: row 0 of the grid is the heading, the rest the
// body. Cells are read when they are drawn, so a run of any size costs the view one signal for
// its body and one for its headings, never one per cell.
class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultGridModel(const ResultGrid& grid, QObject* parent = nullptr);

    // Takes the grid as it now stands. Rows and columns are added or taken away at the end only,
    // so a picked block of cells stays picked across a run that keeps its place.
    void update();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // A column of figures only is right-aligned, heading included; any other left.
    void alignColumns();

    const ResultGrid& m_grid;
    // What the view was last told, which the grid may already have outgrown.
    int m_rows = 0;
    int m_columns = 0;
    std::vector<Qt::Alignment> m_alignment;
};

}  // namespace parvane
