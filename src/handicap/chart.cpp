/*
 * Maps a series number to its caption, its points and its neighbouring numbers; nothing is kept
 * between calls, so the caller holds the current series.
 */
#include "handicap/chart.h"

#include "storage/numbers.h"

namespace parvane {

const char* chartSeriesTitle(int series) {
    // These case numbers must match those in chartSeriesValues and run up to kChartSeriesCount, or
    // a caption would sit over another series' points.
    switch (series) {
        case 1:
            return " Differentials ";
        case 2:
            return " Fairways Hit ";
        case 3:
            return " Sand Saves ";
        case 4:
            return " Greens In Regulation ";
        case 5:
            return " Number of Putts ";
        default:
            return nullptr;
    }
}

std::array<std::int16_t, kChartPoints> chartSeriesValues(const PlayerRecord& p, int series) {
    // The zero fill is what an unknown series returns, since the default case writes nothing.
    std::array<std::int16_t, kChartPoints> v{};
    for (int i = 0; i < kChartPoints; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        switch (series) {
            case 1:
                // Only the plotted copy is rounded, 12.5 to 12 and 13.5 to 14; the record keeps
                // its tenths.
                v[slot] = roundToInt16(p.RoundDifferentials[slot]);
                break;
            case 2:
                v[slot] = p.RoundFairways[slot];
                break;
            case 3:
                v[slot] = p.RoundSandSaves[slot];
                break;
            case 4:
                v[slot] = p.RoundGreens[slot];
                break;
            case 5:
                v[slot] = p.RoundPutts[slot];
                break;
            default:
                break;
        }
    }
    return v;
}

int nextChartSeries(int series) {
    // 5 wraps to 1, and so does 0, the number a closed window holds.
    return series >= kChartSeriesCount || series < 1 ? 1 : series + 1;
}

int previousChartSeries(int series) {
    // 1 wraps to 5, as do 0 and 6.
    return series <= 1 || series > kChartSeriesCount ? kChartSeriesCount : series - 1;
}

}  // namespace parvane
