#include "ui/app_context.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

// Each window's header, one line per window (keep the markers: they show where each goes).
// include: tfil
// include: tcrs
// include: jadd
// include: dflt
// include: hcpp
#include "handicap/chart_window.h"
// include: tsrt
// include: disp
// include: Rule
// include: idn
// include: hlpe

namespace parvane {

void registerWindows(WindowRegistry& r) {
    (void)r;
    // factory: tfil
    // factory: tcrs
    // factory: jadd
    // factory: dflt
    // factory: hcpp
    r.setFactory(win::graf, [](AppContext& c) -> QWidget* { return new GrafWindow(c); });
    // factory: tsrt
    // factory: disp
    // factory: Rule
    // factory: idn
    // factory: hlpe
}

}  // namespace parvane
