#pragma once

#include <string>

namespace parvane {

class Session;

// What an exported page shows above its table, in UTF-8: the program banner as the printed
// headings carry it, and the name of the open competition file's course setting (empty when
// it has none). The working course record is left as it is.
std::string pageBanner(Session& s);
std::string pageCourse(Session& s);

}  // namespace parvane
