/*
 * Turns a result grid into CSV rows, a CSV writer and a file name. The grid holds Windows-1252
 * text, which is converted to UTF-8 on the way out.
 */
#include "results/grid_export.h"

#include "storage/codepage.h"

namespace parvane {
namespace {

// An all-blank cell returns early because there is no first position to cut from. For "  72 " the
// first non-blank is at 2 and the last at 3, so two characters remain.
std::string cellText(const std::string& cp1252) {
    const auto first = cp1252.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return cp1252ToUtf8(cp1252.substr(first, cp1252.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::vector<CsvRow> gridExportRows(const ResultGrid& grid) {
    std::vector<CsvRow> rows;
    // Row count up to the last row worth keeping. With text in rows 0, 1 and 3 of five, it ends at
    // 4: blank row 2 stays and row 4 is cut.
    std::size_t kept = 0;
    for (int r = 0; r < grid.rows(); ++r) {
        CsvRow row;
        bool any = false;
        for (int c = 0; c < grid.columns(); ++c) {
            row.push_back(cellText(grid.cell(r, c)));
            any = any || !row.back().empty();
        }
        rows.push_back(std::move(row));
        // The heading row is always kept; the empty rows the grid keeps in reserve are not.
        if (any || r == 0) kept = rows.size();
    }
    rows.resize(kept);
    return rows;
}

CsvWriter gridCsv(const ResultGrid& grid) {
    CsvWriter w;
    for (const CsvRow& r : gridExportRows(grid)) w.addRow(r);
    return w;
}

std::string gridExportFileName(const ResultGrid& grid) {
    return safeFileName(cp1252ToUtf8(grid.caption), "results") + ".csv";
}

}  // namespace parvane
