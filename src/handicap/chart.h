#pragma once

#include <array>
#include <cstdint>

#include "storage/records.h"

namespace parvane {

// The statistics chart: one of five series of a player's last 20 rounds at a time.
inline constexpr int kChartSeriesCount = 5;
inline constexpr int kChartPoints = 20;

// The title of series 1 to 5 as the chart shows it; null for any other number.
const char* chartSeriesTitle(int series);

// Point p (index p - 1) is history slot p, so the first point is the newest round. Empty
// slots are 0, and so is every point of a series number outside 1 to 5. Differentials are
// rounded half to even; whatever a slot holds (NaN, huge, negative) becomes a value that
// fits a 16-bit field, so a damaged record still charts.
std::array<std::int16_t, kChartPoints> chartSeriesValues(const PlayerRecord& p, int series);

// The spin arrows: one step on or back through the five series, wrapping at both ends.
int nextChartSeries(int series);
int previousChartSeries(int series);

}  // namespace parvane
