// The keystroke filter on any character: Enter never reaches a box, a rejected key beeps and
// inserts nothing, and number boxes only ever receive what they accept.

#include "fuzz_support.h"
#include "storage/codepage.h"
#include "storage/filter_key.h"

using namespace parvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    while (in.remaining() > 0) {
        const auto key = in.take<char32_t>();
        const auto mode = static_cast<KeyMode>(in.pick(3));
        const bool selection = in.flag();
        const FilteredKey r = FilterKey(key, mode, selection);

        FUZZ_CHECK(r.code != 13);
        if (r.beep) FUZZ_CHECK(r.code == 0);
        if (r.selectOne) FUZZ_CHECK(!selection && r.code >= 32);
        const char32_t c = r.code;
        switch (mode) {
            case KeyMode::UpperCase:
                FUZZ_CHECK(!r.beep);
                FUZZ_CHECK(key == 13 || c == upperCp1252Letter(key));
                break;
            case KeyMode::Digits:
                FUZZ_CHECK(c == 0 || (c >= '0' && c <= '9') || c == 8 || c == 9);
                break;
            case KeyMode::Decimal:
                FUZZ_CHECK(c == 0 || (c >= '0' && c <= '9') || c == 8 || c == '.' || c == '-');
                break;
        }
    }
    return 0;
}
