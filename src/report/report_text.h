#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace parvane {

// The number columns of every printed report.

// Width blanks for 0, else the whole number right-aligned in `width`.
std::string fmtint(int value, int width);
// Width blanks for 0, else the value with one decimal and no zero before the point
// ("#######.0"), right-aligned in `width`.
std::string fmtreal(float value, int width);
// A number printed on its own: one blank before it for the sign (none when negative) and one after.
std::string printedNumber(long long value);

// Texts joined in order. (Built by appending: GCC 12 warns falsely on "literal" + string.)
std::string join(std::initializer_list<std::string_view> parts);

}  // namespace parvane
