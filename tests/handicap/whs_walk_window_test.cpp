/*
 * Drives the league's windows through Qt as a user would and checks the handicap figures they
 * store, show and print. The fixture puts one course, the settings and one player on disk; the
 * helpers then click and type in the settings and main windows. Entered scores are saved to the
 * league file, and the checks read them back from there, from the labels and from the printed PDF.
 * The order matters: the method is chosen before the main window is built, and each round is
 * cleared before the next is typed. The last step switches the method back on the same five
 * rounds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "handicap/review_window.h"
#include "scoring/round_store.h"
#include "settings/settings_window.h"
#include "storage/league_settings.h"
#include "support/core/league_file.h"
#include "support/ui/pdf_text.h"
#include "support/ui/review_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// A league switched to WHS in Default Settings, five rounds typed in the main window, the
// index and its explanation in the review window, and the player report printed.
class WhsWalk : public ::testing::Test {
protected:
    WindowFixture f;
    // Declared after `f`, so it is destroyed first, while the context it was built on still
    // exists.
    std::unique_ptr<MainWindow> scor;

    void SetUp() override {
        registerWindows(f.windows);
        EXPECT_TRUE(f.session.coursesFile.append(test::pineValleyWhite()));
        f.session.CourseCount = 1;
        f.session.CurrentCourseNumber = 1;
        f.session.settings.CalculateHandicaps.set("Y");
        f.session.settings.UsgaMethod.set("Y");
        f.session.settings.AllowStatistics.set("N");
        EXPECT_TRUE(f.session.writeSettings());
        ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set("ADAMS, TOM");
        p.InPlay.set("Y");
        p.GroupNumber = 1;
        p.CourseNumber = 1;
        EXPECT_TRUE(f.session.competitionFile.append(p));
        // Counted only after the append, so that the new player is included.
        f.session.countPlayers();
    }
    void TearDown() override { f.prompter.verify(); }

    void chooseWhs() {
        auto* w = qobject_cast<SettingsWindow*>(f.windows.open(win::dflt));
        ASSERT_NE(w, nullptr);
        auto* whs = f.child<QRadioButton>(w, "Method_2");
        EXPECT_EQ(whs->text(), "&WHS");
        whs->click();
        WindowFixture::type(f.child<QLineEdit>(w, "Allowance"), "95");
        f.child<QPushButton>(w, "cmd1")->click();
        w->close();
    }

    void openMain() {
        scor = std::make_unique<MainWindow>(f.ctx);
        scor->setLoadedMarker();
        scor->show();
        scor->activateWindow();
        // Qt reports no focus widget until a window of the application is active, and typeRound
        // checks the focus before every key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(scor.get()));
    }

    // Field numbers start at 0, so hole 1 is text2_0 and hole 18 is text2_17.
    QLineEdit* hole(int i) { return f.child<QLineEdit>(scor.get(), QStringLiteral("text2_%1").arg(i)); }

    void pick(const QString& name) {
        auto* list = f.child<QListWidget>(scor.get(), QStringLiteral("List1"));
        const auto found = list->findItems(name, Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // List rows are not widgets, and visualItemRect gives viewport coordinates, so the click
        // goes to the viewport at the row's centre.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    }

    // Fives everywhere, `fours` fours from hole 1 and `sixes` sixes from hole 18 down.
    void typeRound(int fours, int sixes) {
        pick("ADAMS, TOM");
        hole(0)->setFocus();
        // Focus is set by hand only for hole 1. After that a single digit must move it to the next
        // field, and the check stops the round at the first hole where it does not.
        for (int i = 0; i < 18; ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_EQ(focused, hole(i)) << "hole " << i + 1;
            // With `sixes` at 5 the sixes fall on i = 13 to 17, holes 14 to 18. Fours are tested
            // first, so they win if the two ranges overlap.
            QTest::keyClicks(focused, i < fours ? "4" : i >= 18 - sixes ? "6" : "5");
        }
        f.child<QPushButton>(scor.get(), QStringLiteral("cmd3"))->click();
        // The game day ends: the current round is cleared, so the next one is a round of its own.
        ASSERT_TRUE(clearRound(f.session, 1));
    }

    // Reads the file rather than the session, so a figure that was worked out but never saved
    // fails the test. Record 1 is the only player SetUp appends.
    PlayerRecord stored() { return test::recordOnDisk(f.session.resolve("LEAGUE.REC"), 1); }
};

TEST_F(WhsWalk, FiveRoundsGiveTheIndexItsExplanationAndTheReport) {
    chooseWhs();
    EXPECT_EQ(methodOf(f.session.settings), HandicapMethod::Whs);
    // Choosing WHS leaves the USGA flag at "Y"; the choice itself sits in LeagueBlock, which is
    // why zeroing that block later is enough to return to USGA.
    EXPECT_EQ(f.session.settings.UsgaMethod.raw(), "Y");
    EXPECT_EQ(readLeagueSettings(f.session.settings).AllowancePercent, 95);

    openMain();
    // 90, 95, 88, 92, 86 on 71.5 / 125: differentials 16.7, 21.2, 14.9, 18.5, 13.1.
    typeRound(0, 0);
    // 18 x 5 + 5 = 95, and (95 - 71.5) x 113 / 125 = 21.24, kept as 21.2.
    typeRound(0, 5);
    typeRound(2, 0);
    EXPECT_FLOAT_EQ(stored().HandicapIndex, 12.9f);  // the lowest, 14.9, less 2.0
    typeRound(0, 2);
    typeRound(4, 0);
    const PlayerRecord p = stored();
    EXPECT_EQ(p.GamesPlayed, 5);
    // Slot 0 holds the newest round, the 86 typed last.
    EXPECT_FLOAT_EQ(p.RoundDifferentials[0], 13.1f);
    EXPECT_FLOAT_EQ(p.HandicapIndex, 13.1f);
    // 13.1 x 125 / 113 + (71.5 - 72) = 13.99.
    EXPECT_EQ(p.CourseHandicap, 14);
    // The main window nets the next round with 95 % of it: 13.29, so 13.
    pick("ADAMS, TOM");
    EXPECT_EQ(f.child<QLabel>(scor.get(), QStringLiteral("SSPanel1_6"))->text(), "13");

    ReviewWindow* w = test::openReview(f);
    test::pickReviewPlayer(f, w, "ADAMS, TOM");
    auto* grid = f.child<QTableWidget>(w, "Grid1");
    EXPECT_TRUE(grid->item(0, 1)->font().bold());  // the 13.1 of the newest round counts
    for (int r = 1; r < 5; ++r) EXPECT_FALSE(grid->item(r, 1)->font().bold()) << r;
    EXPECT_EQ(f.child<QLabel>(w, "IndexLine")->text(),
              "Index 13.1 (WHS, the league's WHS-style index): the lowest 1 of 5 differentials, averaged");
    auto* details = f.child<QLabel>(w, "IndexDetails");
    EXPECT_FALSE(details->isHidden());
    EXPECT_EQ(details->text(),
              "Table row: 5 differentials, lowest 1 averaged, no adjustment = 13.1\nCaps apply from 20 "
              "differentials on");

    f.child<QPushButton>(w, "SSCommand3")->click();
    const QString text = test::pdfText(f.printDialogs.path());
    EXPECT_TRUE(text.contains("Index 13.1 (WHS, the league's WHS-style index)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Table row: 5 differentials")) << text.toStdString();

    // Back to USGA: the same rounds, the USGA figure (the lowest 13.1 x 0.96 = 12.5).
    f.session.settings.LeagueBlock.fill(0);
    EXPECT_TRUE(f.session.writeSettings());
    // Picking the player again makes the open review window show him under the changed settings.
    test::pickReviewPlayer(f, w, "ADAMS, TOM");
    // 13.1 x 0.96 is 12.576, so the expected 12.5 is cut to one decimal; rounding would give 12.6.
    EXPECT_TRUE(f.child<QLabel>(w, "IndexLine")->text().startsWith("Index 12.5 (USGA)"));
    EXPECT_TRUE(details->isHidden());
}

}  // namespace
}  // namespace parvane
