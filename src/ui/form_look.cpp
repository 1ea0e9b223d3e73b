#include "ui/form_look.h"

#include <QLabel>
#include <QWidget>

namespace parvane {

void setFixedBorder(QWidget* w, bool minimiseBox) {
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (minimiseBox) flags |= Qt::WindowMinimizeButtonHint;
    w->setWindowFlags(flags);
}

void setGreyBackground(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

QLabel* makePanel(const QString& name, QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(24);
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace parvane
