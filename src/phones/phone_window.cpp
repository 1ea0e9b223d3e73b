/*
 * Runs the organiser's side of a night in which phones send in score cards. The constructor lays
 * out the widgets, reads the journal kept in the league folder and then either records a refusal,
 * told once the window is shown, or builds the service and starts the server on it. From there the
 * display is redrawn from the service's journal and night: codes when the address changes, cards
 * after each phone entry, league change or decision. Approving, whole-group approving and editing
 * all end in post(), which writes to the competition file and refreshes the session's files;
 * rejecting changes the journal alone. Closing stops the server before the waiting cards are
 * counted.
 */
#include "phones/phone_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

#include "competition/printed_file.h"
#include "phones/phone_approval.h"
#include "phones/phone_server.h"
#include "phones/phone_service.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/print_dialogs.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/report_printer.h"
#include "ui/save_notices.h"
#include "ui/window_ids.h"

namespace parvane {

namespace {

// Shown at the top of the window and again at the foot of each printed sheet, so a change of
// wording reaches both.
const QString kUnencrypted = QStringLiteral(
    "The club's Wi-Fi carries the phones' entries unencrypted, and anyone holding a group's code can enter "
    "that group's scores: nothing counts until you approve it here.");

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// One entry for each hole in playing order, with a dash for a hole that has no score, so positions
// stay readable: 4, 0, 5 becomes "4 - 5".
QString figuresText(const PhoneFigures& f) {
    QStringList parts;
    for (auto v : f) parts << (v > 0 ? QString::number(v) : QStringLiteral("-"));
    return parts.join(QLatin1Char(' '));
}

// Ends without a full stop because callers carry the sentence on: the refusal adds the competition
// file, the closing notice adds where the cards are kept.
QString waitingText(int n) {
    return n == 1 ? QStringLiteral("1 card from the phones is still waiting for approval")
                  : QStringLiteral("%1 cards from the phones are still waiting for approval").arg(n);
}

// The organiser's corrections of a card, hole by hole.
std::optional<PhoneFigures> editFigures(QWidget* parent, const PhoneCard& card) {
    // The dialog lives on the stack and owns its child widgets, so the values must be read out of
    // the boxes before the function returns.
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Edit the Card of %1").arg(q(card.name)));
    auto* grid = new QGridLayout;
    std::array<QSpinBox*, 18> boxes{};
    for (int h = 0; h < 18; ++h) {
        auto* b = new QSpinBox(&d);
        b->setObjectName(QStringLiteral("hole_%1").arg(h));
        b->setRange(0, 20);
        // The special text stands in for the minimum, so a hole without a score appears blank and
        // comes back as 0.
        b->setSpecialValueText(QStringLiteral(" "));
        b->setValue(card.marker[static_cast<std::size_t>(h)]);
        boxes[static_cast<std::size_t>(h)] = b;
        // Each nine takes two grid rows, numbers above boxes. Hole 12 has h = 11, so its number
        // goes to row 2, column 2 and its box to row 3, column 2.
        grid->addWidget(new QLabel(QString::number(h + 1), &d), (h / 9) * 2, h % 9, Qt::AlignCenter);
        grid->addWidget(b, (h / 9) * 2 + 1, h % 9);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &d);
    buttons->addButton(QStringLiteral("Approve"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* layout = new QVBoxLayout(&d);
    // The boxes start from the marker's figures; the player's own are shown only for comparison,
    // and only when the card has been signed.
    if (card.signedFigures)
        layout->addWidget(new QLabel(
            QStringLiteral("The player's own card: %1").arg(figuresText(*card.signedFigures)), &d));
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Cancelling gives no value at all, which the caller can tell apart from a card whose holes
    // are all blank.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    PhoneFigures f{};
    // The narrowing is exact because the boxes hold 0 to 20.
    for (std::size_t h = 0; h < 18; ++h) f[h] = static_cast<std::int16_t>(boxes[h]->value());
    return f;
}

}  // namespace

// The order matters here: widgets first, then the checks on the journal, then service, server,
// addresses and the first drawing. An early return leaves a window with its widgets but without a
// running server, so the other methods test m_service or m_port before they rely on them.
PhoneWindow::PhoneWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(win::phon);
    setWindowTitle(QStringLiteral("Game Day on Phones"));
    Session& s = ctx.session;

    auto* warning = new QLabel(kUnencrypted, this);
    warning->setObjectName(QStringLiteral("warning"));
    warning->setWordWrap(true);
    m_address = new QComboBox(this);
    m_address->setObjectName(QStringLiteral("address"));
    m_link = new QLabel(this);
    m_link->setObjectName(QStringLiteral("link"));
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Created without a parent because the scroll area takes ownership in setWidget().
    m_codes = new QWidget;
    m_codesLayout = new QVBoxLayout(m_codes);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("codes"));
    scroll->setWidget(m_codes);
    scroll->setWidgetResizable(true);
    scroll->setMinimumWidth(300);

    // The eight columns must stay in step with the headings below and with the cells array in
    // showCards().
    m_cards = new QTableWidget(0, 8, this);
    m_cards->setObjectName(QStringLiteral("cards"));
    m_cards->setHorizontalHeaderLabels({QStringLiteral("Player"), QStringLiteral("Group"),
                                        QStringLiteral("Holes"), QStringLiteral("Gross"),
                                        QStringLiteral("Net"), QStringLiteral("Signed"),
                                        QStringLiteral("Differs On"), QStringLiteral("State")});
    m_cards->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cards->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cards->verticalHeader()->hide();
    m_cards->horizontalHeader()->setStretchLastSection(true);
    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("figures"));
    m_figures->setWordWrap(true);

    // The object name is separate from the visible text, so the caption and its shortcut can
    // change without changing the name the widget is found by.
    auto button = [this](const char* name, const QString& text, void (PhoneWindow::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_approve = button("approve", QStringLiteral("&Approve"), &PhoneWindow::approve);
    m_approveGroup = button("approveGroup", QStringLiteral("Approve &Group"), &PhoneWindow::approveGroup);
    m_edit = button("edit", QStringLiteral("&Edit and Approve\u2026"), &PhoneWindow::edit);
    m_reject = button("reject", QStringLiteral("&Reject\u2026"), &PhoneWindow::reject);
    m_print = button("print", QStringLiteral("&Print Sheets"), &PhoneWindow::printSheets);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_approve, m_approveGroup, m_edit, m_reject}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Cards from the phones:"), this));
    right->addWidget(m_cards, 1);
    right->addWidget(m_figures);
    right->addLayout(buttons);
    auto* middle = new QHBoxLayout;
    middle->addWidget(scroll);
    middle->addLayout(right, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Address:"), this));
    top->addWidget(m_address);
    top->addWidget(m_link, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(warning);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    resize(980, 640);

    connect(m_cards, &QTableWidget::itemSelectionChanged, this, &PhoneWindow::showFigures);
    connect(m_address, &QComboBox::currentIndexChanged, this, &PhoneWindow::showCodes);
    // Cancelling returns no value and reject() then does nothing; pressing OK on an empty line
    // returns an empty text, which is a different answer.
    askReason = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString r = QInputDialog::getText(this, QStringLiteral("Reject the Card"),
                                                QStringLiteral("The reason, shown on the group's phones:"),
                                                QLineEdit::Normal, {}, &ok);
        if (!ok) return std::nullopt;
        return r;
    };
    askFigures = [this](const PhoneCard& c) { return editFigures(this, c); };

    // The journal of the folder: waiting cards of another competition file stay theirs.
    std::optional<PhoneJournal> journal = readPhoneJournal(s.folder());
    // The unreadable case must come first: the later conditions and the code after the refusal
    // check dereference the journal.
    if (!journal) {
        m_refusal = QStringLiteral(
                        "The cards from the phones in %1 cannot be read. Nothing was changed: move the file "
                        "aside to start a new night.")
                        .arg(q(phoneJournalPath(s.folder()).string()));
    } else if (journal->waitingCount() > 0 && journal->competitionFile != s.CompetitionPath) {
        // Starting here would mix two competitions in one journal, so cards still waiting for
        // another file block the window until they are dealt with there.
        m_refusal = QStringLiteral("%1 of %2. Open %2 and approve or reject them first.")
                        .arg(waitingText(journal->waitingCount()), fromCp1252(journal->competitionFile));
    } else if (s.readOnly()) {
        m_refusal = QString::fromStdString(s.refusedCommandMessage("Game Day on Phones"));
    }
    // A refusal leaves m_service null and the phones unserved; showEvent() gives the reason and
    // closes the window.
    if (!m_refusal.isEmpty()) return;
    const Date today = s.today();
    const bool sameNight = journal->competitionFile == s.CompetitionPath &&
                           journal->night.year == today.year && journal->night.month == today.month &&
                           journal->night.day == today.day;
    // A new journal is begun only when nothing waits. If yesterday's journal for this same file
    // has two waiting cards, it is carried on with its old date so they can still be approved;
    // with none waiting, today's night starts empty.
    if (!sameNight && journal->waitingCount() == 0) {
        journal = PhoneJournal{};
        journal->competitionFile = s.CompetitionPath;
        journal->night = today;
    }
    // The service must exist before the server that is built on it, and the session's own file
    // operations are passed so the journal is written through them.
    m_service = std::make_unique<PhoneService>(s.folder(), phoneNightOf(s), *journal, s.files());
    m_service->setOnChange([this] { showCards(); });
    m_server = new PhoneServer(*m_service, this);
    QString error;
    m_port = m_server->start(error);
    // Port 0 is the sign of failure. Removing the server also keeps closeEvent() from announcing
    // that phones were disconnected when none could connect.
    if (m_port == 0) {
        m_refusal = QStringLiteral("The phone server could not start: %1.").arg(error);
        delete m_server;
        m_server = nullptr;
        return;
    }
    // Filling the empty list selects its first address, which already triggers showCodes(), so the
    // service and port have to be set by now. The explicit call further down also covers a list
    // with no addresses.
    m_address->addItems(phoneAddresses());
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        // The cards are for the file the night was opened on: another file open ends the night.
        if (m_service && m_ctx.session.CompetitionPath != m_service->journal().competitionFile) {
            this->close();
            return;
        }
        // When this window sent the signal, post() has already given the service the new night.
        // Changes from elsewhere, such as another window saving a score, need it read again.
        if (from != this && m_service) m_service->setNight(phoneNightOf(m_ctx.session));
        showCards();
    });
    showCodes();
    showCards();
}

// As a child object the server would otherwise outlive m_service, since members are destroyed
// before the base class deletes its children.
PhoneWindow::~PhoneWindow() {
    stop();
}

// May be called repeatedly: closing the window and destroying it both come here, and deleting a
// null pointer does nothing. Setting the port to 0 makes linkOf() return an empty text and
// printSheets() return at once.
void PhoneWindow::stop() {
    delete m_server;
    m_server = nullptr;
    m_port = 0;
}

// Group 0 stands for the leaderboard here, in showCodes() and in paintSheets(). Group 3 gives a
// path of "g" and that group's token, while 0 gives "b" and the board's token. The address is the
// one now chosen in the list, so codes drawn earlier go out of date when it changes.
QString PhoneWindow::linkOf(int group) const {
    if (!m_service || m_port == 0) return {};
    const QString token = q(group == 0 ? m_service->boardToken() : m_service->groupToken(group));
    return QStringLiteral("http://%1:%2/%3/%4")
        .arg(m_address->currentText())
        .arg(m_port)
        .arg(group == 0 ? QStringLiteral("b") : QStringLiteral("g"), token);
}

// The text is moved out of m_refusal first, so showing the window again does not repeat it. The
// zero timer lets the show event finish before the notice and the close, and having this window as
// its context drops the call if the window is destroyed in between.
void PhoneWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_refusal.isEmpty()) return;
    const QString text = m_refusal;
    m_refusal.clear();
    QTimer::singleShot(0, this, [this, text] {
        m_ctx.prompter.notice(text);
        close();
    });
}

void PhoneWindow::showCodes() {
    while (QLayoutItem* item = m_codesLayout->takeAt(0)) {
        // Deleting a layout item does not delete the widget it holds, so both go. The stretch at
        // the end has no widget, and deleting null is harmless.
        delete item->widget();
        delete item;
    }
    if (!m_service) return;
    m_link->setText(QStringLiteral("Phones open http://%1:%2 through the codes below (port %2).")
                        .arg(m_address->currentText())
                        .arg(m_port));
    auto add = [this](int group, const QString& caption) {
        auto* code = new QLabel(m_codes);
        code->setObjectName(QStringLiteral("code_%1").arg(group));
        code->setPixmap(QPixmap::fromImage(qrCodeImage(linkOf(group), 4)));
        code->setToolTip(linkOf(group));
        auto* text = new QLabel(caption, m_codes);
        text->setWordWrap(true);
        m_codesLayout->addWidget(code);
        m_codesLayout->addWidget(text);
    };
    for (int g : m_service->night().groups()) {
        QStringList names;
        // The caption is rich text, so names are escaped: a "<" or "&" in one must appear as typed
        // and not be read as markup. The names are also put in last, so a "%" in one is not taken
        // for a placeholder.
        for (const PhonePlayer& p : m_service->night().players)
            if (p.group == g) names << q(p.name).toHtmlEscaped();
        add(g, QStringLiteral("<b>Group %1</b><br>%2").arg(g).arg(names.join(QStringLiteral("<br>"))));
    }
    add(0, QStringLiteral("<b>Leaderboard</b><br>for everyone"));
    m_codesLayout->addStretch();
}

// Rebuilds the table from the journal instead of patching rows, which lets it serve every kind of
// change.
void PhoneWindow::showCards() {
    const int keep = m_cards->currentRow();
    m_cards->setRowCount(0);
    if (!m_service) return;
    for (const auto& [record, c] : m_service->journal().cards) {
        // Approved cards leave the list, as do those with no figures yet. Cards sent back stay in
        // it, with the reason in the last column.
        if (c.approved || !c.hasFigures()) continue;
        // Null when the night has no player with this record; the strokes then count as 0 and net
        // equals gross.
        const PhonePlayer* p = m_service->night().player(record);
        int thru = 0, gross = 0, net = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            if (c.marker[h] <= 0) continue;
            ++thru;
            gross += c.marker[h];
            // Net is summed hole by hole over the holes filled in and never falls below 0 on a
            // hole. A 5 with one stroke received adds 4; a 1 with two strokes adds 0, not -1.
            net += std::max(0, c.marker[h] - (p ? p->strokes[h] : 0));
        }
        QStringList differs;
        for (int h : c.differingHoles()) differs << QString::number(h + 1);
        const int row = m_cards->rowCount();
        m_cards->insertRow(row);
        const QString cells[] = {q(c.name),
                                 QString::number(c.group),
                                 QStringLiteral("%1 of 18").arg(thru),
                                 QString::number(gross),
                                 QString::number(net),
                                 c.signedFigures ? QStringLiteral("Signed") : QStringLiteral("Not signed"),
                                 differs.join(QStringLiteral(", ")),
                                 c.rejected.empty() ? QStringLiteral("Waiting")
                                                    : QStringLiteral("Sent back: %1").arg(q(c.rejected))};
        for (int k = 0; k < 8; ++k) {
            auto* item = new QTableWidgetItem(cells[k]);
            // The record number travels with the row, so chosenRecords() can find the card without
            // reading the visible text.
            item->setData(Qt::UserRole, record);
            m_cards->setItem(row, k, item);
        }
    }
    m_cards->resizeColumnsToContents();
    if (keep >= 0 && keep < m_cards->rowCount()) m_cards->selectRow(keep);
    setWindowTitle(
        QStringLiteral("Game Day on Phones - %1 waiting").arg(m_service->journal().waitingCount()));
    // Called directly because a rebuild that ends with no row selected must still reset the
    // buttons and the figures below the table.
    showFigures();
}

// Enables the four decision buttons only while a card is chosen, using the same chosenRecords()
// that they act on.
void PhoneWindow::showFigures() {
    const std::vector<int> r = chosenRecords(false);
    const bool any = !r.empty();
    for (QPushButton* b : {m_approve, m_approveGroup, m_edit, m_reject}) b->setEnabled(any);
    if (!any) {
        m_figures->setText(QStringLiteral("Pick a card to see its holes."));
        return;
    }
    const PhoneCard& c = m_service->journal().cards.at(r.front());
    QString t = QStringLiteral("Marker: %1").arg(figuresText(c.marker));
    if (c.signedFigures) t += QStringLiteral("\nPlayer: %1").arg(figuresText(*c.signedFigures));
    m_figures->setText(t);
}

// Gives an empty list when nothing is chosen, which callers take as nothing to do. A single choice
// is returned whatever its state, so a card that was sent back can still be picked; the whole
// group takes only cards that are waiting, and may therefore leave out the selected one.
std::vector<int> PhoneWindow::chosenRecords(bool wholeGroup) const {
    std::vector<int> out;
    const int row = m_cards->currentRow();
    // A table can have a current row without a selection, so both are checked.
    if (!m_service || row < 0 || !m_cards->item(row, 0) || m_cards->selectedItems().isEmpty()) return out;
    const int record = m_cards->item(row, 0)->data(Qt::UserRole).toInt();
    if (!wholeGroup) return {record};
    const int group = m_service->journal().cards.at(record).group;
    for (const auto& [r, c] : m_service->journal().cards)
        if (c.group == group && c.waiting()) out.push_back(r);
    return out;
}

// The one path by which cards reach the competition file. Questions come before any writing, and
// what was written is read back and announced before failures are told. `edited` holds the
// organiser's figures by record and is empty for a plain approval.
void PhoneWindow::post(const std::vector<int>& records, const std::map<int, PhoneFigures>& edited) {
    if (records.empty()) return;
    Session& s = m_ctx.session;
    // A round already in the file (typed at the desk) is replaced only when the organiser says so.
    QStringList replaced;
    for (int record : records) {
        PlayerRecord p;
        // A record that cannot be read just adds no name to the question here; the approval itself
        // decides what to do with it.
        if (s.competitionFile.read(record, p) && p.GrossTotal > 0)
            replaced << fromCp1252(p.PlayerName.trimmed());
    }
    // One question covers all the rounds found, and declining it posts none of the cards,
    // including those with no earlier round.
    if (!replaced.isEmpty() &&
        !m_ctx.prompter.cautiousQuestion(
            QStringLiteral(
                "The competition file already holds a round of %1. Replace it with the card from the phone?")
                .arg(replaced.join(QStringLiteral(", ")))))
        return;
    const PhoneApproval a = approvePhoneCards(s, *m_service, records, edited);
    if (a.what == PhoneApproval::Refused) {
        m_ctx.prompter.notice(q(a.problem));
        return;
    }
    // Tested separately from the outcome because a group can fail partway: if the third of four
    // cards fails and the first two could not be taken back, those two are in the file and have to
    // be shown.
    if (!a.posted.empty()) {
        // As after a Save in score entry: the files read again, every window told.
        const bool reopened = s.ReopenDataFiles();
        // Has to follow the reopening, so the night is built from the files as saved, and precede
        // leagueChanged(), whose handler does not read it again for this window's own changes.
        m_service->setNight(phoneNightOf(s));
        m_ctx.leagueChanged(this);
        if (!reopened)
            m_ctx.prompter.notice(
                QStringLiteral("Score Saved, but the Data Files Could Not Be Opened Again!"));
    }
    if (a.what == PhoneApproval::WriteFailed) {
        QString text = QStringLiteral("Score Not Saved! The Competition File Could Not Be Written");
        // The bracket opened here is closed by either branch below, so both endings have to begin
        // with it.
        text += QStringLiteral(" (the card of %1").arg(q(a.failedName));
        if (a.notTakenBack) {
            QStringList names;
            for (const std::string& n : a.posted) names << q(n);
            text += QStringLiteral("; posted before it, and not taken back: %1")
                        .arg(names.join(QStringLiteral(", ")));
            m_ctx.prompter.notice(text + QStringLiteral("). The cards not posted still wait."));
        } else {
            m_ctx.prompter.notice(text + QStringLiteral("). No card was posted: they all still wait."));
        }
    }
    // The data files were opened again above, with their own notice.
    tellSaveLeftUndone(m_ctx.prompter, false, true, a.folderNotSynced, a.whsLogNotStored);
    // The scores are in the competition file by this point, so this is a warning about the journal
    // alone and does not undo the posting.
    if (a.journalNotStored)
        m_ctx.prompter.notice(
            QStringLiteral("The card is posted, but the list of the phones' cards in the league folder could "
                           "not be written: "
                           "check the disk before the next card."));
    // Needed after failures as well, since part of a group may have been posted.
    showCards();
}

void PhoneWindow::approve() {
    post(chosenRecords(false));
}

void PhoneWindow::approveGroup() {
    post(chosenRecords(true));
}

// Corrections go through post() like any approval, so the question about replacing an existing
// round still applies. Only the chosen card is passed, even when others of its group wait.
void PhoneWindow::edit() {
    const std::vector<int> r = chosenRecords(false);
    if (r.empty()) return;
    const std::optional<PhoneFigures> f = askFigures(m_service->journal().cards.at(r.front()));
    if (f) post(r, {{r.front(), *f}});
}

void PhoneWindow::reject() {
    const std::vector<int> r = chosenRecords(false);
    if (r.empty()) return;
    const std::optional<QString> reason = askReason();
    if (!reason) return;
    // Line breaks and runs of spaces are reduced to single spaces, so the reason stays on one
    // line: "  hole 7   is wrong " becomes "hole 7 is wrong".
    if (!rejectPhoneCard(*m_service, r.front(), reason->simplified().toStdString()))
        m_ctx.prompter.notice(
            QStringLiteral("The card could not be sent back: the list of the phones' cards in the league "
                           "folder could not be "
                           "written. Check the disk and try again."));
    showCards();
}

// Draws one page for each group and a last one for the leaderboard. Positions derive from the page
// size in device units while fonts are set in points, so the same code suits a preview and
// printers of different resolution.
bool PhoneWindow::paintSheets(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect page = painter.viewport();
    std::vector<int> groups = m_service->night().groups();
    groups.push_back(0);
    bool first = true;
    for (int g : groups) {
        // Beginning the painter already provides the first page, so a new one is requested only
        // from the second sheet on; asking earlier would leave a blank page in front.
        if (!first && !device.newPage()) return false;
        first = false;
        QFont big = painter.font();
        big.setPointSize(28);
        big.setBold(true);
        painter.setFont(big);
        const int margin = page.width() / 12;
        QRect line(page.left() + margin, page.top() + margin, page.width() - 2 * margin, page.height() / 12);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                         g == 0 ? QStringLiteral("Leaderboard") : QStringLiteral("Group %1").arg(g));
        // On a page of 1200 by 1800 units the margin is 100, the heading 1000 wide and 150 high,
        // and the code a square of 600 starting 300 from the left, which centres it.
        const int side = std::min(page.width(), page.height()) / 2;
        const QRect codeRect(page.left() + (page.width() - side) / 2, line.bottom() + margin / 2, side, side);
        painter.drawImage(codeRect, qrCodeImage(linkOf(g), 8));
        QFont body = painter.font();
        body.setPointSize(16);
        // The font is copied from the heading's, so bold has to be switched off again.
        body.setBold(false);
        painter.setFont(body);
        QStringList lines;
        if (g == 0) lines << QStringLiteral("Scan to follow the night's scores.");
        for (const PhonePlayer& p : m_service->night().players)
            if (p.group == g) lines << q(p.name);
        QRect names(line.left(), codeRect.bottom() + margin / 2, line.width(),
                    page.bottom() - codeRect.bottom());
        // Receives the area the names really took, so the link follows directly beneath them
        // whether the group has two players or four.
        QRect used;
        painter.drawText(names, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         lines.join(QLatin1Char('\n')), &used);
        // The link on one line, for a phone that cannot read the code and has it typed.
        QFont linkFont = body;
        linkFont.setPointSize(11);
        painter.setFont(linkFont);
        // Uses the full page width without side margins, to give the long link as much room as
        // possible.
        painter.drawText(QRect(page.left(), used.bottom() + margin / 2, page.width(), margin),
                         Qt::AlignHCenter | Qt::AlignTop, linkOf(g));
        QFont small = body;
        small.setPointSize(10);
        painter.setFont(small);
        painter.drawText(QRect(line.left(), page.bottom() - margin * 2, line.width(), margin * 2),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, kUnencrypted);
    }
    return painter.end();
}

void PhoneWindow::printSheets() {
    // Without a running server linkOf() returns nothing, and the sheets would carry empty links.
    if (!m_service || m_port == 0) return;
    m_ctx.printDialogs.prepare(q(m_ctx.session.folder().string()),
                               printedFileName(m_ctx.session, QStringLiteral("Phone Sheets")));
    PrintTarget target = m_ctx.printDialogs.choose(this);
    if (!target.device) return;
    // Preview and direct printing share this one routine, so what is previewed is what gets
    // printed.
    const PaintDocument paint = [this](QPagedPaintDevice& device) { return paintSheets(device); };
    bool printed = true;
    // Only a printer failure counts as not printed; closing the preview without printing brings up
    // no notice.
    if (target.preview)
        printed = m_ctx.printDialogs.preview(target, paint, this) != PreviewEnd::PrinterFailed;
    else
        printed = paint(*target.device);
    if (!printed) m_ctx.prompter.notice(QStringLiteral(" Check Printer! "));
}

void PhoneWindow::closeEvent(QCloseEvent* event) {
    // Has to be read before stop(), which clears m_server. It keeps the notice away from a refused
    // window and from a second close.
    const bool running = m_server != nullptr;
    stop();
    if (running && m_service) {
        // Counted after the server is gone, so no phone can add a card between the count and the
        // notice.
        const int waiting = m_service->journal().waitingCount();
        m_ctx.prompter.notice(
            waiting == 0
                ? QStringLiteral("The phones are disconnected. No card is waiting for approval.")
                : QStringLiteral(
                      "The phones are disconnected. %1: they are kept in the league folder and shown "
                      "again when Game Day on Phones is opened.")
                      .arg(waitingText(waiting)));
    }
    event->accept();
}

}  // namespace parvane
