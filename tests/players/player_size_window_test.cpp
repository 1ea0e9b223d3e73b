#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>

#include "app/window_factories.h"
#include "players/player_window.h"
#include "settings/settings_window.h"
#include "storage/league_settings.h"
#include "support/ui/window_fixture.h"
#include "ui/filtered_line_edit.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

// LEAGUE.REC on a course of slope 113, filled with `n` players in `groups` groups (the
// last player of group `groups` is GROUP TOP), and the league settings as given.
class PlayerWindowAtSize : public ::testing::Test {
protected:
    PlayerWindowAtSize() { registerWindows(f.windows); }

    void SetUp() override {
        Session& s = f.session;
        CourseRecord c;
        c.CourseName.set("MAPLE");
        for (std::size_t i = 0; i < 18; ++i) c.HandicapHoles[i] = static_cast<std::int16_t>(i + 1);
        c.Slopes = {113, 113, 113};
        ASSERT_TRUE(s.coursesFile.append(c));
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "LEAGUE.REC";
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
    }
    void fill(int n, int groups) {
        std::vector<PlayerRecord> all;
        for (int i = 1; i <= n; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set(i == n ? "GROUP TOP" : "PLAYER " + std::to_string(1000 + i));
            p.GroupNumber = static_cast<std::int16_t>(i == n ? groups : 1 + i % groups);
            p.InPlay.set("Y");
            all.push_back(p);
        }
        ASSERT_TRUE(f.session.competitionFile.replaceAll(all));
        f.session.countPlayers();
    }
    void setSize(int players, int groups) {
        LeagueSettings l = readLeagueSettings(f.session.settings);
        l.PlayersPerFile = players;
        l.Groups = groups;
        writeLeagueSettings(f.session.settings, l);
        ASSERT_TRUE(f.session.writeSettings());
    }
    PlayerWindow* open() {
        auto* w = qobject_cast<PlayerWindow*>(f.windows.open(win::jadd));
        window = w;
        list = f.child<QListWidget>(w, "List1");
        name = f.child<FilteredLineEdit>(w, "Text1");
        group = f.child<QComboBox>(w, "Combo1");
        return w;
    }
    // Types a new player's name and presses Add; true when the file took him.
    bool add(const QString& who) {
        const int before = f.session.competitionFile.count();
        name->clear();
        f.type(name, who);
        QTest::mouseClick(f.child<QPushButton>(window, "Command3"), Qt::LeftButton);
        return f.session.competitionFile.count() == before + 1;
    }
    QStringList groupItems() const {
        QStringList r;
        for (int i = 0; i < group->count(); ++i) r << group->itemText(i);
        return r;
    }

    test::WindowFixture f;
    QPointer<PlayerWindow> window;
    QListWidget* list = nullptr;
    FilteredLineEdit* name = nullptr;
    QComboBox* group = nullptr;
};

TEST_F(PlayerWindowAtSize, TheThirteenthPlayerJoinsALeagueOfThirteenAndTheFourteenthIsRefused) {
    setSize(13, 4);
    fill(12, 4);
    open();
    EXPECT_TRUE(add("LUCKY"));
    EXPECT_EQ(list->count(), 13);
    f.prompter.expectNotice("Maximum Players Reached", "Attention");
    EXPECT_FALSE(add("UNLUCKY"));
    EXPECT_EQ(name->text(), "UNLUCKY");
    f.prompter.verify();
}

TEST_F(PlayerWindowAtSize, TheTwoHundredFortyFirstPlayerIsRefusedAndTheTipSaysTheMaximum) {
    setSize(240, 20);
    f.session.settings.ShowHelpTips.set("Y");
    fill(239, 20);
    open();
    TipBar* tips = window->tipBar();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(name, &enter);
    tips->tick();
    EXPECT_EQ(tips->text(), " Enter/edit a player's name. Maximum entries, 240");

    EXPECT_TRUE(add("NUMBER 240"));
    f.prompter.expectNotice("Maximum Players Reached", "Attention");
    EXPECT_FALSE(add("NUMBER 241"));
    EXPECT_EQ(f.session.competitionFile.count(), 240);
    EXPECT_EQ(list->count(), 240);
    f.prompter.verify();
}

// Every group of the setting is offered in two characters; a player of group 17 shows as
// such, and a new player of group 20 is stored in it.
TEST_F(PlayerWindowAtSize, TheGroupListOffersEveryGroupOfTheLeague) {
    setSize(240, 20);
    fill(30, 17);
    open();
    QStringList expected;
    for (const char* g : {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10",
                          "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"})
        expected << QString::fromLatin1(g);
    EXPECT_EQ(groupItems(), expected);

    const auto top = list->findItems(QStringLiteral("GROUP TOP"), Qt::MatchStartsWith);
    ASSERT_EQ(top.size(), 1);
    list->scrollToItem(top[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(top[0]).center());
    EXPECT_EQ(group->currentText(), "17");

    name->clear();
    f.type(name, "LAST GROUP");
    group->setCurrentIndex(19);
    QTest::mouseClick(f.child<QPushButton>(window, "Command3"), Qt::LeftButton);
    PlayerRecord p;
    ASSERT_TRUE(f.session.competitionFile.read(31, p));
    EXPECT_EQ(p.PlayerName.trimmed(), "LAST GROUP");
    EXPECT_EQ(p.GroupNumber, 20);
}

// A player window open while the settings window saves a new size follows at once: the
// name's tip gives the new maximum and the group list the new groups, and what was typed
// and the group chosen stay.
TEST_F(PlayerWindowAtSize, AnOpenPlayerWindowFollowsTheSettingsWhenTheySave) {
    setSize(12, 4);
    f.session.settings.ShowHelpTips.set("Y");
    ASSERT_TRUE(f.session.writeSettings());
    fill(5, 4);
    open();
    f.type(name, "HALF TYPED");
    group->setCurrentIndex(2);
    TipBar* tips = window->tipBar();
    const auto nameTip = [&] {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(name, &enter);
        tips->tick();
        return tips->text();
    };
    EXPECT_EQ(nameTip(), " Enter/edit a player's name. Maximum entries, 12");

    auto* settings = qobject_cast<SettingsWindow*>(f.windows.open(win::dflt));
    ASSERT_NE(settings, nullptr);
    auto* players = f.child<QSpinBox>(settings, "PlayersPerFile");
    auto* groups = f.child<QSpinBox>(settings, "Groups");
    const auto saveSize = [&](const char* p, const char* g) {
        players->selectAll();
        QTest::keyClicks(players, p);
        groups->selectAll();
        QTest::keyClicks(groups, g);
        QTest::mouseClick(f.child<QPushButton>(settings, "cmd1"), Qt::LeftButton);  // Save: it stays open
        ASSERT_EQ(readLeagueSettings(f.session.settings).PlayersPerFile, std::atoi(p));
    };
    saveSize("60", "15");
    ASSERT_TRUE(window);
    EXPECT_EQ(nameTip(), " Enter/edit a player's name. Maximum entries, 60");
    EXPECT_EQ(group->count(), 15);
    EXPECT_EQ(group->currentText(), " 3");
    EXPECT_EQ(name->text(), "HALF TYPED");

    // Lowered again: the groups the file's players hold are still offered.
    saveSize("12", "4");
    EXPECT_EQ(nameTip(), " Enter/edit a player's name. Maximum entries, 12");
    EXPECT_EQ(group->count(), 4);
    EXPECT_EQ(group->currentText(), " 3");
    EXPECT_EQ(name->text(), "HALF TYPED");
    f.prompter.verify();
}

// The setting lowered below what the file holds: the settings window says why new players
// will be refused; every player stays in the file and the list, an edit still works, and
// the groups the players hold are still offered.
TEST_F(PlayerWindowAtSize, ASettingLoweredBelowTheFileKeepsEveryPlayerAndRefusesNewOnes) {
    setSize(60, 15);
    fill(60, 15);

    auto* settings = qobject_cast<SettingsWindow*>(f.windows.open(win::dflt));
    ASSERT_NE(settings, nullptr);
    auto* players = f.child<QSpinBox>(settings, "PlayersPerFile");
    auto* groups = f.child<QSpinBox>(settings, "Groups");
    auto* note = f.child<QLabel>(settings, "LeagueSizeNote");
    EXPECT_EQ(players->value(), 60);
    EXPECT_EQ(groups->value(), 15);
    EXPECT_EQ(note->text().toStdString(),
              "LEAGUE.REC holds 60 players: it is full, and no player can be added to it until the setting "
              "is raised.");
    players->selectAll();
    QTest::keyClicks(players, "24");
    groups->selectAll();
    QTest::keyClicks(groups, "8");
    EXPECT_EQ(note->text().toStdString(),
              "LEAGUE.REC holds 60 players, more than 24: every one of them is kept, but no player can be "
              "added to it until the setting is 61 or more. Its players of groups above 8 keep their groups, "
              "and the player window offers groups up to 15 for it.");
    EXPECT_FALSE(note->isHidden());
    QTest::mouseClick(f.child<QPushButton>(settings, "SSCommand1"), Qt::LeftButton);
    const LeagueSettings stored = readLeagueSettings(f.session.settings);
    EXPECT_EQ(stored.PlayersPerFile, 24);
    EXPECT_EQ(stored.Groups, 8);
    SettingsRecord onDisk;
    ASSERT_TRUE(f.session.settingsFile.read(1, onDisk));
    EXPECT_EQ(readLeagueSettings(onDisk), stored);

    open();
    EXPECT_EQ(list->count(), 60);
    EXPECT_EQ(group->count(), 15);
    f.prompter.expectNotice("Maximum Players Reached", "Attention");
    EXPECT_FALSE(add("NEWCOMER"));
    EXPECT_EQ(f.session.competitionFile.count(), 60);

    // An edit of a player of group 15 keeps him there.
    const auto top = list->findItems(QStringLiteral("GROUP TOP"), Qt::MatchStartsWith);
    ASSERT_EQ(top.size(), 1);
    list->scrollToItem(top[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(top[0]).center());
    EXPECT_EQ(group->currentText(), "15");
    f.type(f.child<FilteredLineEdit>(window, "Text2"), "1");
    QTest::mouseClick(f.child<QPushButton>(window, "command4"), Qt::LeftButton);
    PlayerRecord p;
    ASSERT_TRUE(f.session.competitionFile.read(60, p));
    EXPECT_EQ(p.GroupNumber, 15);
    f.prompter.verify();
}

}  // namespace
}  // namespace parvane
