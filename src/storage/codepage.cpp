#include "storage/codepage.h"

#include "storage/utf8.h"

namespace parvane {
namespace {
// 0x80..0x9F of code page 1252; 0 marks the five unassigned bytes.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

char32_t cp1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) {
        char32_t u = kHigh[c - 0x80];
        return u ? u : c;  // unassigned bytes map to the C1 control of the same value
    }
    return c;
}

unsigned char unicodeToCp1252(char32_t u) {
    // Below 0x80 and from 0xA0 to 0xFF byte and code point have the same value, so only the block
    // between needs the table.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0) return static_cast<unsigned char>(0x80 + i);
    // Only the five bytes 1252 leaves unassigned stand for the C1 control of their value;
    // the other C1 controls have no byte (0x80 is the euro sign, not U+0080).
    if (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80] == 0) return static_cast<unsigned char>(u);
    return 0;
}

std::string utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const Utf8Char c = utf8CharAt(s, i);
        if (c.length == 0) {  // not UTF-8: each such byte is a character 1252 cannot hold
            out += '?';
            ++i;
            continue;
        }
        i += c.length;
        const unsigned char b = unicodeToCp1252(c.code);
        out += (b || c.code == 0) ? static_cast<char>(b) : '?';
    }
    return out;
}

std::string cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        char32_t u = cp1252ToUnicode(static_cast<unsigned char>(ch));
        if (u < 0x80)
            out += static_cast<char>(u);
        else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // The highest code point the table yields is 0x2122, so three bytes are enough.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

char32_t upperCp1252Letter(char32_t u) {
    if (u >= 'a' && u <= 'z') return u - 32;
    // 0xF7 is the division sign, which has no capital; é at 0xE9 becomes 0xC9.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return u - 32;
    switch (u) {
        case 0xFF:
            return 0x178;
        case 0x161:
            return 0x160;
        case 0x153:
            return 0x152;
        case 0x17E:
            return 0x17D;
        default:
            return u;
    }
}

}  // namespace parvane
