// Any bytes decode to a record, and encoding that record gives back exactly the bytes read
// (a short buffer reads as if zero-filled): every field, the reserved ranges included, is
// carried unchanged through the program's reads and writes.

#include <algorithm>

#include "fuzz_support.h"
#include "storage/records.h"

namespace {

template <class R>
void roundTrip(const std::uint8_t* data, std::size_t size) {
    const R r = parvane::decodeRecord<R>(data, size);
    const parvane::Bytes out = parvane::encode(r);
    FUZZ_CHECK(out.size() == R::Length);
    const std::size_t n = std::min(size, R::Length);
    FUZZ_CHECK(std::equal(out.begin(), out.begin() + static_cast<long>(n), data));
    FUZZ_CHECK(
        std::all_of(out.begin() + static_cast<long>(n), out.end(), [](std::uint8_t b) { return b == 0; }));
    // A second pass changes nothing, NaN payloads included.
    FUZZ_CHECK(parvane::encode(parvane::decodeRecord<R>(out.data(), out.size())) == out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t* body = data + 1;
    const std::size_t n = size - 1;
    switch (data[0] % 3) {
        case 0:
            roundTrip<parvane::PlayerRecord>(body, n);
            break;
        case 1:
            roundTrip<parvane::CourseRecord>(body, n);
            break;
        default:
            roundTrip<parvane::SettingsRecord>(body, n);
            break;
    }
    return 0;
}
