#include "players/player_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "competition/read_only_notice.h"
#include "competition/substitutes.h"
#include "competition/underneath_notice.h"
#include "players/player_deletion.h"
#include "players/player_rules.h"
#include "settings/league_size.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "storage/text.h"
#include "ui/busy_cursor.h"
#include "ui/escape_key.h"
#include "ui/filtered_line_edit.h"
#include "ui/form_look.h"
#include "ui/keyboard_pick.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/reading_order.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

QMap<int, QString> playerTips(int maxEntries) {
    return {
        {1, " Player listing. Click name to select for editing"},
        {2, QStringLiteral(" Enter/edit a player's name. Maximum entries, %1").arg(maxEntries)},
        {3, " Enter handicap index. "},
        {4, " Create 2,3,4-somes by selecting the same number for players in a group "},
        {5, " Determines if player is included in a competition"},
        {6, " Adds a new player to the listing"},
        {7, " Saves changes to player's data"},
        {8, " Deletes a player's TOTAL record"},
    };
}

// Each line carries its record number: two players of one name are two lines, and the line
// picked is the record picked.
constexpr int kRecordRole = Qt::UserRole;

// The part of the list a line sorts in: the members, the heading of the substitutes, then
// the substitutes.
constexpr int kPartRole = Qt::UserRole + 1;
enum ListPart { Members = 0, SubstitutesHeading = 1, SubstituteLines = 2 };

class PlayerLine : public ReadingOrderItem {
public:
    using ReadingOrderItem::ReadingOrderItem;
    bool operator<(const QListWidgetItem& other) const override {
        const int a = data(kPartRole).toInt(), b = other.data(kPartRole).toInt();
        return a != b ? a < b : ReadingOrderItem::operator<(other);
    }
};

QListWidgetItem* playerLine(const PlayerRecord& p, int record, ListPart part = Members) {
    // Listed as people read names, whatever order the records are in.
    auto* item = new PlayerLine(fromCp1252(p.PlayerName.padded()));
    item->setData(kRecordRole, record);
    item->setData(kPartRole, part);
    return item;
}

int recordOf(const QListWidgetItem* item) {
    return item ? item->data(kRecordRole).toInt() : 0;
}

// The rounds a deletion throws away, for the question that names them.
int roundsInHistory(const PlayerRecord& p) {
    int n = 0;
    for (std::int16_t score : p.RoundScores) n += score > 0 ? 1 : 0;
    return n;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(84);
    return b;
}

}  // namespace

PlayerWindow::PlayerWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::jadd, QStringLiteral("Add/Edit Player"),
                {.border = Border::Sizable, .grey = true});

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 4);
    root->setSpacing(8);
    auto* body = new QHBoxLayout;
    body->setSpacing(12);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSortingEnabled(true);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(10);
    m_list->setFont(fixed);
    m_list->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(29, QLatin1Char('M'))));
    m_list->setMinimumHeight(240);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body->addWidget(m_list);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    auto* nameLabel = new QLabel(QStringLiteral("&Name of Player"), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    m_name = new FilteredLineEdit(KeyMode::UpperCase, m_ctx.prompter, this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setFont(fixed);
    // The box takes what the record keeps, no more.
    m_name->setMaxLength(static_cast<int>(PlayerRecord{}.PlayerName.bytes.size()));
    m_name->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(28, QLatin1Char('M'))));
    nameLabel->setBuddy(m_name);
    form->addWidget(nameLabel, 0, 0, 1, 3);
    form->addWidget(m_name, 1, 0, 1, 3);

    auto* indexLabel = new QLabel(QStringLiteral("&HcIndex"), this);
    indexLabel->setObjectName(QStringLiteral("Label2"));
    m_index = new FilteredLineEdit(KeyMode::Decimal, m_ctx.prompter, this);
    m_index->setObjectName(QStringLiteral("Text2"));
    m_index->setMaximumWidth(90);
    indexLabel->setBuddy(m_index);
    m_groupLabel = new QLabel(QStringLiteral("&Group"), this);
    m_groupLabel->setObjectName(QStringLiteral("Label3"));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("Combo1"));
    m_groupLabel->setBuddy(m_group);
    m_inPlayLabel = new QLabel(QStringLiteral("In Pla&y"), this);
    m_inPlayLabel->setObjectName(QStringLiteral("Label4"));
    m_inPlay = new QComboBox(this);
    m_inPlay->setObjectName(QStringLiteral("Combo3"));
    m_inPlayLabel->setBuddy(m_inPlay);
    form->addWidget(indexLabel, 2, 0);
    form->addWidget(m_groupLabel, 2, 1);
    form->addWidget(m_inPlayLabel, 2, 2);
    form->addWidget(m_index, 3, 0);
    form->addWidget(m_group, 3, 1);
    form->addWidget(m_inPlay, 3, 2);
    m_substitute = new QCheckBox(QStringLiteral("&Substitute"), this);
    m_substitute->setObjectName(QStringLiteral("Substitute"));
    m_substitute->setToolTip(QStringLiteral("Plays for members who are away; listed apart"));
    m_substitute->setEnabled(false);
    form->addWidget(m_substitute, 4, 0, 1, 3);
    m_seasonForMember =
        new QCheckBox(QStringLiteral("Substitutes' cards count for the &member's season"), this);
    m_seasonForMember->setObjectName(QStringLiteral("SeasonForMember"));
    m_seasonForMember->setToolTip(
        QStringLiteral("Unticked, a card played for a member counts for no one's season figures or points"));
    form->addWidget(m_seasonForMember, 6, 0, 1, 3);
    form->setRowMinimumHeight(4, 12);

    auto* buttons = new QGridLayout;
    buttons->setSpacing(8);
    m_add = makeButton(QStringLiteral("Command3"), QStringLiteral("&Add"), this);
    m_edit = makeButton(QStringLiteral("command4"), QStringLiteral("&Edit"), this);
    m_delete = makeButton(QStringLiteral("command2"), QStringLiteral("&Delete"), this);
    m_exit = makeButton(QStringLiteral("Command1"), QStringLiteral("E&xit"), this);
    buttons->addWidget(m_add, 0, 0);
    buttons->addWidget(m_edit, 0, 1);
    buttons->addWidget(m_delete, 1, 0);
    buttons->addWidget(m_exit, 1, 1);
    form->addLayout(buttons, 5, 0, 1, 3, Qt::AlignLeft);
    form->setRowStretch(7, 1);
    body->addLayout(form);
    root->addLayout(body, 1);

    Session& s = m_ctx.session;
    m_tips = new TipBar(
        QStringLiteral("Panel3D5"), playerTips(playersPerFile(s.settings)),
        [&s] { return s.settings.ShowHelpTips.is('Y'); }, this);
    root->addWidget(m_tips);
    m_tips->clearOverBackground(this);
    m_tips->attach(m_list, 1);
    m_tips->attach(m_name, 2);
    m_tips->attach(m_index, 3);
    m_tips->attach(m_groupLabel, 4);
    m_tips->attach(m_inPlayLabel, 5);
    m_tips->attach(m_add, 6);
    m_tips->attach(m_edit, 7);
    m_tips->attach(m_delete, 8);

    setTabOrder(m_name, m_index);
    setTabOrder(m_index, m_group);
    setTabOrder(m_group, m_inPlay);
    setTabOrder(m_inPlay, m_add);

    onEscape(this, [this] { leave(); });

    // A click or a key that moves the line picks a player; the list taking the focus, or
    // being filled, picks nobody.
    connect(m_list, &QListWidget::itemClicked, this, &PlayerWindow::pickPlayer);
    onKeyboardPick(m_list, [this](QListWidgetItem* item) { pickPlayer(item); });
    // Only what the user changes counts: a picked player shown in the boxes is no entry.
    connect(m_name, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(m_index, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(m_group, &QComboBox::activated, this, [this] { m_dirty = true; });
    connect(m_inPlay, &QComboBox::activated, this, [this] { m_dirty = true; });
    connect(m_substitute, &QCheckBox::clicked, this, &PlayerWindow::onSubstituteToggled);
    connect(m_seasonForMember, &QCheckBox::clicked, this, &PlayerWindow::onSeasonForMemberToggled);
    connect(m_add, &QPushButton::clicked, this, [this] { addPlayer(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { saveChanges(); });
    connect(m_delete, &QPushButton::clicked, this, &PlayerWindow::deletePlayer);
    connect(m_exit, &QPushButton::clicked, this, &PlayerWindow::gtout);
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        if (from != this) followLeague();
    });

    // Load.
    setMinimumSize(sizeHint());  // the list grows with the window
    CenterForm(this);
    m_tips->startIfOn();
    setNormalPointer();
    fillList();
    m_group->setCurrentIndex(0);
    m_inPlay->addItems({QStringLiteral(" Yes"), QStringLiteral(" No ")});
    m_inPlay->setCurrentIndex(0);
    m_dirty = false;
    // A name typed at once is a new player's.
    m_name->setFocus(Qt::OtherFocusReason);
}

void PlayerWindow::fillList() {
    Session& s = m_ctx.session;
    m_filling = true;
    m_list->clear();
    s.countPlayers();
    m_highestGroup = 0;
    // The substitutes come after the members under a heading of their own, so the list reads
    // as the league's members.
    const Substitutes subs =
        s.CompetitionPath.empty() ? Substitutes{} : readSubstitutes(s.resolve(s.CompetitionPath));
    bool anySubstitute = false;
    int i = 0;
    for (const PlayerRecord& p : s.competitionFile.records()) {
        const bool substitute = subs.isSubstitute(p.PlayerName.trimmed());
        anySubstitute = anySubstitute || substitute;
        m_list->addItem(playerLine(p, ++i, substitute ? SubstituteLines : Members));
        m_highestGroup = std::max<int>(m_highestGroup, p.GroupNumber);
    }
    m_seasonForMember->setChecked(subs.countsForMember);
    if (anySubstitute) {
        auto* heading = new PlayerLine(QStringLiteral("Substitutes"));
        heading->setData(kPartRole, SubstitutesHeading);
        heading->setFlags(Qt::NoItemFlags);
        m_list->addItem(heading);
    }
    m_list->setCurrentItem(nullptr);
    offerGroups();
    m_filling = false;
}

void PlayerWindow::pickPlayer(QListWidgetItem* item) {
    if (m_filling || !item) return;
    Session& s = m_ctx.session;
    const int n = recordOf(item);
    // The line's own record, never the first one of the same name.
    PlayerRecord p;
    if (n < 1 || n > s.countPlayers() || !s.competitionFile.read(n, p)) return;
    m_picked = p;
    // The name without its padding, so that what is typed after it lands after the name.
    m_name->setText(fromCp1252(p.PlayerName.trimmed()));
    // A scratch index shows as "0.0", told from the "0" of a player without one.
    m_index->setText(scratchIndexMarked(p) ? QStringLiteral("0.0")
                                           : QString::fromStdString(formatSingle(p.HandicapIndex)));
    // A group number the list does not offer (a file from elsewhere) leaves the list as it is.
    if (p.GroupNumber >= 1 && p.GroupNumber <= m_group->count()) m_group->setCurrentIndex(p.GroupNumber - 1);
    m_inPlay->setCurrentIndex(p.InPlay.is('Y') ? 0 : 1);
    m_substitute->setEnabled(true);
    m_substitute->setChecked(
        !s.CompetitionPath.empty() &&
        readSubstitutes(s.resolve(s.CompetitionPath)).isSubstitute(p.PlayerName.trimmed()));
    m_selected = n;
    m_mode = EntryMode::Editing;
}

void PlayerWindow::offerGroups() {
    const int offered = groupsOffered(m_ctx.session.settings, m_highestGroup);
    const int current = m_group->currentIndex();
    QStringList items;
    for (int g = 1; g <= offered; ++g) items << QString::fromStdString(groupItemText(g));
    m_group->clear();
    m_group->addItems(items);
    m_group->setCurrentIndex(std::clamp(current, 0, offered - 1));
}

void PlayerWindow::onSubstituteToggled(bool on) {
    Session& s = m_ctx.session;
    if (m_selected < 1 || s.CompetitionPath.empty()) return;
    if (refuseWhenReadOnly(m_ctx, "Flagging a substitute")) {
        m_substitute->setChecked(!on);
        return;
    }
    const std::filesystem::path file = s.resolve(s.CompetitionPath);
    Substitutes subs = readSubstitutes(file);
    const std::string name = m_picked.PlayerName.trimmed();
    if (on) {
        subs.flagged.insert(name);
    } else {
        subs.flagged.erase(name);
        subs.playingFor.erase(name);
    }
    if (!writeSubstitutes(file, subs, s.files())) {
        m_substitute->setChecked(!on);
        m_ctx.prompter.notice(
            QStringLiteral("The substitutes file could not be written, so the player was not "
                           "flagged. Check that the league folder can be written and try again."));
        return;
    }
    const int picked = m_selected;
    fillList();
    if (QListWidgetItem* item = lineOf(picked)) {
        m_filling = true;
        m_list->setCurrentItem(item);
        m_filling = false;
    }
    m_ctx.leagueChanged(this);
}

void PlayerWindow::onSeasonForMemberToggled(bool on) {
    Session& s = m_ctx.session;
    if (s.CompetitionPath.empty() || refuseWhenReadOnly(m_ctx, "Changing how substitutes count")) {
        m_seasonForMember->setChecked(!on);
        return;
    }
    const std::filesystem::path file = s.resolve(s.CompetitionPath);
    Substitutes subs = readSubstitutes(file);
    subs.countsForMember = on;
    if (!writeSubstitutes(file, subs, s.files())) {
        m_seasonForMember->setChecked(!on);
        m_ctx.prompter.notice(
            QStringLiteral("The substitutes file could not be written, so the choice was not "
                           "kept. Check that the league folder can be written and try again."));
    }
}

void PlayerWindow::renameSubstitute(const std::string& from, const std::string& to) {
    Session& s = m_ctx.session;
    if (from == to || s.CompetitionPath.empty()) return;
    const std::filesystem::path file = s.resolve(s.CompetitionPath);
    Substitutes subs = readSubstitutes(file);
    bool changed = false;
    if (subs.flagged.erase(from)) {
        subs.flagged.insert(to);
        changed = true;
    }
    if (auto it = subs.playingFor.find(from); it != subs.playingFor.end()) {
        const std::string member = it->second;
        subs.playingFor.erase(it);
        subs.playingFor[to] = member;
        changed = true;
    }
    for (auto& [sub, member] : subs.playingFor)
        if (member == from) {
            member = to;
            changed = true;
        }
    // The player is saved already; a flag that could not follow him is set again by hand.
    if (changed) static_cast<void>(writeSubstitutes(file, subs, s.files()));
}

QListWidgetItem* PlayerWindow::lineOf(int record) const {
    for (int r = 0; r < m_list->count(); ++r)
        if (recordOf(m_list->item(r)) == record) return m_list->item(r);
    return nullptr;
}

bool PlayerWindow::nameIsNew(const std::string& name) {
    Session& s = m_ctx.session;
    const std::string wanted = trimSpaces(name);
    std::vector<PlayerRecord> players;
    if (!s.competitionFile.readAll(players)) return true;  // the add itself will say what failed
    return std::none_of(players.begin(), players.end(),
                        [&](const PlayerRecord& p) { return p.PlayerName.trimmed() == wanted; });
}

PlayerEntry PlayerWindow::entry() const {
    PlayerEntry e;
    e.name = toCp1252(m_name->text());
    e.indexText = toCp1252(m_index->text());
    // An empty combo box reports -1, which is raised to position 0, stored as group 1.
    e.groupPosition = std::max(0, m_group->currentIndex());
    // The text must match the list item exactly, including its trailing space.
    e.inPlayNo = m_inPlay->currentText() == QLatin1String(" No ");
    return e;
}

StoreOutcome PlayerWindow::addrecord(char de) {
    Session& s = m_ctx.session;
    const StoreOutcome out = parvane::addrecord(s, de, entry(), m_selected);
    switch (out.result) {
        case StoreResult::MaximumReached:
            m_ctx.prompter.notice(QStringLiteral("Maximum Players Reached"));
            break;
        case StoreResult::ReadFailed:
        case StoreResult::WriteFailed:
            m_ctx.prompter.notice(
                QStringLiteral("Player Not Saved! Check the Competition File and Try Again"));
            followFile();
            break;
        case StoreResult::Saved:
            renameSubstitute(m_picked.PlayerName.trimmed(), out.built.PlayerName.trimmed());
            m_ctx.leagueChanged(this);
            if (QListWidgetItem* item = lineOf(m_selected)) {
                m_filling = true;
                item->setText(fromCp1252(out.built.PlayerName.padded()));
                m_filling = false;
            }
            break;
        case StoreResult::Added:
            m_ctx.leagueChanged(this);
            break;
        case StoreResult::NothingStored:
            break;
    }
    return out;
}

bool PlayerWindow::addPlayer() {
    if (sortsBelowOne(toCp1252(m_name->text()))) {
        m_name->setFocus();
        return true;
    }
    // What was typed stays on screen.
    if (refuseWhenReadOnly(m_ctx, "Adding a player")) return false;
    // A second player of a name already in the file is asked for, not made by a slip (Add
    // pressed with a picked player's name in the box).
    const std::string typed = upperCp1252(toCp1252(m_name->text()));
    if (!nameIsNew(typed) &&
        !m_ctx.prompter.cautiousQuestion(
            fromCp1252(trimSpaces(typed)) +
            QStringLiteral(" Is Already in This File. Add Another Player of That Name?"))) {
        m_name->setFocus();
        return false;
    }
    const StoreOutcome out = addrecord('A');
    // What was typed stays on screen when it did not reach the file, and when the file is
    // full: the user may delete a player and add this one.
    if (out.result == StoreResult::WriteFailed || out.result == StoreResult::ReadFailed ||
        out.result == StoreResult::MaximumReached)
        return false;
    if (out.result == StoreResult::Added) {
        Session& s = m_ctx.session;
        // The substitutes' heading is a line of no player.
        int lines = 0;
        for (int r = 0; r < m_list->count(); ++r) lines += recordOf(m_list->item(r)) > 0 ? 1 : 0;
        if (lines + 1 == s.PlayerCount) {
            m_filling = true;
            m_list->addItem(playerLine(out.built, s.PlayerCount));
            m_filling = false;
        } else {
            // The file was cut short underneath: the player went in after what is left of it.
            m_ctx.prompter.notice(
                fromCp1252(underneathMessage({Underneath::Followed, {}}, s.CompetitionPath)));
            fillList();
        }
    }
    m_name->clear();
    m_index->clear();
    m_addedOnce = true;
    m_name->setFocus();
    return true;
}

bool PlayerWindow::saveChanges() {
    if (sortsBelowOne(toCp1252(m_name->text()))) return true;
    if (m_selected != 0 && refuseWhenReadOnly(m_ctx, "Saving the changes of a player")) return false;
    const StoreOutcome out = addrecord('E');
    // What was typed stays on screen when it did not reach the file.
    if (out.result == StoreResult::WriteFailed || out.result == StoreResult::ReadFailed) return false;
    if (m_selected == 0) {
        m_name->setFocus();
        return true;
    }
    if (!out.stored()) return false;
    m_name->clear();
    m_index->clear();
    m_savedOnce = true;
    m_name->setFocus();
    return true;
}

void PlayerWindow::deletePlayer() {
    if (m_selected == 0) {
        m_mode = EntryMode::Adding;
        return;
    }
    // Refused before the question; the player stays picked.
    if (refuseWhenReadOnly(m_ctx, "Deleting a player")) return;
    m_mode = EntryMode::Adding;
    Session& s = m_ctx.session;
    // The question names the player it deletes: with two of one name, the group and index
    // tell which. A record that cannot be read (the file changed underneath) is left to the
    // deletion, which says what became of the file.
    QString question = QStringLiteral("Player and Games Will Be Purged!");
    if (PlayerRecord p; s.competitionFile.read(m_selected, p)) {
        const int rounds = roundsInHistory(p);
        question += QStringLiteral(" Delete %1 (group %2, index %3) and %4?")
                        .arg(fromCp1252(p.PlayerName.trimmed()))
                        .arg(p.GroupNumber)
                        .arg(QString::fromStdString(p.HandicapIndex < 0 ? indexText(p.HandicapIndex)
                                                                        : formatSingle(p.HandicapIndex)))
                        .arg(rounds == 0   ? QStringLiteral("no rounds of history")
                             : rounds == 1 ? QStringLiteral("1 round of history")
                                           : QStringLiteral("%1 rounds of history").arg(rounds));
    }
    bool announce = false;
    if (m_ctx.prompter.ask(question, QStringLiteral("Warning!"), Buttons::OkCancel, Icon::Critical,
                           DefaultButton::Negative) == Answer::Ok) {
        switch (deletePlayerThroughBackup(m_ctx.session, m_selected)) {
            case DeleteResult::Deleted:
                break;
            case DeleteResult::Abandoned:
                m_ctx.prompter.notice(
                    QStringLiteral("Player Not Deleted! The Competition File Is Unchanged"));
                // The list is read again below, from whatever the file is now.
                static_cast<void>(tellCompetitionUnderneath(m_ctx.session, m_ctx.prompter));
                break;
            case DeleteResult::DeletedNotReopened:
                m_ctx.prompter.notice(
                    QStringLiteral("Player Deleted, but the Competition File Could Not Be "
                                   "Opened Again! Select It Again Before Entering Scores"));
                break;
            case DeleteResult::BackupHoldsMissing:
                // An earlier deletion did not finish: scores.bak is the only copy of some
                // players, so it is not overwritten.
                if (m_ctx.prompter.question(
                        QStringLiteral("Player Not Deleted! scores.bak Holds Players Missing From "
                                       "This File. Restore Them From scores.bak?")) &&
                    !restoreScoresBackup(m_ctx.session))
                    m_ctx.prompter.notice(
                        QStringLiteral("scores.bak Could Not Be Restored! The Competition File "
                                       "Is Unchanged"));
                break;
        }
        announce = true;
    }
    m_selected = 0;
    m_filling = true;
    m_list->clear();
    m_filling = false;
    m_name->clear();
    m_index->clear();
    fillList();
    if (announce) m_ctx.leagueChanged(this);
}

void PlayerWindow::gtout() {
    if (!m_addedOnce && !m_savedOnce && m_dirty && !sortsBelowOne(trimSpaces(toCp1252(m_name->text())))) {
        // The question names the player, so the user knows whose typing it is about.
        if (m_ctx.prompter.ask(QStringLiteral("Save the entries for %1?").arg(m_name->text().trimmed()),
                               QStringLiteral("Save Entries?"), Buttons::YesNo,
                               Icon::Question) == Answer::Yes) {
            const bool kept = m_mode == EntryMode::Editing ? saveChanges() : addPlayer();
            if (!kept) return;  // the entries stay on screen for another try
        }
    }
    leave();
}

void PlayerWindow::leave() {
    m_tips->stop();
    close();
    // The main window is shown after this one closes, if there is one.
    if (m_ctx.main) m_ctx.main->showMain();
}

bool PlayerWindow::rerank() {
    if (m_selected > 0 && rerankStored(m_ctx.session, m_selected)) {
        m_ctx.leagueChanged(this);
        return true;
    }
    m_ctx.prompter.notice(QStringLiteral("Net Scores Not Saved! The Competition File Could Not Be Written"));
    followFile();
    return false;
}

void PlayerWindow::followLeague() {
    // The picked player stays picked while his record still holds him; the boxes keep what
    // was typed either way.
    if (m_selected > 0) {
        PlayerRecord p;
        if (!m_ctx.session.competitionFile.read(m_selected, p) || p.PlayerName != m_picked.PlayerName ||
            m_selected > m_ctx.session.competitionFile.count())
            m_selected = 0;
    }
    fillList();
    if (m_selected > 0)
        if (QListWidgetItem* item = lineOf(m_selected)) {
            m_filling = true;
            m_list->setCurrentItem(item);
            m_filling = false;
        }
}

void PlayerWindow::followFile() {
    // The user is told first; the selection and the list are touched only when the records may
    // differ from those listed.
    if (!recordsMayDiffer(tellCompetitionUnderneath(m_ctx.session, m_ctx.prompter))) return;
    // The list shows the file as it is now; the picked number may name another player or
    // none, so an edit waits for a new pick. The boxes keep what was typed.
    m_selected = 0;
    fillList();
}

void PlayerWindow::followSettings() {
    m_tips->setTips(playerTips(playersPerFile(m_ctx.session.settings)));
    offerGroups();
}

void PlayerWindow::getesc(int hcp) {
    parvane::getesc(m_picked, hcp, methodOf(m_ctx.session.settings));
}

// Closing from the title bar does not pass through leave, so the tips are stopped here too.
// Through leave, stop is called twice.
void PlayerWindow::closeEvent(QCloseEvent* event) {
    m_tips->stop();
    event->accept();
}

}  // namespace parvane
