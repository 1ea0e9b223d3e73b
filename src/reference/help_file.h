#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace parvane {

inline constexpr const char* kHelpFileName = "Parvane.HLP";

// The help file in `folder`: one separator between folder and name, never two.
std::filesystem::path helpFileIn(const std::string& folder);

// The help file of the first of `folders` that holds one as a regular file; empty when
// none does. The program looks next to its executable first, then in the installed data
// folder, so a copy built beside the program wins over an older installed one.
std::filesystem::path findHelpFile(const std::vector<std::string>& folders);

}  // namespace parvane
