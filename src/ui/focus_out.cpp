/*
 * Focus events become callbacks through an event filter that is a child of the watched widget, so
 * it is deleted with that widget and needs no removal.
 */
#include "ui/focus_out.h"

#include <QFocusEvent>
#include <QWidget>

namespace parvane {
namespace {
class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* w, QEvent::Type type, std::function<void()> f)
        : QObject(w), m_type(type), m_f(std::move(f)) {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != m_type) return false;
        // The cast relies on the check above: the event's type equals m_type, here FocusOut.
        if (m_type == QEvent::FocusOut && !leavesBox(static_cast<QFocusEvent*>(e)->reason())) return false;
        m_f();
        // False lets the widget handle the event too, after the callback has run.
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_f;
};
}  // namespace

bool leavesBox(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           reason != Qt::MenuBarFocusReason;
}

void onBoxLeft(QWidget* box, std::function<void()> f) {
    if (box) new FocusWatcher(box, QEvent::FocusOut, std::move(f));
}
void onFocusIn(QWidget* w, std::function<void()> f) {
    if (w) new FocusWatcher(w, QEvent::FocusIn, std::move(f));
}

}  // namespace parvane
