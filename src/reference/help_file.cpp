/*
 * Builds the help file's path for one folder, and searches a list of folders in order for the
 * first that holds it.
 */
#include "reference/help_file.h"

#include <system_error>

namespace parvane {

std::filesystem::path helpFileIn(const std::string& folder) {
    if (folder.empty()) return kHelpFileName;
    const char sep = static_cast<char>(std::filesystem::path::preferred_separator);
    if (folder.back() == sep) return folder + kHelpFileName;
    return folder + sep + kHelpFileName;
}

std::filesystem::path findHelpFile(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;  // an unknown folder is not the working folder
        const std::filesystem::path file = helpFileIn(folder);
        // With an error code, a missing or unreadable path counts as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace parvane
