#pragma once

class QApplication;

namespace parvane {

// Return (or Enter) on a focused push or tool button presses it, in every window of the
// program, as Space does. Message boxes and other dialogs keep their own Return handling.
void pressButtonsOnReturn(QApplication& app);

}  // namespace parvane
