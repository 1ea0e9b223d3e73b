#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parvane {

// The leading numeric value of a box's text: blanks before the number are skipped, then an
// optional sign, digits, a decimal point and an exponent are taken as far as they go.
// Empty or non-numeric text is 0. Locale never matters: the point is always ".".
double leadingNumber(std::string_view text);

// Rounds to the nearest whole number, an exact half to the even neighbour (12.5 -> 12,
// 13.5 -> 14). NaN gives 0; values beyond the range of long long are clamped.
long long roundHalfEven(double v);

// The rounded value clamped into a 16-bit field, so nothing ever wraps.
std::int16_t roundToInt16(double v);
std::int16_t clampInt16(long long v);

// A value for a single-precision field: held at the largest float beyond its range (a
// conversion out of range is undefined), NaN gives 0.
float toSingle(double v);

// True when the rounded value fits a 16-bit field.
bool fitsInt16(double v);

// Whole numbers as plain text: digits with a leading "-" for negatives, no blanks.
std::string plainInteger(long long v);

// A single-precision value as decimal text with no leading blank, at most seven
// significant digits and no trailing zeros: 12.5f -> "12.5", 10.4f -> "10.4", 0 -> "0".
std::string formatSingle(float v);

// A number through a digit mask such as "##.#" or "#######.0": the value rounded to
// `decimals` places (halves away from zero, as a display mask does), no zero before the
// point when the whole part is 0, and the point always written. When `keepDecimals` is false
// the decimal places are optional ("##.#": 71.7 -> "71.7", 71 -> "71.", 0 -> "."); when true
// they are always written ("#######.0": 0.4 -> ".4", 36 -> "36.0").
std::string formatDecimalMask(double v, int decimals, bool keepDecimals);

// True for text that every spreadsheet and browser reads as a plain figure: an optional
// sign, digits with at most one decimal point, nothing else ("-2", "12.5", ".5"; not "",
// "-", "1e3" or " 1").
bool isPlainNumber(std::string_view text);

}  // namespace parvane
