#include "ui/hole_heading.h"

#include <QFrame>
#include <QGridLayout>
#include <QPainter>
#include <utility>
#include <vector>

namespace parvane {
namespace {

// The panel draws each number centred over its own column, as a label in that cell would:
// twenty labels cost the window's start twenty widgets, their size hints and layouts. The
// numbers are in the window's own face; a bold face of their own was a fifth of what the
// start cost beyond a bare window's (fontconfig's match, the face, its glyphs).
class HoleHeading : public QFrame {
public:
    HoleHeading(QGridLayout* grid, std::vector<std::pair<int, QString>> texts, QWidget* parent)
        : QFrame(parent), m_grid(grid), m_texts(std::move(texts)) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
    }
    QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter p(this);
        const QPoint origin = geometry().topLeft();
        for (const auto& [column, text] : m_texts) {
            const QRect cell = m_grid->cellRect(0, column).translated(-origin);
            p.drawText(QRect(cell.left(), 0, cell.width(), height()), Qt::AlignCenter, text);
        }
    }

private:
    QGridLayout* m_grid;
    std::vector<std::pair<int, QString>> m_texts;
};

}  // namespace

void addHoleHeading(QGridLayout* grid, QWidget* parent, HoleColumns columns, const QString& caption,
                    const QStringList& extra) {
    std::vector<std::pair<int, QString>> texts;
    for (int i = 0; i < 18; ++i) texts.emplace_back(columns.column(i), QString::number(i + 1));
    for (int k = 0; k < extra.size(); ++k)
        texts.emplace_back(columns.after() + static_cast<int>(k), extra[k]);
    auto* heading = new HoleHeading(grid, std::move(texts), parent);
    heading->setObjectName(QStringLiteral("Panel3D4_0"));
    heading->setProperty("caption", caption);
    heading->setAccessibleName(caption.simplified());
    grid->addWidget(heading, 0, columns.first, 1, 19 + static_cast<int>(extra.size()));
    grid->setColumnMinimumWidth(columns.first + 9, 8);
}

}  // namespace parvane
