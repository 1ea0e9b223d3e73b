// Times Past Nights on a league of 500 members over ten seasons of 27 nights (270 kept nights,
// each of 500 cards of 18 holes: about 243,000 hole scores a season): listing every night from
// its header, opening one night whole, and a Standard result on it to the grid.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "competition/night_archive.h"
#include "results/engine.h"
#include "results/engine_table.h"
#include "results/result_grid.h"
#include "storage/session.h"

namespace {

using namespace parvane;

// The sizes multiply: 10 seasons of 27 nights make 270 files of 500 cards. The date sum in the
// constructor has room for 36 nights a season, as night index 36 would give month 13.
constexpr int kMembers = 500;
constexpr int kSeasons = 10;
constexpr int kNightsASeason = 27;

// The kept nights of ten seasons, written once for every benchmark of this run.
class Archive {
public:
    // The process id in the folder's name keeps two runs going at once apart. The session is null
    // until the body makes it, after the folder exists.
    Archive()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("parvane-bench-nights-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_folder);
        session = std::make_unique<Session>(m_folder);
        if (!session->OpenDataFiles().ok()) std::abort();
        CourseRecord course;
        course.CourseName.set("OAK HILL");
        course.Pars.fill(4);
        course.TotalPar = 72;
        for (int h = 0; h < 18; ++h)
            course.HandicapHoles[static_cast<std::size_t>(h)] = static_cast<std::int16_t>(h + 1);
        if (!session->coursesFile.append(course)) std::abort();
        session->countCourses();
        for (int season = 0; season < kSeasons; ++season) {
            for (int night = 0; night < kNightsASeason; ++night) {
                std::vector<PlayerRecord> players;
                players.reserve(kMembers);
                for (int m = 0; m < kMembers; ++m) {
                    PlayerRecord p = blankPlayerRecord();
                    p.PlayerName.set("MEMBER " + std::to_string(m + 1));
                    p.InPlay.set("Y");
                    // Integer division fills the groups in fours: members 0 to 3 get group 1,
                    // member 499 gets group 125.
                    p.GroupNumber = static_cast<std::int16_t>(m / 4 + 1);
                    p.CourseNumber = 1;
                    p.CourseHandicap = static_cast<std::int16_t>(m % 30);
                    int gross = 0;
                    for (int h = 0; h < 18; ++h) {
                        // Scores run from 3 to 6 and depend on member, hole and night but not on
                        // season, so a night's cards come back unchanged in every season. Member 2
                        // on hole index 3 of night 4 gets 3 + 9 % 4 = 4.
                        const auto v = static_cast<std::int16_t>(3 + (m + h + night) % 4);
                        p.HoleScores[static_cast<std::size_t>(h)] = v;
                        p.NetHoleScores[static_cast<std::size_t>(h)] = v;
                        gross += v;
                    }
                    p.GrossTotal = gross;
                    // The handicap comes off the total alone: member 29 on night 0 has gross 81
                    // and net 81 - 29 = 52.
                    p.NetTotal = gross - p.CourseHandicap;
                    players.push_back(p);
                }
                NightHeader h;
                // Four nights a month from April, on days 1, 8, 15 and 22, so no two nights share
                // a date. Night 26 falls on 15 October: 4 + 26 / 4 = 10 and 1 + 2 * 7 = 15.
                h.date = Date{2017 + season, 4 + night / 4, 1 + night % 4 * 7};
                h.competition = "THURSDAY.REC";
                h.courseNumber = 1;
                h.course = course;
                h.settings = session->settings;
                h.cards = kMembers;
                // The hashed inputs repeat each season, so the season is added to tell those
                // nights apart. Within a season, nights four apart also have equal cards and
                // differ by date alone.
                h.fingerprint =
                    nightFingerprint(h.competition, 1, players) + static_cast<std::uint64_t>(season);
                const auto bytes = encodeNight(h, players);
                // The temporary stream closes at the end of the statement, so each night is
                // flushed before the next begins. File names must differ, or one night would
                // replace another and the count in BM_ListPastNights would fall short of 270.
                std::ofstream(m_folder / nightFileName(h), std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
            }
        }
    }
    ~Archive() {
        // The session goes first, so that it holds no file in the folder while that is removed.
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    const std::filesystem::path& folder() const { return m_folder; }
    std::unique_ptr<Session> session;

private:
    std::filesystem::path m_folder;
};

// Built on the first call and shared after that, since the library may call a benchmark function
// several times while settling its iteration count. Each benchmark calls it ahead of its loop,
// which keeps the writing of the nights out of the times.
Archive& archive() {
    static Archive a;
    return a;
}

void BM_ListPastNights(benchmark::State& state) {
    Archive& a = archive();
    for (auto _ : state) {
        const std::vector<KeptNight> nights = listNights(a.folder());
        if (nights.size() != static_cast<std::size_t>(kSeasons * kNightsASeason)) std::abort();
        benchmark::DoNotOptimize(nights.data());
    }
}
BENCHMARK(BM_ListPastNights)->Unit(benchmark::kMillisecond);

void BM_OpenPastNight(benchmark::State& state) {
    Archive& a = archive();
    // Listing happens once, outside the timed loop; each pass then reads the same file afresh and
    // builds its snapshot.
    const std::filesystem::path first = listNights(a.folder()).front().path;
    for (auto _ : state) {
        std::optional<PastNight> night = readNight(first);
        if (!night) std::abort();
        const LeagueSnapshot league = snapshotOfNight(*night, a.session->coursesFile.records());
        benchmark::DoNotOptimize(league.players.data());
    }
}
BENCHMARK(BM_OpenPastNight)->Unit(benchmark::kMillisecond);

// Opening the night and showing its Standard net result, as Past Nights › Open › Continue does.
void BM_PastNightStandardResult(benchmark::State& state) {
    Archive& a = archive();
    const std::filesystem::path first = listNights(a.folder()).front().path;
    // One grid serves all passes, so later ones write over an earlier result.
    ResultGrid grid;
    for (auto _ : state) {
        std::optional<PastNight> night = readNight(first);
        if (!night) std::abort();
        const LeagueSnapshot league = snapshotOfNight(*night, a.session->coursesFile.records());
        EngineRun run{.session = *a.session,
                      .selection = {Format::Standard, Basis::Net, Grouping::Individual},
                      .output = Output::Display,
                      .grid = &grid};
        // The run keeps only a pointer, so the snapshot must outlive runSelected; both live for
        // one pass.
        run.night = &league;
        run.nightHeading = headingOfNight(night->header, "BENCH");
        // A run that ended any other way would give a time for work not done, so it stops the
        // bench.
        if (runSelected(run).end != RunEnd::Shown) std::abort();
    }
}
BENCHMARK(BM_PastNightStandardResult)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
