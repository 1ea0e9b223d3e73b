#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace parvane {

// A box over a list of players that narrows the list to the lines whose name holds what is
// typed, anywhere in the name and whatever its letter case: "mit" finds SMITH and Mitchell.
// Accents are matched as typed (Ü is not U), as a name is spelt. The lines stay the list's
// own, record number and all, so a line picked from a narrowed list is the player it names;
// they are only hidden, and the list's own type-ahead by the start of a name goes on among
// the lines shown.
// Escape in the box, or emptying it, shows every line again. Down moves to the list; Return
// runs `onReturn` with the first line shown (when there is one).
class ListFilter : public QObject {
    Q_OBJECT
public:
    ListFilter(QLineEdit* box, QListWidget* list, std::function<void(QListWidgetItem*)> onReturn = {});

    // The list was filled again: its lines are narrowed again to what the box holds.
    void apply();
    // The first line the list shows, null for none.
    QListWidgetItem* firstShown() const;

    // True when the name of list line `line` (the text before its record number) holds `typed`.
    static bool nameHolds(const QString& line, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    QListWidget* m_list;
    std::function<void(QListWidgetItem*)> m_onReturn;
};

}  // namespace parvane
