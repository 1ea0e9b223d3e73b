// The two sidecars of a competition file read from any bytes: the course sidecar and the WHS
// index log. What a reader accepts must be written back by its writer to bytes the reader
// takes again as the same value: a sidecar the program reads and writes back never drifts.

#include "competition/competition_files.h"
#include "fuzz_support.h"
#include "handicap/whs_sidecar.h"

using namespace parvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const bool whs = in.flag();
    const std::string_view rest = in.rest();
    const std::vector<std::uint8_t> bytes(rest.begin(), rest.end());
    if (whs) {
        const std::optional<WhsLogs> logs = decodeWhsSidecar(bytes);
        if (!logs) return 0;
        const std::vector<std::uint8_t> again = encodeWhsSidecar(*logs);
        const std::optional<WhsLogs> back = decodeWhsSidecar(again);
        FUZZ_CHECK(back.has_value());
        // A player named with nothing logged, or not named, is no log at all.
        WhsLogs kept = *logs;
        std::erase_if(kept, [](const auto& kv) { return kv.first.empty() || kv.second.empty(); });
        FUZZ_CHECK(*back == kept);
        FUZZ_CHECK(encodeWhsSidecar(*back) == again);
    } else {
        const std::optional<int> course = decodeCourseSidecar(bytes);
        if (!course) return 0;
        const std::optional<int> back = decodeCourseSidecar(encodeCourseSidecar(*course));
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(*back == *course);
    }
    return 0;
}
