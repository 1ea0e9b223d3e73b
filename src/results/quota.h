#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "results/result_common.h"

namespace parvane {

struct CardTerms;
struct EngineInput;

// Points per result in the order of the settings: double bogey, bogey, par, birdie, eagle,
// double eagle; a setting of 0 takes the default points 0, 1, 2, 3, 4, 5.
std::array<int, 6> effectiveQuotaPoints(const std::array<std::int16_t, 6>& settings);

// The quota points of one round: every played hole (a gross score of 1 or more in `played`)
// earns the points of its score in `scores` (gross or net) against par; a hole more than two
// over or three under par earns nothing. A net may be 0 or less on a played hole.
int quotaPoints(const std::array<std::int16_t, 18>& scores, const std::array<std::int16_t, 18>& played,
                const std::array<std::int16_t, 18>& pars, const std::array<int, 6>& points);

// Quota points on gross hole scores (SortMethod 1) or net ones, left in QuotaPointsGross
// or QuotaPointsNet of every record of the run (both cleared first), and QuotaList descending (equal
// points keep file order). With no records: beep, nothing else.
// `terms`: the terms of a nine-hole league (nines.h): each card scores the holes of the nine
// it counts, its nets with the nine's handicap.
QuotaWorkList calcquota(const EngineInput& in, const CardTerms* terms = nullptr);

}  // namespace parvane
