/*
 * Hands setPrintChartMakers two captureless makers: one returns owned print dialogs, the other a
 * raw pointer to a chart window.
 */
#include "app/print_chart_linked.h"

#include "handicap/chart_window.h"
#include "ui/print_chart_module.h"

namespace parvane {

void usePrintChartLinkedIn() {
    setPrintChartMakers({[] { return std::unique_ptr<PrintDialogs>(new QtPrintDialogs); },
                         [](AppContext& ctx) -> QWidget* { return new StatisticsChartWindow(ctx); }});
}

}  // namespace parvane
