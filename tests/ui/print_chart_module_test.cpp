/*
 * Checks that DeferredPrintDialogs gets its dialogs from the makers given to setPrintChartMakers,
 * at the first choose and not before, and that a maker returning null leads to a notice and a
 * target without a device. The makers stay set after a test ends, so each test puts the linked-in
 * ones back with usePrintChartLinkedIn.
 */
#include "ui/print_chart_module.h"

#include <gtest/gtest.h>

#include <QPagedPaintDevice>
#include <QWidget>

#include "app/print_chart_linked.h"
#include "pdf_file_print_dialogs.h"
#include "support/ui/scripted_prompter.h"
#include "ui/app_context.h"

namespace parvane {
namespace {

// Makers that cannot make anything, as when the module is missing from the installation.
class WithoutModule : public ::testing::Test {
protected:
    void SetUp() override {
        setPrintChartMakers({[] { return std::unique_ptr<PrintDialogs>(); },
                             [&](AppContext&) -> QWidget* { return nullptr; }});
    }
    void TearDown() override { usePrintChartLinkedIn(); }
};

TEST_F(WithoutModule, PrintingSaysWhyAndChoosesNothingOnce) {
    test::ScriptedPrompter prompter;
    DeferredPrintDialogs dialogs(prompter);
    prompter.expectNotice(
        QStringLiteral("Printing is not available: parvane-print-chart.so does not hold it"),
        Prompter::attention());
    const PrintTarget t = dialogs.choose(nullptr);
    EXPECT_EQ(t.device, nullptr);  // as a cancelled dialog: the report prints nothing
    prompter.verify();
}

TEST(PrintChartMakers, TheDialogsAreMadeOnFirstUseOnly) {
    int made = 0;
    // The maker counts through a reference to the local variable made, so it must be replaced
    // before this test returns.
    setPrintChartMakers({[&made] {
                             ++made;
                             return std::unique_ptr<PrintDialogs>(
                                 new PdfFilePrintDialogs(QStringLiteral("x.pdf")));
                         },
                         [](AppContext&) -> QWidget* { return nullptr; }});
    test::ScriptedPrompter prompter;
    {
        DeferredPrintDialogs dialogs(prompter);
        EXPECT_EQ(made, 0);  // nothing of printing is made before a report is printed
        PrintTarget first = dialogs.choose(nullptr);
        PrintTarget second = dialogs.choose(nullptr);
        // EXPECT lets the test run on to its last line; an ASSERT failing here would return with
        // the counting maker still set.
        EXPECT_NE(first.device, nullptr);
        EXPECT_NE(second.device, nullptr);
    }
    // Two calls to choose, one making: dialogs made anew for each call would give 2.
    EXPECT_EQ(made, 1);
    usePrintChartLinkedIn();
}

}  // namespace
}  // namespace parvane
