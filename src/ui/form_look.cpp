#include "ui/form_look.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace parvane {

void setUpWindow(QWidget* w, const QString& name, const QString& title, FormLook look) {
    w->setObjectName(name);
    w->setWindowTitle(title);
    // A window without a picture of its own shows the program's, which main() has set: read
    // once, not again for each window.
    if (look.icon && QGuiApplication::windowIcon().isNull()) w->setWindowIcon(programIcon());
    if (look.border != Border::Sizable) {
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
// Read by Qt's own PNG reader: an image read the ordinary way is offered to every image
// plug-in first, which loads them all (and the SVG library) at start.
QPixmap png(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
}  // namespace

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(png(QStringLiteral(":/icons/hicolor/%1x%1/org.parvane.Parvane.png").arg(size)));
    return icon;
}

QIcon renderedIcon(const QString& name) {
    QIcon icon;
    icon.addPixmap(png(QStringLiteral(":/icons/rendered/%1.png").arg(name)));
    // The larger picture only where a screen draws more pixels to a point.
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        QPixmap twice = png(QStringLiteral(":/icons/rendered/%1@2x.png").arg(name));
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

}  // namespace parvane
