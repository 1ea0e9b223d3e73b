#include "ui/report_printer.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QWidget>
#include <filesystem>
#include <new>

#include "report/printout.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

class ReportPrinterTest : public ::testing::Test {
protected:
    ReportPrinterTest() { caller.show(); }
    bool pdfWritten() const { return std::filesystem::exists(f.printDialogs.path().toStdString()); }

    test::WindowFixture f;
    QWidget caller;
};

TEST_F(ReportPrinterTest, AReportThatOnlyLaysOutIsOneCall) {
    bool callerAside = false;
    double lineHeight = 0;
    const PrintEnd end = printReport(f.ctx, &caller, [&](Printout& p) {
        callerAside = !caller.isVisible();
        lineHeight = p.lineHeight();
        p.printAt(5, "PLAYER REPORT");
        p.endLine();
    });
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
    EXPECT_EQ(printReport(f.ctx, &caller, [&](Printout&) { filled = true; }), PrintEnd::Cancelled);
    EXPECT_FALSE(filled);
    EXPECT_FALSE(caller.isVisible());
    EXPECT_FALSE(pdfWritten());
}

TEST_F(ReportPrinterTest, AFailureShowsItsErrorNumberAndPrintsNothing) {
    f.prompter.expect("", " Error Number  7", Buttons::Ok, Icon::Exclamation, Answer::Ok);
    EXPECT_EQ(printReport(f.ctx, &caller, [](Printout&) { throw std::bad_alloc(); }), PrintEnd::Failed);
    EXPECT_TRUE(f.prompter.done());
    EXPECT_FALSE(caller.isVisible());
    EXPECT_FALSE(pdfWritten());
}

TEST_F(ReportPrinterTest, ARunThatNeverStartsPrintingAsksNothingAndComesBack) {
    EXPECT_EQ(printWhenReady(f.ctx, &caller, [](const StartPrint&) {}), PrintEnd::NothingPrinted);
    EXPECT_EQ(f.printDialogs.timesAsked(), 0);
    EXPECT_TRUE(caller.isVisible());
}

}  // namespace
}  // namespace parvane
