#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/csv_writer.h"
#include "report/html_writer.h"
#include "report/xlsx_writer.h"
#include "results/result_grid.h"
#include "storage/clock.h"

namespace parvane {

// The result on screen as a data table rather than a picture of the grid: plain column names
// (Position, Player, Gross, Handicap, Net, or what the result holds: Hole, Points), one row
// per player, no blank rows, and the columns this result leaves empty left out. In a group
// result every row carries its group, and a group's summary is a row of its own kind
// ("Group total" in the Line column). Cells are UTF-8 without the grid's padding, so a
// spreadsheet reads the figures as numbers. `totals` marks the summary rows. A title over a
// part of the ranking ("Nine holes", "Not ranked: ...") is a row of its own whose first cell
// is the title and the others empty; `titles` marks it.
struct ExportTable {
    std::vector<std::string> headings;
    std::vector<CsvRow> rows;
    std::vector<bool> totals;
    std::vector<bool> titles;
};
ExportTable gridExportTable(const ResultGrid& grid);

// The table as CSV text, ready to write; a league that has a name (UTF-8) has it on a first
// row of its own above the column headings. A plus handicap is written as the signed figure a
// spreadsheet reads as a number ("-3" for the "+3" on screen).
CsvWriter gridCsv(const ResultGrid& grid, std::string_view leagueNameUtf8 = {});
// The table as the CSV file holds it, without the league's name: a spreadsheet's columns.
ExportTable gridSheetTable(const ResultGrid& grid);
// The same table as a workbook's sheet named after the result ("Net Standard Individual"),
// the league's name over it; the titles and the groups' totals are bold.
XlsxSheet gridSheet(const ResultGrid& grid, std::string_view leagueNameUtf8 = {});

// The table as a web page headed by the league banner, the course setting and the date.
// Texts are UTF-8 (the banner and course as the record files hold them are converted). The
// page is read by people: a plus handicap keeps its plus, as on screen.
HtmlPage gridPage(const ResultGrid& grid, std::string_view bannerCp1252, std::string_view courseCp1252,
                  const Date& date);

// The file name to offer: the competition file, the date and the result, as in
// "TUESDAY 2026-06-03 Net Standard Individual.csv"; `ending` with its dot. UTF-8.
std::string gridExportFileName(const ResultGrid& grid, std::string_view competitionFile, const Date& date,
                               std::string_view ending);

// A date as ISO 8601: 2026-06-03.
std::string isoDate(const Date& d);

}  // namespace parvane
