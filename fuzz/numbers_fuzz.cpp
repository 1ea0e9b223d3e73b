// The number text routines on any text and any value a damaged file can hold: never
// undefined behaviour, and each result keeps the promise of its routine.

#include <cmath>
#include <limits>
#include <string>

#include "fuzz_support.h"
#include "storage/numbers.h"

using namespace parvane;

namespace {

void checkValue(double v) {
    const long long r = roundHalfEven(v);
    if (std::isnan(v)) {
        FUZZ_CHECK(r == 0 && roundToInt16(v) == 0 && !fitsInt16(v));
    } else if (std::fabs(v) < 1e15) {
        FUZZ_CHECK(std::fabs(static_cast<double>(r) - v) <= 0.5);
    }
    const std::int16_t s = roundToInt16(v);
    if (fitsInt16(v)) FUZZ_CHECK(s == r);
    FUZZ_CHECK(std::to_string(r) == plainInteger(r));

    for (int decimals = 0; decimals <= 4; ++decimals) {
        for (bool keep : {false, true}) {
            const std::string text = formatDecimalMask(v, decimals, keep);
            FUZZ_CHECK(text.find('.') != std::string::npos);
            // The shown text reads back as the value to within half its last place.
            if (std::isfinite(v) && std::fabs(v) < 1e9) {
                const double back = leadingNumber(text);
                FUZZ_CHECK(std::fabs(back - v) <= 0.501 * std::pow(10.0, -decimals) + std::fabs(v) * 1e-12);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const double v = in.take<double>();
    const float f = in.take<float>();
    const std::string_view text = in.rest();

    checkValue(v);
    checkValue(static_cast<double>(f));

    // Box text: always a finite number, whatever is typed.
    const double typed = leadingNumber(text);
    FUZZ_CHECK(std::isfinite(typed));
    checkValue(typed);

    const std::string single = formatSingle(f);
    FUZZ_CHECK(!single.empty() && single[0] != ' ');
    if (std::isfinite(f) && f != 0) {
        const double back = leadingNumber(single);
        FUZZ_CHECK(std::fabs(back - static_cast<double>(f)) <= std::fabs(static_cast<double>(f)) * 1e-6);
    }
    return 0;
}
