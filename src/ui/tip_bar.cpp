#include "ui/tip_bar.h"

#include <QEvent>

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
    w->setMouseTracking(true);
    w->installEventFilter(this);
}

void TipBar::SetTip(int n) {
    if (!m_tipsOn || !m_tipsOn()) return;
    m_tipNumber = n;
    if (n <= 0) {
        clear();
        m_timer.stop();
    } else {
        m_timer.start();
    }
}

void TipBar::startIfOn() {
    if (m_tipsOn && m_tipsOn()) m_timer.start();
}

void TipBar::tick() { setText(m_tips.value(m_tipNumber)); }

bool TipBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        auto it = m_numbers.constFind(watched);
        if (it != m_numbers.constEnd()) SetTip(it.value());
    }
    return QLabel::eventFilter(watched, event);
}

}  // namespace parvane
