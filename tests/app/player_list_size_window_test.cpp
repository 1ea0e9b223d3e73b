#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/main_window.h"
#include "storage/league_settings.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

// The main window on a league of 240 players in 20 groups, par 4 everywhere.
class PlayerListAtSize : public ::testing::Test {
protected:
    void SetUp() override {
        Session& s = f.session;
        CourseRecord c;
        c.CourseName.set("LONG MEADOW");
        c.Pars.fill(4);
        c.TotalPar = 72;
        for (std::size_t i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
        c.Slopes = {113, 113, 113};
        ASSERT_TRUE(s.coursesFile.append(c));
        s.CourseCount = 1;
        s.CurrentCourseNumber = 1;
        LeagueSettings l;
        l.PlayersPerFile = 240;
        l.Groups = 20;
        writeLeagueSettings(s.settings, l);
        ASSERT_TRUE(s.writeSettings());
        ASSERT_TRUE(s.openCompetition("LEAGUE.REC"));
        s.CompetitionPath = "LEAGUE.REC";
        std::vector<PlayerRecord> all;
        for (int i = 1; i <= 240; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(1000 + i));
            p.GroupNumber = static_cast<std::int16_t>(1 + (i - 1) % 20);
            p.InPlay.set("Y");
            p.CourseNumber = 1;
            all.push_back(p);
        }
        ASSERT_TRUE(s.competitionFile.replaceAll(all));
        s.countPlayers();

        scor = std::make_unique<MainWindow>(f.ctx);
        scor->setLoadedMarker();
        scor->show();
        scor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(scor.get()));
        list = f.child<QListWidget>(scor.get(), QStringLiteral("List1"));
    }
    void TearDown() override { f.prompter.verify(); }

    // Wholly within the list's height (the lines run on past its width, unseen, with their
    // record numbers).
    bool inView(const QListWidgetItem* item) const {
        const QRect r = list->visualItemRect(item);
        return r.top() >= 0 && r.bottom() <= list->viewport()->rect().bottom();
    }
    QString panel(int i) { return f.child<QLabel>(scor.get(), QStringLiteral("SSPanel1_%1").arg(i))->text(); }
    QLineEdit* hole(int i) { return f.child<QLineEdit>(scor.get(), QStringLiteral("text2_%1").arg(i)); }

    test::WindowFixture f;
    std::unique_ptr<MainWindow> scor;
    QListWidget* list = nullptr;
};

TEST_F(PlayerListAtSize, TheListScrollsToThePickedPlayerAndKeepsHimInViewThroughASave) {
    ASSERT_EQ(list->count(), 240);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_End);
    QListWidgetItem* last = list->currentItem();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(panel(4), "PLAYER 1240");
    EXPECT_EQ(panel(5), "20");
    EXPECT_TRUE(inView(last));
    EXPECT_FALSE(inView(list->item(0)));

    QTest::keyClick(list, Qt::Key_PageUp);
    QListWidgetItem* higher = list->currentItem();
    EXPECT_NE(higher, last);
    EXPECT_TRUE(inView(higher));

    // A round typed and saved: the list keeps its place.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), hole(0));
    for (int i = 0; i < 18; ++i) QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    QTest::mouseClick(f.child<QPushButton>(scor.get(), QStringLiteral("cmd3")), Qt::LeftButton);
    const int saved = Session::recordNumberOfLine(higher->text().toStdString());
    PlayerRecord p;
    ASSERT_TRUE(f.session.competitionFile.read(saved, p));
    EXPECT_EQ(static_cast<int>(p.GrossTotal), 72);  // and the countback fraction
    EXPECT_TRUE(inView(list->currentItem()));

    // Back from another window the list is read again and still shows where the user was.
    scor->showMain();
    QListWidgetItem* again = nullptr;
    for (int r = 0; r < list->count(); ++r)
        if (Session::recordNumberOfLine(list->item(r)->text().toStdString()) == saved) again = list->item(r);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(inView(again));
}

// The main window is made taller and the list grows with it; typing the start of a name
// still finds the player.
TEST_F(PlayerListAtSize, ATallerWindowShowsMoreOfTheList) {
    auto linesInView = [this] {
        int n = 0;
        for (int r = 0; r < list->count(); ++r) n += inView(list->item(r)) ? 1 : 0;
        return n;
    };
    const int before = linesInView();
    const QSize first = scor->size();
    EXPECT_EQ(scor->minimumSize(), first);  // no smaller than the score boxes need
    scor->resize(first.width() + 200, first.height() + 400);
    QApplication::processEvents();
    EXPECT_EQ(scor->size(), QSize(first.width() + 200, first.height() + 400));
    EXPECT_GE(list->height(), 400 + list->minimumHeight() - 10);
    EXPECT_GE(linesInView(), before + 15);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list, "PLAYER 1200");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_TRUE(list->currentItem()->text().startsWith("PLAYER 1200"));
}

// The mouse reaches the last player with the scroll bar.
TEST_F(PlayerListAtSize, TheMouseReachesTheLastPlayer) {
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QListWidgetItem* last = list->item(list->count() - 1);
    ASSERT_TRUE(inView(last));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(last).center());
    EXPECT_EQ(panel(4), "PLAYER 1240");
}

}  // namespace
}  // namespace parvane
