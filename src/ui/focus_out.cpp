#include "ui/focus_out.h"

#include <QEvent>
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
        if (e->type() == m_type) m_f();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_f;
};
}  // namespace

void onFocusOut(QWidget* w, std::function<void()> f) {
    if (w) new FocusWatcher(w, QEvent::FocusOut, std::move(f));
}
void onFocusIn(QWidget* w, std::function<void()> f) {
    if (w) new FocusWatcher(w, QEvent::FocusIn, std::move(f));
}

}  // namespace parvane
