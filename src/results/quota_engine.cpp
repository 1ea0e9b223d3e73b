#include "results/quota_engine.h"

namespace parvane {

void runQuotaIndividual(EngineRun& run) { (void)run; }
void runQuotaGroupTotals(EngineRun& run) { (void)run; }

}  // namespace parvane
