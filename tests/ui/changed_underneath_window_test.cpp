// The competition file deleted, replaced or cut short by another program while a window that
// writes it is open: the write is refused, the user is told what happened, nothing the
// program held is lost, what was typed stays in the boxes, and the window then shows the file
// as it is.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "app/window_factories.h"
#include "competition/competition_file_window.h"
#include "courses/course_rules.h"
#include "handicap/review_window.h"
#include "players/player_window.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::WindowFixture;

// Each of these three texts belongs to one way of disturbing the file: this one to deleteIt(), the
// next to replaceIt(), the last to cutShort(). In every test it is the notice expected after the
// window's own refusal, or alone where the window attaches a file.
const QString kDeleted = QStringLiteral(
    "LEAGUE.REC was deleted by another program while it was open here. The records this program "
    "held were written back, so nothing is lost; try again.");
const QString kReplaced = QStringLiteral(
    "LEAGUE.REC was replaced by another program while it was open here. The records this program "
    "held are kept in LEAGUE.REC.held; LEAGUE.REC is now the other file, and the program works on "
    "it as it is.");
const QString kChanged = QStringLiteral(
    "LEAGUE.REC was changed by another program while it was open here. The program now works on "
    "it as it is.");

// Two rounds follow from one number: player("BAKER", 80) has 80 as the newest round and 82 before
// it. GamesPlayed must agree with the slots filled here. Differentials and dates are the same for
// every player, so tests tell records apart by name and score.
PlayerRecord player(const char* name, int firstScore) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set(name);
    p.InPlay.set("Y");
    p.GroupNumber = 1;
    p.CourseNumber = 1;
    p.RoundScores[0] = static_cast<std::int16_t>(firstScore);
    p.RoundScores[1] = static_cast<std::int16_t>(firstScore + 2);
    p.RoundDifferentials[0] = 15.0f;
    p.RoundDifferentials[1] = 17.0f;
    p.RoundDates[0].set("06-10-26");
    p.RoundDates[1].set("06-17-26");
    p.GamesPlayed = 2;
    return p;
}

// LEAGUE.REC open with ADAMS, BAKER and CLARK on MAPLE (setting 1); OAK is setting 2.
class ChangedUnderneath : public ::testing::Test {
public:
    // The records go in before any window exists, so a window opened later starts from a complete
    // league. The order of the appends fixes the numbers the tests rely on: ADAMS is record 1,
    // BAKER 2, CLARK 3.
    void SetUp() override {
        registerWindows(f.windows);
        Session& s = f.session;
        for (const char* name : {"MAPLE", "OAK"}) {
            CourseRecord c = blankCourseRecord();
            c.CourseName.set(name);
            c.Slopes = {130, 130, 130};
            ASSERT_TRUE(s.coursesFile.append(c));
        }
        s.countCourses();
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "LEAGUE.REC";
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
        ASSERT_TRUE(s.competitionFile.append(player("ADAMS", 90)));
        ASSERT_TRUE(s.competitionFile.append(player("BAKER", 80)));
        ASSERT_TRUE(s.competitionFile.append(player("CLARK", 100)));
        s.countPlayers();
        // Taken last, once all three players are in: later comparisons are byte for byte, so an
        // append after this line would break them.
        held = f.folder.bytes("LEAGUE.REC");
    }

    // What another program does to the file.
    void deleteIt() { fs::remove(f.folder / "LEAGUE.REC"); }
    // One and a half records remain of three: ADAMS whole, BAKER cut in the middle, CLARK gone.
    // This alters the same file in place, whereas replaceIt() puts a different one under the name.
    void cutShort() { fs::resize_file(f.folder / "LEAGUE.REC", PlayerRecord::Length * 3 / 2); }
    // A file of its own renamed over the name: BAKER first, with other rounds, then ZED.
    void replaceIt() {
        {
            // The inner block ends this record file's life before its path is renamed below.
            RecordFile<PlayerRecord> other;
            ASSERT_TRUE(other.open(f.folder / "other.tmp"));
            ASSERT_TRUE(other.append(player("BAKER", 70)));
            ASSERT_TRUE(other.append(player("ZED", 60)));
        }
        // The rename takes the place of the existing LEAGUE.REC in one step, so the name never
        // stands for a half-written file. BAKER is now record 1 instead of 2, which shows whether
        // a window still trusts an old record number.
        fs::rename(f.folder / "other.tmp", f.folder / "LEAGUE.REC");
    }
    // Reads through a record file of its own, not the session's, so the answer is what lies on
    // disk and not what the program holds. Records count from 1. If the open or the read fails,
    // the test is marked failed but goes on with an unread record.
    PlayerRecord onFile(int n) {
        RecordFile<PlayerRecord> file;
        PlayerRecord p;
        EXPECT_TRUE(file.open(f.folder / "LEAGUE.REC") && file.read(n, p));
        return p;
    }
    // The click is delivered before this returns, and with it any message box the button raises.
    // Expected boxes must therefore be queued before the call and verified after it.
    void click(QWidget* w, const char* button) {
        QTest::mouseClick(f.child<QPushButton>(w, button), Qt::LeftButton);
    }

    WindowFixture f;
    // LEAGUE.REC as SetUp left it, which is also what the program holds when the file changes.
    // Both the written-back file and LEAGUE.REC.held are compared with it.
    std::vector<unsigned char> held;
};

// ---- the player window ----

class PlayerWindowUnderneath : public ChangedUnderneath {
protected:
    // Called by each test before it disturbs the file, so that the window has the original three
    // players. The pointers below are null until then.
    void open() {
        w = new PlayerWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        list = f.child<QListWidget>(w, "List1");
        name = f.child<QLineEdit>(w, "Text1");
        index = f.child<QLineEdit>(w, "Text2");
    }
    // Clicks the row as a user would instead of setting the selection. The match is on the start
    // of the text because a row may carry padding, which listed() trims. Exactly one row must
    // match; a failed assertion leaves only this helper, not the test.
    void pick(const QString& who) {
        const auto items = list->findItems(who, Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1) << who.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items[0]).center());
    }
    void retype(QLineEdit* box, const QString& text) {
        box->clear();
        WindowFixture::type(box, text);
    }
    QStringList listed() const {
        QStringList r;
        for (int i = 0; i < list->count(); ++i) r << list->item(i)->text().trimmed();
        return r;
    }
    // Two boxes in this order: the window's own refusal, then what happened to the file.
    void expectNotSaved(const QString& then) {
        f.prompter.expectNotice(QStringLiteral("Player Not Saved! Check the Competition File and Try Again"),
                                QStringLiteral("Attention"));
        f.prompter.expectNotice(then, QStringLiteral("Attention"));
    }

    PlayerWindow* w = nullptr;
    QListWidget* list = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* index = nullptr;
};

// The first Edit only restores the file, so it equals the held bytes and 12.5 is not in it yet.
// Record numbers are unchanged, so BAKER stays selected as record 2 and the second click needs no
// new pick or typing. CLARK is read back to show that the neighbouring record was left as it was.
TEST_F(PlayerWindowUnderneath, AnEditOfADeletedFileWritesItBackAndGoesInOnTheNextTry) {
    open();
    pick("BAKER");
    retype(index, "12.5");
    deleteIt();
    expectNotSaved(kDeleted);
    click(w, "command4");
    f.prompter.verify();
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), held);
    EXPECT_EQ(index->text(), "12.5");
    EXPECT_EQ(w->selectedRecord(), 2);

    click(w, "command4");
    EXPECT_FLOAT_EQ(onFile(2).HandicapIndex, 12.5f);
    EXPECT_EQ(onFile(3).PlayerName.trimmed(), "CLARK");
}

// An add needs no selected record, so the typed name alone carries over to the second try. The new
// file has two players, hence NEWMAN becomes record 3 there, although the sorted list shows the
// name second.
TEST_F(PlayerWindowUnderneath, AnAddToAReplacedFileKeepsTheHeldPlayersAndFollowsTheNewFile) {
    open();
    WindowFixture::type(name, "NEWMAN");
    replaceIt();
    const auto theirs = f.folder.bytes("LEAGUE.REC");
    expectNotSaved(kReplaced);
    click(w, "Command3");
    f.prompter.verify();
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC.held"), held);
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), theirs);
    EXPECT_EQ(listed(), (QStringList{"BAKER", "ZED"}));
    EXPECT_EQ(name->text(), "NEWMAN");

    click(w, "Command3");
    EXPECT_EQ(listed(), (QStringList{"BAKER", "NEWMAN", "ZED"}));  // the list sorts
    EXPECT_EQ(onFile(3).PlayerName.trimmed(), "NEWMAN");
}

TEST_F(PlayerWindowUnderneath, AnEditOfAPlayerCutOffTheFileIsToldAndNeedsANewPick) {
    open();
    pick("CLARK");
    retype(index, "3.0");
    cutShort();
    expectNotSaved(kChanged);
    click(w, "command4");
    f.prompter.verify();
    // Same size as after the cut: the refused edit neither wrote record 3 back nor trimmed the
    // half record.
    EXPECT_EQ(f.folder.size("LEAGUE.REC"), PlayerRecord::Length * 3 / 2);
    EXPECT_EQ(listed(), QStringList{"ADAMS"});
    EXPECT_EQ(index->text(), "3.0");
    // A second Edit must not put CLARK's figures over whoever record 3 becomes.
    EXPECT_EQ(w->selectedRecord(), 0);
}

TEST_F(PlayerWindowUnderneath, AnAddAfterTheFileWasCutShortIsToldAndTheListShowsTheFile) {
    open();
    cutShort();
    WindowFixture::type(name, "NEWMAN");
    // The file is not the one read: nothing goes into it until the window has followed it.
    expectNotSaved(kChanged);
    click(w, "Command3");
    f.prompter.verify();
    EXPECT_EQ(listed(), QStringList{"ADAMS"});
    EXPECT_EQ(f.folder.size("LEAGUE.REC"), PlayerRecord::Length * 3 / 2);
    // The half record left of BAKER does not count as a player, so this add lands in record 2.
    click(w, "Command3");
    EXPECT_EQ(listed(), (QStringList{"ADAMS", "NEWMAN"}));
    EXPECT_EQ(onFile(2).PlayerName.trimmed(), "NEWMAN");
}

TEST_F(PlayerWindowUnderneath, ADeletionFromAReplacedFileIsRefusedAndNothingIsLost) {
    open();
    pick("BAKER");
    replaceIt();
    const auto theirs = f.folder.bytes("LEAGUE.REC");
    // The question is built from what player() set: group 1, two games, and an index left at 0. It
    // is answered OK, so the refusal that follows comes from the file and not from the user.
    f.prompter.expect(
        QStringLiteral("Player and Games Will Be Purged! Delete BAKER (group 1, index 0) and 2 rounds "
                       "of history?"),
        QStringLiteral("Warning!"), Buttons::OkCancel, Icon::Critical, Answer::Ok);
    f.prompter.expectNotice(QStringLiteral("Player Not Deleted! The Competition File Is Unchanged"),
                            QStringLiteral("Attention"));
    f.prompter.expectNotice(kReplaced, QStringLiteral("Attention"));
    click(w, "command2");
    f.prompter.verify();
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), theirs);
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC.held"), held);
    // A refused deletion leaves no backup file behind either.
    EXPECT_FALSE(f.folder.exists("scores.bak"));
    EXPECT_EQ(listed(), (QStringList{"BAKER", "ZED"}));
}

// ---- the review window ----

class ReviewWindowUnderneath : public ChangedUnderneath {
protected:
    // Opened by name through the registry, which works because SetUp registered the windows; the
    // cast gives null if another kind of window comes back.
    void open() {
        w = qobject_cast<ReviewWindow*>(f.windows.open(win::hcpp));
        ASSERT_NE(w, nullptr);
        combo = f.child<QComboBox>(w, "Combo1");
        grid = f.child<QTableWidget>(w, "Grid1");
        box = f.child<QLineEdit>(w, "Text1_0");
    }
    // Rows count from 1 here and from 0 in the grid, hence the row - 1. The click on the round
    // comes last, since the grid shows the rounds of the player chosen first.
    void pickRound(const QString& who, int row) {
        const int i = combo->findText(who);
        ASSERT_GE(i, 0) << who.toStdString();
        combo->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand. The index is set first so that a handler reading the combo finds the new
        // player.
        emit combo->activated(i);
        const QRect r = grid->visualItemRect(grid->item(row - 1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Row 1 is RoundScores[0], so score(1) for BAKER reads 80 at the start.
    QString score(int row) { return grid->item(row - 1, 2)->text(); }
    QStringList players() {
        QStringList l;
        for (int i = 0; i < combo->count(); ++i) l << combo->itemText(i);
        return l;
    }
    void expectNotChanged(const QString& then) {
        f.prompter.expectNotice(
            QStringLiteral("Round Not Changed! The Competition File Could Not Be Written"),
            QStringLiteral("Attention"));
        f.prompter.expectNotice(then, QStringLiteral("Attention"));
    }

    ReviewWindow* w = nullptr;
    QComboBox* combo = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* box = nullptr;
};

TEST_F(ReviewWindowUnderneath, AnEditOfADeletedFileWritesItBackAndGoesInOnTheNextTry) {
    open();
    pickRound("BAKER", 1);
    box->setText("85");
    deleteIt();
    expectNotChanged(kDeleted);
    click(w, "SSCommand1");
    f.prompter.verify();
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), held);
    // The grid still shows the stored 80 while the box keeps the typed 85: the two may differ
    // until a write succeeds.
    EXPECT_EQ(score(1), "80");
    EXPECT_EQ(box->text(), "85");

    click(w, "SSCommand1");
    EXPECT_EQ(onFile(2).RoundScores[0], 85);
    EXPECT_EQ(score(1), "85");
}

TEST_F(ReviewWindowUnderneath, AnEditOfAReplacedFileShowsThePlayerAsTheNewFileHoldsThem) {
    open();
    pickRound("BAKER", 1);
    box->setText("85");
    replaceIt();
    const auto theirs = f.folder.bytes("LEAGUE.REC");
    expectNotChanged(kReplaced);
    click(w, "SSCommand1");
    f.prompter.verify();
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC.held"), held);
    EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), theirs);
    EXPECT_EQ(players(), (QStringList{"BAKER", "ZED"}));
    EXPECT_EQ(combo->currentText(), "BAKER");
    // BAKER was record 2 and is record 1 in the new file, so the window has found the player again
    // by name. The 70 below is that file's round, not the 80 shown before.
    EXPECT_EQ(w->selectedPlayer(), 1);
    EXPECT_EQ(score(1), "70");
    EXPECT_EQ(box->text(), "85");
    // The row may stand for another round now: Edit waits for a new pick.
    EXPECT_EQ(w->pickedRow(), 0);
}

TEST_F(ReviewWindowUnderneath, ARemovalOfARoundCutOffTheFileIsToldAndThePlayerLeavesTheList) {
    open();
    pickRound("CLARK", 1);
    // An empty box turns the same button from a change into a removal.
    box->clear();
    cutShort();
    f.prompter.expectNotice(QStringLiteral("Round Not Changed! The Competition File Could Not Be Written"),
                            QStringLiteral("Attention"));
    f.prompter.expectNotice(kChanged, QStringLiteral("Attention"));
    click(w, "SSCommand1");
    f.prompter.verify();
    EXPECT_EQ(f.folder.size("LEAGUE.REC"), PlayerRecord::Length * 3 / 2);
    EXPECT_EQ(players(), QStringList{"ADAMS"});
    // No record is left to follow CLARK to, so the selection drops to 0 and the grid is emptied.
    EXPECT_EQ(w->selectedPlayer(), 0);
    EXPECT_EQ(score(1), "");
}

// ---- the competition file window's attach ----

TEST_F(ChangedUnderneath, AttachingToAFileChangedSinceItWasClickedIsToldAndTriedAgain) {
    struct Case {
        const char* what;
        std::function<void(ChangedUnderneath&)> change;
        QString told;
        // Deleted gives 3, as the held records are written back; replaced gives 2, BAKER and ZED;
        // cut short gives 1, ADAMS.
        int playersAfter;
    };
    const Case cases[] = {
        {"deleted", [](ChangedUnderneath& t) { t.deleteIt(); }, kDeleted, 3},
        {"replaced", [](ChangedUnderneath& t) { t.replaceIt(); }, kReplaced, 2},
        {"cut short", [](ChangedUnderneath& t) { t.cutShort(); }, kChanged, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(f.folder / "LEAGUE.REC.held");
        fs::remove(f.folder / "LEAGUE.REC.course");  // the last case's attach tied it to OAK
        // Every case starts from the same three players on MAPLE. The case before left its own
        // file here, with its players moved to OAK.
        f.folder.write("fresh.tmp", held);
        fs::rename(f.folder / "fresh.tmp", f.folder / "LEAGUE.REC");

        auto* w = new CompetitionFileWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        // The file is clicked before it is changed below; that order is what the test is about.
        w->clickFile("LEAGUE.REC");
        auto* courses = f.child<QComboBox>(w, "Combo1");
        const int oak = courses->findText("OAK", Qt::MatchStartsWith);
        ASSERT_GE(oak, 0);
        courses->setCurrentIndex(oak);
        w->selectCourse(oak);

        c.change(*this);
        // After a deletion there is no file to compare with at this point, so that case is checked
        // against the held bytes instead.
        const auto changed = f.folder.bytes("LEAGUE.REC");
        f.prompter.expectNotice(c.told, QStringLiteral("Attention"));
        click(w, "Cmd3");
        f.prompter.verify();
        // Nothing is attached to a file the user has not seen yet; the choice stays.
        EXPECT_EQ(f.folder.bytes("LEAGUE.REC"), c.told == kDeleted ? held : changed);
        if (c.told == kReplaced) {
            EXPECT_EQ(f.folder.bytes("LEAGUE.REC.held"), held);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(f.child<QLabel>(w, "Panel3D1")->text(), "LEAGUE.REC");
        EXPECT_EQ(courses->currentIndex(), oak);

        // The file as it is now is on another setting: moving its players is asked first.
        const QString who = c.playersAfter == 1 ? QStringLiteral(" and its player")
                                                : QStringLiteral(" and its %1 players").arg(c.playersAfter);
        // With two players left the question reads "Move LEAGUE.REC and its 2 players to OAK?";
        // with one it says "and its player". The number comes from the file as it is now, not as
        // it was when clicked.
        f.prompter.expect("LEAGUE.REC is played on MAPLE. Move LEAGUE.REC" + who + " to OAK?", "Attention",
                          Buttons::YesNo, Icon::Question, Answer::Yes);
        click(w, "Cmd3");
        // Lets the window finish closing; its absence from the registry is the sign that the
        // attach went through.
        QApplication::processEvents();
        f.prompter.verify();
        EXPECT_EQ(f.windows.find(win::tfil), nullptr);
        ASSERT_EQ(f.session.countPlayers(), c.playersAfter);
        // OAK was appended second, so its number is 2. Each remaining player is read from disk to
        // show that the whole file moved.
        for (int n = 1; n <= c.playersAfter; ++n) EXPECT_EQ(onFile(n).CourseNumber, 2) << n;
    }
}

}  // namespace
}  // namespace parvane
