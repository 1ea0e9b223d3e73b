#include "results/callaway.h"

#include "storage/session.h"

namespace parvane {

WorkList calccallaway(Session& s, const std::function<void()>& beep) {
    (void)s;
    (void)beep;
    return {};
}

}  // namespace parvane
