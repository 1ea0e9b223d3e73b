#include "results/results_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "competition/printed_file.h"
#include "report/html_writer.h"
#include "report/page_heading.h"
#include "report/printout.h"
#include "results/grid_export.h"
#include "results/payout_sheet.h"
#include "results/result_grid_model.h"
#include "storage/league_texts.h"
#include "storage/session.h"
#include "ui/busy_cursor.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/report_printer.h"
#include "ui/table_export.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {

namespace {

// Sizes are given in twips; the screen has 15 of them to a pixel.
int px(int twips) {
    return (twips + 7) / 15;
}

// The rows are as tight as the layout they were drawn for, and a cell clips what it draws.
// The marks over a capital (Ü, É, Å) stand above the ascent of many fixed-pitch fonts, so a
// font that only fits its ascent and descent in the row loses them and MÜLLER reads MULLER:
// the grid takes the largest size up to 12 pixels whose accented capitals fit the row.
QFont gridFont(int rowHeight) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QString tallest = QStringLiteral("\u00C5\u00C9\u00DC\u00C7QJ,");
    const int inner = rowHeight - 1;  // less the grid line
    for (int size = 12; size >= 8; --size) {
        f.setPixelSize(size);
        const QFontMetrics fm(f);
        const QRect ink = fm.tightBoundingRect(tallest);
        const int baseline = (inner - fm.height()) / 2 + fm.ascent();
        if (baseline + ink.top() >= 0 && baseline + ink.bottom() < inner) break;
    }
    return f;
}

}  // namespace

ResultsWindow::ResultsWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    // The caption is the result's own, set when a result is shown.
    setUpWindow(this, win::disp, QString(), {.border = Border::Sizable});

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_model = new ResultGridModel(m_grid, this);
    m_table = new QTableView(panel);
    m_table->setModel(m_model);
    m_table->setObjectName(QStringLiteral("Grid1"));
    const QFont fixed = gridFont(px(ResultGrid::RowTwips));
    m_table->setFont(fixed);
    m_table->horizontalHeader()->setFont(fixed);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons; the arrow keys move within the grid.
    m_table->setTabKeyNavigation(false);
    // The rank columns are two characters wide: show "10" whole rather than "…".
    m_table->setTextElideMode(Qt::ElideNone);
    m_table->setWordWrap(false);
    m_table->setStyleSheet(QStringLiteral("QTableView::item { padding: 0px 1px; }"));
    // A block of cells can be picked and copied with Ctrl+C, to paste into a spreadsheet.
    m_table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The grid's own Ctrl+C copies one cell only.
    m_table->installEventFilter(this);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setMinimumSectionSize(px(300));
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 0 1px; }"));
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addWidget(m_table);

    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("cmd2"));
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    m_export = new QPushButton(QStringLiteral("&Export\u2026"), this);
    m_export->setObjectName(QStringLiteral("cmdExport"));
    m_export->setToolTip(
        QStringLiteral("Saves the result on screen as a CSV file for a spreadsheet or as a web page"));
    connect(m_export, &QPushButton::clicked, this, &ResultsWindow::onExport);
    // The money of the night goes with the result on screen, so the sheet is asked for here,
    // beside the result's own export, rather than stepped to as a format of its own.
    m_payouts = new QPushButton(QStringLiteral("&Payout Sheet\u2026"), this);
    m_payouts->setObjectName(QStringLiteral("cmdPayouts"));
    m_payouts->setToolTip(
        QStringLiteral("What every player won tonight from the purse and the skins: printed, or saved as CSV "
                       "or a web page"));
    auto* payoutMenu = new QMenu(m_payouts);
    QAction* printPayouts = payoutMenu->addAction(QStringLiteral("&Print\u2026"));
    printPayouts->setObjectName(QStringLiteral("mnuPayoutsPrint"));
    QAction* exportPayouts = payoutMenu->addAction(QStringLiteral("&Export\u2026"));
    exportPayouts->setObjectName(QStringLiteral("mnuPayoutsExport"));
    connect(printPayouts, &QAction::triggered, this, &ResultsWindow::onPrintPayouts);
    connect(exportPayouts, &QAction::triggered, this, &ResultsWindow::onExportPayouts);
    m_payouts->setMenu(payoutMenu);
    m_payouts->setEnabled(false);
    onEscape(this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_export);
    buttons->addWidget(m_payouts);
    buttons->addWidget(m_exit);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Tab follows the buttons as they stand, left to right.
    setTabOrder(m_table, m_export);
    setTabOrder(m_export, m_payouts);
    setTabOrder(m_payouts, m_exit);

    setgrid();
    // The first size shows every row the screen has room for; a remembered one wins.
    fitRowsToScreen();
    CenterForm(this);
}

void ResultsWindow::setgrid() {
    m_grid.setgrid(m_ctx.session.PlayerCount);
    refresh();
}

void ResultsWindow::refresh() {
    // A past night's result says which night it is, so it is never taken for today's.
    if (m_grid.pastNight)
        setWindowTitle(fromCp1252(m_grid.caption + " - " + m_grid.nightCompetition + " " +
                                  m_grid.nightDate.mmddyyyy() +
                                  (m_grid.nightCourse.empty() ? "" : " " + m_grid.nightCourse)));
    else
        setWindowTitle(fromCp1252(m_grid.caption));
    const int columns = m_grid.columns();
    // The cells are read as they are drawn: the model tells the view once that all changed.
    m_model->update();
    m_table->horizontalHeader()->setFixedHeight(px(ResultGrid::HeadingRowTwips));
    const auto& widths = m_grid.columnWidths();
    int total = 0;
    int widest = 0, widestWidth = -1;
    for (int c = 0; c < columns; ++c) {
        const int w = px(c < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(c)] : 480);
        m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        m_table->setColumnWidth(c, w);
        if (w > widestWidth) {
            widest = c;
            widestWidth = w;
        }
        total += w;
    }
    // A wider window widens the widest column, the names, so the figures stay beside them.
    if (columns > 0) m_table->horizontalHeader()->setSectionResizeMode(widest, QHeaderView::Stretch);
    m_table->verticalHeader()->setMinimumSectionSize(px(ResultGrid::RowTwips));
    m_table->verticalHeader()->setDefaultSectionSize(px(ResultGrid::RowTwips));
    const int frame = 2 * m_table->frameWidth();
    // The grid is at least as wide as its columns and fills a wider window, its last column
    // taking the room; a taller window shows more of its rows.
    m_table->setMinimumWidth(total + frame + m_table->verticalScrollBar()->sizeHint().width());
    m_table->setMinimumHeight(px(ResultGrid::HeadingRowTwips) + 16 * px(ResultGrid::RowTwips) + frame);
}

void ResultsWindow::fitRowsToScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    adjustSize();
    const int frame = 2 * m_table->frameWidth();
    const int allRows =
        px(ResultGrid::HeadingRowTwips) + m_model->rowCount() * px(ResultGrid::RowTwips) + frame;
    // What the window holds besides the grid: the panel, the buttons, the margins.
    const int around = sizeHint().height() - m_table->sizeHint().height();
    // The desktop's title bar and borders, which the available area must hold too.
    constexpr int kFrame = 32;
    const int height = std::min(around + allRows, area.height() - kFrame);
    resize(std::min(sizeHint().width(), area.width()), std::max(height, minimumSizeHint().height()));
}

QString ResultsWindow::selectionText() const {
    const QItemSelection ranges = m_table->selectionModel()->selection();
    QStringList lines;
    auto cellText = [this](int r, int c) { return m_model->index(r, c).data().toString().trimmed(); };
    if (ranges.isEmpty()) {
        const QModelIndex current = m_table->currentIndex();
        return current.isValid() ? cellText(current.row(), current.column()) : QString();
    }
    for (const QItemSelectionRange& range : ranges)
        for (int r = range.top(); r <= range.bottom(); ++r) {
            QStringList cells;
            for (int c = range.left(); c <= range.right(); ++c) cells << cellText(r, c);
            lines << cells.join(QLatin1Char('\t'));
        }
    return lines.join(QLatin1Char('\n'));
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        onCopy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ResultsWindow::onCopy() {
    QApplication::clipboard()->setText(selectionText());
}

void ResultsWindow::onExport() {
    Session& s = m_ctx.session;
    // A past night's result is named and headed by its own night, not today's.
    const Date today = m_grid.pastNight ? m_grid.nightDate : s.today();
    const std::string file = m_grid.pastNight ? m_grid.nightCompetition : s.CompetitionPath;
    const QString stem = QString::fromStdString(gridExportFileName(m_grid, file, today, ""));
    const std::string league = readLeagueTexts(s).name;
    exportTable(
        m_ctx, this, s.folder(), stem, gridCsv(m_grid, league),
        [&] {
            HtmlPage page = gridPage(m_grid, {}, {}, today);
            ReportHeading heading = reportHeadingOf(s);
            if (m_grid.pastNight) {
                heading.courseName = m_grid.nightCourse;
                heading.today = today;
            }
            page.banner = pageBanner(heading);
            page.course = pageCourse(heading);
            return htmlPageText(page);
        },
        [&] { return std::vector<XlsxSheet>{gridSheet(m_grid, league)}; });
}

void ResultsWindow::setShownSelection(const Selection& shown) {
    m_shown = shown;
    m_payouts->setEnabled(true);
}

void ResultsWindow::onPrintPayouts() {
    if (!m_shown) return;
    Session& s = m_ctx.session;
    const Selection shown = *m_shown;
    printReport(
        m_ctx, this,
        [&](Printout& p) {
            const PayoutSheet sheet = nightPayoutSheet(s, shown);
            printHeading(p, reportHeadingOf(s), payoutHeading(), payoutColumns());
            printPayoutSheet(sheet, p);
        },
        printedFile(s, QStringLiteral("Payout Sheet")));
}

void ResultsWindow::onExportPayouts() {
    if (!m_shown) return;
    Session& s = m_ctx.session;
    std::optional<PayoutSheet> sheet;
    {
        BusyCursor busy;
        runShowingErrors(m_ctx.prompter, [&] { sheet = nightPayoutSheet(s, *m_shown); });
    }
    if (!sheet) return;
    const Date today = s.today();
    const ReportHeading heading = reportHeadingOf(s);
    exportTable(m_ctx, this, s.folder(), printedFileName(s, QStringLiteral("Payout Sheet")),
                payoutCsv(*sheet, readLeagueTexts(s).name), [&] {
                    return htmlPageText(payoutPage(*sheet, pageBanner(heading), pageCourse(heading), today));
                });
}

void ResultsWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (QWidget* selection = m_ctx.windows.find(win::tsrt)) {
        selection->show();
        selection->raise();
        selection->activateWindow();
    }
}

}  // namespace parvane
