/*
 * Trims and changes letter case on copies of the caller's bytes, one byte in and one byte out, so
 * only trimming changes the length.
 */
#include "storage/text.h"

#include <algorithm>

#include "storage/codepage.h"

namespace parvane {

std::string trimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

// std::toupper and std::tolower follow the C locale, which a desktop may have changed;
// these are fixed.
std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    // Compared as unsigned, a byte above 127 sorts after every ASCII character; as a signed char,
    // 0xC4 would be negative and come before them.
    auto upper = [](char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return upper(x) < upper(y); });
}

std::string upperCp1252(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        const char32_t u = upperCp1252Letter(cp1252ToUnicode(static_cast<unsigned char>(c)));
        // On a zero result the byte stays as it was, so the conversion writes no zero byte into
        // the text.
        if (const unsigned char b = unicodeToCp1252(u)) c = static_cast<char>(b);
    }
    return out;
}

}  // namespace parvane
