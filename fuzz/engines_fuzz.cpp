// A small league built from the input (settings, course settings and a competition file
// whose records may hold any bytes: NaN and huge totals, negative groups, scores on holes
// that do not exist, a partial record at the end), opened the way the program opens it,
// then every result engine of the engine table the selection leads to, on the grid and on
// paper; and the score-entry arithmetic and rerank over each record. Engines added to the
// table later are reached the same way, with no change here.

#include <cmath>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "handicap/round_scoring.h"
#include "players/player_rules.h"
#include "report/printout.h"
#include "results/engine_table.h"
#include "results/result_grid.h"
#include "scoring/score_entry.h"
#include "storage/numbers.h"
#include "storage/records.h"
#include "storage/session.h"

using namespace parvane;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCompetition = "FUZZ.REC";

CourseRecord baseCourse() {
    CourseRecord c;
    c.CourseName.set("FUZZ HILLS");
    static constexpr std::array<std::int16_t, 18> pars = {4, 5, 4, 3, 5, 4, 4, 3, 5,
                                                          4, 4, 5, 3, 4, 4, 5, 3, 4};
    c.Pars = pars;
    c.TotalPar = 72;
    for (std::size_t h = 0; h < 18; ++h) c.HandicapHoles[h] = static_cast<std::int16_t>(h + 1);
    c.Ratings = {35.5f, 36.0f, 71.5f};
    c.Slopes = {120, 125, 122};
    return c;
}

SettingsRecord baseSettings() {
    SettingsRecord s;
    s.AllowStatistics.set("Y");
    s.HandicapMultiplier = 0.8f;
    s.HiddenHoles = {2, 5, 7, 11, 14, 16};
    s.QuotaPoints = {0, 1, 2, 4, 6, 8};
    s.ShowHelpTips.set("N");
    s.CalculateHandicaps.set("Y");
    s.GamesInSeason = 10;
    s.UsgaMethod.set("Y");
    return s;
}

// Player n of a plausible file: a saved round as score entry stores it.
PlayerRecord basePlayer(int n, const CourseRecord& course) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("PLAYER " + std::to_string(n));
    p.InPlay.set(n % 5 == 4 ? "N" : "Y");
    p.CourseHandicap = static_cast<std::int16_t>(n * 3 % 25);
    p.HandicapIndex = static_cast<float>(p.CourseHandicap) * 0.9f;
    p.CourseNumber = 1;
    p.GroupNumber = static_cast<std::int16_t>(1 + n % 3);
    p.GamesPlayed = static_cast<std::int16_t>(n % 4);
    long long gross = 0;
    long long net = 0;
    for (int h = 0; h < 18; ++h) {
        const auto i = static_cast<std::size_t>(h);
        std::int16_t nt = static_cast<std::int16_t>(course.Pars[i] + (n + h) % 4 - 1);
        std::int16_t netWork = 0;
        p.HoleScores[i] = nt;
        (void)ranker(course, p.CourseHandicap, h, nt, netWork);
        p.NetHoleScores[i] = netWork;
        gross += p.HoleScores[i];
        net += netWork;
    }
    p.GrossTotal = static_cast<double>(gross);
    p.NetTotal = static_cast<double>(net);
    retro(p);
    for (std::size_t k = 0; k < 26; k += 3) {
        p.SeasonGross[k] = 70 + static_cast<double>((n + k) % 9);
        p.SeasonNet[k] = p.SeasonGross[k] - p.CourseHandicap;
    }
    return p;
}

void writeFile(const fs::path& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    FUZZ_CHECK(std::fclose(f) == 0);
}

void append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// The score-entry arithmetic and rerank on one record and course setting.
void checkScoring(const PlayerRecord& p, const CourseRecord& c) {
    const int ch = p.CourseHandicap;
    for (int h = 0; h < 18; ++h) {
        const auto i = static_cast<std::size_t>(h);
        for (const bool over : {false, true}) {
            const int strokes = strokesOnHole(ch, c.HandicapHoles[i], over);
            // A stroke a hole per round of the holes, plus one, and the handicap's own sign.
            const int most = (ch < 0 ? -ch : ch) / 9 + 1;
            FUZZ_CHECK(strokes >= -most && strokes <= most && (ch >= 0 ? strokes >= 0 : strokes <= 0));
        }
        const std::optional<int> s = strokesOnHole(c, h, ch);
        FUZZ_CHECK(s.has_value() == (c.HandicapHoles[i] != 0));
        const int gross = p.HoleScores[i];
        std::int16_t nt = p.HoleScores[i];
        std::int16_t netWork = -1;
        const bool ranked = ranker(c, ch, h, nt, netWork);
        FUZZ_CHECK(ranked == s.has_value());
        if (!ranked) {
            FUZZ_CHECK(nt == gross && netWork == -1);
            continue;
        }
        // The net of a hole is never below 0, and a hole without a score stays without one.
        FUZZ_CHECK(netWork >= 0);
        FUZZ_CHECK(netWork == netOnHole(gross, *s));
        if (gross <= 0) FUZZ_CHECK(nt == gross && netWork == 0);
        if (gross > 0 && gross < 30000) FUZZ_CHECK(nt == gross - *s);
    }
    FUZZ_CHECK(!strokesOnHole(c, -1, ch) && !strokesOnHole(c, 18, ch));

    const Countback cb = countbackOf(p);
    FUZZ_CHECK(cb.gross >= 0 && cb.gross <= kCountbackCeiling);
    FUZZ_CHECK(!std::isnan(cb.net) && cb.net <= kCountbackCeiling);
    // A whole total keeps its whole value under rounding once the countback is added.
    PlayerRecord r = p;
    r.GrossTotal = std::round(std::fmod(p.GrossTotal, 1e6));
    if (std::isnan(r.GrossTotal)) r.GrossTotal = 0;
    const double whole = r.GrossTotal;
    retro(r);
    FUZZ_CHECK(static_cast<double>(roundHalfEven(r.GrossTotal)) == whole);

    PlayerRecord q = p;
    rerank(q, c);
    bool anyHole = false;
    for (std::size_t i = 0; i < 18; ++i) {
        FUZZ_CHECK(q.NetHoleScores[i] >= 0);
        if (p.HoleScores[i] <= 0) FUZZ_CHECK(q.NetHoleScores[i] == 0);
        anyHole = anyHole || p.HoleScores[i] > 0;
    }
    FUZZ_CHECK(!std::isnan(q.NetTotal));
    if (!anyHole && !(p.GrossTotal > 0)) FUZZ_CHECK(q.NetTotal == 0);
    // Only the net of the round changes.
    q.NetHoleScores = p.NetHoleScores;
    q.NetTotal = p.NetTotal;
    FUZZ_CHECK(encode(q) == encode(p));
    // Rerank scores a hole as score entry does when the course numbers both nines alike
    // and the round shows which numbering to read.
    const auto over = [&](std::size_t first) {
        for (std::size_t k = first; k < first + 9; ++k)
            if (c.HandicapHoles[k] > 9) return true;
        return false;
    };
    if (over(0) == over(9) && (p.HoleScores[8] > 0 || p.HoleScores[17] > 0)) {
        PlayerRecord again = p;
        rerank(again, c);
        for (int h = 0; h < 18; ++h) {
            const auto i = static_cast<std::size_t>(h);
            std::int16_t nt = p.HoleScores[i];
            std::int16_t netWork = 0;
            if (c.HandicapHoles[i] >= 1 && c.HandicapHoles[i] <= 18 && ranker(c, ch, h, nt, netWork))
                FUZZ_CHECK(again.NetHoleScores[i] == netWork);
        }
    }
}

struct Run {
    ResultGrid grid;
    Printout printout{1.1};
    int prints = 0;
    std::vector<std::string> shown;
};

RunEnd runOnce(Session& s, const Engine& engine, Output output, Run& r) {
    EngineRun run{.session = s,
                  .selection = s.selection,
                  .output = output,
                  .grid = &r.grid,
                  .startprint = [&r]() -> Printout* {
                      ++r.prints;
                      r.printout = Printout(1.1);
                      return &r.printout;
                  },
                  .showGrid = [&r](const std::string& caption) { r.shown.push_back(caption); },
                  .beep = [] {}};
    const RunReport report = runEngine(engine, run);
    const RunEnd end = report.end;
    FUZZ_CHECK((end == RunEnd::NotAvailable) == !engine.available());
    if (end == RunEnd::Printed) {
        FUZZ_CHECK(output == Output::Print && r.printout.ended());
        // Page checks keep every line on its page.
        for (const Printout::Page& page : r.printout.pages())
            for (const Printout::Line& line : page.lines)
                FUZZ_CHECK(line.y >= 0 && line.y < Printout::PageHeight);
    }
    if (end == RunEnd::Shown) {
        FUZZ_CHECK(output == Output::Display);
        FUZZ_CHECK(!r.shown.empty() && r.shown.back() == r.grid.caption);
    }
    return end;
}

std::vector<std::string> cellsOf(const ResultGrid& g) {
    std::vector<std::string> cells;
    for (int row = 0; row < g.rows(); ++row)
        for (int col = 0; col < g.columns(); ++col) cells.push_back(g.cell(row, col));
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const int type = 1 + static_cast<int>(in.pick(7));
    const int sort = 1 + static_cast<int>(in.pick(2));
    const int group = 1 + static_cast<int>(in.pick(5));
    const bool printFirst = in.flag();

    const Bytes settingsBytes = fuzz::recordBytes<SettingsRecord::Length>(in, encode(baseSettings()));
    std::vector<CourseRecord> courses;
    Bytes coursesBytes;
    for (unsigned n = in.pick(4); n > 0; --n) {
        const Bytes b = fuzz::recordBytes<CourseRecord::Length>(
            in, courses.empty() ? encode(baseCourse()) : encode(courses.back()));
        courses.push_back(decodeCourse(b.data(), b.size()));
        append(coursesBytes, b);
    }
    const int courseNumber = static_cast<int>(in.pick(static_cast<unsigned>(courses.size()) + 3)) - 1;
    const CourseRecord playedOn = courses.empty() ? baseCourse() : courses.front();
    std::vector<PlayerRecord> players;
    Bytes competitionBytes;
    for (unsigned n = in.pick(16); n > 0; --n) {
        const Bytes b = fuzz::recordBytes<PlayerRecord::Length>(
            in, encode(basePlayer(static_cast<int>(players.size()), playedOn)));
        players.push_back(decodePlayer(b.data(), b.size()));
        append(competitionBytes, b);
    }
    // A record cut short at the end, as a crash during an append leaves it.
    const std::string_view partial = in.bytes(in.pick(3) == 0 ? in.pick(255) : 0);
    competitionBytes.insert(competitionBytes.end(), partial.begin(), partial.end());

    for (const PlayerRecord& p : players) {
        checkScoring(p, playedOn);
        for (const CourseRecord& c : courses) checkScoring(p, c);
    }

    const fs::path& folder = fuzz::scratchFolder("engines");
    writeFile(folder / Session::SettingsFileName, settingsBytes);
    writeFile(folder / Session::CoursesFileName, coursesBytes);
    writeFile(folder / kCompetition, competitionBytes);

    static const FixedClock clock(Date{2026, 7, 4});
    Session s(folder, clock);
    FUZZ_CHECK(s.OpenDataFiles().ok());
    FUZZ_CHECK(s.CourseCount == static_cast<int>(courses.size()));
    s.CompetitionPath = kCompetition;
    FUZZ_CHECK(s.openCompetition(kCompetition));
    FUZZ_CHECK(s.countPlayers() == static_cast<int>(players.size()));
    s.CurrentCourseNumber = static_cast<std::int16_t>(courseNumber);
    CourseRecord attached;
    if (courseNumber >= 1) FUZZ_CHECK(s.readCurrentCourse(attached));
    // Numbers outside the selectors' ranges included: they must start nothing.
    s.selection = {static_cast<Format>(type), static_cast<Basis>(sort), static_cast<Grouping>(group)};

    const Engine& engine = engineOf(engineFor(s.selection));
    Run first;
    Run second;
    if (printFirst) runOnce(s, engine, Output::Print, first);
    const RunEnd shown = runOnce(s, engine, Output::Display, first);
    // Showing the same selection again shows the same result.
    if (runOnce(s, engine, Output::Display, second) == RunEnd::Shown) {
        FUZZ_CHECK(shown == RunEnd::Shown);
        FUZZ_CHECK(first.grid.caption == second.grid.caption);
        FUZZ_CHECK(cellsOf(first.grid) == cellsOf(second.grid));
    }
    if (!printFirst) runOnce(s, engine, Output::Print, second);

    // An engine may rewrite records but never adds, removes or cuts one.
    FUZZ_CHECK(s.countPlayers() == static_cast<int>(players.size()));
    FUZZ_CHECK(s.countCourses() == static_cast<int>(courses.size()));
    FUZZ_CHECK(s.settingsFile.count() == 1);
    fuzz::mustSucceed([&] { return s.closeAll(); });
    return 0;
}
