#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace parvane {

class WindowRegistry;

// Runs a window's activation steps when it is first shown and whenever it becomes the
// active window again after another of the program's own windows. Its own message boxes and
// dialogs closing, and the user coming back from another application, do not count: the
// steps refill lists and would throw away what is being typed.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, const WindowRegistry& registry, std::function<void()> activate);

    // The steps have just run by another road (a window handing control back): forget the
    // pending return so they do not run twice.
    void ran() { m_pending = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFocusWindowChanged();

    QWidget* m_window;
    const WindowRegistry& m_registry;
    std::function<void()> m_activate;
    bool m_shown = false;
    bool m_pending = false;
};

}  // namespace parvane
