#include "reference/about_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

#ifndef PARVANE_VERSION
#define PARVANE_VERSION "?"
#endif

namespace parvane {

namespace {

const QColor kShadowGrey(128, 128, 128);
// The icon and its frame lines sit in a 480 twip square: 32 pixels at 15 twips a pixel.
constexpr int kIconBox = 32;
constexpr int kMargin = 14;
constexpr int kTextLeft = 6;
constexpr int kBesideIcon = kIconBox + 8;

// The program's flag on a green, drawn rather than loaded so the box never depends on
// an image plug-in being installed.
void drawIcon(QPainter& p, const QRect& box) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 64.0, box.height() / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3c, 0x8d, 0x2f));
    p.drawEllipse(QRectF(6, 50, 52, 12));
    p.setBrush(QColor(0x5a, 0x4a, 0x3a));
    p.drawRect(QRectF(30, 8, 3, 48));
    QPainterPath flag;
    flag.moveTo(33, 8);
    flag.lineTo(56, 16);
    flag.lineTo(33, 24);
    flag.closeSubpath();
    p.setBrush(QColor(0xd6, 0x28, 0x28));
    p.drawPath(flag);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x77, 0x77, 0x77), 1.5));
    p.drawEllipse(QPointF(18, 48), 7, 7);
    p.restore();
}

}  // namespace

QStringList AboutWindow::textLines() {
    return {
        QString(),
        QStringLiteral("Parvane golf league manager  -  by Brackwell"),
        QStringLiteral("      "),
        QStringLiteral("     Version " PARVANE_VERSION),
        QStringLiteral("     SOFTWARE FOR GOLF"),
        QStringLiteral("     Handicapping"),
        QStringLiteral("     Tee-Time Reservations"),
        QStringLiteral("     Tournament Scorekeeping"),
        QStringLiteral("     Brackwell Golf Software, Parvane League Office"),
        QStringLiteral("     Questions and how-to: open the Help menu"),
    };
}

AboutWindow::AboutWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::idn, QStringLiteral("About"), {.border = Border::FixedNoMinimise, .grey = true});

    m_picture = new QWidget(this);
    m_picture->setObjectName(QStringLiteral("Picture1"));
    QPalette picPal = m_picture->palette();
    picPal.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Base));
    picPal.setColor(QPalette::WindowText, Qt::black);
    m_picture->setPalette(picPal);
    m_picture->setAutoFillBackground(true);
    m_picture->installEventFilter(this);

    const QFontMetrics fm(m_picture->font());
    int textWidth = 0;
    for (const QString& line : textLines()) textWidth = std::max(textWidth, fm.horizontalAdvance(line));
    const int width = std::max(kBesideIcon + textWidth, kTextLeft + textWidth) + 2 * kTextLeft;
    const int height = static_cast<int>(textLines().size()) * fm.lineSpacing() + fm.lineSpacing();
    m_picture->setGeometry(kMargin, kMargin, width, height);
    setFixedSize(width + 2 * kMargin, height + 2 * kMargin);

    // Nothing here takes a key, so the window itself sees Escape.
    onEscape(this, [this] { close(); });

    // Load.
    CenterForm(this);
}

void AboutWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The drop shadow behind the picture, in pixels with a one-pixel line; the painter's
    // own state is put back when it ends.
    QPainter p(this);
    p.save();
    p.setPen(QPen(kShadowGrey, 1));
    p.setBrush(kShadowGrey);
    const QRect pic = m_picture->geometry();
    p.drawRect(QRect(pic.left() + 2, pic.top() + 2, pic.width() - 1, pic.height() - 1));
    p.restore();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture && event->type() == QEvent::Paint) {
        paintPicture();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::paintPicture() {
    QPainter p(m_picture);
    drawIcon(p, QRect(0, 0, kIconBox, kIconBox));

    // Line2 down the icon's right side and Line1 along its foot, both two wide.
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPoint(kIconBox, 0), QPoint(kIconBox, kIconBox));
    p.drawLine(QPoint(0, kIconBox), QPoint(kIconBox, kIconBox));

    // One line per row from the top; rows beside the icon start after its frame.
    p.setPen(m_picture->palette().color(QPalette::WindowText));
    const QFontMetrics fm(m_picture->font());
    int top = 0;
    for (const QString& line : textLines()) {
        const int left = top < kIconBox + 2 ? kBesideIcon : kTextLeft;
        p.drawText(QPoint(left, top + fm.ascent()), line);
        top += fm.lineSpacing();
    }
}

}  // namespace parvane
