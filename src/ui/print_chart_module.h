#pragma once

#include <functional>
#include <memory>

#include "ui/print_dialogs.h"

class QWidget;

namespace parvane {

struct AppContext;
class Prompter;

// The print dialogs with their preview, and the statistics chart, are the only users of Qt
// Print Support and Qt Charts (which brings OpenGL). Loading those libraries with the program
// cost every start a sixth of what its window costs, for something most evenings never use,
// so their code lives in a module of its own, parvane-print-chart.so: beside the program in
// a build, in the program's library folder once installed. The module is opened the first
// time a report is printed or the chart is shown, and stays open.
struct PrintChartMakers {
    std::function<std::unique_ptr<PrintDialogs>()> printDialogs;
    std::function<QWidget*(AppContext&)> chartWindow;
};

// How this process makes them. Unless told otherwise, from the module; programs that link
// the module's code in (the tests, the action timings) hand their own.
void setPrintChartMakers(PrintChartMakers makers);

// The statistics chart window, or null when the module cannot be opened (the user is told).
QWidget* makeStatisticsChartWindow(AppContext& ctx);

// The desktop's print dialogs (QtPrintDialogs), made when a report is first printed.
class DeferredPrintDialogs : public PrintDialogs {
public:
    explicit DeferredPrintDialogs(Prompter& prompter);
    ~DeferredPrintDialogs() override;
    void prepare(const QString& leagueFolder, const QString& documentName) override;
    PrintTarget choose(QWidget* parent) override;
    PreviewEnd preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) override;
    PrintTarget pdfFile(const QString& path) override;

private:
    PrintDialogs* dialogs();

    Prompter& m_prompter;
    std::unique_ptr<PrintDialogs> m_dialogs;
};

}  // namespace parvane

// The module's two entry points, looked up by name when it is opened.
extern "C" {
parvane::PrintDialogs* parvane_make_print_dialogs();
QWidget* parvane_make_chart_window(parvane::AppContext* ctx);
}
