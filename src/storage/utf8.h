#pragma once

#include <cstddef>
#include <string_view>

namespace parvane {

// One character of UTF-8 text: its code point and the bytes it takes. The length is 0 where
// no well-formed sequence starts: a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, or a sequence cut short by the end of the text.
struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0;
};
Utf8Char utf8CharAt(std::string_view text, std::size_t at);

// True when the whole text is well-formed UTF-8.
bool isUtf8(std::string_view text);

}  // namespace parvane
