#pragma once

#include <QWidget>

#include "ui/app_context.h"

class QCheckBox;
class QPushButton;

namespace parvane {

// The question before the current rounds are cleared: it names the file and how many players'
// rounds go, as every question that throws something away does.
QString clearScoresQuestion(const QString& file, int players);

// clrs, "Clear/Update": ends a competition day for the whole file at once: the current
// rounds rolled into the season as its next game, the current rounds cleared, or the season
// cleared to start a new one.
class ClearUpdateWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClearUpdateWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Continue (Command3): the questions, then the ticked actions on every record.
    void Continue();
    // Exit (SSCommand1) and Escape: back to the main window.
    void leave();

private:
    AppContext& m_ctx;
    QCheckBox* m_chk1 = nullptr;
    QCheckBox* m_chk2 = nullptr;
    QCheckBox* m_chk3 = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace parvane
