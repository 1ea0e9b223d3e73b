// The nights Clear All Scores keeps: the file of a night read back as written (and as a later
// build may write it), the clear and the keeping as one change under every fault and crash, a
// night cleared twice kept once, the nights carried by backup and restore, a past night's
// results equal to the night's own, and the season checked against the kept cards.
#include "competition/night_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "competition/backup.h"
#include "competition/season_update.h"
#include "results/results_fixture.h"
#include "storage/league_texts.h"
#include "storage/session.h"
#include "support/fault_walk.h"

namespace parvane::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> nightFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".night") out.push_back(e.path());
    return out;
}

// Three cards of one group on OAK HILL, and a player who did not play.
struct Night : Competition {
    Night() {
        setCourse(kOakHillPars);
        add("ANNE", 1, allHoles(4), 10);
        add("BOB", 1, allHoles(5), 12);
        add("CARL", 1, holes({4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 4, 5}), 2);
        PlayerRecord absent = blankPlayerRecord();
        absent.PlayerName.set("DORA");
        append(absent);
    }
    SeasonOutcome clear(bool update = false) {
        SeasonActions a;
        a.clearScores = true;
        a.updateSeason = update;
        return updateSeason(s, a, &summary);
    }
    SeasonSummary summary;
};

TEST(NightFile, ReadsBackWhatWasWrittenAndWhatALaterBuildWrites) {
    Night n;
    const LeagueSnapshot today = n.s.snapshot();
    NightHeader h;
    h.date = Date{2027, 1, 5};
    h.competition = "THURSDAY.REC";
    h.courseNumber = 1;
    h.course = today.workingCourse();
    h.settings = today.settings;
    h.cards = 3;
    h.fingerprint = nightFingerprint(h.competition, 1, today.players);
    const auto bytes = encodeNight(h, today.players);

    const std::optional<PastNight> back = decodeNight(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->players, today.players);
    EXPECT_EQ(back->header.competition, "THURSDAY.REC");
    EXPECT_EQ(back->header.date.mmddyyyy(), "01-05-2027");
    EXPECT_EQ(back->header.course, h.course);
    EXPECT_EQ(back->header.settings, h.settings);
    EXPECT_EQ(back->header.cards, 3u);
    EXPECT_EQ(back->header.records, 4u);
    EXPECT_EQ(back->header.fingerprint, h.fingerprint);
    EXPECT_EQ(nightFileName(h).substr(0, 20), "THURSDAY 2027-01-05 ");

    // A later build that adds to the header says so in its length; the records follow it.
    auto later = bytes;
    const std::size_t header = bytes.size() - 4 * PlayerRecord::Length;
    later.insert(later.begin() + static_cast<std::ptrdiff_t>(header), 10, 0xAB);
    later[8] = 2;
    later[10] = static_cast<std::uint8_t>((header + 10) & 0xFF);
    later[11] = static_cast<std::uint8_t>((header + 10) >> 8);
    const std::optional<PastNight> newer = decodeNight(later);
    ASSERT_TRUE(newer);
    EXPECT_EQ(newer->players, today.players);
    EXPECT_EQ(newer->header.version, 2);

    // Damaged files are no nights.
    auto cut = bytes;
    cut.pop_back();
    EXPECT_FALSE(decodeNight(cut));
    auto other = bytes;
    other[0] = 'X';
    EXPECT_FALSE(decodeNight(other));
    EXPECT_FALSE(decodeNight(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 100)));
}

TEST(KeptNight, TheClearKeepsEveryCardAsItWasAndListsIt) {
    Night n;
    const std::vector<PlayerRecord> before = n.s.snapshot().players;
    ASSERT_EQ(n.clear(true), SeasonOutcome::Done);
    EXPECT_FALSE(n.summary.nightKeptBefore);
    EXPECT_EQ(n.record(1).GrossTotal, 0);  // cleared

    const std::vector<KeptNight> listed = listNights(n.folder.path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path.filename().string(), n.summary.nightFile);
    EXPECT_EQ(listed[0].header.competition, "TEST.REC");
    EXPECT_EQ(listed[0].header.date.mmddyyyy(), "07-04-1999");
    EXPECT_EQ(listed[0].header.course.CourseName.trimmed(), "TEST COURSE");
    EXPECT_EQ(listed[0].header.cards, 3u);

    const std::optional<PastNight> night = readNight(listed[0].path);
    ASSERT_TRUE(night);
    ASSERT_EQ(night->players.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(night->players[i].HoleScores, before[i].HoleScores);
        EXPECT_EQ(night->players[i].GrossTotal, before[i].GrossTotal);
        EXPECT_EQ(night->players[i].CourseHandicap, before[i].CourseHandicap);
        // The card carries the game it became, for the season check.
        if (before[i].hasRound()) {
            EXPECT_EQ(rolledInGame(night->players[i]), 1);
        }
    }
}

TEST(KeptNight, ANightClearedTwiceIsKeptOnce) {
    Night n;
    const auto file = n.folder.bytes("TEST.REC");
    ASSERT_EQ(n.clear(), SeasonOutcome::Done);
    const std::string first = n.summary.nightFile;
    // The same cards back (a restore of the day before) and cleared again, a day later.
    n.s.closeAll();
    n.folder.write("TEST.REC", file);
    ASSERT_TRUE(reopenAfterCopy(n.s));
    n.clock.set(Date{1999, 7, 5});
    ASSERT_EQ(n.clear(), SeasonOutcome::Done);
    EXPECT_TRUE(n.summary.nightKeptBefore);
    EXPECT_EQ(n.summary.nightFile, first);
    EXPECT_EQ(nightFiles(n.folder.path()).size(), 1u);

    // Other cards are another night, also on the same day.
    n.add("ANNE", 1, allHoles(5), 10);
    ASSERT_EQ(n.clear(), SeasonOutcome::Done);
    EXPECT_FALSE(n.summary.nightKeptBefore);
    EXPECT_EQ(nightFiles(n.folder.path()).size(), 2u);
    // A clear with no card keeps nothing.
    ASSERT_EQ(n.clear(), SeasonOutcome::Done);
    EXPECT_TRUE(n.summary.nightFile.empty());
    EXPECT_EQ(nightFiles(n.folder.path()).size(), 2u);
}

// The league of the walks, built afresh for each fault: LEAGUE.REC with three cards.
void buildLeague(const fs::path& folder) {
    FixedClock clock{Date{2027, 1, 5}};
    Session s(folder, clock);
    ASSERT_TRUE(s.OpenDataFiles().ok());
    CourseRecord c = courseOf("ASH", kOakHillPars);
    ASSERT_TRUE(s.coursesFile.append(c));
    RecordFile<PlayerRecord> f;
    ASSERT_TRUE(f.open(folder / "LEAGUE.REC"));
    std::vector<PlayerRecord> records;
    for (int i = 1; i <= 3; ++i)
        records.push_back(savedRound(c, "PLAYER " + std::to_string(i), 1, allHoles(4 + i % 2), i));
    ASSERT_TRUE(f.replaceAll(records));
    s.closeAll();
}

bool clearLeague(const fs::path& folder, fileops::FileOps& files = fileops::realFileOps()) {
    FixedClock clock{Date{2027, 1, 5}};
    Session s(folder, clock, files);
    if (!s.OpenDataFiles().ok()) return false;
    s.CompetitionPath = "LEAGUE.REC";
    if (!s.openCompetition(s.CompetitionPath)) return false;
    s.CurrentCourseNumber = 1;
    if (CourseRecord c; !s.readCurrentCourse(c)) return false;
    SeasonActions a;
    a.clearScores = true;
    a.updateSeason = true;
    const bool done = updateSeason(s, a) == SeasonOutcome::Done;
    s.closeAll();
    return done;
}

// Cleared and kept together: after any fault the rounds are still in the file exactly when no
// night was kept, and a crash anywhere leaves both old or both new once the next start has
// looked.
TEST(KeptNight, NothingIsClearedThatIsNotKeptUnderEveryFaultAndCrash) {
    std::string nightName;
    {
        TempFolder once;
        buildLeague(once.path());
        ASSERT_TRUE(clearLeague(once.path()));
        ASSERT_EQ(nightFiles(once.path()).size(), 1u);
        nightName = nightFiles(once.path())[0].filename().string();
    }
    FaultWalk walk;
    walk.setUp = buildLeague;
    walk.action = [&](const fs::path& folder) { return clearLeague(folder, walk.files); };
    walk.primary = {"LEAGUE.REC", nightName, "Settings.fpl"};
    walk.check = [&](bool, const fs::path& folder) {
        const bool kept = fs::exists(folder / nightName);
        const bool cleared = recordOnDisk(folder / "LEAGUE.REC", 1).GrossTotal == 0;
        EXPECT_EQ(kept, cleared);
    };
    EXPECT_GT(walk.run(), 10);

    CrashWalk crash;
    crash.setUp = buildLeague;
    crash.action = [&](const fs::path& folder) { static_cast<void>(clearLeague(folder, crash.files)); };
    crash.restart = [](const fs::path& folder) {
        FixedClock clock{Date{2027, 1, 5}};
        Session next(folder, clock);
        return toldAtNextStart(next);
    };
    crash.together = {"LEAGUE.REC", nightName, "Settings.fpl"};
    EXPECT_GT(crash.run(), 10);
}

TEST(KeptNight, ANightThatCannotBeWrittenClearsNothing) {
    Night n;
    const auto before = n.folder.bytes("TEST.REC");
    // A folder of the night's name stands where the file would go.
    NightHeader h;
    h.date = Date{1999, 7, 4};
    h.competition = "TEST.REC";
    h.courseNumber = 1;
    h.fingerprint = nightFingerprint("TEST.REC", 1, n.s.snapshot().players);
    fs::create_directories(n.folder.path() / nightFileName(h) / "inside");
    ASSERT_EQ(n.clear(), SeasonOutcome::NightNotKept);
    EXPECT_EQ(n.folder.bytes("TEST.REC"), before);
}

TEST(KeptNight, BackupAndRestoreCarryTheNights) {
    Night n;
    ASSERT_EQ(n.clear(), SeasonOutcome::Done);
    const std::string name = n.summary.nightFile;
    const auto night = n.folder.bytes(name);
    n.s.CompetitionPath = "TEST.REC";
    const fs::path backup = n.folder.path() / "backup";
    fs::create_directories(backup);
    const auto never = [](CopyFailure, const CopyStep&) { return false; };
    ASSERT_EQ(runBackup(n.s, BackupMode::Save, backup, never).outcome, BackupOutcome::Done);
    {
        std::ifstream f(backup / name, std::ios::binary);
        const std::vector<unsigned char> copied((std::istreambuf_iterator<char>(f)), {});
        EXPECT_EQ(copied, night);
    }
    ASSERT_EQ(scanBackup(backup, fileops::realFileOps()).nights.size(), 1u);

    // Lost from the league folder, the night comes back with a restore; one the league holds
    // that the backup lacks stays.
    fs::remove(n.folder.path() / name);
    n.folder.write("OTHER 1999-07-01 000000000000.night", night);
    RestoreRequest all;
    all.newer = [](const std::vector<std::string>&) { return NewerAnswer::Replace; };
    ASSERT_EQ(runBackup(n.s, BackupMode::Restore, backup, never, all).outcome, BackupOutcome::Done);
    EXPECT_EQ(n.folder.bytes(name), night);
    EXPECT_TRUE(fs::exists(n.folder.path() / "OTHER 1999-07-01 000000000000.night"));

    // A damaged night in the backup stops the restore before anything is replaced.
    {
        std::ofstream f(backup / "BAD 1999-07-02 000000000000.night", std::ios::binary);
        f << "not a night";
    }
    const BackupResult refused = runBackup(n.s, BackupMode::Restore, backup, never, all);
    EXPECT_EQ(refused.outcome, BackupOutcome::Refused);
    EXPECT_FALSE(fs::exists(n.folder.path() / "BAD 1999-07-02 000000000000.night"));
}

// Every format run on the kept night shows what it showed on the night, headed by the
// night's date and course however the league has moved on.
TEST(PastNight, EveryResultEqualsTheNightsOwn) {
    Night n;
    // A league of two flights: a past night is ranked within flights drawn from its own cards.
    LeagueTexts texts = readLeagueTexts(n.s);
    texts.options.Flights = 2;
    ASSERT_TRUE(writeLeagueTexts(n.s, texts));
    struct Shown {
        Selection selection;
        Lines grid;
        Lines printed;
    };
    std::vector<Shown> onTheNight;
    const Selection selections[] = {{Standard, Net, Individual},    {Standard, Gross, WithinGroups},
                                    {Callaway, Net, Individual},    {Skins, Gross, Individual},
                                    {BestBall, Net, GroupTotals},   {Standard, Net, GroupTotals},
                                    {Standard, Net, WithinFlights}, {Stableford, Net, Individual}};
    for (const Selection& sel : selections) {
        Shown sh{sel, {}, {}};
        if (n.runSelection(sel.format, sel.basis, sel.grouping, Output::Display) == RunEnd::Shown)
            sh.grid = n.rows(0, n.grid.rows() - 1);
        if (n.runSelection(sel.format, sel.basis, sel.grouping, Output::Print) == RunEnd::Printed)
            sh.printed = n.printout.textLines();
        onTheNight.push_back(sh);
    }
    ASSERT_FALSE(onTheNight[0].grid.empty());
    ASSERT_EQ(n.clear(), SeasonOutcome::Done);
    // The league moves on: the course renamed, another day.
    CourseRecord renamed = n.s.currentCourse();
    renamed.CourseName.set("NEW NAME");
    ASSERT_TRUE(n.s.coursesFile.write(1, renamed));
    n.clock.set(Date{1999, 8, 1});

    const std::optional<PastNight> night = readNight(listNights(n.folder.path()).at(0).path);
    ASSERT_TRUE(night);
    LeagueSnapshot league = snapshotOfNight(*night, n.s.coursesFile.records());
    league.options = readLeagueTexts(n.s).options;  // as the sort window gives a past night
    for (const Shown& sh : onTheNight) {
        SCOPED_TRACE(competitionName(sh.selection.format) + " " + modeWord(sh.selection.basis));
        n.s.selection = sh.selection;
        for (const Output out : {Output::Display, Output::Print}) {
            EngineRun r = n.run(out);
            r.night = &league;
            r.nightHeading = headingOfNight(night->header, reportHeadingOf(n.s).banner);
            const RunReport report = runSelected(r);
            EXPECT_FALSE(report.figuresNotStored());
            if (out == Output::Display)
                EXPECT_EQ(n.rows(0, n.grid.rows() - 1), sh.grid);
            else
                EXPECT_EQ(n.printout.textLines(), sh.printed);
        }
    }
    EXPECT_TRUE(n.grid.pastNight);
    EXPECT_EQ(n.grid.nightDate.mmddyyyy(), "07-04-1999");
    // Nothing of the past night reached the open file.
    EXPECT_EQ(n.record(1).GrossTotal, 0);
}

TEST(SeasonCheck, SaysWhereTheSeasonDiffersFromTheKeptCards) {
    Night n;
    ASSERT_EQ(n.clear(true), SeasonOutcome::Done);  // game 1
    // ANNE alone plays the next night.
    PlayerRecord anne = n.record(1);
    const PlayerRecord card = savedRound(n.s.currentCourse(), "ANNE", 1, allHoles(5), 10);
    anne.HoleScores = card.HoleScores;
    anne.NetHoleScores = card.NetHoleScores;
    anne.GrossTotal = card.GrossTotal;
    anne.NetTotal = card.NetTotal;
    n.write(1, anne);
    n.clock.set(Date{1999, 7, 11});
    ASSERT_EQ(n.clear(true), SeasonOutcome::Done);  // game 2
    auto check = [&] {
        static_cast<void>(n.s.readSettings());
        return checkSeasonAgainstNights(n.s.snapshot().players, n.s.settings.GamesInSeason, n.folder.path(),
                                        "TEST.REC");
    };
    SeasonCheck agreed = check();
    EXPECT_EQ(agreed.nightsCompared, 2);
    EXPECT_TRUE(agreed.differences.empty()) << agreed.differences.front();

    // BOB's game 1 changed behind the season's back.
    PlayerRecord bob = n.record(2);
    bob.SeasonGross[0] += 3;
    n.write(2, bob);
    const SeasonCheck differs = check();
    ASSERT_EQ(differs.differences.size(), 1u);
    EXPECT_NE(differs.differences[0].find("Game 1 (1999-07-04), BOB"), std::string::npos)
        << differs.differences[0];

    // A new season: the nights of the old one are not compared with it.
    SeasonActions a;
    a.clearSeason = true;
    ASSERT_EQ(updateSeason(n.s, a), SeasonOutcome::Done);
    EXPECT_EQ(check().nightsCompared, 0);
}

TEST(SeasonRebuild, GivesBackTheSeasonTheUpdatesMadeOrSaysWhichGamesAreNotKept) {
    Night n;
    ASSERT_EQ(n.clear(true), SeasonOutcome::Done);
    PlayerRecord anne = n.record(1);
    const PlayerRecord card = savedRound(n.s.currentCourse(), "ANNE", 1, allHoles(5), 10);
    anne.HoleScores = card.HoleScores;
    anne.NetHoleScores = card.NetHoleScores;
    anne.GrossTotal = card.GrossTotal;
    anne.NetTotal = card.NetTotal;
    anne.Putts = 31;
    n.write(1, anne);
    ASSERT_EQ(n.clear(true), SeasonOutcome::Done);
    const std::vector<PlayerRecord> made = n.s.snapshot().players;

    // The season damaged: every figure of it gone.
    std::vector<PlayerRecord> damaged = made;
    for (PlayerRecord& p : damaged) clearSeason(p);
    const SeasonRebuild again = rebuildSeasonFromNights(damaged, 2, n.folder.path(), "TEST.REC");
    EXPECT_TRUE(again.missingGames.empty());
    EXPECT_EQ(again.nights, 2);
    ASSERT_EQ(again.players.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(made[i].PlayerName.trimmed());
        EXPECT_EQ(again.players[i], made[i]);
    }
    EXPECT_EQ(again.players[0].SeasonPutts[1], 31);

    // A season of three games whose third is not kept (added, its rounds not cleared yet).
    const SeasonRebuild partial = rebuildSeasonFromNights(damaged, 3, n.folder.path(), "TEST.REC");
    EXPECT_TRUE(partial.players.empty());
    EXPECT_EQ(partial.missingGames, std::vector<int>{3});
}

}  // namespace
}  // namespace parvane::test
