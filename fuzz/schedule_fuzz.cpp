// The schedule file read from any bytes. What the reader accepts is written back to bytes it
// takes again as the same schedule, and every output made from it keeps its own rules: no
// calendar line over 75 octets, each ended by CR LF.

#include "competition/schedule.h"
#include "competition/schedule_export.h"
#include "fuzz_support.h"

using namespace parvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::optional<Schedule> s = decodeSchedule(bytes);
    if (!s) return 0;
    const std::vector<std::uint8_t> again = encodeSchedule(*s);
    const std::optional<Schedule> back = decodeSchedule(again);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back == *s);
    FUZZ_CHECK(encodeSchedule(*back) == again);

    const ScheduleNames names{"League", {"OAK HILL"}};
    const std::string ics = scheduleCalendar(*s, names, "20270105T023000Z");
    std::size_t at = 0;
    while (at < ics.size()) {
        const std::size_t end = ics.find("\r\n", at);
        FUZZ_CHECK(end != std::string::npos);
        FUZZ_CHECK(end - at <= 75);
        at = end + 2;
    }
    (void)scheduleCsv(*s, names);
    FUZZ_CHECK(nightPairings(*s).size() == s->nights.size());
    return 0;
}
