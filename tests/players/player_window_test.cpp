#include "players/player_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <filesystem>

#include "app/main_window.h"
#include "competition/substitutes.h"
#include "support/core/failing_file_ops.h"
#include "support/ui/window_fixture.h"
#include "ui/filtered_line_edit.h"
#include "ui/league_events.h"
#include "ui/qt_text.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

// The window on LEAGUE.REC, a course of total slope 130 numbered over the course.
class PlayerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session& s = f.session;
        CourseRecord c;
        c.CourseName.set("MAPLE");
        for (std::size_t i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
        c.Slopes = {130, 130, 130};
        ASSERT_TRUE(s.coursesFile.append(c));
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "LEAGUE.REC";
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
    }

    // Appends directly, without the window or addrecord, and is called before open() so that the
    // window finds the players on file. The group here is the stored number, which starts at 1. No
    // course handicap is worked out, so a test that expects one must store the player through the
    // window.
    void putPlayer(const std::string& name, float index, int group, bool inPlay) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        p.HandicapIndex = index;
        p.GroupNumber = static_cast<std::int16_t>(group);
        p.InPlay.set(inPlay ? "Y" : "N");
        ASSERT_TRUE(f.session.competitionFile.append(p));
    }

    // Looks up the controls anew, because the plain pointers of an earlier window are no longer
    // valid once that window is destroyed. The QPointer clears itself in that case, which is why
    // tests ask for window && window->isVisible() after a close.
    PlayerWindow* open() {
        auto* w = new PlayerWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        window = w;
        list = f.child<QListWidget>(w, "List1");
        name = f.child<FilteredLineEdit>(w, "Text1");
        index = f.child<FilteredLineEdit>(w, "Text2");
        group = f.child<QComboBox>(w, "Combo1");
        inPlay = f.child<QComboBox>(w, "Combo3");
        return w;
    }
    // The tests use Command3 to add, command4 to store an edit, command2 to delete and Command1 to
    // exit. Qt object names are case-sensitive, so the mixed spelling has to be kept.
    void click(const char* button) {
        QTest::mouseClick(f.child<QPushButton>(window, button), Qt::LeftButton);
    }
    // Lines are padded to 27 characters, so the name is matched as a prefix, and it must fit
    // exactly one line: BROWN would also match BROWNE. The click goes to the viewport because
    // visualItemRect gives viewport coordinates.
    void pick(const QString& who) {
        const auto items = list->findItems(who, Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1) << who.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
    // A pick fills the name box with the padded 27-character name, so the box is emptied before
    // anything new is typed.
    void retype(QLineEdit* box, const QString& text) {
        box->clear();
        f.type(box, text);
    }
    QStringList listed() const {
        QStringList r;
        for (int i = 0; i < list->count(); ++i) r << list->item(i)->text();
        return r;
    }
    PlayerRecord onFile(int n) {
        PlayerRecord p;
        EXPECT_TRUE(f.session.competitionFile.read(n, p));
        return p;
    }
    static QString padded(const QString& s) { return s.leftJustified(27, QLatin1Char(' ')); }

    test::WindowFixture f;
    QPointer<PlayerWindow> window;
    QListWidget* list = nullptr;
    FilteredLineEdit* name = nullptr;
    FilteredLineEdit* index = nullptr;
    QComboBox* group = nullptr;
    QComboBox* inPlay = nullptr;
};

TEST_F(PlayerWindowTest, ListsThePlayersAndShowsThePickedOne) {
    putPlayer("WHITE", 8.0f, 1, true);
    putPlayer("BAKER", 12.5f, 3, false);
    putPlayer("MOSS", 0.0f, 2, true);
    open();
    EXPECT_EQ(window->windowTitle(), "Add/Edit Player");
    EXPECT_EQ(listed(), (QStringList{padded("BAKER"), padded("MOSS"), padded("WHITE")}));
    EXPECT_EQ(group->currentText(), " 1");
    EXPECT_EQ(inPlay->currentText(), " Yes");
    EXPECT_FALSE(window->dirty());

    pick("BAKER");
    EXPECT_EQ(name->text(), "BAKER");  // without the padding, so a typed letter lands after it
    EXPECT_EQ(index->text(), "12.5");
    EXPECT_EQ(group->currentText(), " 3");
    EXPECT_EQ(inPlay->currentText(), " No ");
    EXPECT_EQ(window->selectedRecord(), 2);
    EXPECT_TRUE(window->editMode());
    EXPECT_FALSE(window->dirty());  // showing a player is no entry of the user's

    pick("MOSS");
    EXPECT_EQ(index->text(), "0");
    EXPECT_EQ(window->selectedRecord(), 3);
}

TEST_F(PlayerWindowTest, ASubstituteIsFlaggedBesideTheFileAndListedApart) {
    putPlayer("WHITE", 8.0f, 1, true);
    putPlayer("BAKER", 12.5f, 3, true);
    putPlayer("MOSS", 0.0f, 2, true);
    open();
    auto* substitute = f.child<QCheckBox>(window, "Substitute");
    // On its box: a click beyond the caption is no click of a check box.
    const auto tick = [substitute] {
        QTest::mouseClick(substitute, Qt::LeftButton, {}, QPoint(6, substitute->height() / 2));
    };
    pick("BAKER");
    EXPECT_FALSE(substitute->isChecked());
    tick();
    const auto file = f.session.resolve(f.session.CompetitionPath);
    EXPECT_TRUE(readSubstitutes(file).isSubstitute("BAKER"));
    EXPECT_EQ(listed(), (QStringList{padded("MOSS"), padded("WHITE"), "Substitutes", padded("BAKER")}));
    // The heading is no player; picking the others shows their own flag.
    EXPECT_FALSE(list->item(2)->flags() & Qt::ItemIsSelectable);
    pick("MOSS");
    EXPECT_FALSE(substitute->isChecked());
    // A renamed substitute stays one; the record layout never carries the flag.
    pick("BAKER");
    EXPECT_TRUE(substitute->isChecked());
    retype(name, "BAKERS");
    click("command4");
    EXPECT_TRUE(readSubstitutes(file).isSubstitute("BAKERS"));
    EXPECT_FALSE(readSubstitutes(file).isSubstitute("BAKER"));
    pick("BAKERS");
    tick();
    EXPECT_TRUE(readSubstitutes(file).flagged.empty());
    EXPECT_EQ(listed(), (QStringList{padded("BAKERS"), padded("MOSS"), padded("WHITE")}));
    // The season's choice is the file's, off until ticked.
    auto* season = f.child<QCheckBox>(window, "SeasonForMember");
    EXPECT_FALSE(season->isChecked());
    QTest::mouseClick(season, Qt::LeftButton, {}, QPoint(6, season->height() / 2));
    EXPECT_TRUE(readSubstitutes(file).countsForMember);
}

// The name typed in small letters is stored in capitals. On slope 130, 10.4 x 130 / 113 is 11.96,
// which rounds to course handicap 12. List position 2 shows group 3 and is stored as 3.
TEST_F(PlayerWindowTest, AddStoresTheTypedPlayerAndEmptiesTheBoxes) {
    f.session.settings.UsgaMethod.set("N");
    open();
    f.type(name, "smith j");
    f.type(index, "10.4");
    group->setCurrentIndex(2);
    inPlay->setCurrentIndex(1);
    click("Command3");
    EXPECT_EQ(listed(), QStringList{padded("SMITH J")});
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(index->text().isEmpty());
    EXPECT_EQ(group->currentText(), " 3");  // the lists keep their choice for the next player
    const PlayerRecord p = onFile(1);
    EXPECT_EQ(p.PlayerName.trimmed(), "SMITH J");
    EXPECT_EQ(p.CourseHandicap, 12);
    EXPECT_EQ(p.EscLimit, 3);  // RCGA, nine-hole table for a player without a round
    EXPECT_EQ(p.GroupNumber, 3);
    EXPECT_TRUE(p.InPlay.is('N'));

    // Nothing is asked on Exit once a player has been added.
    click("Command1");
    EXPECT_FALSE(window && window->isVisible());
}

// The new index gives 20 x 130 / 113 = 23.01, so 23. Group 2 is not touched by the test: it comes
// from the pick and must be written back. The renamed line stays the current one.
TEST_F(PlayerWindowTest, EditWritesOverThePickedPlayerAndRenamesItInTheList) {
    putPlayer("ADAMS", 5.0f, 1, true);
    putPlayer("BROWN", 9.0f, 2, true);
    open();
    pick("BROWN");
    retype(name, "BROWNE");
    retype(index, "20");
    click("command4");
    EXPECT_EQ(listed(), (QStringList{padded("ADAMS"), padded("BROWNE")}));
    EXPECT_EQ(list->currentItem()->text(), padded("BROWNE"));
    EXPECT_TRUE(name->text().isEmpty());
    const PlayerRecord p = onFile(2);
    EXPECT_EQ(p.PlayerName.trimmed(), "BROWNE");
    EXPECT_FLOAT_EQ(p.HandicapIndex, 20.0f);
    EXPECT_EQ(p.CourseHandicap, 23);
    EXPECT_EQ(p.GroupNumber, 2);
    EXPECT_EQ(onFile(1).PlayerName.trimmed(), "ADAMS");
}

TEST_F(PlayerWindowTest, DeleteAsksThenRewritesTheFileWithoutThePlayer) {
    putPlayer("ADAMS", 5.0f, 1, true);
    putPlayer("BROWN", 9.0f, 2, true);
    putPlayer("COOK", 3.0f, 1, true);
    const auto before = f.folder.bytes("LEAGUE.REC");
    open();

    pick("BROWN");
    f.prompter.expect(
        "Player and Games Will Be Purged! Delete BROWN (group 2, index 9) and no rounds of history?",
        "Warning!", Buttons::OkCancel, Icon::Critical, Answer::Cancel);
    click("command2");
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), before);
    EXPECT_EQ(list->count(), 3);

    pick("BROWN");
    f.prompter.expect(
        "Player and Games Will Be Purged! Delete BROWN (group 2, index 9) and no rounds of history?",
        "Warning!", Buttons::OkCancel, Icon::Critical, Answer::Ok);
    click("command2");
    EXPECT_EQ(listed(), (QStringList{padded("ADAMS"), padded("COOK")}));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(window->selectedRecord(), 0);
    EXPECT_FALSE(window->editMode());
    EXPECT_EQ(onFile(2).PlayerName.trimmed(), "COOK");
    EXPECT_EQ(f.folder.bytes("scores.bak"), before);

    // With nothing picked, Delete asks nothing and deletes nothing.
    click("command2");
    EXPECT_EQ(f.session.competitionFile.count(), 2);
}

TEST_F(PlayerWindowTest, ADeletionThatCannotStartIsTold) {
    putPlayer("ADAMS", 5.0f, 1, true);
    putPlayer("BROWN", 9.0f, 2, true);
    std::filesystem::create_directories(f.folder / "scores.bak" / "keep");
    open();
    pick("BROWN");
    f.prompter.expect(
        "Player and Games Will Be Purged! Delete BROWN (group 2, index 9) and no rounds of history?",
        "Warning!", Buttons::OkCancel, Icon::Critical, Answer::Ok);
    f.prompter.expectNotice("Player Not Deleted! The Competition File Is Unchanged", "Attention");
    click("command2");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(f.session.competitionFile.count(), 2);
}

TEST_F(PlayerWindowTest, ADeletionOnAFullDiskIsRefusedAndEveryPlayerStays) {
    putPlayer("ADAMS", 5.0f, 1, true);
    putPlayer("BROWN", 9.0f, 2, true);
    const auto before = f.folder.bytes("LEAGUE.REC");
    open();
    pick("BROWN");
    f.prompter.expect(
        "Player and Games Will Be Purged! Delete BROWN (group 2, index 9) and no rounds of history?",
        "Warning!", Buttons::OkCancel, Icon::Critical, Answer::Ok);
    f.prompter.expectNotice("Player Not Deleted! The Competition File Is Unchanged", "Attention");
    {
        fileops::FaultScope full(f.files, fileops::Fault::diskFullFrom(1));
        click("command2");
    }
    EXPECT_EQ(listed(), (QStringList{padded("ADAMS"), padded("BROWN")}));
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), before);
    EXPECT_FALSE(f.folder.exists("scores.bak"));
    // The open file still takes the next player.
    f.type(name, "COOK");
    click("Command3");
    EXPECT_EQ(f.session.competitionFile.count(), 3);
}

// A scores.bak left by a deletion that stopped part way (an earlier version of the program
// left the file partial) is the only copy of some players: it is offered back, never replaced.
TEST_F(PlayerWindowTest, AScoresBakHoldingMissingPlayersIsOfferedBackNotOverwritten) {
    for (const char* n : {"ADAMS", "BROWN", "COOK", "DAVIS"}) putPlayer(n, 5.0f, 1, true);
    const auto full = f.folder.bytes("LEAGUE.REC");
    std::filesystem::copy_file(f.folder / "LEAGUE.REC", f.folder / "scores.bak");
    // What the old deletion of BROWN left: ADAMS and COOK copied, DAVIS never reached.
    std::vector<PlayerRecord> partial(2);
    ASSERT_TRUE(f.session.competitionFile.read(1, partial[0]));
    ASSERT_TRUE(f.session.competitionFile.read(3, partial[1]));
    ASSERT_TRUE(f.session.competitionFile.replaceAll(partial));
    open();
    pick("COOK");
    f.prompter.expect(
        "Player and Games Will Be Purged! Delete COOK (group 1, index 5) and no rounds of history?",
        "Warning!", Buttons::OkCancel, Icon::Critical, Answer::Ok);
    f.prompter.expect(
        "Player Not Deleted! scores.bak Holds Players Missing From This File. Restore Them From "
        "scores.bak?",
        "Attention", Buttons::YesNo, Icon::Question, Answer::Yes);
    click("command2");
    EXPECT_EQ(f.folder.bytes("scores.bak"), full);
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), full);
    EXPECT_EQ(list->count(), 4);
}

TEST_F(PlayerWindowTest, TheThirteenthPlayerIsRefusedWithANoticeAndStaysTyped) {
    for (int i = 0; i < 12; ++i) putPlayer("P" + std::to_string(i + 10), 1.0f, 1, true);
    open();
    f.type(name, "LUCKY");
    f.type(index, "4.2");
    f.prompter.expectNotice("Maximum Players Reached", "Attention");
    click("Command3");
    EXPECT_EQ(list->count(), 12);
    EXPECT_EQ(f.session.competitionFile.count(), 12);
    // What was typed stays, for after a player is deleted.
    EXPECT_EQ(name->text(), "LUCKY");
    EXPECT_EQ(index->text(), "4.2");
}

// Opening the window picks nobody: a name typed at once is a new player, and Exit asks
// nothing when nothing was typed, even after a player was looked at.
TEST_F(PlayerWindowTest, OpeningPicksNobodyAndANameTypedAtOnceIsANewPlayer) {
    putPlayer("ADAMS", 7.0f, 1, true);
    putPlayer("BAKER", 9.0f, 2, true);
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(window->selectedRecord(), 0);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(name->text().isEmpty());
    QTest::keyClicks(QApplication::focusWidget(), "zed");
    f.type(index, "12.3");
    click("Command3");
    EXPECT_EQ(f.session.competitionFile.count(), 3);
    EXPECT_EQ(onFile(3).PlayerName.trimmed(), "ZED");
    EXPECT_FLOAT_EQ(onFile(3).HandicapIndex, 12.3f);
    EXPECT_EQ(onFile(1).PlayerName.trimmed(), "ADAMS");

    open();
    pick("BAKER");
    click("Command1");  // nothing typed: no "Save Entries?"
    EXPECT_FALSE(window && window->isVisible());
}

// The arrow keys pick as a click does, the first Down the first line; a name typed after a
// click into the box goes after the name, not into its padding.
TEST_F(PlayerWindowTest, TheArrowKeysPickAndTypingFollowsThePickedName) {
    putPlayer("ADAMS", 7.0f, 1, true);
    putPlayer("BAKER", 9.0f, 2, true);
    open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(window->selectedRecord(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(window->selectedRecord(), 2);
    EXPECT_EQ(index->text(), "9");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(window->selectedRecord(), 1);

    QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 4, name->height() / 2));
    QTest::keyClicks(name, " j");
    EXPECT_EQ(name->text(), "ADAMS J");
    EXPECT_TRUE(window->dirty());
    click("command4");
    EXPECT_EQ(onFile(1).PlayerName.trimmed(), "ADAMS J");
    EXPECT_FLOAT_EQ(onFile(1).HandicapIndex, 7.0f);
}

// Two players of one name are two lines, each its own record: the one picked is the one
// shown, edited and deleted, and adding the name a third time is asked first.
TEST_F(PlayerWindowTest, TwoPlayersOfOneNameAreEachTheirOwnRecord) {
    putPlayer("ADAMS", 5.0f, 1, true);  // the real one, with his history
    {
        PlayerRecord p;
        ASSERT_TRUE(f.session.competitionFile.read(1, p));
        p.RoundScores[0] = 88;
        p.RoundScores[1] = 91;
        ASSERT_TRUE(f.session.competitionFile.write(1, p));
    }
    putPlayer("BAKER", 9.0f, 2, true);
    putPlayer("ADAMS", 20.0f, 3, true);  // stored by mistake
    open();
    QListWidgetItem* mistake = nullptr;
    for (int r = 0; r < list->count(); ++r) {
        QListWidgetItem* item = list->item(r);
        if (!item->text().startsWith("ADAMS")) continue;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        if (index->text() == "20") mistake = item;
    }
    ASSERT_NE(mistake, nullptr);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(mistake).center());
    EXPECT_EQ(window->selectedRecord(), 3);
    EXPECT_EQ(group->currentText(), " 3");

    // Add with the picked name in the box: asked, Enter answering No.
    const QString again = "ADAMS Is Already in This File. Add Another Player of That Name?";
    f.prompter.expect(again, "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    click("Command3");
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);
    EXPECT_EQ(f.session.competitionFile.count(), 3);
    EXPECT_EQ(name->text(), "ADAMS");

    f.prompter.expect(
        "Player and Games Will Be Purged! Delete ADAMS (group 3, index 20) and no rounds of history?",
        "Warning!", Buttons::OkCancel, Icon::Critical, Answer::Ok);
    click("command2");
    EXPECT_EQ(f.prompter.shown().back().def, DefaultButton::Negative);
    ASSERT_EQ(f.session.competitionFile.count(), 2);
    EXPECT_FLOAT_EQ(onFile(1).HandicapIndex, 5.0f);
    EXPECT_EQ(onFile(1).RoundScores[1], 91);
    EXPECT_EQ(onFile(2).PlayerName.trimmed(), "BAKER");

    f.type(name, "adams");
    f.prompter.expect(again, "Attention", Buttons::YesNo, Icon::Question, Answer::Yes);
    click("Command3");
    EXPECT_EQ(f.session.competitionFile.count(), 3);
}

// The name box takes what the record keeps, and says when it is full.
TEST_F(PlayerWindowTest, TheNameBoxTakesTheStoredWidth) {
    open();
    f.type(name, QString(30, QLatin1Char('m')));
    EXPECT_EQ(name->text(), QString(27, QLatin1Char('M')));
    EXPECT_EQ(f.prompter.beeps(), 3);
}

TEST_F(PlayerWindowTest, AFailedWriteIsToldAndTheEntriesStay) {
    putPlayer("ADAMS", 5.0f, 1, true);
    open();
    f.session.competitionFile.close();
    f.type(name, "NEWMAN");
    f.type(index, "7.5");
    f.prompter.expectNotice("Player Not Saved! Check the Competition File and Try Again", "Attention");
    click("Command3");
    EXPECT_EQ(name->text(), "NEWMAN");
    EXPECT_EQ(index->text(), "7.5");
    EXPECT_EQ(list->count(), 1);

    // Exit offers to store them again and stays open while that still fails.
    f.prompter.expect("Save the entries for NEWMAN?", "Save Entries?", Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    f.prompter.expectNotice("Player Not Saved! Check the Competition File and Try Again", "Attention");
    click("Command1");
    EXPECT_TRUE(window && window->isVisible());
    EXPECT_EQ(name->text(), "NEWMAN");
}

TEST_F(PlayerWindowTest, ExitOffersToStoreWhatWasTypedAndEscapeDoesNot) {
    putPlayer("ADAMS", 5.0f, 1, true);
    open();
    pick("ADAMS");
    retype(index, "15");
    f.prompter.expect("Save the entries for ADAMS?", "Save Entries?", Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    click("Command1");
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(onFile(1).CourseHandicap, 17);  // stored as an edit, not added
    EXPECT_EQ(f.session.competitionFile.count(), 1);

    open();
    f.type(name, "TYPED");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(f.session.competitionFile.count(), 1);
}

TEST_F(PlayerWindowTest, TipsFollowTheMouseWhenSwitchedOn) {
    // Set before open(), because the tip timer is expected to be running as soon as the window is
    // up.
    f.session.settings.ShowHelpTips.set("Y");
    open();
    TipBar* tips = window->tipBar();
    EXPECT_TRUE(tips->timer().isActive());
    // Enter events are sent by hand and tick() is called directly, so the test depends neither on
    // the real mouse nor on waiting for the timer. Entering the window itself, outside any
    // control, clears the tip and stops the timer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(list, &enter);
    tips->tick();
    EXPECT_EQ(tips->text(), " Player listing. Click name to select for editing");
    QApplication::sendEvent(f.child<QWidget>(window, "Label3"), &enter);
    tips->tick();
    EXPECT_EQ(tips->text(), " Create 2,3,4-somes by selecting the same number for players in a group ");
    QApplication::sendEvent(window.data(), &enter);
    EXPECT_TRUE(tips->text().isEmpty());
    EXPECT_FALSE(tips->timer().isActive());
}

TEST_F(PlayerWindowTest, PlayersAddedShowInTheMainWindowOnReturn) {
    f.windows.setFactory(win::jadd, [](AppContext& ctx) -> QWidget* { return new PlayerWindow(ctx); });
    MainWindow scor(f.ctx);
    scor.startUp();
    scor.show();
    scor.setLoadedMarker();
    scor.runCommand(MainWindow::Command::AddEditPlayers);
    window = f.windows.findAs<PlayerWindow>(win::jadd);
    ASSERT_NE(window, nullptr);
    name = f.child<FilteredLineEdit>(window, "Text1");
    f.type(name, "HOLLOWAY");
    click("Command3");
    click("Command1");
    auto* mainList = f.child<QListWidget>(&scor, "List1");
    ASSERT_EQ(mainList->count(), 1);
    EXPECT_TRUE(mainList->item(0)->text().startsWith("HOLLOWAY "));
    EXPECT_EQ(Session::recordNumberOfLine(toCp1252(mainList->item(0)->text())), 1);
}

// Another window's change of the file: the list shows it at once, the picked player stays
// picked while his record still holds him, and the boxes keep what was typed.
TEST_F(PlayerWindowTest, FollowsAChangeOfTheLeagueKeepingWhatIsTyped) {
    putPlayer("ADAMS", 10.0f, 1, true);
    putPlayer("BAKER", 12.0f, 2, true);
    open();
    pick("BAKER");
    retype(index, "14.5");
    PlayerRecord carl = onFile(1);
    carl.PlayerName.set("CARLSON");
    ASSERT_TRUE(f.session.competitionFile.write(1, carl));
    f.ctx.leagueChanged();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->findItems("CARLSON ", Qt::MatchStartsWith).size(), 1);
    EXPECT_TRUE(list->findItems("ADAMS ", Qt::MatchStartsWith).isEmpty());
    EXPECT_EQ(index->text(), "14.5");
    EXPECT_EQ(window->selectedRecord(), 2);

    // BAKER's record now holds someone else: the edit waits for a new pick.
    PlayerRecord dora = onFile(2);
    dora.PlayerName.set("DORA");
    ASSERT_TRUE(f.session.competitionFile.write(2, dora));
    f.ctx.leagueChanged();
    EXPECT_EQ(window->selectedRecord(), 0);
    EXPECT_EQ(name->text(), "BAKER");
    // The window's own change is shown by the window itself and announced once.
    int heard = 0;
    QObject::connect(f.ctx.league.get(), &LeagueEvents::leagueChanged, window, [&] { ++heard; });
    pick("CARLSON");
    retype(name, "CARLSEN");
    click("command4");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(onFile(1).PlayerName.trimmed(), "CARLSEN");
}

}  // namespace
}  // namespace parvane
