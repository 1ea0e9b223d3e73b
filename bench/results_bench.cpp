// Times every result engine, of a day's round and of the season, on competition files of 12,
// 240 (the largest a league may set, in its 20 groups), 1,000 and 100,000 players, next to a plain read of
// the same file, so a slow engine shows against the cost of just walking the records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "report/printout.h"
#include "results/callaway.h"
#include "results/engine.h"
#include "results/engine_table.h"
#include "results/hidden_hole.h"
#include "results/result_grid.h"
#include "storage/session.h"

namespace {

using namespace parvane;

// A benchmark on a file that could not be built would time nothing real.
void mustSucceed(bool ok) {
    if (!ok) std::abort();
}

// A session on a folder of its own under the temporary folder, with the data files open,
// removed again when the benchmark process ends.
class BenchFolder {
public:
    BenchFolder(const std::string& name, int players)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("parvane-bench-" + name + std::to_string(::getpid()) + "-" + std::to_string(players))) {
        std::filesystem::create_directories(m_folder);
        session = std::make_unique<Session>(m_folder);
        mustSucceed(session->OpenDataFiles().ok());
    }
    ~BenchFolder() {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Creates the competition file `path` and makes it the session's current one.
    void openCompetition(const std::string& path) {
        session->CompetitionPath = path;
        mustSucceed(session->openCompetition(session->CompetitionPath));
    }

    std::unique_ptr<Session> session;

private:
    std::filesystem::path m_folder;
};

// One generated competition per size, built once and shared by every benchmark of that size.
class BenchCompetition : public BenchFolder {
public:
    explicit BenchCompetition(int players) : BenchFolder("", players) {
        Session& s = *session;
        CourseRecord course;
        course.CourseName.set("BENCH COURSE");
        course.Pars = {4, 4, 3, 5, 4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 4, 3, 4, 5};
        mustSucceed(s.coursesFile.append(course));
        s.CurrentCourseNumber = 1;
        CourseRecord attached;
        mustSucceed(s.readCurrentCourse(attached));
        s.settings.HiddenHoles = {2, 5, 7, 11, 14, 17};
        s.settings.HandicapMultiplier = 1.5f;
        mustSucceed(s.writeSettings());
        openCompetition("BENCH.REC");

        std::mt19937 gen(12345u + static_cast<unsigned>(players));
        std::uniform_int_distribution<int> over(-1, 3);
        // The largest league the settings allow plays in the most groups they allow; the
        // other sizes keep the four groups of a default league.
        std::uniform_int_distribution<int> group(1, players == 240 ? 20 : 4);
        std::uniform_int_distribution<int> handicap(0, 24);
        for (int i = 0; i < players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i + 1));
            p.InPlay.set(i % 10 == 9 ? "N" : "Y");
            p.GroupNumber = static_cast<std::int16_t>(group(gen));
            const int hc = handicap(gen);
            p.CourseHandicap = static_cast<std::int16_t>(hc);
            int gross = 0, net = 0;
            double countback = 0;
            for (std::size_t h = 0; h < 18; ++h) {
                const int score = std::max(1, course.Pars[h] + over(gen));
                const int strokes = static_cast<int>(h) < hc ? 1 : 0;
                p.HoleScores[h] = static_cast<std::int16_t>(score);
                p.NetHoleScores[h] = static_cast<std::int16_t>(std::max(0, score - strokes));
                gross += score;
                net += p.NetHoleScores[h];
                countback += score * (static_cast<double>(h) + 1) / 100000.0;
            }
            p.GrossTotal = gross - countback;
            p.NetTotal = net - countback;
            // Ten games of a season, so the season totals list and print every player.
            for (std::size_t g = 0; g < 10; ++g) {
                p.SeasonGross[g] = gross + static_cast<int>(g % 3);
                p.SeasonNet[g] = net + static_cast<int>(g % 3);
                p.SeasonCallaway[g] = static_cast<std::int16_t>(net - 2);
                p.SeasonQuotaNet[g] = static_cast<std::int16_t>(30 - hc / 2);
            }
            p.SeasonGrossTotal = 10 * gross + 9;
            p.SeasonNetTotal = 10 * net + 9;
            p.SeasonCallawayTotal = static_cast<std::int16_t>(10 * (net - 2));
            p.SeasonQuotaNetTotal = static_cast<std::int16_t>(10 * (30 - hc / 2));
            // One sync for the whole file, as a routine writing many records does.
            mustSucceed(s.competitionFile.writeBuffered(s.competitionFile.count() + 1, p));
        }
        mustSucceed(s.competitionFile.sync());
        s.countPlayers();
    }
};

BenchCompetition& competitionOf(int players) {
    static std::map<int, std::unique_ptr<BenchCompetition>> cache;
    auto& slot = cache[players];
    if (!slot) slot = std::make_unique<BenchCompetition>(players);
    return *slot;
}

void BM_PlainRead(benchmark::State& state) {
    Session& s = *competitionOf(static_cast<int>(state.range(0))).session;
    for (auto _ : state) {
        const int n = s.countPlayers();
        double sum = 0;
        PlayerRecord p;
        for (int i = 1; i <= n; ++i) {
            mustSucceed(s.competitionFile.read(i, p));
            sum += p.GrossTotal;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// An engine run as the selection window starts it: competition type, sort and group method,
// to the grid (range 1 = 0) or to a printout (range 1 = 1).
void runSelection(benchmark::State& state, Session& s, Format format, Grouping grouping, EngineId engine) {
    s.selection = {format, Basis::Net, grouping};
    const bool print = state.range(1) == 1;
    ResultGrid grid;
    grid.setgrid(s.countPlayers());
    Printout printout;
    for (auto _ : state) {
        printout = Printout(1.1);
        EngineRun run{.session = s,
                      .selection = s.selection,
                      .output = print ? Output::Print : Output::Display,
                      .grid = &grid,
                      .startprint = [&]() -> Printout* { return &printout; },
                      .showGrid = [](const std::string&) {},
                      .beep = [] {}};
        const RunReport report = runEngine(engine, run);
        benchmark::DoNotOptimize(report.end);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void runSelection(benchmark::State& state, Format format, Grouping grouping, EngineId engine) {
    runSelection(state, *competitionOf(static_cast<int>(state.range(0))).session, format, grouping, engine);
}

void BM_Standard(benchmark::State& st) {
    runSelection(st, Format::Standard, Grouping::Individual, EngineId::Individual);
}
void BM_StandardWithinGroups(benchmark::State& st) {
    runSelection(st, Format::Standard, Grouping::WithinGroups, EngineId::Individual);
}
void BM_Callaway(benchmark::State& st) {
    runSelection(st, Format::Callaway, Grouping::Individual, EngineId::Individual);
}
void BM_HiddenHole(benchmark::State& st) {
    runSelection(st, Format::HiddenHole, Grouping::Individual, EngineId::Individual);
}
void BM_QuotaIndividual(benchmark::State& st) {
    runSelection(st, Format::QuotaPoints, Grouping::Individual, EngineId::QuotaIndividual);
}
void BM_QuotaWithinGroups(benchmark::State& st) {
    runSelection(st, Format::QuotaPoints, Grouping::WithinGroups, EngineId::QuotaIndividual);
}
void BM_QuotaGroupTotals(benchmark::State& st) {
    runSelection(st, Format::QuotaPoints, Grouping::GroupTotals, EngineId::QuotaGroupTotals);
}
void BM_Skins(benchmark::State& st) {
    runSelection(st, Format::Skins, Grouping::Individual, EngineId::Skins);
}
void BM_SkinsWithinGroups(benchmark::State& st) {
    runSelection(st, Format::Skins, Grouping::WithinGroups, EngineId::Skins);
}

void BM_CallawayGroupTotals(benchmark::State& st) {
    runSelection(st, Format::Callaway, Grouping::GroupTotals, EngineId::CallawayHiddenHoleGroupTotals);
}
void BM_HiddenHoleGroupTotals(benchmark::State& st) {
    runSelection(st, Format::HiddenHole, Grouping::GroupTotals, EngineId::CallawayHiddenHoleGroupTotals);
}
void BM_BestBall(benchmark::State& st) {
    runSelection(st, Format::BestBall, Grouping::Individual, EngineId::BestBallGroupTotals);
}
void BM_StandardGroupTotals(benchmark::State& st) {
    runSelection(st, Format::Standard, Grouping::GroupTotals, EngineId::BestBallGroupTotals);
}
void BM_MatchPlay(benchmark::State& st) {
    runSelection(st, Format::MatchPlay, Grouping::Individual, EngineId::MatchPlay);
}
void BM_MatchPlayWithinGroups(benchmark::State& st) {
    runSelection(st, Format::MatchPlay, Grouping::WithinGroups, EngineId::MatchPlay);
}
void BM_StandardSeason(benchmark::State& st) {
    runSelection(st, Format::Standard, Grouping::MultipleRounds, EngineId::SeasonTotals);
}
void BM_CallawaySeason(benchmark::State& st) {
    runSelection(st, Format::Callaway, Grouping::MultipleRounds, EngineId::SeasonTotals);
}
void BM_QuotaSeason(benchmark::State& st) {
    runSelection(st, Format::QuotaPoints, Grouping::MultipleRounds, EngineId::SeasonTotals);
}
void BM_StandardSeasonPoints(benchmark::State& st) {
    runSelection(st, Format::Standard, Grouping::SeasonPoints, EngineId::SeasonPoints);
}

// A within-groups Callaway ranking of a file whose group numbers run to 30000 (a stray number no
// window would write): the run must cost one row per group, never a walk of the roster per
// group. Range 0 is the number of ordinary players beside the stray ones.
class StrayGroups : public BenchFolder {
public:
    explicit StrayGroups(int players) : BenchFolder("stray-", players) {
        Session& s = *session;
        openCompetition("STRAY.REC");
        for (int i = 0; i < players; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i + 1));
            p.InPlay.set("Y");
            p.GroupNumber = static_cast<std::int16_t>(i % 3 == 0 ? 30000 - i : i % 4 + 1);
            p.HoleScores.fill(4);
            p.GrossTotal = 72 - 0.001 * i;
            p.NetTotal = 70 - 0.001 * i;
            if (!s.competitionFile.append(p)) std::abort();
        }
    }
};

void BM_WithinGroupsStrayGroupNumbers(benchmark::State& state) {
    static std::map<int, std::unique_ptr<StrayGroups>> cache;
    auto& slot = cache[static_cast<int>(state.range(0))];
    if (!slot) slot = std::make_unique<StrayGroups>(static_cast<int>(state.range(0)));
    runSelection(state, *slot->session, Format::Callaway, Grouping::WithinGroups, EngineId::Individual);
}

// The computations alone on a league read once, which change every record in memory.
void BM_Calccallaway(benchmark::State& state) {
    const LeagueSnapshot league = competitionOf(static_cast<int>(state.range(0))).session->snapshot();
    for (auto _ : state) {
        const EngineInput in{.league = league,
                             .selection = {Format::Callaway, Basis::Net, Grouping::Individual}};
        benchmark::DoNotOptimize(calccallaway(in).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_Calchidden(benchmark::State& state) {
    const LeagueSnapshot league = competitionOf(static_cast<int>(state.range(0))).session->snapshot();
    for (auto _ : state) {
        const EngineInput in{.league = league,
                             .selection = {Format::HiddenHole, Basis::Net, Grouping::Individual}};
        benchmark::DoNotOptimize(calchidden(in).size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int players : {12, 240, 1000, 100000}) b->Args({players, 0});
    b->Unit(benchmark::kMillisecond);
}
void sizesAndOutputs(benchmark::internal::Benchmark* b) {
    for (int players : {12, 240, 1000, 100000})
        for (int print : {0, 1}) b->Args({players, print});
    b->ArgNames({"players", "print"});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PlainRead)->Apply(sizes)->ArgNames({"players", ""});
BENCHMARK(BM_Calccallaway)->Apply(sizes)->ArgNames({"players", ""});
BENCHMARK(BM_Calchidden)->Apply(sizes)->ArgNames({"players", ""});
BENCHMARK(BM_Standard)->Apply(sizesAndOutputs);
BENCHMARK(BM_StandardWithinGroups)->Apply(sizesAndOutputs);
BENCHMARK(BM_Callaway)->Apply(sizesAndOutputs);
BENCHMARK(BM_HiddenHole)->Apply(sizesAndOutputs);
BENCHMARK(BM_QuotaIndividual)->Apply(sizesAndOutputs);
BENCHMARK(BM_QuotaWithinGroups)->Apply(sizesAndOutputs);
BENCHMARK(BM_QuotaGroupTotals)->Apply(sizesAndOutputs);
BENCHMARK(BM_Skins)->Apply(sizesAndOutputs);
BENCHMARK(BM_SkinsWithinGroups)->Apply(sizesAndOutputs);

BENCHMARK(BM_CallawayGroupTotals)->Apply(sizesAndOutputs);
BENCHMARK(BM_HiddenHoleGroupTotals)->Apply(sizesAndOutputs);
BENCHMARK(BM_BestBall)->Apply(sizesAndOutputs);
BENCHMARK(BM_StandardGroupTotals)->Apply(sizesAndOutputs);
// Match play plays every counted player against the whole field (or his group) on every
// hole, which played pair by pair is quadratic: 100,000 players would be 10^10 pairs per
// hole. Counting each hole's scores by value once makes it linear, so 100,000 is measured too.
BENCHMARK(BM_MatchPlay)->Apply(sizesAndOutputs);
BENCHMARK(BM_MatchPlayWithinGroups)->Apply(sizesAndOutputs);
BENCHMARK(BM_StandardSeason)->Apply(sizesAndOutputs);
BENCHMARK(BM_StandardSeasonPoints)->Apply(sizesAndOutputs);
BENCHMARK(BM_CallawaySeason)->Apply(sizesAndOutputs);
BENCHMARK(BM_QuotaSeason)->Apply(sizesAndOutputs);

BENCHMARK(BM_WithinGroupsStrayGroupNumbers)->Apply(sizesAndOutputs);

BENCHMARK_MAIN();
