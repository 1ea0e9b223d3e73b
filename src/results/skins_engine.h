#pragma once

#include "results/engine.h"

namespace parvane {

// Skins, gross or net by the sort method, individually or within groups.
void runSkins(EngineRun& run);

}  // namespace parvane
