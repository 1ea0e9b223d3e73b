#include "demo_league_maker.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "competition/competition_files.h"
#include "competition/season_update.h"
#include "courses/course_rules.h"
#include "handicap/handicap.h"
#include "players/player_entry.h"
#include "players/player_rules.h"
#include "scoring/round_store.h"
#include "scoring/score_entry.h"
#include "settings/league_size.h"
#include "settings/settings_rules.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane::demo {
namespace {

using Holes = std::array<std::int16_t, 18>;

struct DemoCourse {
    const char* name;
    Holes pars;
    Holes strokeIndex;
    std::array<const char*, 4> ratingBoxes;  // front rating, front slope, back rating, back slope
};

// Two tees of two imagined courses: one numbered 1 to 18 over the round, one 1 to 9 within
// each nine, so both ways of giving strokes are in the demo.
const DemoCourse kCourses[] = {
    {"OAKMERE WHITE",
     {4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 5, 3, 4, 4, 3, 5, 4, 4},
     {7, 15, 3, 11, 1, 17, 5, 13, 9, 8, 16, 4, 12, 2, 18, 6, 14, 10},
     {"35.6", "121", "36.1", "124"}},
    {"RIVERSIDE BLUE",
     {5, 4, 4, 3, 4, 4, 3, 4, 4, 4, 4, 3, 5, 4, 4, 3, 4, 5},
     {1, 5, 3, 9, 7, 2, 8, 4, 6, 2, 6, 4, 8, 1, 5, 9, 3, 7},
     {"34.8", "126", "35.3", "128"}},
};

enum class Today { Holes18, TotalOnly, FrontNine, NoRound };

struct DemoPlayer {
    const char* name;
    const char* index;  // as typed on the player form
    int group;
    int earlierRounds;  // rounds saved on the Thursdays before the game day
    Today today;
};

// Four threesomes. One player has a full history of 20 rounds and more, one only a few
// rounds (no index from them yet) and nine holes today, one has not played today. The nine
// holes go to the short history: its differential is taken on the whole course's rating,
// which would pull an established index far down. Names are in the files' code page (1252);
// two carry accents, as a real league's do.
const DemoPlayer kPlayers[kDemoPlayers] = {
    {"ABBOTT, RUTH", "8.4", 1, 6, Today::Holes18},    {"CARTER, DAN", "14.2", 1, 7, Today::Holes18},
    {"DIAZ, MARIA", "21.7", 1, 5, Today::Holes18},    {"EVANS, TOM", "3.1", 2, 22, Today::Holes18},
    {"FOSTER, LI", "11.6", 2, 6, Today::Holes18},     {"GRANT, OWEN", "17.9", 2, 5, Today::TotalOnly},
    {"HUGHES, ANNA", "25.3", 3, 6, Today::Holes18},   {"IBARRA, JOS\xC9", "9.8", 3, 8, Today::Holes18},
    {"JONES, PETER", "12.5", 3, 6, Today::Holes18},   {"M\xDCLLER, SEAN", "6.2", 4, 9, Today::Holes18},
    {"LARSEN, INGE", "19.4", 4, 2, Today::FrontNine}, {"MORRIS, KATE", "15.0", 4, 12, Today::NoRound},
};

// A small generator of its own: the standard distributions differ between libraries, and
// the demo must be the same wherever it is made.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    int roll(int sides) {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 8) % static_cast<std::uint32_t>(sides));
    }

private:
    std::uint32_t m_state;
};

// Strokes on each hole for a player who plays a few strokes worse than `courseHandicap`
// over par on an average day, so that the best rounds keep the index near the typed one.
Holes playRound(const CourseRecord& c, int courseHandicap, Dice& dice) {
    Holes holes{};
    const int ch = courseHandicap < 0 ? 0 : courseHandicap;
    for (std::size_t h = 0; h < 18; ++h) {
        int strokes = c.Pars[h] + ch / 18 + (dice.roll(18) < ch % 18 ? 1 : 0);
        const int swing = dice.roll(10);
        if (swing == 0) strokes -= 1;
        if (swing >= 7) strokes += 1;
        holes[h] = static_cast<std::int16_t>(strokes < 1 ? 1 : strokes);
    }
    return holes;
}

Date daysBefore(const Date& d, int days) {
    using namespace std::chrono;
    const sys_days when = sys_days(year_month_day(year(d.year), month(static_cast<unsigned>(d.month)),
                                                  day(static_cast<unsigned>(d.day)))) -
                          std::chrono::days(days);
    const year_month_day ymd(when);
    return Date{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// What the main window's boxes hold when Save is pressed.
struct Card {
    Holes holes{};
    int totalAlone = 0;                   // a total typed with no hole scores
    std::array<std::int16_t, 4> stats{};  // fairways, sand saves, greens, putts
};

// The round of `card` on record `p` as the main window's boxes hold it when Save is pressed:
// the net of every hole through `ranker` as the hole box is left, the countback through
// `retro`.
bool enterRound(PlayerRecord& p, const CourseRecord& course, const Card& card) {
    Holes net{};
    long long gross = 0, netSum = 0;
    for (int h = 0; h < 18; ++h) {
        std::int16_t nt = card.holes[static_cast<std::size_t>(h)];
        if (nt == 0) continue;
        gross += nt;
        if (!ranker(course, p.CourseHandicap, h, nt, net[static_cast<std::size_t>(h)])) return false;
        netSum += net[static_cast<std::size_t>(h)];
    }
    if (gross == 0) {
        gross = card.totalAlone;
        netSum = roundHalfEven(netOfTotalAlone(card.totalAlone, p.CourseHandicap));
    }
    p.HoleScores = card.holes;
    p.NetHoleScores = net;
    p.GrossTotal = static_cast<double>(gross);
    p.NetTotal = static_cast<double>(netSum);
    p.FairwaysHit = card.stats[0];
    p.SandSaves = card.stats[1];
    p.GreensInRegulation = card.stats[2];
    p.Putts = card.stats[3];
    retro(p);
    return true;
}

// What Save does after storing the round, with handicaps on: the posting to the history
// (once per round, a nine waiting for its partner), played off the course handicap the
// player had before it. `before` is the record as it was before the round was typed.
void postRound(PlayerRecord& p, const PlayerRecord& before, const CourseRecord& course,
               const SettingsRecord& settings, const Date& day) {
    const LeagueSettings league = readLeagueSettings(settings);
    static_cast<void>(postRound(p, before, course, methodOf(settings), day, nullptr, league.PlayingConditions,
                                day, league.NinesAtOnce));  // what it made of the round is in p
}

// Stores a round for record n through the main window's own Save: the boxes' figures, then
// the countback and (with handicaps on) the posting.
bool saveRound(Session& s, int n, const Card& card, const Date& day) {
    PlayerRecord typed;
    if (!s.competitionFile.read(n, typed)) return false;
    if (!enterRound(typed, s.currentCourse(), card)) return false;
    RoundEntry e;
    e.holes = typed.HoleScores;
    e.netHoles = typed.NetHoleScores;
    long long gross = 0, net = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        gross += e.holes[h];
        net += e.netHoles[h];
    }
    if (gross == 0) {
        gross = card.totalAlone;
        net = roundHalfEven(netOfTotalAlone(card.totalAlone, typed.CourseHandicap));
    }
    e.gross = static_cast<double>(gross);
    e.net = static_cast<double>(net);
    e.fairways = card.stats[0];
    e.sandSaves = card.stats[1];
    e.greens = card.stats[2];
    e.putts = card.stats[3];
    e.played = day;
    return parvane::saveRound(s, n, e).result == RoundSave::Saved && s.ReopenDataFiles();
}

Card cardFor(const CourseRecord& c, int courseHandicap, Today kind, Dice& dice) {
    Card card;
    card.holes = playRound(c, courseHandicap, dice);
    card.stats = {static_cast<std::int16_t>(4 + dice.roll(8)), static_cast<std::int16_t>(dice.roll(3)),
                  static_cast<std::int16_t>(2 + dice.roll(9)), static_cast<std::int16_t>(29 + dice.roll(9))};
    if (kind == Today::FrontNine) {
        for (std::size_t h = 9; h < 18; ++h) card.holes[h] = 0;
        card.stats = {static_cast<std::int16_t>(card.stats[0] / 2), 0,
                      static_cast<std::int16_t>(card.stats[2] / 2),
                      static_cast<std::int16_t>(card.stats[3] / 2)};
    }
    if (kind == Today::TotalOnly) {
        for (auto h : card.holes) card.totalAlone += h;
        card.holes.fill(0);
        card.stats = {};
    }
    return card;
}

bool writeSettings(Session& s, int players, int groups) {
    (void)s.getbanner();  // the banner codes go out with the settings record
    SettingsForm form = loadSettingsForm(s.settings);
    form.calculateHandicaps = true;
    form.method = HandicapMethod::Usga;
    form.allowStatistics = true;
    form.showHelpTips = true;
    form.quotaPoints = {"0", "1", "2", "4", "6", "8"};
    form.hiddenHoles = {"3", "5", "8", "11", "14", "17"};
    form.multiplier = "0.8";
    storeSettingsForm(form, s.settings);
    storeLeagueSize(players, groups, s.settings);
    return s.writeSettings();
}

bool writeCourses(Session& s) {
    for (const DemoCourse& dc : kCourses) {
        CourseEntries e;
        e.pars = dc.pars;
        e.holes = dc.strokeIndex;
        const RatingRow row = takeRatingRow(
            {dc.ratingBoxes[0], dc.ratingBoxes[1], dc.ratingBoxes[2], dc.ratingBoxes[3], "", ""});
        e.ratings = row.ratings;
        e.slopes = row.slopes;
        if (appendCourseSetting(s, dc.name, e) != SaveResult::Written) return false;
    }
    s.countCourses();
    return s.CourseCount == 2;
}

// What Clear/Update does to one record on a league night of the season, for a record held in
// memory: the round becomes game index `k` with its mark, and is cleared.
void rollIntoSeason(PlayerRecord& p, const Session& s, const CourseRecord& course, int k) {
    if (p.hasRound()) p.SeasonMark.set(rolledInMark(p, k + 1));
    addGameToSeason(p, k, roundFigures(p, course.Pars, s.settings));
    clearRoundScores(p);
}

// Names of the players after the twelve: every first name with every surname, in an order
// that does not run through one surname at a time.
const char* const kFirstNames[] = {"ALEX", "BETH", "CHRIS", "DEV",  "ELLA", "FINN",
                                   "GINA", "HANK", "IRIS",  "JACK", "KIRA", "LUIS"};
const char* const kSurnames[] = {"NOLAN",     "ORTIZ", "PATEL", "QUINN", "REYES", "SATO",   "TAYLOR",
                                 "UNDERWOOD", "VANCE", "WEBER", "XU",    "YATES", "ZIMMER", "ADLER",
                                 "BISHOP",    "COLE",  "DUNN",  "ELLIS", "FORD",  "GRAY"};
constexpr int kMostGenerated = static_cast<int>(std::size(kFirstNames) * std::size(kSurnames));

std::string generatedName(int k) {
    const std::size_t first = static_cast<std::size_t>(k) % std::size(kFirstNames);
    const std::size_t sur =
        (static_cast<std::size_t>(k) / std::size(kFirstNames) + first) % std::size(kSurnames);
    return std::string(kSurnames[sur]) + ", " + kFirstNames[first];
}

// The players after the twelve, each as the player window adds him and with his history
// and today's round as the weekly Saves leave them, in memory. `perGroup` counts the members
// of each group so far; each new player joins the smallest (the lowest of equals).
bool makeMorePlayers(const Session& s, int players, int groups, std::vector<PlayerRecord>& records) {
    std::vector<int> perGroup(static_cast<std::size_t>(groups) + 1, 0);
    for (const PlayerRecord& p : records)
        if (p.GroupNumber >= 1 && p.GroupNumber <= groups)
            ++perGroup[static_cast<std::size_t>(p.GroupNumber)];
    const HandicapMethod method = methodOf(s.settings);
    const CourseRecord course = s.currentCourse();
    for (int n = static_cast<int>(records.size()) + 1; n <= players; ++n) {
        Dice dice(static_cast<std::uint32_t>(n * 7919));
        int group = 1;
        for (int g = 2; g <= groups; ++g)
            if (perGroup[static_cast<std::size_t>(g)] < perGroup[static_cast<std::size_t>(group)]) group = g;
        ++perGroup[static_cast<std::size_t>(group)];

        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(generatedName(n - kDemoPlayers - 1));
        p.HandicapIndex = static_cast<float>(20 + dice.roll(280)) / 10.0f;
        p.CourseHandicap = playerCourseHandicap(p.HandicapIndex, course.Slopes[2]);
        getesc(p, p.CourseHandicap, method);
        p.GroupNumber = static_cast<std::int16_t>(group);
        p.InPlay.set("Y");
        p.CourseNumber = 1;

        const int earlier = 2 + dice.roll(21);
        const Today today = n % 12 == 0 ? Today::NoRound : n % 17 == 0 ? Today::TotalOnly : Today::Holes18;
        for (int week = earlier; week >= 0; --week) {
            if (week == 0 && today == Today::NoRound) {
                // The last week's round was cleared away on its game day.
                clearCurrentRound(p);
                break;
            }
            // Each night's cards were cleared on its game day: this is a new round, not a
            // correction of last week's.
            clearCurrentRound(p);
            const Card card = cardFor(course, p.CourseHandicap, week == 0 ? today : Today::Holes18, dice);
            const PlayerRecord before = p;
            if (!enterRound(p, course, card)) return false;
            if (s.settings.CalculateHandicaps.is('Y'))
                postRound(p, before, course, s.settings, daysBefore(kGameDay, 7 * week));
            if (week >= 1 && week <= kSeasonGamesPlayed)
                rollIntoSeason(p, s, course, kSeasonGamesPlayed - week);
        }
        records.push_back(p);
    }
    return true;
}

}  // namespace

DemoResult writeDemoLeague(const std::filesystem::path& folder, int players, int groups) {
    DemoResult r;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) {
        r.outcome = DemoResult::FolderUnusable;
        r.message = "cannot make the folder " + folder.string();
        return r;
    }
    {
        const Session probe(folder);
        for (const char* name : {Session::SettingsFileName, Session::CoursesFileName, kCompetitionFile}) {
            if (probe.FileExists(name)) {
                r.outcome = DemoResult::FolderHasData;
                r.message = folder.string() + " already holds " + name + "; nothing was written";
                return r;
            }
        }
    }

    const FixedClock clock(kGameDay);
    Session s(folder, clock);
    auto fail = [&r](const std::string& what) {
        r.outcome = DemoResult::WriteFailed;
        r.message = what;
        return r;
    };
    if (players < kDemoPlayers ||
        players > std::min(LeagueSettings::MaxPlayersPerFile, kDemoPlayers + kMostGenerated) ||
        groups < kDemoGroups || groups > LeagueSettings::MaxGroups)
        return fail("a demo league has 12 to 240 players in 4 to 20 groups");
    if (!s.OpenDataFiles().ok()) return fail("cannot open the data files in " + folder.string());
    if (!writeSettings(s, players, groups)) return fail("cannot write Settings.fpl");
    if (!writeCourses(s)) return fail("cannot write Courses.fpl");

    // The file window's order: the new file first, then the course attached on Continue.
    if (createCompetitionFile(s, "THURSDAY", 1).step != NewFileResult::Created)
        return fail(std::string("cannot create ") + kCompetitionFile);
    s.CurrentCourseNumber = 1;
    CourseRecord first;
    if (!s.readCurrentCourse(first)) return fail("cannot read the first course setting");
    for (const DemoPlayer& dp : kPlayers) {
        int selected = 0;
        const PlayerEntry entry{dp.name, dp.index, dp.group - 1, false};
        if (!addrecord(s, 'A', entry, selected).stored()) return fail(std::string("cannot add ") + dp.name);
    }
    if (attachCourse(s, kCompetitionFile, 1)) return fail(std::string("cannot attach the course"));
    if (!s.ReopenDataFiles()) return fail("cannot open the data files again");

    // Earlier Thursdays first, oldest to newest, so the history fills as it would have. The
    // last kSeasonGamesPlayed of them were league nights of this season: after each, Clear/Update
    // rolled the cards into the season as its next game and cleared them.
    int mostEarlier = 0;
    for (const DemoPlayer& dp : kPlayers) mostEarlier = std::max(mostEarlier, dp.earlierRounds);
    for (int week = mostEarlier; week >= 0; --week) {
        const Date day = daysBefore(kGameDay, 7 * week);
        for (int n = 1; n <= kDemoPlayers; ++n) {
            const DemoPlayer& dp = kPlayers[n - 1];
            const bool plays = week == 0 ? dp.today != Today::NoRound : week <= dp.earlierRounds;
            if (!plays) continue;
            PlayerRecord p;
            if (!s.competitionFile.read(n, p)) return fail(std::string("cannot read ") + dp.name);
            Dice dice(static_cast<std::uint32_t>(n * 97 + week));
            const Card card =
                cardFor(s.currentCourse(), p.CourseHandicap, week == 0 ? dp.today : Today::Holes18, dice);
            if (!saveRound(s, n, card, day)) return fail(std::string("cannot save a round of ") + dp.name);
        }
        // Every night's cards are cleared before the next, as a league does (a card saved over
        // an uncleared one is taken for a correction of it); the last nights before the game day
        // were rolled into the season first.
        if (week >= 1 && updateSeason(s, {.clearScores = true, .updateSeason = week <= kSeasonGamesPlayed}) !=
                             SeasonOutcome::Done)
            return fail("cannot clear a night's cards");
    }
    // The rounds of the earlier weeks were rolled away on their game days; only today's stays.
    for (int n = 1; n <= kDemoPlayers; ++n) {
        if (kPlayers[n - 1].today != Today::NoRound) continue;
        PlayerRecord p;
        if (!s.competitionFile.read(n, p)) return fail("cannot read a player");
        p.HoleScores.fill(0);
        p.NetHoleScores.fill(0);
        p.GrossTotal = 0;
        p.NetTotal = 0;
        if (!s.competitionFile.write(n, p)) return fail("cannot write a player");
    }
    if (players > kDemoPlayers) {
        std::vector<PlayerRecord> records;
        if (!s.competitionFile.readAll(records)) return fail("cannot read the players back");
        if (!makeMorePlayers(s, players, groups, records))
            return fail("cannot enter the rounds of the others");
        if (!s.competitionFile.replaceAll(records))
            return fail(std::string("cannot write ") + kCompetitionFile);
    }
    s.closeAll();
    r.outcome = DemoResult::Written;
    return r;
}

}  // namespace parvane::demo
