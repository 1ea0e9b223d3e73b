#include "reference/help_file.h"

namespace parvane {

std::filesystem::path helpFileIn(const std::string& folder) {
    if (folder.empty()) return kHelpFileName;
    const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
    if (folder.back() == sep) return folder + kHelpFileName;
    return folder + sep + kHelpFileName;
}

}  // namespace parvane
