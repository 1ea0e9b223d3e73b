#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "app/group_entry_window.h"
#include "app/recent_files.h"
#include "app/score_entry_panel_window.h"
#include "competition/read_only_notice.h"
#include "courses/course_import_action.h"
#include "courses/course_rules.h"
#include "players/player_import_action.h"
#include "reference/help_file.h"
#include "settings/settings_rules.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "ui/activation_watch.h"
#include "ui/busy_cursor.h"
#include "ui/concrete_fonts.h"
#include "ui/filtered_line_edit.h"
#include "ui/form_look.h"
#include "ui/keyboard_pick.h"
#include "ui/list_filter.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/reading_order.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {
// How often a copy that only reads looks whether the copy holding the folder has gone.
constexpr int kHolderWatchMs = 3000;
}  // namespace
namespace {
// What the user is told when Settings.fpl could not be opened for writing.
QString settingsUnopenedText(const OpenOutcome& out) {
    const QString reason = QString::fromLocal8Bit(std::strerror(out.settingsError));
    if (out.settingsReadOnly)
        return QStringLiteral(
                   "Settings.fpl cannot be written (%1). The program goes on with the settings "
                   "it holds, but settings changed now will not be kept.")
            .arg(reason);
    return QStringLiteral(
               "Settings.fpl cannot be read (%1). The program goes on with standard settings "
               "and leaves Settings.fpl as it is; settings changed now will not be kept.")
        .arg(reason);
}

QString firstUpperRestLower(const QString& s) {
    if (s.isEmpty()) return s;
    return s.left(1).toUpper() + s.mid(1).toLower();
}

QMap<int, QString> scorTips() {
    return {
        {1, " Player listing. Click Name to select"},
        {2, " Diplays current competition file. Click open folder icon for new selection"},
        {3, " Displays course setting for pars, handicap holes and ratings"},
        {4, " Displays selected player, foursome and handicap."},
        {5, " Enter players hole scores. Press 1{TAB} for a hole-in-one "},
        {6, " May optionally enter only the total score"},
        {7, " Total Fairways hit for the round"},
        {8, " Total Sand Saves for the round"},
        {9, " Total Greens In Regulation for the round"},
        {10, " Total Putts for the round"},
        {11, " Clears the current player's score entry. This does not delete the handicap differential"},
        {12, " Saves the player's score and clears entries for next player"},
        {13, " Select competition sort method and display or print competition results"},
        {14, " Displays competition file selection form"},
        {15, " Edit/add course ratings. Editing may affect net scores on new entries"},
        {16, " Change competition default settings"},
        {17, " Add/edit players, handicaps and groupings  "},
        {18, " Display help screen"},
        {19, " Backup files to selected disk. Save frequently!"},
        {20, " Type part of a name to show only the players whose name holds it. Esc shows all"},
        {21, " Enter the cards of a whole group in one grid, and save them together"},
    };
}

}  // namespace

MainWindow::MainWindow(AppContext& ctx, QWidget* parent) : QMainWindow(parent), m_ctx(ctx) {
    m_ctx.main = this;
    setUpWindow(this, win::scor, QStringLiteral("Score Entry"),
                {.border = Border::Sizable, .grey = true, .icon = true});

    buildMenus();

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("background"));
    auto* root = new QVBoxLayout(central);
    root->setContentsMargins(8, 6, 8, 4);
    root->setSpacing(6);

    auto* top = new QHBoxLayout;
    buildToolBar(central);
    for (int n = 4; n <= 10; ++n) top->addWidget(m_tools[n]);
    top->addStretch(1);
    auto* picture = new QLabel(central);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(renderedIcon(QStringLiteral("parvane")).pixmap(36, 36));
    top->addWidget(picture);
    m_banner = makePanel(QStringLiteral("SSPanel2"), central);
    m_banner->setMinimumWidth(260);
    m_banner->setAlignment(Qt::AlignCenter);
    // In the window's own face, as the hole headings: a face of its own costs every start
    // fontconfig's match, the face and its glyphs.
    top->addWidget(m_banner);
    root->addLayout(top);

    auto* middle = new QHBoxLayout;
    m_list = new QListWidget(central);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSortingEnabled(true);
    m_list->setMinimumSize(260, 260);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The record number sits past the visible width of a line; it is not text to hint at.
    m_list->setTextElideMode(Qt::ElideNone);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_entry->pickPlayer(item); });
    onKeyboardPick(m_list, [this](QListWidgetItem* item) {
        m_entry->pickPlayer(item, ScoreEntryPanel::PickFocus::StayInList);
    });
    // Return (and, where the desktop activates on a double click, that) goes on to hole 1.
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { m_entry->enterRound(item); });
    // A long list is narrowed by typing a part of a name above it.
    auto* listColumn = new QVBoxLayout;
    auto* findRow = new QHBoxLayout;
    m_find = new QLineEdit(central);
    m_find->setObjectName(QStringLiteral("FindPlayer"));
    m_find->setPlaceholderText(QStringLiteral("Part of a name"));
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd"), central);
    findLabel->setBuddy(m_find);
    findRow->addWidget(findLabel);
    findRow->addWidget(m_find, 1);
    listColumn->addLayout(findRow);
    listColumn->addWidget(m_list, 1);
    m_filter = new ListFilter(m_find, m_list, [this](QListWidgetItem* item) { m_entry->enterRound(item); });
    QWidget::setTabOrder(m_find, m_list);
    middle->addLayout(listColumn);

    auto* info = new QGridLayout;
    info->setHorizontalSpacing(6);
    m_panels[0] = makePanel(QStringLiteral("SSPanel1_0"), central, QStringLiteral("File"));
    m_panels[1] = makePanel(QStringLiteral("SSPanel1_1"), central, QStringLiteral("Setting"));
    for (int i = 2; i <= 6; ++i) m_panels[i] = makePanel(QStringLiteral("SSPanel1_%1").arg(i), central);
    m_panels[0]->setFixedWidth(70);
    m_panels[1]->setFixedWidth(70);
    info->addWidget(m_panels[0], 0, 0);
    info->addWidget(m_panels[2], 0, 1, 1, 3);
    info->addWidget(m_panels[1], 1, 0);
    info->addWidget(m_panels[3], 1, 1, 1, 3);
    auto* playerLabel = new QLabel(QStringLiteral("Player"), central);
    auto* groupLabel = new QLabel(QStringLiteral("Group"), central);
    auto* hcLabel = new QLabel(QStringLiteral("Handicap"), central);
    info->addWidget(playerLabel, 2, 1);
    info->addWidget(groupLabel, 2, 2);
    info->addWidget(hcLabel, 2, 3);
    info->addWidget(m_panels[4], 3, 1);
    info->addWidget(m_panels[5], 3, 2);
    info->addWidget(m_panels[6], 3, 3);
    m_panels[4]->setMinimumWidth(220);
    m_panels[5]->setFixedWidth(60);
    m_panels[6]->setFixedWidth(70);
    info->setRowStretch(4, 1);
    auto* infoBox = new QVBoxLayout;
    infoBox->addLayout(info);
    middle->addLayout(infoBox, 1);
    // A taller window is a longer player list: a league of sixty is seen without scrolling.
    root->addLayout(middle, 1);

    root->addWidget(buildScoreArea());
    connect(m_entry->groupButton(), &QPushButton::clicked, this, [this] { enterGroup(); });

    m_tips = new TipBar(
        QStringLiteral("Panel3D5"), scorTips(),
        [this] { return m_ctx.session.settings.ShowHelpTips.is('Y'); }, central);
    root->addWidget(m_tips);

    m_label2 = new QLabel(central);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->hide();

    setCentralWidget(central);
    attachTips();
    m_activation = new ActivationWatch(this, m_ctx.windows, [this] { activate(); });
    // The score boxes are this window's own: what they saved is shown by the command that saved
    // it (a list read again under a pick in progress would delete the line being picked).
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        if (from != this && from != m_entry) followLeague();
    });
    adjustSize();
    // The score boxes need the width they have; the list takes whatever height is given.
    setMinimumSize(sizeHint());
}

MainWindow::~MainWindow() {
    if (m_ctx.main == this) m_ctx.main = nullptr;
}

void MainWindow::buildMenus() {
    auto add = [this](QMenu* menu, Command c, const QString& text) {
        QAction* a = menu->addAction(text);
        connect(a, &QAction::triggered, this, [this, c] { runCommand(c); });
        m_actions.insert(static_cast<int>(c), a);
    };
    QMenu* comp = menuBar()->addMenu(QStringLiteral("&Competition"));
    add(comp, Command::SelectFile, QStringLiteral("&Select File"));
    add(comp, Command::ClearAllScores, QStringLiteral("&Clear All Scores"));
    add(comp, Command::SortedScores, QStringLiteral("&Display/Print Sorted Scores"));
    QAction* publishNight = comp->addAction(QStringLiteral("&Publish Night\u2026"));
    connect(publishNight, &QAction::triggered, this, [this] {
        if (requireLoaded() && requirePlayers()) openWindow(win::pubn);
    });
    QAction* schedule = comp->addAction(QStringLiteral("Sc&hedule"));
    connect(schedule, &QAction::triggered, this, [this] { openWindow(win::sked); });
    QAction* pastNights = comp->addAction(QStringLiteral("Past &Nights"));
    connect(pastNights, &QAction::triggered, this, [this] {
        if (requireLoaded()) openWindow(win::pstn);
    });
    QAction* phones = comp->addAction(QStringLiteral("&Game Day on Phones"));
    connect(phones, &QAction::triggered, this, [this] {
        if (requireLoaded() && requirePlayers()) openWindow(win::phon);
    });
    addRecentFilesMenu(comp, m_ctx);
    QMenu* players = menuBar()->addMenu(QStringLiteral("&Players"));
    players->setToolTipsVisible(true);  // a disabled item's tip says why it is greyed
    add(players, Command::AddEditPlayers, QStringLiteral("&Add/Edit Players"));
    QAction* group = players->addAction(QStringLiteral("Enter a &Group\u2026"));
    connect(group, &QAction::triggered, this, [this] { enterGroup(); });
    add(players, Command::StatisticsChart, QStringLiteral("Display &Statistics Chart"));
    add(players, Command::ScoresHandicaps, QStringLiteral("&Display/Print Scores, Handicaps"));
    QAction* importList = players->addAction(QStringLiteral("&Import Players\u2026"));
    connect(importList, &QAction::triggered, this, [this] {
        if (requireLoaded() && importPlayers(m_ctx, this)) activate();
    });
    QMenu* setup = menuBar()->addMenu(QStringLiteral("&Setup"));
    add(setup, Command::DefaultSettings, QStringLiteral("&Default Settings"));
    add(setup, Command::CourseSettings, QStringLiteral("&Course Settings"));
    QAction* importCourse = setup->addAction(QStringLiteral("&Import Course Setting\u2026"));
    connect(importCourse, &QAction::triggered, this, [this] {
        if (importCourseSetting(m_ctx, this)) activate();
    });
    add(setup, Command::GolfRules, QStringLiteral("&Golf Rules/Penalties"));
    add(setup, Command::About, QStringLiteral("&About"));
    QMenu* backup = menuBar()->addMenu(QStringLiteral("&Backup"));
    add(backup, Command::SaveFiles, QStringLiteral("&Save Files"));
    add(backup, Command::RestoreFiles, QStringLiteral("&Restore Files"));
    auto addTop = [this](Command c, const QString& text) {
        QAction* a = menuBar()->addAction(text);
        connect(a, &QAction::triggered, this, [this, c] { runCommand(c); });
        m_actions.insert(static_cast<int>(c), a);
    };
    addTop(Command::Help, QStringLiteral("&Help"));
    addTop(Command::Exit, QStringLiteral("E&xit"));
}

QAction* MainWindow::action(Command c) const {
    return m_actions.value(static_cast<int>(c));
}

void MainWindow::buildToolBar(QWidget* host) {
    struct Tool {
        int n;
        const char* icon;
        const char* text;
        Command command;
    };
    const Tool tools[] = {
        {4, "results", "Results", Command::SortedScores},
        {5, "folder", "Competition file", Command::SelectFile},
        {6, "course", "Course settings", Command::CourseSettings},
        {7, "settings", "Default settings", Command::DefaultSettings},
        {8, "players", "Players", Command::AddEditPlayers},
        {9, "help", "Help", Command::Help},
        {10, "backup", "Backup files", Command::SaveFiles},
    };
    for (const Tool& t : tools) {
        auto* b = new QToolButton(host);
        b->setObjectName(QStringLiteral("cmd%1").arg(t.n));
        b->setIcon(renderedIcon(QLatin1String(t.icon)));
        b->setIconSize(QSize(32, 32));
        b->setToolTip(QString::fromLatin1(t.text));
        b->setAccessibleName(QString::fromLatin1(t.text));
        b->setAutoRaise(false);
        b->setFixedSize(44, 44);
        b->setFocusPolicy(Qt::TabFocus);
        const Command c = t.command;
        connect(b, &QToolButton::clicked, this, [this, c] { runCommand(c); });
        m_tools[t.n] = b;
    }
}

QWidget* MainWindow::buildScoreArea() {
    m_entry = new ScoreEntryPanel(m_ctx, m_list, {m_panels[4], m_panels[5], m_panels[6]}, this);
    return m_entry;
}

void MainWindow::attachTips() {
    m_tips->clearOverBackground(centralWidget());
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Panel3D4_0")), 0);
    m_tips->attach(m_list, 1);
    m_tips->attach(m_panels[0], 2);
    m_tips->attach(m_panels[2], 2);
    m_tips->attach(m_panels[1], 3);
    m_tips->attach(m_panels[3], 3);
    for (int i = 4; i <= 6; ++i) m_tips->attach(m_panels[i], 4);
    for (auto* h : m_entry->holes()) m_tips->attach(h, 5);
    m_tips->attach(m_entry->total(), 6);
    for (int k = 0; k < 4; ++k) m_tips->attach(m_entry->statistics()[static_cast<std::size_t>(k)], 7 + k);
    m_tips->attach(m_entry->clearButton(), 11);
    m_tips->attach(m_entry->saveButton(), 12);
    m_tips->attach(m_find, 20);
    m_tips->attach(m_entry->groupButton(), 21);
    for (int n = 4; n <= 10; ++n) m_tips->attach(m_tools[n], 9 + n);
}

bool MainWindow::startUp() {
    setWindowState(Qt::WindowNoState);
    m_label2->hide();
    CenterForm(this);
    m_helpFile = helpFileIn(QCoreApplication::applicationDirPath().toStdString());
    OpenOutcome out = m_ctx.session.OpenDataFiles();
    m_entry->resetNetWork();
    // What a stopped run left and what start-up did about it, before anything else.
    for (const std::string& said : out.recovered) m_ctx.prompter.inform(QString::fromStdString(said));
    if (out.leagueReadOnly) {
        m_ctx.prompter.notice(QString::fromStdString(out.readOnlyReason));
        // The copy that holds the folder may close while this one runs: then this one offers
        // to take the folder over, once, instead of refusing every change until restarted.
        auto* watch = new QTimer(this);
        watch->setObjectName(QStringLiteral("holderWatch"));
        watch->setInterval(kHolderWatchMs);
        connect(watch, &QTimer::timeout, this, [this, watch] {
            if (!m_ctx.session.readOnly()) {
                watch->stop();
                return;
            }
            if (!m_ctx.session.holderGone()) return;
            watch->stop();
            // The offer tells the user what came of it; declined, the run goes on only reading.
            static_cast<void>(offerTakeOver(m_ctx));
        });
        watch->start();
    }
    if (out.coursesReadOnly)
        m_ctx.prompter.notice(QStringLiteral("Courses.fpl cannot be written (%1). Course settings can be "
                                             "used, but none can be added, changed or deleted.")
                                  .arg(QString::fromLocal8Bit(std::strerror(out.coursesError))));
    if ((!out.settingsOpened || out.settingsReadOnly) && out.coursesOpened) {
        // The folder is right but Settings.fpl was made unreadable or read-only: the run goes
        // on, and the file is left as it is for the user to put right.
        m_ctx.prompter.notice(settingsUnopenedText(out));
    } else if (!out.ok()) {
        // The folder's data files could not be opened or created: say so instead of
        // running on blank records.
        m_ctx.prompter.notice(QStringLiteral("Wrong Path! Enter New Path in Default Settings"));
        m_ctx.session.settings.DataPath.blank();
        // With Settings.fpl itself unopened the blank path lives in memory only, as the
        // notice already says the path is wrong.
        if (m_ctx.session.settingsFile.isOpen() && !m_ctx.session.writeSettings()) tellSettingsNotWritten();
    } else if (!out.settingsWritten && !out.leagueReadOnly) {
        tellSettingsNotWritten();
    }
    m_tips->startIfOn();
    m_entry->setScoreDirty(false);
    return out.ok();
}

void MainWindow::tellSettingsNotWritten() {
    m_ctx.prompter.notice(
        QStringLiteral("Settings.fpl Could Not Be Written! Settings Changed Now Will Not Be Kept"));
}

void MainWindow::showMain() {
    show();
    raise();
    activateWindow();
    activate();
}

void MainWindow::activate() {
    m_activation->ran();
    refresh(true);
}

void MainWindow::followLeague() {
    // Only what is on screen follows: a hidden main window is refreshed when it is shown.
    if (isVisible()) refresh(false);
}

void MainWindow::refresh(bool activating) {
    Session& s = m_ctx.session;
    m_panels[2]->setText(firstUpperRestLower(fromCp1252(s.CompetitionPath)));
    m_banner->setText(fromCp1252(s.getbanner()));
    const bool handicaps = s.settings.CalculateHandicaps.is('Y');
    QAction* review = action(Command::ScoresHandicaps);
    review->setEnabled(handicaps);
    // A greyed item says how to bring it back; an enabled one needs no explaining.
    const QString why =
        handicaps ? QString() : QStringLiteral("Tick Calculate Handicaps in Default Settings");
    review->setStatusTip(why);
    review->setToolTip(handicaps ? review->text().remove(QLatin1Char('&')) : why);
    m_entry->statsPanel()->setVisible(allowsStatistics(s.settings));
    // A file whose setting was deleted has none: no other setting stands in for it.
    m_panels[3]->setText(firstUpperRestLower(fromCp1252(s.currentCourse().CourseName.trimmed())));
    m_label2->setText(isLoaded() ? QStringLiteral("LDD") : QString());
    bool keptRound = false;
    bool onScreen = false;
    if (activating) {
        // Holes typed and not saved outlive a look at another window; only a round whose player
        // is gone from the file is let go (the commands that change the file have asked first).
        keptRound = m_entry->keepTypedRound();
        if (!keptRound) {
            m_entry->clrscore();
            m_entry->clrfrm();
        }
        show();
        // Not on screen yet (the first showing at start), no pointer is over the window: the busy
        // pointer would only load the cursor theme, a twentieth of the start's work.
        onScreen = windowHandle() && windowHandle()->isExposed();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A kept round keeps the box it was being typed in.
        if (!keptRound) m_list->setFocus();
        if (onScreen) setHourglass();
    } else {
        // Another window changed the league while this one is in use: the loaded player and
        // the list follow, and nothing typed is let go.
        keptRound = m_entry->followLeague();
    }
    // In a long list the place the user was at stays in view when the list is read again.
    const QListWidgetItem* was = m_list->currentItem();
    const int wasRecord = keptRound ? m_entry->loadedRecord()
                          : was     ? Session::recordNumberOfLine(toCp1252(was->text()))
                                    : 0;
    m_list->clear();
    if (s.PlayerCount > 0) {
        useListFont();
        for (const std::string& line : s.FillPlayerList()) addInReadingOrder(m_list, fromCp1252(line));
    }
    m_filter->apply();
    if (wasRecord > 0)
        for (int r = 0; r < m_list->count(); ++r)
            if (Session::recordNumberOfLine(toCp1252(m_list->item(r)->text())) == wasRecord) {
                if (keptRound) {
                    const QSignalBlocker quiet(m_list);
                    m_list->setCurrentItem(m_list->item(r));
                }
                m_list->scrollToItem(m_list->item(r), QAbstractItemView::PositionAtCenter);
                break;
            }
    if (activating) {
        setNormalPointer();
        if (!keptRound) m_entry->setScoreDirty(false);
    }
}

// An empty list draws no text, and a start with no file open shows it empty: asking fontconfig
// for the fixed-pitch family and loading its face waits until there is a line to draw, which
// spares such a start a tenth of its work.
void MainWindow::useListFont() {
    if (m_listFontSet) return;
    m_listFontSet = true;
    useFixedListFont(m_list);
}

void MainWindow::setLoadedMarker() {
    m_label2->setText(isLoaded() ? QStringLiteral("LDD") : QString());
    noteOpenedFile(m_ctx);
}

bool MainWindow::isLoaded() const {
    // A file created and then deleted, or one restored over, leaves nothing loaded however
    // the run came there.
    return m_ctx.session.holdsCompetition();
}

bool MainWindow::mayLetTypedRoundGo() {
    // The cards typed in the group's grid belong to the same records as the round typed here.
    auto* group = m_ctx.windows.findAs<GroupEntryWindow>(win::grpe);
    return m_entry->mayLetRoundGo() && (!group || group->mayLetCardsGo());
}

void MainWindow::enterGroup() {
    if (requireLoaded()) openWindow(win::grpe);
}

int MainWindow::pickedPlayer() const {
    return m_entry->loadedRecord();
}

bool MainWindow::requireLoaded() {
    if (isLoaded()) return true;
    m_ctx.prompter.notice(QStringLiteral("Load a Competition File First!"));
    return false;
}

bool MainWindow::requirePlayers() {
    if (m_ctx.session.countPlayers() > 0) return true;
    m_ctx.prompter.beep();
    return false;
}

void MainWindow::openWindow(const QString& name) {
    // The composition root registers every window a command opens (checked by the tests).
    m_ctx.windows.open(name);
}

void MainWindow::runCommand(Command c) {
    Session& s = m_ctx.session;
    switch (c) {
        case Command::SelectFile:
            if (s.CourseCount != 0) {
                if (mayLetTypedRoundGo()) openWindow(win::tfil);
            } else
                m_ctx.prompter.notice(QStringLiteral("Enter Course Rating First"));
            break;
        case Command::ClearAllScores:
            if (requireLoaded() && mayLetTypedRoundGo()) openWindow(win::clrs);
            break;
        case Command::SortedScores:
            if (requireLoaded() && requirePlayers()) openWindow(win::tsrt);
            break;
        case Command::AddEditPlayers:
            // Editing or deleting players reads and renumbers the records a typed round
            // belongs to.
            if (requireLoaded() && mayLetTypedRoundGo()) {
                setHourglass();
                openWindow(win::jadd);
                setNormalPointer();
            }
            break;
        case Command::StatisticsChart:
            if (m_panels[4]->text().trimmed().isEmpty()) {
                m_ctx.prompter.notice(QStringLiteral("Select a Player"));
            } else if (s.countPlayers() > 0) {
                // The picked player's record, read afresh by the chart: a file opened again
                // since the player was picked has none, and the player is picked again.
                if (PlayerRecord p; pickedPlayer() > 0 && s.competitionFile.read(pickedPlayer(), p))
                    openWindow(win::graf);
                else
                    m_ctx.prompter.notice(QStringLiteral("Select a Player"));
            }
            break;
        case Command::ScoresHandicaps:
            if (requireLoaded() && requirePlayers()) openWindow(win::hcpp);
            break;
        case Command::DefaultSettings:
            // The settings may still be looked at; the user knows before typing any.
            if (s.readOnly())
                m_ctx.prompter.notice(fromCp1252(s.refusedCommandMessage("Changing the default settings")) +
                                      QStringLiteral(" The window shows them for viewing."));
            openWindow(win::dflt);
            break;
        case Command::CourseSettings:
            setHourglass();
            openWindow(win::tcrs);
            setNormalPointer();
            break;
        case Command::GolfRules:
            openWindow(win::Rule);
            break;
        case Command::About:
            openWindow(win::idn);
            break;
        case Command::SaveFiles:
            m_backupMode = BackupMode::Save;
            openWindow(win::sav);
            break;
        case Command::RestoreFiles:
            if (!mayLetTypedRoundGo()) break;
            m_backupMode = BackupMode::Restore;
            openWindow(win::sav);
            break;
        case Command::Help:
            openWindow(win::hlpe);
            break;
        case Command::Exit:
            ConfirmExit();
            break;
    }
}

void MainWindow::ConfirmExit() {
    if (m_ctx.prompter.question(QStringLiteral("Exit Program?")) && mayEndWithRound()) endex();
}

bool MainWindow::mayEndWithRound() {
    // The group's grid asks for its own cards as it closes; a Cancel there keeps the program.
    if (auto* group = m_ctx.windows.findAs<GroupEntryWindow>(win::grpe); group && !group->close())
        return false;
    if (!m_entry->scoreDirty()) return true;
    switch (m_ctx.prompter.ask(QStringLiteral("Save Score Before Exiting?"), Prompter::attention(),
                               Buttons::YesNoCancel, Icon::Question)) {
        case Answer::Yes:
            // A round that cannot be stored (a nine half typed, a failed write) keeps the
            // program open with the round on screen; the user has been told why.
            return m_entry->SaveRound() != ScoreEntryPanel::SaveOutcome::Refused;
        case Answer::No:
            return true;
        default:
            return false;
    }
}

void MainWindow::endex() {
    if (m_ending) return;
    m_ending = true;
    m_tips->stop();
    m_ctx.windows.closeAll(this);  // the help viewer and every other window
    m_ctx.session.closeAll();
    hide();
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The frame's close button and Alt+F4 end the program as Exit does, round and all.
    if (!m_ending && !mayEndWithRound()) {
        event->ignore();
        return;
    }
    endex();
    event->accept();
}

bool MainWindow::scoreDirty() const {
    return m_entry->scoreDirty();
}

}  // namespace parvane
