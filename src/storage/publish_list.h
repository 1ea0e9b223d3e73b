#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "storage/selection.h"

namespace parvane {

class Session;

// The results the organiser publishes each night, chosen once: a small file of the league
// beside League.txt (which must stay short), a signature line and then one line a result,
// "Result <format> <basis> <grouping>" by the numbers the selection has always had. Written
// whole through a new file renamed over the old one, and carried with the settings by backup
// and restore.
inline constexpr const char* kPublishListFileName = "Publish.txt";

std::vector<std::uint8_t> encodePublishList(const std::vector<Selection>& list);
// Nothing for bytes this program did not write. A line this build does not know (a result of
// a later build, a damaged line) is passed over, and a result named twice is kept once.
std::optional<std::vector<Selection>> decodePublishList(const std::vector<std::uint8_t>& bytes);

// The list as the folder holds it; empty when the file is missing or is not one of ours.
std::vector<Selection> readPublishList(const Session& s);
// False when the file could not be written (or the run only reads the folder): it keeps what
// it held.
[[nodiscard]] bool writePublishList(const Session& s, const std::vector<Selection>& list);

}  // namespace parvane
