/*
 * Shows the program's and the league's settings on tabs and saves them to two places: the settings
 * record and a separate league texts file that holds the name and the format options. The
 * constructor builds the pages, then load() fills the boxes and remembers what they show as the
 * baseline for spotting changes. The Save button and an ordinary close both run store(), which
 * checks the options, writes the league texts if they changed and then writes the record. A
 * failure is kept in m_failure, from which the notice or the closing question is worded. Escape is
 * the way out that skips saving.
 */
#include "settings/settings_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "competition/read_only_notice.h"
#include "settings/league_size.h"
#include "storage/league_texts.h"
#include "storage/session.h"
#include "ui/escape_key.h"
#include "ui/filtered_line_edit.h"
#include "ui/focus_out.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

// These numbers are tab positions and must follow the order of the addTab calls in the
// constructor. The league option pages need no number, since passTabFocus() finds their first box
// from the page widget.
enum Page { General = 0, QuotaPoints = 1, HiddenHole = 2 };

// Begins with a space because it is appended to a sentence that says what went wrong.
constexpr const char* kCloseWithoutSaving = " Close without saving? What was typed here will not be kept.";

// The keys are the numbers attachTips() gives the boxes. The option pages count from kFirstTip,
// 30, and are merged into this map, where an equal key would replace the text, so numbers here
// must stay below 30.
QMap<int, QString> settingsTips() {
    return {
        {1, " USGA or RCGA (Canadian) rulings, or WHS: the league's WHS-style index"},
        {2, " Calculates handicaps by the method chosen below "},
        {3, " Displays entry boxs for putts, sand saves, etc. on main screen.  "},
        {4, " Allocates points for pars, birds, etc. on holes played."},
        {5, " Multiplies 3/6 hole handicaps to 9 or 18. Usual range - 2.5 to 3"},
        {6, " Holes selected for handicapping. See [Help]for Hidden Hole rules"},
        {7, " Randomly selects handicap holes"},
        {8, " Show help tips on the bottom of the screen"},
        {20, " The most players a competition file takes, 12 to 240"},
        {21, " The groups offered for the players, 4 to 20"},
        {9, " Net scores use this % of the course handicap (WHS: 95 stroke play, 85 four-ball)"},
        {10, " WHS playing conditions of the game day: 0 normally, -1 to +3 when scoring was hard"},
        {11, " Rounds are posted, but each player keeps the official index imported or typed for him"},
        {12, " WHS: a nine becomes an 18-hole differential at once, with the nine the index expects"},
    };
}

std::mt19937 clockSeeded() {
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The tick count is split into two 32-bit halves because a seed sequence works with 32-bit
    // values; the random device's value is mixed with them.
    std::seed_seq seed{device(), static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32)};
    return std::mt19937(seed);
}

}  // namespace

// The order of the steps matters. The general page is built before m_options exists, so its method
// handler tests that pointer. The tip bar must exist before attachTips() and before load(), which
// may start its timer, and load() comes last because it fills the boxes of all pages.
SettingsWindow::SettingsWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_rng(clockSeeded()) {
    setUpWindow(this, win::dflt, QStringLiteral("Program and Competition Settings"),
                {.border = Border::FixedNoMinimise, .icon = true});
    setMouseTracking(true);

    auto* root = new QVBoxLayout(this);
    // Ties the window to the size its layout asks for, so it grows when the league size note
    // appears and shrinks when the note is hidden again.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->setContentsMargins(10, 10, 10, 4);
    root->setSpacing(8);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    m_tab->addTab(buildGeneralPage(), QStringLiteral("General"));
    m_tab->addTab(buildQuotaPage(), QStringLiteral("Quota Points"));
    m_tab->addTab(buildHiddenHolePage(), QStringLiteral("Hidden Hole"));
    // The league's options of the formats come after the pages the league has always had.
    m_options = std::make_unique<LeagueOptionsPages>(m_ctx.prompter);
    m_tab->addTab(m_options->formatsPage(), QStringLiteral("Formats"));
    m_tab->addTab(m_options->skinsPursePage(), QStringLiteral("Skins && Purse"));
    m_tab->addTab(m_options->allowancesPage(), QStringLiteral("Allowances"));
    // Clicking a tab gives the tab control the focus, as the user expects it to move on to
    // the page's first box.
    m_tab->tabBar()->setFocusPolicy(Qt::StrongFocus);
    root->addWidget(m_tab);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cmd1 = new QPushButton(QStringLiteral("Sa&ve"), this);
    m_cmd1->setObjectName(QStringLiteral("cmd1"));
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("SSCommand1"));
    m_savedNote = makeSavedNote(this);
    buttons->addWidget(m_savedNote);
    for (auto* b : {m_cmd1, m_exit}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    // The note appears only after a successful save; save() has already told the user about a
    // failure.
    connect(m_cmd1, &QPushButton::clicked, this, [this] {
        if (save()) showSaved(m_savedNote);
    });
    // Leaving by this button saves too: close() leads to closeEvent(), which calls store() unless
    // escape() has set m_leavingUnsaved.
    connect(m_exit, &QPushButton::clicked, this, [this] {
        m_tips->stop();
        close();
    });

    QMap<int, QString> tips = settingsTips();
    tips.insert(LeagueOptionsPages::tips());
    // The function given to the bar reads the flag from the session's record whenever it is
    // called, so a saved change of the check box counts without a new bar, while an unsaved tick
    // does not.
    m_tips = new TipBar(
        QStringLiteral("Panel3D5"), tips, [s = &m_ctx.session] { return s->settings.ShowHelpTips.is('Y'); },
        this);
    m_tips->setMinimumWidth(440);
    root->addWidget(m_tips);
    attachTips();

    onEscape(this, [this] { escape(); });

    onFocusIn(m_tab->tabBar(), [this] {
        // After a click the page switches once the press is handled; look at it then.
        QTimer::singleShot(0, this, &SettingsWindow::passTabFocus);
    });

    // Load.
    adjustSize();
    // Done after adjustSize(), so that the window is placed by its laid-out size.
    CenterForm(this);
    load();
}

QWidget* SettingsWindow::buildGeneralPage() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("SSFrame1"));
    auto* fl = new QVBoxLayout(frame);
    fl->setSpacing(10);
    // Each call appends its box to the frame's column, so the order of the calls is the order on
    // the screen.
    auto box = [frame, fl](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), frame);
        c->setObjectName(QString::fromLatin1(name));
        fl->addWidget(c);
        return c;
    };
    // The league's own name heads its printouts, the web page and the CSV.
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("League &name"), frame);
    m_leagueName = new QLineEdit(frame);
    m_leagueName->setObjectName(QStringLiteral("LeagueName"));
    m_leagueName->setMaxLength(static_cast<int>(kLeagueNameLength));
    m_leagueName->setPlaceholderText(QStringLiteral("e.g. Thursday Men's League"));
    m_leagueName->setToolTip(QStringLiteral("Heads the printouts, the web page and the CSV file"));
    nameLabel->setBuddy(m_leagueName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(m_leagueName, 1);
    fl->addLayout(nameRow);
    m_chk4 = box("chk4", " Calculate Player Handicaps");
    // The method as a choice of three, with the figures the net and WHS take, on one row.
    auto* method = new QHBoxLayout;
    method->setSpacing(8);
    m_methodBox = new QWidget(frame);
    m_methodBox->setLayout(method);
    method->setContentsMargins(0, 0, 0, 0);
    method->addWidget(new QLabel(QStringLiteral("Method:"), m_methodBox));
    // The buttons exclude one another because they share the parent m_methodBox. Button i takes
    // its caption and method from methodRows()[i], while load() picks a button by the enum's
    // value, so the rows must stand in the order of HandicapMethod.
    for (std::size_t i = 0; i < m_method.size(); ++i) {
        m_method[i] = new QRadioButton(QString::fromLatin1(methodRows()[i].caption), m_methodBox);
        m_method[i]->setObjectName(QStringLiteral("Method_%1").arg(i));
        method->addWidget(m_method[i]);
    }
    method->addSpacing(8);
    method->addWidget(new QLabel(QStringLiteral("Allowance %"), m_methodBox));
    m_allowance = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, m_methodBox);
    m_allowance->setObjectName(QStringLiteral("Allowance"));
    m_allowance->setFixedWidth(40);
    m_allowance->setAlignment(Qt::AlignRight);
    m_allowance->setPlaceholderText(QStringLiteral("100"));
    method->addWidget(m_allowance);
    method->addWidget(new QLabel(QStringLiteral("Game day PCC"), m_methodBox));
    m_pcc = new QSpinBox(m_methodBox);
    m_pcc->setObjectName(QStringLiteral("PlayingConditions"));
    m_pcc->setRange(-1, 3);
    method->addWidget(m_pcc);
    method->addStretch(1);
    fl->addWidget(m_methodBox);
    m_official = box("OfficialIndex", " Keep Official Indexes (as Imported or Typed)");
    m_nines = box("NinesAtOnce", " WHS: Score Each Nine at Once (Rule since 2024)");
    // A league that takes up WHS takes the rule of today; one already on WHS keeps its choice.
    for (std::size_t i = 0; i < m_method.size(); ++i) {
        connect(m_method[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of method emits the signal twice, once for the button switched off and once
            // for the one switched on; only the second matters here.
            if (!on) return;
            const bool nines = methodRows()[i].ninesAtOnce;
            // The box is disabled but its tick is not cleared, so switching to another method and
            // back does not lose the choice.
            m_nines->setEnabled(nines);
            if (nines && !m_loadedNinesAtOnce) m_nines->setChecked(true);
            // So too the allowances of today's rules, unless it chose its own.
            if (methodRows()[i].method == HandicapMethod::Whs && m_loadedMethod != HandicapMethod::Whs &&
                m_options)
                m_options->takeUpWhs();
        });
    }
    m_chk1 = box("chk1", " Allow Statistics Entry");
    m_chk3 = box("Chk3", " Show Help Tips on Lower Screen");
    lay->addWidget(frame);
    lay->addWidget(buildSeasonPointsBox(page));
    lay->addWidget(buildLeagueSizeBox(page));
    lay->addStretch(1);
    return page;
}

QGroupBox* SettingsWindow::buildSeasonPointsBox(QWidget* page) {
    auto* box = new QGroupBox(QStringLiteral("Season points"), page);
    box->setObjectName(QStringLiteral("SeasonPointsFrame"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    auto digits = [this, box](const QString& name) {
        auto* t = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, box);
        t->setObjectName(name);
        t->setFixedWidth(40);
        t->setAlignment(Qt::AlignRight);
        return t;
    };
    const char* places[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
    // Two bands of five, each with a row of labels above a row of boxes. For i = 7 the label goes
    // to row 2, column 2 and its box to row 3, column 2. The bands fill rows 0 to 3, which is why
    // the next captions start at row 4.
    for (int i = 0; i < 10; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_placePoints[k] = digits(QStringLiteral("PlacePoints_%1").arg(i));
        grid->addWidget(new QLabel(QString::fromLatin1(places[i]), box), (i / 5) * 2, i % 5,
                        Qt::AlignHCenter);
        grid->addWidget(m_placePoints[k], (i / 5) * 2 + 1, i % 5, Qt::AlignHCenter);
    }
    m_playPoints = digits(QStringLiteral("PlayPoints"));
    m_bestGames = digits(QStringLiteral("BestGames"));
    grid->addWidget(new QLabel(QStringLiteral("Points for playing"), box), 4, 0, 1, 3);
    grid->addWidget(m_playPoints, 4, 3, 1, 2, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Best N games count (blank = all)"), box), 5, 0, 1, 3);
    grid->addWidget(m_bestGames, 5, 3, 1, 2, Qt::AlignLeft);
    return box;
}

QGroupBox* SettingsWindow::buildLeagueSizeBox(QWidget* page) {
    auto* box = new QGroupBox(QStringLiteral("League size"), page);
    box->setObjectName(QStringLiteral("LeagueSizeFrame"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    auto spin = [box, grid](const QString& name, const QString& caption, int row, int lo, int hi) {
        auto* b = new QSpinBox(box);
        b->setObjectName(name);
        // Must be set before load() gives the box its value: a spin box starts with a range of 0
        // to 99 and would cut a larger player limit down to 99.
        b->setRange(lo, hi);
        b->setLocale(QLocale::c());
        b->setAlignment(Qt::AlignRight);
        b->setFixedWidth(64);
        auto* label = new QLabel(caption, box);
        label->setBuddy(b);
        grid->addWidget(label, row, 0);
        grid->addWidget(b, row, 1, Qt::AlignLeft);
        return b;
    };
    m_playersPerFile = spin(QStringLiteral("PlayersPerFile"), QStringLiteral("&Players per competition file"),
                            0, LeagueSettings::MinPlayersPerFile, LeagueSettings::MaxPlayersPerFile);
    m_groups = spin(QStringLiteral("Groups"), QStringLiteral("Gr&oups"), 1, LeagueSettings::MinGroups,
                    LeagueSettings::MaxGroups);
    m_sizeNote = new QLabel(box);
    m_sizeNote->setObjectName(QStringLiteral("LeagueSizeNote"));
    m_sizeNote->setWordWrap(true);
    m_sizeNote->setMaximumWidth(400);
    m_sizeNote->hide();
    grid->addWidget(m_sizeNote, 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    // Connected only now that both spin boxes and the label exist, because showSizeNote() reads or
    // writes all three whichever figure changes.
    connect(m_playersPerFile, &QSpinBox::valueChanged, this, &SettingsWindow::showSizeNote);
    connect(m_groups, &QSpinBox::valueChanged, this, &SettingsWindow::showSizeNote);
    return box;
}

void SettingsWindow::showSizeNote() {
    // Weighs the open file against the figures now in the boxes, not the stored ones, so the note
    // follows each step of a spin box before anything is saved.
    const QString note = fromCp1252(leagueSizeNote(m_fileName, m_filePlayers, m_fileHighestGroup,
                                                   m_playersPerFile->value(), m_groups->value()));
    m_sizeNote->setText(note);
    m_sizeNote->setVisible(!note.isEmpty());
}

QWidget* SettingsWindow::buildQuotaPage() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    m_frame3 = new QGroupBox(QStringLiteral("Point Allowances"), page);
    m_frame3->setObjectName(QStringLiteral("SSFrame3"));
    auto* grid = new QGridLayout(m_frame3);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const char* labels[] = {"Double Bogey", "Bogey", "Par", "Birdie", "Eagle", "Double Eagle"};
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(QString::fromLatin1(labels[i]), m_frame3);
        l->setObjectName(QStringLiteral("Label4_%1").arg(i));
        m_text4[i] = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, m_frame3);
        m_text4[i]->setObjectName(QStringLiteral("Text4_%1").arg(i));
        m_text4[i]->setFixedWidth(48);
        m_text4[i]->setAlignment(Qt::AlignRight);
        // The first three boxes go to columns 0 and 1, the others to columns 3 and 4, with column
        // 2 as the gap. Index 4, Eagle, lands in row 1, column 3. The index is also the position
        // in quotaPoints, so the labels may not be reordered alone.
        const int col = i < 3 ? 0 : 3;
        grid->addWidget(l, i % 3, col);
        grid->addWidget(m_text4[i], i % 3, col + 1);
    }
    grid->setColumnMinimumWidth(2, 24);
    lay->addWidget(m_frame3);
    lay->addStretch(1);
    return page;
}

QWidget* SettingsWindow::buildHiddenHolePage() {
    auto* page = new QWidget;
    auto* lay = new QVBoxLayout(page);
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("SSFrame2"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto row = [frame, grid](int r, const char* caption) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), frame), r, 0);
        auto* boxes = new QHBoxLayout;
        boxes->setSpacing(8);
        grid->addLayout(boxes, r, 1);
        return boxes;
    };
    QHBoxLayout* multiplier = row(0, "Handicap Multiplier");
    m_text3 = new FilteredLineEdit(KeyMode::Decimal, m_ctx.prompter, frame);
    m_text3->setObjectName(QStringLiteral("text3"));
    m_text3->setFixedWidth(56);
    m_text3->setAlignment(Qt::AlignRight);
    multiplier->addWidget(m_text3);
    multiplier->addStretch(1);
    // Boxes 0 to 2 go to the front nine's row and 3 to 5 to the back nine's, by i / 3;
    // randomSelection() fills them by the same split.
    QHBoxLayout* nines[] = {row(1, "Front Nine Handicap Holes"), row(2, "Back Nine Handicap Holes")};
    for (int i = 0; i < 6; ++i) {
        m_text2[i] = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, frame);
        m_text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        m_text2[i]->setFixedWidth(40);
        m_text2[i]->setAlignment(Qt::AlignRight);
        nines[i / 3]->addWidget(m_text2[i]);
    }
    // The stretch follows the boxes, so it takes the spare width on their right and keeps them
    // together at the left.
    for (auto* n : nines) n->addStretch(1);
    m_cmd2 = new QPushButton(QStringLiteral("&Random Selection"), frame);
    m_cmd2->setObjectName(QStringLiteral("cmd2"));
    m_cmd2->setAutoDefault(false);
    connect(m_cmd2, &QPushButton::clicked, this, &SettingsWindow::randomSelection);
    grid->addWidget(m_cmd2, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    lay->addWidget(frame);
    lay->addStretch(1);
    return page;
}

void SettingsWindow::attachTips() {
    m_tips->clearOverBackground(this);
    for (auto* m : m_method) m_tips->attach(m, 1);
    m_tips->attach(m_allowance, 9);
    m_tips->attach(m_pcc, 10);
    m_tips->attach(m_chk4, 2);
    m_tips->attach(m_official, 11);
    m_tips->attach(m_nines, 12);
    m_tips->attach(m_chk1, 3);
    // Attached to the whole frame instead of its six boxes, as one text serves them all.
    m_tips->attach(m_frame3, 4);
    m_tips->attach(m_text3, 5);
    for (auto* t : m_text2) m_tips->attach(t, 6);
    m_tips->attach(m_cmd2, 7);
    m_tips->attach(m_chk3, 8);
    m_tips->attach(m_playersPerFile, 20);
    m_tips->attach(m_groups, 21);
    m_options->attachTips(*m_tips);
    // Number 0 has no text in the tip tables, so the tab control and its bar bring up none of
    // their own.
    m_tips->attach(m_tab, 0);
    m_tips->attach(m_tab->tabBar(), 0);
}

void SettingsWindow::load() {
    const SettingsForm f = loadSettingsForm(m_ctx.session.settings);
    m_chk1->setChecked(f.allowStatistics);
    m_chk3->setChecked(f.showHelpTips);
    m_chk4->setChecked(f.calculateHandicaps);
    // Set before the button is checked, because its toggled handler compares with this value and
    // must not take the loading of a WHS league for a change to WHS.
    m_loadedMethod = f.method;
    m_method[static_cast<std::size_t>(f.method)]->setChecked(true);
    m_allowance->setText(fromCp1252(f.allowance));
    m_pcc->setValue(f.playingConditions);
    m_official->setChecked(f.officialIndex);
    // Comes after the method, whose handler may tick this box by itself; the stored choice has the
    // last word.
    m_nines->setChecked(f.ninesAtOnce);
    // Set here as well because checking a button that is checked already emits no signal, and the
    // handler would then not run.
    m_nines->setEnabled(methodRow(f.method).ninesAtOnce);
    // Tells whether the loaded method is one that can score nines at once, not whether the box was
    // ticked. A league on such a method that left the box clear therefore keeps it clear when the
    // user tries another method and comes back.
    m_loadedNinesAtOnce = methodRow(f.method).ninesAtOnce;
    if (f.showHelpTips) m_tips->timer().start();
    for (std::size_t i = 0; i < 6; ++i) {
        m_text4[i]->setText(fromCp1252(f.quotaPoints[i]));
        m_text2[i]->setText(fromCp1252(f.hiddenHoles[i]));
    }
    m_text3->setText(fromCp1252(f.multiplier));
    const SeasonPointsForm points = loadSeasonPointsForm(m_ctx.session.settings);
    for (std::size_t i = 0; i < points.places.size(); ++i)
        m_placePoints[i]->setText(fromCp1252(points.places[i]));
    m_playPoints->setText(fromCp1252(points.play));
    m_bestGames->setText(fromCp1252(points.bestGames));
    loadLeagueSize();
    const LeagueTexts texts = readLeagueTexts(m_ctx.session);
    // The name is converted as UTF-8, unlike the code page 1252 text of the settings record's
    // boxes.
    m_leagueName->setText(QString::fromStdString(texts.name));
    // Read back from the box, not from the file's text, because the box may cut a name at its
    // maximum length; an untouched box must not look changed.
    m_loadedName = m_leagueName->text();
    m_options->load(texts.options);
    m_loadedOptions = m_options->form();
    // The baseline is the record as saving the untouched boxes would leave it, not the record as
    // stored. A Bogey value stored as 0 shows as 1 and would be saved as 1; with the stored bytes
    // as baseline, that alone would look like typing. It must come after the record's boxes are
    // filled.
    m_loaded = formApplied();
}

void SettingsWindow::loadLeagueSize() {
    Session& s = m_ctx.session;
    // The open file is what the figures are weighed against: the window says when it holds
    // more than they allow.
    std::vector<PlayerRecord> players;
    // With no open file, or one that cannot be read, the three figures about the file stay as they
    // were.
    if (!s.CompetitionPath.empty() && s.competitionFile.readAll(players)) {
        m_fileName = s.CompetitionPath;
        m_filePlayers = static_cast<int>(players.size());
        m_fileHighestGroup = 0;
        for (const PlayerRecord& p : players)
            m_fileHighestGroup = std::max<int>(m_fileHighestGroup, p.GroupNumber);
    }
    const LeagueSettings league = readLeagueSettings(s.settings);
    m_playersPerFile->setValue(league.PlayersPerFile);
    m_groups->setValue(league.Groups);
    // Called directly because setting a spin box to the value it already has emits no signal, yet
    // the file's figures may have changed.
    showSizeNote();
}

SeasonPointsForm SettingsWindow::seasonPointsForm() const {
    SeasonPointsForm f;
    // The text is passed on as typed; turning it into numbers and holding them in range is left to
    // storeSeasonPointsForm().
    for (std::size_t i = 0; i < f.places.size(); ++i) f.places[i] = toCp1252(m_placePoints[i]->text());
    f.play = toCp1252(m_playPoints->text());
    f.bestGames = toCp1252(m_bestGames->text());
    return f;
}

SettingsForm SettingsWindow::form() const {
    SettingsForm f;
    f.allowStatistics = m_chk1->isChecked();
    f.showHelpTips = m_chk3->isChecked();
    f.calculateHandicaps = m_chk4->isChecked();
    for (std::size_t i = 0; i < m_method.size(); ++i)
        if (m_method[i]->isChecked()) f.method = methodRows()[i].method;
    f.allowance = toCp1252(m_allowance->text());
    f.playingConditions = m_pcc->value();
    f.officialIndex = m_official->isChecked();
    // Read even while the box is disabled, so the tick is stored under a method that makes no use
    // of it.
    f.ninesAtOnce = m_nines->isChecked();
    for (std::size_t i = 0; i < 6; ++i) {
        f.quotaPoints[i] = toCp1252(m_text4[i]->text());
        f.hiddenHoles[i] = toCp1252(m_text2[i]->text());
    }
    f.multiplier = toCp1252(m_text3->text());
    return f;
}

void SettingsWindow::applyForm(SettingsRecord& settings) const {
    // The three calls work on the same record in turn, and each one that changes the league block
    // reads it first, so it builds on what the one before has written. store() passes the
    // session's record, formApplied() a copy.
    storeSettingsForm(form(), settings);
    storeSeasonPointsForm(seasonPointsForm(), settings);
    storeLeagueSize(m_playersPerFile->value(), m_groups->value(), settings);
}

Bytes SettingsWindow::formApplied() const {
    // Works on a copy, so asking what a save would give leaves the settings in use alone.
    SettingsRecord typed = m_ctx.session.settings;
    applyForm(typed);
    return encode(typed);
}

bool SettingsWindow::typedChanges() const {
    // The name and the options are compared separately because they are not part of the settings
    // record and so do not show in its bytes.
    return formApplied() != m_loaded || m_leagueName->text() != m_loadedName ||
           m_options->form() != m_loadedOptions;
}

// Returns true when nothing typed would be lost by closing. On false, m_failure names the step
// that failed, except in a read-only session, which returns before touching it.
bool SettingsWindow::store() {
    Session& s = m_ctx.session;
    // A copy that only reads the league folder stores nothing; what it holds stays in use.
    if (s.readOnly()) return !typedChanges();
    // Cleared at each attempt, so that a failure from an earlier try does not choose the wording
    // of a later message.
    m_failure = StoreFailure::None;
    m_nameNotSaved = false;
    const bool nameChanged = m_leagueName->text() != m_loadedName;
    const LeagueOptionsForm typedOptions = m_options->form();
    const bool optionsChanged = typedOptions != m_loadedOptions;
    // Options that cannot be kept as typed stop the whole save, before any file is written.
    OptionsReading options;
    if (optionsChanged) {
        options = readOptionsForm(typedOptions);
        if (!options.problem.empty()) {
            m_optionsProblem = QString::fromStdString(options.problem);
            m_failure = StoreFailure::Options;
            return false;
        }
    }
    // The name and options go to their own file first: a failure there leaves Settings.fpl as
    // it was too, and the user is told which file refused.
    if (nameChanged || optionsChanged) {
        // The file holds what a later build keeps there too: only what was changed here changes.
        LeagueTexts texts = readLeagueTexts(s);
        if (nameChanged) texts.name = leagueNameOf(m_leagueName->text().toStdString());
        if (optionsChanged) texts.options = options.options;
        if (!writeLeagueTexts(s, texts)) {
            m_failure = StoreFailure::LeagueTexts;
            m_nameNotSaved = nameChanged;
            return false;
        }
        // Puts back the name as leagueNameOf() returned it, so the box shows what the file now
        // holds.
        m_leagueName->setText(QString::fromStdString(texts.name));
        m_loadedName = m_leagueName->text();
        // The boxes show what is stored ("25" as 25.00).
        m_options->load(texts.options);
        // With the baselines moved on already, a failure of the settings file below does not cause
        // the league texts to be written again: the next try finds the name and options unchanged.
        m_loadedOptions = m_options->form();
    }
    const SettingsRecord before = s.settings;
    // Unlike the league texts, the record is written on every store, whether or not a box was
    // changed.
    applyForm(s.settings);
    if (s.writeSettings()) {
        // Told only after the write has succeeded, so the other windows do not take up settings
        // that are rolled back.
        m_ctx.windows.settingsSaved();
        return true;
    }
    // The program goes on with the settings the file holds; the boxes keep what was typed,
    // so the user can try again once the file is writable.
    s.settings = before;
    m_failure = StoreFailure::Settings;
    return false;
}

bool SettingsWindow::save() {
    // Asked before store(), which returns true in a read-only session when nothing was typed; the
    // saved note would then appear although nothing was written.
    if (refuseWhenReadOnly(m_ctx, "Changing the default settings")) return false;
    if (store()) return true;
    const QString texts = QLatin1String(kLeagueTextsFileName);
    switch (m_failure) {
        case StoreFailure::Options:
            m_ctx.prompter.notice(m_optionsProblem);
            break;
        case StoreFailure::LeagueTexts:
            // When both the name and the options were changed, the message speaks of the name, as
            // m_nameNotSaved depends on the name alone.
            m_ctx.prompter.notice(
                (m_nameNotSaved
                     ? QStringLiteral("The league's name could not be saved to %1! Check that the league "
                                      "folder may be written, then save again.")
                     : QStringLiteral("The league's options could not be saved to %1! Check that the "
                                      "league folder may be written, then save again."))
                    .arg(texts));
            break;
        case StoreFailure::None:
        case StoreFailure::Settings:
            m_ctx.prompter.notice(QStringLiteral("Settings could not be saved to Settings.fpl!"));
            break;
    }
    return false;
}

QString SettingsWindow::closeUnsavedQuestion() const {
    // Tested first because store() does not set m_failure in a read-only session, so its value
    // would say nothing about this refusal.
    if (m_ctx.session.readOnly())
        return fromCp1252(m_ctx.session.refusedCommandMessage("Changing the default settings")) +
               QLatin1String(kCloseWithoutSaving);
    switch (m_failure) {
        case StoreFailure::Options:
            return m_optionsProblem + QLatin1String(kCloseWithoutSaving);
        case StoreFailure::LeagueTexts:
            return QStringLiteral("The league's settings could not be saved to %1!")
                       .arg(QLatin1String(kLeagueTextsFileName)) +
                   QLatin1String(kCloseWithoutSaving);
        case StoreFailure::None:
        case StoreFailure::Settings:
            break;
    }
    return QStringLiteral("Settings could not be saved to Settings.fpl!") +
           QLatin1String(kCloseWithoutSaving);
}

void SettingsWindow::randomSelection() {
    for (int nine = 0; nine < 2; ++nine) {
        // The first pass draws from 1 to 9 for boxes 0 to 2, the second from 10 to 18 for boxes 3
        // to 5. Only the boxes change; the record follows at the next save.
        const std::array<int, 3> holes = randomNine(nine == 0 ? 1 : 10, m_rng);
        for (std::size_t k = 0; k < 3; ++k)
            m_text2[static_cast<std::size_t>(nine * 3) + k]->setText(QString::number(holes[k]));
    }
}

void SettingsWindow::passTabFocus() {
    // This runs from a timer after the tab bar got the focus, which may have moved elsewhere
    // since; it is then left where it is.
    if (focusWidget() != m_tab->tabBar()) return;
    if (m_tab->currentIndex() == QuotaPoints)
        m_text4[0]->setFocus(Qt::TabFocusReason);
    else if (m_tab->currentIndex() == HiddenHole)
        m_text3->setFocus(Qt::TabFocusReason);
    else if (QWidget* first = m_options->firstBox(m_tab->currentWidget()))
        first->setFocus(Qt::TabFocusReason);
}

void SettingsWindow::escape() {
    // Must be set before close(), which runs closeEvent() before it returns.
    m_leavingUnsaved = true;
    if (!close()) {
        // The window stays open, so the flag is cleared; otherwise a later ordinary close would
        // skip saving.
        m_leavingUnsaved = false;
        return;
    }
    if (m_ctx.main) m_ctx.main->showMain();
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Nothing typed here is lost without the user's word; but a Settings.fpl that stays
    // unwritable must not keep the window (and the program) from closing.
    if (!m_leavingUnsaved && !store() && !m_ctx.prompter.question(closeUnsavedQuestion())) {
        event->ignore();
        return;
    }
    m_tips->stop();
    event->accept();
}

}  // namespace parvane
