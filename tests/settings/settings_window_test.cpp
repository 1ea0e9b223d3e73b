/*
 * Drives the settings window through its own controls and checks what reaches Settings.fpl, the
 * session's copy of the settings and League.txt. A typical test puts a record in place with
 * store(), opens the window, changes controls found by object name, then saves with the button or
 * by closing. stored() reads the file back, so screen, memory and disk can be compared separately.
 * The record must be in place before open(), and a message must be announced to the prompter
 * before the action that raises it.
 */
#include "settings/settings_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "support/ui/window_fixture.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// Googletest builds a new fixture for each test, so the session, the prompter and the open windows
// start afresh and no test depends on what another one saved.
class SettingsWindowTest : public ::testing::Test {
protected:
    // Registration has to come before open(), which asks for the window by its id. The member f is
    // declared last but is already constructed when this body runs.
    SettingsWindowTest() { registerWindows(f.windows); }

    // Sets the session's copy and writes it out, so memory and file agree before a window opens. A
    // later difference between them then comes from the window.
    void store(const SettingsRecord& s) {
        f.session.settings = s;
        EXPECT_TRUE(f.session.writeSettings());
    }
    // Reads record 1 from the file and not from the session, so a save that changed memory alone
    // would be noticed. A failed read marks the test as failed but still returns a record.
    SettingsRecord stored() {
        SettingsRecord s;
        EXPECT_TRUE(f.session.settingsFile.read(1, s));
        return s;
    }
    // The cast gives null when nothing opened or the window is of another class. EXPECT_NE reports
    // that without stopping the test, so the caller would go on with the null pointer.
    SettingsWindow* open() {
        auto* w = qobject_cast<SettingsWindow*>(f.windows.open(win::dflt));
        EXPECT_NE(w, nullptr);
        return w;
    }
    QLineEdit* box(SettingsWindow* w, const QString& name) { return f.child<QLineEdit>(w, name); }
    QCheckBox* check(SettingsWindow* w, const char* name) { return f.child<QCheckBox>(w, name); }
    QRadioButton* radio(SettingsWindow* w, const char* name) { return f.child<QRadioButton>(w, name); }
    // Pending events are run first, so that anything the closing left queued is dealt with before
    // the window is looked up.
    bool isOpen() {
        QApplication::processEvents();
        return f.windows.find(win::dflt) != nullptr;
    }

    WindowFixture f;
};

TEST_F(SettingsWindowTest, LoadShowsTheStoredSettings) {
    SettingsRecord s = f.session.settings;
    s.CalculateHandicaps.set("Y");
    s.UsgaMethod.set("N");
    s.AllowStatistics.set("N");
    s.ShowHelpTips.set("Y");
    // A stored zero shows as the position's usual points, except in the first box, which stays
    // blank: these figures read as blank, 1, 2, 8, 4, 5. A hidden hole of zero has no such default
    // and shows blank.
    s.QuotaPoints = {0, 0, 0, 8, 0, 0};
    s.HiddenHoles = {2, 0, 7, 11, 13, 18};
    s.HandicapMultiplier = 2.5f;
    store(s);
    SettingsWindow* w = open();

    EXPECT_EQ(w->windowTitle(), "Program and Competition Settings");
    auto* tab = f.child<QTabWidget>(w, "SSTab1");
    ASSERT_EQ(tab->count(), 6);
    EXPECT_EQ(tab->tabText(0), "General");
    EXPECT_EQ(tab->tabText(1), "Quota Points");
    EXPECT_EQ(tab->tabText(2), "Hidden Hole");
    EXPECT_EQ(tab->tabText(3), "Formats");
    // Qt takes a single & in a tab's text as a shortcut mark, so the doubled one is what shows as
    // one ampersand.
    EXPECT_EQ(tab->tabText(4), "Skins && Purse");
    EXPECT_EQ(tab->tabText(5), "Allowances");
    EXPECT_TRUE(check(w, "chk4")->isChecked());
    EXPECT_TRUE(radio(w, "Method_1")->isChecked());  // RCGA: UsgaMethod "N"
    EXPECT_FALSE(check(w, "chk1")->isChecked());
    EXPECT_TRUE(check(w, "Chk3")->isChecked());
    EXPECT_EQ(radio(w, "Method_0")->text(), "&USGA");
    EXPECT_EQ(radio(w, "Method_1")->text(), "R&CGA");
    EXPECT_EQ(radio(w, "Method_2")->text(), "&WHS");
    const QStringList points{"", "1", "2", "8", "4", "5"};
    const QStringList holes{"2", "", "7", "11", "13", "18"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(box(w, QStringLiteral("Text4_%1").arg(i))->text(), points[i]) << i;
        EXPECT_EQ(box(w, QStringLiteral("Text2_%1").arg(i))->text(), holes[i]) << i;
    }
    EXPECT_EQ(box(w, "text3")->text(), "2.5");
    // The tips are switched on in the stored record, so their timer must already run when the
    // window opens.
    EXPECT_TRUE(w->tipBar()->timer().isActive());
}

TEST_F(SettingsWindowTest, ABlankSettingShowsTheStatisticsBoxesInUse) {
    // A new Settings.fpl: the main window shows the statistics boxes, so the box is ticked.
    SettingsRecord s = f.session.settings;
    s.AllowStatistics.blank();
    s.UsgaMethod.blank();
    store(s);
    SettingsWindow* w = open();
    EXPECT_TRUE(check(w, "chk1")->isChecked());
    EXPECT_TRUE(radio(w, "Method_0")->isChecked());  // USGA, the method handicaps are computed by
}

TEST_F(SettingsWindowTest, SaveWritesTheRulesValuesAndStaysOpen) {
    SettingsRecord s = f.session.settings;
    // Neither Y nor N: it shows as USGA, and the save replaces it with a plain Y.
    s.UsgaMethod.set("X");
    s.DataPath.set("A:\\OLD");
    s.GamesInSeason = 4;
    // Bytes without the league block's signature. The block then reads as defaults, and since no
    // league control is touched below, the save must leave these bytes exactly as they are.
    s.LeagueBlock.fill(0x33);
    store(s);
    SettingsWindow* w = open();
    EXPECT_TRUE(radio(w, "Method_0")->isChecked());
    check(w, "chk1")->setChecked(true);
    // setText goes past the key filter that limits typing to digits, so the conversion at saving
    // is tested by itself. A hole loses its sign, halves go to the even number (4.5 gives 4, 5.5
    // gives 6), and 99999 is held at 32767.
    box(w, "Text2_0")->setText("-5");
    box(w, "Text2_1")->setText("4.5");
    box(w, "Text2_2")->setText("5.5");
    box(w, "Text2_3")->setText("99999");
    box(w, "Text4_0")->setText("70000");
    box(w, "text3")->setText("2.75");
    EXPECT_EQ(f.child<QLabel>(w, "SavedNote")->text(), "");
    f.child<QPushButton>(w, "cmd1")->click();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(f.child<QLabel>(w, "SavedNote")->text(), "Saved");  // the save is told

    const SettingsRecord out = stored();
    EXPECT_EQ(out.AllowStatistics.raw(), "Y");
    EXPECT_EQ(out.UsgaMethod.raw(), "Y");
    EXPECT_EQ(out.DataPath.raw(), std::string(25, ' '));
    EXPECT_EQ(out.HiddenHoles, (std::array<std::int16_t, 6>{5, 4, 6, 32767, 0, 0}));
    // The five untouched boxes showed their usual points, and the save stores what is shown, so 1
    // to 5 are written along with the capped first figure.
    EXPECT_EQ(out.QuotaPoints, (std::array<std::int16_t, 6>{32767, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(out.HandicapMultiplier, 2.75f);
    EXPECT_EQ(out.GamesInSeason, 4);
    EXPECT_EQ(out.LeagueBlock, s.LeagueBlock);
    EXPECT_EQ(out.ShowHelpTips.raw(), s.ShowHelpTips.is('Y') ? "Y" : "N");
}

TEST_F(SettingsWindowTest, KeepingOfficialIndexesIsALeagueChoice) {
    SettingsWindow* w = open();
    EXPECT_FALSE(check(w, "OfficialIndex")->isChecked());
    check(w, "OfficialIndex")->setChecked(true);
    f.child<QPushButton>(w, "cmd1")->click();
    EXPECT_TRUE(readLeagueSettings(stored()).OfficialIndex);
    w->close();
    // The check after this is about a newly loaded window, so the old one must be gone first.
    ASSERT_FALSE(isOpen());
    EXPECT_TRUE(check(open(), "OfficialIndex")->isChecked());
}

TEST_F(SettingsWindowTest, ALeagueTakingUpWhsTakesTheNineHoleRuleOfToday) {
    SettingsWindow* w = open();
    EXPECT_FALSE(check(w, "NinesAtOnce")->isEnabled());
    // Choosing WHS both enables the box and ticks it; the tick still needs a save to reach the
    // file.
    radio(w, "Method_2")->setChecked(true);
    EXPECT_TRUE(check(w, "NinesAtOnce")->isEnabled());
    EXPECT_TRUE(check(w, "NinesAtOnce")->isChecked());
    f.child<QPushButton>(w, "cmd1")->click();
    EXPECT_TRUE(readLeagueSettings(stored()).NinesAtOnce);
    w->close();
    ASSERT_FALSE(isOpen());

    // A league on WHS that pairs its nines keeps pairing until the box is ticked.
    SettingsRecord s = stored();
    LeagueSettings league = readLeagueSettings(s);
    league.NinesAtOnce = false;
    writeLeagueSettings(s, league);
    store(s);
    w = open();
    EXPECT_FALSE(check(w, "NinesAtOnce")->isChecked());
    radio(w, "Method_0")->setChecked(true);
    // The rule is WHS's alone: leaving WHS greys it out, whichever method is chosen.
    EXPECT_FALSE(check(w, "NinesAtOnce")->isEnabled());
    // Leaving WHS and coming back does not tick the box again, unlike the first move to WHS above:
    // the league's own choice to pair its nines stays.
    radio(w, "Method_2")->setChecked(true);
    EXPECT_FALSE(check(w, "NinesAtOnce")->isChecked());
    radio(w, "Method_1")->setChecked(true);
    EXPECT_FALSE(check(w, "NinesAtOnce")->isEnabled());
}

// E&xit and the close box save what the form shows; Escape leaves as Escape leaves a dialog,
// and the file keeps what it held.
TEST_F(SettingsWindowTest, ExitAndTheCloseBoxSaveEscapeDoesNot) {
    // The lambdas below capture nothing, which is what lets them convert to this plain function
    // pointer.
    struct Way {
        const char* name;
        void (*close)(SettingsWindow*);
        bool saves;
    };
    const Way ways[] = {
        {"exit", [](SettingsWindow* w) { w->findChild<QPushButton*>("SSCommand1")->click(); }, true},
        {"escape",
         [](SettingsWindow* w) { QTest::keyClick(w->findChild<QLineEdit*>("Text4_2"), Qt::Key_Escape); },
         false},
        {"close box", [](SettingsWindow* w) { w->close(); }, true},
    };
    // Raised before each use, so every way of closing types a figure the file does not hold yet.
    // Exit stores 11, Escape types 12 and leaves 11, and the close box stores 13.
    int points = 10;
    for (const Way& way : ways) {
        SettingsWindow* w = open();
        const int before = stored().QuotaPoints[2];
        box(w, "Text4_2")->setText(QString::number(++points));
        way.close(w);
        EXPECT_FALSE(isOpen()) << way.name;
        EXPECT_EQ(stored().QuotaPoints[2], way.saves ? points : before) << way.name;
        // The session must follow the file in both directions: a discarded figure may not linger
        // in memory, where the program would go on using it.
        EXPECT_EQ(f.session.settings.QuotaPoints[2], way.saves ? points : before) << way.name;
    }
}

TEST_F(SettingsWindowTest, ChangesReachTheMainWindowAtItsNextActivation) {
    SettingsRecord s = f.session.settings;
    s.CalculateHandicaps.set("Y");
    s.AllowStatistics.set("Y");
    store(s);
    MainWindow scor(f.ctx);
    scor.startUp();
    scor.show();
    QAction* review = scor.action(MainWindow::Command::ScoresHandicaps);
    // Checked while handicaps are still on, so that the disabled action further down can be put
    // down to the saved change.
    EXPECT_TRUE(review->isEnabled());

    scor.runCommand(MainWindow::Command::DefaultSettings);
    auto* w = qobject_cast<SettingsWindow*>(f.windows.find(win::dflt));
    ASSERT_NE(w, nullptr);
    check(w, "chk4")->setChecked(false);
    check(w, "chk1")->setChecked(false);
    f.child<QPushButton>(w, "SSCommand1")->click();
    EXPECT_FALSE(isOpen());
    // Stands for the return to the main window, which is when it takes up the saved flags: the
    // review action goes grey and the statistics panel is hidden.
    scor.showMain();
    EXPECT_FALSE(review->isEnabled());
    EXPECT_TRUE(scor.findChild<QWidget*>("SSPanel3")->isHidden());
    EXPECT_EQ(stored().CalculateHandicaps.raw(), "N");
    scor.endex();
}

TEST_F(SettingsWindowTest, RandomSelectionFillsTheHoleBoxesOnly) {
    SettingsWindow* w = open();
    const SettingsRecord before = stored();
    for (int run = 0; run < 25; ++run) {
        // 77 lies in neither nine, so a box that the button failed to fill breaks the upper limit
        // below.
        for (int i = 0; i < 6; ++i) box(w, QStringLiteral("Text2_%1").arg(i))->setText("77");
        f.child<QPushButton>(w, "cmd2")->click();
        for (int nine = 0; nine < 2; ++nine) {
            // Starts at 0 for the front nine and 9 for the back. Requiring each hole to be greater
            // than the one before therefore checks the lower limit, the rising order and the
            // absence of duplicates together: the back nine must lie within 10 to 18.
            int previous = nine * 9;
            for (int k = 0; k < 3; ++k) {
                bool ok = false;
                const int h = box(w, QStringLiteral("Text2_%1").arg(nine * 3 + k))->text().toInt(&ok);
                ASSERT_TRUE(ok);
                EXPECT_GT(h, previous);
                EXPECT_LE(h, nine * 9 + 9);
                previous = h;
            }
        }
    }
    EXPECT_EQ(stored(), before);  // on screen only until the next save
}

TEST_F(SettingsWindowTest, TabFocusKeysAndTips) {
    // Changed in memory alone, with no write to the file; the window opened next runs with tips
    // off.
    f.session.settings.ShowHelpTips.set("N");
    SettingsWindow* w = open();
    auto* tab = f.child<QTabWidget>(w, "SSTab1");
    // On these two pages, entering the tab bar passes the focus on to a box. The Hidden Hole page
    // leads to the multiplier, not to its first hole. On the General page, tried afterwards, the
    // focus stays on the tab bar.
    const struct {
        int page;
        const char* target;
    } pages[] = {{1, "Text4_0"}, {2, "text3"}};
    for (const auto& p : pages) {
        tab->setCurrentIndex(p.page);
        WindowFixture::enter(tab->tabBar());
        QApplication::processEvents();
        EXPECT_EQ(w->focusWidget(), box(w, p.target)) << p.target;
    }
    tab->setCurrentIndex(0);
    WindowFixture::enter(tab->tabBar());
    QApplication::processEvents();
    EXPECT_EQ(w->focusWidget(), tab->tabBar());

    // Hole and points boxes take digits only; the multiplier takes a sign and a point.
    tab->setCurrentIndex(2);
    box(w, "Text2_4")->clear();
    WindowFixture::type(box(w, "Text2_4"), "1a-2");
    EXPECT_EQ(box(w, "Text2_4")->text(), "12");
    box(w, "text3")->clear();
    WindowFixture::type(box(w, "text3"), "-2.5x");
    EXPECT_EQ(box(w, "text3")->text(), "-2.5");
    // One beep for each refused key: the letter and the minus in the hole box, then the x in the
    // multiplier.
    EXPECT_EQ(f.prompter.beeps(), 3);

    // Tips follow the stored setting, not the box being ticked.
    check(w, "Chk3")->setChecked(true);
    QTest::mouseMove(f.child<QPushButton>(w, "cmd2"));
    EXPECT_EQ(w->tipBar()->tipNumber(), 0);
    f.child<QPushButton>(w, "cmd1")->click();
    QTest::mouseMove(box(w, "Text2_1"));
    // The tip is brought up by calling tick() directly, so the test does not have to wait for the
    // timer.
    w->tipBar()->tick();
    EXPECT_EQ(w->tipBar()->text(), " Holes selected for handicapping. See [Help]for Hidden Hole rules");
    QTest::mouseMove(f.child<QPushButton>(w, "cmd2"));
    w->tipBar()->tick();
    EXPECT_EQ(w->tipBar()->text(), " Randomly selects handicap holes");
}

TEST_F(SettingsWindowTest, AFailedWriteIsToldAndKeepsTheFormOpen) {
    SettingsWindow* w = open();
    box(w, "Text4_1")->setText("6");
    // With its file closed the write must fail, which is how the test brings about the question
    // below.
    f.session.settingsFile.close();
    f.prompter.expect(
        "Settings could not be saved to Settings.fpl! Close without saving? What was typed "
        "here will not be kept.",
        "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    w->close();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(box(w, "Text4_1")->text(), "6");
    f.prompter.verify();

    // Once the file is open again, closing saves without a question. The 6 that reaches it was
    // typed before the failure, which shows that answering No lost nothing.
    EXPECT_TRUE(f.session.settingsFile.open(f.session.resolve("Settings.fpl")));
    w->close();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(stored().QuotaPoints[1], 6);
}

}  // namespace
}  // namespace parvane

namespace parvane {
namespace {

TEST_F(SettingsWindowTest, TheSeasonPointsBoxesSaveIntoTheLeagueSettings) {
    LeagueSettings table = readLeagueSettings(f.session.settings);
    table.PlacePoints = {12, 9, 7, 5, 4, 3, 2, 1, 0, 0};
    table.Groups = 6;  // a league setting of another box: kept
    SettingsRecord s = f.session.settings;
    writeLeagueSettings(s, table);
    store(s);
    SettingsWindow* w = open();
    auto* frame = f.child<QGroupBox>(w, "SeasonPointsFrame");
    EXPECT_EQ(frame->title(), "Season points");
    EXPECT_EQ(box(w, "PlacePoints_0")->text(), "12");
    EXPECT_EQ(box(w, "PlacePoints_9")->text(), "0");
    EXPECT_EQ(box(w, "PlayPoints")->text(), "0");
    EXPECT_EQ(box(w, "BestGames")->text(), "");

    // An emptied box is stored as 0 and does not fall back to the 9 it showed or to the usual 8
    // for second place.
    box(w, "PlacePoints_1")->setText("");
    box(w, "PlacePoints_9")->setText("3");
    box(w, "PlayPoints")->setText("2");
    box(w, "BestGames")->setText("8");
    f.child<QPushButton>(w, "cmd1")->click();

    const LeagueSettings out = readLeagueSettings(stored());
    EXPECT_EQ(out.PlacePoints, (std::array<int, 10>{12, 0, 7, 5, 4, 3, 2, 1, 0, 3}));
    EXPECT_EQ(out.PlayPoints, 2);
    EXPECT_EQ(out.BestGames, 8);
    EXPECT_EQ(out.Groups, 6);
    // Compares the whole league settings, so the running program and the file must agree on the
    // untouched figures too.
    EXPECT_EQ(readLeagueSettings(f.session.settings), out);
}

}  // namespace
}  // namespace parvane

namespace parvane {
namespace {

// Default Settings takes the league's name and keeps it in its own file beside Settings.fpl;
// a name that cannot be stored is told as such, not as a Settings.fpl failure.
TEST_F(SettingsWindowTest, TheLeaguesNameIsTakenAndKept) {
    SettingsWindow* w = open();
    auto* name = f.child<QLineEdit>(w, "LeagueName");
    EXPECT_EQ(name->text(), "");
    name->setText("  Thursday Men's League ");
    f.child<QPushButton>(w, "cmd1")->click();
    EXPECT_EQ(readLeagueTexts(f.session).name, "Thursday Men's League");
    // The box takes on the name as stored, without the outer spaces, while the window is still
    // open.
    EXPECT_EQ(name->text(), "Thursday Men's League");
    w->close();
    QApplication::processEvents();
    w = open();
    EXPECT_EQ(f.child<QLineEdit>(w, "LeagueName")->text(), "Thursday Men's League");

    // Its file cannot be replaced: the window says which file refused, and keeps the typing.
    const std::filesystem::path file = f.session.resolve(kLeagueTextsFileName);
    // The file saved above has to go first, because a folder cannot be created where a file of
    // that name exists.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);  // a folder in the way: nothing can be renamed over it
    f.child<QLineEdit>(w, "LeagueName")->setText("Spring Scramble");
    f.prompter.expectNotice(
        QStringLiteral("The league's name could not be saved to League.txt! Check that the "
                       "league folder may be written, then save again."),
        QStringLiteral("Attention"));
    f.child<QPushButton>(w, "cmd1")->click();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.child<QLineEdit>(w, "LeagueName")->text(), "Spring Scramble");
    // Closing saves as well, so the folder must be out of the way before close(), or the same
    // refusal would come up again with no message expected. The plain remove() is enough because
    // the folder is empty.
    std::filesystem::remove(file);
    w->close();
    QApplication::processEvents();
}

}  // namespace
}  // namespace parvane
