/*
 * Decodes UTF-8 strictly, one character at a time, and checks a whole text by stepping through it
 * by the decoded lengths.
 */
#include "storage/utf8.h"

namespace parvane {

// `at` must be below s.size(): the first byte is read before any bounds check.
Utf8Char utf8CharAt(std::string_view s, std::size_t at) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(at);
    if (c < 0x80) return {c, 1};
    std::size_t n = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return {};
    }
    if (at + n > s.size()) return {};
    for (std::size_t i = 1; i < n; ++i) {
        if ((b(at + i) & 0xC0) != 0x80) return {};
        cp = (cp << 6) | (b(at + i) & 0x3F);
    }
    // E0 80 80 passes the continuation test but decodes to 0, below 0x800, so it is refused here.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return {};
    return {cp, n};
}

bool isUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8CharAt(s, i).length;
        // Adding a zero length would never advance i.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace parvane
