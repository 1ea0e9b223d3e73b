/*
 * Shows the nights kept in the league folder as a list, hands the picked one to the result
 * selection window, and compares or rebuilds the season figures of the open competition file.
 * listNights fills m_nights and the rows of the list together, so one row number serves for both,
 * and openPicked depends on that. The list is read when the window is built and again when it
 * becomes active. checkSeason and rebuildSeason do not use the list: they work from the session's
 * open file and folder, after reading the settings again, and rebuildSeason stores its result
 * through one commit.
 */
#include "competition/past_nights_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "competition/read_only_notice.h"
#include "results/selection_window.h"
#include "storage/session.h"
#include "ui/busy_cursor.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {

namespace {
const QString kAttention = QStringLiteral("Attention");
}

// Builds the controls first, then connects them, and reads the list last, because listNights
// writes to m_list, m_label and m_open and needs all three to exist.
PastNightsWindow::PastNightsWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setUpWindow(this, win::pstn, QStringLiteral("Past Nights"), {.border = Border::Sizable});
    auto* root = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    root->addWidget(m_label);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstNights"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels(
        {QStringLiteral("Date"), QStringLiteral("File"), QStringLiteral("Course"), QStringLiteral("Cards")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_list->setMinimumSize(460, 260);
    root->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    m_open = new QPushButton(QStringLiteral("&Open"), this);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_check = new QPushButton(QStringLiteral("Check &Season"), this);
    m_check->setObjectName(QStringLiteral("cmdCheck"));
    m_check->setToolTip(QStringLiteral("Compares the season figures of the open file with the kept nights"));
    m_rebuild = new QPushButton(QStringLiteral("&Rebuild Season"), this);
    m_rebuild->setObjectName(QStringLiteral("cmdRebuild"));
    m_rebuild->setToolTip(
        QStringLiteral("Works the season figures of the open file out again from the kept nights"));
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    for (auto* b : {m_open, m_check, m_rebuild, m_exit}) {
        // Qt would otherwise let a focused button in a dialog answer Enter; here Enter is left to
        // the list, where it can activate the current night.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(m_open, &QPushButton::clicked, this, &PastNightsWindow::openPicked);
    connect(m_check, &QPushButton::clicked, this, &PastNightsWindow::checkSeason);
    connect(m_rebuild, &QPushButton::clicked, this, &PastNightsWindow::rebuildSeason);
    connect(m_exit, &QPushButton::clicked, this, &PastNightsWindow::leave);
    // itemActivated passes the item and column, but openPicked takes the current row itself, so
    // the button and the list follow one path.
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { openPicked(); });
    onEscape(this, [this] { leave(); });
    listNights();
    CenterForm(this);
}

void PastNightsWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses the focus; the
    // isActiveWindow test leaves out the loss, so the folder is not read on the way out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) listNights();
}

// Reads the folder into m_nights and builds one row per night in the same order. Any change that
// sorts or filters the rows must do the same to m_nights, or openPicked would open another night
// than the one shown.
void PastNightsWindow::listNights() {
    // The night picked stays picked when the list is read again.
    const int was = m_list->indexOfTopLevelItem(m_list->currentItem());
    // The pick is remembered by path, since a night added meanwhile can shift the row numbers. It
    // must be taken before m_nights is replaced below; with no current row it is an empty path.
    const std::filesystem::path picked = was >= 0 && was < static_cast<int>(m_nights.size())
                                             ? m_nights[static_cast<std::size_t>(was)].path
                                             : std::filesystem::path();
    // The namespace is spelled out because a plain listNights here would find this member instead
    // of the free function.
    m_nights = parvane::listNights(m_ctx.session.folder());
    // clear deletes the old items, so no pointer to a row may be kept across a call.
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(m_nights.size()));
    for (const KeptNight& n : m_nights) {
        const NightHeader& h = n.header;
        // A course number below 1 leaves the course cell empty.
        auto* item = new QTreeWidgetItem(
            QStringList{QString::fromStdString(h.date.mmddyyyy()), fromCp1252(h.competition),
                        h.courseNumber >= 1 ? fromCp1252(h.course.CourseName.trimmed()) : QString(),
                        QString::number(h.cards)});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items.push_back(item);
    }
    m_list->addTopLevelItems(items);
    // When the earlier pick is gone, or there was none, the first row becomes current, so Open has
    // a night to work on whenever the list is not empty.
    int current = 0;
    for (std::size_t i = 0; i < m_nights.size(); ++i)
        if (m_nights[i].path == picked) current = static_cast<int>(i);
    if (!items.isEmpty()) m_list->setCurrentItem(items[current]);
    m_label->setText(
        m_nights.empty()
            ? QStringLiteral("No night is kept yet: Clear All Scores keeps each night it clears.")
        : m_nights.size() == 1 ? QStringLiteral("1 night kept. Open it to show or print any result of it.")
                               : QStringLiteral("%1 nights kept. Open one to show or print any result of it.")
                                     .arg(m_nights.size()));
    m_open->setEnabled(!m_nights.empty());
}

// Reads the whole night only now; until then the window holds just what listNights returned. A
// night that cannot be read is reported by its file name, and the result window is left alone.
void PastNightsWindow::openPicked() {
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    // With no current item the row is -1, which would become a huge index once cast to size_t.
    if (row < 0 || row >= static_cast<int>(m_nights.size())) {
        m_ctx.prompter.beep();
        return;
    }
    std::optional<PastNight> night;
    {
        // The inner block ends the busy cursor before a message can come up; the two season
        // commands do the same.
        BusyCursor busy;
        night = readNight(m_nights[static_cast<std::size_t>(row)].path);
    }
    if (!night) {
        m_ctx.prompter.tell(
            QStringLiteral("The night %1 could not be read: the file is damaged or was written by a later "
                           "version of the program. Restore it from a backup.")
                .arg(
                    QString::fromStdString(m_nights[static_cast<std::size_t>(row)].path.filename().string())),
            kAttention);
        return;
    }
    // The night is moved into a shared const object, so it can outlive this call without a copy
    // and cannot be changed through that pointer. If the window opened is not a SelectionWindow,
    // the cast gives null and nothing is shown.
    if (auto* w = qobject_cast<SelectionWindow*>(m_ctx.windows.open(win::tsrt)))
        w->showNight(std::make_shared<const PastNight>(std::move(*night)));
}

// Compares without committing anything, and ends in one of three messages: nothing to compare,
// agreement, or the list of differences.
void PastNightsWindow::checkSeason() {
    Session& s = m_ctx.session;
    if (s.CompetitionPath.empty() || !s.competitionFile.isOpen()) {
        m_ctx.prompter.tell(QStringLiteral("Load a Competition File First!"), kAttention);
        return;
    }
    SeasonCheck check;
    {
        BusyCursor busy;
        // Settings are read before the call that uses GamesInSeason, so the check does not run on
        // an earlier count.
        static_cast<void>(s.readSettings());
        s.countPlayers();
        check = checkSeasonAgainstNights(s.competitionFile.records(), s.settings.GamesInSeason, s.folder(),
                                         s.CompetitionPath);
    }
    // Tested before the differences: with no night compared that list says nothing, and an empty
    // one would be announced as agreement.
    if (check.nightsCompared == 0) {
        m_ctx.prompter.tell(
            QStringLiteral("No kept night of %1 was added to this season, so there is nothing "
                           "to compare.")
                .arg(fromCp1252(s.CompetitionPath)),
            kAttention, Icon::Information);
        return;
    }
    if (check.differences.empty()) {
        m_ctx.prompter.tell(QStringLiteral("The season figures agree with the %1 kept nights (%2 games).")
                                .arg(check.nightsCompared)
                                .arg(check.gamesCompared),
                            kAttention, Icon::Information);
        return;
    }
    QStringList lines;
    // Keeps the message to a readable height: 25 differences give 20 lines and "and 5 more", while
    // exactly 20 give no last line.
    constexpr int kShown = 20;
    for (std::size_t i = 0; i < check.differences.size() && i < kShown; ++i)
        lines << fromCp1252(check.differences[i]);
    if (check.differences.size() > kShown)
        lines << QStringLiteral("and %1 more").arg(check.differences.size() - kShown);
    m_ctx.prompter.tell(
        QStringLiteral("The season figures differ from the kept nights:\n") + lines.join('\n'), kAttention);
}

// Works the new figures out first, then refuses or asks, and commits only after a Yes. Each return
// before the commit leaves the result unused in rebuilt.
void PastNightsWindow::rebuildSeason() {
    Session& s = m_ctx.session;
    if (s.CompetitionPath.empty() || !s.competitionFile.isOpen()) {
        m_ctx.prompter.tell(QStringLiteral("Load a Competition File First!"), kAttention);
        return;
    }
    if (refuseWhenReadOnly(m_ctx, "Rebuilding the season")) return;
    const QString file = fromCp1252(s.CompetitionPath);
    SeasonRebuild rebuilt;
    {
        BusyCursor busy;
        static_cast<void>(s.readSettings());
        s.countPlayers();
        rebuilt = rebuildSeasonFromNights(s.competitionFile.records(), s.settings.GamesInSeason, s.folder(),
                                          s.CompetitionPath);
    }
    // Looked at after the block above, because readSettings there may have brought in a new value.
    if (s.settings.GamesInSeason < 1) {
        m_ctx.prompter.tell(
            QStringLiteral("The season of %1 holds no game yet: there is nothing to rebuild.").arg(file),
            kAttention, Icon::Information);
        return;
    }
    // One missing game is enough to refuse, as totals from part of the season would replace fuller
    // ones. With games 3 and 5 missing the text starts "Games 3, 5 of the season of".
    if (!rebuilt.missingGames.empty()) {
        QStringList games;
        for (int g : rebuilt.missingGames) games << QString::number(g);
        m_ctx.prompter.tell(
            QStringLiteral(
                "%1 %2 of the season of %3 %4 not among the kept nights (added before nights were "
                "kept, or not cleared yet), so the season cannot be rebuilt from them. Nothing was "
                "changed.")
                .arg(games.size() == 1 ? QStringLiteral("Game") : QStringLiteral("Games"), games.join(", "),
                     file, games.size() == 1 ? QStringLiteral("is") : QStringLiteral("are")),
            kAttention);
        return;
    }
    // The stored figures are replaced: Enter answers No.
    if (!m_ctx.prompter.cautiousQuestion(
            QStringLiteral("Replace the season figures of %1 players in %2 with those worked out from the %3 "
                           "kept nights? Are you Sure?")
                .arg(rebuilt.players.size())
                .arg(file)
                .arg(rebuilt.nights)))
        return;
    // All players go into one change, so a single outcome covers the whole rebuild.
    // rebuilt.players is moved from here on; the closing message uses only rebuilt.nights.
    LeagueChange change;
    change.everyPlayer = std::move(rebuilt.players);
    const CommitOutcome done = s.commit(std::move(change));
    if (!done.stored()) {
        m_ctx.prompter.tell(QStringLiteral("The competition file could not be written (is the disk full or "
                                           "read-only?). Nothing was changed."),
                            kAttention);
        return;
    }
    m_ctx.prompter.tell(
        QStringLiteral("The season of %1 was rebuilt from %2 kept nights.").arg(file).arg(rebuilt.nights),
        kAttention, Icon::Information);
}

// Exit and Escape both come here; the main window is brought back only if the context has one.
void PastNightsWindow::leave() {
    close();
    if (m_ctx.main) m_ctx.main->showMain();
}

}  // namespace parvane
