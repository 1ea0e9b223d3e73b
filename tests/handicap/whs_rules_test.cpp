// Worked examples of the handicap rules at their edges: plus and very high handicaps, the
// scratch index, exceptional scores, the low index, corrected cards, nine-hole rounds and the
// ESC limit of the round's own length. Each figure is worked by hand in the comment beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "handicap/handicap.h"
#include "handicap/handicap_explain.h"
#include "handicap/review.h"
#include "handicap/round_posting.h"
#include "handicap/round_scoring.h"
#include "handicap/whs.h"
#include "players/player_rules.h"
#include "scoring/round_store.h"
#include "storage/league_settings.h"
#include "storage/session.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

// FLAT: par 4 everywhere, stroke index in hole order (1 to 18), each nine 36.0 / 113, so a
// differential is the adjusted gross less 72.
CourseRecord flat(float rating = 72.0f, std::int16_t slope = 113) {
    CourseRecord c;
    c.Pars.fill(4);
    c.TotalPar = 72;
    for (std::size_t i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
    c.Ratings = {rating / 2, rating / 2, rating};
    c.Slopes = {slope, slope, slope};
    return c;
}

// The same ratings with the indexes odd on the front nine and even on the back, so that each
// nine reads as numbered over 18 holes.
CourseRecord oddEven(float rating = 72.0f, std::int16_t slope = 113) {
    CourseRecord c = flat(rating, slope);
    for (std::size_t i = 0; i < 9; ++i) {
        c.HandicapHoles[i] = static_cast<std::int16_t>(2 * i + 1);
        c.HandicapHoles[9 + i] = static_cast<std::int16_t>(2 * i + 2);
    }
    return c;
}

using Holes = std::array<std::int16_t, 18>;

// Par everywhere, with the given holes (1-based) set to other scores.
Holes card(std::initializer_list<std::pair<int, int>> changed = {}, int fill = 4) {
    Holes h;
    h.fill(static_cast<std::int16_t>(fill));
    for (auto [hole, score] : changed)
        h[static_cast<std::size_t>(hole - 1)] = static_cast<std::int16_t>(score);
    return h;
}

// n holes of `a` then the rest of `b`.
Holes mixed(int n, int a, int b) {
    Holes h;
    for (int i = 0; i < 18; ++i) h[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i < n ? a : b);
    return h;
}

Holes nine(int side, std::initializer_list<int> scores) {
    Holes h{};
    std::size_t i = side == 1 ? 0 : 9;
    for (int s : scores) h[i++] = static_cast<std::int16_t>(s);
    return h;
}

// Saves rounds as score entry does: the record as the file held it is `before`.
struct League {
    PlayerRecord p = blankPlayerRecord();
    CourseRecord c = flat();
    HandicapMethod method = HandicapMethod::Whs;
    WhsPlayerLog log;

    // An index typed on the player form: the course handicap of the method, and the limit.
    void typeIndex(float index, bool scratch = false) {
        p.HandicapIndex = index;
        p.CourseHandicap = method == HandicapMethod::Whs ? courseHandicapOf(tenthsOf(index), c, method)
                                                         : playerCourseHandicap(index, c.Slopes[2]);
        if (index != 0) getesc(p, p.CourseHandicap, method);
        setScratchIndexMark(p, scratch);
    }
    // Saves a new card (the previous one cleared first).
    PostOutcome play(const Holes& h, Date d) {
        clearCurrentRound(p);
        return correct(h, d);
    }
    // Saves the card on the record again with other holes: a correction.
    PostOutcome correct(const Holes& h, Date d) {
        const PlayerRecord before = p;
        p.HoleScores = h;
        long long gross = 0;
        for (auto s : h) gross += s;
        p.GrossTotal = static_cast<double>(gross);
        return postRound(p, before, c, method, d, &log, 0);
    }
    long long index() const { return tenthsOf(p.HandicapIndex); }
};

Date day(int n) {
    // One a day from 1 March 2026.
    return n <= 31 ? Date{2026, 3, n} : Date{2026, 4, n - 31};
}

TEST(StrokesOnNine, ANinesHandicapIsDealtOverTheNineByItsOwnOrder) {
    const CourseRecord odd = oddEven();
    struct Case {
        const char* name;
        CourseRecord c;
        int hole, ch, strokes;
    } cases[] = {
        {"flat front, 5 on index 5", flat(), 5, 5, 1},
        {"flat front, 5 not on index 6", flat(), 6, 5, 0},
        {"flat back, index 14 is the nine's fifth", flat(), 14, 5, 1},
        {"flat back, index 15 the sixth", flat(), 15, 5, 0},
        {"odd front, index 9 is the fifth", odd, 5, 5, 1},
        {"odd front, index 11 the sixth", odd, 6, 5, 0},
        {"odd back, index 18 gives back a plus 1", odd, 18, -1, -1},
        {"odd back, index 16 keeps it", odd, 17, -1, 0},
        {"a nine of 10: two on the hardest", odd, 1, 10, 2},
    };
    for (const Case& k : cases) EXPECT_EQ(strokesOnNine(k.c, k.hole - 1, k.ch), k.strokes) << k.name;
    CourseRecord none = flat();
    none.HandicapHoles[3] = 0;
    EXPECT_FALSE(strokesOnNine(none, 3, 5));
    EXPECT_FALSE(strokesOnNine(none, 18, 5));
}

TEST(WhsCourseHandicaps, NoFloorForPlusAndNoCeilingBelow54) {
    struct Case {
        const char* name;
        long long index;
        CourseRecord c;
        int ch;
    } cases[] = {
        {"plus 3.0 on FLAT", -30, flat(), -3},
        {"plus 6.0 on FLAT is +6, not +3", -60, flat(), -6},
        {"plus 4.7 on 72.9 / 132: -5.49 + 0.9 = -4.59", -47, flat(72.9f, 132), -5},
        {"54.0 on 74.0 / 150: 71.68 + 2 = 73.68", 540, flat(74.0f, 150), 74},
    };
    for (const Case& k : cases)
        EXPECT_EQ(courseHandicapOf(k.index, k.c, HandicapMethod::Whs), k.ch) << k.name;
    // The rulebook's nine: half of 8.7 to a tenth is 4.4, course handicap 4; half of 8.9 is
    // 4.5 (not 4.45), course handicap 5.
    EXPECT_EQ(whsNineCourseHandicap(87, 113, 360, 36), 4);
    EXPECT_EQ(whsNineCourseHandicap(89, 113, 360, 36), 5);
    // USGA and RCGA keep their +3 floor.
    EXPECT_EQ(courseHandicapOf(-60, flat(), HandicapMethod::Usga), -3);

    // The playing handicap at 80 % of the plus 4.7 course handicap: -4.59 x 0.8 = -3.67 ->
    // -4, beside a course handicap of -5 (never more plus than it).
    SettingsRecord s;
    LeagueSettings league;
    league.Whs = true;
    league.AllowancePercent = 80;
    writeLeagueSettings(s, league);
    PlayerRecord p = blankPlayerRecord();
    p.HandicapIndex = -4.7f;
    p.CourseHandicap = courseHandicapOf(-47, flat(72.9f, 132), HandicapMethod::Whs);
    EXPECT_EQ(p.CourseHandicap, -5);
    EXPECT_EQ(playingHandicap(p, flat(72.9f, 132), s), -4);
}

// One card by a player of a set index: its adjusted gross and differential.
TEST(WhsAdjustedGross, PlusHighAndScratchPlayersAreCappedByTheirOwnStrokes) {
    struct Case {
        const char* name;
        float index;
        bool scratch;
        CourseRecord c;
        Holes h;
        int ags;
        float differential;
    } cases[] = {
        // CH -3 gives back on indexes 18, 17, 16: hole 1 keeps net double bogey 6.
        {"plus 3.0, an 8 on hole 1", -3.0f, false, flat(), card({{1, 8}}), 74, 2.0f},
        // Hole 18 gives one back: net double bogey 5.
        {"plus 3.0, an 8 on hole 18", -3.0f, false, flat(), card({{18, 8}}), 73, 1.0f},
        // CH -6 gives back on 18 to 13: hole 13 is capped at 5, hole 12 at 6.
        {"plus 6.0, an 8 on hole 13", -6.0f, false, flat(), card({{13, 8}}), 73, 1.0f},
        {"plus 6.0, an 8 on hole 12", -6.0f, false, flat(), card({{12, 8}}), 74, 2.0f},
        // CH 74: four strokes a hole and a fifth on indexes 1 and 2: 16 x 10 + 2 x 11 = 182,
        // (182 - 74) x 113 / 150 = 81.36.
        {"54.0 on 74.0 / 150, eighteen 11s", 54.0f, false, oddEven(74.0f, 150), card({}, 11), 182, 81.4f},
        // The same strokes given back: CH -3 on the odd / even course gives back on holes 18
        // (index 18), 9 (17) and 17 (16).
        {"plus 3.0, an 8 on hole 9", -3.0f, false, oddEven(), card({{9, 8}}), 73, 1.0f},
        {"plus 3.0, an 8 on hole 8 (index 15)", -3.0f, false, oddEven(), card({{8, 8}}), 74, 2.0f},
        // A typed 0.0 is scratch: double bogey 6 from the first round.
        {"scratch 0.0, a 9 on hole 1", 0.0f, true, flat(), card({{1, 9}}), 74, 2.0f},
        // Left blank it is no index: par + 5.
        {"no index, a 9 on hole 1", 0.0f, false, flat(), card({{1, 9}}), 77, 5.0f},
    };
    for (const Case& k : cases) {
        League t;
        t.c = k.c;
        t.typeIndex(k.index, k.scratch);
        ASSERT_EQ(t.play(k.h, day(1)), PostOutcome::Posted) << k.name;
        EXPECT_EQ(t.p.RoundScores[0], k.ags) << k.name;
        EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], k.differential) << k.name;
    }
}

TEST(WhsAdjustedGross, NetHolesFollowTheSameStrokes) {
    // Score entry nets a hole with the same strokes net double bogey counts.
    const CourseRecord c = oddEven();
    PlayerRecord p = blankPlayerRecord();
    p.HoleScores = card({}, 11);
    rerank(p, c, 74);
    EXPECT_EQ(p.NetHoleScores[0], 6);   // five strokes on index 1
    EXPECT_EQ(p.NetHoleScores[9], 6);   // and on index 2
    EXPECT_EQ(p.NetHoleScores[17], 7);  // four on index 18
    rerank(p, c, -3);
    EXPECT_EQ(p.NetHoleScores[0], 11);
    EXPECT_EQ(p.NetHoleScores[16], 12);  // index 16 gives one back
    EXPECT_EQ(p.NetHoleScores[7], 11);   // index 15 does not
}

TEST(WhsExceptionalScore, MeasuredOnTheDifferentialAsPosted) {
    // 85 on 70.6 / 125: 14.4 x 113 / 125 = 13.018, posted 13.0: exactly 7.0 below 20.0.
    EXPECT_EQ(exceptionalReductionTenths(200, 85, 706, 125, 0), 10);
    EXPECT_EQ(exceptionalReductionTenths(201, 85, 706, 125, 0), 10);
    EXPECT_EQ(exceptionalReductionTenths(199, 85, 706, 125, 0), 0);
    EXPECT_EQ(exceptionalReductionTenths(230, 85, 706, 125, 0), 20);  // 10.0 below
    EXPECT_EQ(exceptionalReductionTenths(200, 85, 706, 0, 0), 0);     // no slope, nothing to measure

    League t;
    t.c = flat(70.6f, 125);
    t.typeIndex(20.0f);
    t.play(mixed(13, 5, 4), day(1));  // 85
    ASSERT_EQ(t.log.reductions.size(), 1u);
    EXPECT_EQ(t.log.reductions[0].tenths, 10);
    // Two 98s (27.4 x 0.904 = 24.77 -> 24.8): the lowest of three, 13.0 less the 1.0
    // reduction, less the table's 2.0: 10.0.
    t.play(mixed(8, 6, 5), day(2));
    t.play(mixed(8, 6, 5), day(3));
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 24.8f);
    EXPECT_EQ(t.index(), 100);
}

TEST(WhsLowIndex, EveryIndexIssuedInTheYearCounts) {
    // Four 74s (2.0) then sixteen 102s (30.0), one a day. The indexes issued run from the
    // third round: 0.0 (2.0 - 2.0), 1.0, 2.0, 1.0 (two of six, -1.0), 2.0 ... 2.0 up to
    // fourteen rounds, 7.6 at 15 and 16 ((4 x 2.0 + 30.0) / 5), 11.3 at 17 and 18 (68 / 6),
    // 14.0 at 19 (98 / 7). At 20 the table gives 16.0 (128 / 8), the low is the 0.0 of the
    // third round, and the hard cap keeps it to 5.0.
    League t;
    std::vector<long long> issued;
    for (int n = 1; n <= 20; ++n) {
        t.play(n <= 4 ? card({{1, 5}, {2, 5}}) : mixed(12, 6, 5), day(n));
        if (n >= 3) issued.push_back(t.index());
    }
    const std::vector<long long> expected = {0,  10, 20, 10, 20, 20,  20,  20,  20,
                                             20, 20, 20, 76, 76, 113, 113, 140, 50};
    EXPECT_EQ(issued, expected);
    // The 21st: three 2.0s and five 30.0s average 19.5; still 5.0 above the low 0.0.
    t.play(mixed(12, 6, 5), day(21));
    EXPECT_EQ(t.index(), 50);
}

TEST(WhsCorrection, ACorrectedCardIsAdjustedAsItWasPlayed) {
    {
        // No index: 90, 90, then 10-5-5-…: 95, the 10 counted 9 (par + 5): 94. Its own
        // posting gave the first index, but the card was played without one: corrected to
        // 10-6-5-…, 96 is 95 and the differential 23.0.
        League t;
        t.play(card({}, 5), day(1));
        t.play(card({}, 5), day(2));
        Holes third = card({{1, 10}}, 5);
        t.play(third, day(3));
        EXPECT_EQ(t.p.RoundScores[0], 94);
        third[1] = 6;
        ASSERT_EQ(t.correct(third, day(3)), PostOutcome::Replaced);
        EXPECT_EQ(t.p.RoundScores[0], 95);
        EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 23.0f);
    }
    {
        // Index 20.0: 92, 92, then 80 (8.0, 12.0 below: -2.0): 8.0 - 2.0 - 2.0 = 4.0. The 80
        // corrected to 81 (9.0) is still 11.0 below the 20.0 it was played to: 5.0.
        League t;
        t.typeIndex(20.0f);
        t.play(mixed(2, 6, 5), day(1));
        t.play(mixed(2, 6, 5), day(2));
        t.play(mixed(8, 5, 4), day(3));
        EXPECT_EQ(t.index(), 40);
        ASSERT_EQ(t.correct(mixed(9, 5, 4), day(3)), PostOutcome::Replaced);
        EXPECT_EQ(t.index(), 50);
        ASSERT_EQ(t.log.reductions.size(), 1u);
        EXPECT_EQ(t.log.reductions[0].score, 81);

        // The same correction typed in the review window as an adjusted score.
        League r;
        r.typeIndex(20.0f);
        r.play(mixed(2, 6, 5), day(1));
        r.play(mixed(2, 6, 5), day(2));
        r.play(mixed(8, 5, 4), day(3));
        ASSERT_EQ(editRound(r.p, 1, 81, 0, r.c, r.method, &r.log, day(3)), EditOutcome::Corrected);
        EXPECT_EQ(r.index(), 50);
    }
}

TEST(WhsNineHoles, ANineIsCappedWithTheNinesOwnCourseHandicap) {
    // Index 9.0 on FLAT: the nine's course handicap is 4.5 -> 5, strokes on the nine's five
    // hardest holes (indexes 1 to 5), so the four 7s on 6 to 9 count 6: 20 + 24 = 44, with
    // the back nine's 36, 80 on 72.0 / 113: 8.0.
    League t;
    t.typeIndex(9.0f);
    EXPECT_EQ(t.play(nine(1, {4, 4, 4, 4, 4, 7, 7, 7, 7}), day(1)), PostOutcome::Waiting);
    EXPECT_EQ(t.play(nine(2, {4, 4, 4, 4, 4, 4, 4, 4, 4}), day(2)), PostOutcome::Posted);
    EXPECT_EQ(t.p.RoundScores[0], 80);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 8.0f);
}

TEST(WhsNineHoles, SinceTheRuleOf2024ANineIsScoredAtOnceWithTheExpectedNine) {
    // The fit 0.52 x index + 1.2, to a tenth.
    const struct {
        long long index, expected;
    } fit[] = {{140, 85}, {0, 12}, {100, 64}, {-30, -4}, {540, 293}};
    for (const auto& k : fit) EXPECT_EQ(expectedNineDifferentialTenths(k.index), k.expected) << k.index;

    // The published example: index 14.0, 41 on a nine of 33.8 / 113 is a nine-hole
    // differential of 7.2; with the expected 8.5, 15.7 on eighteen holes.
    auto league = [](int entries) {
        League t;
        t.c.Ratings = {33.8f, 36.0f, 69.8f};
        for (int i = 0; i < entries; ++i) {
            t.p.RoundScores[static_cast<std::size_t>(i)] = 90;
            t.p.RoundDifferentials[static_cast<std::size_t>(i)] = 14.0f;
            t.p.RoundDates[static_cast<std::size_t>(i)].set("02-01-26");
        }
        t.typeIndex(14.0f);
        return t;
    };
    auto postNine = [](League& t, bool atOnce) {
        const PlayerRecord before = t.p;
        t.p.HoleScores = nine(1, {5, 5, 5, 5, 5, 4, 4, 4, 4});
        t.p.GrossTotal = 41;
        return postRound(t.p, before, t.c, t.method, day(1), &t.log, 0, std::nullopt, atOnce);
    };
    League t = league(3);
    ASSERT_EQ(postNine(t, true), PostOutcome::Posted);
    EXPECT_EQ(t.p.RoundScores[0], 41);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 15.7f);
    EXPECT_TRUE(roundPosting(t.p).nineAtOnce);
    EXPECT_FALSE(waitingNine(t.p));
    // A correction replaces its own entry, still scored at once.
    const PlayerRecord before = t.p;
    t.p.HoleScores[8] = 5;
    t.p.GrossTotal = 42;
    ASSERT_EQ(postRound(t.p, before, t.c, t.method, day(1), &t.log, 0, std::nullopt, true),
              PostOutcome::Replaced);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 16.7f);
    EXPECT_EQ(t.p.GamesPlayed, before.GamesPlayed);
    // The review window and the player report say how it came about.
    const std::vector<std::string> details = explainIndex(t.p, t.method, &t.log, day(1)).details;
    EXPECT_NE(
        std::find(details.begin(), details.end(),
                  "Nine holes 42 on 03-01-26 scored at once: its nine-hole differential 8.2 + 8.5 expected "
                  "of a nine at index 14.0 (0.52 \u00d7 index + 1.2) = 16.7"),
        details.end());

    // Before 54 holes, and in a league that pairs, the nine waits for a partner.
    League early = league(2);
    EXPECT_EQ(postNine(early, true), PostOutcome::Waiting);
    League pairing = league(3);
    EXPECT_EQ(postNine(pairing, false), PostOutcome::Waiting);
}

TEST(EscLimit, TheLimitIsTheOneOfTheRoundsOwnLength) {
    // A player typed in with an index gets the nine-hole table's limit (no round on the
    // record to judge by); a 9 on a par 4 of an eighteen-hole round is capped by the
    // eighteen-hole table: CH 5 double bogey (6), CH 12 a maximum of 7, CH 25 of 8.
    struct Case {
        float index;
        int ags;
    } cases[] = {{5.0f, 74}, {12.0f, 75}, {25.0f, 76}};
    for (const Case& k : cases) {
        League t;
        t.method = HandicapMethod::Usga;
        t.typeIndex(k.index);
        t.play(card({{1, 9}}), day(1));
        EXPECT_EQ(t.p.RoundScores[0], k.ags) << "index " << k.index;
    }
}

TEST(OfficialIndex, ALeagueThatKeepsOfficialIndexesPostsButKeepsThem) {
    // Imported 6.2 and 3.0; three rounds of 74 on FLAT (2.0): the league's own index would be
    // 2.0 - 2.0 = 0.0 for both. Kept official, they stay 6.2 and 3.0, with their own course
    // handicaps, while the rounds are posted.
    for (const bool official : {false, true}) {
        test::LeagueFile l;
        Session& s = l.session;
        s.settings.CalculateHandicaps.set("Y");
        LeagueSettings league;
        league.Whs = true;
        league.OfficialIndex = official;
        writeLeagueSettings(s.settings, league);
        ASSERT_TRUE(s.writeSettings());
        l.setCourse(flat());
        for (const float index : {6.2f, 3.0f}) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set(index > 5 ? "ADAMS" : "BAKER");
            p.HandicapIndex = index;
            p.CourseHandicap = courseHandicapOf(tenthsOf(index), flat(), HandicapMethod::Whs);
            l.append(p);
        }
        s.countPlayers();
        for (int record = 1; record <= 2; ++record) {
            for (int d = 1; d <= 3; ++d) {
                // Each night's scores are cleared before the next card.
                ASSERT_TRUE(clearRound(s, record));
                RoundEntry e;
                e.holes = card({{1, 5}, {2, 5}});
                e.gross = 74;
                e.played = day(d);
                ASSERT_EQ(saveRound(s, record, e).result, RoundSave::Saved);
            }
            const PlayerRecord p = l.record(record);
            EXPECT_EQ(p.GamesPlayed, 3);
            EXPECT_FLOAT_EQ(p.RoundDifferentials[0], 2.0f);
            const float imported = record == 1 ? 6.2f : 3.0f;
            EXPECT_FLOAT_EQ(p.HandicapIndex, official ? imported : 0.0f) << record;
            EXPECT_EQ(p.CourseHandicap, official ? (record == 1 ? 6 : 3) : 0) << record;
        }
        // A round taken out in the review window leaves the official index too.
        bool logLost = false;
        ASSERT_EQ(editStoredRound(s, 1, 1, 0, 0, &logLost), EditOutcome::Removed);
        EXPECT_FLOAT_EQ(l.record(1).HandicapIndex, official ? 6.2f : 0.0f);
    }
}

}  // namespace
}  // namespace parvane
