/*
 * Runs the individual ranking over small leagues and compares printed lines, bold markup, grid
 * cells and stored records with expected results. Fixture stores five players; its run method sets
 * the selection, hooks up printer, grid and beeper, calls runEngine and keeps the report, so a
 * test runs first and then reads the kept members. Stored figures are read back from the files
 * after a run. The hole average tests skip the session and hand holeaverages a league built in
 * memory. The last tests drive runEngine with callbacks of their own for damaged records, an empty
 * file and a cancelled print.
 */
#include "results/standard_engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "results/engine_table.h"
#include "results/result_grid.h"
#include "results/results_fixture.h"
#include "storage/file_ops.h"

namespace parvane {
namespace {

using test::Holes;
using test::League;
using enum Format;
using enum Basis;
using enum Grouping;

// 37 out and 36 in make 73. Adams plays exactly these scores, so he alone gives 18 of the 36 pars
// the statistics expect.
const Holes kPars = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4};
// 38 + 35 = 73, level with Adams on purpose so that the countback has to part them.
const Holes kBaker = {5, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3};
// 35 + 35 = 70, the lowest eighteen here: Clark would head the ranking if a player out of play
// were ranked.
const Holes kClark = {4, 4, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4};
// A 0 is a hole without a score, so this is a back nine of 40.
const Holes kDavis = {0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 4, 5, 4, 4, 5, 4, 4, 5};

// Five players: two equal whole grosses split by countback, one out of play with a
// round, a back-nine round, one without a round; groups 1 and 3 in use, none in 2.
EngineRun runOf(Session& s);

// Players get record numbers in the order they are added: Adams 1, Baker 2, Clark 3, Davis 4,
// Evans 5. Later tests look records up by these numbers, so a new player belongs at the end.
struct Fixture : League {
    Fixture() {
        addStored("ADAMS, JOHN", 1, {.holes = kPars, .courseHandicap = 10, .countback = 0.0125});
        addStored("BAKER, TOM", 3, {.holes = kBaker, .courseHandicap = 5, .countback = 0.0100});
        addStored("CLARK, AL", 1, {.holes = kClark, .courseHandicap = 2, .countback = 0.02, .inPlay = false});
        addStored("DAVIS, ED", 1, {.holes = kDavis, .courseHandicap = 3, .countback = 0.004});
        addStored("EVANS, RAY", 3, {.courseHandicap = 8});
    }

    RunReport report;
    // Runs the engine as the selection window does, into a printout or the grid.
    void run(const Selection& selection, Output out) {
        // Must come before runOf, which fills the run's selection from the session.
        session.selection = selection;
        EngineRun r = runOf(session);
        r.output = out;
        r.grid = &grid;
        // The engine gets a bare pointer and the fixture keeps ownership, so the pages can still
        // be read after the run. A second print replaces the first printout.
        r.startprint = [this] {
            ++printsStarted;
            printout = std::make_unique<Printout>(1.0);
            return printout.get();
        };
        r.showGrid = [this](const std::string& c) { shownCaption = c; };
        r.beep = [this] { ++beeps; };
        report = runEngine(EngineId::Individual, r);
        printed = report.printed();
    }
    // Empty when no print was started. A display run does not clear an earlier printout, so after
    // one this still gives the old lines.
    std::vector<std::string> lines() const {
        return printout ? printout->textLines() : std::vector<std::string>{};
    }

    ResultGrid grid;
    std::unique_ptr<Printout> printout;
    std::string shownCaption;
    int printsStarted = 0;
    int beeps = 0;
    bool printed = false;
};

// Output, grid and callbacks are left at their defaults; a test that calls runEngine itself sets
// those it needs.
EngineRun runOf(Session& s) {
    return EngineRun{.session = s, .selection = s.selection};
}

// GRS starts at column 68, HC at 72 and NET at 75, counted from 0. The Callaway test cuts its
// figures out at these columns.
const char* kHeader = "   GR  NT  NAME                                                     GRS HC NET";
const char* kRule = "  --- ---  ----                                                     --- -- ---";
// With no front nine there is no front sum either, so the holes start four columns further left
// than the back nine of a full card, and wider padding brings 40, 3 and 37 back under their
// headings.
const char* kDavisHoles = "                                      5  4  5  4  4  5  4  4  5      40  3  37";
const char* kAdamsHoles = "           4  5  4  3  5  4  4  3  5  37  4  4  5  3  4  4  5  3  4  73 10  63";
const char* kBakerHoles = "           5  4  4  4  5  4  4  4  4  38  4  4  4  4  4  4  4  4  3  73  5  68";

TEST(IndividualPrint, GrossRankingWithCountbackBackNineAndStatistics) {
    Fixture f;
    f.run({Standard, Gross, Individual}, Output::Print);
    ASSERT_TRUE(f.printed);
    const std::vector<std::string> expected = {
        "  PARVANE ~ BY BRACKWELL STANDARD  INDIVIDUAL  12-20-2026",
        kHeader,
        kRule,
        "    1      ADAMS, JOHN",
        kAdamsHoles,
        "    2      BAKER, TOM",
        kBakerHoles,
        // A nine is ranked on its own, never against the eighteens.
        "",
        "  Nine holes",
        "    1      DAVIS, ED",
        kDavisHoles,
        "",
        "           AVERAGE STROKES PER HOLE - PLAYERS: 4",
        "",
        // The front nine over the three who played it, the back nine over all four.
        "           4.3  4.3  3.7  3.7  4.7  4.0  4.0  3.7  4.3   36.7",
        "           4.2  4.0  4.5  3.8  3.8  4.2  4.2  3.8  4.0   73.2",
        "",
        "           PARS: 36    BIRDIES: 13    EAGLES 0",
    };
    EXPECT_EQ(f.lines(), expected);
    // Bold: the rank and name line, the front-nine sum, gross and net; HC and holes plain.
    const auto& page = f.printout->pages()[0].lines;
    // Index 3 is the first line after the title, the header and the rule.
    EXPECT_EQ(page[3].markup(), "<b>  </b><b>  1</b>      <b>ADAMS, JOHN                </b>");
    EXPECT_EQ(page[8].markup(), "  <b>Nine holes</b>");
    const std::string holes = page[4].markup();
    EXPECT_NE(holes.find("5<b>  37</b>  4"), std::string::npos) << holes;
    EXPECT_NE(holes.find("<b> 73</b><b> </b>10<b>  63</b>"), std::string::npos) << holes;
    // Index 12 is the statistics title: three heading lines, four for the two eighteens, a blank,
    // the nines title, two for Davis and a blank. Finding the text at 0 means the line opens in
    // bold.
    EXPECT_EQ(page[12].markup().find("<b>           AVERAGE"), 0u);
    // The averages reached the settings file.
    EXPECT_TRUE(f.session.readSettings());
    // Adams, Baker, Davis and also Clark, who is out of play; Evans has no round and is not
    // counted.
    EXPECT_EQ(f.session.settings.HoleAveragePlayers, 4);
    // The average is stored rounded to one decimal: (4 + 5 + 4) / 3 = 4.33 becomes 4.3, and an
    // unrounded value would fail this comparison.
    EXPECT_FLOAT_EQ(f.session.settings.HoleAverages[0], 4.3f);
    EXPECT_FLOAT_EQ(f.session.settings.HoleAverages[4], 4.7f);
}

// The hole averages are stored once a gross printout is laid out: one write of Settings.fpl
// alone for Standard, one change of both files when Callaway stores its figures too.
TEST(IndividualPrint, AGrossPrintoutStoresItsAveragesOnceWithTheFiguresOfTheRun) {
    for (Format format : {Standard, Callaway}) {
        SCOPED_TRACE(individualTitleWords(format));
        Fixture f;
        // The fixture is built before the counting starts, so the writes that store its players
        // are not in the figures.
        const fileops::OperationCounts ops = fileops::countOperations(f.files, [&] {
            f.run({format, Gross, Individual}, Output::Print);
        });
        ASSERT_TRUE(f.printed);
        EXPECT_FALSE(f.report.averagesNotStored);
        EXPECT_FALSE(f.report.figuresNotStored());
        // Standard writes Settings.fpl; Callaway writes the intent, both files and the intent's mark.
        EXPECT_EQ(ops[fileops::Op::Write], format == Standard ? 1 : 4);
        // Opened apart from the session, so the checks see what reached the disk and not what the
        // session holds in memory.
        RecordFile<SettingsRecord> onDisk;
        SettingsRecord stored;
        ASSERT_TRUE(onDisk.open(f.folder.path() / Session::SettingsFileName));
        ASSERT_TRUE(onDisk.read(1, stored));
        EXPECT_EQ(stored.HoleAveragePlayers, 4);
        EXPECT_FLOAT_EQ(stored.HoleAverages[0], 4.3f);
        if (format == Callaway) {
            EXPECT_GT(f.record(1).CallawayNet, 60) << "the Callaway figures went with them";
        }
    }
}

TEST(IndividualPrint, AveragesSettingsFplDidNotTakeArePrintedAllTheSame) {
    Fixture f;
    {
        // Armed after the fixture has stored its players, so the first write to fail is that of
        // the averages. The inner scope disarms it before the checks.
        fileops::FaultScope armed(f.files, fileops::Fault::failNth(fileops::Op::Write, 1));
        f.run({Standard, Gross, Individual}, Output::Print);
    }
    ASSERT_TRUE(f.printed);
    EXPECT_TRUE(f.report.averagesNotStored);
    EXPECT_FALSE(f.report.figuresNotStored()) << "Standard stores no figure of its own";
    EXPECT_EQ(f.lines().back(), "           PARS: 36    BIRDIES: 13    EAGLES 0");
    EXPECT_EQ(f.session.settings.HoleAveragePlayers, 0) << "what the session holds is what the file holds";
}

TEST(IndividualPrint, NetRankingStandsUnderNtAndHasNoStatistics) {
    Fixture f;
    f.run({Standard, Net, Individual}, Output::Print);
    const std::vector<std::string> expected = {
        "  PARVANE ~ BY BRACKWELL STANDARD  INDIVIDUAL  12-20-2026",
        kHeader,
        kRule,
        "        1  ADAMS, JOHN",
        kAdamsHoles,
        "        2  BAKER, TOM",
        kBakerHoles,
        "",
        "  Nine holes",
        "        1  DAVIS, ED",
        kDavisHoles,
    };
    EXPECT_EQ(f.lines(), expected);
    EXPECT_TRUE(f.session.readSettings());
    // A net run stores no averages, so the count read back is still 0.
    EXPECT_EQ(f.session.settings.HoleAveragePlayers, 0);
}

TEST(IndividualPrint, WithinGroupsLeavesAnEmptyLineAfterEveryGroupIncludingEmptyOnes) {
    Fixture f;
    f.run({Standard, Gross, WithinGroups}, Output::Print);
    const auto lines = f.lines();
    // Stops the test before the iterators and indexes below could run past the end.
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], "  PARVANE ~ BY BRACKWELL STANDARD  IN GROUP  12-20-2026");
    const std::vector<std::string> body(lines.begin() + 3, lines.begin() + 14);
    // Baker keeps 2, his place in the whole field, though no other eighteen is listed in his
    // group. After Adams one blank closes group 1 and one stands for the empty group 2; after
    // Baker one closes group 3 and one parts the nines from the eighteens.
    const std::vector<std::string> expected = {
        "    1      ADAMS, JOHN",
        kAdamsHoles,
        "",
        "",
        "    2      BAKER, TOM",
        kBakerHoles,
        "",
        "",
        "  Nine holes",
        "    1      DAVIS, ED",
        kDavisHoles,
    };
    EXPECT_EQ(body, expected);
    // Then the statistics block of the gross ranking.
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "           AVERAGE STROKES PER HOLE - PLAYERS: 4");
}

TEST(IndividualGrid, RowsAndCaptionWithinGroups) {
    Fixture f;
    f.grid.setgrid(5);
    f.run({Standard, Net, WithinGroups}, Output::Display);
    EXPECT_EQ(f.shownCaption, "Net Sort -  Standard  In Group");
    EXPECT_EQ(f.grid.caption, f.shownCaption);
    EXPECT_FALSE(f.printed);
    EXPECT_EQ(f.printsStarted, 0);
    // Columns are gross place, net place, name, gross, handicap and net. Unlike the printout, the
    // grid puts no extra blank before the nines title.
    const std::vector<std::vector<std::string>> rows = {
        {"", "1", " ADAMS, JOHN", "73", "10", "63"},
        {"", "", "", "", "", ""},
        {"", "", "", "", "", ""},
        {"", "2", " BAKER, TOM", "73", "5", "68"},
        {"", "", "", "", "", ""},
        {"", "", "Nine holes", "", "", ""},
        {"", "1", " DAVIS, ED", "40", "3", "37"},
    };
    // Results start at grid row 1, hence the + 1 on the row.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(f.grid.cell(static_cast<int>(r) + 1, c), rows[r][static_cast<std::size_t>(c)])
                << r << "," << c;
    EXPECT_EQ(f.grid.rows(), 22);
}

TEST(IndividualResults, CallawayShowsItsReductionDeductionAndNet) {
    Fixture f;
    Holes blowup = kPars;
    blowup[0] = 11;  // three over double par on a par 4
    const int n = f.addStored("FOSTER, JIM", 2, {.holes = blowup, .courseHandicap = 7, .countback = 0.03});
    f.run({Callaway, Net, Individual}, Output::Print);
    const PlayerRecord foster = f.record(n);
    ASSERT_EQ(foster.DoubleParReduction, 3);
    const auto lines = f.lines();
    EXPECT_EQ(lines[0], "  PARVANE ~ BY BRACKWELL CALLAWAY  INDIVIDUAL  12-20-2026");
    bool found = false;
    // Each player takes a name line and a holes line, so the search goes in steps of two from the
    // first name; i + 1 keeps the holes line within range.
    for (std::size_t i = 3; i + 1 < lines.size(); i += 2) {
        if (lines[i].find("FOSTER, JIM") == std::string::npos) continue;
        found = true;
        EXPECT_EQ(lines[i].find("FOSTER, JIM"), 11u);
        // The note is seven characters long and ends the name line at column 73, the last one of
        // HC.
        EXPECT_EQ(lines[i].find(" RED: 3"), 67u);
        EXPECT_EQ(lines[i].size(), 67u + 7u);
        const std::string& holes = lines[i + 1];
        EXPECT_EQ(holes.substr(68, 3), fmtint(static_cast<int>(std::lround(foster.GrossTotal)), 3));
        EXPECT_EQ(holes.substr(72, 2), fmtint(foster.CallawayDeduction, 2));
        EXPECT_EQ(holes.substr(75, 3), fmtint(static_cast<int>(std::lround(foster.CallawayNet)), 3));
    }
    EXPECT_TRUE(found);
    // The net ranking follows the Callaway nets.
    double last = -1e9;
    int ranked = 0;
    // The five players of the fixture and Foster.
    f.grid.setgrid(6);
    f.run({Callaway, Net, Individual}, Output::Display);
    // The nines title has no net place, so the loop ends there, after Adams, Baker and Foster.
    for (int r = 1; !f.grid.cell(r, 1).empty(); ++r, ++ranked) {
        EXPECT_GE(std::stod(f.grid.cell(r, 5)), last);
        last = std::stod(f.grid.cell(r, 5));
    }
    EXPECT_EQ(ranked, 3);  // DAVIS' back nine is ranked under its own title
    EXPECT_EQ(f.grid.cell(4, 2), "Nine holes");
}

TEST(IndividualResults, HiddenHoleShowsItsHandicapAndRanksOnItsNet) {
    Fixture f;
    f.session.settings.HiddenHoles = {1, 2, 3, 10, 11, 12};
    f.session.settings.HandicapMultiplier = 2;
    EXPECT_TRUE(f.session.writeSettings());
    f.grid.setgrid(5);
    f.run({HiddenHole, Net, Individual}, Output::Display);
    EXPECT_EQ(f.shownCaption, "Net Sort -  Hidden Hole  Individual");
    std::vector<double> nets;
    EXPECT_EQ(f.grid.cell(3, 2), "Nine holes");
    // Row 3 holds the nines title, so Davis comes in row 4.
    for (int r : {1, 2, 4}) {
        const std::string name = f.grid.cell(r, 2);
        int record = name == " ADAMS, JOHN" ? 1 : name == " BAKER, TOM" ? 2 : name == " DAVIS, ED" ? 4 : 0;
        ASSERT_NE(record, 0) << name;
        const PlayerRecord p = f.record(record);
        EXPECT_EQ(f.grid.cell(r, 4), std::to_string(p.HiddenHoleHandicap));
        EXPECT_EQ(f.grid.cell(r, 5), std::to_string(std::lround(p.HiddenHoleNet)));
        nets.push_back(p.HiddenHoleNet);
    }
    // Only the first two are in one ranking; Davis's net for nine holes may well be lower than
    // both.
    EXPECT_TRUE(std::is_sorted(nets.begin(), nets.begin() + 2));
    EXPECT_EQ(f.grid.cell(5, 2), "");
}

// A league in memory with one course setting attached.
LeagueSnapshot leagueOf(const Holes& pars, std::vector<PlayerRecord> players) {
    // The working course number has to match the single course put in here.
    LeagueSnapshot l;
    l.courses = {test::courseOf("OAK HILL", pars)};
    l.workingCourseNumber = 1;
    l.players = std::move(players);
    return l;
}

TEST(HoleAverages, CountsEveryRoundInPlayOrNotAndBeepsOnAnEmptyFile) {
    LeagueSnapshot empty = leagueOf(kPars, {});
    // Filled with 9 so that the 0 expected below can only come from the run.
    empty.settings.HoleAverages.fill(9);
    std::int16_t pars = 0, birdies = 0, eagles = 0;
    int beeps = 0;
    // holeaverages leaves the new settings on the input itself, so they are read from it after the
    // call while the league stays unchanged.
    const EngineInput none{.league = empty, .selection = {}, .beep = [&] { ++beeps; }};
    holeaverages(none, pars, birdies, eagles);
    EXPECT_EQ(beeps, 1);
    // The averages an empty file gives are stored as 0, not left from the last night.
    ASSERT_TRUE(none.change().settings);
    EXPECT_FLOAT_EQ(none.change().settings->HoleAverages[3], 0);

    // An empty course setting (pars 0): holes without a score are no pars.
    const LeagueSnapshot l = leagueOf(
        Holes{}, {test::storedRound("ONE", 1, {.holes = kDavis, .courseHandicap = 0}),
                  test::storedRound("TWO", 1, {.holes = kClark, .courseHandicap = 0, .inPlay = false})});
    const EngineInput in{.league = l, .selection = {}};
    holeaverages(in, pars, birdies, eagles);
    // Davis's nine empty holes equal a par of 0 and would add nine pars if they were counted.
    EXPECT_EQ(pars, 0);
    ASSERT_TRUE(in.settings);
    EXPECT_EQ(in.settings->HoleAveragePlayers, 2);
    EXPECT_FLOAT_EQ(in.settings->HoleAverages[0], 4.0f);   // the 9-hole round is not counted there
    EXPECT_FLOAT_EQ(in.settings->HoleAverages[13], 3.5f);  // (4 + 3) / 2
    EXPECT_EQ(l.settings.HoleAveragePlayers, 0) << "the league read is left as it was";
}

TEST(HoleAverages, ACardOfATotalAloneCountsForNoHoleAndNoPlayer) {
    const LeagueSnapshot l = leagueOf(kPars, {test::storedRound("FOURS A", 1, {.holes = test::allHoles(4)}),
                                              test::storedRound("FOURS B", 1, {.holes = test::allHoles(4)}),
                                              test::savedTotalAlone("TOTAL ONLY", 1, 90, 10)});
    std::int16_t pars = 0, birdies = 0, eagles = 0;
    const EngineInput in{.league = l, .selection = {}};
    holeaverages(in, pars, birdies, eagles);
    ASSERT_TRUE(in.settings);
    // Were the third card counted as zeros, each average would fall to 8 / 3, about 2.7.
    EXPECT_EQ(in.settings->HoleAveragePlayers, 2);
    for (float average : in.settings->HoleAverages) EXPECT_FLOAT_EQ(average, 4.0f);
}

TEST(IndividualResults, BadRecordsNeverBreakARun) {
    League l;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Holes wild = kPars;
    wild[0] = -40;
    wild[5] = 30000;
    wild[17] = -4;
    l.addStored("WILD", 1, {.holes = wild, .courseHandicap = -3});
    l.addStored("NEGATIVE GROUP", -5, {.holes = kPars, .courseHandicap = 4});
    l.addStored("GROUP ZERO", 0, {.holes = kPars, .courseHandicap = 4});
    const int nanRecord = l.addStored("NAN NET", 2, {.holes = kPars, .courseHandicap = 4});
    // The record is stored sound first, then one total is overwritten with NaN, so the rest of the
    // card stays valid.
    PlayerRecord nanNet = l.record(nanRecord);
    nanNet.NetTotal = nan;
    l.write(nanRecord, nanNet);
    l.addStored("FAR GROUP", 30000, {.holes = kBaker, .courseHandicap = 4});
    const int nanGross = l.addStored("NAN GROSS", 1, {.holes = kPars, .courseHandicap = 4});
    PlayerRecord nanTotal = l.record(nanGross);
    nanTotal.GrossTotal = nan;
    l.write(nanGross, nanTotal);

    // 3 formats, 2 bases, 2 groupings and 2 outputs make 24 runs over the same league, so figures
    // stored by one run are there for the next.
    for (Format type : {Standard, Callaway, HiddenHole})
        for (Basis sort : {Gross, Net})
            for (Grouping group : {Individual, WithinGroups})
                for (Output out : {Output::Display, Output::Print}) {
                    l.session.selection = {type, sort, group};
                    ResultGrid grid;
                    grid.setgrid(l.session.countPlayers());
                    Printout p(1.0);
                    EngineRun r = runOf(l.session);
                    r.output = out;
                    r.grid = &grid;
                    r.startprint = [&] { return &p; };
                    ASSERT_EQ(runEngine(EngineId::Individual, r),
                              out == Output::Print ? RunEnd::Printed : RunEnd::Shown);
                    if (group == WithinGroups) {
                        // Groups 1..30000, each followed by its empty row; 0 and -5 left out.
                        int named = 0;
                        for (int row = 1; row < grid.rows(); ++row) named += !grid.cell(row, 2).empty();
                        if (out == Output::Display) {
                            EXPECT_EQ(named, 3) << number(type) << number(sort);
                        }
                    }
                }
}

TEST(IndividualResults, AnEmptyFileShowsAndPrintsNothing) {
    League l;
    ResultGrid grid;
    grid.setgrid(0);
    EngineRun r = runOf(l.session);
    r.output = Output::Print;
    r.grid = &grid;
    int asked = 0;
    r.startprint = [&]() -> Printout* {
        ++asked;
        return nullptr;
    };
    EXPECT_EQ(runEngine(EngineId::Individual, r), RunEnd::NoRecords);
    // The run ends with NoRecords before it asks for a printer.
    EXPECT_EQ(asked, 0);
}

TEST(IndividualResults, ACancelledPrintDialogEndsWithoutOutput) {
    Fixture f;
    f.session.selection.format = Format::Standard;
    EngineRun r = runOf(f.session);
    r.output = Output::Print;
    // A null printout stands for a cancelled dialog. The settings read back below show that no
    // averages were stored for it.
    r.startprint = []() -> Printout* { return nullptr; };
    EXPECT_EQ(runEngine(EngineId::Individual, r), RunEnd::Cancelled);
    EXPECT_TRUE(f.session.readSettings());
    EXPECT_EQ(f.session.settings.HoleAveragePlayers, 0);
}

}  // namespace
}  // namespace parvane
