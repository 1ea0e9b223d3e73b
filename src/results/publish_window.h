#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "storage/selection.h"
#include "ui/app_context.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace parvane {

// Publish Night, pubn: the results the organiser publishes every night, ticked once and kept
// with the league, a folder of the organiser's choosing (kept for this user), and Publish,
// which writes the night's page and PDF of every ticked result into the folder, named by the
// date, and the season page listing every night published there.
class PublishWindow : public QWidget {
    Q_OBJECT
public:
    explicit PublishWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The results ticked, in the order of the list.
    std::vector<Selection> ticked() const;
    // Publish: what was written and where is told, in the window and in a box.
    void publish();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseFolder();
    // Keeps the ticked list with the league when it changed; false when it could not be.
    bool keepList();

    AppContext& m_ctx;
    std::vector<Selection> m_offered;
    std::vector<Selection> m_kept;
    QListWidget* m_results = nullptr;  // lstResults
    QLineEdit* m_folder = nullptr;     // txtFolder
    QPushButton* m_choose = nullptr;   // cmdFolder
    QPushButton* m_publish = nullptr;  // cmdPublish
    QPushButton* m_exit = nullptr;     // cmdExit
    QLabel* m_done = nullptr;          // lblDone: what the last Publish wrote
};

}  // namespace parvane
