// A second copy of the program on a league folder only reads it: each command that would write
// says in words why it cannot, before anything is asked, and the folder is as it was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "courses/course_import_action.h"
#include "players/player_import_action.h"
#include "support/fault_walk.h"
#include "support/ui/review_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// JUNE.REC of two players on one course setting, ADAMS with a round and a history, opened in
// the main window of a copy that came second to the folder.
class SecondCopy {
public:
    // The league is fully written first, then the folder is locked, then the snapshot is taken,
    // and the window comes last. Any of the set-up writes made after the snapshot would look like
    // a write by the refused command. EXPECT is used since the ASSERT macros cannot be used in a
    // constructor.
    SecondCopy() {
        registerWindows(f.windows);
        CourseRecord c;
        c.CourseName.set("OAK HILLS");
        c.Pars.fill(4);
        c.TotalPar = 72;
        for (std::size_t i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
        c.Ratings = {35.6f, 35.6f, 71.2f};
        c.Slopes = {125, 125, 125};
        EXPECT_TRUE(f.session.coursesFile.append(c));
        f.session.countCourses();
        f.session.CurrentCourseNumber = 1;
        EXPECT_TRUE(f.session.openCompetition("JUNE.REC"));
        f.session.CompetitionPath = "JUNE.REC";
        // The order fixes the record numbers: ADAMS is record 1 and BAKER record 2, and the
        // take-over test reads BAKER back by that number.
        for (const char* name : {"ADAMS", "BAKER"}) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set(name);
            p.InPlay.set("Y");
            p.GroupNumber = 1;
            p.CourseNumber = 1;
            p.CourseHandicap = 10;
            // ADAMS's figures agree with each other: 18 fives make 90, less a course handicap of
            // 10 gives 80, and (90 - 71.2) x 113 / 125 = 16.995 rounds to the differential 17.0.
            // BAKER keeps a blank round, so a score typed for him is a new one.
            if (p.PlayerName.trimmed() == "ADAMS") {
                p.HoleScores.fill(5);
                p.GrossTotal = 90;
                p.NetTotal = 80;
                p.RoundScores[0] = 90;
                p.RoundDifferentials[0] = 17.0f;
                p.RoundDates[0].set("06-10-26");
                p.GamesPlayed = 1;
            }
            EXPECT_TRUE(f.session.competitionFile.append(p));
        }
        f.session.countPlayers();
        // Both sessions stand on the same folder, so the order of these two calls decides which is
        // the reader. Swapped, the session under test would hold the folder and the commands would
        // have no reason to refuse.
        EXPECT_EQ(first->lockFolder(), LeagueLock::State::Held);
        EXPECT_EQ(f.session.lockFolder(), LeagueLock::State::HeldElsewhere);
        // Taken before the main window exists, so a write made while it is built or shown counts
        // as a change too.
        before = test::snapshot(f.folder.path());
        scor = std::make_unique<MainWindow>(f.ctx);
        scor->setLoadedMarker();
        scor->show();
    }

    // Looks among the windows already open and does not open one. If the window is missing, the
    // test fails with its name and the result is null.
    template <class W = QWidget>
    W* in(const QString& window, const QString& name) {
        QWidget* w = f.windows.find(window);
        EXPECT_NE(w, nullptr) << window.toStdString();
        return w ? f.child<W>(w, name) : nullptr;
    }
    QWidget* open(const QString& window) { return f.windows.open(window); }
    void click(const QString& window, const QString& button) { in<QPushButton>(window, button)->click(); }
    void clickIn(QWidget* w, const QString& button) { f.child<QPushButton>(w, button)->click(); }
    // The start of the name must match exactly one line, otherwise the click could land on another
    // player. The click goes to the viewport because visualItemRect gives viewport coordinates.
    // The ASSERT leaves only this helper, so the caller runs on after a failure.
    void pickLine(QListWidget* list, const QString& who) {
        const auto found = list->findItems(who, Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1) << who.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    }
    void pickInMain(const QString& who) { pickLine(f.child<QListWidget>(scor.get(), "List1"), who); }

    // The order of the members matters: first is initialized from f.folder and scor is built on
    // f.ctx, so f must be declared before both. Destruction runs the other way, and the main
    // window goes before the sessions.
    WindowFixture f;
    // The copy that came first, with a session of its own. Resetting this pointer stands for
    // closing that copy.
    std::unique_ptr<Session> first = std::make_unique<Session>(f.folder.path());
    test::FolderState before;
    std::unique_ptr<MainWindow> scor;
};

// One row of the table. The name becomes the suffix of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct Command {
    const char* name;
    const char* what;  // how the refusal names the command
    std::function<void(SecondCopy&)> run;
};

class ReadOnlyCommand : public ::testing::TestWithParam<Command> {};

// The wording comes from the session's own refusedCommandMessage, so what is checked here is that
// the command gives its right name, asks nothing else and leaves the folder unchanged.
TEST_P(ReadOnlyCommand, SaysWhyItCannotAndWritesNothing) {
    SecondCopy l;
    const Command& c = GetParam();
    l.f.prompter.expectNotice(QString::fromStdString(l.f.session.refusedCommandMessage(c.what)),
                              QStringLiteral("Attention"));
    c.run(l);
    l.f.prompter.verify();
    EXPECT_EQ(l.f.prompter.beeps(), 0);
    // Closing could write as well, so the windows, the pending events and the session's files are
    // all finished with before the folder is compared.
    l.f.windows.closeAll();
    QApplication::processEvents();
    l.f.session.closeAll();
    EXPECT_EQ(test::snapshot(l.f.folder.path()), l.before);
}

const Command kCommands[] = {
    {"SaveRound", "Saving a round",
     [](SecondCopy& l) {
         // BAKER has no round on file, so the typed 85 is all there is to save. The Tab leaves the
         // box as a user would before pressing Save.
         l.pickInMain("BAKER");
         auto* total = l.f.child<QLineEdit>(l.scor.get(), "text3");
         total->setFocus();
         QTest::keyClicks(total, "85");
         QTest::keyClick(total, Qt::Key_Tab);
         l.f.child<QPushButton>(l.scor.get(), "cmd3")->click();
         EXPECT_EQ(total->text(), "85") << "the round stays typed";
     }},
    {"ClearScore", "Clearing the score of the loaded player",
     [](SecondCopy& l) {
         // ADAMS is the one with a score to clear. Only the refusal is expected, so a "Clear
         // Score?" question coming up first would fail the test.
         l.pickInMain("ADAMS");
         l.f.child<QPushButton>(l.scor.get(), "cmd2")->click();
     }},
    {"AddPlayer", "Adding a player",
     [](SecondCopy& l) {
         QWidget* w = l.open(win::jadd);
         auto* name = l.f.child<QLineEdit>(w, "Text1");
         name->setFocus();
         QTest::keyClicks(name, "COOK");
         l.clickIn(w, "Command3");
         EXPECT_EQ(name->text(), "COOK") << "the name stays typed";
     }},
    {"EditPlayer", "Saving the changes of a player",
     [](SecondCopy& l) {
         QWidget* w = l.open(win::jadd);
         l.pickLine(l.f.child<QListWidget>(w, "List1"), "BAKER");
         auto* index = l.f.child<QLineEdit>(w, "Text2");
         index->setFocus();
         index->clear();
         QTest::keyClicks(index, "12.5");
         l.clickIn(w, "command4");
     }},
    {"DeletePlayer", "Deleting a player",
     [](SecondCopy& l) {
         QWidget* w = l.open(win::jadd);
         // No confirmation is expected here either: the refusal has to come before any question
         // about deleting.
         l.pickLine(l.f.child<QListWidget>(w, "List1"), "BAKER");
         l.clickIn(w, "command2");
     }},
    {"ImportPlayers", "Importing players",
     [](SecondCopy& l) { EXPECT_FALSE(importPlayers(l.f.ctx, nullptr)); }},
    {"ImportCourse", "Importing a course setting",
     [](SecondCopy& l) { EXPECT_FALSE(importCourseSetting(l.f.ctx, nullptr)); }},
    {"SaveCourse", "Saving a course setting",
     [](SecondCopy& l) {
         QWidget* w = l.open(win::tcrs);
         auto* name = l.f.child<QLineEdit>(w, "Text4");
         name->setFocus();
         QTest::keyClicks(name, "ELM");
         l.clickIn(w, "cmd5");
     }},
    {"DeleteCourse", "Deleting a course setting",
     [](SecondCopy& l) {
         QWidget* w = l.open(win::tcrs);
         auto* list = l.f.child<QComboBox>(w, "Combo1");
         list->setCurrentIndex(0);
         // Qt emits activated only when the user makes the choice, not for setCurrentIndex, so the
         // signal is sent by hand to let the window react as to a real pick.
         emit list->activated(0);
         l.clickIn(w, "cmd3");
     }},
    {"ReviewEdit", "Changing or removing a stored round",
     [](SecondCopy& l) {
         ReviewWindow* w = test::openReview(l.f);
         // ADAMS is needed here, as BAKER has no stored round to change.
         test::pickReviewPlayer(l.f, w, "ADAMS");
         auto* grid = l.f.child<QTableWidget>(w, "Grid1");
         QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, 1)).center());
         l.f.child<QLineEdit>(w, "Text1_0")->setText("88");
         l.clickIn(w, "SSCommand1");
     }},
    {"DeleteCompetitionFile", "Deleting JUNE.REC",
     [](SecondCopy& l) {
         QWidget* w = l.open(win::tfil);
         l.clickIn(w, "Cmd2");
         // A refused deletion must also leave the session on the same competition, not just the
         // file in the folder.
         EXPECT_EQ(l.f.session.CompetitionPath, "JUNE.REC");
     }},
};

// Once the copy that held the folder has closed, a command that writes offers to take the
// folder over instead of refusing until the program is started again; taken over, the
// command goes on and the round is stored.
TEST(ReadOnlyCommands, AFolderWhoseHolderHasGoneIsOfferedAndTakenOver) {
    SecondCopy l;
    // Destroying the first session lets go of the folder, while the session under test still
    // stands as the reader it became in the constructor.
    l.first.reset();
    l.f.prompter.expect(
        "The copy of Parvane that had this league folder open has closed. Take the folder over, so that "
        "this copy can change its files?",
        "Attention", Buttons::YesNo, Icon::Question, Answer::Yes);
    l.pickInMain("BAKER");
    auto* total = l.f.child<QLineEdit>(l.scor.get(), "text3");
    total->setFocus();
    QTest::keyClicks(total, "85");
    QTest::keyClick(total, Qt::Key_Tab);
    l.f.child<QPushButton>(l.scor.get(), "cmd3")->click();
    l.f.prompter.verify();
    EXPECT_FALSE(l.f.session.readOnly());
    // Read through a record file of its own, so the check sees what reached the disk and not what
    // the session holds in memory.
    RecordFile<PlayerRecord> file;
    PlayerRecord baker;
    ASSERT_TRUE(file.open(l.f.folder / "JUNE.REC"));
    ASSERT_TRUE(file.read(2, baker));
    // Exactly 85, since a total typed without hole scores carries no countback fraction.
    EXPECT_EQ(baker.GrossTotal, 85);
}

INSTANTIATE_TEST_SUITE_P(EveryWritingCommand, ReadOnlyCommand, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// Default Settings open for viewing, and say first that nothing changed there is kept.
TEST(ReadOnlyCommands, DefaultSettingsSayFirstThatTheyCannotBeChanged) {
    SecondCopy l;
    // Set after SecondCopy has registered the real windows, so this plain widget takes the place
    // of the real settings window. The test then covers just the notice and the opening.
    l.f.windows.setFactory(win::dflt, [](AppContext&) {
        auto* w = new QWidget;
        w->setObjectName(win::dflt);
        return w;
    });
    l.f.prompter.expectNotice(
        QString::fromStdString(l.f.session.refusedCommandMessage("Changing the default settings")) +
            QStringLiteral(" The window shows them for viewing."),
        QStringLiteral("Attention"));
    l.scor->runCommand(MainWindow::Command::DefaultSettings);
    l.f.prompter.verify();
    // Unlike the refused commands in the table, this one goes on after its notice and opens the
    // window.
    EXPECT_NE(l.f.windows.find(win::dflt), nullptr);
}

// In the window itself: Save says why nothing is stored, Exit with nothing typed closes
// without a question, and Exit after typing asks before the typing goes; nothing is written.
TEST(ReadOnlyCommands, DefaultSettingsSaveNothingAndAskOnlyWhenSomethingWasTyped) {
    SecondCopy l;
    const QString why =
        QString::fromStdString(l.f.session.refusedCommandMessage("Changing the default settings"));
    const QString attention = QStringLiteral("Attention");
    l.f.prompter.expectNotice(why + QStringLiteral(" The window shows them for viewing."), attention);
    l.scor->runCommand(MainWindow::Command::DefaultSettings);
    l.f.prompter.verify();
    ASSERT_NE(l.f.windows.find(win::dflt), nullptr);

    // Save gives the bare reason, without the sentence about viewing that was added on opening.
    l.f.prompter.expectNotice(why, attention);
    l.in<QPushButton>(win::dflt, "cmd1")->click();
    l.f.prompter.verify();
    // No prompt is queued for this Exit, so a question asked here would fail the test.
    l.in<QPushButton>(win::dflt, "SSCommand1")->click();
    QApplication::processEvents();
    EXPECT_TRUE(l.f.prompter.done());
    EXPECT_EQ(l.f.windows.find(win::dflt), nullptr);

    l.f.prompter.expectNotice(why + QStringLiteral(" The window shows them for viewing."), attention);
    l.scor->runCommand(MainWindow::Command::DefaultSettings);
    l.f.prompter.verify();
    // A spin box reports a change only when the value differs, so 9 must not be the number of
    // groups already shown.
    l.in<QSpinBox>(win::dflt, "Groups")->setValue(9);
    const QString ask = why + QStringLiteral(" Close without saving? What was typed here will not be kept.");
    // Answering No must keep the window and what was typed, which is why the next Exit is expected
    // to ask the same question again before Yes closes it.
    l.f.prompter.expect(ask, attention, Buttons::YesNo, Icon::Question, Answer::No);
    l.in<QPushButton>(win::dflt, "SSCommand1")->click();
    QApplication::processEvents();
    EXPECT_NE(l.f.windows.find(win::dflt), nullptr);
    l.f.prompter.expect(ask, attention, Buttons::YesNo, Icon::Question, Answer::Yes);
    l.in<QPushButton>(win::dflt, "SSCommand1")->click();
    QApplication::processEvents();
    EXPECT_TRUE(l.f.prompter.done());
    EXPECT_EQ(l.f.windows.find(win::dflt), nullptr);
    EXPECT_EQ(test::snapshot(l.f.folder.path()), l.before);
}

}  // namespace
}  // namespace parvane
