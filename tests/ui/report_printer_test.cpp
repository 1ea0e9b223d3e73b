#include "ui/report_printer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "competition/printed_file.h"
#include "report/printout.h"
#include "support/ui/window_fixture.h"
#include "ui/print_dialogs.h"

namespace parvane {
namespace {

class ReportPrinterTest : public ::testing::Test {
protected:
    ReportPrinterTest() { caller.show(); }
    bool pdfWritten() const { return std::filesystem::exists(f.printDialogs.path().toStdString()); }
    PrintedFile printed() const { return printedFile(f.session, QStringLiteral("Player Report")); }

    test::WindowFixture f;
    QWidget caller;
};

TEST_F(ReportPrinterTest, AReportThatOnlyLaysOutIsOneCall) {
    bool callerAside = false;
    double lineHeight = 0;
    const PrintEnd end = printReport(
        f.ctx, &caller,
        [&](Printout& p) {
            callerAside = !caller.isVisible();
            lineHeight = p.lineHeight();
            p.printAt(5, "PLAYER REPORT");
            p.endLine();
        },
        printed());
    EXPECT_EQ(end, PrintEnd::Printed);
    EXPECT_TRUE(callerAside);
    EXPECT_TRUE(caller.isVisible());
    EXPECT_EQ(f.printDialogs.timesAsked(), 1);
    // The line height comes from the 12-point font on the chosen device: a few units of 60.
    EXPECT_GT(lineHeight, 0.5);
    EXPECT_LT(lineHeight, 3.0);
    ASSERT_TRUE(pdfWritten());
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), f.printDialogs.path(), QStringLiteral("-")});
    text.waitForFinished(20000);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("PLAYER REPORT"));
}

TEST_F(ReportPrinterTest, ACancelledDialogLaysNothingOutAndLeavesTheCallerAside) {
    f.printDialogs.setCancel(true);
    bool filled = false;
    EXPECT_EQ(printReport(
                  f.ctx, &caller, [&](Printout&) { filled = true; }, printed()),
              PrintEnd::Cancelled);
    EXPECT_FALSE(filled);
    EXPECT_FALSE(caller.isVisible());
    EXPECT_FALSE(pdfWritten());
}

// The number stays in the title; the box says in words what it means and what to do.
TEST_F(ReportPrinterTest, AFailureShowsItsErrorNumberAndPrintsNothing) {
    f.prompter.expect("Error Number 7: the computer ran out of memory. Close other programs and try again.",
                      " Error Number  7", Buttons::Ok, Icon::Exclamation, Answer::Ok);
    EXPECT_EQ(printReport(
                  f.ctx, &caller, [](Printout&) { throw std::bad_alloc(); }, printed()),
              PrintEnd::Failed);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(caller.isVisible());
    EXPECT_FALSE(pdfWritten());

    // A full disk under a print to a file is told as the full disk it is, with the system's
    // reason (in the desktop's language, so only its place is checked here).
    const std::string reason = std::strerror(ENOSPC);
    f.prompter.expect(QString::fromLocal8Bit("Error Number 61: the disk is full (" + reason +
                                             "). Free some space and try again."),
                      " Error Number  61", Buttons::Ok, Icon::Exclamation, Answer::Ok);
    EXPECT_EQ(printReport(
                  f.ctx, &caller,
                  [](Printout&) {
                      throw std::filesystem::filesystem_error(
                          "print", std::make_error_code(std::errc::no_space_on_device));
                  },
                  printed()),
              PrintEnd::Failed);
    EXPECT_TRUE(f.prompter.done());
}

TEST_F(ReportPrinterTest, ARunThatNeverStartsPrintingAsksNothingAndComesBack) {
    EXPECT_EQ(printWhenReady(
                  f.ctx, &caller, [](const StartPrint&) {}, printed()),
              PrintEnd::NothingPrinted);
    EXPECT_EQ(f.printDialogs.timesAsked(), 0);
    EXPECT_TRUE(caller.isVisible());
}

TEST_F(ReportPrinterTest, APreviewClosedPrintsNothingAndBringsTheCallerBack) {
    f.printDialogs.setPreview(true, false);
    EXPECT_EQ(printReport(
                  f.ctx, &caller, [](Printout& p) { p.printAt(5, "PLAYER REPORT"); }, printed()),
              PrintEnd::PreviewClosed);
    EXPECT_EQ(f.printDialogs.previewsShown(), 1);
    EXPECT_TRUE(caller.isVisible());
    EXPECT_FALSE(pdfWritten());

    f.printDialogs.setPreview(true, true);
    EXPECT_EQ(printReport(
                  f.ctx, &caller, [](Printout& p) { p.printAt(5, "PLAYER REPORT"); }, printed()),
              PrintEnd::Printed);
    EXPECT_TRUE(pdfWritten());
}

// The real dialogs, answered as a user would: Preview in the print dialog, and the font
// dialog opening on the font chosen the time before.
class QtPrintDialogsTest : public ::testing::Test {
protected:
    // Answers the dialog of type D that opens next, once it is up.
    template <class D>
    static void whenOpen(std::function<void(D*)> answer) {
        // Tries again every 50 ms until a visible modal dialog of type D is up. A modal dialog of
        // another type gives a null cast and only prolongs the wait, so the font answer can be
        // armed while the print dialog is still open.
        QTimer::singleShot(50, [answer = std::move(answer)] {
            auto* modal = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible()) return whenOpen<D>(answer);
            answer(modal);
        });
    }
    test::TempFolder folder;
};

TEST_F(QtPrintDialogsTest, PreviewIsOfferedInThePrintDialogAndTheFontIsRemembered) {
    QtPrintDialogs dialogs;
    // Falls back to the default family where DejaVu Sans Mono is not installed; the round trip is
    // then checked with that font.
    const QString chosen = QFontDatabase::families().contains("DejaVu Sans Mono") ? "DejaVu Sans Mono"
                                                                                  : defaultFixedFontFamily();
    QString opensOn;
    for (int round = 0; round < 2; ++round) {
        whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
            // The file the PDF printer writes, as the user types it.
            auto* file = dialog->findChild<QLineEdit*>("filename");
            ASSERT_NE(file, nullptr);
            file->setText(QString::fromStdString((folder / ("r" + std::to_string(round) + ".pdf")).string()));
            auto* preview = dialog->findChild<QPushButton*>("PrintPreviewButton");
            ASSERT_NE(preview, nullptr);
            EXPECT_EQ(preview->text(), "Pre&view");
            // Armed before the click below, which closes the print dialog and leads on to the font
            // dialog.
            whenOpen<QFontDialog>([&](QFontDialog* fontDialog) {
                opensOn = fontDialog->currentFont().family();
                fontDialog->setCurrentFont(QFont(chosen, 12));
                fontDialog->accept();
            });
            (round == 0 ? preview : dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok))
                ->click();
        });
        // Blocks until both dialogs are answered, so the timer has to be armed before this call.
        PrintTarget t = dialogs.choose(nullptr);
        ASSERT_NE(t.device, nullptr);
        EXPECT_EQ(t.preview, round == 0);
        EXPECT_EQ(t.fontFamily, chosen);
        if (round == 0) {
            EXPECT_EQ(opensOn.toLower(), defaultFixedFontFamily().toLower());
        }
    }
    // Holds the family seen in the second round, which must be the one chosen in the first.
    EXPECT_EQ(opensOn, chosen);
    EXPECT_EQ(dialogs.initialFontFamily(), chosen);
}

// A report printed to a file in a folder: the next print of this league, in a new run, offers
// that folder again with the file named for what is printed; another league does not.
TEST_F(QtPrintDialogsTest, TheFolderOfTheLastFileIsOfferedForThisLeagueWithTheReportsName) {
    const QString league = QString::fromStdString((folder / "league").string());
    const QString chosenFile = QString::fromStdString((folder / "mine.pdf").string());
    QString offered;
    auto printTo = [&](QtPrintDialogs& dialogs, const QString& typed) {
        whenOpen<QPrintDialog>([&, typed](QPrintDialog* dialog) {
            auto* file = dialog->findChild<QLineEdit*>("filename");
            ASSERT_NE(file, nullptr);
            offered = file->text();
            if (!typed.isEmpty()) file->setText(typed);
            whenOpen<QFontDialog>([](QFontDialog* fontDialog) { fontDialog->accept(); });
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        return dialogs.choose(nullptr);
    };
    {
        QtPrintDialogs first;
        first.prepare(league, QStringLiteral("SUMMER 2026-12-20 Standard Gross Individual"));
        ASSERT_NE(printTo(first, chosenFile).device, nullptr);
    }
    QtPrintDialogs next;  // as in the next run
    next.prepare(league, QStringLiteral("SUMMER 2026-12-21 Skins Net Individual"));
    PrintTarget t = printTo(next, QString());
    ASSERT_NE(t.device, nullptr);
    EXPECT_EQ(offered,
              QString::fromStdString((folder / "SUMMER 2026-12-21 Skins Net Individual.pdf").string()));

    QtPrintDialogs other;
    other.prepare(QString::fromStdString((folder / "other").string()), QStringLiteral("WINTER"));
    whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
        offered = dialog->findChild<QLineEdit*>("filename")->text();
        dialog->reject();
    });
    EXPECT_EQ(other.choose(nullptr).device, nullptr);
    EXPECT_FALSE(offered.startsWith(QString::fromStdString(folder.path().string()) + "/SUMMER"))
        << offered.toStdString();
}

// The name a printed report's file takes: the competition file, the day and what is printed.
TEST_F(ReportPrinterTest, APrintedReportIsNamedForWhatIsPrinted) {
    f.session.CompetitionPath = "SUMMER.REC";
    EXPECT_EQ(printedFileName(f.session, QStringLiteral("Standard Gross Individual")),
              "SUMMER 2026-12-20 Standard Gross Individual");
    EXPECT_EQ(printedFileName(f.session, QStringLiteral("Player Report A/B")),
              "SUMMER 2026-12-20 Player Report A_B");
}

}  // namespace
}  // namespace parvane
