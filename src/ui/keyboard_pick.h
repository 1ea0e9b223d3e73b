#pragma once

#include <functional>

class QListWidget;
class QListWidgetItem;

namespace parvane {

// A list whose click loads its line loads it too when a key (an arrow, Page Up or Down,
// Home, End, a letter that jumps to a line) moves the current line: `pick` runs with the new
// line, as a click would run it. Lines chosen by the program itself load nothing.
void onKeyboardPick(QListWidget* list, std::function<void(QListWidgetItem*)> pick);

}  // namespace parvane
