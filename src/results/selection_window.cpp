/*
 * Lets the user choose format, sort basis and grouping, then runs the matching engine to the
 * results grid or the printer. The spin buttons and the points box write straight into the
 * session's selection, and the show methods turn that selection into panel captions. Continue
 * keeps the choice in the user's settings, checks that it can run, builds an EngineRun and hands
 * it to the engine. showNight switches later runs to a past night and back; while one is set, its
 * league snapshot and settings take the place of the open file's. Problems met on the way are told
 * through the prompter.
 */
#include "results/selection_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>

#include "competition/night_archive.h"
#include "competition/printed_file.h"
#include "competition/schedule.h"
#include "results/engine_table.h"
#include "results/hidden_hole.h"
#include "results/night_flights.h"
#include "results/publication.h"
#include "results/results_window.h"
#include "storage/league_texts.h"
#include "storage/session.h"
#include "ui/busy_cursor.h"
#include "ui/desktop_state.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/report_printer.h"
#include "ui/spin_button.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {

namespace {

// The value is stored under the league's folder, so each league folder keeps its own choice.
const QString kSelectionKey = QStringLiteral("selection");

// The choice as kept in the user's settings: "format basis grouping" by their numbers.
std::string selectionText(const Selection& sel) {
    return std::to_string(number(sel.format)) + " " + std::to_string(number(sel.basis)) + " " +
           std::to_string(number(sel.grouping));
}

// A kept choice read back; anything out of range (an older or a damaged file) is no choice.
std::optional<Selection> selectionFromText(const std::string& text) {
    // The range check comes before the casts, so a number outside an enum does not become a
    // selection. "2 1 3" reads as format 2, basis 1, grouping 3; "0 1 1", "2 1" or an empty text
    // gives no choice.
    int f = 0, b = 0, g = 0;
    if (std::sscanf(text.c_str(), "%d %d %d", &f, &b, &g) != 3) return std::nullopt;
    if (f < 1 || f > FormatCount || b < 1 || b > BasisCount || g < 1 || g > GroupingCount)
        return std::nullopt;
    return Selection{static_cast<Format>(f), static_cast<Basis>(b), static_cast<Grouping>(g)};
}

// The keys are the tip numbers passed to attach in the constructor; a number changed here must
// change there too.
QMap<int, QString> selectionTips() {
    return {
        {1, QStringLiteral(" Click arrows for type of competition.")},
        {2, QStringLiteral(" Click arrows for individual, team totals or sort within groups")},
        {3, QStringLiteral(" Click arrows for gross or net sorting")},
        {4, QStringLiteral(" Display or print scores as selected")},
        {5, QStringLiteral(" Display sorted scores")},
    };
}

// A selector's caption panel.
QLabel* makeSelectorPanel(const QString& name, QWidget* parent) {
    QLabel* l = makePanel(name, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(130);
    return l;
}

}  // namespace

// Builds the widgets, connects them, and only then loads the selection to start from. The window
// gets its fixed size last, once the captions are in place.
SelectionWindow::SelectionWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::tsrt, QStringLiteral("Select Tournament Sort "),
                {.border = Border::FixedNoMinimise});
    // The bold font is set before the children are made, because they inherit it and the caption
    // widths below are measured with it.
    QFont f = font();
    f.setBold(true);
    setFont(f);

    // The index matters later: label 1 is the group method and label 2 the sort method, while pan2
    // shows the sort and pan3 the group.
    const char* captions[] = {"Competition", "Group Method", "Sort Method"};
    for (int i = 0; i < 3; ++i) {
        m_labels[static_cast<std::size_t>(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        m_labels[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    m_pan1 = makeSelectorPanel(QStringLiteral("pan1"), this);
    m_pan2 = makeSelectorPanel(QStringLiteral("pan2"), this);
    m_pan3 = makeSelectorPanel(QStringLiteral("pan3"), this);
    // Wide enough for the longest caption a selector can step to, so that none comes up cut.
    int widest = 0;
    // Goes through the competition and grouping captions of the possible selections and keeps the
    // widest, measured in the panel's own font.
    for (const Selection& cell : everySelection())
        for (const std::string& caption : {competitionName(cell.format), groupingShown(cell)})
            widest =
                std::max(widest, m_pan1->fontMetrics().horizontalAdvance(QString::fromStdString(caption)));
    // The three panels get the same minimum: the widest caption, the frame on both sides and 16
    // pixels of air. The larger of this and the minimum already set wins.
    for (QLabel* pan : {m_pan1, m_pan2, m_pan3})
        pan->setMinimumWidth(std::max(pan->minimumWidth(), widest + 2 * pan->frameWidth() + 16));
    m_spin1 = new SpinButton(QStringLiteral("SpinButton1"), this);
    m_spin2 = new SpinButton(QStringLiteral("SpinButton2"), this);
    m_spin3 = new SpinButton(QStringLiteral("SpinButton3"), this);
    m_points = new QCheckBox(QStringLiteral("Season Points"), this);
    m_points->setObjectName(QStringLiteral("chkPoints"));

    auto* selectors = new QGridLayout;
    selectors->setHorizontalSpacing(8);
    // Pairs each label with its panel and spin button in the order shown, which is competition,
    // sort, group; hence label 2 stands in the second row and label 1 in the third.
    const struct {
        QLabel* label;
        QLabel* panel;
        SpinButton* spin;
    } rows[] = {
        {m_labels[0], m_pan1, m_spin1}, {m_labels[2], m_pan2, m_spin2}, {m_labels[1], m_pan3, m_spin3}};
    for (int r = 0; r < 3; ++r) {
        selectors->addWidget(rows[r].label, r, 0);
        selectors->addWidget(rows[r].panel, r, 1);
        selectors->addWidget(rows[r].spin, r, 2);
    }
    selectors->addWidget(m_points, 3, 1);

    auto* options = new QFrame(this);
    options->setObjectName(QStringLiteral("SSPanel1"));
    options->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Both radio buttons have the frame as parent, so Qt makes them exclude each other without a
    // button group.
    m_display = new QRadioButton(QStringLiteral("&Display"), options);
    m_display->setObjectName(QStringLiteral("opt1_0"));
    m_print = new QRadioButton(QStringLiteral("&Print"), options);
    m_print->setObjectName(QStringLiteral("opt1_1"));
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->addStretch();
    optionsLayout->addWidget(m_display);
    optionsLayout->addSpacing(20);
    optionsLayout->addWidget(m_print);
    optionsLayout->addStretch();

    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_continue->setObjectName(QStringLiteral("cmd1"));
    m_exit = new QPushButton(QStringLiteral("&Exit"), this);
    m_exit->setObjectName(QStringLiteral("cmd2"));
    m_redraw = new QPushButton(QStringLiteral("Redraw &Flights"), this);
    m_redraw->setObjectName(QStringLiteral("cmdFlights"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_continue);
    buttons->addWidget(m_redraw);
    buttons->addWidget(m_exit);

    // The help setting is read through a callback when the tip bar asks, so a change of the
    // setting needs no new window.
    m_tips = new TipBar(
        QStringLiteral("Panel3D3"), selectionTips(),
        [this] { return m_ctx.session.settings.ShowHelpTips.is('Y'); }, this);

    // Shown only while the runs read a past night.
    m_nightLabel = new QLabel(this);
    m_nightLabel->setObjectName(QStringLiteral("lblNight"));
    m_today = new QPushButton(QStringLiteral("&Today"), this);
    m_today->setObjectName(QStringLiteral("cmdToday"));
    m_today->setToolTip(QStringLiteral("Results of the open file again"));
    auto* nightRow = new QHBoxLayout;
    nightRow->addWidget(m_nightLabel, 1);
    nightRow->addWidget(m_today);
    m_nightLabel->hide();
    m_today->hide();
    // A null night means the open file again.
    connect(m_today, &QPushButton::clicked, this, [this] { showNight(nullptr); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nightRow);
    layout->addLayout(selectors);
    layout->addWidget(options);
    layout->addLayout(buttons);
    layout->addWidget(m_tips);

    m_tips->clearOverBackground(this);
    m_tips->attach(m_pan1, 1);
    m_tips->attach(m_labels[0], 1);
    m_tips->attach(m_pan3, 2);
    m_tips->attach(m_labels[1], 2);
    m_tips->attach(m_points, 2);
    m_tips->attach(m_pan2, 3);
    m_tips->attach(m_labels[2], 3);
    m_tips->attach(options, 4);
    m_tips->attach(m_display, 4);
    m_tips->attach(m_print, 4);
    m_tips->attach(m_continue, 5);

    // This refers to the session's own selection, not to a copy: a step takes effect at once, and
    // the handlers below stay valid after the constructor returns as long as the session lives.
    Selection& sel = m_ctx.session.selection;
    // The selection is changed before the caption is shown, since showFormat also redraws the
    // grouping from the whole selection.
    const auto stepFormat = [this, &sel](int next) {
        sel.format = static_cast<Format>(next);
        showFormat(sel.format);
    };
    const auto stepBasis = [this, &sel](int next) {
        sel.basis = static_cast<Basis>(next);
        showBasis(sel.basis);
    };
    connect(m_spin1, &SpinButton::up, this,
            [stepFormat, &sel] { stepFormat(stepUp(number(sel.format), FormatCount)); });
    connect(m_spin1, &SpinButton::down, this,
            [stepFormat, &sel] { stepFormat(stepDown(number(sel.format), FormatCount)); });
    connect(m_spin2, &SpinButton::up, this,
            [stepBasis, &sel] { stepBasis(stepUp(number(sel.basis), BasisCount)); });
    connect(m_spin2, &SpinButton::down, this,
            [stepBasis, &sel] { stepBasis(stepDown(number(sel.basis), BasisCount)); });
    connect(m_spin3, &SpinButton::up, this, [this] { stepGrouping(true); });
    connect(m_spin3, &SpinButton::down, this, [this] { stepGrouping(false); });
    connect(m_points, &QCheckBox::toggled, this, &SelectionWindow::choosePoints);
    connect(m_continue, &QPushButton::clicked, this, &SelectionWindow::runSelected);
    connect(m_exit, &QPushButton::clicked, this, &SelectionWindow::exitToMain);
    connect(m_redraw, &QPushButton::clicked, this, &SelectionWindow::redrawFlights);
    onEscape(this, [this] { exitToMain(); });

    // Load: the choice made last in this league (this run's, else the one kept from the run
    // before), shown for display; Standard, Gross, Individual the first time.
    m_tips->startIfOn();
    m_display->setChecked(true);
    // The schedule's night for today names its format, which wins over the choice kept.
    const std::optional<ScheduleNight> night =
        nightFor(readSchedule(m_ctx.session).schedule, m_ctx.session.today());
    // Only a selection still equal to the default is replaced, so a choice made earlier in this
    // run stays. The night's format is tried first; the kept choice is read only when the schedule
    // offers none.
    if (sel == Selection{} && night && !night->formats.empty())
        sel = night->formats.front();
    else if (sel == Selection{} && m_ctx.desktop)
        if (const std::optional<Selection> kept =
                selectionFromText(m_ctx.desktop->value(leagueFolderOf(m_ctx.session.folder()), kSelectionKey)
                                      .toString()
                                      .toStdString()))
            sel = *kept;
    {
        // The box is brought in line with the selection here. With its signals blocked,
        // choosePoints does not run and write the selection back.
        const QSignalBlocker quiet(m_points);
        m_points->setChecked(sel.grouping == Grouping::SeasonPoints);
    }
    // Season points are a variant of multiple rounds, so the box can be used with those two
    // groupings alone.
    m_points->setEnabled(sel.grouping == Grouping::MultipleRounds || sel.grouping == Grouping::SeasonPoints);
    showFormat(sel.format);
    showBasis(sel.basis);
    showGrouping();
    // The size is taken after the captions are set, and centring comes after it because it needs
    // the final size.
    setFixedSize(sizeHint());
    CenterForm(this);
}

void SelectionWindow::showFormat(Format format) {
    m_pan1->setText(QString::fromStdString(competitionName(format)));
    // The grouping panel reads what Continue runs for the new format (Best Ball is always by
    // group, whatever the group method holds).
    showGrouping();
}

void SelectionWindow::showBasis(Basis basis) {
    m_pan2->setText(QString::fromStdString(sortMethodName(basis)));
}

void SelectionWindow::showGrouping() {
    m_pan3->setText(QString::fromStdString(groupingShown(m_ctx.session.selection)));
}

// Season Points is reached by the box, not by the arrows. Stepping away from it counts as stepping
// from Multiple Rounds, and the box is cleared in either direction.
void SelectionWindow::stepGrouping(bool up) {
    Selection& sel = m_ctx.session.selection;
    const Grouping from = sel.grouping == Grouping::SeasonPoints ? Grouping::MultipleRounds : sel.grouping;
    constexpr int stepped = static_cast<int>(std::size(SteppedGroupings));
    // Places are counted from 1, as for the format and basis steps, and turned back into an index
    // afterwards: place 4 reads SteppedGroupings[3].
    int at = 1;  // 1-based place of `from` in the selector's order (a value outside it: the first)
    for (int i = 0; i < stepped; ++i)
        if (SteppedGroupings[i] == from) at = i + 1;
    const int next = up ? stepUp(at, stepped) : stepDown(at, stepped);
    sel.grouping = SteppedGroupings[next - 1];
    {
        // The grouping has already been set above; blocking the signal keeps choosePoints out of a
        // change that the user did not make on the box.
        const QSignalBlocker quiet(m_points);
        m_points->setChecked(false);
    }
    m_points->setEnabled(sel.grouping == Grouping::MultipleRounds);
    showGrouping();
}

// Switches between Multiple Rounds and Season Points. Under another grouping a toggle is ignored,
// so it cannot overwrite that grouping.
void SelectionWindow::choosePoints(bool ticked) {
    Selection& sel = m_ctx.session.selection;
    if (sel.grouping != Grouping::MultipleRounds && sel.grouping != Grouping::SeasonPoints) return;
    sel.grouping = ticked ? Grouping::SeasonPoints : Grouping::MultipleRounds;
    showGrouping();
}

// Draws tonight's flights anew after a confirmation. Without an open competition file or without
// players it stops before asking, and a refusal leaves the flights as they are.
void SelectionWindow::redrawFlights() {
    Session& s = m_ctx.session;
    if (s.CompetitionPath.empty() || s.countPlayers() == 0) {
        m_ctx.prompter.tell(
            QStringLiteral("There are no players to draw into flights: open a competition file "
                           "with players in play first."),
            QStringLiteral("Attention"));
        return;
    }
    if (!m_ctx.prompter.cautiousQuestion(QStringLiteral(
            "Draw tonight's flights again from the players' handicap indexes as they are now? Players may "
            "move "
            "to another flight, and every result shown tonight will be ranked in the new flights.")))
        return;
    // errno is cleared so that a value found after the call does not stem from something earlier.
    errno = 0;
    const NightFlights night = fixNightFlights(s, readLeagueTexts(s).options, true);
    if (night.stored) {
        m_ctx.prompter.inform(
            QStringLiteral("Tonight's players are drawn again into %1 flights.").arg(night.flights));
        return;
    }
    // A read-only session gives its own reason. Otherwise the system's error is named, and an
    // errno still at 0 is reported as EIO, since the text for 0 would speak of success.
    const std::string why = s.readOnly() ? s.readOnlyReason()
                                         : s.CompetitionPath + ".flights could not be written (" +
                                               std::strerror(errno == 0 ? EIO : errno) + ").";
    m_ctx.prompter.tell(fromCp1252("The flights were not drawn again: " + why +
                                   " Tonight's results keep the flights drawn before."),
                        QStringLiteral("Attention"));
}

void SelectionWindow::SetTip(int n) {
    m_tips->SetTip(n);
}

void SelectionWindow::exitToMain() {
    m_tips->stop();
    // The main window is shown before this one closes, so the user is not left without a window in
    // between.
    if (m_ctx.main) m_ctx.main->showMain();
    close();
}

// Returns the results window already open, or makes one and hands it to the window registry. The
// created flag tells runSelected whether the window is its own to close again if no grid is shown.
ResultsWindow* SelectionWindow::resultsWindow(bool& created) {
    created = false;
    if (auto* open = m_ctx.windows.findAs<ResultsWindow>(win::disp)) return open;
    auto* w = new ResultsWindow(m_ctx);
    m_ctx.windows.adopt(w);
    created = true;
    return w;
}

// Runs the current selection. Printing and displaying share the checks and the EngineRun, then
// part: printing gets a start function, displaying gets a grid and a callback that brings the
// window up.
void SelectionWindow::runSelected() {
    Session& s = m_ctx.session;
    // The next opening, in this run or the next, starts from this choice.
    if (m_ctx.desktop)
        m_ctx.desktop->setValue(leagueFolderOf(s.folder()), kSelectionKey,
                                QString::fromStdString(selectionText(s.selection)));
    const bool print = m_print->isChecked();
    // A past night is ranked on the settings it was played with.
    const SettingsRecord& settings = m_night ? m_night->header.settings : s.settings;
    if (const std::string why = whyResultCannotRun(s.selection, settings); !why.empty()) {
        m_ctx.prompter.tell(QString::fromStdString(why), QStringLiteral("Attention"));
        return;
    }
    const EngineId id = engineFor(s.selection);
    const Engine& engine = engineOf(id);
    EngineRun run{.session = s,
                  .selection = s.selection,
                  .output = print ? Output::Print : Output::Display,
                  .beep = [this] { m_ctx.prompter.beep(); }};
    if (m_night) {
        // This is a plain pointer into the snapshot held by m_nightLeague, which must stay
        // unchanged until the run is over. showNight fills it together with m_night, so testing
        // m_night is enough.
        run.night = m_nightLeague.get();
        run.nightHeading = headingOfNight(m_night->header, reportHeadingOf(s).banner);
    }
    RunReport report;
    if (print) {
        // The callback holds run and report by reference, so it has to be called before this
        // method returns. The engine runs inside it because it needs the start function handed
        // over there. The three panel captions, with surplus blanks removed, name the printed
        // file.
        printWhenReady(
            m_ctx, this,
            [&](const StartPrint& startprint) {
                run.startprint = startprint;
                report = runEngine(engine, run);
            },
            printedFile(
                m_ctx.session,
                QStringLiteral("%1 %2 %3").arg(m_pan1->text(), m_pan2->text(), m_pan3->text()).simplified()));
        tellFiguresNotStored(report);
        return;
    }

    BusyCursor busy;
    bool createdGrid = false;
    bool gridShown = false;
    ResultsWindow* results = resultsWindow(createdGrid);
    run.grid = &results->grid();
    // The engine calls this when it wants the grid on screen. gridShown records that it did, which
    // decides below what happens to the window.
    run.showGrid = [&](const std::string&) {
        gridShown = true;
        results->setShownSelection(run.selection);
        results->refresh();
        results->show();
        results->raise();
        results->activateWindow();
    };
    runShowingErrors(m_ctx.prompter, [&] { report = runEngine(engine, run); });
    // A grid that was shown is refreshed again with what the run wrote after showing it, and so is
    // a window that was open before. A window made for this run whose grid was not shown is
    // closed, so no empty one stays behind.
    if (gridShown || !createdGrid) results->refresh();
    if (createdGrid && !gridShown) results->close();
    tellFiguresNotStored(report);
}

// Sets the night that later runs read, or returns to the open file when given null. It runs no
// engine itself: results already on screen stay until the next Continue.
void SelectionWindow::showNight(std::shared_ptr<const PastNight> night) {
    m_night = std::move(night);
    // The old snapshot goes first, so that it cannot outlast its night when the new one is null.
    m_nightLeague.reset();
    QString title = QStringLiteral("Select Tournament Sort ");
    if (m_night) {
        const NightHeader& h = m_night->header;
        // The night's course as it was, the other settings as the league holds them now.
        LeagueSnapshot league =
            snapshotOfNight(*m_night, m_ctx.session.coursesFile.isOpen() ? m_ctx.session.coursesFile.records()
                                                                         : std::vector<CourseRecord>{});
        // The league's choices for its formats (points tables, flights, allowances) as now.
        league.options = readLeagueTexts(m_ctx.session).options;
        m_nightLeague = std::make_shared<const LeagueSnapshot>(std::move(league));
        const QString which =
            QStringLiteral("%1 %2").arg(fromCp1252(h.competition), QString::fromStdString(h.date.mmddyyyy()));
        m_nightLabel->setText(QStringLiteral("Past night: %1, %2 cards (read only)").arg(which).arg(h.cards));
        title = QStringLiteral("Select Tournament Sort - %1").arg(which);
    }
    m_nightLabel->setVisible(static_cast<bool>(m_night));
    m_today->setVisible(static_cast<bool>(m_night));
    setWindowTitle(title);
    // Showing or hiding the night row changes the height the layout needs. The window has a fixed
    // size, so it must be set again here.
    setFixedSize(sizeHint());
}

// Tells the user after a run when figures were not stored. The two messages differ in what the
// result is worth: with OnlyRead it is complete, with LeftOut players are missing from it.
void SelectionWindow::tellFiguresNotStored(const RunReport& report) {
    switch (report.figures) {
        case FiguresNotStored::No:
            return;
        case FiguresNotStored::OnlyRead:
            // Nobody was left out: the run worked on the records as read and stored nothing.
            m_ctx.prompter.tell(
                fromCp1252("Every player is in this result, but its figures are not stored in " +
                           m_ctx.session.CompetitionPath + ": " + report.whyOnlyRead),
                QStringLiteral("Attention"));
            return;
        case FiguresNotStored::LeftOut:
            break;
    }
    m_ctx.prompter.tell(QStringLiteral("The figures of some players could not be stored in the competition "
                                       "file (is the disk full or read-only?): those players are left out "
                                       "of this result."),
                        QStringLiteral("Attention"));
}

}  // namespace parvane
