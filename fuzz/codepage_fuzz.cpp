// The code page on any bytes: every 1252 text survives a trip through UTF-8 unchanged, any
// UTF-8 (valid or not) gives at most one byte per input byte, and upper case stays inside 1252.

#include "fuzz_support.h"
#include "storage/codepage.h"

using namespace parvane;

namespace {

// Well-formed UTF-8 as the window layer hands it to Qt.
bool isUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = cp1252ToUtf8(text);
    FUZZ_CHECK(isUtf8(utf8));
    FUZZ_CHECK(utf8ToCp1252(utf8) == text);

    const std::string narrowed = utf8ToCp1252(text);
    FUZZ_CHECK(narrowed.size() <= text.size());
    if (isUtf8(text)) FUZZ_CHECK(cp1252ToUtf8(narrowed).size() <= text.size() * 3);

    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        char32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= static_cast<char32_t>(data[i + k]) << (8 * k);
        const unsigned char b = unicodeToCp1252(u);
        if (b != 0) FUZZ_CHECK(cp1252ToUnicode(b) == u);
        // A letter 1252 holds has its upper case in 1252 too.
        if (b != 0) FUZZ_CHECK(unicodeToCp1252(upperCp1252Letter(u)) != 0);
    }
    return 0;
}
