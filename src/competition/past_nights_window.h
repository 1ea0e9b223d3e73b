#pragma once

#include <QWidget>
#include <vector>

#include "competition/night_archive.h"
#include "ui/app_context.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace parvane {

// pstn, "Past Nights": the nights Clear All Scores kept, newest first (date, file, course,
// cards). Open shows a night in the result selection window, read only, where every format
// runs on it as on its own night; Check Season compares the open file's season figures with
// the kept nights' cards.
class PastNightsWindow : public QWidget {
    Q_OBJECT
public:
    explicit PastNightsWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The list read again from the league folder.
    void listNights();
    // Open (cmdOpen) and a double click: the picked night into the result selection window.
    void openPicked();
    // Check Season (cmdCheck).
    void checkSeason();
    // Rebuild Season (cmdRebuild): the season figures of the open file worked out again from
    // the kept nights, when every game of the season is among them.
    void rebuildSeason();
    void leave();
    QTreeWidget* list() const { return m_list; }

protected:
    // Coming back to the window lists the nights cleared meanwhile.
    void changeEvent(QEvent* event) override;

private:
    AppContext& m_ctx;
    std::vector<KeptNight> m_nights;
    QTreeWidget* m_list = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_rebuild = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace parvane
