/*
 * Drives the payout sheet through the real windows, from a stored league to a CSV file and a
 * printed PDF. The fixture stores one course and two rounds; showResult() presses the selection
 * window's button and hands back the results window, whose payout actions the tests trigger by
 * name. What was written is then read back from the fixture's folder. One test builds a bare
 * results window instead, to find the button disabled.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QPushButton>

#include "app/window_factories.h"
#include "results/results_window.h"
#include "results/selection_window.h"
#include "support/core/csv_reader.h"
#include "support/core/league_file.h"
#include "support/ui/pdf_text.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using Holes = std::array<std::int16_t, 18>;
// Par is 73, 37 out and 36 in. The same array serves as the course's pars and as ADAMS's round, so
// he plays level par.
const Holes kPars = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4};

// The payout sheet is asked for from the results window, for the result it shows.
class PayoutSheetWindowTest : public ::testing::Test {
protected:
    PayoutSheetWindowTest() {
        registerWindows(f.windows);
        Session& s = f.session;
        CourseRecord course;
        course.CourseName.set("OAK HILL");
        course.Pars = kPars;
        EXPECT_TRUE(s.coursesFile.write(1, course));
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "LEAGUE.REC";
        EXPECT_TRUE(s.openCompetition("LEAGUE.REC"));
        // BAKER differs from par only on the 1st, a 3 for a 4: 72 gross to ADAMS's 73, with the
        // other 17 holes tied.
        Holes baker = kPars;
        baker[0] = 3;
        add("ADAMS, JOHN", kPars);
        add("BAKER, TOM", baker);
    }
    void add(const std::string& name, const Holes& holes) {
        EXPECT_TRUE(f.session.competitionFile.append(test::storedRound(name, 1, {.holes = holes})));
    }
    // Runs the selection as it stands when the window opens. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value, so the callers assert the pointer
    // themselves before using it.
    ResultsWindow* showResult() {
        auto* w = qobject_cast<SelectionWindow*>(f.windows.open(win::tsrt));
        EXPECT_NE(w, nullptr);
        f.child<QPushButton>(w, "cmd1")->click();
        auto* results = f.windows.findAs<ResultsWindow>(win::disp);
        EXPECT_NE(results, nullptr);
        return results;
    }

    test::WindowFixture f;
};

TEST_F(PayoutSheetWindowTest, TheButtonWaitsForAResultThenExportsTheSheet) {
    ResultsWindow* results = showResult();
    ASSERT_NE(results, nullptr);
    auto* button = f.child<QPushButton>(results, "cmdPayouts");
    EXPECT_TRUE(button->isEnabled());
    ASSERT_NE(button->menu(), nullptr);

    const auto file = f.folder / "payouts.csv";
    // The answer must be in place before the trigger, which asks for the file name and writes the
    // file before it returns.
    f.saveDialog.answer(QString::fromStdString(file.string()));
    f.child<QAction>(results, "mnuPayoutsExport")->trigger();
    ASSERT_EQ(f.saveDialog.offered().size(), 1);
    EXPECT_TRUE(f.saveDialog.offered()[0].endsWith(QStringLiteral("Payout Sheet.csv")))
        << f.saveDialog.offered()[0].toStdString();
    const auto rows = test::readCsvFile(file);
    ASSERT_TRUE(rows);
    ASSERT_GE(rows->size(), 4u);
    EXPECT_EQ((*rows)[0],
              (std::vector<std::string>{"Place", "Player", "Purse", "Skins", "Skins Money", "Total"}));
    // BAKER's birdie on the 1st wins the gross ranking and the one skin of the night.
    EXPECT_EQ((*rows)[1], (std::vector<std::string>{"1", "BAKER, TOM", "$0.00", "1", "$0.00", "$0.00"}));
    EXPECT_EQ((*rows)[2][1], "ADAMS, JOHN");
    EXPECT_EQ((*rows)[3][1], "Total paid");
}

TEST_F(PayoutSheetWindowTest, ThePrintedSheetNamesEveryPlayer) {
    ResultsWindow* results = showResult();
    ASSERT_NE(results, nullptr);
    f.child<QAction>(results, "mnuPayoutsPrint")->trigger();
    const QString pdf = QString::fromStdString((f.folder.path() / "print.pdf").string());
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("PAYOUT SHEET"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BAKER, TOM")));
    EXPECT_TRUE(text.contains(QStringLiteral("ADAMS, JOHN")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL PAID")));
}

TEST_F(PayoutSheetWindowTest, NoSheetBeforeAResultIsShown) {
    // The league already holds two rounds, so the button is disabled for want of a result shown,
    // not for want of players.
    ResultsWindow results(f.ctx);
    EXPECT_FALSE(f.child<QPushButton>(&results, "cmdPayouts")->isEnabled());
}

}  // namespace
}  // namespace parvane
