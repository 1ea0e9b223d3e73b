/*
 * Drives the window that adds the day's rounds to the season, clears them or clears the season,
 * and checks the outcome on disk as well as in its boxes. A test calls load(), which writes the
 * settings and two player records and then opens the window; it sets the check boxes, queues the
 * expected questions and notices on f.prompter, and presses Continue. The click runs the whole
 * exchange before it returns, so the queue has to be filled first. Afterwards the records, the
 * number of games or the bytes of JUNE.REC are compared.
 */
#include "competition/clear_update_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

const QString kAttention = QStringLiteral("Attention");
const QString kSure = QStringLiteral("Clear the scores of 2 players in JUNE.REC? Are you Sure?");
// The tail of a notice, starting with its own full stop: it is joined on where rounds were
// cleared, while a plain update ends without it.
const QString kKept = QStringLiteral(". The night is kept in Past Nights");
const QString kSeason = QStringLiteral("This Clears Seasonal Totals. Are you Sure?");

// A loaded league of two players with a round each and `games` games in the season.
class ClearUpdateWindowTest : public ::testing::Test {
protected:
    // The records hold one season game, at index 0, whatever `games` says: the count in the
    // settings file is what the window goes by when it looks for the next slot.
    void load(std::int16_t games) {
        Session& s = f.session;
        s.settings.GamesInSeason = games;
        ASSERT_TRUE(s.writeSettings());
        s.CompetitionPath = "JUNE.REC";
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
        for (int i = 1; i <= 2; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("PLAYER " + std::to_string(i));
            // Eighteen fives make the 90 that an update is expected to add; 89.93 rounds to the
            // same 90, and the net 79.91 to 80.
            p.HoleScores.fill(5);
            p.GrossTotal = 89.93;
            p.NetTotal = 79.91;
            p.Putts = 33;
            p.SeasonGross[0] = 90;
            p.SeasonGrossTotal = 90;
            ASSERT_TRUE(s.competitionFile.write(i, p));
        }
        w = new ClearUpdateWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        QApplication::processEvents();
    }
    QCheckBox* box(const char* name) { return f.child<QCheckBox>(w, name); }
    // setChecked() signals a change and stays quiet when the box already has that state. Repeated
    // calls in one test start from what the last Continue left, which may have unticked chk2, so
    // all three boxes are given each time.
    void tick(bool chk1, bool chk2, bool chk3) {
        box("Chk1")->setChecked(chk1);
        box("chk2")->setChecked(chk2);
        box("chk3")->setChecked(chk3);
    }
    void cont() { f.child<QPushButton>(w, "Command3")->click(); }
    void expectQuestion(const QString& q, Answer a) {
        f.prompter.expect(q, kAttention, Buttons::YesNo, Icon::Question, a);
    }
    // Reads through the session's own open file, with records counted from 1. ASSERT_TRUE cannot
    // be used in a function that returns a value, hence EXPECT_TRUE.
    PlayerRecord onFile(int n) {
        PlayerRecord p;
        EXPECT_TRUE(f.session.competitionFile.read(n, p));
        return p;
    }
    // Reads record 1 of the settings file instead of session.settings, so a count changed in
    // memory but not written shows up as a mismatch.
    std::int16_t gamesOnFile() {
        SettingsRecord r;
        EXPECT_TRUE(f.session.settingsFile.read(1, r));
        return r.GamesInSeason;
    }
    bool isOpen() {
        QApplication::processEvents();
        return f.windows.find(win::clrs) != nullptr;
    }

    WindowFixture f;
    ClearUpdateWindow* w = nullptr;
};

TEST_F(ClearUpdateWindowTest, OpensWithTheUpdateTicked) {
    load(0);
    EXPECT_EQ(w->objectName(), "clrs");
    EXPECT_EQ(w->windowTitle(), "Clear/Update");
    EXPECT_EQ(box("Chk1")->text(), "Clear All Scores");
    EXPECT_EQ(box("chk2")->text(), "Update Multiple Rounds");
    EXPECT_EQ(box("chk3")->text(), "Clear Multiple Rounds");
    EXPECT_FALSE(box("Chk1")->isChecked());
    EXPECT_TRUE(box("chk2")->isChecked());
    EXPECT_FALSE(box("chk3")->isChecked());
    EXPECT_EQ(f.child<QPushButton>(w, "Command3")->text(), "&Continue");
    EXPECT_EQ(f.child<QPushButton>(w, "SSCommand1")->text(), "E&xit");
}

// One game is in the season already, so this round becomes Game 2 at index 1: the gross total goes
// from 90 to 180 and the games from 1 to 2. A single question comes up for the two ticks, about
// the clear.
TEST_F(ClearUpdateWindowTest, UpdateAndClearAfterBothQuestions) {
    load(1);
    const PlayerRecord before = onFile(1);
    tick(true, true, false);
    expectQuestion(kSure, Answer::Yes);
    f.prompter.expectNotice(QStringLiteral("Game 2 added for 2 players; 2 rounds cleared") + kKept,
                            kAttention, Icon::Information);
    cont();
    EXPECT_TRUE(f.prompter.done());
    // The question that throws the rounds away names them, and Enter on it answers No.
    EXPECT_EQ(f.prompter.shown().front().def, DefaultButton::Negative);
    const PlayerRecord p = onFile(1);
    EXPECT_EQ(p.SeasonGross[1], 90);
    EXPECT_EQ(p.SeasonGrossTotal, 180);
    EXPECT_EQ(p.SeasonNet[1], 80);
    EXPECT_EQ(p.SeasonPutts[1], 33);
    EXPECT_EQ(p.GrossTotal, 0);
    EXPECT_EQ(p.HoleScores[0], 0);
    // The copy read before the click shows that 33 was on file, so the 0 below is the work of the
    // clear.
    EXPECT_EQ(before.Putts, 33);
    EXPECT_EQ(p.Putts, 0);  // the statistics go with the round
    EXPECT_EQ(onFile(2).SeasonGross[1], 90);
    EXPECT_EQ(gamesOnFile(), 2);
    EXPECT_TRUE(isOpen());
}

TEST_F(ClearUpdateWindowTest, QuestionsInTheirOrderAndAnyNoStopsEverything) {
    load(3);
    const auto before = f.folder.bytes("JUNE.REC");
    struct Case {
        const char* what;
        bool chk1, chk2, chk3;
        std::vector<std::pair<QString, Answer>> questions;
    };
    // The third case answers Yes to the scores and then No to the season, and the bytes must still
    // match: nothing may be written until the last question is answered.
    const Case cases[] = {
        {"no at the first", true, true, false, {{kSure, Answer::No}}},
        {"clearing alone", true, false, false, {{kSure, Answer::No}}},
        {"no at the season", true, true, true, {{kSure, Answer::Yes}, {kSeason, Answer::No}}},
        // The season's figures come from the rounds' own holes: no question about the results
        // shown unless the rounds are cleared.
        {"season without clearing scores", false, true, true, {{kSeason, Answer::No}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tick(c.chk1, c.chk2, c.chk3);
        for (const auto& [q, a] : c.questions) expectQuestion(q, a);
        cont();
        EXPECT_TRUE(f.prompter.done());
        // Ticking the season clear takes the update off, whatever the answer.
        EXPECT_EQ(box("chk2")->isChecked(), c.chk2 && !c.chk3);
        EXPECT_EQ(f.folder.bytes("JUNE.REC"), before);
        EXPECT_EQ(gamesOnFile(), 3);
    }
    EXPECT_EQ(f.prompter.beeps(), 0);
}

// With chk2 ticked beside chk3 the season question is asked, as in the last case above; with chk3
// alone no question is expected and the beep is the whole answer.
TEST_F(ClearUpdateWindowTest, TheSeasonClearAloneBeepsAndChangesNothing) {
    load(3);
    const auto before = f.folder.bytes("JUNE.REC");
    tick(false, false, true);
    cont();
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_EQ(f.folder.bytes("JUNE.REC"), before);
}

TEST_F(ClearUpdateWindowTest, ClearingScoresAndSeasonStartsANewSeason) {
    load(5);
    tick(true, false, true);
    expectQuestion(kSure, Answer::Yes);
    expectQuestion(kSeason, Answer::Yes);
    f.prompter.expectNotice(QStringLiteral("2 rounds cleared; season cleared for 2 players") + kKept,
                            kAttention, Icon::Information);
    cont();
    EXPECT_TRUE(f.prompter.done());
    // Both questions that throw something away take No as Enter's answer.
    EXPECT_EQ(f.prompter.shown()[0].def, DefaultButton::Negative);
    EXPECT_EQ(f.prompter.shown()[1].def, DefaultButton::Negative);
    EXPECT_EQ(onFile(2).GrossTotal, 0);
    EXPECT_EQ(onFile(2).SeasonGross[0], 0);
    EXPECT_EQ(onFile(2).SeasonGrossTotal, 0);
    EXPECT_EQ(gamesOnFile(), 0);
}

// Twenty-six games fill the season, so an update has no slot left. The clear was ticked and
// confirmed too, yet the bytes must match: clearing after a refused update would lose rounds that
// were not counted.
TEST_F(ClearUpdateWindowTest, TheTwentySeventhGameIsRefusedAfterTheQuestions) {
    load(26);
    const auto before = f.folder.bytes("JUNE.REC");
    tick(true, true, false);
    expectQuestion(kSure, Answer::Yes);
    f.prompter.expectNotice("Maximum 26 Games Entered", kAttention);
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.folder.bytes("JUNE.REC"), before);
    EXPECT_EQ(gamesOnFile(), 26);
}

// Follows one day's rounds through a single file: added as Game 2, offered again and declined,
// cancelled, added as Game 3, cleared, and then no longer there to add. Each step relies on the
// state left by the one before, so the order matters.
TEST_F(ClearUpdateWindowTest, ADayAddedTwiceIsAskedAboutByItsGameAndAnEmptyDayRefused) {
    load(1);
    tick(false, true, false);
    f.prompter.expectNotice("Game 2 added for 2 players", kAttention, Icon::Information);
    cont();
    const auto once = f.folder.bytes("JUNE.REC");
    const QString again = QStringLiteral(
        "The rounds of 2 players were already added to the season as Game 2 and have not been "
        "cleared. Add them again as Game 3?");
    // expectQuestion() is fixed to Yes and No, and this question has a third button.
    auto expectAgain = [&](Answer a) {
        f.prompter.expect(again, kAttention, Buttons::YesNoCancel, Icon::Question, a);
    };
    expectAgain(Answer::No);
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.folder.bytes("JUNE.REC"), once);
    EXPECT_EQ(gamesOnFile(), 2);
    // Enter on the question must not count the day twice.
    ASSERT_FALSE(f.prompter.shown().empty());
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);

    // With Clear ticked too, Cancel stops both.
    tick(true, true, false);
    expectQuestion(kSure, Answer::Yes);
    expectAgain(Answer::Cancel);
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.folder.bytes("JUNE.REC"), once);
    tick(false, true, false);

    expectAgain(Answer::Yes);
    f.prompter.expectNotice("Game 3 added for 2 players", kAttention, Icon::Information);
    cont();
    EXPECT_EQ(gamesOnFile(), 3);
    EXPECT_EQ(onFile(1).SeasonGross[2], 90);

    // Cleared, the day is gone: a further update has nothing to add.
    tick(true, false, false);
    expectQuestion(kSure, Answer::Yes);
    f.prompter.expectNotice(QStringLiteral("2 rounds cleared") + kKept, kAttention, Icon::Information);
    cont();
    const auto cleared = f.folder.bytes("JUNE.REC");
    tick(false, true, false);
    f.prompter.expectNotice("No rounds to add", kAttention);
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.folder.bytes("JUNE.REC"), cleared);
    EXPECT_EQ(gamesOnFile(), 3);
}

// No to adding the same rounds again adds nothing and goes on with the clear that is ticked.
TEST_F(ClearUpdateWindowTest, NoToAddingAgainStillClearsTheDay) {
    load(1);
    tick(false, true, false);
    f.prompter.expectNotice("Game 2 added for 2 players", kAttention, Icon::Information);
    cont();
    tick(true, true, false);
    expectQuestion(kSure, Answer::Yes);
    f.prompter.expect(QStringLiteral("The rounds of 2 players were already added to the season as Game 2 and "
                                     "have not been cleared. Add them again as Game 3?"),
                      kAttention, Buttons::YesNoCancel, Icon::Question, Answer::No);
    f.prompter.expectNotice(QStringLiteral("2 rounds cleared") + kKept, kAttention, Icon::Information);
    cont();
    EXPECT_TRUE(f.prompter.done());
    // The test above cancels at this question; No skips just the adding. Index 1 keeps its 90,
    // index 2 stays 0, and the round itself goes.
    EXPECT_EQ(gamesOnFile(), 2);
    EXPECT_EQ(onFile(1).GrossTotal, 0);
    EXPECT_EQ(onFile(1).SeasonGross[2], 0);
    EXPECT_EQ(onFile(1).SeasonGross[1], 90);
}

TEST_F(ClearUpdateWindowTest, TheMainWindowShowsNoStatisticsOfTheClearedRound) {
    MainWindow scor(f.ctx);
    scor.setLoadedMarker();
    load(0);
    tick(true, false, false);
    expectQuestion(kSure, Answer::Yes);
    f.prompter.expectNotice(QStringLiteral("2 rounds cleared") + kKept, kAttention, Icon::Information);
    cont();
    w->close();
    scor.show();
    scor.activateWindow();
    QApplication::processEvents();
    auto* list = f.child<QListWidget>(&scor, "List1");
    const auto found = list->findItems(QStringLiteral("PLAYER 1"), Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    emit list->itemClicked(found.front());
    QApplication::processEvents();
    // The name proves that the click reached the panel; without it the empty boxes below could
    // just mean that no player was shown.
    EXPECT_EQ(f.child<QLabel>(&scor, "SSPanel1_4")->text(), "PLAYER 1");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(f.child<QLineEdit>(&scor, QStringLiteral("text4_%1").arg(k))->text(), "") << k;
}

TEST_F(ClearUpdateWindowTest, AFailureIsToldInWords) {
    load(0);
    // JUNE.REC is still open from load(); pointing the path at a file that is not there is what
    // makes the read fail. The game count must then stay at 0.
    f.session.CompetitionPath = "GONE.REC";
    tick(false, true, false);
    f.prompter.expectNotice("The competition file could not be read. Nothing was changed.", kAttention);
    cont();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(gamesOnFile(), 0);
}

TEST_F(ClearUpdateWindowTest, ExitAndEscapeReturnToTheMainWindow) {
    MainWindow scor(f.ctx);
    load(0);
    f.child<QPushButton>(w, "SSCommand1")->click();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(scor.isVisible());
    // Exit has closed the first window, so Escape gets one of its own. The key goes to a check
    // box, so Escape has to work while a child of the window has the focus.
    w = new ClearUpdateWindow(f.ctx);
    f.windows.adopt(w);
    w->show();
    QTest::keyClick(box("Chk1"), Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
}

}  // namespace
}  // namespace parvane
