#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "results/roster.h"
#include "storage/records.h"
#include "storage/text.h"

namespace parvane {

// The first word of a caption for the sort: "Gross" for a gross sort ('G'), "Net" otherwise.
inline std::string sortWord(char mode) {
    return mode == 'G' ? "Gross" : "Net";
}

// Printed headings are in capitals, banner and title words alike.
inline std::string upperText(std::string_view text) {
    return upperAscii(text);
}

}  // namespace parvane
