#include "handicap/chart_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <limits>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// The points the chart itself holds, as the user sees them.
std::vector<QPointF> plotted(StatisticsChartWindow* w) {
    auto* view = w->findChild<QChartView*>(QStringLiteral("Graph1"));
    EXPECT_NE(view, nullptr);
    if (!view || view->chart()->series().isEmpty()) return {};
    auto* line = qobject_cast<QLineSeries*>(view->chart()->series().first());
    EXPECT_NE(line, nullptr);
    if (!line) return {};
    const QList<QPointF> pts = line->points();
    return {pts.begin(), pts.end()};
}

QString title(StatisticsChartWindow* w) {
    return w->findChild<QLabel*>(QStringLiteral("pan3"))->text();
}

// The main window as far as the chart asks it: record 1 is the player picked there.
struct PickedFirst : MainWindowLink {
    void showMain() override {}
    void setLoadedMarker() override {}
    const std::filesystem::path& helpFile() const override { return none; }
    QWidget* mainWidget() override { return nullptr; }
    BackupMode backupMode() const override { return BackupMode{}; }
    int pickedPlayer() const override { return 1; }
    std::filesystem::path none;
};

class ChartWindow : public ::testing::Test {
protected:
    ChartWindow() {
        registerWindows(f.windows);
        p = blankPlayerRecord();
        p.PlayerName.set("RAY HOLLIS");
        p.RoundDifferentials[0] = 12.5f;
        p.RoundDifferentials[1] = 13.5f;
        p.RoundDifferentials[2] = 8.0f;
        p.RoundPutts[0] = 30;
        p.RoundPutts[1] = 34;
        p.RoundPutts[2] = 32;
    }
    // The chart of the player picked, `p` as the file holds him.
    StatisticsChartWindow* open() {
        EXPECT_TRUE(f.session.openCompetition("league.rec"));
        EXPECT_TRUE(f.session.competitionFile.write(1, p));
        f.ctx.main = &picked;
        auto* w = qobject_cast<StatisticsChartWindow*>(f.windows.open(win::graf));
        f.ctx.main = nullptr;
        return w;
    }
    WindowFixture f;
    PlayerRecord p;
    PickedFirst picked;
};

TEST_F(ChartWindow, LoadDrawsDifferentialsOfTheRecordInMemory) {
    StatisticsChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("graf"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Statistics"));
    EXPECT_EQ(w->currentSeries(), 1);
    EXPECT_EQ(title(w), QStringLiteral(" Differentials "));
    const auto pts = plotted(w);
    ASSERT_EQ(pts.size(), 20u);
    const double expected[] = {12, 14, 8};
    for (int p = 1; p <= 20; ++p) {
        EXPECT_EQ(pts[p - 1].x(), p);
        EXPECT_EQ(pts[p - 1].y(), p <= 3 ? expected[p - 1] : 0) << "point " << p;
    }
}

TEST_F(ChartWindow, ArrowsWrapThroughTheFiveSeriesAndReplaceThePoints) {
    StatisticsChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    auto* up = f.child<QToolButton>(w, QStringLiteral("up"));
    auto* down = f.child<QToolButton>(w, QStringLiteral("down"));

    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(w->currentSeries(), 5);
    EXPECT_EQ(title(w), QStringLiteral(" Number of Putts "));
    auto pts = plotted(w);
    ASSERT_EQ(pts.size(), 20u);  // cleared first: never 40 points
    EXPECT_EQ(pts[0].y(), 30);
    EXPECT_EQ(pts[1].y(), 34);
    EXPECT_EQ(pts[2].y(), 32);
    EXPECT_EQ(pts[3].y(), 0);

    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(title(w), QStringLiteral(" Differentials "));
    const char* order[] = {" Fairways Hit ", " Sand Saves ", " Greens In Regulation ", " Number of Putts ",
                           " Differentials "};
    for (const char* t : order) {
        QTest::mouseClick(up, Qt::LeftButton);
        EXPECT_EQ(title(w), QString::fromLatin1(t));
    }
}

TEST_F(ChartWindow, SeriesNumberOutsideTheTableKeepsTheTitleAndPlotsZeros) {
    StatisticsChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    w->spinvl(9);
    EXPECT_EQ(title(w), QStringLiteral(" Differentials "));
    const auto pts = plotted(w);
    ASSERT_EQ(pts.size(), 20u);
    for (const QPointF& pt : pts) EXPECT_EQ(pt.y(), 0);
}

TEST_F(ChartWindow, DamagedHistoryChartsWithoutHarm) {
    p.RoundDifferentials[0] = std::numeric_limits<float>::quiet_NaN();
    p.RoundDifferentials[1] = std::numeric_limits<float>::infinity();
    p.RoundFairways[0] = -40;
    StatisticsChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    auto pts = plotted(w);
    ASSERT_EQ(pts.size(), 20u);
    EXPECT_EQ(pts[0].y(), 0);
    EXPECT_EQ(pts[1].y(), 32767);
    QTest::mouseClick(f.child<QToolButton>(w, QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(plotted(w)[0].y(), -40);
    w->grab();  // painting the extreme values must not fail either
}

TEST_F(ChartWindow, ExitClosesAndResetsTheSeries) {
    QPointer<StatisticsChartWindow> w = open();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(f.child<QPushButton>(w, QStringLiteral("cmd2")), Qt::LeftButton);
    ASSERT_FALSE(w.isNull());  // deletion waits for the event loop
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->currentSeries(), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(f.windows.find(win::graf), nullptr);
}

// The main window's "Display &Statistics Chart" charts the player picked there as the file
// holds him, and the chart follows a change another window makes to his record.
TEST_F(ChartWindow, MainWindowOpensItWithThePickedPlayerReadAgain) {
    ASSERT_TRUE(f.session.openCompetition("league.rec"));
    f.session.CompetitionPath = "league.rec";
    PlayerRecord other = blankPlayerRecord();
    other.PlayerName.set("ANN BAKER");
    other.RoundDifferentials[0] = 3.0f;
    ASSERT_TRUE(f.session.competitionFile.write(1, other));
    ASSERT_TRUE(f.session.competitionFile.write(2, p));  // RAY HOLLIS with his history
    f.session.countPlayers();

    MainWindow scor(f.ctx);
    f.ctx.main = &scor;
    f.windows.adopt(&scor);
    scor.setAttribute(Qt::WA_DeleteOnClose, false);
    scor.setLoadedMarker();
    scor.activate();
    auto* list = scor.findChild<QListWidget*>(QStringLiteral("List1"));
    const auto ray = list->findItems(QStringLiteral("RAY HOLLIS"), Qt::MatchStartsWith);
    ASSERT_EQ(ray.size(), 1);
    emit list->itemClicked(ray.front());
    scor.action(MainWindow::Command::StatisticsChart)->trigger();

    auto* w = f.windows.findAs<StatisticsChartWindow>(win::graf);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(plotted(w)[0].y(), 12);
    p.RoundDifferentials[0] = 20.0f;
    ASSERT_TRUE(f.session.competitionFile.write(2, p));
    f.ctx.leagueChanged();
    EXPECT_EQ(plotted(w)[0].y(), 20);
    // Gone from his record (deleted, the file renumbered): nobody else is charted in his place.
    ASSERT_TRUE(f.session.competitionFile.write(2, other));
    f.ctx.leagueChanged();
    EXPECT_EQ(plotted(w)[0].y(), 0);
    w->close();
    f.ctx.main = nullptr;
}

TEST_F(ChartWindow, MainWindowAsksForAPlayerFirst) {
    MainWindow scor(f.ctx);
    f.ctx.main = &scor;
    f.prompter.expectNotice(QStringLiteral("Select a Player"), QStringLiteral("Attention"));
    scor.action(MainWindow::Command::StatisticsChart)->trigger();
    EXPECT_EQ(f.windows.find(win::graf), nullptr);
    f.prompter.verify();
    f.ctx.main = nullptr;
}

// What the window shows after the series changed is what a fresh drawing of it gives: no
// point label of the series before stays behind (labels reach above the plot area, where a
// partial repaint of the chart does not go).
TEST_F(ChartWindow, ChangingTheSeriesLeavesNoLabelOfTheOneBefore) {
    for (int i = 0; i < 12; ++i) {
        p.RoundScores[i] = 85;
        p.RoundFairways[i] = static_cast<std::int16_t>(i == 9 ? 13 : i % 5);  // one label at the top
        p.RoundSandSaves[i] = static_cast<std::int16_t>(i % 3);
    }
    StatisticsChartWindow* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    auto* view = w->findChild<QChartView*>(QStringLiteral("Graph1"));
    QScreen* screen = w->windowHandle()->screen();
    for (int series : {2, 3, 4, 5, 1}) {
        SCOPED_TRACE(series);
        w->spinvl(static_cast<std::int16_t>(series));
        const QRect at(view->viewport()->mapTo(w, QPoint(0, 0)), view->viewport()->size());
        // The offscreen screen hands back the window's backing store as it was painted; the
        // repaint the change asked for comes from the event loop.
        const auto shown = [&] {
            return screen->grabWindow(w->winId()).toImage().copy(at).convertToFormat(QImage::Format_RGB32);
        };
        const auto fresh = [&] {
            return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        ASSERT_EQ(shown().size(), fresh().size());
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == fresh(); }));
    }
}

}  // namespace
}  // namespace parvane
