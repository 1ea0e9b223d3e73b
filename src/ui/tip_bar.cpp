#include "ui/tip_bar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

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
    setText(m_tips.value(m_tipNumber));
    updateToolTip();
}

QRect TipBar::textRect() const {
    const int m = margin();
    return contentsRect().adjusted(m + indent(), m, -m, -m);
}

bool TipBar::fits() const {
    return fontMetrics().horizontalAdvance(text()) <= textRect().width();
}

void TipBar::updateToolTip() {
    setToolTip(fits() ? QString() : text());
}

void TipBar::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

void TipBar::paintEvent(QPaintEvent* event) {
    if (fits()) {
        QLabel::paintEvent(event);
        return;
    }
    // A tip longer than the panel would be cut mid-word with no sign of it: it ends in an
    // ellipsis instead, and the tooltip holds it whole.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect r = textRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&painter, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shown, foregroundRole());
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
    // The field the keyboard has come to is the one described, at once: waiting for the
    // timer would leave the field just left described under the new one.
    if (event->type() == QEvent::FocusIn) {
        auto it = m_numbers.constFind(watched);
        if (it != m_numbers.constEnd() && it.value() > 0 && m_tipsOn && m_tipsOn()) {
            SetTip(it.value());
            tick();
        }
    }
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
