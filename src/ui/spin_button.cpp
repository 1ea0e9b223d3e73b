/*
 * A small composite control that turns arrow clicks and the Up and Down keys into the same two
 * signals. It holds no value itself; whoever connects to the signals does the stepping. Keyboard
 * focus belongs to the outer widget, which therefore draws the focus frame around the arrows
 * itself.
 */
#include "ui/spin_button.h"

#include <QKeyEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace parvane {

namespace {
constexpr int kFocusRoom = 2;  // around the arrows, where the focus frame is drawn
}

SpinButton::SpinButton(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kFocusRoom, kFocusRoom, kFocusRoom, kFocusRoom);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        // Holding an arrow down repeats its clicked signal, so up() or down() is emitted again and
        // again.
        b->setAutoRepeat(true);
        b->setFixedSize(22, 14);
        // A click leaves the focus on the control as a whole, where the keys step it.
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, &SpinButton::up);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::down);
}

void SpinButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            emit up();
            return;
        case Qt::Key_Down:
            emit down();
            return;
        default:
            // The base class ignores keys it has no use for, which lets them travel on to the
            // parent widget.
            QWidget::keyPressEvent(event);
    }
}

void SpinButton::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter p(this);
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, opt);
}

// The frame depends on hasFocus() at paint time, so gaining or losing focus has to schedule a
// repaint.
void SpinButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void SpinButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace parvane
