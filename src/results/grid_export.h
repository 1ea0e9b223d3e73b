#pragma once

#include <string>
#include <vector>

#include "report/csv_writer.h"
#include "results/result_grid.h"

namespace parvane {

// The result on screen as a table to take elsewhere: the heading row, then the grid's rows
// down to the last one that holds anything (blank rows between groups stay, as on screen).
// Cells are UTF-8 without the blanks the grid pads them with, so a spreadsheet reads the
// figures as numbers.
std::vector<CsvRow> gridExportRows(const ResultGrid& grid);

// The result as CSV text, ready to write.
CsvWriter gridCsv(const ResultGrid& grid);

// The file name to offer: the window caption with ".csv", UTF-8.
std::string gridExportFileName(const ResultGrid& grid);

}  // namespace parvane
