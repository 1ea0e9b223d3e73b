#pragma once

#include <QToolButton>
#include <QWidget>

namespace parvane {

// Two arrows stacked, for stepping a value up and down. The arrows are the children
// "up" and "down".
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(const QString& objectName, QWidget* parent = nullptr);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void up();
    void down();

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace parvane
