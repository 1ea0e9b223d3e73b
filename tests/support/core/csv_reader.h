#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace parvane::test {

// A strict RFC 4180 reader, independent of the program's writer: rows end in CR LF, a
// quoted field may hold anything with its quotes doubled, and nothing may follow a closing
// quote but a comma or the row's end. Nothing for text no conforming writer produces.
std::optional<std::vector<std::vector<std::string>>> readCsvText(const std::string& text);
// A file as the program writes it: the UTF-8 byte order mark, then the text.
std::optional<std::vector<std::vector<std::string>>> readCsvFile(const std::filesystem::path& file);

}  // namespace parvane::test
