#include "handicap/whs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "competition/backup.h"
#include "handicap/handicap.h"
#include "handicap/handicap_explain.h"
#include "handicap/review.h"
#include "handicap/round_posting.h"
#include "handicap/whs_sidecar.h"
#include "scoring/round_store.h"
#include "storage/league_settings.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/core/league_file.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

using test::TempFolder;

// Par 4 everywhere (72), stroke indexes odd on the front nine (hole 1 is index 1) and even
// on the back; front nine 35.5/120, back nine
// 36.0/126, whole course 71.5/123.
CourseRecord course() {
    CourseRecord c;
    c.Pars.fill(4);
    c.TotalPar = 72;
    for (std::size_t i = 0; i < 9; ++i) {
        c.HandicapHoles[i] = static_cast<std::int16_t>(2 * i + 1);
        c.HandicapHoles[i + 9] = static_cast<std::int16_t>(2 * i + 2);
    }
    c.Ratings = {35.5f, 36.0f, 71.5f};
    c.Slopes = {120, 126, 123};
    return c;
}

PlayerRecord withDifferentials(const std::vector<float>& newestFirst) {
    PlayerRecord p = blankPlayerRecord();
    for (std::size_t i = 0; i < newestFirst.size() && i < 20; ++i) {
        p.RoundScores[i] = 90;
        p.RoundDifferentials[i] = newestFirst[i];
        p.RoundDates[i].set("05-01-26");
    }
    return p;
}

long long indexOf(const std::vector<float>& d) {
    const WhsIndex w = whsIndexOf(withDifferentials(d), nullptr, Date{2026, 6, 1});
    return w.hasIndex() ? w.indexTenths() : -1;
}

std::array<std::int16_t, 18> allOf(int score, int holes = 18) {
    std::array<std::int16_t, 18> h{};
    for (int i = 0; i < holes; ++i) h[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(score);
    return h;
}

// The rulebook's own worked numbers, each worked through the function that does it here.
TEST(Whs, RulebookWorkedNumbers) {
    CourseRecord si10 = course();
    si10.HandicapHoles[0] = 10;
    struct Case {
        const char* name;
        long long got;
        long long want;
    };
    const Case cases[] = {
        {"15.3 15.2 16.6 -> 13.2", indexOf({15.3f, 15.2f, 16.6f}), 132},
        {"40.7 42.4 36.1 -> 34.1", indexOf({40.7f, 42.4f, 36.1f}), 341},
        // The lowest two, 38.1 and 38.6, average 38.35, a half up 38.4, less 1.0.
        {"six scores -> 37.4", indexOf({38.6f, 38.1f, 45.0f, 41.2f, 39.9f, 44.4f}), 374},
        {"soft cap 11.6 over low 6.5 -> 10.6", applyCaps(116, 65).indexTenths, 106},
        {"allowance 8.6 at 85 % -> 8", whsPlayingHandicap(86, 125, 710, 71, 85), 8},
        {"allowance 10.3 at 85 % -> 10", whsPlayingHandicap(103, 125, 710, 71, 85), 10},
        {"nine-hole course handicap of 8.7 -> 4", whsNineCourseHandicap(87, 113, 360, 36), 4},
        {"net double bogey CH 15 par 4 SI 10 -> 7", netDoubleBogey(si10, 0, 15, true).value_or(0), 7},
        {"-1.54 -> -1.5", roundHalfUpRatio(-154, 10), -15},
        {"-1.55 -> -1.5", roundHalfUpRatio(-155, 10), -15},
        {"1.55 -> 1.6", roundHalfUpRatio(155, 10), 16},
        // (113 / 123) x (90 - 71.5) = 16.996: 17.0; with PCC +1, 16.08: 16.1.
        {"differential 90 on 71.5/123", whsDifferentialTenths(90, 715, 123, 0), 170},
        {"differential 90 on 71.5/123, PCC +1", whsDifferentialTenths(90, 715, 123, 1), 161},
        {"no index yet: par + 5", netDoubleBogey(si10, 0, 15, false).value_or(0), 9},
        // 8.5 above the low: 3.0 + 2.75 (2.8) is 5.8, held at 5.0 by the hard cap.
        {"hard cap 15.0 over low 6.5 -> 11.5", applyCaps(150, 65).indexTenths, 115},
        {"hard cap takes 0.8 after the soft cap's 2.7",
         applyCaps(150, 65).hardTenths * 100 + applyCaps(150, 65).softTenths, 827},
        {"course handicap 15.0 on 71.5/123 par 72 -> 16", whsCourseHandicap(150, 123, 715, 72), 16},
        {"at most 54.0", indexOf({60.0f, 61.0f, 62.0f, 63.0f, 64.0f}), 540},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// The net of a round is worked from the course handicap times the allowance; at 100 % it is
// the stored course handicap under every method.
TEST(WhsAllowance, TheNetHandicapFollowsTheAllowance) {
    CourseRecord c = course();
    c.Pars.fill(4);
    PlayerRecord p = blankPlayerRecord();
    p.HandicapIndex = 8.6f;
    p.CourseHandicap = 11;
    SettingsRecord s;
    s.UsgaMethod.set("Y");
    EXPECT_EQ(playingHandicap(p, c, s), 11);
    LeagueSettings league;
    league.AllowancePercent = 85;
    writeLeagueSettings(s, league);
    EXPECT_EQ(playingHandicap(p, c, s), 9);  // 11 x 0.85 = 9.35
    league.Whs = true;
    writeLeagueSettings(s, league);
    // 8.6 x 123 / 113 - 0.5 = 8.86, x 0.85 = 7.53: 8.
    EXPECT_EQ(playingHandicap(p, c, s), 8);
}

// Differentials 11.0, 12.0, ... (one per round): the lowest k average 10 + (k + 1) / 2.
TEST(Whs, OneToTwentyRoundsFollowTheTable) {
    const long long want[21] = {-1,  -1,  -1,  90,  100, 110, 105, 115, 115, 120, 120,
                                120, 125, 125, 125, 130, 130, 135, 135, 140, 145};
    for (int n = 1; n <= 20; ++n) {
        std::vector<float> d;
        for (int i = n; i >= 1; --i) d.push_back(10.0f + static_cast<float>(i));
        EXPECT_EQ(indexOf(d), want[n]) << n << " rounds";
    }
}

// A player's rounds posted as score entry posts them, under one method.
struct Poster {
    PlayerRecord p = blankPlayerRecord();
    CourseRecord c = course();
    HandicapMethod method = HandicapMethod::Whs;
    WhsPlayerLog log;
    int pcc = 0;
    PostOutcome save(const std::array<std::int16_t, 18>& h, Date d, double totalAlone = 0) {
        const PlayerRecord before = p;
        p.HoleScores = h;
        long long gross = 0;
        for (auto s : h) gross += s;
        p.GrossTotal = totalAlone > 0 ? totalAlone : static_cast<double>(gross);
        const PostOutcome out = postRound(p, before, c, method, d, &log, pcc);
        clearCurrentRound(p);
        return out;
    }
};

TEST(WhsPosting, HolesAreCappedAtNetDoubleBogeyOncePlayedToAnIndex) {
    Poster t;
    std::array<std::int16_t, 18> ten = allOf(5);
    ten[0] = 10;  // par 4, stroke index 1
    // No index yet: par + 5, so the 10 counts 9.
    ASSERT_EQ(t.save(ten, Date{2026, 5, 1}), PostOutcome::Posted);
    EXPECT_EQ(t.p.RoundScores[0], 94);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 20.7f);  // 225 x 113 / 123 = 20.67
    EXPECT_EQ(t.p.HandicapIndex, 0.0f);                 // one round: no index yet
    t.save(allOf(5), Date{2026, 5, 2});
    EXPECT_EQ(t.p.HandicapIndex, 0.0f);
    // The third round makes the first index: the lowest 17.0 less 2.0.
    t.save(allOf(5), Date{2026, 5, 3});
    EXPECT_FLOAT_EQ(t.p.HandicapIndex, 15.0f);
    EXPECT_EQ(t.p.CourseHandicap, 16);  // 15.0 x 123 / 113 + (71.5 - 72) = 15.83
    // Now net double bogey: par 4 + 2 + the one stroke course handicap 16 gets on index 1.
    t.save(ten, Date{2026, 5, 4});
    EXPECT_EQ(t.p.RoundScores[0], 92);
    // A total entered alone is posted as entered, on the whole course.
    t.save({}, Date{2026, 5, 5}, 88);
    EXPECT_EQ(t.p.RoundScores[0], 88);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 15.2f);  // 165 x 113 / 123 = 15.16
    EXPECT_EQ(t.p.GamesPlayed, 5);
}

TEST(WhsPosting, TheGameDaysPlayingConditionsComeOffTheDifferential) {
    Poster t;
    t.pcc = 1;
    t.save(allOf(5), Date{2026, 5, 1});
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 16.1f);
}

TEST(WhsPosting, ALoneNineWaitsAndTheNextNineCompletesThePair) {
    Poster t;
    EXPECT_EQ(t.save(allOf(5, 9), Date{2026, 5, 1}), PostOutcome::Waiting);
    EXPECT_EQ(t.p.RoundScores[0], 0);
    EXPECT_EQ(t.p.GamesPlayed, 0);
    ASSERT_TRUE(waitingNine(t.p));
    EXPECT_EQ(waitingNine(t.p)->score, 45);
    std::array<std::int16_t, 18> back{};
    for (std::size_t i = 9; i < 18; ++i) back[i] = 6;
    EXPECT_EQ(t.save(back, Date{2026, 5, 8}), PostOutcome::Posted);
    // 45 + 54 on 35.5 + 36.0, the slopes' average 123: (99 - 71.5) x 113 / 123 = 25.26.
    EXPECT_EQ(t.p.RoundScores[0], 99);
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 25.3f);
    EXPECT_EQ(t.p.RoundDates[0].trimmed(), "05-08-26");  // the day the pair was made
    EXPECT_EQ(t.p.GamesPlayed, 1);
    EXPECT_FALSE(waitingNine(t.p));
}

TEST(WhsPosting, AnExceptionalScoreTakesOffEveryHeldDifferential) {
    Poster t;
    for (int d = 1; d <= 5; ++d) t.save(allOf(5), Date{2026, 5, d});
    ASSERT_FLOAT_EQ(t.p.HandicapIndex, 17.0f);
    // 80: a differential of 7.81, 9.19 below the index before it: 1.0 off all six.
    std::array<std::int16_t, 18> h = allOf(4);
    for (std::size_t i = 0; i < 8; ++i) h[i] = 5;
    t.save(h, Date{2026, 5, 6});
    ASSERT_EQ(t.log.reductions.size(), 1u);
    EXPECT_EQ(t.log.reductions[0], (WhsReduction{"05-06-26", 80, 10}));
    // The lowest two, 6.8 and 16.0, average 11.4, less 1.0; without the reduction 11.4.
    EXPECT_FLOAT_EQ(t.p.HandicapIndex, 10.4f);
    EXPECT_EQ(whsIndexOf(t.p, nullptr, Date{2026, 5, 6}).indexTenths(), 114);
    // The stored differentials stay as posted: the reduction lives in the log.
    EXPECT_FLOAT_EQ(t.p.RoundDifferentials[0], 7.8f);

    const IndexExplanation e = explainIndex(t.p, HandicapMethod::Whs, &t.log, Date{2026, 5, 6});
    EXPECT_EQ(e.countingSlots, (std::vector<int>{1, 2}));
    ASSERT_GE(e.details.size(), 2u);
    EXPECT_EQ(plainLine(e.details[0]),
              "Table row: 6 differentials, lowest 2 averaged, adjustment -1.0 = 10.4");
    EXPECT_EQ(plainLine(e.details[1]),
              "Exceptional score 80 on 05-06-26: -1.0 on it and every older differential");

    // Removing the exceptional round takes its reduction with it.
    ASSERT_EQ(editRound(t.p, 1, 0, 0, t.c, HandicapMethod::Whs, &t.log, Date{2026, 5, 7}),
              EditOutcome::Removed);
    EXPECT_FLOAT_EQ(t.p.HandicapIndex, 17.0f);
}

TEST(WhsCaps, TheLowIndexOfTheLastYearHoldsARiseBack) {
    const PlayerRecord p = withDifferentials(std::vector<float>(20, 20.0f));
    WhsPlayerLog log;
    log.indexes.push_back({Date{2025, 5, 1}, 50});  // more than 365 days before: not a low
    log.indexes.push_back({Date{2026, 2, 20}, 120});
    log.indexes.push_back({Date{2026, 3, 1}, 140});
    // The day's own figure, as posting logs it: never its own low.
    log.indexes.push_back({Date{2026, 6, 1}, 170});
    const WhsIndex w = whsIndexOf(p, &log, Date{2026, 6, 1});
    ASSERT_TRUE(w.low);
    EXPECT_EQ(w.low->tenths, 120);
    EXPECT_EQ(w.tableTenths, 200);
    // 8.0 above the low: 3.0 + 2.5 is 5.5, held at 5.0.
    EXPECT_EQ(w.caps.softTenths, 25);
    EXPECT_EQ(w.caps.hardTenths, 5);
    EXPECT_EQ(w.indexTenths(), 170);
    // Explained later, as of the day it was worked out.
    const IndexExplanation e = explainIndex(p, HandicapMethod::Whs, &log, Date{2026, 6, 10});
    EXPECT_EQ(
        e.details.back(),
        "Low index 12.0 on 02-20-26; soft cap took 2.5 off 20.0; hard cap took 0.5 more (at most 5.0 above "
        "the low)");

    // Nineteen differentials: no caps yet.
    EXPECT_EQ(
        whsIndexOf(withDifferentials(std::vector<float>(19, 20.0f)), &log, Date{2026, 6, 1}).indexTenths(),
        200);
    // A year later the low has run out.
    EXPECT_EQ(whsIndexOf(p, &log, Date{2027, 3, 2}).indexTenths(), 200);
}

TEST(WhsCaps, PostingLogsEveryIndexIssued) {
    Poster t;
    for (int d = 1; d <= 2; ++d) t.save(allOf(5), Date{2026, 4, d});
    EXPECT_TRUE(t.log.indexes.empty());  // no index yet
    t.save(allOf(5), Date{2026, 4, 3});
    ASSERT_EQ(t.log.indexes.size(), 1u);
    EXPECT_EQ(t.log.indexes[0].tenths, 150);
    // A second round the same day replaces the day's figure.
    t.save(allOf(5), Date{2026, 4, 3});
    ASSERT_EQ(t.log.indexes.size(), 1u);
    EXPECT_EQ(t.log.indexes[0].tenths, 160);
}

// Switching method rewrites no round: each method reads the same history its own way, and
// switching back gives the figures the method gave before.
TEST(WhsSwitch, EveryMethodReadsTheSameStoredRounds) {
    Poster usga;
    usga.method = HandicapMethod::Usga;
    const int scores[] = {5, 6, 5, 4, 6, 5, 5};
    for (int d = 0; d < 7; ++d) usga.save(allOf(scores[d]), Date{2026, 5, d + 1});
    const PlayerRecord asUsga = usga.p;

    // Through the file: what one method stored, the others read.
    const Bytes bytes = encode(asUsga);
    PlayerRecord p = decodePlayer(bytes.data(), bytes.size());
    updateAfterEdit(p, usga.c, HandicapMethod::Whs);
    EXPECT_EQ(p.RoundScores, asUsga.RoundScores);
    EXPECT_EQ(p.RoundDifferentials, asUsga.RoundDifferentials);
    // WHS: 7 differentials, the lowest two (0.5 and 17.0) averaged, 8.75 a half up.
    EXPECT_FLOAT_EQ(p.HandicapIndex, 8.8f);
    EXPECT_EQ(p.CourseHandicap, 9);  // 8.8 x 123 / 113 - 0.5 = 9.08

    updateAfterEdit(p, usga.c, HandicapMethod::Rcga);
    updateAfterEdit(p, usga.c, HandicapMethod::Usga);
    EXPECT_EQ(p.HandicapIndex, asUsga.HandicapIndex);
    EXPECT_EQ(p.CourseHandicap, asUsga.CourseHandicap);
    EXPECT_EQ(p.RoundScores, asUsga.RoundScores);

    // And the other way: rounds posted under WHS read by USGA are that method's index.
    Poster whs;
    for (int d = 0; d < 7; ++d) whs.save(allOf(scores[d]), Date{2026, 5, d + 1});
    PlayerRecord back = whs.p;
    updateAfterEdit(back, whs.c, HandicapMethod::Usga);
    EXPECT_EQ(back.RoundDifferentials, whs.p.RoundDifferentials);
    EXPECT_EQ(back.HandicapIndex,
              static_cast<float>(static_cast<double>(selectDifferentials(back).indexTenths()) / 10));
}

TEST(WhsSidecar, WhatIsWrittenReadsBackAndOtherBytesAreRefused) {
    WhsLogs logs;
    logs["ADAMS"].indexes = {{Date{2026, 5, 1}, 132}, {Date{2026, 5, 8}, -12}};
    logs["ADAMS"].reductions = {{"05-08-26", 78, 20}};
    logs["BROWN"].indexes = {{Date{2026, 5, 1}, 540}};
    const std::vector<std::uint8_t> bytes = encodeWhsSidecar(logs);
    EXPECT_EQ(decodeWhsSidecar(bytes), logs);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 48), "Parvane WHS index history of a competition file\n");

    const std::string other = "Some other program's notes\nPlayer X\n";
    EXPECT_FALSE(decodeWhsSidecar({other.begin(), other.end()}));
    // Lines that cannot be figures are passed over, never taken for one.
    const std::string damaged =
        "Parvane WHS index history of a competition file\nIndex 2026-05-01 5\nPlayer A\n"
        "Index 2026-13-01 5\nIndex 2026-05-01 99999\nReduction 05-01-26 80 15\n"
        "Index 2026-05-02 44\n";
    const auto read = decodeWhsSidecar({damaged.begin(), damaged.end()});
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->at("A").indexes, (std::vector<WhsIndexEntry>{{Date{2026, 5, 2}, 44}}));
    EXPECT_TRUE(read->at("A").reductions.empty());
}

// Through score entry's save and the backup: the log sits beside the file and goes with it.
TEST(WhsSidecar, SavedBesideTheFileAndCarriedByBackupAndRestore) {
    test::LeagueFile l;
    TempFolder& work = l.folder;
    TempFolder stick;
    Session& s = l.session;
    s.settings.CalculateHandicaps.set("Y");
    LeagueSettings league;
    league.Whs = true;
    writeLeagueSettings(s.settings, league);
    ASSERT_TRUE(s.writeSettings());
    l.setCourse(course());
    PlayerRecord named = blankPlayerRecord();
    named.PlayerName.set("ADAMS");
    l.append(named);
    s.countPlayers();
    for (int d = 1; d <= 20; ++d) {
        RoundEntry e;
        e.holes = allOf(d % 2 == 0 ? 5 : 6);
        e.gross = d % 2 == 0 ? 90 : 108;
        ASSERT_EQ(saveRound(s, 1, e).result, RoundSave::Saved);
        // Each round a game of its own: cleared before the next.
        ASSERT_TRUE(clearRound(s, 1));
    }
    const auto logs = readWhsSidecar(work / "LEAGUE.REC");
    ASSERT_TRUE(logs);
    ASSERT_EQ(logs->count("ADAMS"), 1u);
    EXPECT_EQ(logs->at("ADAMS").indexes.size(), 1u);  // all on one day: the day's figure

    auto fail = [](CopyFailure, const CopyStep&) { return false; };
    ASSERT_EQ(runBackup(s, BackupMode::Save, stick.path(), fail).outcome, BackupOutcome::Done);
    EXPECT_EQ(readWhsSidecar(stick / "LEAGUE.REC"), logs);
    std::filesystem::remove(work / "LEAGUE.REC.whs");
    RestoreRequest all;
    all.newer = [](const std::vector<std::string>&) { return NewerAnswer::Replace; };
    ASSERT_EQ(runBackup(s, BackupMode::Restore, stick.path(), fail, all).outcome, BackupOutcome::Done);
    EXPECT_EQ(readWhsSidecar(work / "LEAGUE.REC"), logs);

    // The round and its log are one change: a log that cannot be written keeps the round out
    // too, on a save and on a review edit, and the file holds what it held.
    {
        const auto file = work.bytes("LEAGUE.REC");
        fileops::FaultScope denied(l.files, fileops::Fault::denied(work / "LEAGUE.REC.whs"));
        RoundEntry e;
        e.holes = allOf(4);
        e.gross = 72;
        const auto saved = saveRound(s, 1, e);
        EXPECT_EQ(saved.result, RoundSave::WriteFailed);
        EXPECT_EQ(work.bytes("LEAGUE.REC"), file);
        bool logNotStored = false;
        EXPECT_EQ(editStoredRound(s, 1, 2, 60, 0, &logNotStored), EditOutcome::NotStored);
        EXPECT_EQ(work.bytes("LEAGUE.REC"), file);
    }
    EXPECT_EQ(readWhsSidecar(work / "LEAGUE.REC"), logs);

    // A log that cannot be read is not written over, and the save says the round went
    // without it.
    ASSERT_TRUE(l.files.writeWholeFile(work / "LEAGUE.REC.whs", std::vector<std::uint8_t>{'x', '\n'}));
    RoundEntry e;
    e.holes = allOf(5);
    e.gross = 90;
    const auto saved = saveRound(s, 1, e);
    EXPECT_EQ(saved.result, RoundSave::Saved);
    EXPECT_TRUE(saved.whsLogNotStored);
    EXPECT_FALSE(readWhsSidecar(work / "LEAGUE.REC"));
}

}  // namespace
}  // namespace parvane
