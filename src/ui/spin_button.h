#pragma once

#include <QToolButton>
#include <QWidget>

namespace parvane {

// Two arrows stacked, for stepping a value up and down. The arrows are the children
// "up" and "down". The control is one Tab stop of its own, and the Up and Down keys step it
// as the arrows do; the arrows themselves take no focus.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(const QString& objectName, QWidget* parent = nullptr);
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void up();
    void down();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace parvane
