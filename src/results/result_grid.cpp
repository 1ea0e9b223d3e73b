/*
 * Holds the results grid as rows of strings, each m_columns cells long, with the column widths in
 * a list of their own. setgrid starts the grid afresh; set then writes cells and grows it on
 * demand, and cell reads back without changing it. Writes at negative positions are ignored, and a
 * read outside the grid yields an empty string.
 */
#include "results/result_grid.h"

#include <algorithm>

namespace parvane {

void ResultGrid::setgrid(int playerCount) {
    m_columns = 6;
    // The 12 body rows of the window hold four rows a player for three players; a larger
    // roster gets four rows a player and two to spare.
    const int body = 4 * std::clamp(playerCount, 0, 32767);
    // Three players give a body of 12 and so 13 rows with the heading; four give 16 + 2 = 18.
    const int rowCount = body > 12 ? body + 2 : 13;
    m_cells.assign(static_cast<std::size_t>(rowCount), std::vector<std::string>(6));
    m_widths = {300, 300, 3380, 480, 380, 480};
    const char* headings[] = {"GR", "NT", "PLAYER", "GRS", "HC", "NET"};
    for (int c = 0; c < 6; ++c) m_cells[0][static_cast<std::size_t>(c)] = headings[c];
}

void ResultGrid::set(int row, int column, std::string text) {
    if (row < 0 || column < 0) return;
    if (column >= m_columns) {
        m_columns = column + 1;
        // Existing rows are widened together, because cell checks a column against m_columns
        // alone.
        for (auto& r : m_cells) r.resize(static_cast<std::size_t>(m_columns));
        m_widths.resize(static_cast<std::size_t>(m_columns), 480);
    }
    while (row >= rows()) m_cells.emplace_back(static_cast<std::size_t>(m_columns));
    m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(text);
}

const std::string& ResultGrid::cell(int row, int column) const {
    static const std::string empty;
    if (row < 0 || row >= rows() || column < 0 || column >= m_columns) return empty;
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void ResultGrid::setColumnWidth(int column, int twips) {
    if (column < 0) return;
    if (column >= static_cast<int>(m_widths.size()))
        m_widths.resize(static_cast<std::size_t>(column) + 1, 480);
    m_widths[static_cast<std::size_t>(column)] = twips;
}

}  // namespace parvane
