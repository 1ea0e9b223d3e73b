/*
 * Gives windows and small widgets their common look: frame, background, icons, sunken panels and
 * the passing word beside a Save button. setUpWindow is meant for a window not yet shown, since
 * changing the window flags hides a visible one. Both icon functions build on stored pictures, and
 * each label made here belongs to the parent passed in.
 */
#include "ui/form_look.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/stored_pictures.h"

namespace parvane {

void setUpWindow(QWidget* w, const QString& name, const QString& title, FormLook look) {
    w->setObjectName(name);
    w->setWindowTitle(title);
    // A window without a picture of its own shows the program's, which main() has set: read
    // once, not again for each window.
    if (look.icon && QGuiApplication::windowIcon().isNull()) w->setWindowIcon(programIcon());
    if (look.border != Border::Sizable) {
        // CustomizeWindowHint turns off the default title bar buttons, so only those listed
        // appear; FixedNoMinimise stays with this set.
        Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                                Qt::MSWindowsFixedSizeDialogHint;
        if (look.border == Border::Fixed) flags |= Qt::WindowMinimizeButtonHint;
        w->setWindowFlags(flags);
    }
    if (look.grey) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, QColor(192, 192, 192));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
}

namespace {
QPixmap stored(const QString& name) {
    return QPixmap::fromImage(storedPicture(name));
}
}  // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) icon.addPixmap(stored(QStringLiteral("hicolor/%1x%1").arg(size)));
    return icon;
}

QIcon renderedIcon(const QString& name) {
    QIcon icon;
    icon.addPixmap(stored(QStringLiteral("rendered/") + name));
    // The larger picture only where a screen draws more pixels to a point.
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        QPixmap twice = stored(QStringLiteral("rendered/%1@2x").arg(name));
        // At ratio 2 a picture 48 pixels wide counts as 24 points, so it shows at the plain one's
        // size, only sharper.
        twice.setDevicePixelRatio(2);
        icon.addPixmap(twice);
    }
    return icon;
}

QLabel* makePanel(const QString& name, QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumHeight(24);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* makeSavedNote(QWidget* parent) {
    auto* note = new QLabel(parent);
    note->setObjectName(QStringLiteral("SavedNote"));
    // Keeps room for the word while the label is empty, so the form does not shift when it comes
    // and goes.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(QStringLiteral("Saved")) + 8);
    return note;
}

void showSaved(QLabel* note) {
    if (!note) return;
    note->setText(QStringLiteral("Saved"));
    QPointer<QLabel> guard(note);
    // With `note` as context, the timer dies with the label.
    QTimer::singleShot(5000, note, [guard] {
        if (guard) guard->clear();
    });
}

}  // namespace parvane
