#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace parvane {

// Sees every event once it is installed on the application; at the first paint of `window` or
// of a widget inside it, queues `then` for the event loop (so the rest of that paint pass runs
// first) and stops looking. The start-up timings of the program and of their bare yardstick
// window are taken by it alike.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : m_window(window), m_then(std::move(then)) {}
    // The same for the window of this object name, which need not be made yet: for timing an
    // action that opens it.
    FirstPaintWatch(QString windowName, std::function<void()> then)
        : m_window(nullptr), m_windowName(std::move(windowName)), m_then(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (m_window ? w == m_window || m_window->isAncestorOf(w)
                         : w->window()->objectName() == m_windowName) {
                m_seen = true;
                QTimer::singleShot(0, this, [this] {
                    QCoreApplication::instance()->removeEventFilter(this);
                    m_then();
                });
            }
        }
        return false;
    }

private:
    QWidget* m_window;
    QString m_windowName;
    std::function<void()> m_then;
    bool m_seen = false;
};

}  // namespace parvane
