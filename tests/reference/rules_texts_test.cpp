/*
 * Checks the rule texts by category number: 1 to 7 hold topics, 8 holds a short saying, and the
 * numbers on either side give null. A line of a single blank separates topics, and both the
 * heading helper and the layout test split the text on it. The layout test then holds each topic
 * to the same pattern of heading, explanation, sub-heading and indented details.
 */
#include "reference/rules_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parvane {
namespace {

// The topic headings of a category: its first line and each line after a separator.
std::vector<std::string> headingsOf(const RuleCategory& c) {
    std::vector<std::string> h;
    // For the lines "Clubs:", "text", " ", "Artificial Aids:" the indexes 0 and 3 pass, giving two
    // headings. Testing i == 0 first keeps i - 1 from wrapping round on the unsigned index.
    for (std::size_t i = 0; i < c.lines.size(); ++i)
        if (i == 0 || c.lines[i - 1] == " ") h.push_back(c.lines[i]);
    return h;
}

TEST(RulesTexts, CategoriesCarryTheirTitlesAndTopicHeadingsInOrder) {
    struct Case {
        const char* title;
        std::vector<std::string> headings;
    };
    // Entry q - 1 belongs to category q, so the order of this table is checked too. Trailing
    // blanks, as in "On the Tee ", are part of the compared text.
    const Case cases[] = {
        {"Golf Equipment", {"Clubs:", "Artificial Aids:", "Foreign materials:", "Equipment Unfit For Play:"}},
        {"On the Tee ",
         {"Order of Play:", "Ball Placement:", "Ball Falling off Tee-Peg:", "Missing the Ball:",
          "Drive Assumed Out-of-Bounds or Lost"}},
        {"On the Fairway",
         {"Order of Play:", "Out-of-Bounds or Lost Ball:", "Playing the Wrong Ball:",
          "Striking the Ball More than Once in one Stroke: ", "Unplayable Lie:",
          "Ground Under Repair/Casual Water: ", "Plugged Ball on Fairway in own Pitch Mark:"}},
        {"Hazards",
         {"Grounding the Club:", "Hidden Ball/Obstructions:",
          "Casual Water/Burrowing Animals/Ground Under Repair:", "Regular Water Hazard",
          "Lateral Water Hazard:"}},
        {"Interference",
         {"Assisting Play:", "Your Ball at Rest Moved:", "Your Ball in Motion Moved:",
          "Loose Impediments (natural) Affecting Stroke or Stance:",
          "Obstructions (man-made) Affecting Stroke or Stance:"}},
        {"On the Green",
         {"Hitting the Pin:", "Hitting a Ball at Rest:", "Impediments in Line of Putt:",
          "Casual Water in Line of Putt:", "Testing Surface of Green:"}},
        {"Miscellaneous Rules",
         {"Advice from Other Than Partners, Caddie:", "Misinforming Opponent on Strokes Taken:",
          "Dropping and Placing a Ball:"}},
    };
    for (int q = 1; q <= 7; ++q) {
        SCOPED_TRACE(q);
        const RuleCategory* c = ruleCategory(q);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->title, cases[q - 1].title);
        EXPECT_EQ(headingsOf(*c), cases[q - 1].headings);
    }
}

// Every topic reads heading, explanation, then a sub-heading followed by detail lines
// indented by two blanks; nothing trails the last topic.
TEST(RulesTexts, EveryTopicHasItsPenaltyOrReliefInTheLayout) {
    // Category 8 is left out because it has no topics; its own test follows.
    for (int q = 1; q <= 7; ++q) {
        const RuleCategory& c = *ruleCategory(q);
        SCOPED_TRACE(c.title);
        ASSERT_FALSE(c.lines.empty());
        EXPECT_NE(c.lines.back(), " ");
        // One empty topic is there from the start to take the lines before the first separator.
        // Each separator then opens the next topic.
        std::vector<std::vector<std::string>> topics(1);
        for (const std::string& line : c.lines) {
            if (line == " ")
                topics.emplace_back();
            else
                topics.back().push_back(line);
        }
        for (const auto& t : topics) {
            SCOPED_TRACE(t.front());
            // Four is the least possible: a heading, a sub-heading directly after it and two
            // details.
            ASSERT_GE(t.size(), 4u);
            // rfind with position 0 can match only at the start, so this is a prefix test for the
            // two-blank indent.
            EXPECT_NE(t[1].rfind("  ", 0), 0u) << "explanation follows the heading";
            bool subHeading = false;
            int details = 0;
            for (std::size_t i = 1; i < t.size(); ++i) {
                if (t[i].rfind("  ", 0) == 0) {
                    // Once a sub-heading has been seen it holds for the rest of the topic. Lines
                    // that are neither indented nor end in a colon pass as plain text and are not
                    // counted.
                    EXPECT_TRUE(subHeading) << "detail before any sub-heading: " << t[i];
                    ++details;
                } else if (!t[i].empty() && t[i].back() == ':') {
                    subHeading = true;
                }
            }
            EXPECT_GE(details, 2);
            EXPECT_EQ(t.back().rfind("  ", 0), 0u) << "a topic ends with its details";
            for (const std::string& line : t) EXPECT_LE(line.size(), 60u) << line;
        }
    }
    // The blank before the colon in "Match Play :" keeps the two colons in one column, so it must
    // stay.
    EXPECT_EQ(ruleCategory(1)->lines.at(3), "  Stroke Play: 2 strokes per hole up to 4 maximum");
    EXPECT_EQ(ruleCategory(1)->lines.at(4), "  Match Play : Loss of hole up to 2 maximum");
}

TEST(RulesTexts, CardinalRuleIsAFourLineSayingWithABreakBeforeItsLastLine) {
    const RuleCategory* c = ruleCategory(8);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title, "Cardinal Rule on Rules");
    // Four lines of text and the separator at index 3 make five entries.
    ASSERT_EQ(c->lines.size(), 5u);
    EXPECT_EQ(c->lines[0].rfind("The rules of golf should always be", 0), 0u);
    EXPECT_EQ(c->lines[3], " ");
    for (int i : {0, 1, 2, 4}) EXPECT_NE(c->lines[i], " ");
}

TEST(RulesTexts, OnlyOneToEightExistAndStepsWrap) {
    EXPECT_EQ(ruleCategory(0), nullptr);
    EXPECT_EQ(ruleCategory(9), nullptr);
    // Stepping back from 1 leads to 8 and forward from 8 to 1, while 3 has plain neighbours.
    EXPECT_EQ(previousRuleCategory(1), 8);
    EXPECT_EQ(nextRuleCategory(8), 1);
    EXPECT_EQ(nextRuleCategory(3), 4);
    EXPECT_EQ(previousRuleCategory(3), 2);
}

}  // namespace
}  // namespace parvane
