#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/records.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"

namespace parvane::test {

using Holes = std::array<std::int16_t, 18>;

Holes holes(std::initializer_list<int> values);
Holes allHoles(int v);
int sumOf(const Holes& h);

// A course setting of 18 pars with the handicap numbers 1..18 in hole order.
CourseRecord courseOf(const std::string& name, const Holes& pars);

// The score entry tests' course: par 4 everywhere, a real stroke index order, nines of
// 35.5/120 and 36.0/122, the course 71.5/125.
CourseRecord pineValleyWhite(const std::string& name = "PINE VALLEY WHITE");

// Records whose round is stored the way Save stores it: each hole's net by ranker with the
// player's course handicap, the gross and net totals of the holes (or of the total typed
// alone, net of the course handicap), and the countback of retro.
PlayerRecord savedRound(const CourseRecord& course, const std::string& name, int group, const Holes& holes,
                        int courseHandicap, bool inPlay = true);
PlayerRecord savedTotalAlone(const std::string& name, int group, int total, int courseHandicap,
                             bool inPlay = true);

// A record with the round given as it is to be stored, for worked examples that pin a
// countback fraction or net holes of their own, and for records no window writes: the
// gross is the hole sum less `countback`, the net is the sum of `netHoles` less `countback`,
// or with no net holes the gross less the course handicap.
struct StoredRound {
    Holes holes{};
    int courseHandicap = 0;
    double countback = 0;
    bool inPlay = true;
    Holes netHoles{};
};
PlayerRecord storedRound(const std::string& name, int group, const StoredRound& round);

// The record as it stands in the file, read through a channel of its own rather than the
// session's, so that what a window wrote is seen as the disk holds it.
PlayerRecord recordOnDisk(const std::filesystem::path& file, int n);

// A competition file in a fresh folder with the data files open, a fixed date, and (when
// given pars) one course setting attached.
class LeagueFile {
public:
    struct Options {
        Date today{2026, 12, 20};
        std::string fileName = "LEAGUE.REC";
    };
    LeagueFile() : LeagueFile(Options{}) {}
    explicit LeagueFile(Options options);

    // Appends a course setting and attaches it, as the open file's course.
    void setCourse(const Holes& pars, const std::string& name = "OAK HILL");
    // The same for a setting given whole, for tests that pin ratings, slopes or handicap
    // numbers of their own.
    void setCourse(const CourseRecord& course);

    // Appends a record; returns its record number.
    int append(const PlayerRecord& p);
    // Appends records in one commit: a field of thousands would otherwise cost a commit each.
    void appendAll(const std::vector<PlayerRecord>& records);
    int add(const std::string& name, int group, const Holes& holes, int courseHandicap, bool inPlay = true) {
        return append(savedRound(session.currentCourse(), name, group, holes, courseHandicap, inPlay));
    }
    int addTotalAlone(const std::string& name, int group, int total, int courseHandicap, bool inPlay = true) {
        return append(savedTotalAlone(name, group, total, courseHandicap, inPlay));
    }
    int addStored(const std::string& name, int group, const StoredRound& round) {
        return append(storedRound(name, group, round));
    }
    PlayerRecord record(int n);
    void write(int n, const PlayerRecord& p);

    TempFolder folder;
    FixedClock clock;
    // The disk under the session: arm a fault here to make its file operations fail.
    fileops::FailingFileOps files;
    Session session;
};

}  // namespace parvane::test
