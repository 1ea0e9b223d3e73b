/*
 * Drives the score review window the way a user would and checks three things against each other:
 * what the window shows, what the competition file holds, and how often it beeped. A test appends
 * players to the file first, then opens the window, picks a player by name, and works on the grid,
 * the two edit boxes and the buttons. Expected changes are read back from the file, so a value
 * that only reached the screen does not pass. Record numbers, grid rows and round slots count from
 * 1 throughout, and 0 means no row is picked.
 */
#include "handicap/review_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <limits>
#include <vector>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "support/core/failing_file_ops.h"
#include "support/fault_walk.h"
#include "support/ui/review_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// Written as a brace list in the tests; leaving the third value out gives 0 putts, which the
// window treats as none entered.
struct Round {
    int score;
    float differ;
    int putts = 0;
};

// GoogleTest builds a new object of this class for each test, so players, settings and beep counts
// do not carry over from one test to the next.
class ReviewWindowTest : public ::testing::Test {
protected:
    // Sets up the one course that corrected rounds are rated on: rating 71.2 and slope 125 for
    // eighteen holes. With them a score of 90 gives (90 - 71.2) x 113 / 125 = 16.995, the 17.0
    // several tests expect. Changing either figure changes those results. The checks are EXPECT
    // because GoogleTest's ASSERT macros cannot be used in a constructor.
    ReviewWindowTest() {
        registerWindows(f.windows);
        CourseRecord c;
        c.CourseName.set("OAK HILLS");
        c.Ratings = {35.6f, 35.6f, 71.2f};
        c.Slopes = {125, 125, 125};
        EXPECT_TRUE(f.session.coursesFile.append(c));
        f.session.CurrentCourseNumber = 1;
        f.session.settings.UsgaMethod.set("Y");
        EXPECT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
    }

    // Appends a player whose history holds `rounds`, slot 1 first.
    int addPlayer(const char* name, const std::vector<Round>& rounds, int games) {
        // No bound is checked here, so `rounds` must not be longer than the record's round arrays.
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        for (std::size_t i = 0; i < rounds.size(); ++i) {
            p.RoundScores[i] = static_cast<std::int16_t>(rounds[i].score);
            p.RoundDifferentials[i] = rounds[i].differ;
            p.RoundPutts[i] = static_cast<std::int16_t>(rounds[i].putts);
            // The day tells the slots apart: slot 1 gets 06-10-26, slot 2 gets 06-11-26. From the
            // eleventh round on the dates repeat.
            p.RoundDates[i].set("06-1" + std::to_string(i % 10) + "-26");
            // Sand saves hold the slot number, a mark by which a test can tell whether a round's
            // other fields moved along with its score.
            p.RoundSandSaves[i] = static_cast<std::int16_t>(i + 1);
        }
        // `games` is stored as given and not derived from `rounds`, so a test can set a count that
        // does not fit the history.
        p.GamesPlayed = static_cast<std::int16_t>(games);
        EXPECT_TRUE(f.session.competitionFile.append(p));
        // The new record is the last one, so the count is also its number, to be passed to
        // stored().
        return f.session.competitionFile.count();
    }
    // Reads the record afresh from the competition file, so the result does not depend on anything
    // the window keeps.
    PlayerRecord stored(int n) {
        PlayerRecord p;
        EXPECT_TRUE(f.session.competitionFile.read(n, p));
        return p;
    }

    ReviewWindow* open() { return test::openReview(f); }
    void pickPlayer(ReviewWindow* w, const QString& name) { test::pickReviewPlayer(f, w, name); }
    // Rows count from 1 but columns from 0: Date, Differ, Score, Putts. The item is not checked
    // for null, so reading a blank row relies on the window having filled the whole grid with
    // items.
    QString cell(ReviewWindow* w, int row, int col) {
        return f.child<QTableWidget>(w, "Grid1")->item(row - 1, col)->text();
    }
    // visualItemRect() answers in viewport coordinates, so the click must go to the viewport and
    // not to the table itself.
    void clickRow(ReviewWindow* w, int row) {
        auto* grid = f.child<QTableWidget>(w, "Grid1");
        const QRect r = grid->visualItemRect(grid->item(row - 1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // setText() does not emit textEdited, so code that listens only for typing would not notice
    // this change.
    void setBox(ReviewWindow* w, int i, const QString& text) {
        f.child<QLineEdit>(w, QStringLiteral("Text1_%1").arg(i))->setText(text);
    }
    // QPushButton::click() does nothing on a disabled button, so a test that uses this must check
    // an effect of the click.
    void click(ReviewWindow* w, const char* name) { f.child<QPushButton>(w, name)->click(); }
    // Figure 0 is the average score, 1 the average putts and 2 the games played.
    QString figure(ReviewWindow* w, int i) {
        return f.child<QLabel>(w, QStringLiteral("SSPanel3_%1").arg(i))->text();
    }

    WindowFixture f;
};

// Opened while a player is picked in the main window, the window shows that player's history.
TEST_F(ReviewWindowTest, OpensOnThePlayerPickedInTheMainWindow) {
    addPlayer("ADAMS", {{88, 14.1f, 30}}, 1);
    addPlayer("BROWN", {{92, 18.8f, 31}}, 1);
    // The players are counted after they are appended and before the main window is built and its
    // list searched.
    f.session.countPlayers();
    MainWindow scor(f.ctx);
    scor.setLoadedMarker();
    scor.show();
    scor.activate();
    auto* list = f.child<QListWidget>(&scor, "List1");
    const auto found = list->findItems(QStringLiteral("BROWN"), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    ReviewWindow* w = open();
    EXPECT_EQ(f.child<QComboBox>(w, "Combo1")->currentText(), "BROWN");
    EXPECT_EQ(w->selectedPlayer(), 2);
    EXPECT_EQ(cell(w, 1, 1), "18.8");
    w->close();

    // With nobody picked it opens on nobody, as before.
    scor.activate();
    w = open();
    EXPECT_EQ(f.child<QComboBox>(w, "Combo1")->currentIndex(), -1);
}

TEST_F(ReviewWindowTest, LoadListsPlayersAndLaysOutTheGrid) {
    addPlayer("ZED", {}, 0);
    addPlayer("adams", {}, 0);
    addPlayer("MILLER", {}, 0);
    ReviewWindow* w = open();
    EXPECT_EQ(w->windowTitle(), "Display/Edit Scores and Handicaps");
    auto* combo = f.child<QComboBox>(w, "Combo1");
    ASSERT_EQ(combo->count(), 3);
    // The order ignores case: sorted by character code, "adams" would come after "ZED".
    EXPECT_EQ(combo->itemText(0), "adams");
    EXPECT_EQ(combo->itemText(1), "MILLER");
    EXPECT_EQ(combo->itemText(2), "ZED");
    // The item data ends in the record number. ZED was appended first, so he is record 1 although
    // he is listed last; the position in the list must not be used as a record number.
    EXPECT_EQ(combo->itemData(2).toString(), "ZED" + QString(41, ' ') + " 1");
    EXPECT_EQ(combo->currentIndex(), -1);

    auto* grid = f.child<QTableWidget>(w, "Grid1");
    EXPECT_EQ(grid->rowCount(), 20);
    const QStringList heads{"Date", "Differ", "Score", "Putts"};
    for (int c = 0; c < 4; ++c) EXPECT_EQ(grid->horizontalHeaderItem(c)->text(), heads[c]);
    EXPECT_EQ(grid->columnWidth(0), 87);
    EXPECT_EQ(grid->columnWidth(3), 41);
    EXPECT_EQ(grid->rowHeight(19), 15);
    EXPECT_EQ(grid->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(grid->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(f.child<QPushButton>(w, "SSCommand3")->isEnabled());
    EXPECT_EQ(f.child<QPushButton>(w, "SSCommand3")->text(), "&Print");
}

TEST_F(ReviewWindowTest, ShowingAPlayerFillsRowsAndFigures) {
    addPlayer("NEWCOMER", {}, 0);
    addPlayer("BROWN", {{92, 18.8f, 31}, {95, 21.5f, 0}, {90, 17.0f, 33}}, 3);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    EXPECT_EQ(w->selectedPlayer(), 2);
    EXPECT_EQ(cell(w, 1, 0), "06-10-2026");  // ten characters, as every date is shown
    EXPECT_EQ(cell(w, 1, 1), "18.8");
    EXPECT_EQ(cell(w, 3, 1), "17.0");  // one decimal in every row
    EXPECT_EQ(cell(w, 2, 2), "95");
    EXPECT_EQ(cell(w, 2, 3), "");  // no putts entered: none shown, not 0
    EXPECT_EQ(cell(w, 4, 0), "");
    EXPECT_EQ(figure(w, 0), "92");  // 92.33
    // (31 + 33) / 2 = 32; counting the round without putts would give 64 / 3, about 21.
    EXPECT_EQ(figure(w, 1), "32");  // 31 and 33; the round without putts is left out
    EXPECT_EQ(figure(w, 2), "3");

    // A player without rounds empties the grid and shows no averages.
    pickPlayer(w, "NEWCOMER");
    // BROWN had filled this row just before, so the check fails if old cells are left standing.
    EXPECT_EQ(cell(w, 1, 2), "");
    EXPECT_EQ(figure(w, 0), "");
    EXPECT_EQ(figure(w, 1), "");
    EXPECT_EQ(figure(w, 2), "0");
}

TEST_F(ReviewWindowTest, EditCorrectsTheRoundAndRecomputesTheIndex) {
    const int n =
        addPlayer("BROWN", {{99, 25.0f, 30}, {95, 21.5f, 31}, {97, 23.3f}, {98, 24.2f}, {96, 22.4f}}, 5);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    clickRow(w, 2);
    EXPECT_EQ(w->pickedRow(), 2);
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1_0")->text(), "95");
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1_1")->text(), "31");
    setBox(w, 0, "90");
    setBox(w, 1, "29");
    click(w, "SSCommand1");

    const PlayerRecord p = stored(n);
    EXPECT_EQ(p.RoundScores[1], 90);
    EXPECT_EQ(p.RoundPutts[1], 29);
    EXPECT_FLOAT_EQ(p.RoundDifferentials[1], 17.0f);
    // The new 17.0 is the lowest of the five differentials: 17.0 x 0.96 = 16.32, kept as 16.3. On
    // slope 125 that gives 16.3 x 125 / 113 = 18.03, a course handicap of 18.
    EXPECT_FLOAT_EQ(p.HandicapIndex, 16.3f);
    EXPECT_EQ(p.CourseHandicap, 18);
    EXPECT_EQ(cell(w, 2, 1), "17.0");
    EXPECT_EQ(cell(w, 2, 2), "90");
    EXPECT_EQ(figure(w, 0), "96");  // 480 / 5
    EXPECT_EQ(f.prompter.beeps(), 0);
}

// Without a mouse the rounds are picked with the arrow keys in the grid, and the pick
// follows the row the keys reach; the row current at load is not picked by itself.
TEST_F(ReviewWindowTest, ArrowKeysInTheGridPickTheRound) {
    const int n = addPlayer("BROWN", {{99, 25.0f, 30}, {95, 21.5f, 31}, {97, 23.3f, 33}}, 3);
    ReviewWindow* w = open();
    w->activateWindow();
    // Keyboard focus is only given to a widget in the active window, so the focus check further
    // down depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    pickPlayer(w, "BROWN");
    auto* grid = f.child<QTableWidget>(w, "Grid1");
    grid->setFocus();
    EXPECT_EQ(w->pickedRow(), 0);
    // The first row is already current though not picked, so two steps down reach row 3, not row
    // 2.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(w->pickedRow(), 3);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(w->pickedRow(), 2);
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1_0")->text(), "95");
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1_1")->text(), "31");
    // A QTableWidget moves from cell to cell on Tab by default, so the window has to turn that off
    // for this to pass.
    QTest::keyClick(grid, Qt::Key_Tab);  // on to the score box, not to the next cell
    EXPECT_EQ(QApplication::focusWidget(), f.child<QLineEdit>(w, "Text1_0"));
    EXPECT_EQ(w->pickedRow(), 2);
    setBox(w, 0, "90");
    click(w, "SSCommand1");
    EXPECT_EQ(stored(n).RoundScores[1], 90);
    EXPECT_EQ(f.prompter.beeps(), 0);
}

// A correction or a removal the file refuses is told, and the grid, the figures and the file
// keep the round as it was; every fault of the one record write is tried.
TEST_F(ReviewWindowTest, AnEditOrRemovalTheFileRefusesIsToldAndNothingChanges) {
    const int n = addPlayer("BROWN", {{92, 18.8f, 31}, {95, 21.5f, 32}, {90, 17.0f, 33}}, 3);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    const PlayerRecord before = stored(n);
    // Writes the unchanged record once to learn which file operations a single write takes; the
    // faults tried below are derived from that, and the file keeps its content.
    const auto oneWrite =
        fileops::countOperations(f.files, [&] { ASSERT_TRUE(f.session.competitionFile.write(n, before)); });
    // "85" takes the path of a correction and the empty text that of a removal; both must leave
    // the same record behind.
    for (const char* score : {"85", ""}) {
        for (const fileops::Fault& fault : fileops::faultsFor(oneWrite)) {
            SCOPED_TRACE(std::string("score \"") + score + "\" when " + test::describe(fault));
            // Each pass picks the row and fills the box again, so it does not rely on what the
            // refused edit before it left there.
            clickRow(w, 1);
            setBox(w, 0, score);
            f.prompter.expectNotice(
                QStringLiteral("Round Not Changed! The Competition File Could Not Be Written"),
                QStringLiteral("Attention"));
            {
                // The fault is armed for the click alone. The scope ends before stored() reads the
                // file, otherwise the checks themselves could run into the fault.
                fileops::FaultScope armed(f.files, fault);
                click(w, "SSCommand1");
            }
            EXPECT_EQ(stored(n), before);
            EXPECT_EQ(cell(w, 1, 2), "92");
            EXPECT_EQ(cell(w, 2, 2), "95");
            EXPECT_EQ(figure(w, 2), "3");
            PlayerRecord held;
            ASSERT_TRUE(f.session.competitionFile.read(n, held));
            EXPECT_EQ(held, before);  // what the program reads is what the file keeps
        }
    }
    f.prompter.verify();
}

TEST_F(ReviewWindowTest, EmptyScoreRemovesTheRoundAndClosesTheGap) {
    const int n = addPlayer("BROWN", {{92, 18.8f, 31}, {95, 21.5f, 32}, {90, 17.0f, 33}}, 3);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    clickRow(w, 1);
    setBox(w, 0, "");
    click(w, "SSCommand1");

    const PlayerRecord p = stored(n);
    EXPECT_EQ(p.RoundScores[0], 95);
    EXPECT_EQ(p.RoundScores[1], 90);
    EXPECT_EQ(p.RoundScores[2], 0);
    // The 2 is the mark addPlayer() gave the second slot, so the whole round moved up and not only
    // its score.
    EXPECT_EQ(p.RoundSandSaves[0], 2);
    EXPECT_EQ(p.RoundDates[1].trimmed(), "06-12-26");
    // The removed round also comes off the count of games, which was 3.
    EXPECT_EQ(p.GamesPlayed, 2);
    EXPECT_EQ(cell(w, 1, 2), "95");
    EXPECT_EQ(cell(w, 2, 2), "90");
    EXPECT_EQ(cell(w, 3, 2), "");
    EXPECT_EQ(figure(w, 2), "2");

    // The rows moved, so nothing stays picked: a second Edit only beeps.
    EXPECT_EQ(w->pickedRow(), 0);
    click(w, "SSCommand1");
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_EQ(stored(n), p);
}

TEST_F(ReviewWindowTest, SortListsByDifferentialAndEditsTheSlotShown) {
    const int n = addPlayer("BROWN", {{93, 12.4f, 30}, {91, 9.8f, 0}, {97, 15.0f, 34}}, 3);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    click(w, "SSCommand2");
    EXPECT_EQ(cell(w, 1, 1), "9.8");
    EXPECT_EQ(cell(w, 2, 1), "12.4");
    EXPECT_EQ(cell(w, 3, 1), "15.0");
    EXPECT_EQ(cell(w, 1, 3), "");  // no putts: blank in the sorted list
    EXPECT_EQ(cell(w, 4, 0), "");
    // Sorted, the rows stand for slots 2, 1 and 3. An edit must go through this mapping, or
    // correcting row 1 would change the round of 93 in slot 1.
    EXPECT_EQ(w->slotOfRow(1), 2);
    EXPECT_EQ(stored(n).RoundScores[0], 93);  // a display only

    clickRow(w, 1);
    setBox(w, 0, "90");
    click(w, "SSCommand1");
    const PlayerRecord p = stored(n);
    EXPECT_EQ(p.RoundScores[0], 93);  // slot 1 untouched
    EXPECT_EQ(p.RoundScores[1], 90);
    EXPECT_FLOAT_EQ(p.RoundDifferentials[1], 17.0f);
    // The corrected round now has the highest differential, 17.0 against 12.4 and 15.0, yet it
    // stays in row 1: an edit does not sort the list again.
    EXPECT_EQ(cell(w, 1, 2), "90");
}

TEST_F(ReviewWindowTest, EditWithoutAPickedRoundBeeps) {
    addPlayer("ADAMS", {{90, 17.0f, 30}}, 1);
    const int n = addPlayer("BROWN", {{93, 12.4f, 30}}, 1);
    ReviewWindow* w = open();
    click(w, "SSCommand1");  // nothing picked at all
    pickPlayer(w, "BROWN");
    clickRow(w, 1);
    pickPlayer(w, "ADAMS");  // another player forgets the row
    EXPECT_EQ(f.child<QLineEdit>(w, "Text1_0")->text(), "");
    click(w, "SSCommand1");
    pickPlayer(w, "BROWN");
    clickRow(w, 3);  // a row without a round
    setBox(w, 0, "88");
    click(w, "SSCommand1");
    clickRow(w, 1);
    setBox(w, 0, "-88");  // no such score
    click(w, "SSCommand1");
    // One beep for each refused Edit: no player, a forgotten row, an empty row and a negative
    // score. Picking players and rows adds none.
    EXPECT_EQ(f.prompter.beeps(), 4);
    EXPECT_EQ(stored(n).RoundScores[0], 93);
    EXPECT_EQ(stored(n).RoundScores[2], 0);
}

TEST_F(ReviewWindowTest, DamagedHistoryShowsAndSorts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with everything, so a plain less-than is no valid order for sorting
    // these. The one finite differential, 11.0 in slot 2, must come first.
    addPlayer("BROWN", {{95, nan, 30}, {-12, 11.0f, -4}, {90, std::numeric_limits<float>::infinity(), 0}},
              -3);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    EXPECT_EQ(cell(w, 1, 1), "");
    EXPECT_EQ(cell(w, 2, 2), "");
    EXPECT_EQ(figure(w, 2), "-3");
    click(w, "SSCommand2");
    EXPECT_EQ(cell(w, 1, 2), "-12");
    EXPECT_EQ(w->slotOfRow(1), 2);
}

TEST_F(ReviewWindowTest, ANineWaitingForItsPartnerIsShownUnderTheGrid) {
    const int brown = addPlayer("BROWN", {{90, 17.0f, 30}}, 1);
    addPlayer("GRAY", {{88, 15.0f, 30}}, 1);
    {
        // The nine is put into a copy of the record and written back before the window opens, so
        // the window finds it in the file. Side 1 is shown as the front nine and year 26 as 2026.
        PlayerRecord p = stored(brown);
        HeldNine nine;
        nine.score = 48;
        nine.side = 1;
        nine.month = 5;
        nine.day = 1;
        nine.year = 26;
        setHeldNine(p, nine);
        ASSERT_TRUE(f.session.competitionFile.write(brown, p));
    }
    ReviewWindow* w = open();
    auto* waiting = f.child<QLabel>(w, "WaitingNine");
    pickPlayer(w, "BROWN");
    EXPECT_EQ(waiting->text(), "Waiting nine: front 48 on 05-01-2026");
    EXPECT_EQ(cell(w, 2, 2), "");  // not in the history yet
    // GRAY has no nine waiting, so the label must be emptied and not keep BROWN's text.
    pickPlayer(w, "GRAY");
    EXPECT_EQ(waiting->text(), "");
}

TEST_F(ReviewWindowTest, ExitEscapeAndTips) {
    f.session.settings.ShowHelpTips.set("Y");
    addPlayer("BROWN", {}, 0);
    ReviewWindow* w = open();
    TipBar* tips = w->tipBar();
    EXPECT_TRUE(tips->timer().isActive());
    QTest::mouseMove(f.child<QTableWidget>(w, "Grid1")->viewport(), QPoint(20, 40));
    EXPECT_EQ(tips->tipNumber(), 1);
    QTest::mouseMove(f.child<QPushButton>(w, "SSCommand2"));
    // The tip's timer is stepped by hand, so the test need not wait for it to run out.
    tips->tick();
    EXPECT_EQ(tips->text(), "  Sorts differentials from low to high  ");
    QTest::mouseMove(f.child<QLabel>(w, "SSPanel3_1"));
    tips->tick();
    EXPECT_EQ(tips->text(), "  Number of games played");

    QTest::keyClick(f.child<QComboBox>(w, "Combo1"), Qt::Key_Escape);
    // Lets events queued by the close run before the window is looked up. After this `w` must not
    // be used until it is assigned again.
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find(win::hcpp), nullptr);

    w = open();
    click(w, "SSCommand4");
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find(win::hcpp), nullptr);
}

TEST_F(ReviewWindowTest, OpensFromTheMainWindowMenu) {
    f.session.settings.CalculateHandicaps.set("Y");
    // The setting is written to the file before startUp() runs, so it also holds if settings are
    // read from there.
    EXPECT_TRUE(f.session.writeSettings());
    addPlayer("BROWN", {{92, 18.8f, 31}}, 1);
    MainWindow scor(f.ctx);
    scor.startUp();
    scor.show();
    scor.setLoadedMarker();
    QAction* item = scor.action(MainWindow::Command::ScoresHandicaps);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    // Triggering the menu item hands back no pointer, so the window is looked up by its id; the
    // cast gives null if nothing, or a window of another type, is found.
    auto* w = qobject_cast<ReviewWindow*>(f.windows.find(win::hcpp));
    ASSERT_NE(w, nullptr);
    pickPlayer(w, "BROWN");
    EXPECT_EQ(cell(w, 1, 2), "92");
    scor.endex();
}

// A round corrected or saved in another window shows here at once, for the same player even
// when the file was renumbered under him; the boxes keep what was typed.
TEST_F(ReviewWindowTest, FollowsAChangeOfTheLeague) {
    addPlayer("NEWCOMER", {}, 0);
    addPlayer("BROWN", {{92, 18.8f, 31}, {95, 21.5f, 0}}, 2);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    ASSERT_EQ(w->selectedPlayer(), 2);
    auto* box = f.child<QLineEdit>(w, "Text1_0");
    box->setText("88");
    PlayerRecord brown = stored(2);
    brown.RoundScores[0] = 97;
    // NEWCOMER deleted: BROWN is record 1 now.
    ASSERT_TRUE(f.session.competitionFile.replaceAll({brown}));
    f.session.countPlayers();
    // Sent last, once the file and the player count are both up to date, because the window
    // refreshes itself from them.
    f.ctx.leagueChanged();
    EXPECT_EQ(w->selectedPlayer(), 1);
    EXPECT_EQ(cell(w, 1, 2), "97");
    EXPECT_EQ(box->text(), "88");
}

}  // namespace
}  // namespace parvane
