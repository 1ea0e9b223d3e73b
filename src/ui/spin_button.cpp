/*
 * Stacks two small arrow buttons and passes their clicks on as up() and down(); it keeps no value,
 * so the owner of the number does the stepping and any range check.
 */
#include "ui/spin_button.h"

#include <QVBoxLayout>

namespace parvane {

SpinButton::SpinButton(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("down"));
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        // Holding an arrow down repeats clicked, and so emits up() or down() again for each step.
        b->setAutoRepeat(true);
        b->setFixedSize(22, 14);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, &SpinButton::up);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::down);
}

}  // namespace parvane
