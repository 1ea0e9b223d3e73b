/*
 * Presents a ResultGrid to a Qt table view as a heading and a body. The grid can change without
 * telling the view; update then compares its size with the one last announced, emits the row and
 * column changes, settles the alignment and signals that the contents changed. Between updates the
 * view is answered by the announced size, with text read straight from the grid and converted from
 * code page 1252.
 */
#include "results/result_grid_model.h"

#include <algorithm>
#include <string_view>

#include "ui/qt_text.h"

namespace parvane {

namespace {

// The characters QString::trimmed() takes off, as code page 1252 bytes (0xA0 is the no-break
// space).
bool isBlank(char c) {
    // Where char is signed, the byte 0xA0 is negative and would not equal 0xA0 without this cast.
    const auto b = static_cast<unsigned char>(c);
    return b == 0x20 || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number or a decimal, perhaps negative: "12", "-3", "4.5", "7.", ".5".
bool isFigure(std::string_view t) {
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    const std::size_t point = t.find('.');
    const std::string_view whole = t.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view{} : t.substr(point + 1);
    const auto digits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), isDigit); };
    if (!digits(whole) || !digits(part)) return false;
    // A lone "-" or "." holds no digit and is refused here; "1.2.3" already failed above, since
    // only the first point splits it and "2.3" is not all digits.
    return point == std::string_view::npos ? !whole.empty() : !whole.empty() || !part.empty();
}

}  // namespace

ResultGridModel::ResultGridModel(const ResultGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid) {}

void ResultGridModel::update() {
    const int columns = m_grid.columns();
    // The heading row is not counted; a grid with no rows would give -1 without the max.
    const int rows = std::max(0, m_grid.rows() - 1);
    if (columns > m_columns) {
        // Qt wants the range inclusive and announced before the count changes: going from 6 to 8
        // columns inserts 6 to 7.
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns({}, columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    // The sizes must be settled first, as the alignment is worked out over m_rows and m_columns.
    alignColumns();
    if (m_rows > 0 && m_columns > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
    if (m_columns > 0) emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void ResultGridModel::alignColumns() {
    m_alignment.assign(static_cast<std::size_t>(m_columns), Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < m_columns; ++c) {
        bool figures = false;
        bool other = false;
        for (int r = 1; r <= m_rows && !other; ++r) {
            const std::string_view text = trimmed(m_grid.cell(r, c));
            // A blank cell decides nothing, so a column of blanks alone stays left-aligned.
            if (text.empty()) continue;
            (isFigure(text) ? figures : other) = true;
        }
        if (figures && !other) m_alignment[static_cast<std::size_t>(c)] = Qt::AlignRight | Qt::AlignVCenter;
    }
}

int ResultGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : m_rows;
}

int ResultGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns) return {};
    if (role == Qt::DisplayRole) return fromCp1252(m_grid.cell(index.row() + 1, index.column()));
    // A note under a ranking (the absentees and the rule, the skins left over) is wider than
    // the name column: pointing at it reads it whole.
    if (role == Qt::ToolTipRole) {
        const std::string& text = m_grid.cell(index.row() + 1, index.column());
        // One byte is one character in code page 1252, so a text of 30 characters gets no tooltip
        // and one of 31 does.
        if (text.size() > 30) return fromCp1252(text);
        return {};
    }
    if (role == Qt::TextAlignmentRole) return m_alignment[static_cast<std::size_t>(index.column())].toInt();
    return {};
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns) return {};
    if (role == Qt::DisplayRole) return fromCp1252(m_grid.cell(0, section));
    if (role == Qt::TextAlignmentRole) return m_alignment[static_cast<std::size_t>(section)].toInt();
    return {};
}

}  // namespace parvane
