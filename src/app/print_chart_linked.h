#pragma once

namespace parvane {

// For programs that link the print dialogs and the chart in (the tests, the action timings)
// instead of opening their module: makes them directly.
void usePrintChartLinkedIn();

}  // namespace parvane
