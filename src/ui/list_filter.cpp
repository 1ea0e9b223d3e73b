#include "ui/list_filter.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace parvane {
namespace {

// A player line is the name, spaces, and the record number last: the name is what comes
// before the last space, so the number is never matched as part of it.
QStringView namePart(const QString& line) {
    const qsizetype cut = line.lastIndexOf(QLatin1Char(' '));
    return cut < 0 ? QStringView(line) : QStringView(line).left(cut);
}

}  // namespace

ListFilter::ListFilter(QLineEdit* box, QListWidget* list, std::function<void(QListWidgetItem*)> onReturn)
    : QObject(box), m_box(box), m_list(list), m_onReturn(std::move(onReturn)) {
    box->setClearButtonEnabled(true);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, &ListFilter::apply);
}

bool ListFilter::nameHolds(const QString& line, const QString& typed) {
    const QString t = typed.trimmed();
    return t.isEmpty() || namePart(line).contains(t, Qt::CaseInsensitive);
}

void ListFilter::apply() {
    const QString typed = m_box->text();
    // Hiding lines one by one makes the list lay itself out again for each.
    m_list->setUpdatesEnabled(false);
    for (int r = 0; r < m_list->count(); ++r) {
        QListWidgetItem* it = m_list->item(r);
        const bool holds = nameHolds(it->text(), typed);
        it->setHidden(!holds);
        // The type-ahead passes over lines that are disabled, not over hidden ones: a hidden
        // line it landed on would load a player the list does not show.
        it->setFlags(holds ? it->flags() | Qt::ItemIsEnabled : it->flags() & ~Qt::ItemIsEnabled);
    }
    m_list->setUpdatesEnabled(true);
    if (QListWidgetItem* cur = m_list->currentItem(); cur && !cur->isHidden()) m_list->scrollToItem(cur);
}

QListWidgetItem* ListFilter::firstShown() const {
    for (int r = 0; r < m_list->count(); ++r)
        if (!m_list->item(r)->isHidden()) return m_list->item(r);
    return nullptr;
}

bool ListFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_box || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    switch (key->key()) {
        case Qt::Key_Escape:
            // An empty box leaves Escape to the window.
            if (m_box->text().isEmpty()) return false;
            m_box->clear();
            return true;
        case Qt::Key_Down:
            if (QListWidgetItem* first = firstShown()) {
                m_list->setFocus(Qt::TabFocusReason);
                // Marked without being picked, as a list reached by Tab is: Down picks it.
                if (QListWidgetItem* cur = m_list->currentItem(); !cur || cur->isHidden())
                    m_list->setCurrentItem(first, QItemSelectionModel::NoUpdate);
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (QListWidgetItem* first = firstShown(); first && m_onReturn) {
                m_onReturn(first);
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace parvane
