#pragma once

#include "results/engine.h"

namespace parvane {

// Quota points, individually or within groups.
void runQuotaIndividual(EngineRun& run);
// Quota points totalled per group, with the SUMMARY rows.
void runQuotaGroupTotals(EngineRun& run);

}  // namespace parvane
