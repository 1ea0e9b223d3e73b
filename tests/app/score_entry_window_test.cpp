#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "competition/substitutes.h"
#include "storage/record_file.h"
#include "support/core/failing_file_ops.h"
#include "support/core/league_file.h"
#include "support/fault_walk.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

const QString kAttention = QStringLiteral("Attention");

// Sixteen significant digits show the small countback fraction behind a total, so two stored
// doubles can be compared as text: 78.19067718505859 would print as 78.1907 with the default six
// digits.
std::string exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16g", v);
    return buf;
}

// A competition file LEAGUE.REC of two players on one course setting, opened the way the
// file selection leaves it, and the main window on top of it.
class ScoreEntryWindow : public ::testing::Test {
protected:
    WindowFixture f;
    std::unique_ptr<MainWindow> scor;

    void SetUp() override {
        EXPECT_TRUE(f.session.coursesFile.append(test::pineValleyWhite()));
        f.session.CourseCount = 1;
        f.session.CurrentCourseNumber = 1;

        f.session.settings.CalculateHandicaps.set("Y");
        f.session.settings.UsgaMethod.set("Y");
        f.session.settings.AllowStatistics.set("Y");
        EXPECT_TRUE(f.session.writeSettings());

        ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
        addPlayer("BAKER, ANN", 20, 2);
        addPlayer("ADAMS, TOM", 9, 1);
        f.session.countPlayers();

        scor = std::make_unique<MainWindow>(f.ctx);
        scor->setLoadedMarker();
        scor->show();
        scor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(scor.get()));
    }
    void TearDown() override { f.prompter.verify(); }

    // Starts from a blank record so that the round, the history and the handicap index begin
    // empty; CourseNumber 1 points to the one course appended in SetUp.
    void addPlayer(const char* name, std::int16_t ch, std::int16_t group) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        p.InPlay.set("Y");
        p.CourseHandicap = ch;
        p.GroupNumber = group;
        p.CourseNumber = 1;
        EXPECT_TRUE(f.session.competitionFile.append(p));
    }

    // The record as it stands in the file, read through a channel of its own.
    PlayerRecord stored(int n) { return test::recordOnDisk(f.session.resolve("LEAGUE.REC"), n); }

    QLineEdit* hole(int i) { return f.child<QLineEdit>(scor.get(), QStringLiteral("text2_%1").arg(i)); }
    QLineEdit* total() { return f.child<QLineEdit>(scor.get(), QStringLiteral("text3")); }
    QLineEdit* stat(int k) { return f.child<QLineEdit>(scor.get(), QStringLiteral("text4_%1").arg(k)); }
    QString net() { return f.child<QLabel>(scor.get(), QStringLiteral("Panel3D6_19"))->text(); }
    QString panel(int i) { return f.child<QLabel>(scor.get(), QStringLiteral("SSPanel1_%1").arg(i))->text(); }
    QPushButton* save() { return f.child<QPushButton>(scor.get(), QStringLiteral("cmd3")); }
    QPushButton* clear() { return f.child<QPushButton>(scor.get(), QStringLiteral("cmd2")); }
    QDateEdit* dateBox() { return f.child<QDateEdit>(scor.get(), QStringLiteral("RoundDate")); }
    // Types a day into the date box as the user does: month, day and year in turn.
    void typeDate(const QString& mmddyyyy) {
        dateBox()->setFocus(Qt::TabFocusReason);
        dateBox()->setSelectedSection(QDateTimeEdit::MonthSection);
        QTest::keyClicks(dateBox(), mmddyyyy);
        QTest::keyClick(dateBox(), Qt::Key_Tab);
    }

    // Clicks the list line of a player as the user does.
    void pick(const QString& name) {
        // The name must match exactly one line. An ASSERT in a helper only leaves the helper, so
        // after a failure here the calling test still runs on with no player picked.
        auto* list = f.child<QListWidget>(scor.get(), QStringLiteral("List1"));
        const auto found = list->findItems(name, Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // The item's rectangle is given in viewport coordinates, so the click has to go to the
        // viewport and not to the list itself.
        const QRect r = list->visualItemRect(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    // Types the scores hole by hole; each digit moves on to the next box by itself.
    void typeRound(const std::array<int, 18>& scores) {
        // A score of 0 stands for an unplayed hole and is passed with Tab. A score of 1 can't be
        // used here: the box waits for a second digit after a 1, so the focus would stay and the
        // check for the next hole would fail.
        hole(0)->setFocus();
        for (int i = 0; i < 18; ++i) {
            QWidget* focused = QApplication::focusWidget();
            ASSERT_EQ(focused, hole(i)) << "hole " << i + 1 << " does not have the focus";
            if (scores[static_cast<std::size_t>(i)] > 0)
                QTest::keyClicks(focused, QString::number(scores[static_cast<std::size_t>(i)]));
            else
                QTest::keyClick(focused, Qt::Key_Tab);
        }
    }

    // The closing Tab leaves the box, and the tests read the net and the limited total only after
    // that. An empty text just empties the box.
    void typeTotal(const QString& text) {
        total()->setFocus();
        total()->clear();
        QTest::keyClicks(total(), text);
        QTest::keyClick(total(), Qt::Key_Tab);
    }
};

TEST_F(ScoreEntryWindow, RoundTypedHoleByHoleIsStoredWithCountbackNetAndHistory) {
    pick("BAKER, ANN");
    EXPECT_EQ(panel(4), "BAKER, ANN");
    EXPECT_EQ(panel(5), "2");
    EXPECT_EQ(panel(6), "20");

    const std::array<int, 18> scores = {4, 5, 3, 4, 6, 4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 6, 4, 5};
    typeRound(scores);
    EXPECT_EQ(f.prompter.beeps(), 1);  // hole 18 hands over to Save with a beep
    EXPECT_EQ(QApplication::focusWidget(), save());
    EXPECT_EQ(total()->text(), "78");
    EXPECT_EQ(net(), "58");  // course handicap 20: two strokes on the holes numbered 1 and 2
    EXPECT_TRUE(scor->scoreDirty());

    // The four values differ, so a statistic stored in the wrong field shows up in the checks
    // below.
    f.type(stat(0), "7");
    f.type(stat(1), "1");
    f.type(stat(2), "5");
    f.type(stat(3), "31");
    QTest::mouseClick(save(), Qt::LeftButton);

    const PlayerRecord p = stored(1);
    for (int i = 0; i < 18; ++i) EXPECT_EQ(p.HoleScores[i], scores[i]) << "hole " << i + 1;
    // One stroke comes off every hole and a second off holes 4 and 11: hole 4 goes from 4 to 2,
    // hole 5 from 6 to 5. The nets add up to 58.
    const std::array<std::int16_t, 18> nets = {3, 4, 2, 2, 5, 3, 4, 3, 2, 4, 2, 3, 2, 4, 3, 5, 3, 4};
    EXPECT_EQ(p.NetHoleScores, nets);
    // The fraction is the countback, weighed from hole 18 backwards with the weight halved each
    // time: 5 x 0.02 + 4 x 0.01 + 6 x 0.005 and so on comes to about 0.1907.
    EXPECT_EQ(exact(p.GrossTotal), "78.19067718505859");
    EXPECT_EQ(exact(p.NetTotal), "58.15052001953125");
    EXPECT_EQ(p.FairwaysHit, 7);
    EXPECT_EQ(p.SandSaves, 1);
    EXPECT_EQ(p.GreensInRegulation, 5);
    EXPECT_EQ(p.Putts, 31);
    // The history takes the whole total without the fraction, and index 0 is the newest round.
    EXPECT_EQ(p.RoundScores[0], 78);
    EXPECT_FLOAT_EQ(p.RoundDifferentials[0], 5.9f);  // (78 - 71.5) x 113 / 125 = 5.876
    EXPECT_EQ(p.RoundDates[0].raw(), "12-20-26");
    EXPECT_EQ(p.RoundPutts[0], 31);
    EXPECT_EQ(p.RoundFairways[0], 7);
    EXPECT_EQ(p.RoundSandSaves[0], 1);
    EXPECT_EQ(p.RoundGreens[0], 5);
    EXPECT_EQ(p.EscLimit, 10);  // a new player's starting limit
    EXPECT_EQ(p.GamesPlayed, 1);
    EXPECT_EQ(stored(2).GrossTotal, 0);  // the other player is untouched

    // The window is ready for the next player; picking her again shows the round.
    EXPECT_EQ(panel(4), "");
    EXPECT_EQ(hole(0)->text(), "");
    EXPECT_FALSE(scor->scoreDirty());
    pick("BAKER, ANN");
    EXPECT_EQ(hole(4)->text(), "6");
    EXPECT_EQ(total()->text(), "78");
    EXPECT_EQ(net(), "58");
    EXPECT_EQ(stat(3)->text(), "31");
    EXPECT_FALSE(scor->scoreDirty());

    // Typing over the shown round replaces each score instead of adding digits to it.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    // Picking the player put the focus on hole 1, which showed 4; a digit added to it would have
    // read 45.
    EXPECT_EQ(hole(0)->text(), "5");
    EXPECT_EQ(QApplication::focusWidget(), hole(1));
    QTest::keyClicks(hole(1), "6");
    EXPECT_EQ(hole(1)->text(), "6");
    EXPECT_EQ(QApplication::focusWidget(), hole(2));
}

TEST_F(ScoreEntryWindow, PlayingForMarksTheSubstituteForTonightOnly) {
    const auto file = f.session.resolve("LEAGUE.REC");
    Substitutes subs;
    subs.flagged = {"BAKER, ANN"};
    ASSERT_TRUE(writeSubstitutes(file, subs, f.files));
    auto* playingFor = f.child<QComboBox>(scor.get(), QStringLiteral("PlayingFor"));
    pick("ADAMS, TOM");
    EXPECT_FALSE(playingFor->isVisible());  // a member plays for himself

    pick("BAKER, ANN");
    ASSERT_TRUE(playingFor->isVisible());
    ASSERT_EQ(playingFor->count(), 2);
    EXPECT_EQ(playingFor->itemText(0), "(no one)");
    EXPECT_EQ(playingFor->itemText(1), "ADAMS, TOM");
    playingFor->setFocus();
    QTest::keyClick(playingFor, Qt::Key_Down);
    const Date today = f.session.today();
    EXPECT_EQ(readSubstitutes(file).memberFor("BAKER, ANN", today), "ADAMS, TOM");
    pick("ADAMS, TOM");
    pick("BAKER, ANN");
    EXPECT_EQ(playingFor->currentText(), "ADAMS, TOM");

    // Last week's mark is no mark tonight.
    subs.markPlayingFor("BAKER, ANN", "ADAMS, TOM", Date{today.year - 1, today.month, today.day});
    ASSERT_TRUE(writeSubstitutes(file, subs, f.files));
    pick("ADAMS, TOM");
    pick("BAKER, ANN");
    EXPECT_EQ(playingFor->currentText(), "(no one)");
}

TEST_F(ScoreEntryWindow, PlusHandicapGivesNothingBackOnTheUnplayedNine) {
    PlayerRecord plus = stored(2);
    plus.CourseHandicap = -2;
    ASSERT_TRUE(f.session.competitionFile.write(2, plus));
    pick("ADAMS, TOM");
    // The front nine typed, the empty back nine walked with Tab: hole 16 (number 18) was not
    // played and gives no stroke back; hole 7 (number 17) does.
    typeRound({4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(total()->text(), "36");
    EXPECT_EQ(net(), "37");
    QTest::mouseClick(save(), Qt::LeftButton);

    const PlayerRecord p = stored(2);
    for (int i = 9; i < 18; ++i) EXPECT_EQ(p.NetHoleScores[i], 0) << "hole " << i + 1;
    EXPECT_EQ(p.NetHoleScores[6], 5);
    EXPECT_EQ(p.NetHoleScores[3], 4);
    EXPECT_EQ(std::llround(p.NetTotal), 37);
}

TEST_F(ScoreEntryWindow, DigitsMoveOnAndAOneWaits) {
    pick("ADAMS, TOM");
    f.type(hole(2), "2");
    EXPECT_EQ(QApplication::focusWidget(), hole(3));
    QTest::keyClicks(hole(3), "1");
    EXPECT_EQ(QApplication::focusWidget(), hole(3));  // 10 to 19, or a hole-in-one with Tab
    QTest::keyClicks(hole(3), "2");
    EXPECT_EQ(hole(3)->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), hole(4));
    f.type(hole(4), "1");
    QTest::keyClick(hole(4), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), hole(5));
    // Three holes have scores so far: 2 + 12 + 1 = 15.
    EXPECT_EQ(total()->text(), "15");
    f.type(hole(6), "x");  // digits only
    EXPECT_EQ(hole(6)->text(), "");
    // The refused letter is the only beep in the whole test; moving on from box to box makes none.
    EXPECT_EQ(f.prompter.beeps(), 1);
}

TEST_F(ScoreEntryWindow, IncompleteNineBeepsAndStoresNothing) {
    pick("BAKER, ANN");
    typeRound({4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    f.prompter.resetBeeps();
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), hole(8));
    EXPECT_EQ(stored(1).GrossTotal, 0);
    EXPECT_EQ(stored(1).RoundScores[0], 0);
    EXPECT_EQ(hole(7)->text(), "4");  // what was typed stays

    // Finishing the nine saves it as a nine-hole round, which waits for a second nine.
    f.type(hole(8), "5");
    QTest::mouseClick(save(), Qt::LeftButton);
    const PlayerRecord p = stored(1);
    EXPECT_EQ(p.HoleScores[8], 5);
    EXPECT_EQ(p.HoleScores[9], 0);
    EXPECT_EQ(p.RoundScores[0], 0);
    ASSERT_TRUE(heldNine(p));
    EXPECT_EQ(heldNine(p)->score, 37);
}

TEST_F(ScoreEntryWindow, TotalAlone) {
    pick("BAKER, ANN");
    typeTotal("85");
    // With a total alone the whole course handicap comes off at once: 85 - 20 = 65.
    EXPECT_EQ(net(), "65");
    EXPECT_EQ(QApplication::focusWidget(), save());
    QTest::mouseClick(save(), Qt::LeftButton);
    PlayerRecord p = stored(1);
    EXPECT_EQ(p.GrossTotal, 85);  // no hole scores, no countback
    EXPECT_EQ(p.NetTotal, 65);
    EXPECT_EQ(p.RoundScores[0], 85);

    pick("ADAMS, TOM");
    typeTotal("250");
    EXPECT_EQ(net(), "241");  // the net is taken before the total is held at 200
    EXPECT_EQ(total()->text(), "200");
    typeTotal("");
    f.type(stat(2), "120");
    // The value is held at 99 when the box is left, so the check has to follow this call.
    f.leave(stat(2));
    EXPECT_EQ(stat(2)->text(), "99");
}

// Save reached with the focus still in the box just typed: the boxes are worked out as
// leaving them would, however Save was reached.
enum class SaveBy { AltV, ClickingAnotherPlayer, ClosingTheWindow };
class SavedWithoutLeavingTheBox : public ScoreEntryWindow, public ::testing::WithParamInterface<SaveBy> {
protected:
    void saveBy(SaveBy how) {
        switch (how) {
            case SaveBy::AltV:
                // What the button's shortcut does: a click that leaves the focus where it is.
                save()->click();
                break;
            case SaveBy::ClickingAnotherPlayer:
                f.prompter.expect(QStringLiteral("Save Before Clearing?)"), kAttention,
                                  Buttons::YesNoMustChoose, Icon::Question, Answer::Yes);
                pick("ADAMS, TOM");
                break;
            case SaveBy::ClosingTheWindow:
                f.prompter.expect("Save Score Before Exiting?", kAttention, Buttons::YesNoCancel,
                                  Icon::Question, Answer::Yes);
                scor->close();
                break;
        }
    }
};

TEST_P(SavedWithoutLeavingTheBox, ATotalAloneGetsItsNet) {
    pick("BAKER, ANN");
    total()->setFocus();
    QTest::keyClicks(total(), "76");
    saveBy(GetParam());
    const PlayerRecord p = stored(1);
    EXPECT_EQ(p.GrossTotal, 76);
    EXPECT_EQ(p.NetTotal, 56);  // course handicap 20
}

TEST_P(SavedWithoutLeavingTheBox, TheLastHoleTypedCountsInTheTotals) {
    pick("ADAMS, TOM");
    typeRound({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    // Hole 6 typed again as a hole-in-one: the "1" waits in its box for a second digit.
    hole(5)->setFocus();
    hole(5)->selectAll();
    QTest::keyClicks(hole(5), "1");
    ASSERT_EQ(QApplication::focusWidget(), hole(5));
    saveBy(GetParam());
    const PlayerRecord p = stored(2);
    EXPECT_EQ(p.HoleScores[5], 1);
    EXPECT_EQ(std::llround(p.GrossTotal), 69);
    int nets = 0;
    for (std::int16_t n : p.NetHoleScores) nets += n;
    EXPECT_EQ(std::llround(p.NetTotal), nets);
    EXPECT_LE(p.NetHoleScores[5], 1);
}

INSTANTIATE_TEST_SUITE_P(EveryWayToSave, SavedWithoutLeavingTheBox,
                         ::testing::Values(SaveBy::AltV, SaveBy::ClickingAnotherPlayer,
                                           SaveBy::ClosingTheWindow));

// Digits typed after a shown score, with the caret moved by the mouse or End, make no score
// the boxes cannot hold: the box keeps one hole's value and the total follows the boxes.
TEST_F(ScoreEntryWindow, AHoleBoxHoldsOneHolesValueWhereverTheCaretIs) {
    pick("ADAMS, TOM");
    typeRound({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    f.prompter.resetBeeps();
    hole(0)->setFocus();
    hole(0)->deselect();
    for (int k = 0; k < 2; ++k) {
        QTest::keyClick(hole(0), Qt::Key_End);
        QTest::keyClicks(hole(0), "4");
    }
    EXPECT_EQ(hole(0)->text(), "4");
    EXPECT_EQ(f.prompter.beeps(), 2);
    // Up to 20 is a hole's score, typed after a shown 2.
    hole(1)->setFocus();
    hole(1)->setText("2");
    QTest::keyClick(hole(1), Qt::Key_End);
    QTest::keyClicks(hole(1), "0");
    EXPECT_EQ(hole(1)->text(), "20");
    save()->click();
    const PlayerRecord p = stored(2);
    EXPECT_EQ(p.HoleScores[0], 4);
    EXPECT_EQ(p.HoleScores[1], 20);
    EXPECT_EQ(std::llround(p.GrossTotal), 88);
}

TEST_F(ScoreEntryWindow, FifthRoundOverSeveralDaysGivesTheIndex) {
    for (int day = 1; day <= 5; ++day) {
        f.clock.set(Date{2026, 6, day});
        pick("ADAMS, TOM");
        typeTotal("80");
        QTest::mouseClick(save(), Qt::LeftButton);
        // Picked and saved again the same day: the round is in the history once.
        pick("ADAMS, TOM");
        EXPECT_EQ(total()->text(), "80");
        QTest::mouseClick(save(), Qt::LeftButton);
        const PlayerRecord p = stored(2);
        EXPECT_EQ(p.GamesPlayed, day);
        EXPECT_EQ(p.RoundScores[static_cast<std::size_t>(day)], 0);
        EXPECT_EQ(p.RoundDates[0].trimmed(), QStringLiteral("06-0%1-26").arg(day).toStdString());
        if (day < 5) {
            EXPECT_EQ(p.HandicapIndex, 0.0f) << day;
        }
        // The day's round is cleared before the next one is typed.
        pick("ADAMS, TOM");
        f.prompter.expect(QStringLiteral("Clear Score?"), kAttention, Buttons::YesNo, Icon::Question,
                          Answer::Yes);
        QTest::mouseClick(clear(), Qt::LeftButton);
    }
    // Differentials of (80 - 71.5) x 113 / 125 = 7.7: t = 77, 73.92 down to 73.
    const PlayerRecord p = stored(2);
    EXPECT_FLOAT_EQ(p.HandicapIndex, 7.3f);
    EXPECT_EQ(p.CourseHandicap, 8);
    EXPECT_EQ(p.EscLimit, 7);  // a total alone is a nine-hole round
    EXPECT_EQ(p.RoundScores[4], 80);
}

TEST_F(ScoreEntryWindow, SaveWithoutAPlayerWritesNoRecord) {
    const PlayerRecord before = stored(2);
    typeTotal("80");
    f.prompter.expectNotice(QStringLiteral("Select a Player"), kAttention);
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(stored(1).GrossTotal, 0);
    // The whole record is compared, so a change to any field of the last player in the file would
    // be noticed, not just a new total.
    EXPECT_EQ(stored(2), before);
    EXPECT_EQ(total()->text(), "80");
}

TEST_F(ScoreEntryWindow, FailedWriteKeepsTheEntriesAndSaysSo) {
    pick("BAKER, ANN");
    typeTotal("90");
    f.session.competitionFile.close();
    f.prompter.expectNotice(QStringLiteral("Score Not Saved! The Competition File Could Not Be Written"),
                            kAttention);
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(total()->text(), "90");
    EXPECT_EQ(panel(4), "BAKER, ANN");

    ASSERT_TRUE(f.session.openCompetition("LEAGUE.REC"));
    EXPECT_EQ(stored(1).RoundScores[0], 0);  // nothing pushed into the history
    EXPECT_EQ(stored(1).GrossTotal, 0);
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(stored(1).GrossTotal, 90);
    EXPECT_EQ(stored(1).GamesPlayed, 1);
    EXPECT_EQ(stored(1).RoundScores[1], 0);
}

// Every fault the one write of a Save can meet: the user is told, the round stays typed, the
// file keeps the record it had, and the Save that finally works stores the round once.
TEST_F(ScoreEntryWindow, EveryFaultOfSaveOrClearIsToldAndTheScreenMatchesTheFile) {
    pick("BAKER, ANN");
    typeTotal("90");
    const PlayerRecord before = stored(1);
    const auto oneWrite =
        fileops::countOperations(f.files, [&] { ASSERT_TRUE(f.session.competitionFile.write(1, before)); });
    const std::vector<fileops::Fault> faults = fileops::faultsFor(oneWrite);
    ASSERT_FALSE(faults.empty());
    for (const fileops::Fault& fault : faults) {
        SCOPED_TRACE(test::describe(fault));
        f.prompter.expectNotice(QStringLiteral("Score Not Saved! The Competition File Could Not Be Written"),
                                kAttention);
        {
            fileops::FaultScope armed(f.files, fault);
            QTest::mouseClick(save(), Qt::LeftButton);
        }
        EXPECT_EQ(stored(1), before);
        EXPECT_EQ(total()->text(), "90");
        EXPECT_EQ(panel(4), "BAKER, ANN");
    }
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(stored(1).GamesPlayed, 1);
    EXPECT_EQ(stored(1).RoundScores[1], 0);

    pick("BAKER, ANN");
    const PlayerRecord saved = stored(1);
    for (const fileops::Fault& fault : faults) {
        SCOPED_TRACE(test::describe(fault));
        f.prompter.expect(QStringLiteral("Clear Score?"), kAttention, Buttons::YesNo, Icon::Question,
                          Answer::Yes);
        f.prompter.expectNotice(
            QStringLiteral("Score Not Cleared! The Competition File Could Not Be Written"), kAttention);
        {
            fileops::FaultScope armed(f.files, fault);
            QTest::mouseClick(clear(), Qt::LeftButton);
        }
        EXPECT_EQ(stored(1), saved);
        EXPECT_EQ(total()->text(), "90");  // the round the file still holds
    }
}

TEST_F(ScoreEntryWindow, PickingAnotherPlayerOffersToSave) {
    pick("BAKER, ANN");
    typeTotal("88");
    f.prompter.expect(QStringLiteral("Save Before Clearing?)"), kAttention, Buttons::YesNoMustChoose,
                      Icon::Question, Answer::Yes);
    pick("ADAMS, TOM");
    // Yes saved the 88 to the player being left, before ADAMS took her place in the window.
    EXPECT_EQ(stored(1).GrossTotal, 88);
    EXPECT_EQ(panel(4), "ADAMS, TOM");

    typeTotal("95");
    f.prompter.expect(QStringLiteral("Save Before Clearing?)"), kAttention, Buttons::YesNoMustChoose,
                      Icon::Question, Answer::No);
    pick("BAKER, ANN");
    // No dropped the 95: nothing reached the file, and the window moved on to BAKER's stored 88.
    EXPECT_EQ(stored(2).GrossTotal, 0);
    EXPECT_EQ(total()->text(), "88");

    // A round that cannot be saved is kept with its player.
    hole(0)->setFocus();
    // A score on hole 1 begins the front nine while holes 2 to 9 are empty, so the Save chosen
    // below is refused and the switch to ADAMS must not happen.
    QTest::keyClicks(hole(0), "4");
    f.prompter.expect(QStringLiteral("Save Before Clearing?)"), kAttention, Buttons::YesNoMustChoose,
                      Icon::Question, Answer::Yes);
    pick("ADAMS, TOM");
    EXPECT_EQ(panel(4), "BAKER, ANN");
    EXPECT_EQ(hole(0)->text(), "4");
}

TEST_F(ScoreEntryWindow, ClearRemovesTheCurrentRoundOnly) {
    pick("BAKER, ANN");
    typeTotal("85");
    QTest::mouseClick(save(), Qt::LeftButton);
    pick("BAKER, ANN");

    f.prompter.expect(QStringLiteral("Clear Score?"), kAttention, Buttons::YesNo, Icon::Question, Answer::No);
    QTest::mouseClick(clear(), Qt::LeftButton);
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);  // a reflex Enter keeps the round
    EXPECT_EQ(total()->text(), "85");
    EXPECT_EQ(stored(1).GrossTotal, 85);

    f.prompter.expect(QStringLiteral("Clear Score?"), kAttention, Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    QTest::mouseClick(clear(), Qt::LeftButton);
    EXPECT_EQ(total()->text(), "");
    EXPECT_EQ(net(), "");
    EXPECT_EQ(panel(4), "BAKER, ANN");
    const PlayerRecord p = stored(1);
    EXPECT_EQ(p.GrossTotal, 0);
    EXPECT_EQ(p.NetTotal, 0);
    EXPECT_EQ(p.RoundScores[0], 85);  // the history keeps the round
    EXPECT_EQ(p.GamesPlayed, 1);
}

TEST_F(ScoreEntryWindow, CourseWithoutHandicapHolesIsReported) {
    CourseRecord c = f.session.currentCourse();
    c.HandicapHoles.fill(0);
    EXPECT_TRUE(f.session.coursesFile.write(1, c));
    scor->activate();
    pick("ADAMS, TOM");
    f.prompter.expectNotice(QStringLiteral("Enter Course Hole Pars/Ratings First!"), kAttention);
    f.type(hole(0), "5");
    EXPECT_EQ(total()->text(), "5");
    EXPECT_EQ(net(), "");
}

// Ending the program with a round typed but not saved: the frame (Alt+F4 is the same
// close) and Exit ask first. Yes saves, No lets the round go, Cancel keeps the program open.
struct EndingCase {
    bool byExit;
    bool halfNine;  // hole 1 only: Save refuses it
    Answer answer;
    // True when the program is expected to end: the window is hidden and the session's settings
    // file is closed.
    bool ended;
    double storedGross;
};

// Joins the fixture to the parameter, so each case starts with fresh files and a new window.
class EndingWithARound : public ScoreEntryWindow, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingWithARound, AsksFirst) {
    const EndingCase c = GetParam();
    pick("BAKER, ANN");
    if (c.halfNine) {
        hole(0)->setFocus();
        QTest::keyClicks(hole(0), "4");
    } else {
        typeTotal("88");
    }
    ASSERT_TRUE(scor->scoreDirty());
    if (c.byExit) f.prompter.expect("Exit Program?", kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
    f.prompter.expect("Save Score Before Exiting?", kAttention, Buttons::YesNoCancel, Icon::Question,
                      c.answer);
    if (c.byExit)
        scor->runCommand(MainWindow::Command::Exit);
    else
        scor->close();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(scor->isVisible(), !c.ended);
    EXPECT_EQ(f.session.settingsFile.isOpen(), !c.ended);
    EXPECT_EQ(stored(1).GrossTotal, c.storedGross);
    if (!c.ended) {
        EXPECT_EQ(panel(4), "BAKER, ANN");  // the round is still there to finish
    }
}

// In the last case the answer is Yes, but the half-typed nine can't be saved, so the program stays
// open and the stored gross stays 0, just as after Cancel.
INSTANTIATE_TEST_SUITE_P(FrameAndExit, EndingWithARound,
                         ::testing::Values(EndingCase{false, false, Answer::Yes, true, 88},
                                           EndingCase{false, false, Answer::No, true, 0},
                                           EndingCase{false, false, Answer::Cancel, false, 0},
                                           EndingCase{true, false, Answer::Yes, true, 88},
                                           EndingCase{true, false, Answer::No, true, 0},
                                           EndingCase{true, false, Answer::Cancel, false, 0},
                                           EndingCase{false, true, Answer::Yes, false, 0}));

// The arrow keys walk the list: each player is shown with the round on file and the focus
// stays in the list; Return or Tab goes on to hole 1.
TEST_F(ScoreEntryWindow, TheArrowKeysWalkTheListAndReturnGoesToHoleOne) {
    PlayerRecord baker = stored(1);
    baker.HoleScores[0] = 6;
    ASSERT_TRUE(f.session.competitionFile.write(1, baker));
    auto* list = f.child<QListWidget>(scor.get(), QStringLiteral("List1"));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(panel(4), "ADAMS, TOM");
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(panel(4), "BAKER, ANN");
    EXPECT_EQ(hole(0)->text(), "6");
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(panel(4), "ADAMS, TOM");
    EXPECT_TRUE(hole(0)->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), list);

    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), hole(0));
    EXPECT_EQ(panel(4), "ADAMS, TOM");
    QTest::keyClicks(hole(0), "4");
    EXPECT_EQ(QApplication::focusWidget(), hole(1));

    list->setFocus(Qt::BacktabFocusReason);
    f.prompter.expect("Save Before Clearing?)", kAttention, Buttons::YesNoMustChoose, Icon::Question,
                      Answer::No);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(panel(4), "BAKER, ANN");
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), hole(0));
    EXPECT_EQ(hole(0)->selectedText(), "6");  // what is typed replaces the shown score
}

// Text pasted or dropped into a hole is one hole's value, as typing it would be, and moves
// on as the typed digits do; anything else is refused with a beep and changes nothing.
TEST_F(ScoreEntryWindow, APasteIntoAHoleIsOneHolesValueOrRefused) {
    pick("ADAMS, TOM");
    auto paste = [](QWidget* box, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    auto drop = [](QWidget* box, const QString& text) {
        QMimeData data;
        data.setText(text);
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject*>(box)->event(&event);
    };
    paste(hole(0), "4x5");
    EXPECT_TRUE(hole(0)->text().isEmpty());
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), hole(0));
    EXPECT_FALSE(scor->scoreDirty());
    paste(hole(0), "4");
    EXPECT_EQ(hole(0)->text(), "4");
    EXPECT_EQ(QApplication::focusWidget(), hole(1));
    paste(hole(1), "12\n");
    EXPECT_EQ(hole(1)->text(), "12");
    EXPECT_EQ(QApplication::focusWidget(), hole(2));
    paste(hole(2), "63");  // two holes' values
    drop(hole(2), "5 4");
    EXPECT_TRUE(hole(2)->text().isEmpty());
    EXPECT_EQ(f.prompter.beeps(), 3);
    drop(hole(2), "1");  // a first 1 waits, as typed
    EXPECT_EQ(hole(2)->text(), "1");
    EXPECT_EQ(QApplication::focusWidget(), hole(2));
    QTest::keyClick(hole(2), Qt::Key_Tab);
    EXPECT_EQ(total()->text(), "17");
    EXPECT_EQ(net(), "15");  // a stroke on holes 1 and 2 for handicap 9

    hole(17)->setFocus();
    paste(hole(17), "5");
    EXPECT_EQ(QApplication::focusWidget(), save());
    EXPECT_EQ(f.prompter.beeps(), 4);  // the beep of a hole 18 typed
    EXPECT_TRUE(scor->scoreDirty());
}

}  // namespace
}  // namespace parvane

namespace parvane {
namespace {

// Cards handed in the next day: the date box, today at first, dates the round in the history
// and stands out while it shows another day; after each save it is back at today, so the
// cards played today that follow a late one keep their own day; a saved round shows its own
// day, and correcting only that day moves its one entry.
TEST_F(ScoreEntryWindow, ARoundEnteredLaterCarriesTheDayItWasPlayed) {
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 20));
    EXPECT_EQ(dateBox()->maximumDate(), QDate(2026, 12, 20));  // no card is played ahead
    EXPECT_FALSE(dateBox()->font().bold());
    pick("BAKER, ANN");
    typeDate("12192026");
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 19));
    EXPECT_TRUE(dateBox()->font().bold());  // another day than today stands out
    typeRound({4, 5, 3, 4, 6, 4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 6, 4, 5});
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(stored(1).RoundDates[0].raw(), "12-19-26");
    EXPECT_EQ(stored(1).GamesPlayed, 1);

    // The next card was played today.
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 20));
    EXPECT_FALSE(dateBox()->font().bold());
    pick("ADAMS, TOM");
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 20));
    typeRound({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(stored(2).RoundDates[0].raw(), "12-20-26");
    pick("BAKER, ANN");
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 19));  // her round's own day

    // Only the day corrected: it counts as a change, and the round keeps one entry.
    typeDate("12182026");
    EXPECT_TRUE(scor->scoreDirty());
    QTest::mouseClick(save(), Qt::LeftButton);
    const PlayerRecord p = stored(1);
    EXPECT_EQ(p.RoundDates[0].raw(), "12-18-26");
    EXPECT_EQ(p.RoundScores[1], 0);
    EXPECT_EQ(p.GamesPlayed, 1);
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 20));
}

// A batch of late cards of one evening: "Keep this date" holds the day from card to card until
// it is unticked.
TEST_F(ScoreEntryWindow, KeepThisDateHoldsTheDayForABatchOfLateCards) {
    auto* keep = f.child<QCheckBox>(scor.get(), QStringLiteral("KeepDate"));
    EXPECT_EQ(keep->text(), "Keep this date");
    EXPECT_FALSE(keep->isChecked());
    keep->setChecked(true);
    pick("BAKER, ANN");
    typeDate("12172026");
    typeTotal("88");
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 17));
    pick("ADAMS, TOM");
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 17));
    EXPECT_TRUE(dateBox()->font().bold());
    typeTotal("80");
    keep->setChecked(false);
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(stored(1).RoundDates[0].raw(), "12-17-26");
    EXPECT_EQ(stored(2).RoundDates[0].raw(), "12-17-26");
    EXPECT_EQ(dateBox()->date(), QDate(2026, 12, 20));
}

// Holes typed and not saved outlive a look at another window: Golf Rules opened and closed
// with Escape leaves them, and the round is saved whole afterwards.
TEST_F(ScoreEntryWindow, TypedHolesSurviveAnotherWindowOpenedAndClosed) {
    registerWindows(f.windows);
    pick("BAKER, ANN");
    for (int h : {4, 5, 3, 4, 5}) QTest::keyClicks(QApplication::focusWidget(), QString::number(h));
    ASSERT_EQ(QApplication::focusWidget(), hole(5));
    scor->runCommand(MainWindow::Command::GolfRules);
    QPointer<QWidget> rules = f.windows.find(win::Rule);
    ASSERT_NE(rules, nullptr);
    rules->activateWindow();
    QTRY_VERIFY(rules->isActiveWindow());
    QTest::keyClick(rules, Qt::Key_Escape);
    QTRY_VERIFY(rules.isNull() || !rules->isVisible());
    scor->activateWindow();
    QTRY_VERIFY(scor->isActiveWindow());
    QApplication::processEvents();
    const char* typed[] = {"4", "5", "3", "4", "5"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hole(i)->text(), typed[i]) << "hole " << i + 1;
    EXPECT_EQ(panel(4), "BAKER, ANN");
    EXPECT_TRUE(scor->scoreDirty());

    // Back from a window that hands control back itself, too.
    scor->showMain();
    EXPECT_EQ(hole(4)->text(), "5");
    for (int i = 5; i < 18; ++i) {
        hole(i)->setFocus();
        QTest::keyClicks(hole(i), "4");
    }
    QTest::mouseClick(save(), Qt::LeftButton);
    const PlayerRecord p = stored(1);
    EXPECT_EQ(p.HoleScores[0], 4);
    EXPECT_EQ(p.HoleScores[4], 5);
    EXPECT_EQ(p.RoundScores[0], 73);
}

// A command that would drop the typed holes asks first: Cancel stays with the round, No lets
// it go and goes on, Yes saves it and goes on.
TEST_F(ScoreEntryWindow, ACommandThatWouldDropTypedHolesAsksFirst) {
    QStringList opened;
    for (const QString& name : {win::tfil, win::clrs, win::jadd, win::sav})
        f.windows.setFactory(name, [&opened, name](AppContext&) {
            opened << name;
            auto* w = new QWidget;
            w->setObjectName(name);
            return w;
        });
    const QString ask = QStringLiteral("Save Before Clearing?)");
    using Cmd = MainWindow::Command;
    for (Cmd c : {Cmd::SelectFile, Cmd::ClearAllScores, Cmd::AddEditPlayers, Cmd::RestoreFiles}) {
        pick("BAKER, ANN");
        typeTotal("90");
        f.prompter.expect(ask, kAttention, Buttons::YesNoCancel, Icon::Question, Answer::Cancel);
        scor->runCommand(c);
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_EQ(total()->text(), "90");
        f.prompter.expect(ask, kAttention, Buttons::YesNoCancel, Icon::Question, Answer::No);
        scor->runCommand(c);
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(total()->text(), "");
        EXPECT_EQ(stored(1).GrossTotal, 0);
        f.windows.closeAll(scor.get());
        opened.clear();
        f.prompter.verify();
    }
    pick("BAKER, ANN");
    typeTotal("91");
    f.prompter.expect(ask, kAttention, Buttons::YesNoCancel, Icon::Question, Answer::Yes);
    scor->runCommand(Cmd::ClearAllScores);
    ASSERT_NE(f.windows.find(win::clrs), nullptr);
    EXPECT_TRUE(f.windows.find(win::clrs)->isVisible());
    EXPECT_EQ(stored(1).GrossTotal, 91);
    // Nothing typed, nothing asked.
    f.windows.closeAll(scor.get());
    scor->runCommand(Cmd::ClearAllScores);
}

// Another window commits a change while a round is typed here: the list and the player's
// panels follow, the typed round stays, and Save stores it over the record as the file holds
// it now, not over the copy read when the player was picked.
TEST_F(ScoreEntryWindow, AChangeElsewhereKeepsTheRoundBeingTyped) {
    pick("BAKER, ANN");
    typeTotal("90");
    PlayerRecord ann = stored(1);
    ann.GroupNumber = 3;
    ASSERT_TRUE(f.session.competitionFile.write(1, ann));
    PlayerRecord tom = stored(2);
    tom.PlayerName.set("ADAMS, THOMAS");
    ASSERT_TRUE(f.session.competitionFile.write(2, tom));
    f.ctx.leagueChanged();
    EXPECT_EQ(total()->text(), "90");
    EXPECT_EQ(panel(4), "BAKER, ANN");
    EXPECT_EQ(panel(5), "3");
    auto* list = f.child<QListWidget>(scor.get(), QStringLiteral("List1"));
    EXPECT_EQ(list->findItems(QStringLiteral("ADAMS, THOMAS"), Qt::MatchStartsWith).size(), 1);
    QTest::mouseClick(save(), Qt::LeftButton);
    EXPECT_EQ(stored(1).GrossTotal, 90);
    EXPECT_EQ(stored(1).GroupNumber, 3);

    // Nothing typed: the round shown is the one another window stored for the player.
    pick("ADAMS, THOMAS");
    EXPECT_TRUE(total()->text().isEmpty());
    tom = stored(2);
    tom.GrossTotal = 81;
    ASSERT_TRUE(f.session.competitionFile.write(2, tom));
    f.ctx.leagueChanged();
    EXPECT_EQ(total()->text(), "81");
    EXPECT_EQ(scor->pickedPlayer(), 2);

    // His record now holds someone else: he is let go rather than shown under another's name.
    tom.PlayerName.set("CLARK, EVE");
    ASSERT_TRUE(f.session.competitionFile.write(2, tom));
    f.ctx.leagueChanged();
    EXPECT_EQ(scor->pickedPlayer(), 0);
    EXPECT_TRUE(panel(4).isEmpty());
}

}  // namespace
}  // namespace parvane
