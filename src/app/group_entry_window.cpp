/*
 * Runs the window where a group's cards are typed and saved together. A group chosen in the box
 * replaces the rows through showGroup, a name picked in the list adds one through addPicked, and
 * saveGroup turns the typed rows into rounds, stores them in one call and refreshes the window
 * through followLeague. m_file names the competition file the rows' record numbers belong to;
 * while it differs from the session's path, Save refuses typed rows. m_choosing marks changes the
 * program itself makes to the group box. A new choice that would drop typed cards asks through
 * mayLetCardsGo first.
 */
#include "app/group_entry_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QVBoxLayout>
#include <cstring>
#include <map>

#include "competition/read_only_notice.h"
#include "competition/underneath_notice.h"
#include "report/date_style.h"
#include "scoring/score_entry.h"
#include "storage/session.h"
#include "ui/concrete_fonts.h"
#include "ui/desktop_state.h"
#include "ui/escape_key.h"
#include "ui/filtered_line_edit.h"
#include "ui/form_look.h"
#include "ui/list_filter.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/reading_order.h"
#include "ui/save_notices.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

// The history keeps two-digit years, read as 1980 to 2079.
const QDate kFirstDay(1980, 1, 1);

QDate toQDate(const Date& d) {
    return QDate(d.year, d.month, d.day);
}

QString rounds(std::size_t n) {
    return n == 1 ? QStringLiteral("1 round") : QStringLiteral("%1 rounds").arg(n);
}

}  // namespace

GroupEntryWindow::GroupEntryWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::grpe, QStringLiteral("Enter a Group"),
                {.border = Border::Sizable, .grey = true, .icon = true});
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);

    auto* pick = new QGridLayout;
    pick->setHorizontalSpacing(6);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("GroupNumber"));
    m_group->setMinimumWidth(170);
    auto* groupLabel = new QLabel(QStringLiteral("&Group"), this);
    groupLabel->setBuddy(m_group);
    pick->addWidget(groupLabel, 0, 0);
    pick->addWidget(m_group, 0, 1, Qt::AlignTop);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("FindPlayer"));
    m_find->setPlaceholderText(QStringLiteral("Part of a name"));
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd"), this);
    findLabel->setBuddy(m_find);
    pick->addWidget(findLabel, 0, 2);
    pick->addWidget(m_find, 0, 3);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("GroupList"));
    m_list->setSortingEnabled(true);
    m_list->setFixedHeight(120);
    m_list->setMinimumWidth(280);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The record number sits past the visible width of a line, as in the main list.
    m_list->setTextElideMode(Qt::ElideNone);
    useFixedListFont(m_list);
    pick->addWidget(m_list, 1, 3);
    auto* buttons = new QVBoxLayout;
    m_add = new QPushButton(QStringLiteral("A&dd Player"), this);
    m_add->setObjectName(QStringLiteral("AddPlayer"));
    m_remove = new QPushButton(QStringLiteral("&Remove Player"), this);
    m_remove->setObjectName(QStringLiteral("RemovePlayer"));
    m_remove->setToolTip(QStringLiteral("Takes the row of the box last typed in out of the grid"));
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    pick->addLayout(buttons, 1, 4);
    pick->setColumnStretch(5, 1);
    root->addLayout(pick);
    m_filter = new ListFilter(m_find, m_list, [this](QListWidgetItem* item) { addPicked(item); });

    m_cards = new GroupCardGrid(m_ctx, this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("GroupScroll"));
    scroll->setWidget(m_cards);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(170);
    // Every column of a card in view: only a long group scrolls, and only down.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(m_cards->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() +
                            24);
    root->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    auto* orderLabel = new QLabel(QStringLiteral("Typing order:"), this);
    m_down = new QRadioButton(QStringLiteral("&Hole by hole down the group"), this);
    m_down->setObjectName(QStringLiteral("OrderDown"));
    m_across = new QRadioButton(QStringLiteral("&Player by player across"), this);
    m_across->setObjectName(QStringLiteral("OrderAcross"));
    auto* orders = new QButtonGroup(this);
    orders->addButton(m_down);
    orders->addButton(m_across);
    bottom->addWidget(orderLabel);
    bottom->addWidget(m_down);
    bottom->addWidget(m_across);
    bottom->addStretch(1);
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("RoundDate"));
    m_date->setDisplayFormat(QString::fromStdString(datePattern()));
    m_date->setCalendarPopup(true);
    m_date->setMinimumDate(kFirstDay);
    m_date->setToolTip(QStringLiteral("The day the rounds were played"));
    auto* dateLabel = new QLabel(QStringLiteral("Da&te"), this);
    dateLabel->setBuddy(m_date);
    bottom->addWidget(dateLabel);
    bottom->addWidget(m_date);
    m_keepDate = new QCheckBox(QStringLiteral("&Keep this date"), this);
    m_keepDate->setObjectName(QStringLiteral("KeepDate"));
    m_keepDate->setToolTip(QStringLiteral("Tick for a batch of late cards of one day"));
    bottom->addWidget(m_keepDate);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("SavedNote"));
    bottom->addWidget(m_note);
    m_save = new QPushButton(QStringLiteral("Sa&ve"), this);
    m_save->setObjectName(QStringLiteral("SaveGroup"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("CloseGroup"));
    bottom->addWidget(m_save);
    bottom->addWidget(m_close);
    root->addLayout(bottom);

    m_cards->setAfterLast(m_save);
    // Anything kept other than "across", nothing included, means down the group.
    const bool across = userSettings()->value(orderKey()).toString() == QStringLiteral("across");
    (across ? m_across : m_down)->setChecked(true);
    // Set on the grid directly, before the buttons are connected, so restoring the choice writes
    // nothing back to the settings.
    m_cards->setOrder(across ? GroupCardGrid::Order::AcrossEachCard : GroupCardGrid::Order::DownTheGroup);
    // A change of order toggles both buttons, one off and one on; acting on the one switched on
    // makes it a single call.
    connect(m_down, &QRadioButton::toggled, this, [this](bool on) {
        if (on) setOrder(GroupCardGrid::Order::DownTheGroup);
    });
    connect(m_across, &QRadioButton::toggled, this, [this](bool on) {
        if (on) setOrder(GroupCardGrid::Order::AcrossEachCard);
    });

    connect(m_group, &QComboBox::currentIndexChanged, this, &GroupEntryWindow::onGroupChosen);
    connect(m_list, &QListWidget::itemActivated, this, &GroupEntryWindow::addPicked);
    connect(m_add, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = m_list->currentItem();
        // A current line the filter has hidden is not what the user sees, so the first line shown
        // is taken instead. A null item makes addPicked beep.
        if (!item || item->isHidden()) item = m_filter->firstShown();
        addPicked(item);
    });
    connect(m_remove, &QPushButton::clicked, this, &GroupEntryWindow::removeFocusedRow);
    connect(m_save, &QPushButton::clicked, this, [this] { saveGroup(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as most of the program's do; in the name box it first
    // empties the box.
    onEscape(this, [this] {
        if (m_find->hasFocus() && !m_find->text().isEmpty())
            m_find->clear();
        else
            close();
    });
    connect(m_date, &QDateEdit::dateChanged, this, &GroupEntryWindow::markDate);
    connect(m_cards, &GroupCardGrid::edited, this, [this] { m_note->clear(); });
    connect(m_cards, &GroupCardGrid::holesUnnumbered, this, [this] {
        // Once a window, not once a keystroke: the course setting is put right elsewhere.
        if (m_toldUnnumbered) return;
        m_toldUnnumbered = true;
        m_ctx.prompter.notice(QStringLiteral("Enter Course Hole Pars/Ratings First!"));
    });
    // saveGroup follows its own change before it announces it, so the window passes over its own
    // signal.
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        if (from != this) followLeague();
    });
    // Remove acts on the row last typed in, which the button's own focus would hide.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (const int row = m_cards->rowOf(now); row >= 0) m_lastRow = row;
    });

    QWidget::setTabOrder(m_group, m_find);
    QWidget::setTabOrder(m_find, m_list);
    QWidget::setTabOrder(m_list, m_add);
    QWidget::setTabOrder(m_add, m_remove);

    m_file = m_ctx.session.CompetitionPath;
    fillPickers();
    showDate();
    // The main window's player, when one is picked, brings his group.
    int group = 0;
    // A picked player without a group leaves 0, and the window then opens with an empty grid and
    // the focus on the group box.
    if (PlayerRecord p; m_ctx.main && m_ctx.main->pickedPlayer() > 0 &&
                        m_ctx.session.competitionFile.read(m_ctx.main->pickedPlayer(), p))
        group = p.GroupNumber;
    if (group > 0) showGroup(group);
    resize(sizeHint().expandedTo(QSize(1040, 460)));
    CenterForm(this);
    if (group > 0)
        m_cards->focusFirst();
    else
        m_group->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the group box and the player list from the file while keeping what was chosen in each,
// as far as it is still there. The rows of the grid are not touched.
void GroupEntryWindow::fillPickers() {
    Session& s = m_ctx.session;
    // The map counts the players of a group and hands the groups out in number order; group 0 is
    // left out as no group.
    std::map<int, int> groups;  // number, players
    if (s.holdsCompetition())
        for (const PlayerRecord& p : s.competitionFile.records())
            if (p.GroupNumber > 0) ++groups[p.GroupNumber];
    // clear, addItem and setCurrentIndex can change the index, and onGroupChosen would take that
    // for the user's choice.
    m_choosing = true;
    m_group->clear();
    m_group->addItem(QStringLiteral("Pick a group"), 0);
    for (const auto& [number, players] : groups)
        m_group->addItem(
            QStringLiteral("Group %1  (%2)")
                .arg(number)
                .arg(players == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(players)),
            number);
    // findData gives -1 for a group that is gone from the file, and max turns that into entry 0,
    // "Pick a group".
    m_group->setCurrentIndex(std::max(0, m_group->findData(m_shownGroup)));
    m_choosing = false;

    const QListWidgetItem* was = m_list->currentItem();
    // The record number is taken before clear deletes the item. It is the number that is looked
    // for afterwards, as the text of the line may have changed.
    const int wasRecord = was ? Session::recordNumberOfLine(toCp1252(was->text())) : 0;
    m_list->clear();
    if (s.holdsCompetition() && s.PlayerCount > 0)
        for (const std::string& line : s.FillPlayerList()) addInReadingOrder(m_list, fromCp1252(line));
    // The lines are new, so the text in the Find box has to be applied to them again.
    m_filter->apply();
    for (int r = 0; wasRecord > 0 && r < m_list->count(); ++r)
        if (Session::recordNumberOfLine(toCp1252(m_list->item(r)->text())) == wasRecord) {
            m_list->setCurrentItem(m_list->item(r), QItemSelectionModel::NoUpdate);
            break;
        }
}

// Typed figures go with the old rows, so a caller with cards on screen asks first.
void GroupEntryWindow::showGroup(int group) {
    Session& s = m_ctx.session;
    std::vector<GroupCardGrid::Player> players;
    if (s.holdsCompetition()) {
        // Record numbers count from 1 over the whole file, not within the group: when the second
        // and fifth records are in the group, the rows get 2 and 5.
        int n = 0;
        for (const PlayerRecord& p : s.competitionFile.records()) {
            ++n;
            if (p.GroupNumber == group) players.push_back({n, p});
        }
    }
    m_file = s.CompetitionPath;
    m_shownGroup = group;
    m_cards->setPlayers(players);
    m_note->clear();
    m_choosing = true;
    m_group->setCurrentIndex(std::max(0, m_group->findData(group)));
    m_choosing = false;
}

// Entry 0 carries group 0 and changes nothing, so the rows stay.
void GroupEntryWindow::onGroupChosen(int index) {
    if (m_choosing) return;
    // Read before mayLetCardsGo, whose save refills the box and puts it back at the group shown
    // until now.
    const int group = m_group->itemData(index).toInt();
    if (group == 0) return;
    if (!mayLetCardsGo()) {
        // The rows stay, and so does the group box at the group they are.
        m_choosing = true;
        m_group->setCurrentIndex(std::max(0, m_group->findData(m_shownGroup)));
        m_choosing = false;
        return;
    }
    showGroup(group);
    m_cards->focusFirst();
}

void GroupEntryWindow::addPicked(QListWidgetItem* item) {
    if (!item) {
        m_ctx.prompter.beep();
        return;
    }
    Session& s = m_ctx.session;
    const int n = Session::recordNumberOfLine(toCp1252(item->text()));
    PlayerRecord p;
    if (n < 1 || !s.competitionFile.read(n, p)) return;
    // Rows of another file's records cannot stand beside this file's.
    if (m_file != s.CompetitionPath) {
        // Answering Yes does not get past this point, as rowsStillTheirs refuses typed rows while
        // m_file differs. Untyped rows go at once, typed ones on No.
        if (!mayLetCardsGo()) return;
        m_cards->setPlayers({});
        m_file = s.CompetitionPath;
    }
    if (!m_cards->addPlayer({n, p})) {
        m_ctx.prompter.beep();  // in the grid already
        return;
    }
    m_note->clear();
}

void GroupEntryWindow::removeFocusedRow() {
    // The index may be -1, or past the end after rows have gone, hence the range test.
    const int row = m_lastRow;
    if (row < 0 || row >= m_cards->rowCount()) {
        m_ctx.prompter.beep();
        return;
    }
    const QString name = fromCp1252(m_cards->player(row).rec.PlayerName.trimmedRight());
    if (m_cards->rowTyped(row) &&
        !m_ctx.prompter.cautiousQuestion(
            QStringLiteral("Remove %1 From the Grid and Let the Figures Typed for That Card Go?").arg(name)))
        return;
    m_cards->removeRow(row);
    // removeRow may have moved the focus to another row, which sets m_lastRow through
    // focusChanged. Resetting it here makes a second press beep until a box takes the focus again,
    // so two quick presses take out one row.
    m_lastRow = -1;
}

void GroupEntryWindow::setOrder(GroupCardGrid::Order order) {
    m_cards->setOrder(order);
    const QString value =
        order == GroupCardGrid::Order::AcrossEachCard ? QStringLiteral("across") : QStringLiteral("down");
    const std::unique_ptr<QSettings> kept = userSettings();
    if (kept->value(orderKey()).toString() != value) kept->setValue(orderKey(), value);
}

// Brings the pickers and the rows in line with the file as it is now. Typed figures are kept: a
// typed row that no longer matches its record loses the record number, while an untyped one is
// removed.
void GroupEntryWindow::followLeague() {
    Session& s = m_ctx.session;
    fillPickers();
    if (m_file != s.CompetitionPath || !s.holdsCompetition()) {
        // Another file: its record numbers name other players. What was typed stays on screen
        // (Save then tells the user to pick the players again); rows with nothing typed go.
        for (int r = m_cards->rowCount() - 1; r >= 0; --r) {
            // The walk goes from the bottom up because removeRow shifts the rows below: once row 1
            // goes, the old row 2 is row 1, and a loop from the top would skip it.
            if (!m_cards->rowTyped(r)) {
                m_cards->removeRow(r);
            } else {
                GroupCardGrid::Player lost = m_cards->player(r);
                // Record 0 greys the name, and rowsStillTheirs refuses the row from then on.
                lost.record = 0;
                m_cards->setPlayer(r, lost);
            }
        }
        // While typed rows are left, m_file stays as it was, which keeps them from passing as rows
        // of the newly opened file.
        if (m_cards->rowCount() == 0) m_file = s.CompetitionPath;
        return;
    }
    for (int r = m_cards->rowCount() - 1; r >= 0; --r) {
        const GroupCardGrid::Player was = m_cards->player(r);
        PlayerRecord now;
        // The number alone proves nothing, as records can be renumbered: the name at that number
        // has to be the one the row was picked with.
        const bool same =
            was.record > 0 && s.competitionFile.read(was.record, now) && now.PlayerName == was.rec.PlayerName;
        if (same) {
            m_cards->setPlayer(r, {was.record, now});
        } else if (!m_cards->rowTyped(r)) {
            m_cards->removeRow(r);
        } else {
            // The record holds another player now (players deleted or renumbered): the figures
            // stay, but they go to no record until the player is picked again.
            GroupCardGrid::Player lost = was;
            lost.record = 0;
            m_cards->setPlayer(r, lost);
        }
    }
}

// Guards the save, which goes by record number. It stops at the first typed row whose file, number
// or name no longer agrees, says so and puts the focus on its first box. Untyped rows are passed
// over, since they are not stored.
bool GroupEntryWindow::rowsStillTheirs() {
    Session& s = m_ctx.session;
    for (int r = 0; r < m_cards->rowCount(); ++r) {
        if (!m_cards->rowTyped(r)) continue;
        const GroupCardGrid::Player& was = m_cards->player(r);
        PlayerRecord now;
        if (was.record > 0 && m_file == s.CompetitionPath && s.competitionFile.read(was.record, now) &&
            now.PlayerName == was.rec.PlayerName)
            continue;
        m_ctx.prompter.notice(
            QStringLiteral("%1 Is No Longer Where the Card Was Picked in the Competition File! "
                           "Remove the Row, Add the Player Again and Type the Card Again")
                .arg(fromCp1252(was.rec.PlayerName.trimmedRight())));
        if (FilteredLineEdit* c = m_cards->cell(r, 0)) c->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void GroupEntryWindow::tellNotSaved() {
    m_ctx.prompter.notice(QStringLiteral(
        "Scores Not Saved! The Competition File Could Not Be Written, and None of the Group's Rounds "
        "Is Stored. The Cards Stay Typed for Another Try"));
}

// The checks run in order: something typed, file not read-only, rows still matching, cards
// complete, replacement agreed to. Up to saveGroupRounds nothing is stored, so a refusal leaves
// the cards as they were typed.
GroupEntryWindow::SaveOutcome GroupEntryWindow::saveGroup() {
    if (!m_cards->typed()) {
        m_ctx.prompter.beep();
        return SaveOutcome::NothingToSave;
    }
    Session& s = m_ctx.session;
    if (refuseWhenReadOnly(m_ctx, "Saving a group's rounds")) return SaveOutcome::Refused;
    if (!rowsStillTheirs()) return SaveOutcome::Refused;

    std::vector<GroupCard> cards;
    // rows[i] is the grid row of cards[i]. With rows 0 and 2 typed, rows is {0, 2}, and a hole
    // missing in cards[1] sends the focus to row 2.
    std::vector<int> rows;
    QStringList replaced;
    const QDate day = m_date->date();
    for (int r = 0; r < m_cards->rowCount(); ++r) {
        if (!m_cards->rowTyped(r)) continue;
        GroupCard c{m_cards->player(r).record, m_cards->entry(r)};
        c.entry.played = Date{day.year(), day.month(), day.day()};
        // Read from the file again, so a round stored since the row was shown is asked about too.
        PlayerRecord now;
        if (s.competitionFile.read(c.record, now) && now.GrossTotal > 0)
            replaced << fromCp1252(now.PlayerName.trimmedRight());
        cards.push_back(c);
        rows.push_back(r);
    }
    // Checked before anything is asked: a card that cannot be stored is finished first.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (const std::optional<int> missing = firstMissingHole(cards[i].entry.holes)) {
            m_ctx.prompter.beep();
            m_cards->cell(rows[i], *missing)->setFocus(Qt::OtherFocusReason);
            return SaveOutcome::Refused;
        }
    // Enter answers No: a round on file is replaced only on the user's word.
    if (!replaced.isEmpty() &&
        !m_ctx.prompter.cautiousQuestion(
            QStringLiteral("A Round Is Already Saved Tonight for:\n%1\n%2")
                .arg(replaced.join(QLatin1Char('\n')),
                     replaced.size() == 1 ? QStringLiteral("Replace It With the Card Typed Here?")
                                          : QStringLiteral("Replace Them With the Cards Typed Here?"))))
        return SaveOutcome::Refused;

    const GroupSaveOutcome saved = saveGroupRounds(s, cards);
    switch (saved.result) {
        // saved.card counts within cards, so rows turns it into a grid row before cell is called.
        case RoundSave::MissingHole:
            m_ctx.prompter.beep();
            m_cards->cell(rows[saved.card], saved.missingHole)->setFocus(Qt::OtherFocusReason);
            return SaveOutcome::Refused;
        case RoundSave::WriteFailed:
            tellNotSaved();
            // A file another program replaced under this one is followed; the rows then stand
            // for no record until their players are picked again.
            if (recordsMayDiffer(tellCompetitionUnderneath(s, m_ctx.prompter))) {
                followLeague();
                if (m_ctx.main) m_ctx.main->showMain();
            }
            return SaveOutcome::Refused;
        case RoundSave::Saved:
            break;
    }

    // Done before followLeague, which reads the competition file; the result is held for the
    // notice at the end.
    const bool reopened = s.ReopenDataFiles();
    // Cleared before followLeague, so that a row that no longer matches counts as untyped and is
    // removed; a typed one would stay on without a record.
    m_cards->clearFigures();
    followLeague();
    // A batch of late cards keeps its day; otherwise the next group starts at today.
    if (!m_keepDate->isChecked()) showDate();
    m_note->setText(QStringLiteral("Saved: %1").arg(rounds(cards.size())));
    m_group->setFocus(Qt::OtherFocusReason);
    m_ctx.leagueChanged(this);
    // Comes last, so this window is already up to date while a notice is open.
    tellSaveLeftUndone(m_ctx.prompter, true, reopened, saved.folderNotSynced, saved.whsLogNotStored);
    return SaveOutcome::Saved;
}

// True means the caller may replace the rows: nothing was typed, the cards were saved, or the user
// gave them up. A save that is refused or fails counts as Cancel, and the rows stay.
bool GroupEntryWindow::mayLetCardsGo() {
    if (!m_cards->typed()) return true;
    switch (m_ctx.prompter.ask(QStringLiteral("Save Before Clearing?)"), Prompter::attention(),
                               Buttons::YesNoCancel, Icon::Question)) {
        case Answer::Yes:
            return saveGroup() == SaveOutcome::Saved;
        case Answer::No:
            m_cards->clearFigures();
            return true;
        default:
            return false;
    }
}

void GroupEntryWindow::showDate() {
    const QDate today = toQDate(m_ctx.session.today());
    // Rounds cannot be dated past today. max keeps the upper limit from falling below the lower
    // one when the clock stands before 1980.
    m_date->setMaximumDate(std::max(today, kFirstDay));
    m_date->setDate(today);
    // Called outright because dateChanged is not sent when the date stays the same.
    markDate();
}

void GroupEntryWindow::markDate() {
    // A day other than today stands out, as in the main window's date box.
    const bool otherDay = m_date->date() != toQDate(m_ctx.session.today());
    QFont f = m_date->font();
    f.setBold(otherDay);
    m_date->setFont(f);
}

// Answering Yes closes the window only after a complete save; a refused or failed one ignores the
// event, as Cancel does, so the cards stay on screen. No closes without saving.
void GroupEntryWindow::closeEvent(QCloseEvent* event) {
    if (m_cards->typed()) {
        switch (m_ctx.prompter.ask(QStringLiteral("Save the Group's Cards Before Closing?"),
                                   Prompter::attention(), Buttons::YesNoCancel, Icon::Question)) {
            case Answer::Yes:
                if (saveGroup() != SaveOutcome::Saved) {
                    event->ignore();
                    return;
                }
                break;
            case Answer::No:
                break;
            default:
                event->ignore();
                return;
        }
    }
    event->accept();
}

}  // namespace parvane
