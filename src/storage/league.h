#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/league_options.h"
#include "storage/records.h"

namespace parvane {

class Session;

// The league as one action sees it, read once: the settings record, every course setting,
// the working course number and the open competition file with its players. Computations
// take it by const reference and hand back what they would store as a LeagueChange, so two
// passes of one action never see each other's half-written figures.
struct LeagueSnapshot {
    SettingsRecord settings;
    std::vector<CourseRecord> courses;
    int workingCourseNumber = 0;
    // The open competition file's bare name; empty when none is held.
    std::string competition;
    std::vector<PlayerRecord> players;  // record n at index n - 1
    Date today;
    // The league's choices for the formats (points tables, flights, skins, nines, allowances,
    // purse), as League.txt holds them.
    LeagueOptions options;

    bool holdsCompetition() const { return !competition.empty(); }
    int playerCount() const { return static_cast<int>(players.size()); }
    // The course setting attached to the competition: a blank one when the number leads to
    // none, as reading past the end of the course file gives.
    const CourseRecord& workingCourse() const;
};

// Records to store, all or nothing, by Session::commit.
struct LeagueChange {
    struct Player {
        int number = 0;  // count + 1 appends
        PlayerRecord record;
    };
    struct Course {
        int number = 0;
        CourseRecord record;
    };
    std::vector<Player> players;  // in ascending record order
    // Every record of the competition file anew, in file order (as many as it holds): what a
    // result that stores figures in every record writes. Not given together with `players`.
    std::optional<std::vector<PlayerRecord>> everyPlayer;
    std::optional<SettingsRecord> settings;
    std::vector<Course> courses;  // in ascending record order

    bool empty() const { return players.empty() && !everyPlayer && !settings && courses.empty(); }
};

// What became of a commit.
struct CommitOutcome {
    enum class End {
        Done,         // every record of the change is on disk
        NothingToDo,  // the change was empty
        Refused,      // this run only reads the league folder: nothing was written
        Failed,       // a write failed: every file keeps its old content
    };
    End end = End::NothingToDo;
    int error = 0;     // the errno of a failure or a refusal
    std::string file;  // the bare name of the file that failed
    std::string why;   // for Refused: the read-only reason, in words

    bool stored() const { return end == End::Done || end == End::NothingToDo; }
};

// What a printed heading or an exported page shows of the league: its name (or the program's
// banner) and the working course's name, both in code page 1252, and today's date. Built by
// the caller, so the printouts never reach for the files themselves.
struct ReportHeading {
    std::string banner;
    std::string courseName;
    Date today;
};
ReportHeading reportHeadingOf(Session& s);

}  // namespace parvane
