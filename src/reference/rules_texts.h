#pragma once

#include <string>
#include <vector>

namespace parvane {

// The golf rules browser's texts: eight categories, each a title and its lines. A category
// is laid out as topics: a heading line, explanation lines, sub-headings ending in ":",
// detail lines indented by two blanks; a line of one blank separates two topics.
inline constexpr int kRuleCategoryCount = 8;

struct RuleCategory {
    std::string title;
    std::vector<std::string> lines;
};

// Category q (1 to 8); null for any other number.
const RuleCategory* ruleCategory(int q);

// The spin arrows: the next and the previous category, wrapping at both ends.
int nextRuleCategory(int q);
int previousRuleCategory(int q);

}  // namespace parvane
