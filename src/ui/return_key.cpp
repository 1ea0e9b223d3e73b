/*
 * Makes Return and Enter click the focused push or tool button, through one event filter on the
 * application that sees key presses before the button does. It swallows only the presses it acts
 * on; the rest go their usual way.
 */
#include "ui/return_key.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace parvane {
namespace {

class ReturnPressesButtons : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key clicks once, not repeatedly. The keypad's Enter carries KeypadModifier, so
        // that one is masked out, while Shift, Ctrl or Alt leaves the key to others.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat() ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // Check boxes and radio buttons are QAbstractButtons too, and are left out here.
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return false;
        // The key reaches the button only when it has the focus.
        if (!button->isEnabled() || qobject_cast<QDialog*>(button->window())) return false;
        button->click();
        return true;
    }
};

}  // namespace

void pressButtonsOnReturn(QApplication& app) {
    static const char* const kInstalled = "parvaneReturnPressesButtons";
    // The mark sits on the application object, which also owns the filter, so both go when it
    // does.
    if (app.property(kInstalled).toBool()) return;
    app.setProperty(kInstalled, true);
    app.installEventFilter(new ReturnPressesButtons(&app));
}

}  // namespace parvane
