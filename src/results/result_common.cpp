#include "results/result_common.h"

#include <algorithm>
#include <cmath>

#include "storage/session.h"

namespace parvane {

void sortAscending(WorkList& list) {
    std::stable_sort(list.begin(), list.end(), [](const WorkEntry& a, const WorkEntry& b) {
        // A NaN total compares with nothing, which would leave the order undefined; such a
        // record goes after every real score, in file order.
        const bool an = std::isnan(a.value), bn = std::isnan(b.value);
        if (an || bn) return !an && bn;
        return a.value < b.value;
    });
}

void sortDescending(QuotaWorkList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const QuotaEntry& a, const QuotaEntry& b) { return a.value > b.value; });
}

WorkList sortscores(Session& s, Basis basis) {
    WorkList list;
    const int n = s.countPlayers();
    list.reserve(static_cast<std::size_t>(n));
    // Decoded once for every pass of the run (see RecordFile::records()).
    const std::vector<PlayerRecord>& all = s.competitionFile.records();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PlayerRecord& p = all[i];
        if (!p.hasRound() || !p.inPlay()) continue;
        list.push_back({basis == Basis::Gross ? p.GrossTotal : p.NetTotal, static_cast<int>(i) + 1});
    }
    // The working record is the last one, as after any walk.
    if (n > 0) static_cast<void>(s.readPlayer(n));
    sortAscending(list);
    return list;
}

const ColumnHeader& pointsColumns() {
    static const ColumnHeader columns{"   GR  NT NAME                              GRS    NET",
                                      "  --- --- ----                              ---    ---"};
    return columns;
}

}  // namespace parvane
