#include "support/core/csv_reader.h"

#include <fstream>
#include <sstream>

namespace parvane::test {

std::optional<std::vector<std::vector<std::string>>> readCsvText(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= n) return std::nullopt;
                if (text[i] == '"') {
                    // Tested before the closing quote: "a""b" in the text yields a"b in the cell.
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
        } else {
            while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                if (text[i] == '"') return std::nullopt;
                cell += text[i++];
            }
        }
        if (i < n && text[i] == ',') {
            row.push_back(cell);
            cell.clear();
            ++i;
            continue;
        }
        if (i + 1 < n && text[i] == '\r' && text[i + 1] == '\n') {
            row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            i += 2;
            continue;
        }
        return std::nullopt;  // a bare CR or LF, or text after a closing quote
    }
    // Text ending in a comma gets here: "a," leaves a in the unfinished row.
    if (!row.empty() || !cell.empty()) return std::nullopt;  // the last row ends in CR LF too
    return rows;
}

std::optional<std::vector<std::vector<std::string>>> readCsvFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The program's files start with a UTF-8 byte order mark; a file without one is not its.
    const std::string all = text.str();
    if (all.rfind("\xEF\xBB\xBF", 0) != 0) return std::nullopt;
    return readCsvText(all.substr(3));
}

}  // namespace parvane::test
