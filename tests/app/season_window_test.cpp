#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/scor_window.h"
#include "app/window_factories.h"
#include "storage/numbers.h"
#include "storage/record_file.h"
#include "support/ui/league_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/spin_button.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::LeagueDriver;
using test::WindowFixture;
using Rows = std::vector<std::string>;

const QString kAttention = QStringLiteral("Attention");

// The names of a folder's entries, to show that nothing was added, removed or renamed.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename().string());
    return names;
}

// The course of the league, OAKS WHITE:
//   hole   1  2  3  4  5  6  7  8  9   10 11 12 13 14 15 16 17 18
//   par    4  4  3  4  5  4  4  3  5    4  5  3  4  4  3  5  4  4   (36 + 36 = 72)
//   index  7 15  3 11  1 17  5 13  9    8 16  4 12  2 18  6 14 10
//   rating/slope front 35.6/121, back 36.1/124, whole course 71.7/123.
// A second setting, PINE VALLEY, is in the course file too (all par 4, slope 113): it sorts
// after OAKS WHITE, so it is never the one attached, and no figure below could come from it.
const int kOaksPars[18] = {4, 4, 3, 4, 5, 4, 4, 3, 5, 4, 5, 3, 4, 4, 3, 5, 4, 4};
const int kOaksIndex[18] = {7, 15, 3, 11, 1, 17, 5, 13, 9, 8, 16, 4, 12, 2, 18, 6, 14, 10};

// Twelve players in file order (also the main window's list order, being alphabetical), four
// groups of three. Course handicap on slope 123 = index x 123/113, rounded:
//   ADAMS 9.2 -> 10.01 -> 10   BAKER 18.4 -> 20.03 -> 20   CLARK  4.6 ->  5.01 ->  5   group 1
//   DAVIS 12.9 -> 14.04 -> 14  EVANS  2.8 ->  3.05 ->  3   FOX   22.0 -> 23.95 -> 24   group 2
//   GRAY  7.4 ->  8.05 ->  8   HILL  15.6 -> 16.98 -> 17   IVES   0.9 ->  0.98 ->  1   group 3
//   JONES 27.5 (+0.001) -> 29.93 -> 30   KING 11.0 -> 11.97 -> 12   LANE 6.4 -> 6.97 -> 7 group 4
struct Player {
    const char* name;
    const char* index;
    int group;
};
const Player kPlayers[12] = {
    {"adams, ann", "9.2", 1}, {"baker, bob", "18.4", 1}, {"clark, cal", "4.6", 1}, {"davis, deb", "12.9", 2},
    {"evans, ed", "2.8", 2},  {"fox, fay", "22.0", 2},   {"gray, gus", "7.4", 3},  {"hill, hal", "15.6", 3},
    {"ives, ida", "0.9", 3},  {"jones, jo", "27.5", 4},  {"king, kit", "11.0", 4}, {"lane, lou", "6.4", 4},
};
enum { ADAMS, BAKER, CLARK, DAVIS, EVANS, FOX, GRAY, HILL, IVES, JONES, KING, LANE };

// Rounds of the three game days, holes 1-18 (a blank: not played; 0: a total typed alone).
struct Round {
    const char* holes;
    int total;
};
// Day 1, all eighteen holes:                  front back  gross
const Round kDay1[12] = {
    {"543465446563454644", 0},  // ADAMS  40 + 42 =  82
    {"654575546564564655", 0},  // BAKER  47 + 46 =  93
    {"443444435453443545", 0},  // CLARK  35 + 37 =  72  (4 on the par-5 5th, 5 on the 18th)
    {"553565445554453654", 0},  // DAVIS  42 + 41 =  83
    {"443454425453453544", 0},  // EVANS  35 + 37 =  72  (2 on the par-3 8th, 5 on the 14th)
    {"664676557675564765", 0},  // FOX    52 + 51 = 103
    {"543455436453543554", 0},  // GRAY   39 + 38 =  77
    {"554565546563554655", 0},  // HILL   45 + 44 =  89
    {"443454435443443544", 0},  // IVES   36 + 35 =  71  (4 on the par-5 11th)
    {"765686657677675866", 0},  // JONES  56 + 58 = 114  (7 on the par-3 12th)
    {"553564545564454654", 0},  // KING   42 + 43 =  85
    {"453454535453442545", 0},  // LANE   38 + 36 =  74  (2 on the par-3 15th)
};
// Day 2: BAKER plays the front nine only, JONES hands in a total alone.
const Round kDay2[12] = {
    {"543465445554453545", 0},  // ADAMS  40 + 40 =  80
    {"654565546         ", 0},  // BAKER  46 (front nine)
    {"443454435453443445", 0},  // CLARK  72
    {"553455445554453554", 0},  // DAVIS  80
    {"443454435453443544", 0},  // EVANS  72
    {"664676557675564765", 0},  // FOX   103
    {"543454435453443545", 0},  // GRAY   74
    {"554565546563454655", 0},  // HILL   88
    {"443454435453443554", 0},  // IVES   73
    {nullptr, 115},             // JONES 115, total alone
    {"553564545564454654", 0},  // KING   85
    {"453454535453443545", 0},  // LANE   75
};
// Day 3: FOX plays the back nine only, KING the front nine only; ADAMS takes a 9 on the 6th.
const Round kDay3[12] = {
    {"543469446563454644", 0},  // ADAMS  43 + 43 =  86
    {"654565546563564655", 0},  // BAKER  91
    {"443454435453443544", 0},  // CLARK  72
    {"553565445554453544", 0},  // DAVIS  81
    {"443454435453443544", 0},  // EVANS  72
    {"         564564765", 0},  // FOX    48 (back nine)
    {"543455436453543554", 0},  // GRAY   77
    {"554565546563554655", 0},  // HILL   89
    {"443454435443443544", 0},  // IVES   71
    {"765686657677675866", 0},  // JONES 114
    {"553564545         ", 0},  // KING   42 (front nine)
    {"453454535453443544", 0},  // LANE   74
};

// A whole season of a league through the program's own windows, from an empty folder: two
// course settings, a competition file tied to one, twelve players, three game days with their
// results shown and printed and rolled into the season, the season totals, everyone's player
// report, a backup and a restore. The figures asserted are worked out by hand in the comments.
class Season : public ::testing::Test {
protected:
    void SetUp() override {
        m_cwd = fs::current_path();
        m_cwdBefore = listing(m_cwd);
        // The program may keep nothing in the user's home: point it into the test folder.
        if (const char* home = std::getenv("HOME")) m_home = home;
        m_testHome = f.folder.path() / "home";
        fs::create_directories(m_testHome);
        setenv("HOME", m_testHome.c_str(), 1);
        m_backup = f.folder.path() / "backup";
        fs::create_directories(m_backup);

        registerWindows(f.windows);
        scor = std::make_unique<ScorWindow>(f.ctx);
        f.windows.adopt(scor.get());
        scor->setAttribute(Qt::WA_DeleteOnClose, false);
        scor->startUp();
        scor->show();
    }
    void TearDown() override {
        f.prompter.verify();
        EXPECT_EQ(listing(m_cwd), m_cwdBefore) << "the working folder of the process was changed";
        // A font cache the system's font library may build is none of the program's doing.
        std::set<std::string> home = listing(m_testHome);
        home.erase(".cache");
        EXPECT_TRUE(home.empty()) << "the program wrote into HOME";
        if (m_home.empty())
            unsetenv("HOME");
        else
            setenv("HOME", m_home.c_str(), 1);
    }

    PlayerRecord stored(int n) {
        RecordFile<PlayerRecord> file;
        EXPECT_TRUE(file.open(f.session.resolve("SUMMER.REC")));
        PlayerRecord p;
        EXPECT_TRUE(file.read(n, p));
        return p;
    }

    struct Result {
        QString caption;
        Rows rows;
        QString printed;
    };
    // Opens the selection window, steps its three selectors from Standard, Gross, Individual
    // to the asked ones with the up arrows, and shows or prints.
    Result run(int type, int sort, int group, bool print) {
        Result r;
        scor->runCommand(ScorWindow::Command::SortedScores);
        LeagueDriver::settle();
        auto up = [&](const char* spin, int times) {
            auto* arrow = d.control<SpinButton>(win::tsrt, spin)->findChild<QToolButton*>("up");
            for (int i = 0; i < times; ++i) arrow->click();
        };
        up("SpinButton1", type - 1);
        up("SpinButton2", sort - 1);
        up("SpinButton3", group - 1);
        d.control<QRadioButton>(win::tsrt, print ? "opt1_1" : "opt1_0")->setChecked(true);
        QFile::remove(f.printDialogs.path());
        d.click(win::tsrt, "cmd1");
        LeagueDriver::settle();
        if (print) {
            r.printed = d.printedText();
            EXPECT_FALSE(r.printed.isEmpty()) << "nothing printed for " << type << sort << group;
        } else {
            r.caption = d.gridCaption();
            r.rows = d.gridRows();
            d.click(win::disp, "cmd2");
            LeagueDriver::settle();
        }
        d.click(win::tsrt, "cmd2");
        LeagueDriver::settle();
        return r;
    }
    Rows shown(int type, int sort, int group) { return run(type, sort, group, false).rows; }
    QString printed(int type, int sort, int group) { return run(type, sort, group, true).printed; }

    void typeDay(const Round (&day)[12]) {
        scor->activate();
        f.prompter.resetBeeps();
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(kPlayers[k].name);
            if (day[k].holes)
                d.typeRound(k, day[k].holes);
            else
                d.typeTotal(k, day[k].total);
        }
    }
    // Ends a game day in the clear/update window: the day goes into the season as the next
    // game and every current round is cleared.
    void rollIntoSeason() {
        scor->runCommand(ScorWindow::Command::ClearAllScores);
        LeagueDriver::settle();
        d.control<QCheckBox>(win::clrs, "Chk1")->setChecked(true);
        EXPECT_TRUE(d.control<QCheckBox>(win::clrs, "chk2")->isChecked());
        f.prompter.expect("Are you Sure?", kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
        f.prompter.expect("Have you Displayed/Printed all Sorts?", kAttention, Buttons::YesNo, Icon::Question,
                          Answer::Yes);
        d.click(win::clrs, "Command3");
        EXPECT_TRUE(f.prompter.done());
        d.click(win::clrs, "SSCommand1");
        LeagueDriver::settle();
    }

    void setUpLeague();
    void checkDayOne();
    void checkDayTwo();
    void checkDayThree();
    void checkSeason();
    void printEveryonesReport();
    void backupAndRestore();
    // The season takes each player's quota points as the last quota run left them, and a run
    // on one sort zeroes the other: the organiser's last look of the day is the net one.
    void lastQuotaLookNet() { EXPECT_FALSE(shown(4, 2, 1).empty()); }
    // Every result of the day's rounds, gross and net, shown in the grid and printed. Each
    // must come out with its own caption and heading; the day's own figures are checked apart.
    // `gamesInSeason`: the season results list nobody before the first game is rolled in.
    void showAndPrintEveryResult(int gamesInSeason);
    void checkGroupResultsOfDayOne();

    WindowFixture f;
    LeagueDriver d{f};
    std::unique_ptr<ScorWindow> scor;
    fs::path m_cwd, m_home, m_testHome, m_backup;
    std::set<std::string> m_cwdBefore;
};

void Season::setUpLeague() {
    const QString tcrs = win::tcrs, tfil = win::tfil, jadd = win::jadd, dflt = win::dflt;

    // Program settings: handicaps computed (USGA); Hidden Hole on holes 3, 5, 7, 12, 14, 16
    // with a multiplier of 2.5; the quota points left as shown: 0, 1, 2, 3, 4, 5 for double
    // bogey, bogey, par, birdie, eagle, double eagle.
    scor->runCommand(ScorWindow::Command::DefaultSettings);
    LeagueDriver::settle();
    d.control<QCheckBox>(dflt, "chk4")->setChecked(true);
    const char* hidden[] = {"3", "5", "7", "12", "14", "16"};
    for (int i = 0; i < 6; ++i) d.typeAndLeave(dflt, QStringLiteral("Text2_%1").arg(i), hidden[i]);
    d.typeAndLeave(dflt, "text3", "2.5");
    d.click(dflt, "SSCommand1");
    LeagueDriver::settle();
    SettingsRecord settings;
    ASSERT_TRUE(f.session.settingsFile.read(1, settings));
    EXPECT_TRUE(settings.CalculateHandicaps.is('Y'));
    EXPECT_FLOAT_EQ(settings.HandicapMultiplier, 2.5f);
    EXPECT_EQ(settings.HiddenHoles[5], 16);
    EXPECT_EQ(settings.QuotaPoints[2], 2);

    // Two course settings.
    scor->runCommand(ScorWindow::Command::CourseSettings);
    LeagueDriver::settle();
    d.typeAndLeave(tcrs, "Text4", "pine valley");
    for (int i = 0; i < 18; ++i) {
        d.typeAndLeave(tcrs, QStringLiteral("Text1_%1").arg(i), "4");
        d.typeAndLeave(tcrs, QStringLiteral("Text2_%1").arg(i), QString::number(i + 1));
    }
    d.typeAndLeave(tcrs, "Text3_0", "34.0");
    d.typeAndLeave(tcrs, "Text3_1", "113");
    d.typeAndLeave(tcrs, "Text3_2", "35.0");
    d.typeAndLeave(tcrs, "Text3_3", "113");
    d.click(tcrs, "cmd5");
    // The first setting's entries stay in the form as the start of the next one; start afresh.
    f.prompter.expect("Adding New Setting. Clear Entries?", kAttention, Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    d.typeAndLeave(tcrs, "Text4", "oaks white");
    for (int i = 0; i < 18; ++i) {
        d.typeAndLeave(tcrs, QStringLiteral("Text1_%1").arg(i), QString::number(kOaksPars[i]));
        d.typeAndLeave(tcrs, QStringLiteral("Text2_%1").arg(i), QString::number(kOaksIndex[i]));
    }
    d.typeAndLeave(tcrs, "Text3_0", "35.6");
    d.typeAndLeave(tcrs, "Text3_1", "121");
    d.typeAndLeave(tcrs, "Text3_2", "36.1");
    d.typeAndLeave(tcrs, "Text3_3", "124");
    d.click(tcrs, "cmd5");
    d.click(tcrs, "cmd4");
    LeagueDriver::settle();
    f.session.countCourses();
    ASSERT_EQ(f.session.CourseCount, 2);
    CourseRecord oaks;
    ASSERT_TRUE(f.session.coursesFile.read(2, oaks));
    EXPECT_EQ(oaks.CourseName.trimmed(), "OAKS WHITE");
    EXPECT_EQ(oaks.TotalPar, 72);
    EXPECT_FLOAT_EQ(oaks.Ratings[2], 71.7f);
    EXPECT_EQ(oaks.Slopes[2], 123);

    // A new competition file; the course list offers OAKS WHITE first (sorted by name).
    scor->runCommand(ScorWindow::Command::SelectFile);
    LeagueDriver::settle();
    EXPECT_TRUE(d.control<QComboBox>(tfil, "Combo1")->currentText().startsWith("OAKS WHITE"));
    d.typeAndLeave(tfil, "Text1", "summer");
    d.click(tfil, "Cmd3");
    LeagueDriver::settle();
    ASSERT_TRUE(f.folder.exists("SUMMER.REC"));
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);

    // Twelve players.
    scor->runCommand(ScorWindow::Command::AddEditPlayers);
    LeagueDriver::settle();
    for (const Player& p : kPlayers) {
        d.control<QComboBox>(jadd, "Combo1")->setCurrentIndex(p.group - 1);
        WindowFixture::type(d.control(jadd, "Text1"), p.name);
        WindowFixture::type(d.control(jadd, "Text2"), p.index);
        d.click(jadd, "Command3");
    }
    d.click(jadd, "Command1");
    LeagueDriver::settle();
    ASSERT_EQ(f.session.countPlayers(), 12);
    const int courseHandicaps[12] = {10, 20, 5, 14, 3, 24, 8, 17, 1, 30, 12, 7};
    for (int k = 0; k < 12; ++k) {
        const PlayerRecord p = stored(k + 1);
        EXPECT_EQ(p.CourseHandicap, courseHandicaps[k]) << kPlayers[k].name;
        EXPECT_EQ(p.GroupNumber, kPlayers[k].group) << kPlayers[k].name;
    }
    // ESC limits of players without a round: the nine-hole USGA table (nothing tells the
    // length of the next round): CH 10-14 -> 8, 20-24 -> 10, 5-9 -> 7; 25 and above leave the
    // cleared record's 0, which a save then reads as the eighteen-hole maximum (30-39 -> 9).
    EXPECT_EQ(stored(1).EscLimit, 8);
    EXPECT_EQ(stored(2).EscLimit, 10);
    EXPECT_EQ(stored(3).EscLimit, 7);
    EXPECT_EQ(stored(10).EscLimit, 0);

    // The file is tied to OAKS WHITE: chosen again in the file list and confirmed, every
    // record takes course 2.
    scor->runCommand(ScorWindow::Command::SelectFile);
    LeagueDriver::settle();
    auto* files = d.control<QListWidget>(tfil, "File1");
    const auto found = files->findItems("SUMMER.REC", Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1);
    files->setCurrentItem(found[0]);
    emit files->itemClicked(found[0]);
    d.click(tfil, "Cmd3");
    LeagueDriver::settle();
    ASSERT_TRUE(scor->isLoaded());
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(stored(k).CourseNumber, 2);
}

// Format, group method and the words of the grid caption and the printed heading.
struct Selection {
    int type, group;
    const char* caption;  // after "Gross" or "Net"
    const char* heading;  // after the banner
};
const Selection kSelections[] = {
    {1, 1, " Sort -  Standard  Individual", " STANDARD  INDIVIDUAL"},
    {1, 3, " Sort -  Standard  In Group", " STANDARD  IN GROUP"},
    {2, 1, " Sort -  Callaway  Individual", " CALLAWAY  INDIVIDUAL"},
    {2, 3, " Sort -  Callaway  In Group", " CALLAWAY  IN GROUP"},
    {3, 1, " Skins Competition  Individual", " SKINS INDIVIDUAL"},
    {3, 2, " Skins Competition  Individual", " SKINS INDIVIDUAL"},
    {3, 3, " Skins Competition  In Group", " SKINS IN GROUP"},
    {3, 4, " Skins Competition  Individual", " SKINS INDIVIDUAL"},
    {4, 1, " Quota Points  Individual ", " QUOTA POINTS INDIVIDUAL"},
    {4, 2, " Sort - Quota Points  Group Total ", " QUOTA POINTS  GROUP TOTAL"},
    {4, 3, " Quota Points  In Group ", " QUOTA POINTS IN GROUP"},
    {5, 1, " Sort -  Hidden Hole  Individual", " HIDDEN HOLE  INDIVIDUAL"},
    {5, 3, " Sort -  Hidden Hole  In Group", " HIDDEN HOLE  IN GROUP"},
    {1, 2, " Sort - Standard  Group Total ", " STANDARD  GROUP TOTAL      12-20-2026"},
    {2, 2, " Sort - Callaway Group Total ", " CALLAWAY GROUP TOTAL   12-20-2026"},
    {5, 2, " Sort - Hidden Hole Group Total ", " HIDDEN HOLE GROUP TOTAL   12-20-2026"},
    {6, 1, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL      12-20-2026"},
    {6, 2, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL"},
    {6, 3, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL"},
    {6, 4, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL"},
    {7, 1, " Match Play  Individual ", " MATCH PLAY  INDIVIDUAL   12-20-2026"},
    {7, 3, " Match Play  In Group ", " MATCH PLAY  IN GROUP"},
    {1, 4, " Sort -  Standard Totals  Season ", " STANDARD TOTALS  SEASON   12-20-2026"},
    {2, 4, " Sort -  Callaway Totals  Season ", " CALLAWAY TOTALS  SEASON"},
    {4, 4, " Sort -  Quota Points Totals  Season ", " QUOTA POINTS TOTALS  SEASON"},
    {5, 4, " Sort -  Hidden Hole Totals  Season ", " HIDDEN HOLE TOTALS  SEASON"},
};

// The summary rows of a group result, in their ranked order.
Rows summaryRows(const Rows& rows) {
    Rows out;
    for (const std::string& r : rows)
        if (r.find("SUMMARY") != std::string::npos) out.push_back(r);
    return out;
}

void Season::showAndPrintEveryResult(int gamesInSeason) {
    for (const Selection& sel : kSelections) {
        for (int sort : {1, 2}) {
            SCOPED_TRACE(::testing::Message()
                         << "format " << sel.type << " group method " << sel.group << " sort " << sort);
            const QString sortWord = sort == 1 ? "Gross" : "Net";
            const Result grid = run(sel.type, sort, sel.group, false);
            EXPECT_EQ(grid.caption, sortWord + sel.caption);
            // The season lists nobody before its first game. Its gross quota points stay empty
            // all season: each day's last quota look is the net one, and a net run leaves every
            // player's gross points at 0 for the roll-over to take.
            const bool season = sel.group == 4 && sel.type != 3 && sel.type != 6;
            EXPECT_EQ(grid.rows.empty(), season && (gamesInSeason == 0 || (sel.type == 4 && sort == 1)));
            const Result paper = run(sel.type, sort, sel.group, true);
            EXPECT_TRUE(paper.printed.contains(QStringLiteral("PARVANE ~ BY BRACKWELL") + sel.heading))
                << paper.printed.toStdString();
        }
    }
    // Match play has no group totals and no season: nothing runs, not even a grid.
    for (int group : {2, 4}) {
        scor->runCommand(ScorWindow::Command::SortedScores);
        LeagueDriver::settle();
        d.control<SpinButton>(win::tsrt, "SpinButton1")->downButton()->click();  // Standard -> Match Play
        for (int i = 1; i < group; ++i) d.control<SpinButton>(win::tsrt, "SpinButton3")->upButton()->click();
        d.click(win::tsrt, "cmd1");
        LeagueDriver::settle();
        EXPECT_EQ(f.windows.find(win::disp), nullptr);
        d.click(win::tsrt, "cmd2");
        LeagueDriver::settle();
    }
}

void Season::checkDayOne() {
    showAndPrintEveryResult(0);

    // Standard, gross: the sums of the card; the two 72s are ordered by the countback, which
    // adds 0.02 x hole 18 + 0.01 x hole 17 + ...: EVANS' 4 on the 18th beats CLARK's 5.
    // Net = gross - course handicap (every handicap here is below 36, so the strokes on the
    // holes add up to it): IVES 71 - 1 = 70, CLARK 72 - 5 = 67, LANE 74 - 7 = 67, ...
    EXPECT_EQ(shown(1, 1, 1), (Rows{
                                  "1||IVES, IDA|71|1|70",
                                  "2||EVANS, ED|72|3|69",
                                  "3||CLARK, CAL|72|5|67",
                                  "4||LANE, LOU|74|7|67",
                                  "5||GRAY, GUS|77|8|69",
                                  "6||ADAMS, ANN|82|10|72",
                                  "7||DAVIS, DEB|83|14|69",
                                  "8||KING, KIT|85|12|73",
                                  "9||HILL, HAL|89|17|72",
                                  "10||BAKER, BOB|93|20|73",
                                  "11||FOX, FAY|103|24|79",
                                  "12||JONES, JO|114|30|84",
                              }));
    // On paper the gross ranking ends with the course statistics of the twelve cards.
    const QString standardPrinted = printed(1, 1, 1);
    EXPECT_TRUE(
        standardPrinted.contains(QRegularExpression("IVES, IDA\\s+4  4  3  4  5  4  4  3  5  36  4  4  3")))
        << standardPrinted.toStdString();
    EXPECT_TRUE(standardPrinted.contains("AVERAGE STROKES PER HOLE - PLAYERS: 12"));
    // Net: LANE's and CLARK's 67s part on the 16th (index 6): LANE (7 strokes) nets 4 there,
    // CLARK (5 strokes) 5, so LANE's countback is the smaller.
    const Rows net = shown(1, 2, 1);
    ASSERT_GE(net.size(), 2u);
    EXPECT_EQ(net[0], "|1|LANE, LOU|74|7|67");
    EXPECT_EQ(net[1], "|2|CLARK, CAL|72|5|67");

    // Callaway, from the table by adjusted gross; candidates are holes 1-16.
    //   HILL 89 (band 86-90, 4th: +1): worst 6, 6 -> 6 + 6 + 1 = 13; net 89 - 13 = 76.
    //   FOX 103 (band 101-105, 3rd: 0): worst 7, 7, 7 + half of 7 = 24.5 -> 24.51 -> 25; net 78.
    //   JONES 114, the 7 on the par-3 12th capped at 6 (double par reduction 1): adjusted 113
    //   (band 111-115, 3rd: 0): 8 + 8 + 7 + 7 + half of 7 = 33.5 -> 34; net 113 - 34 = 79.
    //   CLARK 72 and under: no deduction.
    const Rows callaway = shown(2, 2, 1);
    ASSERT_EQ(callaway.size(), 12u);
    EXPECT_EQ(callaway[0], "|1|IVES, IDA|71|0|71");
    EXPECT_EQ(callaway[1], "|2|CLARK, CAL|72|0|72");  // equal 72.0 nets keep file order
    EXPECT_EQ(callaway[8], "|9|HILL, HAL|89|13|76");
    EXPECT_EQ(callaway[10], "|11|FOX, FAY|103|25|78");
    EXPECT_EQ(callaway[11], "|12|JONES, JO|114|34|79");
    EXPECT_EQ(stored(10).DoubleParReduction, 1);
    EXPECT_NEAR(stored(10).CallawayNet, 79.067, 1e-9);  // 113 - 34 + 33.5 x 0.002
    const QString callawayPrinted = printed(2, 2, 1);
    EXPECT_TRUE(callawayPrinted.contains(QRegularExpression("JONES, JO +RED: 1")))
        << callawayPrinted.toStdString();

    // Skins, gross: a skin only where one player alone has the low score. Hole 5: CLARK's 4
    // (every other 5 or more); hole 8: EVANS' 2; hole 11: IVES' 4; hole 15: LANE's 2. Every
    // other hole has at least two at the low score.
    EXPECT_EQ(shown(3, 1, 1), (Rows{
                                  "5||CLARK, CAL|4||",
                                  "8||EVANS, ED|2||",
                                  "11||IVES, IDA|4||",
                                  "15||LANE, LOU|2||",
                              }));
    const QString skinsPrinted = printed(3, 1, 1);
    EXPECT_TRUE(skinsPrinted.contains(
        QRegularExpression("^ +5 +CLARK, CAL +4$", QRegularExpression::MultilineOption)))
        << skinsPrinted.toStdString();

    // Quota points (double bogey 0, bogey 1, par 2, birdie 3): IVES 17 pars and a birdie:
    // 34 + 3 = 37; CLARK 16 pars, a birdie, a bogey: 32 + 3 + 1 = 36. JONES scores no point
    // and is left out. Group totals: group 3 = GRAY 31 + HILL 19 + IVES 37 = 87 ranks first.
    const Rows quota = shown(4, 1, 1);
    ASSERT_EQ(quota.size(), 11u);
    EXPECT_EQ(quota[0], "1||IVES, IDA|37||");
    EXPECT_EQ(quota[1], "2||CLARK, CAL|36||");
    const Rows quotaGroups = shown(4, 1, 2);
    ASSERT_GE(quotaGroups.size(), 4u);
    EXPECT_EQ(quotaGroups[3], "||SUMMARY GROUP  3|87||");

    // Hidden Hole on 3, 5, 7, 12, 14, 16, strokes over par capped at the par, times 2.5:
    //   HILL 1 + 1 + 1 + 0 + 1 + 1 = 5 -> 12.5 + 0.01 -> 13; net 89 - 13 = 76.
    //   JONES 2 + 3 + 2 + 3 (4 over on the par 3, capped) + 3 + 3 = 16 -> 40; net 74.
    //   EVANS 0 + 0 + 0 + 0 + 1 + 0 = 1 -> 2.51 -> 3; net 69 wins.
    const Rows hidden = shown(5, 2, 1);
    ASSERT_EQ(hidden.size(), 12u);
    EXPECT_EQ(hidden[0], "|1|EVANS, ED|72|3|69");
    EXPECT_EQ(hidden[8], "|9|JONES, JO|114|40|74");
    EXPECT_EQ(hidden[9], "|10|HILL, HAL|89|13|76");
}

void Season::checkDayTwo() {
    showAndPrintEveryResult(1);

    // JONES' total alone: net 115 - 30 = 85, no hole scores; it still counts as a round.
    // BAKER's front nine: 46; strokes on an 18-numbered course with CH 20 are 1 a hole plus
    // a second where 20 - 18 >= index: on the front nine only the 5th (index 1), 10 strokes,
    // net 36.
    const Rows standard = shown(1, 1, 1);
    ASSERT_EQ(standard.size(), 12u);
    EXPECT_EQ(standard[0], "1||BAKER, BOB|46|20|36");
    EXPECT_EQ(standard[11], "12||JONES, JO|115|30|85");
    const PlayerRecord jones = stored(10);
    EXPECT_EQ(jones.RoundScores[0], 115);
    EXPECT_FLOAT_EQ(jones.RoundDifferentials[0], 39.8f);  // 43.3 x 0.91870 = 39.78

    // Callaway: BAKER's nine (adjusted 46, nine-hole table w1 + w2/4 - 0.5) = 6 + 1.5 - 0.5 = 7,
    // net 39. JONES' total alone has no holes to score: no Callaway round, not listed (rather
    // than a net of 0 that would win).
    const Rows callaway = shown(2, 2, 1);
    ASSERT_EQ(callaway.size(), 11u);
    EXPECT_EQ(callaway[0], "|1|BAKER, BOB|46|7|39");
    EXPECT_EQ(stored(10).CallawayNet, 0);
    EXPECT_EQ(stored(10).HiddenHoleNet, 0);

    // Skins, gross: only the 16th has a lone low score, CLARK's 4.
    EXPECT_EQ(shown(3, 1, 1), (Rows{"16||CLARK, CAL|4||"}));
}

void Season::checkDayThree() {
    // ADAMS' fifth round gives his first computed index. 86 with a 9 on the 6th: CH 10 on
    // eighteen holes makes the ESC limit of 8 a maximum hole score: adjusted 85, differential
    // 13.3 x 0.91870 = 12.22 -> 12.2. The five differentials 16.8, 15.0, 9.5, 7.6 (80: 8.3 x
    // 0.91870 = 7.63), 12.2: the lowest one counts, t = 76, 76 x 0.96 = 72.96 -> 72 -> 7.2.
    // Course handicap 7.2 x 123/113 = 7.84 -> 8; ESC limit for CH 1-9 (18 holes) 2.
    const PlayerRecord adams = stored(1);
    EXPECT_EQ(adams.GamesPlayed, 5);
    EXPECT_EQ(adams.RoundScores[0], 85);
    EXPECT_FLOAT_EQ(adams.RoundDifferentials[0], 12.2f);
    EXPECT_FLOAT_EQ(adams.RoundDifferentials[1], 7.6f);
    EXPECT_FLOAT_EQ(adams.HandicapIndex, 7.2f);
    EXPECT_EQ(adams.CourseHandicap, 8);
    EXPECT_EQ(adams.EscLimit, 2);
    // The round itself was netted with the course handicap it was typed with: 86 - 10.
    EXPECT_EQ(roundHalfEven(adams.NetTotal), 76);
    // BAKER has three rounds only: his index stays as typed.
    EXPECT_FLOAT_EQ(stored(2).HandicapIndex, 18.4f);

    showAndPrintEveryResult(2);

    // Callaway of the two nines: KING's front 42 (3 x w1/4 + 0.5, worst 6) = 5, net 37; FOX's
    // back 48 (w1 + w2/2 - 1, worst of holes 10-17 7 and 6) = 7 + 3 - 1 = 9, net 39. ADAMS'
    // 9 on the par-4 6th counts 8 (double par reduction 1): adjusted 85 (band 81-85, 5th: +2),
    // worst 8 + half of 6 + 2 = 13, net 72.
    const Rows callaway = shown(2, 2, 1);
    ASSERT_GE(callaway.size(), 3u);
    EXPECT_EQ(callaway[0], "|1|KING, KIT|42|5|37");
    EXPECT_EQ(callaway[1], "|2|FOX, FAY|48|9|39");
    EXPECT_EQ(stored(1).DoubleParReduction, 1);
    EXPECT_EQ(stored(1).CallawayDeduction, 13);

    // Skins, gross: only IVES' 4 on the par-5 11th stands alone.
    EXPECT_EQ(shown(3, 1, 1), (Rows{"11||IVES, IDA|4||"}));
}

void Season::checkSeason() {
    SettingsRecord settings;
    ASSERT_TRUE(f.session.settingsFile.read(1, settings));
    EXPECT_EQ(settings.GamesInSeason, 3);
    // Game by game, from the three days above (nets of the last look of each format):
    //   ADAMS  gross 82 + 80 + 86 = 248, net 72 + 70 + 76 = 218.
    //   JONES  Callaway 79 + 0 + 79 = 158, Hidden Hole 74 + 0 + 74 = 148: the total alone of
    //          day 2 is no round of these formats.
    //   KING   Hidden Hole 72 + 72 + 37 = 181 (front nine on day 3: 3, 5, 7 over par 0, 1, 1
    //          -> 2 x 2.5 = 5, 42 - 5).
    //   CLARK  net quota 41 a day (16 pars, a birdie, net 5 strokes: see day 1) = 123.
    const PlayerRecord adams = stored(1), jones = stored(10), king = stored(11), clark = stored(3);
    EXPECT_EQ(adams.SeasonGross[0], 82);
    EXPECT_EQ(adams.SeasonGross[1], 80);
    EXPECT_EQ(adams.SeasonGross[2], 86);
    EXPECT_EQ(roundHalfEven(adams.SeasonGrossTotal), 248);
    EXPECT_EQ(roundHalfEven(adams.SeasonNetTotal), 218);
    EXPECT_EQ(jones.SeasonCallawayTotal, 158);
    EXPECT_EQ(jones.SeasonHiddenHoleTotal, 148);
    EXPECT_EQ(king.SeasonHiddenHoleTotal, 181);
    EXPECT_EQ(clark.SeasonQuotaNetTotal, 123);

    // The season results. Standard, gross, lowest first, the net total beside it:
    //   KING 85 + 85 + 42 = 212 (net 73 + 73 + 36 = 182), IVES 71 + 73 + 71 = 215 (212),
    //   CLARK 216 (201) and EVANS 216 (207) in file order, LANE 74 + 75 + 74 = 223 (202), ...
    //   JONES 114 + 115 + 114 = 343 (84 + 85 + 84 = 253) last.
    const Rows standard = shown(1, 1, 4);
    ASSERT_EQ(standard.size(), 12u);
    EXPECT_EQ(standard[0], "1||KING, KIT|212||182");
    EXPECT_EQ(standard[1], "2||IVES, IDA|215||212");
    EXPECT_EQ(standard[2], "3||CLARK, CAL|216||201");
    EXPECT_EQ(standard[3], "4||EVANS, ED|216||207");
    EXPECT_EQ(standard[8], "9||ADAMS, ANN|248||218");
    EXPECT_EQ(standard[11], "12||JONES, JO|343||253");
    // On paper each player's games follow his name, then the two totals.
    const QString standardPrinted = printed(1, 1, 4);
    EXPECT_TRUE(standardPrinted.contains(QRegularExpression("ADAMS, ANN\\s+82  80  86\\s+248\\s+218")))
        << standardPrinted.toStdString();
    // Callaway, always net: JONES' two Callaway rounds (158) beat everyone's three; KING
    // 74 + 74 + 37 = 185 next, BAKER 77 + 39 + 78 = 194, FOX 78 + 78 + 39 = 195.
    const Rows callaway = shown(2, 2, 4);
    ASSERT_EQ(callaway.size(), 12u);
    EXPECT_EQ(callaway[0].substr(0, 13), "|1|JONES, JO|");
    EXPECT_NE(callaway[0].find("|158"), std::string::npos) << callaway[0];
    EXPECT_EQ(callaway[1].substr(0, 13), "|2|KING, KIT|");
    EXPECT_EQ(callaway[2].substr(0, 14), "|3|BAKER, BOB|");
    // Quota points, net, most first: CLARK 41 x 3 = 123; DAVIS 39 + 42 + 41 = 122 and LANE
    // 41 + 40 + 41 = 122 in file order; GRAY 39 + 42 + 39 = 120.
    const Rows quota = shown(4, 2, 4);
    ASSERT_GE(quota.size(), 4u);
    EXPECT_EQ(quota[0], "|1|CLARK, CAL|123||123");
    EXPECT_EQ(quota[1], "|2|DAVIS, DEB|122||122");
    EXPECT_EQ(quota[2], "|3|LANE, LOU|122||122");
    EXPECT_EQ(quota[3], "|4|GRAY, GUS|120||120");
    // Hidden Hole: KING 72 + 72 + 37 = 181 first; JONES' 148 from two rounds ahead of him.
    const Rows hidden = shown(5, 2, 4);
    ASSERT_GE(hidden.size(), 2u);
    EXPECT_EQ(hidden[0].substr(0, 13), "|1|JONES, JO|");
    EXPECT_EQ(hidden[1].substr(0, 13), "|2|KING, KIT|");
}

// Everyone's player report from the review window: with no player shown, Print asks
// "Print all Players?" and prints every player with rounds in file order under one title.
void Season::printEveryonesReport() {
    scor->runCommand(ScorWindow::Command::ScoresHandicaps);
    LeagueDriver::settle();
    QFile::remove(f.printDialogs.path());
    f.prompter.expect("Print all Players?", kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
    d.click(win::hcpp, "SSCommand3");
    EXPECT_TRUE(f.prompter.done());
    const QString report = d.printedText();
    d.click(win::hcpp, "SSCommand4");
    LeagueDriver::settle();

    EXPECT_EQ(report.count("Parvane ~ By Brackwell"), 1) << report.toStdString();
    EXPECT_EQ(report.count("12-20-2026"), 1);
    // ADAMS after day 3 (see there): ESC limit 2, five games, index 7.2, course handicap 8;
    // his history newest first: 12.2 (day 3), 7.6 (day 2), 9.5 (day 1), 15.0 (88), 16.8 (90).
    EXPECT_TRUE(report.contains(QRegularExpression(
        "^ +ADAMS, ANN +ESC: 2  GAMES:  5 HCINDEX:  7\\.2   HCAP:  8$", QRegularExpression::MultilineOption)))
        << report.toStdString();
    EXPECT_TRUE(report.contains(
        QRegularExpression("12-20-26  12\\.2   12-20-26   7\\.6   12-20-26   9\\.5   12-20-26  15\\.0\\n"
                           " +12-20-26  16\\.8\\n")))
        << report.toStdString();
    // Every player has rounds: each is listed once, in file order.
    qsizetype last = -1;
    for (const Player& p : kPlayers) {
        const QString name = QString::fromLatin1(p.name).toUpper();
        EXPECT_EQ(report.count(name), 1) << p.name;
        EXPECT_GT(report.indexOf(name), last) << p.name;
        last = report.indexOf(name);
    }
}

void Season::backupAndRestore() {
    const QString backupFolder = QString::fromStdString(m_backup.string());
    auto typeFolder = [&] {
        d.control<QRadioButton>(win::sav, "opt3")->click();
        auto* box = d.control(win::sav, "Text1");
        box->clear();
        WindowFixture::type(box, backupFolder);
    };

    // A backup of the three data files into a folder.
    const auto league = f.folder.bytes("SUMMER.REC");
    scor->runCommand(ScorWindow::Command::SaveFiles);
    LeagueDriver::settle();
    EXPECT_EQ(d.window(win::sav)->windowTitle(), "Backup Files");
    typeFolder();
    d.click(win::sav, "cmd1");
    EXPECT_TRUE(f.prompter.done());
    d.click(win::sav, "cmd2");
    LeagueDriver::settle();
    EXPECT_EQ(f.folder.bytes("backup/SUMMER.REC"), league);
    EXPECT_TRUE(fs::exists(m_backup / "courses.fpl"));
    EXPECT_TRUE(fs::exists(m_backup / "settings.fpl"));

    // A slip: the season is cleared by mistake.
    scor->runCommand(ScorWindow::Command::ClearAllScores);
    LeagueDriver::settle();
    d.control<QCheckBox>(win::clrs, "Chk1")->setChecked(true);
    d.control<QCheckBox>(win::clrs, "chk2")->setChecked(false);
    d.control<QCheckBox>(win::clrs, "chk3")->setChecked(true);
    f.prompter.expect("Are you Sure?", kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
    f.prompter.expect("This Clears Seasonal Totals. Are you Sure?", kAttention, Buttons::YesNo,
                      Icon::Question, Answer::Yes);
    d.click(win::clrs, "Command3");
    d.click(win::clrs, "SSCommand1");
    LeagueDriver::settle();
    EXPECT_EQ(stored(1).SeasonGrossTotal, 0);

    // The restore brings the season back, whole.
    scor->runCommand(ScorWindow::Command::RestoreFiles);
    LeagueDriver::settle();
    EXPECT_EQ(d.window(win::sav)->windowTitle(), "Restore Files");
    typeFolder();
    f.prompter.expect("This will overprint your current files!", "Warning!", Buttons::OkCancel,
                      Icon::Critical, Answer::Ok);
    f.prompter.expect("Are You Sure?", kAttention, Buttons::OkCancel, Icon::Critical, Answer::Ok);
    d.click(win::sav, "cmd1");
    EXPECT_TRUE(f.prompter.done());
    d.click(win::sav, "cmd2");
    LeagueDriver::settle();
    EXPECT_EQ(f.folder.bytes("SUMMER.REC"), league);
    EXPECT_EQ(roundHalfEven(stored(1).SeasonGrossTotal), 248);
    SettingsRecord settings;
    ASSERT_TRUE(f.session.settingsFile.read(1, settings));
    EXPECT_EQ(settings.GamesInSeason, 3);
    // The restored files are the ones the windows work on.
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);
    EXPECT_EQ(f.session.countPlayers(), 12);
}

void Season::checkGroupResultsOfDayOne() {
    // Best ball, gross: each hole the group's lowest score. Group 1 (ADAMS, BAKER, CLARK):
    //   front  4 4 3 4 4 4 4 3 5 = 35 (CLARK's card but for nothing lower elsewhere)
    //   back   4 5 3 4 4 3 5 4 4 = 36 (ADAMS' 4 on the 18th beats CLARK's 5)  -> 71.
    // Group 3 (GRAY, HILL, IVES) is IVES' card, 71; group 2 (EVANS' card) 72; group 4 73:
    // LANE's card 74 with KING's 4 on the 18th. Equal totals keep group order.
    const Rows bestBall = shown(6, 1, 1);
    const auto summaries = summaryRows(bestBall);
    EXPECT_EQ(summaries, (Rows{"||SUMMARY GROUP  1|71||", "||SUMMARY GROUP  3|71||",
                               "||SUMMARY GROUP  2|72||", "||SUMMARY GROUP  4|73||"}));
    // Standard group totals, gross: 3: 77 + 89 + 71 = 237; 1: 82 + 93 + 72 = 247;
    // 2: 83 + 72 + 103 = 258; 4: 114 + 85 + 74 = 273.
    EXPECT_EQ(summaryRows(shown(1, 1, 2)), (Rows{"||SUMMARY GROUP  3|237||", "||SUMMARY GROUP  1|247||",
                                                 "||SUMMARY GROUP  2|258||", "||SUMMARY GROUP  4|273||"}));
    // Callaway group totals, net (nets of day 1 above): 3: 72 + 76 + 71 = 219; 1: 74 + 77 + 72
    // = 223; 2: 74 + 72 + 78 = 224; 4: 79 + 74 + 72 = 225 with JONES' reduction of 1.
    // Hidden Hole group totals, net: 4: 74 + 72 + 71 = 217; 1: 74 + 73 + 72 = 219;
    // 2: 73 + 69 + 78 = 220; 3: 77 + 76 + 71 = 224.

    // Match play within groups, gross: every player against each of his group, a point a
    // hole won. Group 1: CLARK beats ADAMS on 1, 5, 6, 8, 9, 10, 11, 14, 15, 16 (10) and BAKER
    // on every hole but the 18th (17): 27. ADAMS beats BAKER on 1-5, 7, 12-14, 17, 18 (11) and
    // CLARK on the 18th: 12. BAKER wins no hole and is not listed.
    const Rows match = shown(7, 1, 3);
    ASSERT_GE(match.size(), 3u);
    EXPECT_EQ(match[0], "1||CLARK, CAL|27||");
    EXPECT_EQ(match[1], "2||ADAMS, ANN|12||");
    EXPECT_EQ(match[2], "|||||");
}

TEST_F(Season, AWholeSeasonThroughTheWindows) {
    ASSERT_NO_FATAL_FAILURE(setUpLeague());

    // ---- Day 1 ----
    // ADAMS first hands in two earlier cards, totals alone: 90 and 88.
    scor->activate();
    d.typeTotal(ADAMS, 90);
    d.typeTotal(ADAMS, 88);
    typeDay(kDay1);
    EXPECT_EQ(f.prompter.beeps(), 12);  // hole 18 moves on to Save with a beep, once a round

    {
        const PlayerRecord adams = stored(1);
        EXPECT_EQ(adams.GamesPlayed, 3);
        // Differentials (adjusted - 71.7) x 113/123, to one decimal:
        //   90: 18.3 x 0.91870 = 16.81 -> 16.8;  88: 16.3 x 0.91870 = 14.97 -> 15.0;
        //   82 (no hole above the ESC limit of 8): 10.3 x 0.91870 = 9.46 -> 9.5.
        EXPECT_FLOAT_EQ(adams.RoundDifferentials[0], 9.5f);
        EXPECT_FLOAT_EQ(adams.RoundDifferentials[1], 15.0f);
        EXPECT_FLOAT_EQ(adams.RoundDifferentials[2], 16.8f);
        EXPECT_FLOAT_EQ(adams.HandicapIndex, 9.2f);  // three rounds: no index computed yet
        // HILL (17 strokes): holes with index 1..17 get a stroke, the 15th (index 18) none:
        // net = 89 - 17 = 72.
        EXPECT_EQ(roundHalfEven(stored(8).NetTotal), 72);
        EXPECT_EQ(stored(10).RoundScores[0], 114);  // no hole of JONES above 9
    }
    checkDayOne();
    checkGroupResultsOfDayOne();
    lastQuotaLookNet();
    rollIntoSeason();
    {
        // The day went into the season as game 1, and every current round is cleared.
        const PlayerRecord jones = stored(10);
        EXPECT_EQ(jones.SeasonGross[0], 114);
        EXPECT_EQ(jones.SeasonCallaway[0], 79);
        EXPECT_EQ(jones.SeasonHiddenHole[0], 74);
        EXPECT_EQ(jones.SeasonQuotaNet[0], 24);
        EXPECT_EQ(jones.GrossTotal, 0);
        EXPECT_EQ(jones.HoleScores[0], 0);
        SettingsRecord settings;
        ASSERT_TRUE(f.session.settingsFile.read(1, settings));
        EXPECT_EQ(settings.GamesInSeason, 1);
    }

    // ---- Day 2 ----
    typeDay(kDay2);
    EXPECT_EQ(f.prompter.beeps(), 10);  // neither BAKER's nine nor JONES' total reach hole 18
    checkDayTwo();
    lastQuotaLookNet();
    rollIntoSeason();

    // ---- Day 3 ----
    typeDay(kDay3);
    checkDayThree();
    lastQuotaLookNet();
    rollIntoSeason();

    checkSeason();
    printEveryonesReport();
    backupAndRestore();
}

}  // namespace
}  // namespace parvane
