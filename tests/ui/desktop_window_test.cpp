#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/main_window.h"
#include "app/recent_files.h"
#include "app/window_factories.h"
#include "competition/competition_files.h"
#include "courses/course_rules.h"
#include "reference/help_window.h"
#include "storage/record_file.h"
#include "support/ui/grid_view.h"
#include "support/ui/window_fixture.h"
#include "ui/desktop_state.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/reading_order.h"
#include "ui/single_instance.h"
#include "ui/spin_button.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// The main window as other windows see it, with the help file of the source tree.
class HelpLink : public MainWindowLink {
public:
    void showMain() override {}
    void setLoadedMarker() override { ++loaded; }
    const std::filesystem::path& helpFile() const override { return m_file; }
    QWidget* mainWidget() override { return nullptr; }
    BackupMode backupMode() const override { return BackupMode::Save; }
    int loaded = 0;

private:
    std::filesystem::path m_file =
        std::filesystem::path(QT_TESTCASE_SOURCEDIR) / ".." / "help" / "Parvane.HLP";
};

void addCourse(Session& s, const char* name) {
    CourseRecord c = blankCourseRecord();
    c.CourseName.set(name);
    c.Pars.fill(4);
    c.Slopes = {113, 113, 113};
    ASSERT_TRUE(s.coursesFile.write(s.coursesFile.count() + 1, c));
    s.countCourses();
}

void writeLeague(const WindowFixture& f, const char* file, std::initializer_list<const char*> names,
                 std::int16_t course) {
    RecordFile<PlayerRecord> league;
    ASSERT_TRUE(league.open(f.folder.path() / file));
    for (const char* name : names) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(toCp1252(QString::fromUtf8(name)));
        p.CourseNumber = course;
        ASSERT_TRUE(league.append(p));
    }
}

int visibleRows(QTableView* t) {
    const int last = t->rowAt(t->viewport()->height() - 1);
    return (last < 0 ? test::gridRows(t) - 1 : last) - t->rowAt(0) + 1;
}

// Windows with a list or a grid grow with their window; the results grid then shows more
// rows than its sixteen.
TEST(DesktopWindows, TheResultsGridShowsMoreRowsInALargerWindow) {
    WindowFixture f;
    registerWindows(f.windows);
    f.session.PlayerCount = 12;  // 50 rows of grid
    QWidget* w = f.windows.open(win::disp);
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<QTableView*>(QStringLiteral("Grid1"));
    w->resize(w->minimumSizeHint());
    QApplication::processEvents();
    const int before = visibleRows(grid);
    const QSize small = w->size();
    w->resize(small.width() + 300, small.height() + 400);
    QApplication::processEvents();
    EXPECT_GE(visibleRows(grid), before + 10);
    w->showMaximized();
    QTRY_VERIFY(w->isMaximized());
}

// The grid fills its window, however wide; its first size shows as many of a long result's
// rows as the screen has room for.
TEST(DesktopWindows, TheResultsGridFillsItsWindowAndOpensAsTallAsTheScreenAllows) {
    WindowFixture f;
    registerWindows(f.windows);
    f.session.PlayerCount = 12;  // 50 rows of grid
    QWidget* w = f.windows.open(win::disp);
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<QTableView*>(QStringLiteral("Grid1"));
    QApplication::processEvents();
    const QRect area = w->screen()->availableGeometry();
    EXPECT_LE(w->frameGeometry().height(), area.height());
    EXPECT_GT(visibleRows(grid), 16);
    // Every row, or the screen's height less the desktop's frame.
    EXPECT_TRUE(visibleRows(grid) >= test::gridRows(grid) || w->height() >= area.height() - 60)
        << w->height() << " of " << area.height();

    const int before = grid->width();
    w->resize(w->width() + 300, w->height());
    QApplication::processEvents();
    EXPECT_GE(grid->width(), before + 290);
    // The columns take the room, the widest (the names) widening: no empty band beside them,
    // and the figures keep their widths.
    const int columns = grid->horizontalHeader()->length();
    EXPECT_GE(columns, grid->viewport()->width() - 1);
    int widest = 0;
    for (int c = 1; c < test::gridColumns(grid); ++c)
        if (grid->columnWidth(c) > grid->columnWidth(widest)) widest = c;
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(widest), QHeaderView::Stretch);
    for (int c = 0; c < test::gridColumns(grid); ++c)
        if (c != widest) {
            EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(c), QHeaderView::Fixed) << c;
        }
}

class RememberedPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        registerWindows(f.windows);
        f.windows.rememberPlaces(&state);
    }
    DesktopState state;  // outlives the windows, which are remembered as they close
    WindowFixture f;
};

TEST_F(RememberedPlaces, AWindowComesBackWhereItWasLeft) {
    QWidget* w = f.windows.open(win::Rule);
    ASSERT_NE(w, nullptr);
    const QRect left(40, 50, w->width() + 60, w->height() + 30);
    w->setGeometry(left);
    w->close();
    QApplication::processEvents();
    w = f.windows.open(win::Rule);
    EXPECT_EQ(w->geometry(), left);

    // A form of fixed size keeps its size and comes back to its place.
    QWidget* fixed = f.windows.open(win::tcrs);
    const QSize size = fixed->size();
    fixed->move(30, 20);
    fixed->close();
    QApplication::processEvents();
    fixed = f.windows.open(win::tcrs);
    EXPECT_EQ(fixed->pos(), QPoint(30, 20));
    EXPECT_EQ(fixed->size(), size);
}

// The settings file is rewritten whole (a new file renamed over it) for any value set: a window
// closed where it was must not cost the exit that.
TEST_F(RememberedPlaces, AWindowClosedWhereItWasLeavesTheSettingsFileAlone) {
    const std::string file = userSettings()->fileName().toStdString();
    const auto inode = [&file] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    QWidget* w = f.windows.open(win::Rule);
    w->setGeometry(60, 70, w->width(), w->height());
    w->close();
    QApplication::processEvents();
    const ino_t written = inode();
    ASSERT_NE(written, ino_t(0)) << "the place was not stored";
    w = f.windows.open(win::Rule);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(inode(), written) << "the settings were written again with nothing changed";
    w = f.windows.open(win::Rule);
    w->move(90, 100);
    w->close();
    QApplication::processEvents();
    EXPECT_NE(inode(), written) << "a new place was not stored";
}

TEST_F(RememberedPlaces, APlaceOnNoScreenNowComesBackOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget* w = f.windows.open(win::Rule);
    w->setGeometry(screen.right() + 2000, screen.bottom() + 1500, 300, 200);  // a screen since unplugged
    w->close();
    QApplication::processEvents();
    w = f.windows.open(win::Rule);
    EXPECT_TRUE(screen.contains(w->geometry().topLeft())) << w->geometry().x() << "," << w->geometry().y();
}

// A place is kept only where the whole frame fits one screen; otherwise the window is moved in
// on the screen that shows most of it, as near its place as fits.
TEST_F(RememberedPlaces, AWindowWhoseCloseButtonWouldBeOffTheScreenIsMovedIn) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget* w = f.windows.open(win::Rule);
    // Its title bar on the screen, its right half and close button past the edge.
    w->setGeometry(screen.right() - w->width() / 2, screen.top() + 40, w->width(), w->height());
    w->close();
    QApplication::processEvents();
    w = f.windows.open(win::Rule);
    EXPECT_TRUE(screen.contains(w->frameGeometry()))
        << w->frameGeometry().x() << "," << w->frameGeometry().y();
}

TEST(RememberedPlaceRule, OnlyAPlaceWhoseWholeFrameFitsStays) {
    const QRect left(0, 0, 1280, 1024), right(1280, 0, 1024, 768);
    const struct {
        const char* name;
        QRect frame;
        QRect placed;
    } cases[] = {
        {"on the screen", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"on the second screen", {1500, 100, 400, 300}, {1500, 100, 400, 300}},
        {"close button past the right edge", {2100, 100, 400, 300}, {1904, 100, 400, 300}},
        {"across the two screens, more on the second", {1100, 100, 400, 300}, {1280, 100, 400, 300}},
        {"title bar above the top", {100, -50, 400, 300}, {100, 0, 400, 300}},
        {"lower edge below the second screen", {1500, 600, 400, 300}, {1500, 468, 400, 300}},
        {"past every screen", {2400, 100, 400, 300}, {440, 362, 400, 300}},
        {"below the second screen's bottom", {1500, 900, 400, 300}, {440, 362, 400, 300}},
    };
    for (const auto& c : cases) EXPECT_EQ(placedOnScreen(c.frame, {left, right}, left), c.placed) << c.name;
    // Left at 1280x1024 and opened at 1024x768: moved up and cut to the smaller screen.
    const QRect small(0, 0, 1024, 768);
    EXPECT_EQ(placedOnScreen({200, 100, 800, 700}, {small}, small), QRect(200, 68, 800, 700));
    EXPECT_EQ(placedOnScreen({100, 50, 1100, 900}, {small}, small), small);
    // Larger than the screen it comes back to: cut to fit.
    EXPECT_EQ(placedOnScreen({5000, 5000, 2000, 1500}, {left}, left), left);
}

// F1 opens the help at the page of the window it is pressed in.
TEST(DesktopWindows, F1OpensTheHelpAtThePageOfTheWindow) {
    WindowFixture f;
    HelpLink link;
    f.ctx.main = &link;
    registerWindows(f.windows);
    for (const QString& name : {win::tcrs, win::dflt, win::Rule}) {
        QWidget* w = f.windows.open(name);
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        QTRY_VERIFY(w->isActiveWindow());
        QWidget* target = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(target, Qt::Key_F1);
        auto* help = f.windows.findAs<HelpWindow>(win::hlpe);
        ASSERT_NE(help, nullptr) << name.toStdString();
        EXPECT_EQ(help->topic(), name);
        auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("Browser"));
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);
        help->close();
        w->close();
        QApplication::processEvents();
    }
    // A name with no page of its own opens the contents.
    auto* help = qobject_cast<HelpWindow*>(f.windows.open(win::hlpe));
    help->showTopic(QStringLiteral("nosuchwindow"));
    EXPECT_EQ(help->topic(), "contents");
}

// A spin control is one Tab stop; Up and Down step it as its arrows do.
TEST(DesktopWindows, ASpinControlIsOneTabStopSteppedByTheArrowKeys) {
    WindowFixture f;
    registerWindows(f.windows);
    QWidget* w = f.windows.open(win::tsrt);
    ASSERT_NE(w, nullptr);
    auto* spin = w->findChild<SpinButton*>(QStringLiteral("SpinButton1"));
    auto* panel = w->findChild<QWidget*>(QStringLiteral("pan1"));
    ASSERT_TRUE(spin && panel);
    EXPECT_TRUE(spin->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(spin->upButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(spin->downButton()->focusPolicy(), Qt::NoFocus);

    auto caption = [panel] { return panel->property("text").toString(); };
    const QString first = caption();
    spin->upButton()->click();
    const QString byArrow = caption();
    ASSERT_NE(byArrow, first);
    spin->downButton()->click();
    ASSERT_EQ(caption(), first);
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(caption(), byArrow);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(caption(), first);
}

// A second start asks the running copy to come to the front, and is answered.
TEST(DesktopWindows, ASecondStartRaisesTheRunningWindow) {
    WindowFixture f;
    const QString channel = QString::fromStdString((f.folder.path() / "parvane.socket").string());
    EXPECT_FALSE(askRunningCopyToRaise(channel, 200));  // nobody listening yet

    QWidget window;
    window.showMinimized();
    int raised = 0;
    RaiseListener listener(channel, [&] {
        ++raised;
        bringToFront(&window);
    });
    ASSERT_TRUE(listener.listening());
    std::atomic<int> answered{-1};
    std::thread second([&] { answered = askRunningCopyToRaise(channel, 5000) ? 1 : 0; });
    QTRY_VERIFY(answered.load() != -1);
    second.join();
    EXPECT_EQ(answered.load(), 1);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override {
        f.ctx.desktop = &state;
        state.setReopensLastFile(true);
        addCourse(f.session, "PINES");
        addCourse(f.session, "OAKS");
        writeLeague(f, "TUESDAY.REC", {"ADAMS"}, 2);
        writeLeague(f, "FRIDAY.REC", {}, 0);
    }
    // The file window's Continue on `name` with course `course`.
    void confirm(const char* name, std::int16_t course) {
        f.session.CompetitionPath = name;
        f.session.CurrentCourseNumber = course;
        f.ctx.main->setLoadedMarker();
    }
    DesktopState state;
    WindowFixture f;
};

TEST_F(RecentFiles, TheLastFileOpensAgainAtStartWithItsCourse) {
    {
        MainWindow scor(f.ctx);
        confirm("FRIDAY.REC", 1);  // empty: no record names its course
        confirm("TUESDAY.REC", 2);
        EXPECT_EQ(state.recentFiles(QString::fromStdString(f.folder.path().string())),
                  (QStringList{"TUESDAY.REC", "FRIDAY.REC"}));
    }
    const struct {
        const char* name;
        bool reopen;
        const char* last;  // noted last
        bool opened;
        int course;
    } cases[] = {
        {"a file of players", true, "TUESDAY.REC", true, 2},
        {"an empty file, with the course it was opened with", true, "FRIDAY.REC", true, 1},
        {"the setting switched off", false, "TUESDAY.REC", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.setReopensLastFile(c.reopen);
        state.noteOpened(QString::fromStdString(f.folder.path().string()), c.last);
        f.session.CompetitionPath.clear();
        f.session.competitionFile.close();
        f.session.CurrentCourseNumber = 0;
        MainWindow scor(f.ctx);
        ASSERT_TRUE(scor.startUp());
        EXPECT_EQ(reopenLastFile(f.ctx), c.opened);
        EXPECT_EQ(scor.isLoaded(), c.opened);
        EXPECT_EQ(f.session.CompetitionPath, c.opened ? c.last : "");
        EXPECT_EQ(f.session.CurrentCourseNumber, c.course);
        if (c.opened) {
            scor.show();
            QApplication::processEvents();
            EXPECT_EQ(scor.findChild<QLabel*>("SSPanel1_2")->text(),
                      QString::fromLatin1(c.last).left(1) + QString::fromLatin1(c.last).mid(1).toLower());
        }
    }

    // The file's own record of its setting wins over the one this desktop last saw it with
    // (moved to another setting from another account, or restored from a backup).
    ASSERT_TRUE(writeCourseSidecar(f.folder.path() / "FRIDAY.REC", 2));
    state.setReopensLastFile(true);
    state.noteOpened(QString::fromStdString(f.folder.path().string()), "FRIDAY.REC");
    f.session.CompetitionPath.clear();
    f.session.competitionFile.close();
    f.session.CurrentCourseNumber = 0;
    MainWindow scor(f.ctx);
    ASSERT_TRUE(scor.startUp());
    EXPECT_TRUE(reopenLastFile(f.ctx));
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);
}

TEST_F(RecentFiles, AFileThatIsGoneIsNotListedAndTheNewestLeftOpensAtStart) {
    {
        MainWindow earlier(f.ctx);
        confirm("FRIDAY.REC", 1);
        confirm("TUESDAY.REC", 2);
    }
    MainWindow scor(f.ctx);
    f.session.competitionFile.close();
    f.session.CompetitionPath.clear();
    std::filesystem::remove(f.folder.path() / "TUESDAY.REC");
    // The start opens the newest file still there.
    EXPECT_TRUE(reopenLastFile(f.ctx));
    EXPECT_TRUE(scor.isLoaded());
    EXPECT_EQ(f.session.CompetitionPath, "FRIDAY.REC");
    f.session.competitionFile.close();
    f.session.CompetitionPath.clear();

    // The Competition menu lists the files still there, each with its access key; one chosen opens.
    QMenu* recent = scor.findChild<QMenu*>(QStringLiteral("RecentFiles"));
    ASSERT_NE(recent, nullptr);
    emit recent->aboutToShow();
    QStringList shown;
    for (QAction* a : recent->actions())
        if (!a->isSeparator() && a->objectName().isEmpty()) shown << a->text();
    EXPECT_EQ(shown, QStringList{"&1 FRIDAY.REC"});
    recent->actions().first()->trigger();
    EXPECT_TRUE(scor.isLoaded());
    EXPECT_EQ(f.session.CompetitionPath, "FRIDAY.REC");
    EXPECT_EQ(f.session.CurrentCourseNumber, 1);
}

// Every command of the main window's menus can be reached from the keyboard.
TEST(DesktopWindows, EveryMenuCommandHasAnAccessKey) {
    WindowFixture f;
    MainWindow scor(f.ctx);
    for (QAction* top : scor.menuBar()->actions()) {
        EXPECT_TRUE(top->text().contains('&')) << top->text().toStdString();
        if (!top->menu()) continue;
        emit top->menu()->aboutToShow();
        for (QAction* a : top->menu()->actions()) {
            if (!a->isSeparator() && a->isEnabled()) {
                EXPECT_TRUE(a->text().contains('&')) << a->text().toStdString();
            }
        }
    }
}

// Names sort as people read them; the file keeps its order.
TEST(DesktopWindows, ListsOfNamesSortAsPeopleReadThem) {
    QStringList names{"TOM", "\u00C5SA", "ADAMSON", "BAKER", "ADAMS", "\u00C9MILE", "EVANS", "ZED"};
    sortForReading(names);
    EXPECT_EQ(names,
              (QStringList{"ADAMS", "ADAMSON", "\u00C5SA", "BAKER", "\u00C9MILE", "EVANS", "TOM", "ZED"}));

    WindowFixture f;
    addCourse(f.session, "PINES");
    writeLeague(f, "LEAGUE.REC", {"TOM", "\u00C5SA", "ADAMS", "BAKER"}, 1);
    MainWindow scor(f.ctx);
    ASSERT_TRUE(scor.startUp());
    f.session.CompetitionPath = "LEAGUE.REC";
    ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
    f.session.countPlayers();
    scor.show();
    QApplication::processEvents();
    auto* list = scor.findChild<QListWidget*>(QStringLiteral("List1"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text().section(' ', 0, 0);
    EXPECT_EQ(shown, (QStringList{"ADAMS", "\u00C5SA", "BAKER", "TOM"}));
    PlayerRecord first;
    ASSERT_TRUE(f.session.competitionFile.read(1, first));
    EXPECT_EQ(first.PlayerName.trimmed(), "TOM");
}

// A message box given no title of its own is still titled.
TEST(DesktopWindows, EveryMessageBoxHasATitle) {
    MessageBoxPrompter prompter;
    QString title;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        title = box->windowTitle();
        box->accept();
    });
    prompter.ask(QStringLiteral("Program Already Activated!"), QString(), Buttons::Ok, Icon::Exclamation);
    EXPECT_EQ(title, "Parvane");
}

}  // namespace
}  // namespace parvane
