#include "ui/escape_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace parvane {
namespace {

// One filter on the application sees the key whichever control has the focus, controls made
// later included.
class EscapeWatcher : public QObject {
public:
    EscapeWatcher(QWidget* window, std::function<void()> f)
        : QObject(window), m_window(window), m_f(std::move(f)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_window) return false;
        m_f();
        return true;
    }

private:
    QWidget* m_window;
    std::function<void()> m_f;
};

}  // namespace

void onEscape(QWidget* window, std::function<void()> f) {
    if (window) new EscapeWatcher(window, std::move(f));
}

}  // namespace parvane
