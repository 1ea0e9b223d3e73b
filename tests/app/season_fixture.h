#pragma once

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

#include "app/main_window.h"
#include "app/window_factories.h"
#include "competition/clear_update_window.h"
#include "storage/numbers.h"
#include "storage/record_file.h"
#include "support/ui/league_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/spin_button.h"
#include "ui/window_ids.h"

namespace parvane::season {

namespace fs = std::filesystem;
using test::LeagueDriver;
using test::WindowFixture;
using Rows = std::vector<std::string>;

inline const QString kAttention = QStringLiteral("Attention");

// The names of a folder's entries, to show that nothing was added, removed or renamed.
inline std::set<std::string> listing(const fs::path& folder) {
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
        scor = std::make_unique<MainWindow>(f.ctx);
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
    // to the asked ones with the up arrows, and shows or prints. A printout is read back unless
    // `readPrinted` is false (the caller reads many at once).
    Result run(int type, int sort, int group, bool print, bool readPrinted = true) {
        Result r;
        scor->runCommand(MainWindow::Command::SortedScores);
        LeagueDriver::settle();
        auto up = [&](const char* spin, int times) {
            auto* arrow = d.control<SpinButton>(win::tsrt, spin)->findChild<QToolButton*>("up");
            for (int i = 0; i < times; ++i) arrow->click();
        };
        // The window opens on the last choice: each selector is stepped from where it stands.
        const parvane::Selection& now = f.session.selection;
        while (number(now.format) != type) up("SpinButton1", 1);
        while (number(now.basis) != sort) up("SpinButton2", 1);
        if (now.grouping == Grouping::SeasonPoints) up("SpinButton3", 1);
        while (number(now.grouping) != group) up("SpinButton3", 1);
        d.control<QRadioButton>(win::tsrt, print ? "opt1_1" : "opt1_0")->setChecked(true);
        QFile::remove(f.printDialogs.path());
        d.click(win::tsrt, "cmd1");
        LeagueDriver::settle();
        if (print) {
            if (readPrinted) {
                r.printed = d.printedText();
                EXPECT_FALSE(r.printed.isEmpty()) << "nothing printed for " << type << sort << group;
            }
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
    // game and every current round is cleared; `done` is what the window says it did.
    void rollIntoSeason(const QString& done) {
        scor->runCommand(MainWindow::Command::ClearAllScores);
        LeagueDriver::settle();
        d.control<QCheckBox>(win::clrs, "Chk1")->setChecked(true);
        EXPECT_TRUE(d.control<QCheckBox>(win::clrs, "chk2")->isChecked());
        f.prompter.expect(clearScoresQuestion(QStringLiteral("SUMMER.REC"), f.session.countPlayers()),
                          kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
        // The night is kept by the clear: nothing is asked about results not yet shown.
        f.prompter.expectNotice(done + QStringLiteral(". The night is kept in Past Nights"), kAttention,
                                Icon::Information);
        d.click(win::clrs, "Command3");
        EXPECT_TRUE(f.prompter.done());
        d.click(win::clrs, "SSCommand1");
        LeagueDriver::settle();
    }

    void setUpLeague();
    // Day 1's cards: ADAMS' two earlier cards, then the day's twelve rounds.
    void typeDayOne();
    // The season as the walk plays it up to the cards of `day` (1 to 3): the league set up,
    // each day before it typed and rolled into the season after the organiser's last look,
    // then the day's own cards.
    void playUpTo(int day);
    void checkDayOne();
    void checkDayTwo();
    void checkDayThree();
    void checkSeason();
    void printEveryonesReport();
    void backupAndRestore();
    // The season works out both quota figures from the rounds; the organiser's last look of
    // the day is the net one all the same, which once cost the gross season.
    void lastQuotaLookNet() { EXPECT_FALSE(shown(4, 2, 1).empty()); }
    // Every result of the day's rounds, gross and net, shown in the grid and printed. Each
    // must come out with its own caption and heading; the day's own figures are checked apart.
    // `gamesInSeason`: the season results list nobody before the first game is rolled in.
    void showAndPrintEveryResult(int gamesInSeason);
    void checkGroupResultsOfDayOne();

    WindowFixture f;
    LeagueDriver d{f};
    std::unique_ptr<MainWindow> scor;
    fs::path m_cwd, m_home, m_testHome, m_backup;
    std::set<std::string> m_cwdBefore;
};

}  // namespace parvane::season
