#pragma once

#include <string_view>

namespace parvane {

struct AppContext;

// A command that writes, in a run that only reads the league folder (another copy writes it,
// or the folder cannot be written): the user is told in words why it cannot be done, before
// anything is asked, and nothing typed is thrown away. True when the command is refused.
// `what` names the command the way the notice starts ("Saving a round").
// Before refusing, a copy that only reads because another copy held the folder offers to take
// it over once that copy has gone.
bool refuseWhenReadOnly(AppContext& ctx, std::string_view what);

// In a run that only reads: when the copy that held the folder has gone, asks whether to take
// the folder over and, on Yes, does so and opens the data files again. True when this run may
// write the folder now.
bool offerTakeOver(AppContext& ctx);

}  // namespace parvane
