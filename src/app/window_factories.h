#pragma once

namespace parvane {

class WindowRegistry;

// The composition root: registers the factory of every window the program has.
void registerWindows(WindowRegistry& registry);

}  // namespace parvane
