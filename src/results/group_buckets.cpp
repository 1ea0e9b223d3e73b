/*
 * Sorts item indices by group number with a counting sort: count the groups, add the counts up to
 * start positions, then place the items. Afterwards a group is a slice of one shared array, found
 * without searching.
 */
#include "results/group_buckets.h"

#include <algorithm>

namespace parvane {

// Counts go in one place above their group, so the running sum leaves each group's start at its
// own index. Groups {2, 1, 2} with maxGroup 2 give starts 0, 0, 1, 3 and items {1, 0, 2}.
GroupBuckets::GroupBuckets(std::span<const std::int16_t> groups, int maxGroup)
    : m_maxGroup(std::max(0, maxGroup)) {
    m_start.assign(static_cast<std::size_t>(m_maxGroup) + 2, 0);
    for (std::int16_t g : groups)
        if (g >= 1 && g <= m_maxGroup) ++m_start[static_cast<std::size_t>(g) + 1];
    for (std::size_t g = 1; g < m_start.size(); ++g) m_start[g] += m_start[g - 1];
    m_items.resize(static_cast<std::size_t>(m_start.back()));
    // A working copy of the starts moves forward as items are placed; m_start itself must stay
    // intact for group().
    std::vector<int> next(m_start.begin(), m_start.end() - 1);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int g = groups[i];
        if (g >= 1 && g <= m_maxGroup)
            m_items[static_cast<std::size_t>(next[static_cast<std::size_t>(g)]++)] = static_cast<int>(i);
    }
}

// The span points into m_items, so it must not outlive this object.
std::span<const int> GroupBuckets::group(int g) const {
    if (g < 1 || g > m_maxGroup) return {};
    const auto b = static_cast<std::size_t>(m_start[static_cast<std::size_t>(g)]);
    const auto e = static_cast<std::size_t>(m_start[static_cast<std::size_t>(g) + 1]);
    return std::span<const int>(m_items).subspan(b, e - b);
}

int highestGroup(std::span<const std::int16_t> groups) {
    int best = 0;
    for (std::int16_t g : groups) best = std::max<int>(best, g);
    return best;
}

}  // namespace parvane
