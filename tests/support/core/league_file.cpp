/*
 * Builds player and course records for tests and keeps a competition file open for them. The
 * record builders start from a blank player and then either compute the round through the scoring
 * code or store given figures untouched. LeagueFile passes such records to its session's files,
 * while recordOnDisk reads one back through a separate RecordFile. Failed file steps are reported
 * by EXPECT and the helper runs on, so a record returned after a failed read holds no useful data.
 */
#include "support/core/league_file.h"

#include <gtest/gtest.h>

#include "scoring/score_entry.h"

namespace parvane::test {

// Holes not listed stay 0, which savedRound takes as not played; values past the 18th are dropped.
Holes holes(std::initializer_list<int> values) {
    Holes h{};
    std::size_t i = 0;
    for (int v : values)
        if (i < h.size()) h[i++] = static_cast<std::int16_t>(v);
    return h;
}

Holes allHoles(int v) {
    Holes h{};
    h.fill(static_cast<std::int16_t>(v));
    return h;
}

int sumOf(const Holes& h) {
    int s = 0;
    for (auto v : h) s += v;
    return s;
}

CourseRecord pineValleyWhite(const std::string& name) {
    CourseRecord c;
    c.CourseName.set(name);
    c.Pars.fill(4);
    c.TotalPar = 72;
    c.HandicapHoles = {7, 3, 15, 1, 11, 5, 17, 9, 13, 8, 2, 16, 6, 12, 4, 18, 10, 14};
    c.Ratings = {35.5f, 36.0f, 71.5f};
    c.Slopes = {120, 122, 125};
    return c;
}

// Ratings and slopes keep the defaults of CourseRecord, so a test that depends on them needs a
// course given whole.
CourseRecord courseOf(const std::string& name, const Holes& pars) {
    CourseRecord c;
    c.CourseName.set(name);
    c.Pars = pars;
    c.TotalPar = static_cast<std::int16_t>(sumOf(pars));
    for (std::size_t h = 0; h < 18; ++h) c.HandicapHoles[h] = static_cast<std::int16_t>(h + 1);
    return c;
}

namespace {
PlayerRecord playerOf(const std::string& name, int group, int courseHandicap, bool inPlay) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.InPlay.set(inPlay ? "Y" : "N");
    p.GroupNumber = static_cast<std::int16_t>(group);
    p.CourseHandicap = static_cast<std::int16_t>(courseHandicap);
    // Stays 1 even after setCourse has attached a later setting; a test needing another number
    // must change the record itself.
    p.CourseNumber = 1;
    return p;
}
}  // namespace

PlayerRecord savedRound(const CourseRecord& course, const std::string& name, int group, const Holes& holes,
                        int courseHandicap, bool inPlay) {
    PlayerRecord p = playerOf(name, group, courseHandicap, inPlay);
    p.HoleScores = holes;
    int net = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        // An unplayed hole keeps the blank record's net and adds nothing to the net total.
        if (holes[h] <= 0) continue;
        std::int16_t nt = holes[h];
        std::int16_t kept = nt;
        // When ranker reports no result the hole counts at its gross, whatever was left in kept.
        if (!ranker(course, courseHandicap, static_cast<int>(h), nt, kept)) kept = holes[h];
        p.NetHoleScores[h] = kept;
        net += kept;
    }
    p.GrossTotal = sumOf(holes);
    p.NetTotal = net;
    // Runs last, once the holes and both totals are filled in.
    retro(p);
    return p;
}

PlayerRecord savedTotalAlone(const std::string& name, int group, int total, int courseHandicap, bool inPlay) {
    PlayerRecord p = playerOf(name, group, courseHandicap, inPlay);
    p.GrossTotal = total;
    p.NetTotal = netOfTotalAlone(total, courseHandicap);
    retro(p);
    return p;
}

// Neither ranker nor retro is called, so the figures stay as given. With holes summing to 90, a
// handicap of 12, a countback of 0.25 and no net holes, the gross is 89.75 and the net 77.75.
PlayerRecord storedRound(const std::string& name, int group, const StoredRound& round) {
    PlayerRecord p = playerOf(name, group, round.courseHandicap, round.inPlay);
    p.HoleScores = round.holes;
    p.NetHoleScores = round.netHoles;
    const int gross = sumOf(round.holes);
    const int net = sumOf(round.netHoles);
    // A round without scores leaves the blank record's total in place.
    if (gross != 0) p.GrossTotal = gross - round.countback;
    if (net != 0)
        p.NetTotal = net - round.countback;
    else if (gross > 0)
        p.NetTotal = gross - round.courseHandicap - round.countback;
    return p;
}

PlayerRecord recordOnDisk(const std::filesystem::path& file, int n) {
    RecordFile<PlayerRecord> f;
    PlayerRecord p;
    EXPECT_TRUE(f.open(file));
    EXPECT_TRUE(f.read(n, p));
    return p;
}

// The session is built from the folder, clock and files, so these must stay declared before it in
// the class; they are then also destroyed after it.
LeagueFile::LeagueFile(Options options) : clock(options.today), session(folder.path(), clock, files) {
    EXPECT_TRUE(session.OpenDataFiles().ok());
    session.CompetitionPath = options.fileName;
    EXPECT_TRUE(session.openCompetition(options.fileName));
}

void LeagueFile::setCourse(const Holes& pars, const std::string& name) {
    setCourse(courseOf(name, pars));
}

void LeagueFile::setCourse(const CourseRecord& course) {
    EXPECT_TRUE(session.coursesFile.append(course));
    // The setting just appended is the last one, so the count is its number.
    session.CurrentCourseNumber = static_cast<std::int16_t>(session.coursesFile.count());
}

int LeagueFile::append(const PlayerRecord& p) {
    EXPECT_TRUE(session.competitionFile.append(p));
    return session.competitionFile.count();
}

void LeagueFile::appendAll(const std::vector<PlayerRecord>& records) {
    std::vector<PlayerRecord> all;
    // Record numbers start at 1. The existing records are read first because replaceAll is given
    // the whole new contents, old records ahead of the added ones.
    for (int n = 1; n <= session.competitionFile.count(); ++n) all.push_back(record(n));
    all.insert(all.end(), records.begin(), records.end());
    EXPECT_TRUE(session.competitionFile.replaceAll(all));
}

PlayerRecord LeagueFile::record(int n) {
    PlayerRecord p;
    EXPECT_TRUE(session.competitionFile.read(n, p));
    return p;
}

void LeagueFile::write(int n, const PlayerRecord& p) {
    EXPECT_TRUE(session.competitionFile.write(n, p));
}

}  // namespace parvane::test
