/*
 * Verifies the rules texts for agreement with the help file, for layout and for numbering. The
 * expected titles are cut out of a sentence in the help source, so changing a category name in one
 * place without the other fails here. Categories 1 to 7 are split into topics at separator lines
 * holding a single blank, and each topic is checked line by line; category 8 has a fixed shape and
 * its own test.
 */
#include "reference/rules_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace parvane {
namespace {

// The topic headings of a category: its first line and each line after a separator.
std::vector<std::string> headingsOf(const RuleCategory& c) {
    std::vector<std::string> h;
    // Index 0 is tested first, so lines[i - 1] is not read before the start; a category without
    // lines gives no headings.
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        if (i == 0 || c.lines[i - 1] == " ") h.push_back(c.lines[i]);
    return h;
}

// The categories the help file names for the rules window, in its order.
std::vector<std::string> categoriesTheHelpNames() {
    // If the file cannot be opened, the text stays empty, the lead is not found and the empty
    // result fails the caller's count of eight.
    std::ifstream in(PARVANE_HELP_SOURCE);
    const std::string help((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string lead = "in eight categories: ";
    const std::size_t from = help.find(lead);
    if (from == std::string::npos) return {};
    std::string list = help.substr(from + lead.size());
    // The list ends at the first full stop, so no category name in that sentence may contain one.
    list = list.substr(0, list.find('.'));
    // Line breaks become blanks so that a comma at the end of a line still matches the ", " split.
    for (char& ch : list)
        if (ch == '\n') ch = ' ';
    std::vector<std::string> names;
    // The last piece sets next to the list's size, which pushes at beyond it and ends the loop.
    // For "A, B", at goes 0, 3, 6 against a size of 4.
    for (std::size_t at = 0; at <= list.size();) {
        std::size_t next = list.find(", ", at);
        if (next == std::string::npos) next = list.size();
        std::string name = list.substr(at, next - at);
        // The final piece holds two names: "B and the c d" yields "B" and "C d". The joining text
        // is 9 characters long, and the capital is restored to match the title.
        const std::size_t andAt = name.find(" and the ");
        if (andAt != std::string::npos) {
            names.push_back(name.substr(0, andAt));
            name = name.substr(andAt + 9);
            name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        }
        names.push_back(name);
        at = next + 2;
    }
    return names;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(RulesTexts, TheCategoriesAreTheOnesTheHelpNamesWithTopicsOfTheirOwn) {
    const std::vector<std::string> named = categoriesTheHelpNames();
    // The loop indexes this list by q - 1, so a wrong count must stop the test here.
    ASSERT_EQ(named.size(), 8u);
    for (int q = 1; q <= 8; ++q) {
        SCOPED_TRACE(q);
        const RuleCategory* c = ruleCategory(q);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(trimmed(c->title), named[static_cast<std::size_t>(q - 1)]);
        if (q == 8) continue;  // the cardinal rule is one saying, not topics
        const std::vector<std::string> headings = headingsOf(*c);
        EXPECT_GE(headings.size(), 3u);
        EXPECT_EQ(std::set<std::string>(headings.begin(), headings.end()).size(), headings.size())
            << "a topic twice in " << c->title;
    }
}

// Every topic reads heading, explanation, then a sub-heading followed by detail lines
// indented by two blanks; nothing trails the last topic.
TEST(RulesTexts, EveryTopicHasItsPenaltyOrReliefInTheLayout) {
    for (int q = 1; q <= 7; ++q) {
        const RuleCategory& c = *ruleCategory(q);
        SCOPED_TRACE(c.title);
        ASSERT_FALSE(c.lines.empty());
        EXPECT_NE(c.lines.back(), " ");
        // One topic exists from the start to take the lines before the first separator; each
        // separator opens another.
        std::vector<std::vector<std::string>> topics(1);
        for (const std::string& line : c.lines) {
            if (line == " ")
                topics.emplace_back();
            else
                topics.back().push_back(line);
        }
        for (const auto& t : topics) {
            SCOPED_TRACE(t.front());
            ASSERT_GE(t.size(), 4u);
            // With position 0, rfind can match only at the start, so a result of 0 means the line
            // begins with two blanks.
            EXPECT_NE(t[1].rfind("  ", 0), 0u) << "explanation follows the heading";
            bool subHeading = false;
            int details = 0;
            // Starts after the heading, which may itself end in a colon, as "Clubs:" does, and
            // would otherwise pass for a sub-heading.
            for (std::size_t i = 1; i < t.size(); ++i) {
                if (t[i].rfind("  ", 0) == 0) {
                    EXPECT_TRUE(subHeading) << "detail before any sub-heading: " << t[i];
                    ++details;
                } else if (!t[i].empty() && t[i].back() == ':') {
                    subHeading = true;
                }
            }
            EXPECT_GE(details, 2);
            // Each detail reads "case : outcome" (the help promises each topic's penalty).
            for (const std::string& line : t) {
                if (line.rfind("  ", 0) != 0) continue;
                // In "  Match Play : Loss of hole" the colon is at index 13 and the outcome starts
                // at 15; a line with only blanks after the colon fails.
                const std::size_t colon = line.find(':');
                ASSERT_NE(colon, std::string::npos) << line;
                EXPECT_NE(line.find_first_not_of(' ', colon + 1), std::string::npos) << line;
            }
            EXPECT_EQ(t.back().rfind("  ", 0), 0u) << "a topic ends with its details";
            for (const std::string& line : t) EXPECT_LE(line.size(), 60u) << line;
        }
    }
}

TEST(RulesTexts, CardinalRuleIsAFourLineSayingWithABreakBeforeItsLastLine) {
    const RuleCategory* c = ruleCategory(8);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title, "Cardinal Rule on Rules");
    // Four lines of text plus the separator at index 3 make five entries.
    ASSERT_EQ(c->lines.size(), 5u);
    EXPECT_EQ(c->lines[0].rfind("The rules of golf should always be", 0), 0u);
    EXPECT_EQ(c->lines[3], " ");
    for (int i : {0, 1, 2, 4}) EXPECT_NE(c->lines[i], " ");
}

TEST(RulesTexts, OnlyOneToEightExistAndStepsWrap) {
    EXPECT_EQ(ruleCategory(0), nullptr);
    EXPECT_EQ(ruleCategory(9), nullptr);
    EXPECT_EQ(previousRuleCategory(1), 8);
    EXPECT_EQ(nextRuleCategory(8), 1);
    EXPECT_EQ(nextRuleCategory(3), 4);
    EXPECT_EQ(previousRuleCategory(3), 2);
}

}  // namespace
}  // namespace parvane
