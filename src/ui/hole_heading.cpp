#include "ui/hole_heading.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace parvane {

void addHoleHeading(QGridLayout* grid, QWidget* parent, HoleColumns columns, const QString& caption,
                    const QStringList& extra) {
    auto* heading = new QFrame(parent);
    heading->setObjectName(QStringLiteral("Panel3D4_0"));
    heading->setProperty("caption", caption);
    heading->setFrameStyle(QFrame::Panel | QFrame::Raised);
    grid->addWidget(heading, 0, columns.first, 1, 19 + static_cast<int>(extra.size()));
    auto label = [&](const QString& text, int column) {
        auto* l = new QLabel(text, parent);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // In the window's own face: a bold face of their own was a fifth of what the start cost
        // beyond a bare window's (fontconfig's match, the face, its glyphs).
        grid->addWidget(l, 0, column);
    };
    for (int i = 0; i < 18; ++i) label(QString::number(i + 1), columns.column(i));
    for (int k = 0; k < extra.size(); ++k) label(extra[k], columns.after() + k);
    grid->setColumnMinimumWidth(columns.first + 9, 8);
}

}  // namespace parvane
