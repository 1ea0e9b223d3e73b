// The cost of the record files next to the least a change of a file can cost: one plain read
// of the file, and one read plus one atomic write (new content beside it, synced, renamed).
// A results run reads nothing (the channel holds the file) and commits once, so it should
// stay within a small factor of the read + atomic write at every size, and its file operations
// should not grow with the file. The season update and a backup each read the file once and
// write it once (with Settings.fpl, or the three other files of the backup, and the intent);
// they should stay within 1.5 times a read and an atomic write of each file they write. The folder is the
// current one, so run it on a real disk:
//     cd build && bench/parvane_storage_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "competition/backup.h"
#include "competition/season_update.h"
#include "results/engine.h"
#include "results/engine_table.h"
#include "results/result_grid.h"
#include "storage/file_ops.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"

namespace {

using namespace parvane;

void mustSucceed(bool ok) {
    if (!ok) std::abort();
}

class League {
public:
    explicit League(int players)
        : m_folder(std::filesystem::current_path() /
                   ("parvane-storage-bench-" + std::to_string(::getpid()) + "-" + std::to_string(players))) {
        std::filesystem::create_directories(m_folder);
        session = std::make_unique<Session>(m_folder, systemClock(), files);
        Session& s = *session;
        mustSucceed(s.lockFolder() == LeagueLock::State::Held);
        mustSucceed(s.OpenDataFiles().ok());
        CourseRecord course;
        course.CourseName.set("BENCH COURSE");
        course.Pars = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
        mustSucceed(s.coursesFile.append(course));
        s.CurrentCourseNumber = 1;
        CourseRecord attached;
        mustSucceed(s.readCurrentCourse(attached));
        s.CompetitionPath = "BENCH.REC";
        mustSucceed(s.openCompetition(s.CompetitionPath));
        for (int i = 0; i < players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i + 1));
            p.InPlay.set("Y");
            p.GroupNumber = static_cast<std::int16_t>(i % 4 + 1);
            p.CourseHandicap = static_cast<std::int16_t>(i % 20);
            for (std::size_t h = 0; h < 18; ++h)
                p.HoleScores[h] = static_cast<std::int16_t>(course.Pars[h] + (i + h) % 3);
            p.NetHoleScores = p.HoleScores;
            p.GrossTotal = 80 - 0.0001 * i;
            p.NetTotal = 70 - 0.0001 * i;
            mustSucceed(s.competitionFile.writeBuffered(i + 1, p));
        }
        mustSucceed(s.competitionFile.sync());
        s.countPlayers();
    }
    ~League() {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    std::filesystem::path file() const { return m_folder / "BENCH.REC"; }
    std::filesystem::path folder() const { return m_folder; }
    // Never made to fail: they count the operations of what is timed.
    fileops::FailingFileOps files;
    std::unique_ptr<Session> session;

private:
    std::filesystem::path m_folder;
};

// The leagues are let go before main returns: a session ended during the destruction of
// statics would release its folder lock in a table already destroyed.
std::map<int, std::unique_ptr<League>>& leagues() {
    static std::map<int, std::unique_ptr<League>> cache;
    return cache;
}

League& leagueOf(int players) {
    auto& slot = leagues()[players];
    if (!slot) slot = std::make_unique<League>(players);
    return *slot;
}

// The operations the league's session counts.
fileops::FailingFileOps& counted(Session& s) {
    return static_cast<fileops::FailingFileOps&>(s.files());
}

void BM_PlainRead(benchmark::State& state) {
    League& l = leagueOf(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) mustSucceed(fileops::readWholeFile(l.file(), bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadAndAtomicWrite(benchmark::State& state) {
    League& l = leagueOf(static_cast<int>(state.range(0)));
    l.session->competitionFile.close();
    std::vector<std::uint8_t> bytes;
    fileops::OperationCounts ops;
    for (auto _ : state) {
        l.files.resetCounts();
        mustSucceed(fileops::readWholeFile(l.file(), bytes));
        mustSucceed(l.files.writeWholeFile(l.file(), bytes));
        ops = l.files.counts();
    }
    state.counters["fsyncs"] = ops[fileops::Op::Sync] + ops.folderSyncs;
    mustSucceed(l.session->openCompetition(l.session->CompetitionPath));
}

// An engine run to the grid, as the selection window starts it: it works out the figures of
// its format (commits them in one write where it stores any) and ranks them. The counters are
// its file operations.
void runToGrid(benchmark::State& state, Selection selection, EngineId engine) {
    Session& s = *leagueOf(static_cast<int>(state.range(0))).session;
    s.selection = selection;
    ResultGrid grid;
    grid.setgrid(s.countPlayers());
    fileops::OperationCounts ops;
    for (auto _ : state) {
        EngineRun run{.session = s,
                      .selection = s.selection,
                      .output = Output::Display,
                      .grid = &grid,
                      .startprint = []() -> Printout* { return nullptr; },
                      .showGrid = [](const std::string&) {},
                      .beep = [] {}};
        counted(s).resetCounts();
        const RunReport report = runEngine(engine, run);
        benchmark::DoNotOptimize(report.end);
        ops = counted(s).counts();
    }
    state.counters["fileops"] = ops.total() + ops.folderSyncs;
    state.counters["writes"] = ops[fileops::Op::Write];
}

void BM_CallawayRun(benchmark::State& state) {
    runToGrid(state, {Format::Callaway, Basis::Net, Grouping::Individual}, EngineId::Individual);
}
void BM_StandardRun(benchmark::State& state) {
    runToGrid(state, {Format::Standard, Basis::Net, Grouping::Individual}, EngineId::Individual);
}
void BM_StandardGrossRun(benchmark::State& state) {
    // With the course statistics, which store the hole averages in Settings.fpl.
    runToGrid(state, {Format::Standard, Basis::Gross, Grouping::WithinGroups}, EngineId::Individual);
}
void BM_HiddenHoleRun(benchmark::State& state) {
    runToGrid(state, {Format::HiddenHole, Basis::Net, Grouping::WithinGroups}, EngineId::Individual);
}
void BM_QuotaRun(benchmark::State& state) {
    runToGrid(state, {Format::QuotaPoints, Basis::Net, Grouping::Individual}, EngineId::QuotaIndividual);
}
void BM_QuotaGroupTotalsRun(benchmark::State& state) {
    runToGrid(state, {Format::QuotaPoints, Basis::Net, Grouping::GroupTotals}, EngineId::QuotaGroupTotals);
}
void BM_CallawayGroupTotalsRun(benchmark::State& state) {
    runToGrid(state, {Format::Callaway, Basis::Net, Grouping::GroupTotals},
              EngineId::CallawayHiddenHoleGroupTotals);
}
void BM_SkinsRun(benchmark::State& state) {
    runToGrid(state, {Format::Skins, Basis::Net, Grouping::Individual}, EngineId::Skins);
}
void BM_BestBallRun(benchmark::State& state) {
    runToGrid(state, {Format::BestBall, Basis::Net, Grouping::Individual}, EngineId::BestBallGroupTotals);
}
void BM_MatchPlayRun(benchmark::State& state) {
    runToGrid(state, {Format::MatchPlay, Basis::Net, Grouping::Individual}, EngineId::MatchPlay);
}
void BM_SeasonTotalsRun(benchmark::State& state) {
    runToGrid(state, {Format::Callaway, Basis::Net, Grouping::MultipleRounds}, EngineId::SeasonTotals);
}
void BM_SeasonPointsRun(benchmark::State& state) {
    runToGrid(state, {Format::Standard, Basis::Net, Grouping::SeasonPoints}, EngineId::SeasonPoints);
}

// The season roll-over as Continue runs it: every record gets the round as the next game and
// the file and Settings.fpl are replaced as one change (intent, two new files, renames). The
// count of games is put back between runs, outside the timing, so each run adds game 1.
void BM_SeasonUpdate(benchmark::State& state) {
    Session& s = *leagueOf(static_cast<int>(state.range(0))).session;
    fileops::OperationCounts ops;
    for (auto _ : state) {
        state.PauseTiming();
        s.settings.GamesInSeason = 0;
        mustSucceed(s.writeSettings());
        state.ResumeTiming();
        counted(s).resetCounts();
        mustSucceed(updateSeason(s, SeasonActions{.updateSeason = true, .addAgain = true}) ==
                    SeasonOutcome::Done);
        ops = counted(s).counts();
    }
    state.counters["fileops"] = ops.total() + ops.folderSyncs;
    state.counters["fsyncs"] = ops[fileops::Op::Sync] + ops.folderSyncs;
}

// A backup of the league into a folder beside it: the competition file with its sidecar,
// Courses.fpl and Settings.fpl, replaced in the backup folder as one change.
void BM_Backup(benchmark::State& state) {
    League& l = leagueOf(static_cast<int>(state.range(0)));
    Session& s = *l.session;
    const std::filesystem::path to = l.folder() / "backup";
    std::filesystem::create_directories(to);
    fileops::OperationCounts ops;
    for (auto _ : state) {
        l.files.resetCounts();
        const BackupResult r =
            runBackup(s, BackupMode::Save, to, [](CopyFailure, const CopyStep&) { return false; });
        mustSucceed(r.outcome == BackupOutcome::Done);
        ops = l.files.counts();
    }
    state.counters["fileops"] = ops.total() + ops.folderSyncs;
    state.counters["fsyncs"] = ops[fileops::Op::Sync] + ops.folderSyncs;
}

// The least the two actions above can cost: a read of the competition file and an atomic
// write of each file they write, one after the other with nothing tying them together.
void atomicWrites(benchmark::State& state, const std::filesystem::path& into,
                  const std::vector<std::filesystem::path>& files) {
    League& l = leagueOf(static_cast<int>(state.range(0)));
    std::vector<std::vector<std::uint8_t>> bytes(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) mustSucceed(fileops::readWholeFile(files[i], bytes[i]));
    std::vector<std::uint8_t> read;
    fileops::OperationCounts ops;
    for (auto _ : state) {
        l.files.resetCounts();
        mustSucceed(fileops::readWholeFile(l.file(), read));
        for (std::size_t i = 0; i < files.size(); ++i)
            mustSucceed(l.files.writeWholeFile(into / files[i].filename(), bytes[i]));
        ops = l.files.counts();
    }
    state.counters["fsyncs"] = ops[fileops::Op::Sync] + ops.folderSyncs;
}

void BM_AtomicWritesOfSeasonUpdate(benchmark::State& state) {
    const League& l = leagueOf(static_cast<int>(state.range(0)));
    const std::filesystem::path into = l.folder() / "floor";
    std::filesystem::create_directories(into);
    atomicWrites(state, into, {l.file(), l.folder() / Session::SettingsFileName});
}

void BM_AtomicWritesOfBackup(benchmark::State& state) {
    // What a backup writes: the files the one before it left in the backup folder.
    const League& l = leagueOf(static_cast<int>(state.range(0)));
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(l.folder() / "backup"))
        if (e.is_regular_file() && !fileops::isTemporaryName(e.path().filename().string()))
            files.push_back(e.path());
    mustSucceed(!files.empty());
    const std::filesystem::path into = l.folder() / "floor";
    std::filesystem::create_directories(into);
    atomicWrites(state, into, files);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int players : {12, 1000, 32767}) b->Arg(players);
    b->ArgNames({"players"});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PlainRead)->Apply(sizes);
BENCHMARK(BM_ReadAndAtomicWrite)->Apply(sizes);
BENCHMARK(BM_CallawayRun)->Apply(sizes);
BENCHMARK(BM_StandardRun)->Apply(sizes);
BENCHMARK(BM_StandardGrossRun)->Apply(sizes);
BENCHMARK(BM_HiddenHoleRun)->Apply(sizes);
BENCHMARK(BM_QuotaRun)->Apply(sizes);
BENCHMARK(BM_QuotaGroupTotalsRun)->Apply(sizes);
BENCHMARK(BM_CallawayGroupTotalsRun)->Apply(sizes);
BENCHMARK(BM_SkinsRun)->Apply(sizes);
BENCHMARK(BM_BestBallRun)->Apply(sizes);
BENCHMARK(BM_MatchPlayRun)->Apply(sizes);
BENCHMARK(BM_SeasonTotalsRun)->Apply(sizes);
BENCHMARK(BM_SeasonPointsRun)->Apply(sizes);
BENCHMARK(BM_SeasonUpdate)->Apply(sizes);
BENCHMARK(BM_AtomicWritesOfSeasonUpdate)->Apply(sizes);
BENCHMARK(BM_Backup)->Apply(sizes);
BENCHMARK(BM_AtomicWritesOfBackup)->Apply(sizes);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    leagues().clear();
    return 0;
}
