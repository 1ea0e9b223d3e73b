/*
 * Shows a tip for the widget under the mouse, after a delay. attach() gives a widget a tip number
 * and filters its events; a mouse event sets the number through SetTip, and the timer's tick puts
 * the text up.
 */
#include "ui/tip_bar.h"

#include <QEvent>
#include <QMouseEvent>

namespace parvane {

TipBar::TipBar(const QString& objectName, QMap<int, QString> tips, std::function<bool()> tipsOn,
               QWidget* parent)
    : QLabel(parent), m_tips(std::move(tips)), m_tipsOn(std::move(tipsOn)) {
    setObjectName(objectName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumHeight(22);
    setTextFormat(Qt::PlainText);
    m_timer.setObjectName(QStringLiteral("Timer1"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &TipBar::tick);
}

void TipBar::attach(QWidget* w, int n) {
    if (!w) return;
    m_numbers.insert(w, n);
    // Without tracking, moves arrive only while a mouse button is held.
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void TipBar::SetTip(int n) {
    // A missing tipsOn callback counts as tips switched off.
    if (!m_tipsOn || !m_tipsOn()) return;
    m_tipNumber = n;
    if (n <= 0) {
        clear();
        m_timer.stop();
    } else {
        // Starting a running timer begins its second anew, so a tip waits until the mouse has
        // rested; a number of 0 or less clears at once.
        m_timer.start();
    }
}

void TipBar::startIfOn() {
    if (m_tipsOn && m_tipsOn()) m_timer.start();
}

void TipBar::tick() {
    // A number without a text gives an empty string, which blanks the bar.
    setText(m_tips.value(m_tipNumber));
}

bool TipBar::coveredByAnotherTip(QWidget* watched, QPoint pos) const {
    // A mouse move that a child did not take bubbles up to its parent; it must not replace
    // the child's tip with the parent's (a window background would clear every tip).
    QWidget* under = watched->childAt(pos);
    // Climbs from the innermost child, so a plain label inside an attached panel still counts as
    // the panel's.
    for (QWidget* w = under; w && w != watched; w = w->parentWidget())
        if (m_numbers.contains(w)) return true;
    return false;
}

bool TipBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        auto it = m_numbers.constFind(watched);
        if (it != m_numbers.constEnd()) {
            auto* w = static_cast<QWidget*>(watched);
            const bool covered =
                event->type() == QEvent::MouseMove &&
                coveredByAnotherTip(w, static_cast<QMouseEvent*>(event)->position().toPoint());
            if (!covered) SetTip(it.value());
        }
    }
    return QLabel::eventFilter(watched, event);
}

}  // namespace parvane
