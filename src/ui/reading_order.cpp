#include "ui/reading_order.h"

#include <QCollator>
#include <QListWidget>
#include <algorithm>

namespace parvane {

const QCollator& readingCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::English, QLocale::UnitedStates));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Blanks pad names to their field; they must count, so ADAMS stays before ADAMSON.
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

bool readsBefore(const QString& a, const QString& b) {
    const int c = readingCollator().compare(a, b);
    // Names the collation holds equal (letter case alone) keep a fixed order.
    return c != 0 ? c < 0 : a < b;
}

void sortForReading(QStringList& lines) {
    std::stable_sort(lines.begin(), lines.end(), readsBefore);
}

bool ReadingOrderItem::operator<(const QListWidgetItem& other) const {
    return readsBefore(text(), other.text());
}

void addInReadingOrder(QListWidget* list, const QString& line) {
    list->addItem(new ReadingOrderItem(line));
}

}  // namespace parvane
