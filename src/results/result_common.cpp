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
    for (int i = 1; i <= n; ++i) {
        if (!s.readPlayer(i)) continue;
        const PlayerRecord& p = s.player;
        if (!p.hasRound() || !p.inPlay()) continue;
        list.push_back({basis == Basis::Gross ? p.GrossTotal : p.NetTotal, i});
    }
    sortAscending(list);
    return list;
}

const ColumnHeader& pointsColumns() {
    static const ColumnHeader columns{"   GR  NT NAME                              GRS    NET",
                                      "  --- --- ----                              ---    ---"};
    return columns;
}

}  // namespace parvane
