// The league's options in Default Settings: shown as League.txt holds them, saved there with
// Settings.fpl, refused with a plain message when they cannot be kept, and reached by keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/window_factories.h"
#include "settings/settings_window.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "support/ui/window_fixture.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::WindowFixture;

constexpr const char* kCloseWithoutSaving = " Close without saving? What was typed here will not be kept.";

class LeagueOptionsWindow : public ::testing::Test {
protected:
    LeagueOptionsWindow() { registerWindows(f.windows); }

    SettingsWindow* open() {
        auto* w = qobject_cast<SettingsWindow*>(f.windows.open(win::dflt));
        EXPECT_NE(w, nullptr);
        return w;
    }
    bool isOpen() {
        QApplication::processEvents();
        return f.windows.find(win::dflt) != nullptr;
    }
    void closeWindow(SettingsWindow* w) {
        w->close();
        ASSERT_FALSE(isOpen());
    }
    template <class W>
    W* at(SettingsWindow* w, const QString& name) {
        return f.child<W>(w, name);
    }
    QLineEdit* box(SettingsWindow* w, const QString& name) { return at<QLineEdit>(w, name); }
    QSpinBox* spin(SettingsWindow* w, const QString& name) { return at<QSpinBox>(w, name); }
    void click(SettingsWindow* w, const QString& name) { at<QAbstractButton>(w, name)->click(); }
    void useMethod(HandicapMethod m, int allowance = 100) {
        LeagueSettings league = readLeagueSettings(f.session.settings);
        league.Whs = m == HandicapMethod::Whs;
        league.AllowancePercent = allowance;
        writeLeagueSettings(f.session.settings, league);
        ASSERT_TRUE(f.session.writeSettings());
    }
    std::int16_t quotaOnFile() {
        SettingsRecord s;
        EXPECT_TRUE(f.session.settingsFile.read(1, s));
        return s.QuotaPoints[1];
    }
    fs::path textsFile() { return f.session.resolve(kLeagueTextsFileName); }

    WindowFixture f;
};

TEST_F(LeagueOptionsWindow, TheOptionsAreShownSavedAndShownAgain) {
    LeagueTexts before;
    before.name = "Thursday Men's League";
    before.options.Flights = 4;
    before.options.SkinsEntryCents = 250;
    before.laterLines = {"Tees Gold"};
    ASSERT_TRUE(writeLeagueTexts(f.session, before));

    SettingsWindow* w = open();
    EXPECT_EQ(spin(w, "Flights")->value(), 4);
    EXPECT_TRUE(at<QRadioButton>(w, "ByFlights")->isChecked());
    EXPECT_FALSE(spin(w, "PlayersPerFlight")->isEnabled());
    EXPECT_EQ(box(w, "SkinsEntry")->text(), "2.50");
    EXPECT_EQ(box(w, "Payout_0")->text(), "50");
    EXPECT_EQ(box(w, "Payout_3")->text(), "");
    EXPECT_EQ(spin(w, "ModifiedStableford_5")->value(), -3);
    EXPECT_TRUE(at<QRadioButton>(w, "Nines_0")->isChecked());
    EXPECT_FALSE(at<QRadioButton>(w, "SkinsLeftoverSplit")->isEnabled());  // no carry-over: nothing is left

    spin(w, "ModifiedStableford_0")->setValue(10);
    spin(w, "StablefordGroupBest")->setValue(3);
    click(w, "ByPlayersPerFlight");
    spin(w, "PlayersPerFlight")->setValue(16);
    click(w, "Nines_3");
    click(w, "SkinsCarryOver");
    click(w, "SkinsLeftoverSplit");
    click(w, "NetSkinsOneStroke");
    box(w, "Entry")->setText("20");
    click(w, "PayoutAmounts");
    box(w, "Payout_0")->setText("100");
    box(w, "Payout_1")->setText("50.5");
    box(w, "Payout_2")->setText("");
    box(w, "Currency")->setText("€");
    spin(w, "Allowance_5")->setValue(80);
    EXPECT_FALSE(spin(w, "AbsentPenalty")->isEnabled());  // the course's rule alone has one
    at<QComboBox>(w, "AbsentRule")->setCurrentIndex(1);
    spin(w, "AbsentPenalty")->setValue(2);
    at<QComboBox>(w, "AbsentMatch")->setCurrentIndex(3);
    box(w, "Text4_1")->setText("6");  // a setting of the record, saved with them
    click(w, "cmd1");
    EXPECT_TRUE(f.prompter.shown().empty());
    EXPECT_EQ(quotaOnFile(), 6);

    LeagueTexts after = before;
    LeagueOptions& o = after.options;
    o.ModifiedStableford[0] = 10;
    o.StablefordGroupBest = 3;
    o.PlayersPerFlight = 16;
    o.LeagueNines = LeagueOptions::Nines::Either;
    o.SkinsCarryOver = o.SkinsSplitLeftover = o.NetSkinsOneStroke = true;
    o.EntryCents = 2000;
    o.PayoutFixedAmounts = true;
    o.Payouts = {10000, 5050};
    o.CurrencySymbol = "€";
    o.AllowanceSkins = 80;
    o.Absent = LeagueOptions::AbsentRule::Course;
    o.AbsentPenalty = 2;
    o.AbsentMatch = LeagueOptions::AbsentMatchRule::AgainstPar;
    EXPECT_EQ(readLeagueTexts(f.session), after);  // the name and the later build's line kept
    EXPECT_EQ(box(w, "Entry")->text(), "20.00");   // as stored
    closeWindow(w);

    w = open();
    EXPECT_EQ(spin(w, "PlayersPerFlight")->value(), 16);
    EXPECT_TRUE(at<QRadioButton>(w, "ByPlayersPerFlight")->isChecked());
    EXPECT_TRUE(at<QRadioButton>(w, "Nines_3")->isChecked());
    EXPECT_TRUE(at<QRadioButton>(w, "PayoutAmounts")->isChecked());
    EXPECT_EQ(box(w, "Payout_1")->text(), "50.50");
    EXPECT_EQ(box(w, "Currency")->text(), "€");
}

// Shares that do not make the whole purse are said so, and nothing of the save is written:
// neither League.txt nor what was typed on the other pages.
TEST_F(LeagueOptionsWindow, SharesThatDoNotMakeThePurseRefuseTheSave) {
    SettingsWindow* w = open();
    box(w, "Payout_2")->setText("");
    box(w, "Text4_1")->setText("6");
    const QString problem = QStringLiteral(
        "The shares by place add up to 80 %, not 100 %. Correct them so that the whole purse is paid out, "
        "then "
        "save again.");
    f.prompter.expectNotice(problem, QStringLiteral("Attention"));
    click(w, "cmd1");
    f.prompter.verify();
    EXPECT_FALSE(fs::exists(textsFile()));
    EXPECT_EQ(quotaOnFile(), 0);

    // Closing asks, as for any save that failed; the boxes keep what was typed.
    f.prompter.expect(problem + kCloseWithoutSaving, "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    w->close();
    f.prompter.verify();
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(box(w, "Payout_1")->text(), "30");

    box(w, "Payout_2")->setText("20");
    closeWindow(w);
    EXPECT_EQ(readLeagueTexts(f.session).options.Payouts, (std::vector<std::int64_t>{50, 30, 20}));
    EXPECT_EQ(quotaOnFile(), 6);
}

TEST_F(LeagueOptionsWindow, AFailedWriteOfLeagueTxtIsToldAndKeepsWhatWasTyped) {
    SettingsWindow* w = open();
    fs::create_directory(textsFile());  // a folder in the way: nothing can be renamed over it
    box(w, "Entry")->setText("15");
    box(w, "Text4_1")->setText("6");
    f.prompter.expectNotice(
        QStringLiteral("The league's options could not be saved to League.txt! Check that the "
                       "league folder may be written, then save again."),
        QStringLiteral("Attention"));
    click(w, "cmd1");
    f.prompter.verify();
    EXPECT_EQ(quotaOnFile(), 0);  // Settings.fpl is left as it was too
    f.prompter.expect(
        QStringLiteral("The league's settings could not be saved to League.txt!") + kCloseWithoutSaving,
        "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    w->close();
    f.prompter.verify();
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(box(w, "Entry")->text(), "15");

    fs::remove(textsFile());
    closeWindow(w);
    EXPECT_EQ(readLeagueTexts(f.session).options.EntryCents, 1500);
    EXPECT_EQ(quotaOnFile(), 6);
}

// The allowance of each format: an existing league keeps its single allowance until it
// chooses; Recommended, or taking up WHS without a choice of its own, gives today's figures.
TEST_F(LeagueOptionsWindow, RecommendedAllowancesAndALeagueTakingUpWhs) {
    const struct {
        const char* what;
        HandicapMethod method;
        bool chosen;
        int stroke;  // as stored
        bool pickWhs;
        bool pressRecommended;
        bool chosenAfter;
        int strokeAfter;
    } cases[] = {
        {"a USGA league taking up WHS", HandicapMethod::Usga, false, 70, true, false, true, 95},
        {"a WHS league that never chose keeps its single allowance", HandicapMethod::Whs, false, 70, false,
         false, false, 70},
        {"a league with its own allowances taking up WHS", HandicapMethod::Rcga, true, 70, true, false, true,
         70},
        {"Recommended", HandicapMethod::Usga, true, 70, false, true, true, 95},
        {"Recommended without a choice", HandicapMethod::Usga, false, 70, false, true, true, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useMethod(c.method, 90);
        LeagueTexts t;
        t.options.AllowancesChosen = c.chosen;
        t.options.AllowanceStroke = c.stroke;
        t.options.AllowanceFourBall = 60;
        t.options.AllowanceSkins = 80;
        ASSERT_TRUE(writeLeagueTexts(f.session, t));
        SettingsWindow* w = open();
        EXPECT_EQ(at<QCheckBox>(w, "AllowancesChosen")->isChecked(), c.chosen);
        EXPECT_EQ(spin(w, "Allowance_0")->isEnabled(), c.chosen);
        if (c.pickWhs) click(w, "Method_2");
        if (c.pressRecommended) click(w, "RecommendedAllowances");
        closeWindow(w);
        const LeagueOptions o = readLeagueTexts(f.session).options;
        EXPECT_EQ(o.AllowancesChosen, c.chosenAfter);
        EXPECT_EQ(o.AllowanceStroke, c.strokeAfter);
        EXPECT_EQ(o.AllowanceFourBall, c.strokeAfter == 95 ? 85 : 60);
        EXPECT_EQ(o.AllowanceSkins, 80);  // skins are as the league set them
        EXPECT_EQ(readLeagueSettings(f.session.settings).AllowancePercent, 90);
    }
}

// A league on a settings file it has kept for years opens Default Settings and closes it:
// League.txt is not written for options nobody changed.
TEST_F(LeagueOptionsWindow, OptionsNobodyChangedAreNotWritten) {
    SettingsWindow* w = open();
    EXPECT_FALSE(w->typedChanges());
    closeWindow(w);
    EXPECT_FALSE(fs::exists(textsFile()));
}

// Each page of options: Tab from the tab control goes to its first box and on through every
// box. (That no two captions of the window share an Alt letter is checked for every window.)
TEST_F(LeagueOptionsWindow, EveryBoxIsReachedByTab) {
    SettingsWindow* w = open();
    w->show();
    QApplication::setActiveWindow(w);
    auto* tab = at<QTabWidget>(w, "SSTab1");
    for (int page = 3; page < tab->count(); ++page) {
        SCOPED_TRACE(tab->tabText(page).toStdString());
        tab->setCurrentIndex(page);
        QWidget* current = tab->currentWidget();
        // Every box enabled (a radio choice counts once: the arrows move within it).
        at<QCheckBox>(w, "SkinsCarryOver")->setChecked(true);
        at<QCheckBox>(w, "AllowancesChosen")->setChecked(true);
        WindowFixture::enter(tab->tabBar());
        QApplication::processEvents();
        std::set<QWidget*> reached;
        for (int i = 0; i < 60 && current->isAncestorOf(w->focusWidget()); ++i) {
            reached.insert(w->focusWidget());
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        }
        EXPECT_FALSE(reached.empty());
        auto isEditor = [](QWidget* box) {
            if (auto* radio = qobject_cast<QRadioButton*>(box)) return radio->isChecked();
            return qobject_cast<QSpinBox*>(box) || box->inherits("QAbstractButton") ||
                   (qobject_cast<QLineEdit*>(box) && !box->parentWidget()->inherits("QAbstractSpinBox"));
        };
        for (QWidget* box : current->findChildren<QWidget*>())
            if (box->isEnabled() && isEditor(box)) {
                EXPECT_TRUE(reached.count(box)) << box->objectName().toStdString();
            }
    }

    // The tip line tells what the box under the mouse is for.
    f.session.settings.ShowHelpTips.set("Y");
    QTest::mouseMove(at<QPushButton>(w, "RecommendedAllowances"));
    w->tipBar()->tick();
    EXPECT_EQ(
        w->tipBar()->text(),
        " Recommended: 95 stroke play and Stableford, 85 four-ball, 100 match play, 90 four-ball match");
}

}  // namespace
}  // namespace parvane
