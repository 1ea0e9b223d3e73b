// The entry points of parvane-print-chart.so (see ui/print_chart_module.h). The module is
// opened by the program, whose own code (the core and the shared window pieces) it uses.
#include "handicap/chart_window.h"
#include "ui/print_chart_module.h"

extern "C" {

Q_DECL_EXPORT parvane::PrintDialogs* parvane_make_print_dialogs() {
    return new parvane::QtPrintDialogs;
}

Q_DECL_EXPORT QWidget* parvane_make_chart_window(parvane::AppContext* ctx) {
    return new parvane::StatisticsChartWindow(*ctx);
}
}
