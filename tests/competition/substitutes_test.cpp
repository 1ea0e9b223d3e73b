#include "competition/substitutes.h"

#include <gtest/gtest.h>

#include "competition/season_update.h"
#include "results/best_ball.h"
#include "results/group_totals.h"
#include "results/results_fixture.h"
#include "storage/session.h"

namespace parvane::test {
namespace {

constexpr Date kTonight{1999, 7, 4};
constexpr Date kLastWeek{1999, 6, 27};

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(SubstitutesFile, KeepsFlagsMarksAndTheSeasonChoiceThroughItsText) {
    Substitutes s;
    s.flagged = {"MARY JONES", "TOM O'NEIL"};
    s.countsForMember = true;
    s.markPlayingFor("MARY JONES", "JOHN SMITH", kTonight);
    const auto bytes = encodeSubstitutes(s);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              "Parvane substitutes of a competition file\nSubstitute MARY JONES\nSubstitute TOM O'NEIL\n"
              "Season member\nNight 1999-07-04\nFor MARY JONES\tJOHN SMITH\n");
    const auto back = decodeSubstitutes(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
}

TEST(SubstitutesFile, RefusesBytesItDidNotWrite) {
    for (const char* text : {
             "",
             "Parvane flights of a competition file\n",
             // A mark must say its night, or it would be taken for any night's.
             "Parvane substitutes of a competition file\nFor A\tB\n",
             "Parvane substitutes of a competition file\nNight 1999-13-01\n",
             "Parvane substitutes of a competition file\nNight 1999-07-04\nFor A B\n",
         })
        EXPECT_FALSE(decodeSubstitutes(bytesOf(text))) << text;
    // A line of a later build is passed over.
    EXPECT_TRUE(decodeSubstitutes(bytesOf("Parvane substitutes of a competition file\nColour red\n")));
}

TEST(PlayingFor, AMarkOfAnotherNightIsNoMark) {
    Substitutes s;
    s.flagged = {"MARY", "TOM"};
    s.markPlayingFor("MARY", "JOHN", kLastWeek);
    EXPECT_EQ(s.memberFor("MARY", kLastWeek), "JOHN");
    EXPECT_EQ(s.memberFor("MARY", kTonight), "");
    // Marking tonight starts the night afresh: last week's marks go.
    s.markPlayingFor("TOM", "ANNE", kTonight);
    EXPECT_EQ(s.memberFor("TOM", kTonight), "ANNE");
    EXPECT_EQ(s.playingFor.count("MARY"), 0u);
    s.markPlayingFor("TOM", "", kTonight);
    EXPECT_TRUE(s.playingFor.empty());
}

// Pars 4. Group 1: ANNE 72 and BOB, who is away. Group 2: CARL 75 and DAVE 76. SUE, a
// substitute of no group, shoots 70.
struct SubstituteNight : Competition {
    int sue = 0;
    SubstituteNight() {
        setCourse(allHoles(4));
        add("ANNE", 1, allHoles(4), 0);
        add("BOB", 1, Holes{}, 0);
        add("CARL", 2, holes({7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
        add("DAVE", 2, holes({8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
        sue = add("SUE", 0, holes({2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
    }
    std::filesystem::path file() const { return session.resolve(session.CompetitionPath); }
    void mark(const Date& night, bool countsForMember = false) {
        Substitutes subs;
        subs.flagged = {"SUE"};
        subs.countsForMember = countsForMember;
        subs.markPlayingFor("SUE", "BOB", night);
        ASSERT_TRUE(writeSubstitutes(file(), subs, files));
    }
    // The groups played for tonight, as a run gives them to the computation.
    template <class Compute>
    auto withMarks(Format format, Compute compute) {
        const EngineInput in = select(format, Gross, GroupTotals);
        const std::vector<std::int16_t> played =
            groupsPlayedFor(in.players(), readSubstitutes(file()), session.today());
        return compute(
            EngineInput{.league = in.league, .selection = in.selection, .groupsPlayedFor = &played});
    }
    // Each group's number, cards and total, in ranked order.
    std::vector<std::array<int, 3>> groups() {
        std::vector<std::array<int, 3>> out;
        for (const GroupTotalEntry& e : withMarks(Callaway, computeGroupTotals).groups)
            out.push_back({e.group, e.cards, e.total});
        return out;
    }
    std::vector<std::array<int, 2>> bestBall() {
        std::vector<std::array<int, 2>> out;
        for (const BestBallGroup& g : withMarks(BestBall, computeBestBall).groups)
            out.push_back({g.group, g.total});
        return out;
    }
};

TEST(SubstituteGroupTotals, TheCardCountsForTheMembersGroupOnItsNightOnly) {
    using G = std::vector<std::array<int, 3>>;
    SubstituteNight l;
    // Without a mark BOB's group returned one card, and two cards rank first.
    EXPECT_EQ(l.groups(), (G{{2, 2, 151}, {1, 1, 72}}));
    l.mark(kLastWeek);
    EXPECT_EQ(l.groups(), (G{{2, 2, 151}, {1, 1, 72}}));
    l.mark(kTonight);
    EXPECT_EQ(l.groups(), (G{{1, 2, 142}, {2, 2, 151}}));
}

TEST(SubstituteGroupTotals, BestBallTakesHisHolesForTheMembersGroup) {
    using G = std::vector<std::array<int, 2>>;
    SubstituteNight l;
    EXPECT_EQ(l.bestBall(), (G{{1, 72}, {2, 75}}));
    l.mark(kTonight);
    // His 2 on the first hole is group 1's best ball there.
    EXPECT_EQ(l.bestBall(), (G{{1, 70}, {2, 75}}));
}

TEST(SubstituteGroupTotals, TheRunReadsTonightsMarksBesideTheFile) {
    SubstituteNight l;
    l.mark(kTonight);
    ASSERT_EQ(l.runSelection(Callaway, Gross, GroupTotals, Output::Print), RunEnd::Printed);
    const Lines lines = l.printout.textLines();
    // Group 1 leads with SUE's card among its members.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[3].substr(0, 5), " ANNE");
    EXPECT_EQ(lines[5].substr(0, 4), " SUE");
    EXPECT_NE(lines[6].find("CARDS: 2"), std::string::npos) << lines[6];
}

TEST(SubstituteSeason, HisRoundStaysHisAndCountsForNoSeasonOrTheMembersByChoice) {
    for (const bool forMember : {false, true}) {
        SubstituteNight l;
        l.mark(kTonight, forMember);
        const PlayerRecord sueBefore = l.record(l.sue);
        ASSERT_EQ(updateSeason(l.session, {.updateSeason = true}), SeasonOutcome::Done);
        const PlayerRecord sue = l.record(l.sue), bob = l.record(2), anne = l.record(1);
        SCOPED_TRACE(forMember ? "for the member" : "for none");
        // The substitute's own season takes nothing of the night ...
        EXPECT_EQ(sue.SeasonGross[0], 0);
        EXPECT_EQ(sue.SeasonGrossTotal, 0);
        // ... and his round and history are his own, as they were.
        EXPECT_EQ(sue.HoleScores, sueBefore.HoleScores);
        EXPECT_EQ(sue.RoundScores, sueBefore.RoundScores);
        EXPECT_EQ(bob.RoundScores, PlayerRecord{}.RoundScores);
        EXPECT_FALSE(bob.hasRound());
        EXPECT_EQ(bob.SeasonGross[0], forMember ? 70 : 0);
        EXPECT_EQ(bob.SeasonGrossTotal, forMember ? 70 : 0);
        EXPECT_EQ(anne.SeasonGross[0], 72);
    }
}

TEST(SubstituteSeason, WithoutAMarkTonightHePlaysForHimself) {
    SubstituteNight l;
    l.mark(kLastWeek, true);
    ASSERT_EQ(updateSeason(l.session, {.updateSeason = true}), SeasonOutcome::Done);
    EXPECT_EQ(l.record(l.sue).SeasonGross[0], 70);
    EXPECT_EQ(l.record(2).SeasonGross[0], 0);
}

}  // namespace
}  // namespace parvane::test
