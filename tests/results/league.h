/*
 * Builds a competition file on disk that result tests can fill with players and read back.
 * Constructing it opens the data files, stores a course as number 1 and opens the competition, so
 * players can be added at once. Adding and reading both go through the one player buffer in the
 * session, so a reference to that buffer sees its contents change with the next call.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "storage/session.h"
#include "support/temp_folder.h"

namespace parvane::test {

using Holes = std::array<std::int16_t, 18>;

// A competition file in a fresh folder with one course setting attached, and a fixed date.
class League {
public:
    explicit League(Holes pars = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4})
        : clock(Date{2026, 12, 20}), session(folder.path(), clock) {
        EXPECT_TRUE(session.OpenDataFiles().ok());
        session.course.CourseName.set("OAK HILL");
        session.course.Pars = pars;
        int total = 0;
        for (auto p : pars) total += p;
        session.course.TotalPar = static_cast<std::int16_t>(total);
        for (std::size_t h = 0; h < 18; ++h)
            session.course.HandicapHoles[h] = static_cast<std::int16_t>(h + 1);
        EXPECT_TRUE(session.coursesFile.write(1, session.course));
        session.CurrentCourseNumber = 1;
        session.CompetitionPath = "LEAGUE.REC";
        EXPECT_TRUE(session.openCompetition("LEAGUE.REC"));
    }

    // Appends a player whose stored totals are the whole totals less `countback`.
    int add(const std::string& name, int group, const Holes& holes, int handicap, double countback = 0,
            bool inPlay = true) {
        PlayerRecord& p = session.player;
        p = blankPlayerRecord();
        p.PlayerName.set(name);
        p.InPlay.set(inPlay ? "Y" : "N");
        p.GroupNumber = static_cast<std::int16_t>(group);
        p.CourseHandicap = static_cast<std::int16_t>(handicap);
        p.CourseNumber = 1;
        p.HoleScores = holes;
        int gross = 0;
        for (auto h : holes) gross += h;
        // A card of zeros keeps the blank record's totals. Otherwise a par round on the default
        // course, 73 strokes, with handicap 10 and countback 0.01 stores 72.99 gross and 62.99
        // net.
        if (gross > 0) {
            p.GrossTotal = gross - countback;
            p.NetTotal = gross - handicap - countback;
        }
        const int n = session.competitionFile.count() + 1;
        EXPECT_TRUE(session.writePlayer(n));
        return n;
    }

    PlayerRecord record(int n) {
        session.readPlayer(n);
        return session.player;
    }

    // Declared before the session because members are built in this order, and the session is
    // given folder.path() and the clock.
    TempFolder folder;
    FixedClock clock;
    Session session;
};

}  // namespace parvane::test
