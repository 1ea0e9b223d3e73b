#pragma once

#include <string>

#include "storage/league.h"

namespace parvane {

// What an exported page shows above its table, in UTF-8: the banner as the printed headings
// carry it, and the name of the open competition file's course setting (empty when it has none).
std::string pageBanner(const ReportHeading& heading);
std::string pageCourse(const ReportHeading& heading);

}  // namespace parvane
