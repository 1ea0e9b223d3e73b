#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace parvane {

// Items sorted into groups 1..maxGroup in one counting pass, each group keeping the order
// the items came in. Items of group 0, negative groups or groups above maxGroup are left out.
// This is what lets a within-groups result walk its players once instead of once per group.
class GroupBuckets {
public:
    GroupBuckets(std::span<const std::int16_t> groups, int maxGroup);

    int maxGroup() const { return m_maxGroup; }
    // The item indices of group g, in their original order (empty outside 1..maxGroup).
    std::span<const int> group(int g) const;

private:
    int m_maxGroup = 0;
    std::vector<int> m_items;
    std::vector<int> m_start;  // m_start[g] .. m_start[g + 1] in m_items
};

// The highest group number of the list, or 0 when there is none above 0.
int highestGroup(std::span<const std::int16_t> groups);

}  // namespace parvane
