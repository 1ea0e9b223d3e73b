#include "ui/keyboard_pick.h"

#include <QCoreApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>

namespace parvane {
namespace {

class KeyboardPick : public QObject {
public:
    KeyboardPick(QListWidget* list, std::function<void(QListWidgetItem*)> pick)
        : QObject(list), m_list(list), m_pick(std::move(pick)) {
        list->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_list || event->type() != QEvent::KeyPress || m_delivering) return false;
        // A list reached from the keyboard marks its first line current without picking it.
        // Down or Up there picks that line, as a list box does, instead of skipping it.
        QListWidgetItem* current = m_list->currentItem();
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (current && !current->isSelected() && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            m_list->setCurrentItem(current, QItemSelectionModel::ClearAndSelect);
            m_pick(current);
            return true;
        }
        // The list handles the key first; only a move it made by that key loads the line.
        QListWidgetItem* before = m_list->currentItem();
        m_delivering = true;
        QCoreApplication::sendEvent(m_list, event);
        m_delivering = false;
        QListWidgetItem* after = m_list->currentItem();
        if (after && after != before) m_pick(after);
        return true;
    }

private:
    QListWidget* m_list;
    std::function<void(QListWidgetItem*)> m_pick;
    bool m_delivering = false;
};

}  // namespace

void onKeyboardPick(QListWidget* list, std::function<void(QListWidgetItem*)> pick) {
    if (list) new KeyboardPick(list, std::move(pick));
}

}  // namespace parvane
