#include "results/hidden_hole.h"

#include "storage/session.h"

namespace parvane {

WorkList calchidden(Session& s, const std::function<void()>& beep) {
    (void)s;
    (void)beep;
    return {};
}

}  // namespace parvane
