#include "handicap/review_window.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "competition/printed_file.h"
#include "competition/read_only_notice.h"
#include "competition/underneath_notice.h"
#include "handicap/handicap_explain.h"
#include "handicap/history_export.h"
#include "handicap/player_report.h"
#include "handicap/round_posting.h"
#include "handicap/whs.h"
#include "handicap/whs_sidecar.h"
#include "report/html_writer.h"
#include "report/page_heading.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/report_printer.h"
#include "ui/table_export.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

// The grid was laid out in twips; fifteen twips make a pixel on the screens it was drawn for.
constexpr int px(int twips) {
    // Adding 7 before the division rounds to the nearest pixel: 1300 twips give 87, 610 give 41,
    // 255 give 17 and 230 give 15.
    return (twips + 7) / 15;
}

// The keys are the tip numbers that attachTips hands to the controls; change both together.
QMap<int, QString> reviewTips() {
    return {
        {1, "  Player differentials, etc. Click on row to edit"},
        {2, "  Displays score and putts for editing. Clears if score is 0 "},
        {3, "  Saves changes entered in the above text boxes "},
        {4, "  Sorts differentials from low to high  "},
        {5, "  Prints scores/differentials for player. No selection prints all "},
        {6, "  Number of games played"},
    };
}

}  // namespace

ReviewWindow::ReviewWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::hcpp, QStringLiteral("Display/Edit Scores and Handicaps"),
                {.border = Border::Sizable, .icon = true});
    setMouseTracking(true);
    buildControls();
    attachTips();

    onEscape(this, [this] { close(); });

    // Load.
    layout()->activate();
    adjustSize();
    CenterForm(this);
    m_tips->startIfOn();
    setgrid();
    m_grid->setCurrentCell(0, 0);
    m_combo->setFocus();
    fillPlayers();
    // Opened while a player is picked in the main window: that player's history at once.
    if (const int picked = m_ctx.main ? m_ctx.main->pickedPlayer() : 0; picked > 0)
        for (int i = 0; i < m_combo->count(); ++i)
            if (Session::recordNumberOfLine(toCp1252(m_combo->itemData(i).toString())) == picked) {
                m_combo->setCurrentIndex(i);
                onPlayerPicked(i);
                break;
            }
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        if (from != this) followLeague();
    });
}

void ReviewWindow::buildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 4);
    root->setSpacing(8);

    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(30);
    m_combo->setMaxVisibleItems(16);
    connect(m_combo, &QComboBox::activated, this, &ReviewWindow::onPlayerPicked);
    root->addWidget(m_combo);

    auto* middle = new QHBoxLayout;
    middle->setSpacing(12);
    m_grid = new QTableWidget(kHistorySlots, 4, this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the score box; the arrow keys move within the grid.
    m_grid->setTabKeyNavigation(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setCornerButtonEnabled(false);
    m_grid->horizontalHeader()->setSectionsClickable(false);
    m_grid->horizontalHeader()->setHighlightSections(false);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { onRowClicked(row + 1); });
    // The arrow keys pick a round as a click does; the row the form itself makes current (at
    // load, or while refilling) is left unpicked, as the grid does not have the focus then.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (row != previousRow && m_grid->hasFocus()) onRowClicked(row + 1);
    });
    middle->addWidget(m_grid, 0, Qt::AlignTop);

    auto* side = new QVBoxLayout;
    side->setSpacing(6);
    auto* boxLabel = new QLabel(QStringLiteral("Score    Putts"), this);
    boxLabel->setObjectName(QStringLiteral("Label1"));
    side->addWidget(boxLabel);
    auto* boxes = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        m_text1[i] = new QLineEdit(this);
        m_text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        m_text1[i]->setFixedWidth(48);
        m_text1[i]->setAlignment(Qt::AlignRight);
        boxes->addWidget(m_text1[i]);
    }
    boxes->addStretch(1);
    side->addLayout(boxes);
    side->addSpacing(6);

    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(4);
    const QString captions[] = {QStringLiteral("Avg. Score"), QStringLiteral("Avg. Putts"),
                                QStringLiteral("Games")};
    for (int i = 0; i < 3; ++i) {
        m_captions[i] = makePanel(QStringLiteral("SSPanel2_%1").arg(i), this, captions[i]);
        m_captions[i]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        m_figures[i] = makePanel(QStringLiteral("SSPanel3_%1").arg(i), this);
        m_figures[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_figures[i]->setMinimumWidth(44);
        figures->addWidget(m_captions[i], i, 0);
        figures->addWidget(m_figures[i], i, 1);
    }
    side->addLayout(figures);
    side->addSpacing(6);

    const QString names[] = {QStringLiteral("&Edit"), QStringLiteral("&Sort"), QStringLiteral("&Print"),
                             QStringLiteral("E&xit")};
    for (int i = 0; i < 4; ++i) {
        m_commands[i] = new QPushButton(names[i], this);
        m_commands[i]->setObjectName(QStringLiteral("SSCommand%1").arg(i + 1));
        m_commands[i]->setAutoDefault(false);
        side->addWidget(m_commands[i]);
    }
    connect(m_commands[0], &QPushButton::clicked, this, &ReviewWindow::onEdit);
    connect(m_commands[1], &QPushButton::clicked, this, &ReviewWindow::onSort);
    connect(m_commands[2], &QPushButton::clicked, this, &ReviewWindow::onPrint);
    m_export = new QPushButton(QStringLiteral("Exp&ort\u2026"), this);
    m_export->setObjectName(QStringLiteral("cmdExport"));
    m_export->setAutoDefault(false);
    m_export->setToolTip(
        QStringLiteral("Saves the player's round history as a CSV file for a spreadsheet or as a web page"));
    side->insertWidget(side->indexOf(m_commands[3]), m_export);
    connect(m_export, &QPushButton::clicked, this, &ReviewWindow::onExport);
    connect(m_commands[3], &QPushButton::clicked, this, &QWidget::close);
    side->addStretch(1);
    middle->addLayout(side);
    root->addLayout(middle);

    m_indexLine = new QLabel(this);
    m_indexLine->setObjectName(QStringLiteral("IndexLine"));
    m_indexLine->setWordWrap(true);
    m_indexLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The form keeps the size it has when it loads, before any player is shown: room for a
    // line that wraps once.
    m_indexLine->setFixedHeight(2 * m_indexLine->fontMetrics().lineSpacing() + 2);
    root->addWidget(m_indexLine);
    // Under WHS: how the table's figure became the index (row, reductions, low index, caps).
    m_indexDetails = new QLabel(this);
    m_indexDetails->setObjectName(QStringLiteral("IndexDetails"));
    m_indexDetails->setWordWrap(true);
    m_indexDetails->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_indexDetails->hide();
    root->addWidget(m_indexDetails);

    // A nine-hole round that waits for a second nine is not in the grid yet.
    m_waitingNine = new QLabel(this);
    m_waitingNine->setObjectName(QStringLiteral("WaitingNine"));
    m_waitingNine->setFixedHeight(m_waitingNine->fontMetrics().lineSpacing() + 2);
    root->addWidget(m_waitingNine);

    m_tips = new TipBar(
        QStringLiteral("Panel3D5"), reviewTips(),
        [s = &m_ctx.session] { return s->settings.ShowHelpTips.is('Y'); }, this);
    root->addWidget(m_tips);

    setTabOrder(m_combo, m_grid);
    setTabOrder(m_grid, m_text1[0]);
    setTabOrder(m_text1[0], m_text1[1]);
    setTabOrder(m_text1[1], m_commands[0]);
    setTabOrder(m_commands[0], m_commands[1]);
    setTabOrder(m_commands[1], m_commands[2]);
    setTabOrder(m_commands[2], m_export);
    setTabOrder(m_export, m_commands[3]);
}

void ReviewWindow::attachTips() {
    m_tips->clearOverBackground(this);
    m_tips->attach(m_grid, 1);
    // The cells are drawn on the viewport and the headings on the header, which are widgets of
    // their own and receive the mouse instead of the grid, so each needs the tip.
    m_tips->attach(m_grid->viewport(), 1);
    m_tips->attach(m_grid->horizontalHeader(), 1);
    for (auto* t : m_text1) m_tips->attach(t, 2);
    // Edit, Sort and Print take tips 3, 4 and 5; the loop stops before Exit, which has none.
    for (int i = 0; i < 3; ++i) m_tips->attach(m_commands[i], 3 + i);
    for (auto* l : m_captions) m_tips->attach(l, 6);
    for (auto* l : m_figures) m_tips->attach(l, 6);
}

void ReviewWindow::setgrid() {
    m_grid->setColumnCount(4);
    m_grid->setRowCount(kHistorySlots);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("Differ"), QStringLiteral("Score"), QStringLiteral("Putts")});
    // The rows are as tight as the layout they were drawn for, so the text is kept small.
    QFont f = m_grid->font();
    f.setPixelSize(11);
    m_grid->setFont(f);
    m_grid->horizontalHeader()->setFont(f);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    // The date column holds a ten-character date in the grid's font.
    const int dateWidth =
        std::max(px(1300), m_grid->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 10);
    m_grid->setColumnWidth(0, dateWidth);
    for (int c = 1; c < 4; ++c) m_grid->setColumnWidth(c, px(610));
    m_grid->horizontalHeader()->setFixedHeight(px(255));
    for (int r = 0; r < kHistorySlots; ++r) m_grid->setRowHeight(r, px(230));
    for (int r = 0; r < kHistorySlots; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = m_grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_grid->setItem(r, c, item);
            }
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
        }
    for (int c = 0; c < 4; ++c)
        if (auto* h = m_grid->horizontalHeaderItem(c)) h->setTextAlignment(Qt::AlignCenter);
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setMinimumSize(dateWidth + 3 * px(610) + frame, px(255) + kHistorySlots * px(230) + frame);
}

// Empties the texts only. The index marks and m_rows keep their old state until showRows and
// showIndex run, so a caller has to follow up with them.
void ReviewWindow::clrgrd() {
    for (int r = 0; r < kHistorySlots; ++r)
        for (int c = 0; c < 4; ++c)
            if (auto* item = m_grid->item(r, c)) item->setText(QString());
}

// Gives 0 for a row outside the grid and for a row that shows no round; editRound answers slot 0
// with NoRound.
int ReviewWindow::slotOfRow(int row) const {
    if (row < 1 || row > kHistorySlots) return 0;
    return m_rows[static_cast<std::size_t>(row - 1)].slot;
}

void ReviewWindow::fillPlayers() {
    m_combo->clear();
    std::vector<QString> lines;
    for (const std::string& line : m_ctx.session.FillPlayerList()) lines.push_back(fromCp1252(line));
    // Case is ignored, and lines that differ only in case keep the order of the session's list.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // The box shows the name; the whole list line, with the record number at its end, rides
    // along with the item.
    const QString padding(41, QLatin1Char(' '));
    for (const QString& l : lines) {
        // The name ends at the first run of 41 blanks, so shorter gaps inside a name do not cut
        // it. A line without such a run is shown whole.
        const qsizetype end = l.indexOf(padding);
        m_combo->addItem(end >= 0 ? l.left(end) : l, l);
    }
    // Qt selects the first item added to an empty box, so the selection is taken back: no player
    // is shown until one is picked. m_player is not touched here; followFile resets it itself.
    m_combo->setCurrentIndex(-1);
}

void ReviewWindow::onPlayerPicked(int index) {
    if (index < 0) return;
    m_player = Session::recordNumberOfLine(toCp1252(m_combo->itemData(index).toString()));
    if (m_player <= 0) return;
    // Clears the boxes before the new player appears, so figures typed for the previous one cannot
    // be saved to this one.
    forgetPickedRow();
    showPlayer();
}

// With the row at 0, Edit only beeps until a row is picked again.
void ReviewWindow::forgetPickedRow() {
    m_pickedRow = 0;
    for (auto* t : m_text1) t->clear();
}

void ReviewWindow::showPlayer() {
    // A record that cannot be read shows as empty.
    const PlayerRecord p = readPicked();
    clrgrd();
    showRows(historyRows(p));
    showFigures(p);
}

void ReviewWindow::showRows(const ReviewRows& rows) {
    // Kept for slotOfRow and showIndex; texts put in the grid without this would leave them
    // pointing at other rounds.
    m_rows = rows;
    for (int r = 0; r < kHistorySlots; ++r)
        for (int c = 0; c < 4; ++c)
            m_grid->item(r, c)->setText(
                fromCp1252(rows[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]));
}

void ReviewWindow::showFigures(const PlayerRecord& p) {
    const ReviewFigures f = reviewFigures(p);
    // Nothing to average shows as an empty figure rather than a misleading 0.
    m_figures[0]->setText(f.averageScore ? QString::number(*f.averageScore) : QString());
    m_figures[1]->setText(f.averagePutts ? QString::number(*f.averagePutts) : QString());
    m_figures[2]->setText(QString::number(f.games));
    const std::optional<HeldNine> nine = waitingNine(p);
    m_waitingNine->setText(nine ? QString::fromStdString(waitingNineText(*nine)) : QString());
    showIndex(p);
}

void ReviewWindow::showIndex(const PlayerRecord& p) {
    Session& s = m_ctx.session;
    const HandicapMethod method = methodOf(s.settings);
    std::optional<PlayerWhsLog> whs;
    if (methodRow(method).keepsPlayerLog) whs.emplace(s.resolve(s.CompetitionPath), p.PlayerName.trimmed());
    const WhsPlayerLog* log = whs ? whs->log() : nullptr;
    const IndexExplanation e = explainIndex(p, method, log, s.today());
    const std::array<int, 20> reductions = log ? reductionsBySlot(p, *log) : std::array<int, 20>{};
    QFont bold = m_grid->font();
    bold.setBold(true);
    for (int r = 0; r < kHistorySlots; ++r) {
        const int slot = m_rows[static_cast<std::size_t>(r)].slot;
        const bool counts = slot > 0 && e.counts(slot);
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* item = m_grid->item(r, c);
            item->setData(Qt::FontRole, counts ? QVariant(bold) : QVariant());
            item->setData(Qt::BackgroundRole, counts ? QVariant(QColor(0xd6, 0xee, 0xd6)) : QVariant());
            QString tip = counts ? QStringLiteral("Counts toward the handicap index") : QString();
            if (counts && reductions[static_cast<std::size_t>(slot - 1)] > 0)
                tip += QStringLiteral(", less %1 of exceptional score reductions")
                           .arg(QString::fromStdString(oneDecimal(
                               static_cast<float>(reductions[static_cast<std::size_t>(slot - 1)]) / 10)));
            item->setToolTip(tip);
        }
    }
    QStringList details;
    if (readLeagueSettings(s.settings).OfficialIndex) details << QString::fromStdString(officialIndexLine(p));
    for (const std::string& d : e.details) details << QString::fromStdString(d);
    m_indexDetails->setText(details.join(QLatin1Char('\n')));
    m_indexDetails->setVisible(!details.isEmpty());
    // A wrapped label does not tell the form's minimum how tall it is: without this the
    // lines would be drawn over the grid instead of the form growing to hold them.
    m_indexDetails->setMinimumHeight(
        details.isEmpty() ? 0 : m_indexDetails->heightForWidth(m_indexLine->width()));
    // The factor stays on one line with its sign when the text wraps.
    m_indexLine->setText(
        QString::fromStdString(e.line).replace(QStringLiteral("\u00d7 "), QStringLiteral("\u00d7\u00a0")));
}

void ReviewWindow::onRowClicked(int row) {
    if (row < 1 || row > kHistorySlots) return;
    m_pickedRow = row;
    // The boxes take the text the grid shows, without reading the file. A blank row can be picked
    // as well; the boxes are then empty and Edit ends in NoRound.
    m_text1[0]->setText(m_grid->item(row - 1, 2)->text());
    m_text1[1]->setText(m_grid->item(row - 1, 3)->text());
}

void ReviewWindow::onEdit() {
    Session& s = m_ctx.session;
    if (m_pickedRow <= 0 || m_player <= 0) {
        m_ctx.prompter.beep();
        return;
    }
    // The typed figures stay in the boxes.
    if (refuseWhenReadOnly(m_ctx, "Changing or removing a stored round")) return;
    const int slot = slotOfRow(m_pickedRow);
    bool logNotStored = false;
    PlayerRecord stored = blankPlayerRecord();
    const EditOutcome outcome = editStoredRound(s, m_player, slot, boxNumber(m_text1[0]->text()),
                                                boxNumber(m_text1[1]->text()), &logNotStored, &stored);
    if (outcome == EditOutcome::Corrected || outcome == EditOutcome::Removed) m_ctx.leagueChanged(this);
    if (logNotStored)
        m_ctx.prompter.notice(QStringLiteral(
            "Round Changed, but the WHS Index Log Beside the Competition File Could Not Be Written! "
            "Its Caps and Reductions Miss This Change"));
    switch (outcome) {
        case EditOutcome::NoRound:
            m_ctx.prompter.beep();
            // The file may have been cut short underneath, taking the round with it.
            followFile();
            return;
        case EditOutcome::BadValue:
            m_ctx.prompter.beep();
            return;
        case EditOutcome::NotStored:
            // The grid and figures still show the round the file keeps; the typed figures stay
            // in the boxes for another try.
            m_ctx.prompter.notice(
                QStringLiteral("Round Not Changed! The Competition File Could Not Be Written"));
            followFile();
            return;
        case EditOutcome::Corrected: {
            const std::size_t i = static_cast<std::size_t>(slot - 1);
            ReviewRow& row = m_rows[static_cast<std::size_t>(m_pickedRow - 1)];
            row.cells[1] = differentialText(stored.RoundDifferentials[i]);
            row.cells[2] = plainInteger(stored.RoundScores[i]);
            row.cells[3] = plainInteger(stored.RoundPutts[i]);
            for (int c = 1; c < 4; ++c)
                m_grid->item(m_pickedRow - 1, c)->setText(fromCp1252(row.cells[static_cast<std::size_t>(c)]));
            m_text1[0]->setText(fromCp1252(row.cells[2]));
            m_text1[1]->setText(fromCp1252(row.cells[3]));
            showFigures(stored);
            return;
        }
        case EditOutcome::Removed:
            // The rows move up to close the gap; a row still picked would now stand for the
            // next round, and a second Edit with the empty box would remove that one too.
            forgetPickedRow();
            showPlayer();
            return;
    }
}

void ReviewWindow::followFile() {
    Session& s = m_ctx.session;
    if (!recordsMayDiffer(tellCompetitionUnderneath(s, m_ctx.prompter))) return;
    followLeague();
}

void ReviewWindow::followLeague() {
    // The file may be another one now: the player is looked up by name in it, and the picked row
    // is forgotten (it may stand for another round) while the boxes keep what was typed.
    const QString name = m_combo->currentText();
    const int was = m_player;
    m_pickedRow = 0;
    m_player = 0;
    const QSignalBlocker quiet(m_combo);
    fillPlayers();
    // The same record when it still holds that name (two players may share one), else the first
    // of the name.
    int at = -1;
    for (int i = 0; i < m_combo->count() && at < 0; ++i)
        if (m_combo->itemText(i) == name &&
            Session::recordNumberOfLine(toCp1252(m_combo->itemData(i).toString())) == was)
            at = i;
    if (at < 0) at = m_combo->findText(name);
    if (at >= 0 && !name.isEmpty()) {
        m_combo->setCurrentIndex(at);
        m_player = Session::recordNumberOfLine(toCp1252(m_combo->itemData(at).toString()));
    }
    if (m_player > 0) {
        showPlayer();
    } else {
        clrgrd();
        m_rows = {};
        showFigures(blankPlayerRecord());
    }
}

void ReviewWindow::onSort() {
    if (m_player <= 0) return;
    PlayerRecord p;
    if (!m_ctx.session.competitionFile.read(m_player, p)) {
        tellNotRead(QString());
        return;
    }
    // The rows change the rounds they show; the boxes would otherwise edit another round.
    forgetPickedRow();
    clrgrd();
    showRows(sortedRows(p));
    showIndex(p);
}

void ReviewWindow::onPrint() {
    Session& s = m_ctx.session;
    int record = 0;
    switch (playerReportStart(s.countPlayers(), toCp1252(m_combo->currentText()))) {
        case ReportStart::NoPlayers:
            m_ctx.prompter.beep();
            return;
        case ReportStart::AskPrintAll:
            if (!m_ctx.prompter.question(QString::fromLatin1(kPrintAllPlayers))) return;
            break;
        case ReportStart::OnePlayer:
            record = Session::recordNumberOfLine(toCp1252(m_combo->currentData().toString()));
            break;
    }
    printReport(
        m_ctx, this, [&](Printout& out) { printPlayerReport(out, s, record); },
        printedFile(m_ctx.session, record > 0 ? QStringLiteral("Player Report ") + m_combo->currentText()
                                              : QStringLiteral("Player Reports")));
    // However the report ended, the form comes back, holding the player it shows.
    show();
    raise();
    activateWindow();
}

void ReviewWindow::onExport() {
    if (m_player <= 0) {
        m_ctx.prompter.beep();
        return;
    }
    Session& s = m_ctx.session;
    PlayerRecord player;
    if (!s.competitionFile.read(m_player, player)) {
        tellNotRead(QStringLiteral("Nothing was exported."));
        return;
    }
    const Date today = s.today();
    exportTable(m_ctx, this, s.folder(), QString::fromStdString(historyExportFileName(player)),
                historyCsv(player, today.year), [&] {
                    const ReportHeading heading = reportHeadingOf(s);
                    return htmlPageText(historyPage(player, pageBanner(heading), pageCourse(heading), today));
                });
}

PlayerRecord ReviewWindow::readPicked() {
    PlayerRecord p = blankPlayerRecord();
    if (!m_ctx.session.competitionFile.read(m_player, p)) {
        p = blankPlayerRecord();
        tellNotRead(QString());
    }
    return p;
}

void ReviewWindow::tellNotRead(const QString& consequence) {
    QString text = QStringLiteral("The player's record could not be read from the competition file.");
    if (!consequence.isEmpty()) text += QLatin1Char('\n') + consequence;
    m_ctx.prompter.notice(text);
}

// Brings the form to the front when its bare background is pressed; Qt passes a press on to the
// form only where no control has accepted it.
void ReviewWindow::mousePressEvent(QMouseEvent* event) {
    raise();
    activateWindow();
    QWidget::mousePressEvent(event);
}

void ReviewWindow::closeEvent(QCloseEvent* event) {
    // The tip bar is stopped before the close is accepted, so it does not go on working for a form
    // that is no longer shown.
    m_tips->stop();
    event->accept();
}

}  // namespace parvane
