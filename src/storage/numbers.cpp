#include "storage/numbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace parvane {

double leadingNumber(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string buf;
    if (i < n && (text[i] == '-' || text[i] == '+')) buf += text[i++];
    bool digits = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
        buf += text[i++];
        digits = true;
    }
    if (i < n && text[i] == '.') {
        buf += text[i++];
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) {
            buf += text[i++];
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exp = "e";
        if (j < n && (text[j] == '-' || text[j] == '+')) exp += text[j++];
        bool expDigits = false;
        while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) {
            exp += text[j++];
            expDigits = true;
        }
        if (expDigits) buf += exp;
    }
    double v = std::strtod(buf.c_str(), nullptr);
    if (!std::isfinite(v))
        return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

namespace {
constexpr double kMaxLL = 9.2e18;
long long clampToLL(double v) {
    if (std::isnan(v)) return 0;
    if (v >= kMaxLL) return static_cast<long long>(kMaxLL);
    if (v <= -kMaxLL) return -static_cast<long long>(kMaxLL);
    return static_cast<long long>(v);
}
}  // namespace

long long roundHalfEven(double v) {
    if (std::isnan(v)) return 0;
    return clampToLL(std::nearbyint(v));  // the default rounding mode is to nearest, ties to even
}

std::int16_t clampInt16(long long v) {
    if (v > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
    if (v < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(v);
}

std::int16_t roundToInt16(double v) {
    return clampInt16(roundHalfEven(v));
}

float toSingle(double v) {
    if (std::isnan(v)) return 0;
    constexpr double maxFloat = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -maxFloat, maxFloat));
}

bool fitsInt16(double v) {
    long long r = roundHalfEven(v);
    return !std::isnan(v) && r >= std::numeric_limits<std::int16_t>::min() &&
           r <= std::numeric_limits<std::int16_t>::max() && std::fabs(v) < 1e9;
}

std::string plainInteger(long long v) {
    return std::to_string(v);
}

std::string formatSingle(float v) {
    if (std::isnan(v)) return "0";
    if (v == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

std::string formatDecimalMask(double v, int decimals, bool keepDecimals) {
    if (!std::isfinite(v)) v = 0;
    // Beyond this the scaled value would not fit the whole-number conversion below; no
    // rating or total comes near it, only a damaged file or a pasted "1e300".
    constexpr double kLargest = 1e12;
    v = std::clamp(v, -kLargest, kLargest);
    decimals = std::clamp(decimals, 0, 3);
    double scale = std::pow(10.0, decimals);
    // Halves away from zero; the small nudge keeps values such as 71.65 stored as
    // 71.6499999 from falling to the lower neighbour. It stays far below half a unit, or
    // large whole numbers would gain a last digit (5263461 showing as 5263461.01).
    double scaled = std::fabs(v) * scale;
    double r = std::floor(scaled + 0.5 + std::min(1e-9 * std::max(1.0, scaled), 1e-3));
    // A damaged file can hold any double; beyond the range of the digits there is nothing
    // sensible to show, and converting it to an integer would be undefined.
    r = std::min(r, kMaxLL);
    bool negative = v < 0 && r > 0;
    unsigned long long whole = static_cast<unsigned long long>(r) / static_cast<unsigned long long>(scale);
    unsigned long long frac = static_cast<unsigned long long>(r) % static_cast<unsigned long long>(scale);
    std::string s = negative ? "-" : "";
    if (whole > 0) s += std::to_string(whole);
    s += '.';
    if (decimals > 0) {
        std::string f = std::to_string(frac);
        f.insert(0, static_cast<std::size_t>(decimals) - f.size(), '0');
        if (!keepDecimals)
            while (!f.empty() && f.back() == '0') f.pop_back();
        s += f;
    }
    return s;
}

bool isPlainNumber(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits > 0;
}

}  // namespace parvane
