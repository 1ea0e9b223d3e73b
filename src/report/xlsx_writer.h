#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "report/csv_writer.h"

namespace parvane {

// One sheet of a workbook, cells in UTF-8: lines over the table (the league's name), the
// column headings, then the rows. `bold` marks the rows set in bold (titles over a part of the
// ranking, a group's total); it may be shorter than `rows`.
struct XlsxSheet {
    std::string name;
    std::vector<CsvRow> above;
    CsvRow headings;
    std::vector<CsvRow> rows;
    std::vector<bool> bold;
};

// What a cell becomes in the workbook: a figure the grid shows ("12", "-3", "4.5") is a number
// a spreadsheet can add up, an ISO date ("2026-06-03") a date; anything else ("T2", "3 OF 4",
// a figure with leading zeros) stays the text it is.
enum class XlsxCell { Text, Number, Date };
XlsxCell xlsxCellKind(std::string_view utf8);

// The sheets' names as the workbook will hold them: at most 31 characters, none of : \ / ? * [ ],
// never empty, each different from the others (ignoring case) as spreadsheet programs demand.
std::vector<std::string> xlsxSheetNames(const std::vector<XlsxSheet>& sheets);

// The sheets as an Excel workbook, written as the whole new content of `target` (an earlier file
// stays as it was when it cannot be written). The headings are bold and stay in view when the
// rows scroll; false with errno set when the file could not be written.
[[nodiscard]] bool writeXlsx(const std::filesystem::path& target, const std::vector<XlsxSheet>& sheets);

// A table written as CSV as one sheet: its first row the headings, or, when that row is a
// single cell over a wider one (the league's name), the row after it.
XlsxSheet xlsxSheetOf(const CsvWriter& table, std::string_view name);

}  // namespace parvane
