#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace parvane {

// True when a box losing the focus for `reason` is the user leaving it for another control.
// Switching to another program, or a message box, menu or drop-down list taking the focus,
// is not: answering such a box would otherwise run the box's checks a second time (and show
// their notice again) while the first is still open.
bool leavesBox(Qt::FocusReason reason);

// Runs `f` every time the user leaves `box` for another control, whether or not its text
// changed (QLineEdit::editingFinished fires only after a change).
void onBoxLeft(QWidget* box, std::function<void()> f);
// Runs `f` every time `w` gets the keyboard focus.
void onFocusIn(QWidget* w, std::function<void()> f);

}  // namespace parvane
