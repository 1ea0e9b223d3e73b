#pragma once

#include <QListWidgetItem>
#include <QString>
#include <QStringList>

class QCollator;
class QListWidget;

namespace parvane {

// Lists of names sort as people read them: "ÅSA" beside "ADAMS", not after "TOM" as their
// code points would put it. One fixed collation (English rules, letter case ignored) so the
// order is the same on every desktop, whatever its language. Only what a list shows is
// ordered; records stay in file order.
const QCollator& readingCollator();
bool readsBefore(const QString& a, const QString& b);
// Sorted in reading order; equal names keep their order.
void sortForReading(QStringList& lines);

// A line of a sorted list box that sorts in reading order.
class ReadingOrderItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& other) const override;
};

// Adds `line` to a sorted list box, in reading order.
void addInReadingOrder(QListWidget* list, const QString& line);

}  // namespace parvane
