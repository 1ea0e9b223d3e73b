#pragma once

#include <functional>

class QWidget;

namespace parvane {

// The window previews its keys: Escape pressed on any of its controls runs `f` before the
// control sees it. Keys of the window's own message boxes and drop-down lists are theirs.
void onEscape(QWidget* window, std::function<void()> f);

}  // namespace parvane
