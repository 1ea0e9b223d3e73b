#pragma once

#include <string_view>

namespace parvane {

struct AppContext;

// A command that writes, in a run that only reads the league folder (another copy writes it,
// or the folder cannot be written): the user is told in words why it cannot be done, before
// anything is asked, and nothing typed is thrown away. True when the command is refused.
// `what` names the command the way the notice starts ("Saving a round").
bool refuseWhenReadOnly(AppContext& ctx, std::string_view what);

}  // namespace parvane
