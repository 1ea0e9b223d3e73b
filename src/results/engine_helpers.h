#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/records.h"

namespace parvane {

// True when at least one hole holds a score. A round typed as a total alone has none, and
// the engines that work hole by hole treat it as no round: its empty holes would otherwise
// read as the lowest scores of the field.
inline bool hasHoleScores(const std::array<std::int16_t, 18>& holes) {
    return std::any_of(holes.begin(), holes.end(), [](std::int16_t v) { return v >= 1; });
}

// The first word of a caption for the sort: "Gross" for a gross sort ('G'), "Net" otherwise.
inline std::string sortWord(char mode) {
    return mode == 'G' ? "Gross" : "Net";
}

// Printed headings are in capitals, banner and title words alike.
inline std::string upperText(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace parvane
