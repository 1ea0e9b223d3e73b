/*
 * Drives the past nights window as a user would, by clicking its buttons, and checks what it
 * lists, opens, compares and rebuilds. The fixture plays two nights through the session before the
 * window is made, so the list, the season figures and the kept nights start out agreeing. Each
 * test then either follows a kept night into the selection and results windows, or spoils a record
 * or a night on disk and looks at the prompt that follows. Expected prompts and dialog answers
 * have to be queued before the click that raises them.
 */
#include "competition/past_nights_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "competition/season_update.h"
#include "results/results_window.h"
#include "results/selection_window.h"
#include "storage/text.h"
#include "support/core/league_file.h"
#include "support/ui/pdf_text.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

const QString kAttention = QStringLiteral("Attention");

// Two nights of JUNE.REC kept on OAK HILL: 12-20-2026 with ANNE 72 and BOB 90, then, with
// the course renamed, 12-27-2026 with ANNE alone, 90; both added to the season. The open file holds no round
// now.
class PastNightsWindowTest : public ::testing::Test {
protected:
    // Runs on a fresh fixture for each test, so a record or night spoiled in one test does not
    // reach the next. Course and competition have to be in place before the first card, which is
    // worked out from the current course and written to the open file.
    void SetUp() override {
        Session& s = f.session;
        f.windows.setFactory(win::tsrt, [](AppContext& c) -> QWidget* { return new SelectionWindow(c); });
        f.windows.setFactory(win::disp, [](AppContext& c) -> QWidget* { return new ResultsWindow(c); });
        CourseRecord course = test::courseOf("OAK HILL", test::allHoles(4));
        ASSERT_TRUE(s.coursesFile.append(course));
        s.countCourses();
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "JUNE.REC";
        ASSERT_TRUE(s.openCompetition(s.CompetitionPath));
        card(1, "ANNE", 4, 0);
        card(2, "BOB", 5, 0);
        night();
        course.CourseName.set("NEW OAK");
        // Overwrites record 1, the course the first night was played on. The list must still show
        // OAK HILL for that night, so a kept night cannot take its course name from the courses
        // file.
        ASSERT_TRUE(s.coursesFile.write(1, course));
        // A week later by the fixture's clock, which dates the second night. BOB gets no card this
        // time, so this night counts 1 card although his record stays in the file.
        f.clock.set(Date{2026, 12, 27});
        card(1, "ANNE", 5, 0);
        night();
    }
    // The round of a card typed into record `n`, its season kept.
    void card(int n, const char* name, int strokes, int handicap) {
        const PlayerRecord typed =
            test::savedRound(f.session.currentCourse(), name, 1, test::allHoles(strokes), handicap);
        PlayerRecord p;
        // A record that cannot be read yet is taken whole from the typed card. One that exists
        // keeps its season figures, and only the round's fields below are replaced; writing the
        // typed card over it would lose the games already added.
        if (!f.session.competitionFile.read(n, p)) p = typed;
        p.PlayerName = typed.PlayerName;
        p.InPlay = typed.InPlay;
        p.GroupNumber = typed.GroupNumber;
        p.CourseHandicap = typed.CourseHandicap;
        p.HoleScores = typed.HoleScores;
        p.NetHoleScores = typed.NetHoleScores;
        p.GrossTotal = typed.GrossTotal;
        p.NetTotal = typed.NetTotal;
        ASSERT_TRUE(f.session.competitionFile.write(n, p));
    }
    // Both actions are needed for a kept night: the rebuild test adds a game without clearing the
    // scores, and that game is not among the nights.
    void night() {
        SeasonActions a;
        a.clearScores = true;
        a.updateSeason = true;
        ASSERT_EQ(updateSeason(f.session, a), SeasonOutcome::Done);
    }
    PastNightsWindow* open() {
        auto* w = new PastNightsWindow(f.ctx);
        f.windows.adopt(w);
        w->show();
        QApplication::processEvents();
        return w;
    }
    // The four columns of a list row: date, competition file, course name and number of cards.
    QStringList row(PastNightsWindow* w, int r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c) cells << w->list()->topLevelItem(r)->text(c);
        return cells;
    }

    WindowFixture f{Date{2026, 12, 20}};
};

TEST_F(PastNightsWindowTest, ListsTheNightsNewestFirstAndShowsOneAsOnItsNight) {
    PastNightsWindow* w = open();
    ASSERT_EQ(w->list()->topLevelItemCount(), 2);
    EXPECT_EQ(row(w, 0), (QStringList{"12-27-2026", "JUNE.REC", "NEW OAK", "1"}));
    EXPECT_EQ(row(w, 1), (QStringList{"12-20-2026", "JUNE.REC", "OAK HILL", "2"}));

    // The first night, in the selection window: Standard, Gross, Individual to the grid.
    w->list()->setCurrentItem(w->list()->topLevelItem(1));
    f.child<QPushButton>(w, "cmdOpen")->click();
    QApplication::processEvents();
    auto* sel = f.windows.findAs<SelectionWindow>(win::tsrt);
    ASSERT_NE(sel, nullptr);
    EXPECT_TRUE(sel->showsNight());
    EXPECT_EQ(f.child<QLabel>(sel, "lblNight")->text(),
              "Past night: JUNE.REC 12-20-2026, 2 cards (read only)");
    f.session.selection = Selection{};
    f.child<QPushButton>(sel, "cmd1")->click();
    QApplication::processEvents();
    auto* disp = f.windows.findAs<ResultsWindow>(win::disp);
    ASSERT_NE(disp, nullptr);
    EXPECT_TRUE(disp->windowTitle().endsWith("JUNE.REC 12-20-2026 OAK HILL"))
        << disp->windowTitle().toStdString();
    const ResultGrid& g = disp->grid();
    // The lower gross comes first: 18 holes of 4 make 72 for ANNE, 18 of 5 make 90 for BOB. Names
    // in the grid start with a space, hence 5 and 4 characters compared.
    EXPECT_EQ(g.cell(1, 2).substr(0, 5), " ANNE");
    EXPECT_EQ(trimSpaces(g.cell(1, 3)), "72");
    EXPECT_EQ(g.cell(2, 2).substr(0, 4), " BOB");
    EXPECT_EQ(trimSpaces(g.cell(2, 3)), "90");

    // Its CSV is named by the night, not by today.
    f.saveDialog.answer(QString::fromStdString((f.folder / "night.csv").string()));
    f.child<QPushButton>(disp, "cmdExport")->click();
    ASSERT_EQ(f.saveDialog.offered().size(), 1);
    EXPECT_TRUE(f.saveDialog.offered()[0].startsWith("JUNE 2026-12-20 "))
        << f.saveDialog.offered()[0].toStdString();
    disp->close();
    QApplication::processEvents();

    // Printed, it is headed with the night's date, as it was printed that night.
    f.child<QRadioButton>(sel, "opt1_1")->setChecked(true);
    f.child<QPushButton>(sel, "cmd1")->click();
    QApplication::processEvents();
    const QString text = test::pdfText(f.printDialogs.path());
    EXPECT_TRUE(text.contains("12-20-2026")) << text.toStdString();
    // 12-27-2026 is still today by the fixture's clock, so finding it would mean the page was
    // dated by the day of printing.
    EXPECT_FALSE(text.contains("12-27-2026")) << text.toStdString();
    // BOB played only the first night, so his name shows that the printed cards are that night's.
    EXPECT_TRUE(text.contains("BOB")) << text.toStdString();

    // Today goes back to the open file, whose rounds are cleared.
    f.child<QPushButton>(sel, "cmdToday")->click();
    EXPECT_FALSE(sel->showsNight());
    EXPECT_TRUE(f.prompter.done());
}

TEST_F(PastNightsWindowTest, CheckSeasonSaysTheSeasonAgreesOrWhereItDiffers) {
    PastNightsWindow* w = open();
    // Three games: ANNE and BOB on the first night, ANNE alone on the second.
    f.prompter.expectNotice("The season figures agree with the 2 kept nights (3 games).", kAttention,
                            Icon::Information);
    f.child<QPushButton>(w, "cmdCheck")->click();
    EXPECT_TRUE(f.prompter.done());

    PlayerRecord bob;
    ASSERT_TRUE(f.session.competitionFile.read(2, bob));
    // Index 0 is game 1 in the message. With handicap 0 the card's net equals its gross, 90, so
    // only the net of 85 differs.
    bob.SeasonNet[0] = 85;
    ASSERT_TRUE(f.session.competitionFile.write(2, bob));
    f.prompter.expectNotice(
        "The season figures differ from the kept nights:\nGame 1 (2026-12-20), BOB: the "
        "season holds gross 90 net 85, the card 90 net 90",
        kAttention);
    f.child<QPushButton>(w, "cmdCheck")->click();
    EXPECT_TRUE(f.prompter.done());
}

TEST_F(PastNightsWindowTest, RebuildSeasonPutsBackWhatTheNightsHold) {
    PastNightsWindow* w = open();
    PlayerRecord anne;
    ASSERT_TRUE(f.session.competitionFile.read(1, anne));
    // The record as the season updates left it, which the rebuild has to reproduce.
    const PlayerRecord made = anne;
    anne.SeasonGross[1] = 0;
    anne.SeasonGrossTotal = 0;
    ASSERT_TRUE(f.session.competitionFile.write(1, anne));

    f.prompter.expect(
        "Replace the season figures of 2 players in JUNE.REC with those worked out from the 2 kept "
        "nights? Are you Sure?",
        kAttention, Buttons::YesNo, Icon::Question, Answer::No);
    f.child<QPushButton>(w, "cmdRebuild")->click();
    ASSERT_TRUE(f.session.competitionFile.read(1, anne));
    // After No, the spoiled total is still in the file.
    EXPECT_EQ(anne.SeasonGrossTotal, 0);

    // Yes brings two prompts in turn, the question and then the notice. The count of 2 players
    // includes BOB, whose figures were not touched.
    f.prompter.expect(
        "Replace the season figures of 2 players in JUNE.REC with those worked out from the 2 kept "
        "nights? Are you Sure?",
        kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
    f.prompter.expectNotice("The season of JUNE.REC was rebuilt from 2 kept nights.", kAttention,
                            Icon::Information);
    f.child<QPushButton>(w, "cmdRebuild")->click();
    EXPECT_TRUE(f.prompter.done());
    // Compares the whole record on disk, so a rebuild that disturbed a field outside the season
    // would fail here too.
    EXPECT_EQ(test::recordOnDisk(f.folder / "JUNE.REC", 1), made);

    // A game added and not cleared is not kept: the season cannot be rebuilt.
    card(1, "ANNE", 4, 0);
    SeasonActions a;
    a.updateSeason = true;
    ASSERT_EQ(updateSeason(f.session, a), SeasonOutcome::Done);
    // Taken after the update, which itself writes the file, so that a difference could only come
    // from the refused rebuild.
    const auto before = f.folder.bytes("JUNE.REC");
    f.prompter.expectNotice(
        "Game 3 of the season of JUNE.REC is not among the kept nights (added before nights "
        "were kept, or not cleared yet), so the season cannot be rebuilt from them. Nothing "
        "was changed.",
        kAttention);
    f.child<QPushButton>(w, "cmdRebuild")->click();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_EQ(f.folder.bytes("JUNE.REC"), before);
}

TEST_F(PastNightsWindowTest, ANightThatCannotBeReadIsSaidSo) {
    PastNightsWindow* w = open();
    // The newest night cut short after it was listed.
    std::filesystem::path newest;
    // The night's file is found by the date in its name, written year first, unlike in the list.
    for (const auto& e : std::filesystem::directory_iterator(f.folder.path()))
        if (e.path().filename().string().find("2026-12-27") != std::string::npos) newest = e.path();
    ASSERT_FALSE(newest.empty());
    std::filesystem::resize_file(newest, 1000);
    w->list()->setCurrentItem(w->list()->topLevelItem(0));
    f.prompter.expectNotice(
        QStringLiteral("The night %1 could not be read: the file is damaged or was written by "
                       "a later version of the program. Restore it from a backup.")
            .arg(QString::fromStdString(newest.filename().string())),
        kAttention);
    f.child<QPushButton>(w, "cmdOpen")->click();
    EXPECT_TRUE(f.prompter.done());
    // SetUp registered a factory for this window, so null means that opening stopped at the
    // notice.
    EXPECT_EQ(f.windows.find(win::tsrt), nullptr);
}

}  // namespace
}  // namespace parvane
