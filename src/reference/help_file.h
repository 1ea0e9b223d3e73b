#pragma once

#include <filesystem>
#include <string>

namespace parvane {

inline constexpr const char* kHelpFileName = "Parvane.HLP";

// The help file in `folder`: one separator between folder and name, never two.
std::filesystem::path helpFileIn(const std::string& folder);

}  // namespace parvane
