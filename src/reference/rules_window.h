#pragma once

#include <QWidget>
#include <cstdint>

#include "ui/app_context.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace parvane {

class SpinButton;
class TipBar;

// The golf rules browser: a summary of the rules and their penalties in eight categories,
// stepped through with a spin button. It changes no data.
class RulesWindow : public QWidget {
    Q_OBJECT
public:
    explicit RulesWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Shows category q1 (1 to 8); any other number changes nothing.
    void spsel(std::int16_t q1);
    int currentCategory() const { return m_category; }
    TipBar* tipBar() const { return m_tips; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void step(int q);

    AppContext& m_ctx;
    int m_category = 1;
    QLabel* m_pan1 = nullptr;
    QListWidget* m_list = nullptr;
    SpinButton* m_spin = nullptr;
    QPushButton* m_exit = nullptr;
    TipBar* m_tips = nullptr;
};

}  // namespace parvane
