#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

#include "storage/records.h"
#include "ui/app_context.h"

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;

namespace parvane {

class SpinButton;

// The statistics chart window, graf: one player's last 20 rounds as a line chart, one
// series at a time (differentials, fairways hit, sand saves, greens in regulation, putts).
class StatisticsChartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsChartWindow(AppContext& ctx, QWidget* parent = nullptr);

    // Draws series a1 of the player charted.
    void spinvl(std::int16_t a1);
    // The series shown: 1 to 5 while open, 0 once closed.
    int currentSeries() const { return m_series; }
    // The value of point p (1 to 20) of the data set as last drawn.
    std::int16_t point(int p) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void step(int series);
    // The charted player as the file holds him now.
    void readPickedPlayer();

    AppContext& m_ctx;
    int m_series = 0;
    int m_record = 0;  // the player charted: the main window's pick when the window opened
    PlayerRecord m_player = blankPlayerRecord();
    QChart* m_chart = nullptr;
    std::array<std::int16_t, 20> m_points{};

    QChartView* m_view = nullptr;
    QLineSeries* m_line = nullptr;
    QValueAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    QLabel* m_pan3 = nullptr;
    SpinButton* m_spin = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace parvane
