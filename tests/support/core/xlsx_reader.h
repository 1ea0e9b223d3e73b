#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace parvane::test {

// A cell of a workbook as a spreadsheet program reads it: its kind, its value (a number as
// written, a date as ISO text worked out from the day count), and whether its font is bold.
struct SheetCell {
    enum Kind { Empty, Text, Number, Date } kind = Empty;
    std::string value;
    bool bold = false;
    bool operator==(const SheetCell&) const = default;
};
struct Sheet {
    std::string name;
    int frozenRows = 0;
    std::vector<std::vector<SheetCell>> cells;  // row by row, each as wide as its last cell
};

// Whether the reader can open workbooks here: it takes the parts out with `unzip`.
bool canReadXlsx();
// The sheets of an .xlsx file, read from its XML parts independently of the writer; nullopt
// when the file is not a workbook.
std::optional<std::vector<Sheet>> readXlsx(const std::filesystem::path& file);

}  // namespace parvane::test
