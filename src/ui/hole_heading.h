#pragma once

#include <QString>
#include <QStringList>

class QGridLayout;
class QWidget;

namespace parvane {

// Where the 18 hole boxes of a card sit in a grid: from `first` on, with one narrow gap
// column between the nines.
struct HoleColumns {
    int first = 0;
    int column(int hole) const { return first + (hole < 9 ? hole : hole + 1); }
    // The first column after hole 18 (totals and the like).
    int after() const { return first + 19; }
};

// The heading row over a card: one panel named Panel3D4_0 that carries `caption`, with each
// hole number (and each of `extra`, after hole 18) centred over its own column, so the heading
// lines up with the boxes in any font.
void addHoleHeading(QGridLayout* grid, QWidget* parent, HoleColumns columns, const QString& caption,
                    const QStringList& extra);

}  // namespace parvane
