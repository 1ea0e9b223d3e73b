#include "results/skins_engine.h"

namespace parvane {

void runSkins(EngineRun& run) { (void)run; }

}  // namespace parvane
