#include "results/night_flights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "competition/backup.h"
#include "competition/competition_files.h"
#include "competition/flights_sidecar.h"
#include "competition/season_update.h"
#include "results/grid_export.h"
#include "results/results_fixture.h"
#include "storage/file_ops.h"
#include "storage/intent.h"
#include "storage/league_texts.h"

namespace parvane::test {
namespace {

// Six players in play over two groups that are not the flights, one not in play: indexes
// 5.0 to 30.0, drawn into two flights of three by index.
struct FlightNight : Competition {
    explicit FlightNight(int flights = 2) {
        setCourse(allHoles(4));
        LeagueTexts t;
        t.options.Flights = flights;
        EXPECT_TRUE(writeLeagueTexts(s, t));
        // name, group, index, gross on every hole
        player("ANNE", 1, 5.0F, 4);
        player("BOB", 2, 30.0F, 3);
        player("CARL", 1, 10.0F, 5);
        player("DORA", 2, 25.0F, 4);
        player("EVE", 1, 15.0F, 3);
        player("FRED", 2, 20.0F, 5);
        player("GUS", 1, 1.0F, 3, false);
    }
    int player(const std::string& name, int group, float index, int score, bool inPlay = true) {
        PlayerRecord p = savedRound(s.currentCourse(), name, group, allHoles(score), 0, inPlay);
        p.HandicapIndex = index;
        return append(p);
    }
    void setIndex(int record, float index) {
        PlayerRecord p = this->record(record);
        p.HandicapIndex = index;
        write(record, p);
    }
    std::vector<int> flights() { return fixNightFlights(s, readLeagueTexts(s).options).flightOfRecord; }
    std::filesystem::path sidecar() const { return flightsSidecarOf(folder / "TEST.REC"); }
};

TEST(NightFlights, FixedOnTheFirstResultAndKeptForTheNight) {
    FlightNight n;
    //                             ANNE BOB CARL DORA EVE FRED GUS
    const std::vector<int> drawn{1, 2, 1, 2, 1, 2, 0};
    EXPECT_EQ(n.flights(), drawn);
    const auto kept = readFlightsSidecar(n.folder / "TEST.REC");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->date.day, 4);
    EXPECT_EQ(kept->flightOf.size(), 6u);

    // A round posted lowers BOB to the lowest index: he stays in Flight B tonight.
    n.setIndex(2, 0.5F);
    EXPECT_EQ(n.flights(), drawn);
    // A player entered later joins the flight his index falls in, and stays there.
    n.player("HAL", 1, 22.0F, 4);
    n.player("IVY", 2, 7.0F, 4);
    EXPECT_EQ(n.flights(), (std::vector<int>{1, 2, 1, 2, 1, 2, 0, 2, 1}));
    EXPECT_EQ(readFlightsSidecar(n.folder / "TEST.REC")->flightOf.at("HAL"), 2);

    // The organiser's redraw takes the indexes as they are now.
    EXPECT_TRUE(fixNightFlights(n.s, readLeagueTexts(n.s).options, true).stored);
    EXPECT_EQ(n.flights(), (std::vector<int>{1, 1, 1, 2, 2, 2, 0, 2, 1}));
}

TEST(NightFlights, AnotherNightOrOtherSettingsDrawAfresh) {
    FlightNight n;
    const std::vector<int> drawn{1, 2, 1, 2, 1, 2, 0};
    EXPECT_EQ(n.flights(), drawn);
    n.setIndex(2, 0.5F);
    // The next night's first result: last week's flights are not applied.
    n.clock.set(Date{1999, 7, 11});
    EXPECT_EQ(n.flights(), (std::vector<int>{1, 1, 1, 2, 2, 2, 0}));
    EXPECT_EQ(readFlightsSidecar(n.folder / "TEST.REC")->date.day, 11);

    // Three flights chosen in Default Settings the same night: drawn again with them.
    LeagueTexts t = readLeagueTexts(n.s);
    t.options.Flights = 3;
    ASSERT_TRUE(writeLeagueTexts(n.s, t));
    EXPECT_EQ(n.flights(), (std::vector<int>{1, 1, 2, 3, 2, 3, 0}));

    // A sidecar this program cannot read is drawn over.
    ASSERT_TRUE(n.files.writeWholeFile(n.sidecar(), std::vector<std::uint8_t>{'x'}));
    EXPECT_EQ(n.flights(), (std::vector<int>{1, 1, 2, 3, 2, 3, 0}));
    EXPECT_TRUE(readFlightsSidecar(n.folder / "TEST.REC"));
}

TEST(NightFlights, AFlightsFileThatCannotBeWrittenKeepsTheResult) {
    FlightNight n;
    const auto file = n.folder.bytes("TEST.REC");
    {
        fileops::FaultScope denied(n.files, fileops::Fault::denied(n.sidecar()));
        const NightFlights night = fixNightFlights(n.s, readLeagueTexts(n.s).options);
        EXPECT_FALSE(night.stored);
        EXPECT_EQ(night.flights, 2);
        EXPECT_EQ(n.runSelection(Standard, Gross, WithinFlights, Output::Display), RunEnd::Shown);
        EXPECT_EQ(n.grid.cell(5, 2), "Flight B");
    }
    EXPECT_FALSE(std::filesystem::exists(n.sidecar()));
    EXPECT_EQ(n.folder.bytes("TEST.REC"), file);
    // The next result keeps them.
    EXPECT_TRUE(fixNightFlights(n.s, readLeagueTexts(n.s).options).stored);
    EXPECT_TRUE(std::filesystem::exists(n.sidecar()));
}

TEST(NightFlights, AnyResultFixesThemOnceTheLeaguePlaysFlights) {
    {
        FlightNight n;
        EXPECT_EQ(n.runSelection(Standard, Gross, Individual, Output::Display), RunEnd::Shown);
        EXPECT_TRUE(std::filesystem::exists(n.sidecar()));
    }
    FlightNight one(1);
    EXPECT_EQ(one.runSelection(Standard, Gross, Individual, Output::Display), RunEnd::Shown);
    EXPECT_FALSE(std::filesystem::exists(one.sidecar()));
}

TEST(NightFlights, ClearAllScoresClosesTheNight) {
    FlightNight n;
    n.flights();
    ASSERT_TRUE(std::filesystem::exists(n.sidecar()));
    ASSERT_EQ(updateSeason(n.s, {.updateSeason = true}), SeasonOutcome::Done);
    EXPECT_TRUE(std::filesystem::exists(n.sidecar()));  // a season update alone closes nothing
    ASSERT_EQ(updateSeason(n.s, {.clearScores = true}), SeasonOutcome::Done);
    EXPECT_FALSE(std::filesystem::exists(n.sidecar()));
    // The change that removes it names it: an intent naming it is not refused at the next start.
    EXPECT_TRUE(isLeagueFileName("TEST.REC.flights"));
    EXPECT_TRUE(isLeagueFileName("test.rec.FLIGHTS"));
}

TEST(NightFlights, GoWithTheirFileAndNeverToANewFileOfItsName) {
    FlightNight n;
    n.flights();
    const auto stale = n.folder.bytes("TEST.REC.flights");
    n.s.CompetitionPath = "TEST.REC";
    EXPECT_FALSE(deleteCompetitionFile(n.s));
    EXPECT_FALSE(std::filesystem::exists(n.sidecar()));
    // Left by another program or an older copy, the flights of a file of that name go.
    n.folder.write("TEST.REC.flights", stale);
    ASSERT_EQ(createCompetitionFile(n.s, "TEST", 1).step, NewFileResult::Created);
    EXPECT_FALSE(std::filesystem::exists(n.sidecar()));
}

TEST(NightFlights, CarriedByBackupAndRestore) {
    FlightNight n;
    n.flights();
    const auto kept = readFlightsSidecar(n.folder / "TEST.REC");
    TempFolder stick;
    auto fail = [](CopyFailure, const CopyStep&) { return false; };
    ASSERT_EQ(runBackup(n.s, BackupMode::Save, stick.path(), fail).outcome, BackupOutcome::Done);
    EXPECT_EQ(readFlightsSidecar(stick / "TEST.REC"), kept);

    // Restored over a night drawn afresh since, the backup's draw comes back.
    n.setIndex(2, 0.5F);
    ASSERT_TRUE(fixNightFlights(n.s, readLeagueTexts(n.s).options, true).stored);
    ASSERT_NE(readFlightsSidecar(n.folder / "TEST.REC"), kept);
    RestoreRequest all;
    all.newer = [](const std::vector<std::string>&) { return NewerAnswer::Replace; };
    ASSERT_EQ(runBackup(n.s, BackupMode::Restore, stick.path(), fail, all).outcome, BackupOutcome::Done);
    EXPECT_EQ(readFlightsSidecar(n.folder / "TEST.REC"), kept);

    // A backup without flights leaves none; one whose flights file is not ours is refused.
    std::filesystem::remove(stick / "TEST.REC.flights");
    ASSERT_EQ(runBackup(n.s, BackupMode::Restore, stick.path(), fail, all).outcome, BackupOutcome::Done);
    EXPECT_FALSE(std::filesystem::exists(n.sidecar()));
    stick.write("TEST.REC.flights", std::vector<unsigned char>{'x'});
    const BackupContents found = scanBackup(stick.path(), n.files);
    ASSERT_EQ(found.files.size(), 1u);
    EXPECT_EQ(found.files[0].refused, "its flights file is not one this program wrote");
}

// Every individual format ranks each flight on its own under its title, whatever the groups.
struct FormatCase {
    const char* what;
    Format format;
    Basis basis;
};

class FlightRankings : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FlightRankings, EachFlightUnderItsTitle) {
    const FormatCase& c = GetParam();
    FlightNight n;
    n.s.settings.HiddenHoles.fill(0);
    n.s.settings.HiddenHoles[0] = 1;
    n.s.settings.HiddenHoles[1] = 2;
    ASSERT_EQ(n.runSelection(c.format, c.basis, WithinFlights, Output::Display), RunEnd::Shown);
    std::vector<std::string> titles, rows;
    for (int r = 1; r < n.grid.rows(); ++r) {
        const std::string name = n.grid.cell(r, 2);
        if (name.rfind("Flight ", 0) == 0) titles.push_back(name);
        if (!name.empty()) rows.push_back(name);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Flight A", "Flight B"}));
    ASSERT_EQ(n.captionsShown.size(), 1u);
    EXPECT_NE(n.captionsShown[0].find("In Flights"), std::string::npos) << n.captionsShown[0];
    // Nobody of one flight stands under the other's title.
    const std::string flightA[] = {"ANNE", "CARL", "EVE"};
    bool inB = false;
    for (const std::string& row : rows) {
        if (row == "Flight B") inB = true;
        if (row.rfind("Not ranked", 0) == 0) break;  // the cards no flight ranks, named after them
        for (const std::string& a : flightA)
            if (row.find(a) != std::string::npos) {
                EXPECT_FALSE(inB) << a;
            }
    }
    // The titles read as titles in the file and on the page.
    const ExportTable t = gridExportTable(n.grid);
    int exportedTitles = 0;
    for (std::size_t i = 0; i < t.rows.size(); ++i)
        if (t.titles[i] && t.rows[i][0].rfind("Flight ", 0) == 0) ++exportedTitles;
    EXPECT_EQ(exportedTitles, 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, FlightRankings,
                         ::testing::Values(FormatCase{"Standard gross", Standard, Gross},
                                           FormatCase{"Standard net", Standard, Net},
                                           FormatCase{"Callaway", Callaway, Net},
                                           FormatCase{"Quota Points", QuotaPoints, Gross},
                                           FormatCase{"Hidden Hole", HiddenHole, Net},
                                           FormatCase{"Skins", Skins, Gross},
                                           FormatCase{"Match Play", MatchPlay, Gross},
                                           FormatCase{"Stableford net", Stableford, Net},
                                           FormatCase{"Modified Stableford", ModifiedStableford, Gross}),
                         caseName);

TEST(FlightRankings, PlacesStartAtOneInEveryFlightOnScreenAndPaper) {
    FlightNight n;
    ASSERT_EQ(n.runSelection(Standard, Gross, WithinFlights, Output::Display), RunEnd::Shown);
    // Flight A: EVE 54, ANNE 72, CARL 90; Flight B: BOB 54, DORA 72, FRED 90.
    EXPECT_EQ(n.column(2, 1, 8), (std::vector<std::string>{"Flight A", " EVE", " ANNE", " CARL", "Flight B",
                                                           " BOB", " DORA", " FRED"}));
    EXPECT_EQ(n.column(0, 1, 8), (std::vector<std::string>{"", "1", "2", "3", "", "1", "2", "3"}));

    ASSERT_EQ(n.runSelection(Standard, Gross, WithinFlights, Output::Print), RunEnd::Printed);
    Lines titles;
    for (const std::string& l : markupLines(n.printout))
        if (l.find("Flight ") != std::string::npos) titles.push_back(l);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0].find("Flight A"), std::string::npos);
    EXPECT_NE(titles[1].find("Flight B"), std::string::npos);
    EXPECT_NE(markupLines(n.printout)[0].find("IN FLIGHTS"), std::string::npos) << markupLines(n.printout)[0];
}

}  // namespace
}  // namespace parvane::test
