// The handicap update on any player and course record a file can hold (NaN and huge
// differentials, negative and out-of-range scores, zero slopes): never undefined behaviour,
// the history moves one slot per saved round, and the figures stay in their ranges.

#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "handicap/handicap.h"
#include "handicap/handicap_method.h"
#include "handicap/whs.h"

using namespace parvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    // Every row of the method table, so a new method is tried as soon as it is declared.
    const HandicapMethod method = static_cast<HandicapMethod>(in.pick(kHandicapMethodCount));
    const HandicapMethodRow& row = methodRow(method);
    const bool editOnly = in.flag();
    Date today;
    today.year = 1900 + static_cast<int>(in.pick(250));
    today.month = 1 + static_cast<int>(in.pick(12));
    today.day = 1 + static_cast<int>(in.pick(31));
    const std::string_view course = in.bytes(CourseRecord::Length);
    const CourseRecord c = decodeCourse(reinterpret_cast<const std::uint8_t*>(course.data()), course.size());
    const std::string_view player = in.rest();
    PlayerRecord p = decodePlayer(reinterpret_cast<const std::uint8_t*>(player.data()), player.size());

    for (const bool eighteen : {false, true}) {
        (void)escReduction(p, c, method, eighteen);
        for (int ch : {static_cast<int>(p.CourseHandicap), -40, 0, 9, 10, 49, 50, 200})
            if (auto limit = escLimitFor(ch, method, eighteen)) FUZZ_CHECK(*limit >= 0 && *limit <= 10);
    }
    const IndexSelection chosen = selectDifferentials(p, method);
    FUZZ_CHECK(chosen.used >= 0 && chosen.used <= static_cast<int>(chosen.countable.size()));

    const PlayerRecord before = p;
    WhsPlayerLog log;
    if (editOnly) {
        updateAfterEdit(p, c, method, row.keepsPlayerLog ? &log : nullptr, today);
    } else {
        addRoundToHistory(p, c, method, today);
        for (std::size_t n = 1; n < 20; ++n) {
            FUZZ_CHECK(p.RoundScores[n] == before.RoundScores[n - 1]);
            FUZZ_CHECK(p.RoundDates[n] == before.RoundDates[n - 1]);
        }
        FUZZ_CHECK(p.RoundDates[0].trimmed().size() == 8);
    }
    // Recomputed: an index no higher than the method's ceiling and a course handicap no lower
    // than its floor, where it has one. A history whose differentials give no index (WHS asks
    // for valid ones from its third round) leaves the record's figures as they were.
    const bool recomputed = std::memcmp(&p.HandicapIndex, &before.HandicapIndex, sizeof(float)) != 0;
    if (p.RoundScores[4] != 0 && (recomputed || !row.keepsPlayerLog)) {
        FUZZ_CHECK(!std::isnan(p.HandicapIndex) &&
                   p.HandicapIndex <= static_cast<float>(row.maximumIndexTenths) / 10.0f + 0.001f);
        if (row.courseHandicapFloor) FUZZ_CHECK(p.CourseHandicap >= *row.courseHandicapFloor);
    }
    return 0;
}
