#include "competition/season_update.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

// Stands for a damaged total. NaN passes through every addition, so one that reached a season
// total would spoil all later sums.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One finished round as Save leaves it: totals less a countback fraction, the result
// figures written by the engines, and a round in the history.
PlayerRecord playedRound(const char* name, double gross, double net) {
    // Fields not set below keep their blank values, and the tests depend on this: RollOver expects
    // the games beside the one it fills to read 0.
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.InPlay.set("Y");
    p.HoleScores.fill(5);
    p.NetHoleScores.fill(4);
    p.GrossTotal = gross;
    p.NetTotal = net;
    p.Putts = 31;
    p.FairwaysHit = 7;
    p.SandSaves = 1;
    p.GreensInRegulation = 6;
    p.CallawayNet = 71.52;
    p.HiddenHoleNet = 69.49;
    p.QuotaPointsGross = 24;
    p.QuotaPointsNet = 33;
    // History and handicap are filled in only so that the whole-record comparison in the file test
    // can show that a roll-over leaves them alone.
    p.RoundScores[0] = 85;
    p.RoundDifferentials[0] = 12.5f;
    p.HandicapIndex = 11.2f;
    return p;
}

struct RollCase {
    const char* what;
    double gross, net;
    double seasonGross, seasonNet;
};

class RollOver : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollOver, RoundsTheTotalsIntoTheGame) {
    const RollCase& c = GetParam();
    PlayerRecord p = playedRound("A", c.gross, c.net);
    p.SeasonGrossTotal = 100;
    p.SeasonNetTotal = 90;
    p.SeasonPuttsTotal = 30;
    addGameToSeason(p, 1, RoundFigures{72, 69, 24, 33});
    EXPECT_EQ(p.SeasonGross[1], c.seasonGross);
    EXPECT_EQ(p.SeasonNet[1], c.seasonNet);
    EXPECT_EQ(p.SeasonCallaway[1], 72);
    EXPECT_EQ(p.SeasonHiddenHole[1], 69);
    EXPECT_EQ(p.SeasonGrossTotal, 100 + c.seasonGross);
    EXPECT_EQ(p.SeasonNetTotal, 90 + c.seasonNet);
    EXPECT_EQ(p.SeasonPutts[1], 31);
    EXPECT_EQ(p.SeasonPuttsTotal, 61);
    EXPECT_EQ(p.SeasonQuotaGross[1], 24);
    EXPECT_EQ(p.SeasonQuotaNet[1], 33);
    EXPECT_EQ(p.SeasonGross[0], 0);
    EXPECT_EQ(p.SeasonGross[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RollOver,
                         ::testing::Values(RollCase{"countback_taken_off", 84.93, 72.9991, 85, 73},
                                           RollCase{"halves_go_to_even", 84.5, 73.5, 84, 74},
                                           RollCase{"no_round", 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(RollOverBadData, SixteenBitTotalsClampAndNothingOutsideTheSeasonIsTouched) {
    PlayerRecord p = playedRound("A", 80, 70);
    p.Putts = 30000;
    p.SeasonPuttsTotal = 30000;
    p.QuotaPointsNet = -30000;
    p.SeasonQuotaNetTotal = -30000;
    p.SeasonGrossTotal = kNaN;
    p.GrossTotal = kNaN;
    p.NetTotal = 1e300;
    addGameToSeason(p, 25, RoundFigures{0, 0, 0, -30000});
    EXPECT_EQ(p.SeasonGross[25], 0);
    EXPECT_TRUE(std::isfinite(p.SeasonNet[25]));
    EXPECT_EQ(p.SeasonPuttsTotal, 32767);
    EXPECT_EQ(p.SeasonQuotaNetTotal, -32768);
    const PlayerRecord before = p;
    for (int k : {-1, 26, 1000}) addGameToSeason(p, k, RoundFigures{1, 1, 1, 1});
    EXPECT_EQ(encode(p), encode(before));
}

// A league file of three players with two games in the season, and a partial record after
// them that no rewrite may lose.
class SeasonFile : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_TRUE(s.OpenDataFiles().ok());
        s.settings.GamesInSeason = 2;
        s.settings.HiddenHoles = {1, 2, 0, 0, 0, 0};
        s.settings.HandicapMultiplier = 1.5f;
        ASSERT_TRUE(s.writeSettings());
        // Par 4 everywhere: the rounds of 5s are bogeys, their nets of 4 pars.
        CourseRecord course;
        course.CourseName.set("FLAT");
        course.Pars.fill(4);
        ASSERT_TRUE(s.coursesFile.write(1, course));
        s.CurrentCourseNumber = 1;
        RecordFile<PlayerRecord> file;
        ASSERT_TRUE(file.open(folder / "League.rec"));
        for (PlayerRecord p :
             {playedRound("ANN", 84.93, 72.4991), playedRound("BOB", 90.9, 70.49), blankPlayerRecord()}) {
            p.SeasonGross[0] = 88;
            p.SeasonGross[1] = 86;
            p.SeasonGrossTotal = 174;
            p.SeasonPutts[0] = 30;
            p.SeasonPuttsTotal = 30;
            ASSERT_TRUE(file.append(p));
        }
        file.close();
        auto bytes = folder.bytes("League.rec");
        bytes.insert(bytes.end(), {1, 2, 3, 4, 5});
        folder.write("League.rec", bytes);
        s.CompetitionPath = "LEAGUE.REC";  // found without regard to case
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
    }
    PlayerRecord onFile(int n) {
        RecordFile<PlayerRecord> file;
        PlayerRecord p;
        EXPECT_TRUE(file.open(folder / "League.rec"));
        EXPECT_TRUE(file.read(n, p));
        return p;
    }
    std::int16_t gamesOnFile() {
        RecordFile<SettingsRecord> file;
        SettingsRecord r;
        EXPECT_TRUE(file.open(folder / "Settings.fpl"));
        EXPECT_TRUE(file.read(1, r));
        return r.GamesInSeason;
    }
    int filesInFolder() {
        int n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path())) ++n;
        return n;
    }

    test::TempFolder folder;
    fileops::FailingFileOps files;
    Session s{folder.path(), systemClock(), files};
};

TEST_F(SeasonFile, UpdateAndClearGiveEachPlayerTheGameThenEmptyTheRound) {
    const PlayerRecord ann = onFile(1);
    EXPECT_EQ(updateSeason(s, {.clearScores = true, .updateSeason = true}), SeasonOutcome::Done);

    PlayerRecord want = ann;
    want.SeasonGross[2] = 85;
    want.SeasonGrossTotal = 259;
    want.SeasonNet[2] = 72;
    want.SeasonNetTotal = 72;
    want.SeasonPutts[2] = 31;
    want.SeasonPuttsTotal = 61;
    // The figures are worked out from the holes, not taken from whatever result ran last:
    // Callaway 90 less the two worst holes and 2 is 78; Hidden Hole 84.93 less 1.5 x 2
    // over par is 82; quota points one a bogey (18) gross and two a par (36) net.
    want.SeasonCallaway[2] = 78;
    want.SeasonCallawayTotal = 78;
    want.SeasonHiddenHole[2] = 82;
    want.SeasonHiddenHoleTotal = 82;
    want.SeasonQuotaGross[2] = 18;
    want.SeasonQuotaGrossTotal = 18;
    want.SeasonQuotaNet[2] = 36;
    want.SeasonQuotaNetTotal = 36;
    want.HoleScores.fill(0);
    want.NetHoleScores.fill(0);
    want.GrossTotal = 0;
    want.NetTotal = 0;
    // The round's statistics go with it; the history keeps its own copy.
    want.Putts = 0;
    want.FairwaysHit = 0;
    want.SandSaves = 0;
    want.GreensInRegulation = 0;
    EXPECT_EQ(onFile(1), want);  // history, handicap and engine figures kept
    EXPECT_EQ(onFile(2).SeasonGross[2], 91);
    EXPECT_EQ(onFile(2).SeasonNet[2], 70);
    EXPECT_EQ(onFile(3).SeasonGross[2], 0);  // a player without a round gets a game of zeros
    EXPECT_EQ(onFile(3).SeasonGrossTotal, 174);
    EXPECT_EQ(gamesOnFile(), 3);
    EXPECT_EQ(s.settings.GamesInSeason, 3);
    const auto bytes = folder.bytes("League.rec");
    ASSERT_EQ(bytes.size(), 3 * PlayerRecord::Length + 5);
    EXPECT_EQ(bytes.back(), 5);
    EXPECT_EQ(filesInFolder(), 4);  // the night kept, and no work file left behind
    // The channel is open on the new file and takes the next day's rounds.
    EXPECT_EQ(s.countPlayers(), 3);
    PlayerRecord p;
    ASSERT_TRUE(s.competitionFile.read(2, p));
    EXPECT_EQ(p.GrossTotal, 0);
}

TEST_F(SeasonFile, ClearScoresAloneKeepsTheSeasonAndItsCount) {
    SeasonSummary done;
    EXPECT_EQ(updateSeason(s, {.clearScores = true}, &done), SeasonOutcome::Done);
    const PlayerRecord p = onFile(1);
    EXPECT_EQ(p.GrossTotal, 0);
    EXPECT_EQ(p.SeasonGrossTotal, 174);
    EXPECT_EQ(p.RoundScores[0], 85);
    // The cleared round's statistics are gone, so the next round is not saved with them.
    EXPECT_EQ((std::array<int, 4>{p.FairwaysHit, p.SandSaves, p.GreensInRegulation, p.Putts}),
              (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(gamesOnFile(), 2);
    EXPECT_EQ(done.roundsCleared, 2);
    EXPECT_EQ(done.game, 0);
}

TEST_F(SeasonFile, AGameNobodyPlayedIsRefused) {
    ASSERT_EQ(updateSeason(s, {.clearScores = true}), SeasonOutcome::Done);
    const auto before = folder.bytes("League.rec");
    for (SeasonActions a :
         {SeasonActions{.updateSeason = true}, SeasonActions{.clearScores = true, .updateSeason = true}}) {
        EXPECT_EQ(updateSeason(s, a), SeasonOutcome::NoRounds);
        EXPECT_EQ(folder.bytes("League.rec"), before);
        EXPECT_EQ(gamesOnFile(), 2);
    }
}

TEST_F(SeasonFile, RoundsAlreadyAddedAreAddedAgainOnlyWhenAskedFor) {
    SeasonSummary done;
    ASSERT_EQ(updateSeason(s, {.updateSeason = true}, &done), SeasonOutcome::Done);
    EXPECT_EQ(done.game, 3);
    EXPECT_EQ(done.playersAdded, 2);  // the record without a round gets a game of zeros, not counted
    EXPECT_EQ(rolledInGame(onFile(1)), 3);
    const auto once = folder.bytes("League.rec");

    SeasonSummary again;
    EXPECT_EQ(updateSeason(s, {.updateSeason = true}, &again), SeasonOutcome::AlreadyAdded);
    EXPECT_EQ(again.alreadyAddedGame, 3);
    EXPECT_EQ(again.alreadyAddedPlayers, 2);
    EXPECT_EQ(folder.bytes("League.rec"), once);
    EXPECT_EQ(gamesOnFile(), 3);

    ASSERT_EQ(updateSeason(s, {.updateSeason = true, .addAgain = true}, &again), SeasonOutcome::Done);
    EXPECT_EQ(again.game, 4);
    EXPECT_EQ(onFile(1).SeasonGross[3], 85);
    EXPECT_EQ(rolledInGame(onFile(1)), 4);
}

TEST_F(SeasonFile, ARoundChangedClearedOrOfAClearedSeasonIsNoLongerAdded) {
    struct Case {
        const char* what;
        std::function<void()> after;
        int stillAdded;  // players whose round counts as added already
    };
    const Case cases[] = {
        {"one round entered anew",
         [&] {
             PlayerRecord p = onFile(2);
             p.HoleScores[17] = 6;
             p.GrossTotal += 1;
             ASSERT_TRUE(s.competitionFile.write(2, p));
         },
         1},
        {"the season cleared",
         [&] { ASSERT_EQ(updateSeason(s, {.clearSeason = true}), SeasonOutcome::Done); }, 0},
        {"the scores cleared and entered again, the same",
         [&] {
             const PlayerRecord p = onFile(1);
             ASSERT_EQ(updateSeason(s, {.clearScores = true}), SeasonOutcome::Done);
             PlayerRecord q = onFile(1);
             q.HoleScores = p.HoleScores;
             q.GrossTotal = p.GrossTotal;
             ASSERT_TRUE(s.competitionFile.write(1, q));
         },
         0},
    };
    const auto start = folder.bytes("League.rec");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("League.rec", start);
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
        s.settings.GamesInSeason = 2;
        ASSERT_TRUE(s.writeSettings());
        ASSERT_EQ(updateSeason(s, {.updateSeason = true}), SeasonOutcome::Done);
        c.after();
        SeasonSummary d;
        const SeasonOutcome o = updateSeason(s, {.updateSeason = true}, &d);
        EXPECT_EQ(d.alreadyAddedPlayers, c.stillAdded);
        EXPECT_EQ(o, c.stillAdded > 0 ? SeasonOutcome::AlreadyAdded : SeasonOutcome::Done);
    }
}

TEST(RoundFiguresOf, EachFormatFromTheHolesAndNothingForARoundItDoesNotCount) {
    SettingsRecord settings;
    settings.HiddenHoles = {3, 0, 0, 0, 0, 0};
    settings.HandicapMultiplier = 2;
    std::array<std::int16_t, 18> pars;
    pars.fill(4);
    pars[2] = 3;
    PlayerRecord p = playedRound("A", 89.98, 71.97);  // 5s everywhere, nets of 4
    p.HoleScores[2] = 2;                              // a 2 on the par 3 with two strokes received nets 0
    p.NetHoleScores[2] = 0;
    p.GrossTotal = 87.98;
    struct Case {
        const char* what;
        std::function<void(PlayerRecord&)> change;
        RoundFigures want;
    };
    const Case cases[] = {
        // Callaway: 87 less the worst two holes (5, 5) plus 1 = 78; Hidden Hole: the 2 is
        // under par, so no handicap; quota gross 17 bogeys and a birdie, net 17 pars and
        // a net double eagle (0 on a par 3).
        {"a round of holes", [](PlayerRecord&) {}, {78, 88, 17 * 1 + 3, 17 * 2 + 5}},
        {"a total alone",
         [](PlayerRecord& r) {
             r.HoleScores.fill(0);
             r.NetHoleScores.fill(0);
         },
         {}},
        {"not in play", [](PlayerRecord& r) { r.InPlay.set("N"); }, {}},
        {"no round", [](PlayerRecord& r) { r.GrossTotal = 0; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRecord r = p;
        c.change(r);
        const RoundFigures f = roundFigures(r, pars, settings);
        EXPECT_EQ(f.callaway, c.want.callaway);
        EXPECT_EQ(f.hiddenHole, c.want.hiddenHole);
        EXPECT_EQ(f.quotaGross, c.want.quotaGross);
        EXPECT_EQ(f.quotaNet, c.want.quotaNet);
    }
}

TEST_F(SeasonFile, ClearingTheSeasonWinsOverUpdatingIt) {
    EXPECT_EQ(updateSeason(s, {.clearScores = true, .updateSeason = true, .clearSeason = true}),
              SeasonOutcome::Done);
    // Had the round been added after the clear, BOB's game would show 91 here and the count would
    // be 1; all 26 games and the count must be 0.
    const PlayerRecord p = onFile(2);
    EXPECT_EQ(p.GrossTotal, 0);
    EXPECT_EQ(p.SeasonGross, (std::array<double, 26>{}));
    EXPECT_EQ(p.SeasonGrossTotal, 0);
    EXPECT_EQ(p.SeasonPutts, (std::array<std::int16_t, 26>{}));
    EXPECT_EQ(p.SeasonPuttsTotal, 0);
    EXPECT_EQ(gamesOnFile(), 0);
}

TEST_F(SeasonFile, AGameCountOutOfRangeChangesNothing) {
    const auto before = folder.bytes("League.rec");
    // A count is also the index of the next game. 0 to 25 fit the array, so 26 and above mean a
    // full season, while a negative count can only be damage and has its own outcome.
    for (std::int16_t games : {26, 30, -1, -32768}) {
        SCOPED_TRACE(games);
        s.settings.GamesInSeason = games;
        ASSERT_TRUE(s.writeSettings());
        s.settings.GamesInSeason = 0;  // the count on file is the one that holds
        EXPECT_EQ(updateSeason(s, {.clearScores = true, .updateSeason = true}),
                  games >= 26 ? SeasonOutcome::SeasonFull : SeasonOutcome::BadGameCount);
        EXPECT_EQ(folder.bytes("League.rec"), before);
        EXPECT_EQ(gamesOnFile(), games);
    }
    // Clearing the season is how a damaged count is put right.
    EXPECT_EQ(updateSeason(s, {.clearScores = true, .clearSeason = true}), SeasonOutcome::Done);
    EXPECT_EQ(gamesOnFile(), 0);
}

TEST_F(SeasonFile, AWriteThatFailsPartWayLeavesTheFileAndTheCount) {
    const auto before = folder.bytes("League.rec");
    // Files may not grow past two records while the update runs, so the new file is cut
    // off after the second player.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. An ordinary process cannot raise a lowered hard limit again,
    // so the old value could not be restored. With SIGXFSZ ignored, a write past the limit returns
    // an error instead of ending the process.
    rlimit tight = old;
    tight.rlim_cur = PlayerRecord::Length * 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const SeasonOutcome outcome = updateSeason(s, {.clearScores = true, .updateSeason = true});
    // The limit holds for the whole process, so it is lifted before any check can write output of
    // its own.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(outcome, SeasonOutcome::WriteFailed);
    EXPECT_EQ(folder.bytes("League.rec"), before);
    EXPECT_EQ(gamesOnFile(), 2);
    EXPECT_EQ(filesInFolder(), 3);
    EXPECT_EQ(s.countPlayers(), 3);
}

// The message blames the file that failed: a competition file that cannot take its new
// content by a rename is the competition file's failure, not Settings.fpl's.
TEST_F(SeasonFile, ACompetitionFileNotRenamedIsNotBlamedOnTheSettings) {
    const auto before = folder.bytes("League.rec");
    SeasonOutcome outcome;
    {
        // Renames: the intent, the intent marked committed, then the competition file (the
        // first file of the change).
        fileops::FaultScope armed(files, fileops::Fault::failNth(fileops::Op::Rename, 3));
        outcome = updateSeason(s, {.clearScores = true, .updateSeason = true});
    }
    EXPECT_EQ(outcome, SeasonOutcome::WriteFailed);
    EXPECT_EQ(folder.bytes("League.rec"), before);
    EXPECT_EQ(gamesOnFile(), 2);
}

TEST_F(SeasonFile, ACountThatCannotBeStoredPutsTheOldFileBack) {
    const auto before = folder.bytes("League.rec");
    // A settings channel whose writes always fail (the device is full); it reads as empty.
    ASSERT_TRUE(s.settingsFile.open("/dev/full"));
    // The empty settings read as a count of 0, which is in range, so the update gets as far as
    // storing the new count before it fails. By then the league file has been replaced and has to
    // be put back.
    EXPECT_EQ(updateSeason(s, {.clearScores = true, .updateSeason = true}), SeasonOutcome::SettingsFailed);
    EXPECT_EQ(folder.bytes("League.rec"), before);
    // The count in memory must not run ahead to 1 when storing it failed.
    EXPECT_EQ(s.settings.GamesInSeason, 0);
    EXPECT_EQ(s.countPlayers(), 3);
    // Clearing scores alone stores no count, so it still works.
    EXPECT_EQ(updateSeason(s, {.clearScores = true}), SeasonOutcome::Done);
    EXPECT_EQ(onFile(1).GrossTotal, 0);
}

// The largest league a setting allows, 240 players, over three game days: each day every
// player who played gets his own gross as the next game, one who missed the day a game of
// zeros, the order of the file is kept, and the day costs the file operations a league of
// three costs (one commit of each file, whatever the size).
TEST(SeasonOfTheLargestLeague, EveryPlayersRoundGoesIntoHisOwnGameEachDay) {
    constexpr int kPlayers = 240;
    constexpr int kDays = 3;
    const auto grossOf = [](int i, int day) { return 70 + (i * 7 + day) % 30; };
    const auto plays = [](int i, int day) { return (i + day) % 7 != 0; };
    const auto seasonOfDays = [&](int players) {
        test::TempFolder folder;
        fileops::FailingFileOps files;
        Session s{folder.path(), systemClock(), files};
        EXPECT_TRUE(s.OpenDataFiles().ok());
        CourseRecord course;
        course.CourseName.set("FLAT");
        course.Pars.fill(4);
        EXPECT_TRUE(s.coursesFile.write(1, course));
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "BIG.REC";
        EXPECT_TRUE(s.openCompetition(s.CompetitionPath));
        std::vector<int> opsPerDay;
        for (int day = 1; day <= kDays; ++day) {
            std::vector<PlayerRecord> records;
            EXPECT_TRUE(s.competitionFile.readAll(records));
            records.resize(static_cast<std::size_t>(players), blankPlayerRecord());
            int playing = 0;
            for (int i = 1; i <= players; ++i) {
                PlayerRecord& p = records[static_cast<std::size_t>(i - 1)];
                const std::string name = "PLAYER " + std::to_string(i);
                if (plays(i, day)) {
                    const PlayerRecord round =
                        playedRound(name.c_str(), grossOf(i, day), grossOf(i, day) - 10);
                    p.HoleScores = round.HoleScores;
                    p.GrossTotal = round.GrossTotal;
                    p.NetTotal = round.NetTotal;
                    ++playing;
                }
                p.PlayerName.set(name);
                p.InPlay.set("Y");
            }
            EXPECT_TRUE(s.competitionFile.replaceAll(records));
            SeasonSummary done;
            SeasonOutcome outcome{};
            opsPerDay.push_back(fileops::countOperations(files, [&] {
                                    outcome =
                                        updateSeason(s, {.clearScores = true, .updateSeason = true}, &done);
                                }).total());
            EXPECT_EQ(outcome, SeasonOutcome::Done);
            EXPECT_EQ(done.game, day);
            EXPECT_EQ(done.playersAdded, playing);
            EXPECT_EQ(done.roundsCleared, playing);
            EXPECT_EQ(s.settings.GamesInSeason, day);
            EXPECT_EQ(s.countPlayers(), players);
        }
        std::vector<PlayerRecord> season;
        EXPECT_TRUE(s.competitionFile.readAll(season));
        EXPECT_EQ(folder.bytes("BIG.REC").size(), static_cast<std::size_t>(players) * PlayerRecord::Length);
        return std::make_pair(season, opsPerDay);
    };

    const auto [season, ops] = seasonOfDays(kPlayers);
    ASSERT_EQ(season.size(), static_cast<std::size_t>(kPlayers));
    for (int i = 1; i <= kPlayers; ++i) {
        SCOPED_TRACE(i);
        const PlayerRecord& p = season[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(p.PlayerName.trimmed(), "PLAYER " + std::to_string(i));
        double total = 0;
        for (int day = 1; day <= kDays; ++day) {
            const double gross = plays(i, day) ? grossOf(i, day) : 0;
            EXPECT_EQ(p.SeasonGross[static_cast<std::size_t>(day - 1)], gross) << "day " << day;
            total += gross;
        }
        EXPECT_EQ(p.SeasonGross[kDays], 0);
        EXPECT_EQ(p.SeasonGrossTotal, total);
        EXPECT_EQ(p.GrossTotal, 0);
    }
    EXPECT_EQ(ops, seasonOfDays(3).second);
}

TEST_F(SeasonFile, NoReadableFileChangesNothing) {
    s.CompetitionPath = "GONE.REC";
    EXPECT_EQ(updateSeason(s, {.updateSeason = true}), SeasonOutcome::NoFile);
    EXPECT_EQ(gamesOnFile(), 2);
    // Opening a record file creates a missing one, as SetUp shows, so the update must not leave an
    // empty GONE.REC behind.
    EXPECT_FALSE(folder.exists("GONE.REC"));
}

}  // namespace
}  // namespace parvane
