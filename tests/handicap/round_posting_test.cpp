#include "handicap/round_posting.h"

#include <gtest/gtest.h>

#include <vector>

#include "handicap/review.h"
#include "scoring/round_store.h"
#include "storage/session.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

// Par 4 everywhere; front nine 35.5/120, back nine 36.0/126, whole course 71.5/123 (the
// course form's own sum and average of the nines).
CourseRecord course() {
    CourseRecord c;
    c.Pars.fill(4);
    c.Ratings = {35.5f, 36.0f, 71.5f};
    c.Slopes = {120, 126, 123};
    return c;
}

std::array<std::int16_t, 18> holes(int front, int back) {
    std::array<std::int16_t, 18> h{};
    for (std::size_t i = 0; i < 9; ++i) h[i] = static_cast<std::int16_t>(front);
    for (std::size_t i = 9; i < 18; ++i) h[i] = static_cast<std::int16_t>(back);
    return h;
}

std::array<std::int16_t, 18> frontNine48() {
    std::array<std::int16_t, 18> h{};
    for (std::size_t i = 0; i < 9; ++i) h[i] = i < 3 ? 6 : 5;
    return h;
}

// The record as score entry leaves it for postRound: the typed round, totals whole (the
// countback fraction does not change what is posted).
PlayerRecord withRound(PlayerRecord p, const std::array<std::int16_t, 18>& h, int putts = 0) {
    p.HoleScores = h;
    int gross = 0;
    for (auto s : h) gross += s;
    p.GrossTotal = gross;
    p.Putts = static_cast<std::int16_t>(putts);
    return p;
}

int entries(const PlayerRecord& p) {
    int n = 0;
    for (auto s : p.RoundScores) n += s != 0;
    return n;
}

struct Poster {
    PlayerRecord p = blankPlayerRecord();
    CourseRecord c = course();
    PostOutcome save(const std::array<std::int16_t, 18>& h, Date d, int putts = 0) {
        const PlayerRecord before = p;
        p = withRound(p, h, putts);
        return postRound(p, before, c, HandicapMethod::Usga, d);
    }
    // A card typed with the day it was played.
    PostOutcome saveDated(const std::array<std::int16_t, 18>& h, Date today, Date played) {
        const PlayerRecord before = p;
        p = withRound(p, h);
        return postRound(p, before, c, HandicapMethod::Usga, today, nullptr, 0, played);
    }
    // What Clear (or Clear All Scores) does to the current round.
    void clear() { clearCurrentRound(p); }
};

// A card entered the day after: the entry carries the day it was played, and correcting only
// that day moves the round's own entry without posting it again.
TEST(PostRound, ARoundCarriesTheDayItWasPlayedAndACorrectedDayReplacesItsOwnEntry) {
    const Date today{2026, 6, 4};
    Poster t;
    ASSERT_EQ(t.saveDated(holes(5, 5), today, Date{2026, 6, 3}), PostOutcome::Posted);
    EXPECT_EQ(t.p.RoundDates[0].trimmed(), "06-03-26");
    EXPECT_EQ(postedDate(t.p)->day, 3);
    ASSERT_EQ(t.saveDated(holes(5, 5), today, Date{2026, 6, 3}), PostOutcome::Unchanged);
    ASSERT_EQ(t.saveDated(holes(5, 5), today, Date{2026, 6, 2}), PostOutcome::Replaced);
    std::array<std::int16_t, 18> h = holes(5, 5);
    h[0] = 6;
    ASSERT_EQ(t.saveDated(h, today, Date{2026, 6, 1}), PostOutcome::Replaced);
    EXPECT_EQ(entries(t.p), 1);
    EXPECT_EQ(t.p.GamesPlayed, 1);
    EXPECT_EQ(t.p.RoundScores[0], 91);
    EXPECT_EQ(t.p.RoundDates[0].trimmed(), "06-01-26");
    EXPECT_EQ(postedDate(t.p)->day, 1);

    // A nine waits with its own day, and a corrected day moves it too.
    t.clear();
    EXPECT_FALSE(postedDate(t.p));
    ASSERT_EQ(t.saveDated(holes(5, 0), today, Date{2026, 5, 28}), PostOutcome::Waiting);
    EXPECT_EQ(waitingNine(t.p)->date(), "05-28-26");
    ASSERT_EQ(t.saveDated(holes(5, 0), today, Date{2026, 5, 29}), PostOutcome::Waiting);
    EXPECT_EQ(waitingNine(t.p)->date(), "05-29-26");
    EXPECT_EQ(postedDate(t.p)->day, 29);
    EXPECT_EQ(entries(t.p), 1);
}

TEST(HistoryDate, ReadsTheHistoryFormOnly) {
    struct Case {
        const char* text;
        std::optional<Date> day;
    };
    const Case cases[] = {
        {"06-03-26", Date{2026, 6, 3}}, {"12-31-99", Date{1999, 12, 31}}, {"01-01-80", Date{1980, 1, 1}},
        {"13-01-26", std::nullopt},     {"06-00-26", std::nullopt},       {"6-3-2026", std::nullopt},
        {"        ", std::nullopt},     {"06/03/26", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<Date> got = parseHistoryDate(c.text);
        ASSERT_EQ(got.has_value(), c.day.has_value());
        if (got) {
            EXPECT_EQ(got->mmddyyyy(), c.day->mmddyyyy());
        }
    }
}

TEST(PostRound, TheSameRoundIsPostedOnceAndAChangedOneReplacesItsOwnEntry) {
    Poster t;
    ASSERT_EQ(t.save(holes(5, 5), Date{2026, 5, 1}), PostOutcome::Posted);  // 90
    ASSERT_EQ(t.save(holes(5, 5), Date{2026, 5, 2}), PostOutcome::Unchanged);
    EXPECT_EQ(entries(t.p), 1);
    EXPECT_EQ(t.p.GamesPlayed, 1);

    // Hole 18 corrected to 6, a week later: the entry is replaced, dated as before.
    std::array<std::int16_t, 18> h = holes(5, 5);
    h[17] = 6;
    ASSERT_EQ(t.save(h, Date{2026, 5, 8}, 33), PostOutcome::Replaced);
    EXPECT_EQ(entries(t.p), 1);
    EXPECT_EQ(t.p.GamesPlayed, 1);
    EXPECT_EQ(t.p.RoundScores[0], 91);
    EXPECT_EQ(t.p.RoundPutts[0], 33);
    EXPECT_EQ(t.p.RoundDates[0].trimmed(), "05-01-26");
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], differential(91, 71.5f, 123));

    // Cleared, the next round is a round of its own.
    t.clear();
    ASSERT_EQ(t.save(holes(5, 5), Date{2026, 5, 15}), PostOutcome::Posted);
    EXPECT_EQ(entries(t.p), 2);
    EXPECT_EQ(t.p.GamesPlayed, 2);
    EXPECT_EQ(t.p.RoundDates[0].trimmed(), "05-15-26");
}

TEST(PostRound, AChangedRoundIsAdjustedWithTheFiguresOfItsFirstPosting) {
    // Five rounds on 90 give an index on the first save, and with it a new course handicap
    // and limit. The correction is still adjusted with the double bogey limit it was first
    // posted with: a 9 on a par 4 counts 6.
    Poster t;
    for (int i = 0; i < 4; ++i) {
        t.p.RoundScores[static_cast<std::size_t>(i)] = 80;
        t.p.RoundDifferentials[static_cast<std::size_t>(i)] = 7.8f;
    }
    t.p.HandicapIndex = 8.0f;
    t.p.CourseHandicap = 8;
    t.p.EscLimit = 2;
    ASSERT_EQ(t.save(holes(4, 4), Date{2026, 5, 1}), PostOutcome::Posted);  // 72
    std::array<std::int16_t, 18> h = holes(4, 4);
    h[0] = 9;
    t.p.EscLimit = 10;  // as if the new course handicap had moved the limit
    t.p.CourseHandicap = 20;
    ASSERT_EQ(t.save(h, Date{2026, 5, 1}), PostOutcome::Replaced);
    EXPECT_EQ(t.p.RoundScores[0], 74);
}

TEST(PostRound, AMarkLeftByAClearThatDidNotKnowItIsNotTakenForTheNextRound) {
    // The posting mark outlives its round: a build of this program from before the mark, which
    // carries the reserved bytes as they are, clears the round's holes and totals but leaves
    // the mark saying the round is in the history. The next round is a new one all the same.
    Poster t;
    ASSERT_EQ(t.save(holes(5, 5), Date{2026, 5, 1}), PostOutcome::Posted);
    t.p.HoleScores.fill(0);
    t.p.GrossTotal = 0;
    ASSERT_EQ(t.save(holes(5, 5), Date{2026, 5, 8}), PostOutcome::Posted);
    EXPECT_EQ(entries(t.p), 2);
    EXPECT_EQ(t.p.GamesPlayed, 2);
}

TEST(PostRound, TwoNinesMakeOneEntryOnTheNinesOwnRatings) {
    Poster t;
    // Front nine of 48 on 35.5/120: it waits; nothing in the history, no game counted.
    ASSERT_EQ(t.save(frontNine48(), Date{2026, 5, 1}, 16), PostOutcome::Waiting);
    EXPECT_EQ(entries(t.p), 0);
    EXPECT_EQ(t.p.GamesPlayed, 0);
    const std::optional<HeldNine> held = waitingNine(t.p);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->score, 48);
    EXPECT_EQ(held->ratingTenths, 355);
    EXPECT_EQ(held->slope, 120);
    EXPECT_EQ(held->side, 1);
    EXPECT_EQ(held->date(), "05-01-26");
    EXPECT_EQ(held->putts, 16);
    EXPECT_EQ(waitingNineText(*held), "Waiting nine: front 48 on 05-01-2026");

    // The lone nine still waits when its round is cleared; a back nine of 45 a week later
    // pairs with it: 93 on 71.5 and slope (120 + 126) / 2 = 123, (93 - 71.5) x 113 / 123
    // = 19.75 -> 19.8.
    t.clear();
    EXPECT_TRUE(waitingNine(t.p));
    ASSERT_EQ(t.save(holes(0, 5), Date{2026, 5, 8}, 15), PostOutcome::Posted);
    EXPECT_EQ(entries(t.p), 1);
    EXPECT_EQ(t.p.GamesPlayed, 1);
    EXPECT_EQ(t.p.RoundScores[0], 93);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 19.8f);
    EXPECT_EQ(t.p.RoundPutts[0], 31);
    EXPECT_EQ(t.p.RoundDates[0].trimmed(), "05-08-26");
    EXPECT_FALSE(waitingNine(t.p));

    // The back nine corrected to 46: the pair is made again in the same entry.
    auto h = holes(0, 5);
    h[17] = 6;
    ASSERT_EQ(t.save(h, Date{2026, 5, 9}), PostOutcome::Replaced);
    EXPECT_EQ(entries(t.p), 1);
    EXPECT_EQ(t.p.GamesPlayed, 1);
    EXPECT_EQ(t.p.RoundScores[0], 94);

    // Corrected into a full round, it stands alone and the front nine waits again.
    ASSERT_EQ(t.save(holes(5, 5), Date{2026, 5, 9}), PostOutcome::Replaced);
    EXPECT_EQ(t.p.RoundScores[0], 90);
    EXPECT_EQ(t.p.GamesPlayed, 1);
    ASSERT_TRUE(waitingNine(t.p));
    EXPECT_EQ(waitingNine(t.p)->score, 48);

    // Cleared, the paired nine would have gone with its round; this one waits on.
    t.clear();
    EXPECT_TRUE(waitingNine(t.p));
}

TEST(PostRound, AFullRoundCorrectedIntoANineWaitsAndGivesUpItsEntry) {
    Poster t;
    ASSERT_EQ(t.save(holes(5, 5), Date{2026, 5, 1}), PostOutcome::Posted);
    ASSERT_EQ(t.save(holes(5, 0), Date{2026, 5, 1}), PostOutcome::Waiting);
    EXPECT_EQ(entries(t.p), 0);
    EXPECT_EQ(t.p.GamesPlayed, 0);
    ASSERT_TRUE(waitingNine(t.p));
    EXPECT_EQ(waitingNine(t.p)->score, 45);
    // The waiting nine changed: still one nine waiting, with its first date.
    ASSERT_EQ(t.save(holes(6, 0), Date{2026, 5, 3}), PostOutcome::Waiting);
    EXPECT_EQ(waitingNine(t.p)->score, 54);
    EXPECT_EQ(waitingNine(t.p)->date(), "05-01-26");
}

TEST(PostRound, ATotalAloneIsPostedOnTheWholeCourse) {
    // Nothing says which nine a total typed alone was played on.
    Poster t;
    t.p.GrossTotal = 85;
    const PlayerRecord before = blankPlayerRecord();
    ASSERT_EQ(postRound(t.p, before, t.c, HandicapMethod::Usga, Date{2026, 5, 1}), PostOutcome::Posted);
    EXPECT_EQ(t.p.RoundScores[0], 85);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], differential(85, 71.5f, 123));
}

TEST(PostRound, ANineAloneIsNotAnEighteenHoleDifferential) {
    // Four full rounds stored; a nine of 48 on the whole course would be -21.8 and lead the
    // index. It waits instead and the index is what the four rounds say: none.
    Poster t;
    for (std::size_t i = 0; i < 4; ++i) {
        t.p.RoundScores[i] = 85;
        t.p.RoundDifferentials[i] = 12.4f;
    }
    t.p.GamesPlayed = 4;
    ASSERT_EQ(t.save(frontNine48(), Date{2026, 5, 1}), PostOutcome::Waiting);
    EXPECT_EQ(t.p.HandicapIndex, 0.0f);
    EXPECT_EQ(entries(t.p), 4);
}

TEST(PostRound, RemovingThePairedEntryTakesTheNineWithItAndPostsAgainWhenSaved) {
    Poster t;
    ASSERT_EQ(t.save(holes(5, 0), Date{2026, 5, 1}), PostOutcome::Waiting);
    t.clear();
    ASSERT_EQ(t.save(holes(0, 5), Date{2026, 5, 8}), PostOutcome::Posted);
    ASSERT_TRUE(removeRound(t.p, 1));
    EXPECT_EQ(roundPosting(t.p), RoundPosting{});
    EXPECT_FALSE(heldNine(t.p));
    EXPECT_EQ(t.save(holes(0, 5), Date{2026, 5, 9}), PostOutcome::Waiting);
}

// Through the save of score entry: the record on disk holds one entry however often the
// round is saved.
TEST(SaveRoundTwice, TheFileHoldsTheRoundOnce) {
    test::LeagueFile league;
    Session& s = league.session;
    s.settings.CalculateHandicaps.set("Y");
    league.setCourse(course());
    PlayerRecord named = blankPlayerRecord();
    named.PlayerName.set("ADAMS");
    league.append(named);
    s.countPlayers();

    RoundEntry e;
    e.holes = holes(5, 5);
    e.gross = 90;
    e.net = 90;
    for (int pass = 0; pass < 2; ++pass) {
        const RoundSaveOutcome out = saveRound(s, 1, e);
        ASSERT_EQ(out.result, RoundSave::Saved);
        EXPECT_EQ(out.posting, pass == 0 ? PostOutcome::Posted : PostOutcome::Unchanged);
        EXPECT_EQ(out.stored, league.record(1));
    }
    EXPECT_EQ(entries(league.record(1)), 1);
    EXPECT_EQ(league.record(1).GamesPlayed, 1);

    // Clear removes the round and its marker from the file; the next round counts anew.
    ASSERT_TRUE(clearRound(s, 1));
    EXPECT_EQ(roundPosting(league.record(1)), RoundPosting{});
    EXPECT_EQ(saveRound(s, 1, e).posting, PostOutcome::Posted);
    EXPECT_EQ(league.record(1).GamesPlayed, 2);
    // A record the file does not hold takes no round, and none is made for it.
    EXPECT_EQ(saveRound(s, 2, e).result, RoundSave::WriteFailed);
    EXPECT_FALSE(clearRound(s, 2));
    EXPECT_EQ(s.competitionFile.count(), 1);
}

}  // namespace
}  // namespace parvane
