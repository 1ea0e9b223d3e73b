#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <vector>

#include "app/window_factories.h"
#include "handicap/player_report.h"
#include "handicap/review_window.h"
#include "storage/codepage.h"
#include "support/core/csv_reader.h"
#include "support/ui/pdf_text.h"
#include "support/ui/review_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// The review window's Print and Export: the player report through the report printer, and
// the shown player's history as a CSV file.
class ReviewPrintTest : public ::testing::Test {
protected:
    ReviewPrintTest() {
        registerWindows(f.windows);
        f.session.settings.AllowStatistics.set("N");
        // Setting the value in memory is not enough: the report's banner reads the settings file
        // again. With statistics off, the putts that addPlayer stores bring no extra blocks into
        // the PDF.
        EXPECT_TRUE(f.session.writeSettings());
        EXPECT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
    }

    // Slot values step with the slot, so a printed figure can be traced to its round: slot 1 is
    // 06-10-26 with 10.5, slot 2 is 06-11-26 with 11.5. The index is stored as passed in, not
    // worked out from the rounds. The returned count is the new record's number, since append adds
    // at the end.
    int addPlayer(const char* name, int rounds, float index = 0) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        for (int i = 0; i < rounds; ++i) {
            const auto s = static_cast<std::size_t>(i);
            p.RoundScores[s] = static_cast<std::int16_t>(88 + i);
            p.RoundDates[s].set("06-" + std::to_string(10 + i) + "-26");
            p.RoundDifferentials[s] = 10.5f + static_cast<float>(i);
            p.RoundPutts[s] = static_cast<std::int16_t>(30 + i);
        }
        p.GamesPlayed = static_cast<std::int16_t>(rounds);
        p.HandicapIndex = index;
        EXPECT_TRUE(f.session.competitionFile.append(p));
        return f.session.competitionFile.count();
    }

    ReviewWindow* open() { return test::openReview(f); }
    // The name of the player the window holds, as the file keeps him.
    std::string shownName(ReviewWindow* w) {
        // Goes by the window's selected record number and not by the text on screen, so it shows
        // which record a later action would work on.
        PlayerRecord p;
        EXPECT_TRUE(f.session.competitionFile.read(w->selectedPlayer(), p));
        return p.PlayerName.trimmed();
    }
    void pickPlayer(ReviewWindow* w, const QString& name) { test::pickReviewPlayer(f, w, name); }
    void print(ReviewWindow* w) {
        // The hook runs when the print dialog is asked for, which is the moment to see whether the
        // window has hidden itself. If no dialog comes up, the flag keeps its earlier value.
        f.printDialogs.setOnChoose([this, w] { visibleWhilePrinting = w->isVisible(); });
        f.child<QPushButton>(w, "SSCommand3")->click();
    }
    bool pdfWritten() const { return std::filesystem::exists(f.printDialogs.path().toStdString()); }

    WindowFixture f;
    // Starts as true so that a false can only come from the hook: it proves both that the dialog
    // was reached and that the window was hidden by then.
    bool visibleWhilePrinting = true;
};

TEST_F(ReviewPrintTest, PrintsTheShownPlayerAndComesBackHoldingThatPlayer) {
    addPlayer("ADAMS", 3);
    addPlayer("BROWN", 6, 11.8f);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    print(w);

    EXPECT_FALSE(visibleWhilePrinting);
    EXPECT_TRUE(w->isVisible());
    ASSERT_TRUE(pdfWritten());
    const QString text = test::pdfText(f.printDialogs.path());
    EXPECT_TRUE(text.contains("12-20-2026")) << text.toStdString();
    // In these patterns " +" means one or more blanks, not a plus sign, so the column widths may
    // vary in the extracted text.
    EXPECT_TRUE(text.contains(QRegularExpression("BROWN +ESC: 0 GAMES: +6 HCINDEX: 11.8")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("06-10-2026 +10.5 +06-11-2026 +11.5")))
        << text.toStdString();
    EXPECT_FALSE(text.contains("ADAMS"));
    EXPECT_EQ(shownName(w), "BROWN");
}

TEST_F(ReviewPrintTest, WithNoPlayerShownItAsksAndPrintsEveryPlayerWithRounds) {
    addPlayer("ADAMS", 3);
    addPlayer("NEWCOMER", 0);
    addPlayer("BROWN", 6);
    ReviewWindow* w = open();
    f.prompter.expect(kPrintAllPlayers, "Attention", Buttons::YesNo, Icon::Question, Answer::Yes);
    print(w);

    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(visibleWhilePrinting);
    EXPECT_TRUE(w->isVisible());
    const QString text = test::pdfText(f.printDialogs.path());
    // The date belongs to the title line, so a count of one shows that the title is printed once
    // and not again for the second player.
    EXPECT_EQ(text.count("12-20-2026"), 1);
    // indexOf gives -1 for a missing name. Without the first check, a report lacking ADAMS would
    // pass, as -1 is less than BROWN's position.
    EXPECT_TRUE(text.indexOf("ADAMS") >= 0 && text.indexOf("ADAMS") < text.indexOf("BROWN"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("NEWCOMER"));
}

TEST_F(ReviewPrintTest, AnsweringNoPrintsNothingAndLeavesTheWindowAsItWas) {
    addPlayer("ADAMS", 3);
    ReviewWindow* w = open();
    f.prompter.expect(kPrintAllPlayers, "Attention", Buttons::YesNo, Icon::Question, Answer::No);
    print(w);
    EXPECT_TRUE(f.prompter.done());
    // The question comes before the print dialog, so a No ends the action before the window's
    // hiding could be observed.
    EXPECT_EQ(f.printDialogs.timesAsked(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(pdfWritten());
}

TEST_F(ReviewPrintTest, AnEmptyCompetitionFileOnlyBeeps) {
    ReviewWindow* w = open();
    print(w);
    // No prompt is expected here: with no players in the file, the question about printing
    // everyone is not reached.
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_EQ(f.printDialogs.timesAsked(), 0);
}

// However the report ends, the window is back: a cancelled dialog, a printer given up on,
// a preview closed without printing.
TEST_F(ReviewPrintTest, TheWindowComesBackHoweverTheReportEnds) {
    addPlayer("BROWN", 6);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");

    f.printDialogs.setCancel(true);
    print(w);
    EXPECT_FALSE(visibleWhilePrinting);
    EXPECT_TRUE(w->isVisible());
    f.printDialogs.setCancel(false);

    // A folder where the PDF should go: the printer cannot start.
    std::filesystem::create_directory(f.printDialogs.path().toStdString());
    // Ok tries again and meets the same folder, which brings the second prompt; Cancel then gives
    // up.
    f.prompter.expect("", " Check Printer! ", Buttons::OkCancel, Icon::None, Answer::Ok)
        .expect("", " Check Printer! ", Buttons::OkCancel, Icon::None, Answer::Cancel);
    print(w);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_TRUE(w->isVisible());
    // The folder has to go before the preview step, because pdfWritten only asks whether something
    // exists at that path and would take the folder for a PDF.
    std::filesystem::remove(f.printDialogs.path().toStdString());

    // The first argument turns the preview on, the second says whether the user prints from it.
    f.printDialogs.setPreview(true, false);
    print(w);
    EXPECT_EQ(f.printDialogs.previewsShown(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(pdfWritten());
    EXPECT_EQ(shownName(w), "BROWN");
}

TEST_F(ReviewPrintTest, PrintingFromThePreviewPrintsTheReport) {
    addPlayer("BROWN", 6);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    f.printDialogs.setPreview(true, true);
    print(w);
    EXPECT_EQ(f.printDialogs.previewsShown(), 1);
    EXPECT_TRUE(test::pdfText(f.printDialogs.path()).contains("BROWN"));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ReviewPrintTest, ExportWritesTheShownPlayersHistory) {
    PlayerRecord p = blankPlayerRecord();
    // The record holds its text in code page 1252 while this source is UTF-8, so the name is
    // converted on the way in. The umlaut, comma and quotes each test a different part of the
    // export.
    p.PlayerName.set(utf8ToCp1252("MÜLLER, \"JO\""));
    p.RoundScores[0] = 90;
    p.RoundDates[0].set("06-24-26");
    p.RoundDifferentials[0] = 17.0f;
    p.RoundPutts[0] = 31;
    // This round has neither differential nor putts: in the CSV the differential comes out as an
    // empty field, the putts as 0.
    p.RoundScores[1] = 85;
    p.RoundDates[1].set("06-17-26");
    p.GamesPlayed = 2;
    ASSERT_TRUE(f.session.competitionFile.append(p));
    ReviewWindow* w = open();
    auto* exportButton = f.child<QPushButton>(w, "cmdExport");
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->text(), QString::fromUtf8("Exp&ort\u2026"));

    // Nothing shown, nothing to export.
    exportButton->click();
    EXPECT_EQ(f.prompter.beeps(), 1);
    EXPECT_TRUE(f.saveDialog.offered().isEmpty());

    pickPlayer(w, QString::fromUtf8("MÜLLER, \"JO\""));
    const auto file = f.folder / "jo.csv";
    f.saveDialog.answer(QString::fromStdString(file.string()));
    exportButton->click();
    ASSERT_EQ(f.saveDialog.offered().size(), 1);
    // Double quotes are not allowed in Windows file names, so the suggested name has underscores
    // in their place; the umlaut and comma stay.
    EXPECT_EQ(f.saveDialog.offered()[0], QString::fromUtf8("MÜLLER, _JO_ history.csv"));
    const auto rows = test::readCsvFile(file);
    ASSERT_TRUE(rows);
    const std::vector<std::vector<std::string>> expected = {
        {"Date", "Score", "Differential", "Putts", "Sand Saves", "Greens", "Fairways"},
        {"2026-06-24", "90", "17.0", "31", "0", "0", "0"},
        {"2026-06-17", "85", "", "0", "0", "0", "0"},
    };
    EXPECT_EQ(*rows, expected);

    // The same history as a web page, the name escaped.
    const auto page = f.folder / "jo.html";
    // Same button, same player: only the extension of the chosen file differs from the CSV export.
    f.saveDialog.answer(QString::fromStdString(page.string()));
    exportButton->click();
    const auto bytes = f.folder.bytes("jo.html");
    const std::string html(bytes.begin(), bytes.end());
    EXPECT_NE(html.find("<h1>Rounds of MÜLLER, &quot;JO&quot;</h1>"), std::string::npos);
    EXPECT_NE(html.find(">2026-06-24</td>"), std::string::npos);
}

// The record of the shown player cannot be read (the file is closed underneath the window):
// exporting whatever was read last under the shown name would hand out another player's
// history. The user is told and nothing is written.
TEST_F(ReviewPrintTest, ExportAfterAFailedReadExportsNoOtherPlayersHistory) {
    addPlayer("BROWN", 2);
    addPlayer("GREEN", 3);
    ReviewWindow* w = open();
    pickPlayer(w, "BROWN");
    PlayerRecord green;
    ASSERT_TRUE(f.session.competitionFile.read(2, green));  // another window read GREEN last
    ASSERT_TRUE(f.session.competitionFile.close());

    f.prompter.expectNotice(QStringLiteral("The player's record could not be read from the competition "
                                           "file.\nNothing was exported."),
                            QStringLiteral("Attention"));
    const auto file = f.folder / "brown.csv";
    // A usable answer is ready, so a save dialog opened by mistake would go through and leave a
    // file for the last check to find.
    f.saveDialog.answer(QString::fromStdString(file.string()));
    f.child<QPushButton>(w, "cmdExport")->click();
    f.prompter.verify();
    EXPECT_TRUE(f.saveDialog.offered().isEmpty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace parvane
