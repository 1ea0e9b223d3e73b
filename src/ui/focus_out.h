#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace parvane {

// Runs `f` every time `w` loses the keyboard focus, whether or not its text changed
// (QLineEdit::editingFinished fires only after a change).
void onFocusOut(QWidget* w, std::function<void()> f);
// Runs `f` every time `w` gets the keyboard focus.
void onFocusIn(QWidget* w, std::function<void()> f);

}  // namespace parvane
