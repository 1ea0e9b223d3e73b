/*
 * Applies a window's name, caption, icon, frame and colour in one call, and builds the sunken
 * labels used as panels.
 */
#include "ui/form_look.h"

#include <QIcon>
#include <QLabel>
#include <QWidget>

namespace parvane {

void setUpWindow(QWidget* w, const QString& name, const QString& title, FormLook look) {
    w->setObjectName(name);
    w->setWindowTitle(title);
    if (look.icon) w->setWindowIcon(QIcon(QStringLiteral(":/icons/parvane.svg")));
    if (look.border != Border::Sizable) {
        // CustomizeWindowHint switches off the default title bar buttons, so just the hints listed
        // here count and a maximise box is left out.
        Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                                Qt::MSWindowsFixedSizeDialogHint;
        if (look.border == Border::Fixed) flags |= Qt::WindowMinimizeButtonHint;
        // Changing the flags hides a window that is already visible, so this belongs before the
        // first show.
        w->setWindowFlags(flags);
    }
    if (look.grey) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, QColor(192, 192, 192));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

QLabel* makePanel(const QString& name, QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(24);
    // Left to itself, QLabel guesses the format and could render some texts as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace parvane
