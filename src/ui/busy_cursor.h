#pragma once

namespace parvane {

// The hourglass pointer. Windows set it and the next window restores it, so these keep at
// most one override in force instead of a stack that could be left unbalanced.
void setHourglass();
void setNormalPointer();
bool hourglassShown();

// Hourglass for the life of a scope.
class BusyCursor {
public:
    BusyCursor() { setHourglass(); }
    ~BusyCursor() { setNormalPointer(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace parvane
