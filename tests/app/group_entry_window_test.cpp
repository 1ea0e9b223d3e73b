#include "app/group_entry_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "storage/file_ops.h"
#include "support/core/league_file.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

const QString kAttention = QStringLiteral("Attention");
const QString kNotSaved = QStringLiteral(
    "Scores Not Saved! The Competition File Could Not Be Written, and None of the Group's Rounds Is "
    "Stored. The Cards Stay Typed for Another Try");
const QString kCloseAsk = QStringLiteral("Save the Group's Cards Before Closing?");

using Card = std::array<int, 18>;
// The main window's worked example: with course handicap 20 it nets 58.
const Card kAnn = {4, 5, 3, 4, 6, 4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 6, 4, 5};
// Fives with course handicap 9: a stroke on the holes numbered 1 to 9, 90 gross and 81 net.
const Card kBob = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

// The two cards of group 2 in the order the grid takes them.
std::vector<int> downTheGroup(const Card& first, const Card& second) {
    std::vector<int> out;
    for (std::size_t h = 0; h < 18; ++h) out.insert(out.end(), {first[h], second[h]});
    return out;
}
std::vector<int> across(const Card& first, const Card& second) {
    std::vector<int> out(first.begin(), first.end());
    out.insert(out.end(), second.begin(), second.end());
    return out;
}

// LEAGUE.REC: BAKER, ANN and CARTER, BOB in group 2, ADAMS, TOM in group 1, on the score
// entry tests' course, handicaps calculated; the group window opened from the registry.
class GroupEntry : public ::testing::Test {
protected:
    WindowFixture f;
    GroupEntryWindow* w = nullptr;
    int changes = 0;

    void SetUp() override {
        EXPECT_TRUE(f.session.coursesFile.append(test::pineValleyWhite()));
        f.session.CourseCount = 1;
        f.session.CurrentCourseNumber = 1;
        f.session.settings.CalculateHandicaps.set("Y");
        f.session.settings.UsgaMethod.set("Y");
        EXPECT_TRUE(f.session.writeSettings());
        ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
        addPlayer("BAKER, ANN", 20, 2);
        addPlayer("ADAMS, TOM", 9, 1);
        addPlayer("CARTER, BOB", 9, 2);
        f.session.countPlayers();
        registerWindows(f.windows);
        QObject::connect(f.ctx.league.get(), &LeagueEvents::leagueChanged, [this] { ++changes; });
        openWindow();
    }
    void TearDown() override { f.prompter.verify(); }

    void openWindow() {
        w = qobject_cast<GroupEntryWindow*>(f.windows.open(win::grpe));
        ASSERT_NE(w, nullptr);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    void addPlayer(const char* name, std::int16_t ch, std::int16_t group) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        p.InPlay.set("Y");
        p.CourseHandicap = ch;
        p.GroupNumber = group;
        p.CourseNumber = 1;
        EXPECT_TRUE(f.session.competitionFile.append(p));
    }
    PlayerRecord stored(int n) { return test::recordOnDisk(f.session.resolve("LEAGUE.REC"), n); }

    void pickGroup(int group) {
        auto* box = f.child<QComboBox>(w, QStringLiteral("GroupNumber"));
        box->setCurrentIndex(box->findData(group));
    }
    QLineEdit* cell(int row, int hole) {
        return f.child<QLineEdit>(w, QStringLiteral("cell_%1_%2").arg(row).arg(hole));
    }
    QString label(const char* name, int row) {
        return f.child<QLabel>(w, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(row))->text();
    }
    QPushButton* save() { return f.child<QPushButton>(w, QStringLiteral("SaveGroup")); }
    void order(const char* button) { f.child<QRadioButton>(w, QLatin1String(button))->click(); }

    // Types each figure into whichever box has the focus, as a scorer types straight on;
    // a 1 is finished with Tab.
    void typeOn(const std::vector<int>& figures) {
        for (int v : figures) {
            QWidget* at = QApplication::focusWidget();
            ASSERT_NE(at, nullptr);
            QTest::keyClicks(at, QString::number(v));
            if (v == 1) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }
    void expectRow(int row, const Card& card) {
        for (int h = 0; h < 18; ++h)
            EXPECT_EQ(cell(row, h)->text(), QString::number(card[static_cast<std::size_t>(h)]))
                << "row " << row << " hole " << h + 1;
    }
};

TEST_F(GroupEntry, AGroupIsTypedDownTheGroupOrAcrossEachCardAndTheOrderIsKept) {
    struct Case {
        const char* order;
        const char* button;
        std::vector<int> (*keys)(const Card&, const Card&);
    };
    const Case cases[] = {{"down the group", "OrderDown", &downTheGroup},
                          {"across each card", "OrderAcross", &across}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        order(c.button);
        pickGroup(2);
        EXPECT_EQ(label("player", 0), "BAKER, ANN");
        EXPECT_EQ(label("player", 1), "CARTER, BOB");
        EXPECT_EQ(label("handicap", 0), "20");
        EXPECT_EQ(QApplication::focusWidget(), cell(0, 0));
        f.prompter.resetBeeps();
        // A hole-in-one on Bob's 3rd, finished with Tab.
        Card bob = kBob;
        bob[2] = 1;
        typeOn(c.keys(kAnn, bob));
        expectRow(0, kAnn);
        expectRow(1, bob);
        // The last box hands over to Save with a beep, as hole 18 of the score boxes does.
        EXPECT_EQ(QApplication::focusWidget(), save());
        EXPECT_EQ(f.prompter.beeps(), 1);
        EXPECT_EQ(label("total", 0), "78");
        EXPECT_EQ(label("net", 0), "58");
        EXPECT_EQ(label("total", 1), "86");
        EXPECT_EQ(label("net", 1), "77");
        // Let the figures go before the next order is tried.
        f.prompter.expect(kCloseAsk, kAttention, Buttons::YesNoCancel, Icon::Question, Answer::No);
        ASSERT_TRUE(w->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openWindow();
        // The order chosen is the one the window opens with next time.
        EXPECT_TRUE(f.child<QRadioButton>(w, QLatin1String(c.button))->isChecked());
    }
}

TEST_F(GroupEntry, TotalsRunAsEachHoleIsTyped) {
    order("OrderDown");
    pickGroup(2);
    cell(0, 0)->setFocus();
    typeOn({4, 5});  // down the group: Ann's hole 1, then Bob's
    EXPECT_EQ(label("total", 0), "4");
    // Hole 1 has handicap number 7: Ann (20) gets a stroke there, and Bob (9) too.
    EXPECT_EQ(label("net", 0), "3");
    EXPECT_EQ(label("total", 1), "5");
    EXPECT_EQ(label("net", 1), "4");
    // A figure taken back takes its strokes with it.
    cell(1, 0)->setFocus();
    QTest::keyClick(cell(1, 0), Qt::Key_Backspace);
    EXPECT_EQ(label("total", 1), "");
    EXPECT_EQ(label("net", 1), "");
    EXPECT_TRUE(w->typed());
    w->cards()->clearFigures();
}

TEST_F(GroupEntry, OneSavePostsEveryPlayerOnceAndAskBeforeReplacingARound) {
    order("OrderDown");
    pickGroup(2);
    typeOn(downTheGroup(kAnn, kBob));
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(w->typed());
    EXPECT_EQ(label("onFile", 0), "78");
    const PlayerRecord ann = stored(1), bob = stored(3);
    EXPECT_EQ(static_cast<int>(ann.GrossTotal), 78);
    EXPECT_EQ(static_cast<int>(ann.NetTotal), 58);
    EXPECT_EQ(ann.GamesPlayed, 1);
    EXPECT_EQ(ann.RoundScores[0], 78);
    EXPECT_EQ(static_cast<int>(bob.GrossTotal), 90);
    EXPECT_EQ(static_cast<int>(bob.NetTotal), 81);
    EXPECT_EQ(bob.GamesPlayed, 1);
    EXPECT_EQ(stored(2).GamesPlayed, 0);  // Tom is in another group
    // Nothing typed: nothing to save.
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(changes, 1);

    // A second card for Ann tonight replaces hers only on the user's word.
    const QString replace = QStringLiteral(
        "A Round Is Already Saved Tonight for:\nBAKER, ANN\nReplace It With the Card Typed Here?");
    Card corrected = kAnn;
    corrected[0] = 5;
    order("OrderAcross");
    cell(0, 0)->setFocus();
    typeOn(std::vector<int>(corrected.begin(), corrected.end()));
    f.prompter.expect(replace, kAttention, Buttons::YesNo, Icon::Question, Answer::No);
    EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Refused);
    EXPECT_EQ(stored(1), ann);
    expectRow(0, corrected);
    f.prompter.expect(replace, kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
    EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Saved);
    EXPECT_EQ(static_cast<int>(stored(1).GrossTotal), 79);
    EXPECT_EQ(stored(1).GamesPlayed, 1);  // the round replaced, not counted again
    EXPECT_EQ(stored(3), bob);
    ASSERT_EQ(f.prompter.shown().size(), 2u);
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);
}

TEST_F(GroupEntry, AFailedWriteStoresNoneOfTheGroupAndSaysSo) {
    order("OrderDown");
    pickGroup(2);
    typeOn(downTheGroup(kAnn, kBob));
    const PlayerRecord ann = stored(1), bob = stored(3);
    f.prompter.expectNotice(kNotSaved, kAttention);
    {
        fileops::FaultScope armed(f.files, fileops::Fault::failNth(fileops::Op::Rename, 1));
        EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Refused);
    }
    EXPECT_EQ(stored(1), ann);
    EXPECT_EQ(stored(3), bob);
    EXPECT_EQ(changes, 0);
    // The cards stay typed, and the next Save stores them.
    expectRow(0, kAnn);
    expectRow(1, kBob);
    EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Saved);
    EXPECT_EQ(stored(1).GamesPlayed, 1);
    EXPECT_EQ(stored(3).GamesPlayed, 1);
}

TEST_F(GroupEntry, ANineBegunAndNotFinishedStoresNothing) {
    order("OrderAcross");
    pickGroup(2);
    cell(0, 0)->setFocus();
    typeOn(std::vector<int>(kAnn.begin(), kAnn.end()));
    cell(1, 0)->setFocus();
    typeOn({5, 5, 5, 5});  // Bob's front nine stops at hole 4
    f.prompter.resetBeeps();
    EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Refused);
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), cell(1, 4));
    EXPECT_EQ(stored(1).GamesPlayed, 0);
    w->cards()->clearFigures();
}

TEST_F(GroupEntry, ClosingOrAnotherGroupWithCardsTypedAsksFirst) {
    order("OrderDown");
    pickGroup(2);
    typeOn({4, 5, 3});
    // Cancel keeps the window and the cards, whether it is closed or Escape is pressed.
    f.prompter.expect(kCloseAsk, kAttention, Buttons::YesNoCancel, Icon::Question, Answer::Cancel);
    EXPECT_FALSE(w->close());
    f.prompter.expect(kCloseAsk, kAttention, Buttons::YesNoCancel, Icon::Question, Answer::Cancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(cell(0, 1)->text(), "3");
    // Another group: the existing question, Cancel stays with the group typed.
    f.prompter.expect(QStringLiteral("Save Before Clearing?)"), kAttention, Buttons::YesNoCancel,
                      Icon::Question, Answer::Cancel);
    pickGroup(1);
    EXPECT_EQ(label("player", 0), "BAKER, ANN");
    EXPECT_EQ(f.child<QComboBox>(w, QStringLiteral("GroupNumber"))->currentData().toInt(), 2);
    // Yes saves before closing; a card that cannot be stored keeps the window open.
    f.prompter.expect(kCloseAsk, kAttention, Buttons::YesNoCancel, Icon::Question, Answer::Yes);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(stored(1).GamesPlayed, 0);

    // The main window's commands that change the records ask for the group's cards too.
    MainWindow scor(f.ctx);
    scor.setLoadedMarker();
    bool opened = false;
    f.windows.setFactory(win::tfil, [&opened](AppContext&) {
        opened = true;
        return new QWidget;
    });
    f.prompter.expect(QStringLiteral("Save Before Clearing?)"), kAttention, Buttons::YesNoCancel,
                      Icon::Question, Answer::Cancel);
    scor.runCommand(MainWindow::Command::SelectFile);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(w->typed());
    w->cards()->clearFigures();
}

// Another window renumbers the players while a card is typed: the card is not stored on
// whoever holds its record number now, and the user is told to pick the player again.
TEST_F(GroupEntry, ACardWhosePlayerLeftHisRecordIsNotStoredOnAnother) {
    order("OrderAcross");
    pickGroup(2);
    cell(1, 0)->setFocus();
    typeOn(std::vector<int>(kBob.begin(), kBob.end()));
    PlayerRecord other = stored(3);
    other.PlayerName.set("DIXON, EVE");
    ASSERT_TRUE(f.session.competitionFile.write(3, other));
    f.ctx.leagueChanged();
    EXPECT_EQ(label("player", 1), "CARTER, BOB");  // the card stays on screen
    f.prompter.expectNotice(QStringLiteral("CARTER, BOB Is No Longer Where the Card Was Picked in the "
                                           "Competition File! Remove the Row, Add the Player Again and "
                                           "Type the Card Again"),
                            kAttention);
    EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Refused);
    EXPECT_EQ(stored(3).GrossTotal, 0);
    EXPECT_EQ(stored(3).GamesPlayed, 0);
    w->cards()->clearFigures();
}

// Players picked one by one from the list, narrowed by a part of a name.
TEST_F(GroupEntry, PlayersArePickedByAPartOfTheirName) {
    order("OrderAcross");
    auto* find = f.child<QLineEdit>(w, QStringLiteral("FindPlayer"));
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("ter"));
    QTest::keyClick(find, Qt::Key_Return);
    find->selectAll();
    QTest::keyClicks(find, QStringLiteral("tom"));
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(label("player", 0), "CARTER, BOB");
    EXPECT_EQ(label("player", 1), "ADAMS, TOM");
    // A player already in the grid is not added twice.
    f.prompter.resetBeeps();
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_EQ(w->cards()->rowCount(), 2);
    cell(1, 0)->setFocus();
    typeOn({6});
    EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Refused);  // Tom's nine is unfinished
    for (int h = 1; h < 9; ++h) typeOn({6});
    EXPECT_EQ(w->saveGroup(), GroupEntryWindow::SaveOutcome::Saved);
    EXPECT_EQ(static_cast<int>(stored(2).GrossTotal), 54);
    EXPECT_EQ(stored(3).GamesPlayed, 0);  // nothing typed for Carter
}

}  // namespace
}  // namespace parvane
