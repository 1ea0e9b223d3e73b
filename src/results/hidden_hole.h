#pragma once

#include <functional>

#include "results/result_common.h"

namespace parvane {

class Session;

// Scores every player with a round on the hidden holes of the current course, writes the
// Hidden Hole fields back into each record, and returns HiddenHoleList ascending.
WorkList calchidden(Session& s, const std::function<void()>& beep);

}  // namespace parvane
