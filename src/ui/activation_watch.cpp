/*
 * Two events are combined: a focus change to another of the program's windows marks a return as
 * pending, and the watched window's next activation uses up that mark and runs the steps. The
 * first show runs them without a mark.
 */
#include "ui/activation_watch.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "ui/window_registry.h"

namespace parvane {

ActivationWatch::ActivationWatch(QWidget* window, const WindowRegistry& registry,
                                 std::function<void()> activate)
    : QObject(window), m_window(window), m_registry(registry), m_activate(std::move(activate)) {
    window->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatch::onFocusWindowChanged);
}

void ActivationWatch::onFocusWindowChanged() {
    QWindow* fw = QGuiApplication::focusWindow();
    // Null means no window of this application has the focus, as after a switch to another
    // program; the mark stays as it is.
    if (!fw || fw == m_window->windowHandle()) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != m_window && w->windowHandle() == fw && m_registry.isProgramWindow(w)) {
            m_pending = true;
            return;
        }
    }
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window) {
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            m_pending = false;
            m_activate();
        } else if (event->type() == QEvent::ActivationChange && m_window->isActiveWindow() && m_pending) {
            // Cleared before the steps run, so a mark set while they run is kept for the next
            // return.
            m_pending = false;
            m_activate();
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace parvane
