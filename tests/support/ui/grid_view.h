#pragma once

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QTableView>

// Reading a grid shown through a model as a window test sees it: a cell's text and alignment,
// a heading, the block picked.
namespace parvane::test {

inline QModelIndex gridIndex(const QTableView* t, int row, int column) {
    return t->model()->index(row, column);
}
inline int gridRows(const QTableView* t) {
    return t->model()->rowCount();
}
inline int gridColumns(const QTableView* t) {
    return t->model()->columnCount();
}
// Empty for a cell the grid does not have.
inline QString gridCell(const QTableView* t, int row, int column) {
    return gridIndex(t, row, column).data().toString();
}
inline int gridAlignment(const QTableView* t, int row, int column) {
    return gridIndex(t, row, column).data(Qt::TextAlignmentRole).toInt();
}
inline QString gridHeading(const QTableView* t, int column) {
    return t->model()->headerData(column, Qt::Horizontal).toString();
}
inline int gridHeadingAlignment(const QTableView* t, int column) {
    return t->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
}
inline QRect gridCellRect(const QTableView* t, int row, int column) {
    return t->visualRect(gridIndex(t, row, column));
}
// Picks the block from (top, left) to (bottom, right), as a drag of the mouse does.
inline void pickGridBlock(QTableView* t, int top, int left, int bottom, int right) {
    t->selectionModel()->select(QItemSelection(gridIndex(t, top, left), gridIndex(t, bottom, right)),
                                QItemSelectionModel::Select);
}

}  // namespace parvane::test
