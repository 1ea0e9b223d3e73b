#include "handicap/chart_window.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "handicap/chart.h"
#include "storage/session.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/qt_text.h"
#include "ui/spin_button.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {

StatisticsChartWindow::StatisticsChartWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::graf, QStringLiteral("Statistics"), {.border = Border::Sizable});

    auto* root = new QVBoxLayout(this);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(2, 2, 2, 2);

    auto* chart = new QChart;
    m_chart = chart;
    chart->legend()->hide();
    chart->setMargins(QMargins(6, 6, 6, 6));
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 1);
    chart->setTitleFont(titleFont);

    m_line = new QLineSeries;
    m_line->setPointsVisible(true);
    m_line->setPointLabelsVisible(true);
    m_line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    m_line->setPointLabelsClipping(false);
    QPen pen(QColor(0, 110, 50));
    pen.setWidth(2);
    m_line->setPen(pen);
    chart->addSeries(m_line);

    // Point 1 is the newest round; the axis runs backwards so the newest sits on the
    // right and the trend reads left to right, oldest to newest.
    m_axisX = new QValueAxis;
    m_axisX->setRange(1, kChartPoints);
    m_axisX->setTickCount(kChartPoints);
    m_axisX->setLabelFormat(QStringLiteral("%d"));
    m_axisX->setReverse(true);
    m_axisX->setTitleText(QStringLiteral("Rounds ago (1 = most recent round)"));
    chart->addAxis(m_axisX, Qt::AlignBottom);
    m_line->attachAxis(m_axisX);

    m_axisY = new QValueAxis;
    m_axisY->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(m_axisY, Qt::AlignLeft);
    m_line->attachAxis(m_axisY);

    m_view = new QChartView(chart, panel);
    m_view->setObjectName(QStringLiteral("Graph1"));
    m_view->setRenderHint(QPainter::Antialiasing);
    // Point labels are drawn outside the series' own area (above the top point, beside the
    // last one), where a partial repaint does not reach: a new series is drawn whole, or
    // labels of the series before stay on screen.
    m_view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    m_view->setMinimumSize(680, 380);
    panelLayout->addWidget(m_view);
    root->addWidget(panel, 1);

    auto* bottom = new QHBoxLayout;
    m_pan3 = new QLabel(this);
    m_pan3->setObjectName(QStringLiteral("pan3"));
    m_pan3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pan3->setAlignment(Qt::AlignCenter);
    m_pan3->setMinimumHeight(28);
    QFont bold = m_pan3->font();
    bold.setBold(true);
    m_pan3->setFont(bold);
    bottom->addWidget(m_pan3, 1);

    m_spin = new SpinButton(QStringLiteral("SpinButton1"), this);
    m_spin->setToolTip(QStringLiteral("Next or previous statistic"));
    bottom->addWidget(m_spin);

    m_exit = new QPushButton(QStringLiteral("&Exit"), this);
    m_exit->setObjectName(QStringLiteral("cmd2"));
    bottom->addWidget(m_exit);
    root->addLayout(bottom);

    connect(m_spin, &SpinButton::up, this, [this] { step(nextChartSeries(m_series)); });
    connect(m_spin, &SpinButton::down, this, [this] { step(previousChartSeries(m_series)); });
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    onEscape(this, [this] { m_exit->click(); });

    // The player picked in the main window, read from the file; a change of the league
    // (another window saved his round) is charted at once.
    m_record = ctx.main ? ctx.main->pickedPlayer() : 0;
    readPickedPlayer();
    connect(ctx.league.get(), &LeagueEvents::leagueChanged, this, [this] {
        readPickedPlayer();
        if (m_series != 0) spinvl(static_cast<std::int16_t>(m_series));
    });

    // Load.
    adjustSize();
    CenterForm(this);
    m_series = 1;
    spinvl(1);
}

void StatisticsChartWindow::readPickedPlayer() {
    Session& s = m_ctx.session;
    // A player the file no longer holds (deleted, or another file opened) charts nothing rather
    // than whoever took his record number.
    PlayerRecord p = blankPlayerRecord();
    if (m_record < 1 || m_record > s.competitionFile.count() || !s.competitionFile.read(m_record, p) ||
        (!m_player.PlayerName.trimmed().empty() && p.PlayerName != m_player.PlayerName))
        p = blankPlayerRecord();
    m_player = p;
    const QString name = fromCp1252(m_player.PlayerName.trimmed());
    m_chart->setTitle(name.isEmpty() ? QStringLiteral("Last 20 rounds")
                                     : name + QStringLiteral(" - last 20 rounds"));
}

void StatisticsChartWindow::step(int series) {
    m_series = series;
    spinvl(static_cast<std::int16_t>(series));
}

std::int16_t StatisticsChartWindow::point(int p) const {
    if (p < 1 || p > kChartPoints) return 0;
    return m_points[static_cast<std::size_t>(p - 1)];
}

void StatisticsChartWindow::spinvl(std::int16_t a1) {
    m_line->clear();
    if (const char* title = chartSeriesTitle(a1)) {
        m_pan3->setText(QString::fromLatin1(title));
        m_axisY->setTitleText(QString::fromLatin1(title).trimmed());
    }
    m_points = chartSeriesValues(m_player, a1);
    QList<QPointF> pts;
    pts.reserve(kChartPoints);
    for (int p = 1; p <= kChartPoints; ++p) pts.append(QPointF(p, point(p)));
    m_line->replace(pts);

    // A range that always shows the zero line and leaves room for the point labels, so
    // small counts (sand saves 0 to 3) are not stretched into a misleading slope; whole
    // steps of 1, 2 or 5 times a power of ten keep at most ten gridlines.
    const auto [lo, hi] = std::minmax_element(m_points.begin(), m_points.end());
    const double top = std::max<double>(*hi, 0) + 1;
    const double bottom = std::min<double>(*lo, 0);
    double step = 1;
    for (double scale = 1; (top - bottom) / step > 10; scale *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            step = m * scale;
            if ((top - bottom) / step <= 10) break;
        }
    }
    const double first = std::floor(bottom / step) * step;
    const double last = std::ceil(top / step) * step;
    m_axisY->setRange(first, last);
    m_axisY->setTickCount(static_cast<int>(std::lround((last - first) / step)) + 1);
    m_view->viewport()->update();
}

void StatisticsChartWindow::closeEvent(QCloseEvent* event) {
    m_series = 0;
    event->accept();
}

}  // namespace parvane
