/*
 * Drives the selection window as a user would, by its arrows, options and buttons, and checks the
 * selection it keeps, the results window it opens, the PDF it prints and the notices it raises.
 * The fixture opens a league of three players, and its helpers find widgets by object name. The
 * current choice lives in session.selection, which the clicks change and the helpers read back to
 * know when to stop. Notices and printer prompts have to be expected before Continue is clicked,
 * because the whole run happens inside that click. After closing a window, tests process events
 * before they look for it or open it again.
 */
#include "results/selection_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <filesystem>

#include "app/window_factories.h"
#include "report/printout.h"
#include "results/engine_table.h"
#include "results/result_grid.h"
#include "results/results_window.h"
#include "storage/codepage.h"
#include "support/core/failing_file_ops.h"
#include "support/core/league_file.h"
#include "support/ui/grid_view.h"
#include "support/ui/window_fixture.h"
#include "ui/desktop_state.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using Holes = std::array<std::int16_t, 18>;
// Par is 37 out and 36 in, 73 in all. ADAMS is given exactly these scores, so his net is 73 - 10 =
// 63.
const Holes kPars = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4};

// Three players whose gross and net orders differ, so a result sorted on the wrong basis shows.
// ADAMS has 73 gross and 63 net, BAKER 74 and 69, CLARK 86 and 68: gross runs ADAMS, BAKER, CLARK
// and net runs ADAMS, CLARK, BAKER. Their record numbers 1 to 3 follow the order of the add calls.
class SelectionWindowTest : public ::testing::Test {
protected:
    // The windows are registered first so that tests can open them by id. The competition has to
    // be open before the add calls, which append to its file.
    SelectionWindowTest() {
        registerWindows(f.windows);
        Session& s = f.session;
        CourseRecord course;
        course.CourseName.set("OAK HILL");
        course.Pars = kPars;
        EXPECT_TRUE(s.coursesFile.write(1, course));
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "LEAGUE.REC";
        EXPECT_TRUE(s.openCompetition("LEAGUE.REC"));
        add("ADAMS, JOHN", 1, kPars, 10, 0.0125);
        Holes baker = kPars;
        // One over par on the first hole makes BAKER's gross 74.
        baker[0] = 5;
        add("BAKER, TOM", 2, baker, 5, 0.01);
        add("CLARK, AL", 1, Holes{5, 5, 5, 4, 5, 5, 5, 4, 5, 5, 5, 5, 4, 5, 5, 5, 4, 5}, 18, 0.02);
    }

    // The countback is stored as the caller gives it and is not worked out from the holes, so a
    // test that changes a player's scores has to choose a matching figure itself.
    void add(const std::string& name, int group, const Holes& holes, int handicap, double countback) {
        EXPECT_TRUE(f.session.competitionFile.append(test::storedRound(
            name, group, {.holes = holes, .courseHandicap = handicap, .countback = countback})));
    }

    // If the selection window is still there but hidden, this shows that same window again instead
    // of making a second one.
    SelectionWindow* open() {
        auto* w = qobject_cast<SelectionWindow*>(f.windows.open(win::tsrt));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Panel 1 shows the format, 2 the basis and 3 the grouping, matching SpinButton1 to
    // SpinButton3.
    QString pan(SelectionWindow* w, int n) {
        return f.child<QLabel>(w, QStringLiteral("pan%1").arg(n))->text();
    }
    // The arrows have the same names in each selector, so the selector is found first and the
    // arrow is looked up inside it.
    void click(SelectionWindow* w, const char* spin, const char* arrow, int times = 1) {
        auto* s = f.child<QWidget>(w, QString::fromLatin1(spin));
        for (int i = 0; i < times; ++i) f.child<QToolButton>(s, QString::fromLatin1(arrow))->click();
    }
    // The window opens on the last choice: the selectors are stepped from where they stand.
    void select(SelectionWindow* w, int type, int group, bool print) {
        // This has to be a reference: each click changes the session's selection, and the loops
        // below end when they see the wanted number in it. A copy, or a number the selector does
        // not offer, would keep them clicking forever.
        Selection& now = f.session.selection;
        while (number(now.format) != type) click(w, "SpinButton1", "up");
        if (now.grouping == Grouping::SeasonPoints) click(w, "SpinButton3", "up");
        while (number(now.grouping) != group) click(w, "SpinButton3", "up");
        // opt1_0 sends the result to the grid and opt1_1 sends it to the printer.
        f.child<QRadioButton>(w, print ? QStringLiteral("opt1_1") : QStringLiteral("opt1_0"))
            ->setChecked(true);
    }
    // Steps the three selectors to `sel`, ticking Season Points beside Multiple Rounds.
    void choose(SelectionWindow* w, const Selection& sel) {
        Selection& now = f.session.selection;
        while (now.format != sel.format) click(w, "SpinButton1", "up");
        while (now.basis != sel.basis) click(w, "SpinButton2", "up");
        // Stepping up goes through Individual, Group Totals, Within Groups, Within Flights and
        // Multiple Rounds, with no stop for Season Points. The loop therefore aims at Multiple
        // Rounds and the check box does the rest; looping for Season Points itself would not end.
        const Grouping stepped =
            sel.grouping == Grouping::SeasonPoints ? Grouping::MultipleRounds : sel.grouping;
        if (now.grouping == Grouping::SeasonPoints) click(w, "SpinButton3", "up");
        while (now.grouping != stepped) click(w, "SpinButton3", "up");
        if (sel.grouping == Grouping::SeasonPoints) f.child<QCheckBox>(w, "chkPoints")->setChecked(true);
    }
    // The click runs the whole result before it returns, so callers can check the outcome on the
    // next line.
    void cont(SelectionWindow* w) { f.child<QPushButton>(w, QStringLiteral("cmd1"))->click(); }
    // Needs the pdftotext program on the machine; the "-" argument sends the text to standard
    // output. If the program cannot start, the text comes back empty and the checks on its
    // contents fail.
    QString pdfText() {
        QProcess p;
        // Read as fixed-pitch text of 12-point cells (7.2 points wide), so columns come back exactly.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), QStringLiteral("7.2"),
                                              f.printDialogs.path(), QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    test::WindowFixture f;
};

TEST_F(SelectionWindowTest, StartsFromStandardGrossIndividualDisplayAndSelectorsWrap) {
    auto* w = open();
    EXPECT_EQ(w->windowTitle(), "Select Tournament Sort ");
    EXPECT_EQ(pan(w, 1), "Standard");
    EXPECT_EQ(pan(w, 2), "Gross");
    EXPECT_EQ(pan(w, 3), "Individual");
    EXPECT_TRUE(f.child<QRadioButton>(w, "opt1_0")->isChecked());
    click(w, "SpinButton1", "down");
    EXPECT_EQ(f.session.selection.format, Format::ModifiedStableford);
    EXPECT_EQ(pan(w, 1), "Modified Stableford");
    click(w, "SpinButton1", "up");
    EXPECT_EQ(pan(w, 1), "Standard");
    // With two bases, two steps come back to where they started.
    click(w, "SpinButton2", "up", 2);
    EXPECT_EQ(f.session.selection.basis, Basis::Gross);
    click(w, "SpinButton2", "down");
    EXPECT_EQ(pan(w, 2), "Net");
    click(w, "SpinButton3", "down");
    EXPECT_EQ(f.session.selection.grouping, Grouping::MultipleRounds);
    EXPECT_EQ(pan(w, 3), "Multiple Rounds");
    // From Multiple Rounds the selector wraps to Individual, then passes Group Totals and stops on
    // Within Groups.
    click(w, "SpinButton3", "up", 3);
    EXPECT_EQ(pan(w, 3), "Within Groups");
}

// The window opens on the choice run last: again in this run, and in the next run of this
// league through the user's settings; another league keeps its own.
TEST_F(SelectionWindowTest, OpensOnTheChoiceRunLast) {
    DesktopState desktop;
    f.ctx.desktop = &desktop;
    auto* w = open();
    select(w, 6, 1, false);  // Best Ball
    // Moves the basis to Net, so that both the format and the basis differ from the standard
    // choice and a window that merely opened on its defaults would be noticed.
    click(w, "SpinButton2", "up");
    cont(w);
    f.windows.find(win::disp)->close();
    w->close();
    QApplication::processEvents();
    w = open();
    EXPECT_EQ(pan(w, 1), "Best Ball");
    EXPECT_EQ(pan(w, 2), "Net");
    w->close();
    QApplication::processEvents();

    // With the session's copy reset, Best Ball and Net can come back only from what was saved in
    // the desktop state.
    f.session.selection = Selection{};  // a new run
    w = open();
    EXPECT_EQ(f.session.selection, (Selection{Format::BestBall, Basis::Net, Grouping::Individual}));
    EXPECT_EQ(pan(w, 2), "Net");
    w->close();
    QApplication::processEvents();

    // A value that is no choice (an older or a damaged settings file) opens on the standard one.
    desktop.setValue(leagueFolderOf(f.session.folder()), QStringLiteral("selection"),
                     QStringLiteral("10 1 1"));
    f.session.selection = Selection{};
    w = open();
    EXPECT_EQ(f.session.selection, Selection{});
    EXPECT_EQ(pan(w, 1), "Standard");
    w->close();
    QApplication::processEvents();
    // The context holds a plain pointer to the local desktop state, and the fixture outlives this
    // function, so the pointer is cleared before that object goes.
    f.ctx.desktop = nullptr;
}

// The caption in the third panel comes from the format and the group method together, and changing
// the format leaves the method alone. Best Ball, for example, reads Group Totals over method 1,
// and stepping back to Hidden Hole reads Individual again.
TEST_F(SelectionWindowTest, TheGroupingPanelReadsWhatContinueRuns) {
    auto* w = open();
    // Each step from the one before: the panel after it, and the group method underneath.
    struct Step {
        const char* spin;
        const char* arrow;
        const char* format;
        const char* grouping;
        // The number kept in the selection, which may differ from what the caption says: Skins
        // reads Individual while 2 is kept, and the next format then reads Group Totals from that
        // same 2.
        int groupMethod;
    };
    // One continuous walk: adding or removing a row shifts the starting point of every row after
    // it. Method 6, Within Flights, sits between 3 and 4 in stepping order.
    const Step steps[] = {
        {"SpinButton1", "up", "Callaway", "Individual", 1},
        {"SpinButton1", "up", "Skins", "Individual", 1},
        {"SpinButton3", "up", "Skins", "Individual", 2},  // skins has no group totals
        {"SpinButton1", "up", "Quota Points", "Group Totals", 2},
        {"SpinButton1", "up", "Hidden Hole", "Group Totals", 2},
        {"SpinButton3", "down", "Hidden Hole", "Individual", 1},
        {"SpinButton1", "up", "Best Ball", "Group Totals", 1},  // always by group
        {"SpinButton1", "down", "Hidden Hole", "Individual", 1},
        {"SpinButton1", "up", "Best Ball", "Group Totals", 1},
        {"SpinButton1", "up", "Match Play", "Individual", 1},
        {"SpinButton3", "up", "Match Play", "Group Totals", 2},
        {"SpinButton3", "up", "Match Play", "Within Groups", 3},
        {"SpinButton3", "up", "Match Play", "Within Flights", 6},
        {"SpinButton3", "up", "Match Play", "No Multiple Rounds", 4},
        {"SpinButton1", "up", "Stableford", "Multiple Rounds", 4},
        {"SpinButton1", "down", "Match Play", "No Multiple Rounds", 4},
        {"SpinButton1", "down", "Best Ball", "Group Totals", 4},
        {"SpinButton1", "up", "Match Play", "No Multiple Rounds", 4},
        {"SpinButton1", "up", "Stableford", "Multiple Rounds", 4},
        {"SpinButton3", "up", "Stableford", "Individual", 1},
        {"SpinButton3", "up", "Stableford", "Group Totals", 2},
        {"SpinButton1", "up", "Modified Stableford", "Group Totals", 2},
        {"SpinButton1", "up", "Standard", "Group Totals", 2},
    };
    for (const Step& st : steps) {
        click(w, st.spin, st.arrow);
        // The expectations below are shared by every row, so the trace names the step that failed.
        SCOPED_TRACE(std::string(st.format) + " / " + st.grouping);
        EXPECT_EQ(pan(w, 1), st.format);
        EXPECT_EQ(pan(w, 3), st.grouping);
        EXPECT_EQ(number(f.session.selection.grouping), st.groupMethod);
    }
}

TEST_F(SelectionWindowTest, TipsFollowTheMouseOnlyWhenSwitchedOn) {
    for (char setting : {'Y', 'N'}) {
        // Set before the window opens, because the timer is checked straight after opening.
        f.session.settings.ShowHelpTips.set(std::string(1, setting));
        auto* w = open();
        TipBar* tips = w->tipBar();
        EXPECT_EQ(tips->timer().isActive(), setting == 'Y');
        // The same event goes to each widget in turn, so it is the receiving widget and not the
        // mouse position that picks the tip.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(f.child<QWidget>(w, "pan3"), &move);
        // Calling tick directly replaces waiting for the timer, and it also shows that with tips
        // switched off a tick leaves the text empty.
        tips->tick();
        EXPECT_EQ(tips->text(),
                  setting == 'Y' ? " Click arrows for individual, team totals or sort within groups" : "");
        QApplication::sendEvent(f.child<QWidget>(w, "cmd1"), &move);
        tips->tick();
        EXPECT_EQ(tips->text(), setting == 'Y' ? " Display sorted scores" : "");
        QApplication::sendEvent(w, &move);  // the window's background
        EXPECT_EQ(tips->tipNumber(), 0);
        w->SetTip(0);
        EXPECT_FALSE(tips->timer().isActive());
        EXPECT_EQ(tips->text(), "");
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(SelectionWindowTest, DisplayShowsTheGridAndItsExitAndEscapeShowTheSelection) {
    auto* w = open();
    click(w, "SpinButton2", "up");  // net
    cont(w);
    auto* d = f.windows.findAs<ResultsWindow>(win::disp);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(d->windowTitle(), "Net Sort -  Standard  Individual");
    auto* grid = f.child<QTableView>(d, "Grid1");
    EXPECT_EQ(test::gridRows(grid) + 1, 13);  // the heading row and 12 more for 3 players
    EXPECT_EQ(test::gridHeading(grid, 2), "PLAYER");
    EXPECT_EQ(grid->columnWidth(2), 225);
    // A net sort puts the place in column 1; after the gross run below it stands in column 0 and
    // column 1 is empty.
    EXPECT_EQ(test::gridCell(grid, 0, 1), "1");
    EXPECT_EQ(test::gridCell(grid, 0, 2), " ADAMS, JOHN");
    EXPECT_EQ(test::gridCell(grid, 0, 5), "63");
    EXPECT_EQ(test::gridCell(grid, 1, 2), " CLARK, AL");  // 86 - 18 before 74 - 5
    EXPECT_EQ(test::gridCell(grid, 1, 4), "18");
    EXPECT_EQ(test::gridCell(grid, 2, 2), " BAKER, TOM");

    // A later run into the open window replaces every heading and cell of the earlier one.
    d->grid().set(0, 0, "Hl");
    // These marks stand in for leftovers of an earlier result: two headings, and a row below the
    // three players that the next run has no figures for.
    d->grid().set(0, 1, "Hl");
    d->grid().set(6, 2, " LEFT OVER");
    click(w, "SpinButton2", "up");  // gross
    cont(w);
    EXPECT_EQ(f.windows.findAs<ResultsWindow>(win::disp), d);
    EXPECT_EQ(d->windowTitle(), "Gross Sort -  Standard  Individual");
    EXPECT_EQ(test::gridHeading(grid, 0), "GR");
    EXPECT_EQ(test::gridHeading(grid, 1), "NT");
    EXPECT_EQ(test::gridCell(grid, 0, 0), "1");
    EXPECT_EQ(test::gridCell(grid, 0, 1), "");
    // The same cell as grid row 6 above: the grid counts the heading as row 0 and the table view
    // does not.
    EXPECT_EQ(test::gridCell(grid, 5, 2), "");

    // Hidden first, so that finding it visible afterwards proves that closing the results brought
    // it back.
    w->hide();
    QTest::keyClick(grid, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find(win::disp), nullptr);
    EXPECT_TRUE(w->isVisible());

    cont(w);
    d = f.windows.findAs<ResultsWindow>(win::disp);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(test::gridHeading(f.child<QTableView>(d, "Grid1"), 0), "GR");  // laid out afresh
    w->hide();
    f.child<QPushButton>(d, "cmd2")->click();
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find(win::disp), nullptr);
    EXPECT_TRUE(w->isVisible());
}

// Every heading and cell the results window shows.
std::vector<QString> shownGrid(ResultsWindow* d) {
    // The title comes first, then the headings, then the cells row by row. Comparing two such
    // lists therefore catches a leftover row as well as a changed text.
    std::vector<QString> texts{d->windowTitle()};
    const QTableView* t = d->table();
    for (int c = 0; c < test::gridColumns(t); ++c) texts.push_back(test::gridHeading(t, c));
    for (int r = 0; r < test::gridRows(t); ++r)
        for (int c = 0; c < test::gridColumns(t); ++c) texts.push_back(test::gridCell(t, r, c));
    return texts;
}

TEST_F(SelectionWindowTest, ANewResultReplacesTheOneTheOpenGridShows) {
    for (int second : {3, 4}) {  // skins, quota points
        auto* w = open();
        select(w, second, 1, false);
        cont(w);
        // The reference: what this format shows in a results window that has held nothing else.
        // That window is then closed so that the standard result opens a new one.
        const std::vector<QString> alone = shownGrid(f.windows.findAs<ResultsWindow>(win::disp));
        f.windows.find(win::disp)->close();
        QApplication::processEvents();

        // Standard within groups first: more rows than either of the others.
        click(w, "SpinButton1", "down", second - 1);
        // Two steps up from Individual reach Within Groups. The format was stepped down second - 1
        // times, for example 2 from Skins, which is number 3, to Standard, number 1; the same
        // counts are undone below.
        click(w, "SpinButton3", "up", 2);
        cont(w);
        auto* d = f.windows.findAs<ResultsWindow>(win::disp);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Gross Sort -  Standard  In Group");
        click(w, "SpinButton1", "up", second - 1);
        click(w, "SpinButton3", "down", 2);
        cont(w);
        // It has to be the same window, or the comparison would say nothing about replacing an
        // earlier result.
        EXPECT_EQ(f.windows.findAs<ResultsWindow>(win::disp), d);
        EXPECT_EQ(shownGrid(d), alone) << second;
        d->close();
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(SelectionWindowTest, PrintGoesToThePdfAndBringsTheSelectionBack) {
    auto* w = open();
    select(w, 1, 1, true);
    cont(w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(std::filesystem::exists(f.printDialogs.path().toStdString()));
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("PARVANE ~ BY BRACKWELL STANDARD  INDIVIDUAL  12-20-2026"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("    1      ADAMS, JOHN")) << text.toStdString();
    // The row holds the front nine and its 37, the back nine, then gross 73, handicap 10 and net
    // 63. The back nine's own 36 is not printed.
    EXPECT_TRUE(text.contains("4  5  4  3  5  4  4  3  5  37  4  4  5  3  4  4  5  3  4  73 10  63"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("AVERAGE STROKES PER HOLE - PLAYERS: 3")) << text.toStdString();
    EXPECT_EQ(f.windows.find(win::disp), nullptr);
}

// The longest format caption fits its panel, and a Stableford result prints hole by hole.
TEST_F(SelectionWindowTest, ModifiedStablefordShowsWholeAndPrintsItsPoints) {
    auto* w = open();
    choose(w, {Format::ModifiedStableford, Basis::Gross, Grouping::Individual});
    auto* pan1 = f.child<QLabel>(w, QStringLiteral("pan1"));
    EXPECT_EQ(pan1->text(), "Modified Stableford");
    // Compares the width of the drawn text with the room inside the panel, since the label's text
    // would read correctly even if it were cut off on screen.
    EXPECT_GE(pan1->contentsRect().width(), pan1->fontMetrics().horizontalAdvance(pan1->text()));
    f.child<QRadioButton>(w, QStringLiteral("opt1_1"))->setChecked(true);
    cont(w);
    // Each bogey costs a point and a par scores 0, so CLARK's six bogeys going out give -6 and
    // seven more coming in make -13.
    const QString text = pdfText();
    EXPECT_TRUE(text.contains("PARVANE ~ BY BRACKWELL MODIFIED STABLEFORD  INDIVIDUAL  12-20-2026"))
        << text.toStdString();
    // CLARK: a par on the five par 5s, a bogey everywhere else.
    EXPECT_TRUE(text.contains("-1  0 -1 -1  0 -1 -1 -1  0  -6 -1 -1  0 -1 -1 -1  0 -1 -1        -13"))
        << text.toStdString();
}

TEST_F(SelectionWindowTest, ACancelledPrintDialogEndsQuietlyWithTheSelectionAside) {
    auto* w = open();
    f.printDialogs.setCancel(true);
    select(w, 1, 1, true);
    cont(w);
    EXPECT_EQ(f.printDialogs.timesAsked(), 1);
    // Unlike a finished print, a cancelled one leaves the selection hidden. It is not closed,
    // which is why opening it below gives the same window.
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(std::filesystem::exists(f.printDialogs.path().toStdString()));
    // Opening the selection again brings it back as it was.
    EXPECT_EQ(f.windows.open(win::tsrt), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(SelectionWindowTest, APrinterFailureAsksCheckPrinterOkRetriesCancelEnds) {
    // A folder where the PDF should be: the printer cannot start.
    std::filesystem::create_directory(f.printDialogs.path().toStdString());
    // The two prompts are answered in this order: OK tries again and fails on the same folder,
    // then Cancel gives up. A missing retry would leave the second one unanswered and done()
    // false.
    f.prompter.expect("", " Check Printer! ", Buttons::OkCancel, Icon::None, Answer::Ok);
    f.prompter.expect("", " Check Printer! ", Buttons::OkCancel, Icon::None, Answer::Cancel);
    auto* w = open();
    select(w, 1, 1, true);
    cont(w);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(w->isVisible());
}

TEST_F(SelectionWindowTest, MatchPlayBySeasonProducesNothingAndSaysSo) {
    auto* w = open();
    for (int group : {4}) {
        const QString text =
            QStringLiteral("Match Play has no Multiple Rounds result: choose Individual or Within Groups.");
        // In print mode the selection stays, to be changed.
        select(w, 7, group, true);
        // One expected notice covers one run, so the display run below has to expect it again.
        f.prompter.expectNotice(text, QStringLiteral("Attention"));
        cont(w);
        EXPECT_TRUE(f.prompter.done());
        EXPECT_TRUE(w->isVisible());
        // The refusal comes before the print dialog, so the user is not asked for a printer for a
        // result that will not run.
        EXPECT_EQ(f.printDialogs.timesAsked(), 0);
        f.child<QRadioButton>(w, "opt1_0")->setChecked(true);
        f.prompter.expectNotice(text, QStringLiteral("Attention"));
        cont(w);
        EXPECT_TRUE(f.prompter.done());
        EXPECT_EQ(f.windows.find(win::disp), nullptr);
        click(w, "SpinButton1", "up");  // back to Standard
        click(w, "SpinButton3", "down", group - 1);
    }
}

// Without a hidden hole every player's Hidden Hole handicap would be 0: the result says why
// it does not run and where the holes are set, on the grid and on paper, and runs once one is
// set. The season's stored Hidden Hole totals need no holes.
TEST_F(SelectionWindowTest, HiddenHoleWithNoHiddenHolesSaysWhereToSetThem) {
    f.session.settings.HiddenHoles = {0, 0, 0, 0, 0, 19};  // 19 names no hole
    auto* w = open();
    const QString text = QStringLiteral(
        "No hidden holes are set, so every player's Hidden Hole handicap would be 0. Choose the hidden "
        "holes in Setup \u203a Default Settings, on the Hidden Hole page.");
    // Each grouping that works out handicaps from the round is refused alike, whichever output is
    // chosen.
    for (Grouping g : {Grouping::Individual, Grouping::GroupTotals, Grouping::WithinGroups}) {
        choose(w, {Format::HiddenHole, Basis::Net, g});
        for (const char* output : {"opt1_0", "opt1_1"}) {
            SCOPED_TRACE(groupMethodName(g) + " " + output);
            f.child<QRadioButton>(w, output)->setChecked(true);
            f.prompter.expectNotice(text, QStringLiteral("Attention"));
            cont(w);
            EXPECT_TRUE(f.prompter.done());
            EXPECT_EQ(f.windows.find(win::disp), nullptr);
            EXPECT_EQ(f.printDialogs.timesAsked(), 0);
            EXPECT_TRUE(w->isVisible());
        }
    }
    f.child<QRadioButton>(w, "opt1_0")->setChecked(true);
    choose(w, {Format::HiddenHole, Basis::Net, Grouping::MultipleRounds});
    cont(w);
    EXPECT_NE(f.windows.find(win::disp), nullptr);

    // One valid hole in any position is enough. The change takes effect in the window that is
    // already open, without opening it again.
    f.session.settings.HiddenHoles = {0, 0, 7, 0, 0, 0};
    f.session.settings.HandicapMultiplier = 1;
    choose(w, {Format::HiddenHole, Basis::Net, Grouping::Individual});
    cont(w);
    EXPECT_TRUE(f.prompter.done());
    PlayerRecord clark;
    // CLARK was the third player added, hence record 3. Reading the file shows that the handicap
    // was stored and not just displayed.
    ASSERT_TRUE(f.session.competitionFile.read(3, clark));
    EXPECT_EQ(clark.HiddenHoleHandicap, 1);  // a 5 on the par 4 seventh
}

TEST_F(SelectionWindowTest, AResultWhoseFiguresCouldNotAllBeStoredSaysSo) {
    auto* w = open();
    select(w, 2, 1, false);  // Callaway, individual
    f.prompter.expectNotice(
        QStringLiteral("The figures of some players could not be stored in the competition "
                       "file (is the disk full or read-only?): those players are left out "
                       "of this result."),
        QStringLiteral("Attention"));
    {
        // The Callaway pass stores every player's figures in one write of the file.
        fileops::FaultScope armed(f.files, fileops::Fault::failNth(fileops::Op::Write, 1));
        // The fault is armed for this block alone, so the second run below can store its figures.
        cont(w);
        // Makes sure that the failed write really happened during the run.
        EXPECT_TRUE(f.files.fired());
    }
    EXPECT_TRUE(f.prompter.done());
    // The same run with every figure stored says nothing more.
    cont(w);
    EXPECT_TRUE(f.prompter.done());
}

// What a run of the selection alone writes, into a fresh grid or printout.
struct AloneRun {
    ResultGrid grid;
    Printout printout;
};
// Runs the engine directly, once to a grid and once to paper, without any window. This gives the
// expected contents for comparing with what the windows and the PDF show.
AloneRun runAlone(Session& s, const Selection& selection) {
    AloneRun a;
    EngineRun run{.session = s, .selection = selection, .output = Output::Display, .grid = &a.grid};
    EXPECT_EQ(runSelected(run), RunEnd::Shown);
    // The callback supplies this run's own printout, so no print dialog takes part.
    EngineRun print{
        .session = s, .selection = selection, .output = Output::Print, .startprint = [&a]() -> Printout* {
            return &a.printout;
        }};
    EXPECT_EQ(runSelected(print), RunEnd::Printed);
    return a;
}

TEST_F(SelectionWindowTest, EveryCellRunsOnTheGridAndOnPaperAndEachResultReplacesTheLast) {
    // Without a valid hidden hole, the Hidden Hole results would end in a notice instead of a
    // grid.
    f.session.settings.HiddenHoles = {1, 2, 0, 0, 0, 0};
    // Two games of a season, so the season totals list every player.
    for (int i = 1; i <= 3; ++i) {
        // Each record is read, changed and written back, so the scores and handicap that the other
        // formats need are kept.
        PlayerRecord p;
        EXPECT_TRUE(f.session.competitionFile.read(i, p));
        // The totals have to be above 0, since a player without a season total is not listed. This
        // gives 71, 72 and 73 for the three records.
        p.SeasonGross[0] = p.SeasonNet[0] = 70 + i;
        p.SeasonGrossTotal = p.SeasonNetTotal = 70 + i;
        p.SeasonCallaway[0] = p.SeasonHiddenHole[0] = static_cast<std::int16_t>(70 - i);
        p.SeasonCallawayTotal = p.SeasonHiddenHoleTotal = static_cast<std::int16_t>(70 - i);
        p.SeasonQuotaGross[0] = p.SeasonQuotaGrossTotal = static_cast<std::int16_t>(20 + i);
        p.SeasonQuotaNet[0] = p.SeasonQuotaNetTotal = static_cast<std::int16_t>(20 + i);
        EXPECT_TRUE(f.session.competitionFile.write(i, p));
    }
    auto* w = open();
    ResultsWindow* d = nullptr;
    for (const Selection& cell : everySelection()) {
        // The engine never depends on gross or net (the grid replacement test runs both).
        if (engineFor(cell) == EngineId::None || cell.basis != Basis::Gross) continue;
        choose(w, cell);
        // Stops at once if the selectors did not arrive at this combination, since all that
        // follows would compare the wrong result.
        ASSERT_EQ(f.session.selection, cell);
        const std::string where = competitionName(cell.format) + "/" + sortMethodName(cell.basis) + "/" +
                                  groupMethodName(cell.grouping);

        // On the grid: the open results window shows exactly what the result alone gives.
        f.child<QRadioButton>(w, "opt1_0")->setChecked(true);
        cont(w);
        // The window from the first run is kept and has to serve every later one, so each result
        // is checked on top of the one before.
        if (!d) d = f.windows.findAs<ResultsWindow>(win::disp);
        ASSERT_EQ(f.windows.findAs<ResultsWindow>(win::disp), d) << where;
        const AloneRun alone = runAlone(f.session, cell);
        EXPECT_EQ(d->windowTitle().toStdString(), alone.grid.caption) << where;
        const QTableView* t = d->table();
        // The sizes have to agree before the loops below use the grid's indexes on the table.
        ASSERT_EQ(test::gridRows(t) + 1, alone.grid.rows()) << where;
        for (int c = 0; c < alone.grid.columns(); ++c)
            EXPECT_EQ(test::gridHeading(t, c).toStdString(), alone.grid.cell(0, c)) << where;
        // Starts at 1 because row 0 holds the headings, which puts grid row r at table row r - 1.
        // The grid keeps its text in code page 1252, so it is converted before it is compared.
        for (int r = 1; r < alone.grid.rows(); ++r)
            for (int c = 0; c < alone.grid.columns(); ++c)
                EXPECT_EQ(test::gridCell(t, r - 1, c).toStdString(), cp1252ToUtf8(alone.grid.cell(r, c)))
                    << where << " row " << r << " column " << c;
        // Two empty results would match each other too, so the first row has to name a player.
        EXPECT_FALSE(alone.grid.cell(1, 2).empty()) << where << ": the result lists a player";

        // On paper: the PDF holds the heading and the first player of the result.
        std::filesystem::remove(f.printDialogs.path().toStdString());
        // The previous PDF was removed just above, so the text read below can come only from this
        // run.
        f.child<QRadioButton>(w, "opt1_1")->setChecked(true);
        cont(w);
        EXPECT_TRUE(w->isVisible()) << where;
        const QString text = pdfText();
        const std::vector<std::string> lines = alone.printout.textLines();
        ASSERT_GT(lines.size(), 3u) << where;
        for (const std::string& line : {lines[0], lines[3]})
            EXPECT_TRUE(text.contains(QString::fromStdString(line).trimmed()))
                << where << ": " << line << "\n"
                << text.toStdString();
    }
}

TEST_F(SelectionWindowTest, ExitAndEscapeCloseTheSelection) {
    auto* w = open();
    f.child<QPushButton>(w, "cmd2")->click();
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find(win::tsrt), nullptr);
    w = open();
    // Started by hand so that the window is also closed while its tip timer is running.
    w->tipBar()->timer().start();
    // The key goes to an option button, not to the window itself, so Escape has to work when a
    // control inside receives it.
    QTest::keyClick(f.child<QWidget>(w, "opt1_0"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.windows.find(win::tsrt), nullptr);
}

}  // namespace
}  // namespace parvane
