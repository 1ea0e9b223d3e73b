#pragma once

#include <string>
#include <vector>

#include "storage/clock.h"

namespace parvane {

// The cells of the results grid. It belongs to the results window and lives as long as the
// window stays open, so a later run rewrites only the cells it writes and every other cell
// (headings included) keeps what an earlier run left.
class ResultGrid {
public:
    ResultGrid() = default;

    static constexpr int HeadingRowTwips = 265;
    static constexpr int RowTwips = 230;

    // Lays out the grid as the results window does when it opens: one heading row, 13 rows
    // (4 x players + 2 from four players on), 6 columns, and the standard headings.
    void setgrid(int playerCount);

    int rows() const { return static_cast<int>(m_cells.size()); }
    int columns() const { return m_columns; }
    // Writes a cell; rows beyond the end are added (empty), so nothing is lost.
    void set(int row, int column, std::string text);
    const std::string& cell(int row, int column) const;
    // Column widths in twips, as laid out.
    const std::vector<int>& columnWidths() const { return m_widths; }
    void setColumnWidth(int column, int twips);

    // The caption of the results window, set by every run.
    std::string caption;
    // A result of a past night: its competition file (code page 1252), its date and course
    // setting, which its exports carry instead of today's; set by every run, empty for today.
    bool pastNight = false;
    std::string nightCompetition;
    std::string nightCourse;
    Date nightDate;

private:
    std::vector<std::vector<std::string>> m_cells;
    std::vector<int> m_widths;
    int m_columns = 0;
};

}  // namespace parvane
