#pragma once

#include <QLabel>
#include <QMap>
#include <QTimer>
#include <functional>
#include <utility>

namespace parvane {

// The tip panel along a window's lower edge. Moving the mouse over an attached control
// selects its tip number; a 1000 ms timer writes the tip into the panel. An attached control
// that takes the keyboard focus has its tip shown at once. Nothing happens unless tips are
// switched on in the settings.
class TipBar : public QLabel {
    Q_OBJECT
public:
    TipBar(const QString& objectName, QMap<int, QString> tips, std::function<bool()> tipsOn,
           QWidget* parent = nullptr);

    // Mouse movement over `w` calls SetTip(n).
    void attach(QWidget* w, int n);
    // The pointer over the window's own background, or over a control that has no tip,
    // empties the panel; a move a tipped control passes on to the window keeps its tip.
    void clearOverBackground(QWidget* form) { attach(form, 0); }

    // Replaces the tip texts (a figure in one of them changed); the next tick shows the new one.
    void setTips(QMap<int, QString> tips) { m_tips = std::move(tips); }

    // Stores n; 0 or less empties the panel and stops the timer, anything else starts it.
    void SetTip(int n);
    int tipNumber() const { return m_tipNumber; }
    QTimer& timer() { return m_timer; }
    // Starts the timer as a window's Load does when tips are on.
    void startIfOn();
    void stop() { m_timer.stop(); }
    // One timer tick: the current tip into the panel.
    void tick();

    // Whether the tip shown fits the panel; one that does not is drawn cut with an ellipsis
    // and is whole in the panel's tooltip.
    bool fits() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRect() const;
    void updateToolTip();
    bool coveredByAnotherTip(QWidget* watched, QPoint pos) const;
    QMap<int, QString> m_tips;
    std::function<bool()> m_tipsOn;
    QMap<QObject*, int> m_numbers;
    QTimer m_timer;
    int m_tipNumber = 0;
};

}  // namespace parvane
