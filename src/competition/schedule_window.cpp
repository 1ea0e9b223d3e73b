/*
 * Shows the league's schedule in a window and lets the user edit, print and export it. m_schedule
 * holds the schedule as last read or written, and the widgets are filled from it. An edit copies
 * m_schedule, alters the copy and hands it to store, which writes the file before the copy takes
 * effect. The form under the table works both ways: showNight fills it from the picked night and
 * typedNight reads it back. When another window changes the league, reload reads everything again.
 */
#include "competition/schedule_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "competition/printed_file.h"
#include "competition/read_only_notice.h"
#include "competition/schedule_export.h"
#include "report/page_check.h"
#include "report/printout.h"
#include "results/engine_dispatch.h"
#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/league_texts.h"
#include "storage/session.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/report_printer.h"
#include "ui/table_export.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

// Besides the window title, this is the caption of most messages and the name given to printedFile
// and printedFileName, so a change here reaches those too.
const QString kTitle = QStringLiteral("Schedule");
const QString kCalendarFilter = QStringLiteral("Calendar (*.ics)");

QDate toQDate(const Date& d) {
    return QDate(d.year, d.month, d.day);
}

Date fromQDate(const QDate& d) {
    return Date{d.year(), d.month(), d.day()};
}

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Goes through the list version with one element, so a format reads the same here as in the table
// and the exports.
QString selectionText(const Selection& s) {
    return text(nightFormatsText({s}));
}

// A format of the night in its list, its numbers kept with it for reading back.
void addFormatItem(QListWidget* list, const Selection& s) {
    // Passing the list to the constructor both adds the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(selectionText(s), list);
    // Format, basis and grouping, in that order, with single spaces: 1, 2 and 3 become "1 2 3".
    // typedNight splits this text and relies on the order; the visible text is not parsed.
    item->setData(Qt::UserRole, QString::fromStdString(std::to_string(number(s.format)) + " " +
                                                       std::to_string(number(s.basis)) + " " +
                                                       std::to_string(number(s.grouping))));
}

// The parent owns the button. The caption is read as UTF-8 so that the ellipsis in some of them
// comes through.
QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the widgets, then connects them, and fills them last through reload. Handlers are live by
// then, so showSchedule has to silence the widgets it sets, or filling them would look like edits.
ScheduleWindow::ScheduleWindow(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setUpWindow(this, win::sked, kTitle, {.border = Border::Sizable});
    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_groups = new QSpinBox(this);
    m_groups->setObjectName(QStringLiteral("Groups"));
    m_groups->setRange(0, kMaxScheduleGroups);
    m_groups->setToolTip(QStringLiteral("The groups the round robin pairs; below 2, none"));
    m_start = new QTimeEdit(this);
    m_start->setObjectName(QStringLiteral("StartTime"));
    m_start->setDisplayFormat(QStringLiteral("HH:mm"));
    auto* groupsLabel = new QLabel(QStringLiteral("&Groups in the round robin"), this);
    groupsLabel->setBuddy(m_groups);
    auto* startLabel = new QLabel(QStringLiteral("&Start time"), this);
    startLabel->setBuddy(m_start);
    top->addWidget(groupsLabel);
    top->addWidget(m_groups);
    top->addSpacing(16);
    top->addWidget(startLabel);
    top->addWidget(m_start);
    top->addStretch();
    root->addLayout(top);

    // The six columns follow the order of the cells built in showSchedule; a column added here
    // needs a cell there.
    m_nights = new QTableWidget(0, 6, this);
    m_nights->setObjectName(QStringLiteral("Nights"));
    m_nights->setHorizontalHeaderLabels({QStringLiteral("Night"), QStringLiteral("Date"),
                                         QStringLiteral("Course"), QStringLiteral("Formats"),
                                         QStringLiteral("Pairings"), QStringLiteral("Notes")});
    m_nights->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_nights->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not typed into; a night is altered in the form below, where its date can be
    // checked against the other nights.
    m_nights->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_nights->verticalHeader()->hide();
    m_nights->horizontalHeader()->setStretchLastSection(true);
    m_nights->setMinimumSize(900, 260);
    root->addWidget(m_nights, 1);

    // The night being typed: Add makes it a night of its own, Change puts it in place of the
    // picked one, Generate makes the season's nights from its date, course and formats.
    auto* edit = new QGroupBox(QStringLiteral("Night"), this);
    auto* form = new QGridLayout(edit);
    m_date = new QDateEdit(edit);
    m_date->setObjectName(QStringLiteral("NightDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setDateRange(QDate(1980, 1, 1), QDate(2099, 12, 31));
    m_course = new QComboBox(edit);
    m_course->setObjectName(QStringLiteral("NightCourse"));
    m_notes = new QLineEdit(edit);
    m_notes->setObjectName(QStringLiteral("NightNotes"));
    m_notes->setMaxLength(static_cast<int>(kMaxNightNotes));
    m_formats = new QListWidget(edit);
    m_formats->setObjectName(QStringLiteral("NightFormats"));
    m_formats->setMaximumHeight(80);
    m_format = new QComboBox(edit);
    m_format->setObjectName(QStringLiteral("FormatBox"));
    // Relies on the enum values running from 1 to FormatCount without a gap. The value is kept as
    // the item's data and cast back when a format is added. The two boxes below work the same way.
    for (int f = 1; f <= FormatCount; ++f)
        m_format->addItem(text(competitionName(static_cast<Format>(f))), f);
    m_basis = new QComboBox(edit);
    m_basis->setObjectName(QStringLiteral("BasisBox"));
    for (int b = 1; b <= BasisCount; ++b) m_basis->addItem(text(sortMethodName(static_cast<Basis>(b))), b);
    m_grouping = new QComboBox(edit);
    m_grouping->setObjectName(QStringLiteral("GroupingBox"));
    for (int g = 1; g <= GroupingCount; ++g)
        m_grouping->addItem(text(groupMethodName(static_cast<Grouping>(g))), g);
    auto* addFormat = button(edit, "AddFormat", "Add &Format");
    auto* removeFormat = button(edit, "RemoveFormat", "&Remove Format");
    // The buddy is what makes the letter marked with & in the caption move the focus to the field.
    auto label = [edit](const char* caption, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(caption), edit);
        l->setBuddy(buddy);
        return l;
    };
    form->addWidget(label("&Date", m_date), 0, 0);
    form->addWidget(m_date, 0, 1);
    form->addWidget(label("Co&urse", m_course), 0, 2);
    form->addWidget(m_course, 0, 3);
    form->addWidget(label("&Notes", m_notes), 1, 0);
    form->addWidget(m_notes, 1, 1, 1, 3);
    form->addWidget(label("For&mats", m_formats), 2, 0);
    // Spans two grid rows, leaving room beside it for the three boxes above and the format buttons
    // below.
    form->addWidget(m_formats, 2, 1, 2, 1);
    auto* pick = new QHBoxLayout;
    pick->addWidget(m_basis);
    pick->addWidget(m_format);
    pick->addWidget(m_grouping);
    form->addLayout(pick, 2, 2, 1, 2);
    auto* formatButtons = new QHBoxLayout;
    formatButtons->addWidget(addFormat);
    formatButtons->addWidget(removeFormat);
    formatButtons->addStretch();
    form->addLayout(formatButtons, 3, 2, 1, 2);
    root->addWidget(edit);

    auto* lower = new QHBoxLayout;
    auto* season = new QGroupBox(QStringLiteral("Season"), this);
    auto* seasonForm = new QGridLayout(season);
    m_weeks = new QSpinBox(season);
    m_weeks->setObjectName(QStringLiteral("Weeks"));
    // The number of weeks is not part of the schedule: it lives in this box and is read when
    // Generate is pressed.
    m_weeks->setRange(1, 52);
    m_weeks->setValue(12);
    m_weeks->setMaximumWidth(80);
    m_skipped = new QListWidget(season);
    m_skipped->setObjectName(QStringLiteral("SkippedDates"));
    m_skipped->setMaximumHeight(60);
    auto* generateButton = button(season, "Generate", "Generate Weekl&y");
    generateButton->setToolTip(
        QStringLiteral("A night every week from the date above, skipped dates left out"));
    auto* skipButton = button(season, "SkipDate", "S&kip/Play Date");
    skipButton->setToolTip(QStringLiteral("Marks the date above as not played, or as played again"));
    // The label is created with the night box as its parent, but adding it to this layout moves it
    // to the season box.
    seasonForm->addWidget(label("&Weeks", m_weeks), 0, 0);
    seasonForm->addWidget(m_weeks, 0, 1);
    seasonForm->addWidget(generateButton, 0, 2);
    seasonForm->addWidget(new QLabel(QStringLiteral("Skipped dates"), season), 1, 0);
    seasonForm->addWidget(m_skipped, 1, 1);
    seasonForm->addWidget(skipButton, 1, 2, Qt::AlignTop);
    lower->addWidget(season, 1);
    root->addLayout(lower);

    auto* buttons = new QHBoxLayout;
    auto* add = button(this, "AddNight", "&Add Night");
    auto* change = button(this, "ChangeNight", "C&hange Night");
    auto* remove = button(this, "DeleteNight", "D&elete Night");
    auto* print = button(this, "Print", "&Print");
    auto* exportButton = button(this, "Export", "E&xport\u2026");
    auto* calendar = button(this, "Calendar", "Ca&lendar\u2026");
    calendar->setToolTip(QStringLiteral("The nights as an iCalendar file, to import into any calendar"));
    auto* exitButton = button(this, "Exit", "&Close");
    for (QPushButton* b : {add, change, remove}) buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {print, exportButton, calendar, exitButton}) buttons->addWidget(b);
    root->addLayout(buttons);

    // Takes the new row and drops the signal's other arguments. The row is -1 when no cell is
    // current, which showNight ignores.
    connect(m_nights, &QTableWidget::currentCellChanged, this, [this](int row) { showNight(row); });
    connect(addFormat, &QPushButton::clicked, this, [this] {
        const Selection s{static_cast<Format>(m_format->currentData().toInt()),
                          static_cast<Basis>(m_basis->currentData().toInt()),
                          static_cast<Grouping>(m_grouping->currentData().toInt())};
        // A format the sort window could not run would only mislead on the night.
        if (const std::string nothing = nothingRunsText(s); !nothing.empty()) {
            m_ctx.prompter.tell(text(nothing), kTitle);
            return;
        }
        // The limit is tested before adding, so the list stops at exactly kMaxNightFormats. This
        // changes the form alone; nothing is stored until a night is added or changed, or the
        // season is generated.
        if (m_formats->count() >= static_cast<int>(kMaxNightFormats)) {
            m_ctx.prompter.tell(QStringLiteral("A night holds at most %1 formats.").arg(kMaxNightFormats),
                                kTitle);
            return;
        }
        addFormatItem(m_formats, s);
    });
    // Deleting an item takes it out of its list; with none picked the pointer is null and the
    // delete does nothing.
    connect(removeFormat, &QPushButton::clicked, this, [this] { delete m_formats->currentItem(); });
    connect(add, &QPushButton::clicked, this, &ScheduleWindow::addNight);
    connect(change, &QPushButton::clicked, this, &ScheduleWindow::changeNight);
    connect(remove, &QPushButton::clicked, this, &ScheduleWindow::deleteNight);
    connect(generateButton, &QPushButton::clicked, this, &ScheduleWindow::generate);
    connect(skipButton, &QPushButton::clicked, this, &ScheduleWindow::toggleSkipped);
    connect(print, &QPushButton::clicked, this, &ScheduleWindow::printSchedule);
    connect(exportButton, &QPushButton::clicked, this, &ScheduleWindow::exportSchedule);
    connect(calendar, &QPushButton::clicked, this, &ScheduleWindow::exportCalendar);
    connect(exitButton, &QPushButton::clicked, this, &ScheduleWindow::leave);
    // The groups and start time are stored as they change, as every other change is.
    connect(m_groups, &QSpinBox::valueChanged, this, [this] {
        // No file is written when the value is the stored one. The change is made on a copy, so if
        // store fails, m_schedule still has the old number and showSchedule puts it back in the
        // box.
        if (m_groups->value() == m_schedule.groups) return;
        Schedule next = m_schedule;
        next.groups = m_groups->value();
        store(next);
    });
    connect(m_start, &QTimeEdit::timeChanged, this, [this] {
        // Minutes from midnight, as the schedule keeps them: 18:30 is 18 * 60 + 30 = 1110.
        const int minutes = m_start->time().hour() * 60 + m_start->time().minute();
        if (minutes == m_schedule.startMinutes) return;
        Schedule next = m_schedule;
        next.startMinutes = minutes;
        store(next);
    });
    // store announces its changes with this window as the sender. Skipping those avoids reading
    // back what was just written and shown.
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        if (from != this) reload();
    });
    onEscape(this, [this] { leave(); });

    // Gives the form a date before anything is picked; reload leaves the date alone.
    m_date->setDate(toQDate(m_ctx.session.today()));
    reload();
    CenterForm(this);
}

// Gathers the league's name and the course names afresh at each call, so an export uses the
// settings as they are at that moment.
ScheduleNames ScheduleWindow::names() const {
    ScheduleNames n;
    n.league = readLeagueTexts(m_ctx.session).name;
    const int count = m_ctx.session.coursesFile.count();
    for (int i = 1; i <= count; ++i) {
        CourseRecord c;
        // A record that cannot be read still takes a place, with an empty name, because courseOf
        // finds a course by position. If record 2 of 3 fails, course 3 must still be at index 2.
        // The names are stored in code page 1252 and ScheduleNames wants UTF-8.
        n.courses.push_back(m_ctx.session.coursesFile.read(i, c) ? cp1252ToUtf8(c.CourseName.trimmed())
                                                                 : std::string());
    }
    return n;
}

void ScheduleWindow::reload() {
    const ScheduleFile f = readSchedule(m_ctx.session);
    // Replaces the schedule in memory with the one on file. Apart from the course box, which is
    // refilled below, a night half typed in the form is left as it is.
    m_schedule = f.schedule;
    // Told once, not again each time another window changes the league.
    const bool wasForeign = m_foreign;
    m_foreign = f.outcome == ScheduleRead::NotOurs;
    if (m_foreign && !wasForeign) tellForeign();
    // Clearing the box loses its selection, so the position is kept and put back afterwards. It is
    // held within the new list: with 4 items left, position 5 becomes 3, and -1 becomes 0, the
    // competition file's course, which is there in any case.
    const int picked = m_course->currentIndex();
    m_course->clear();
    m_course->addItem(QStringLiteral("The competition file's course"), 0);
    const ScheduleNames n = names();
    for (std::size_t i = 0; i < n.courses.size(); ++i)
        m_course->addItem(text(n.courses[i]), static_cast<int>(i + 1));
    m_course->setCurrentIndex(std::max(0, std::min(picked, m_course->count() - 1)));
    showSchedule();
}

void ScheduleWindow::showSchedule() {
    // Without these, setting the groups or the time would run the handlers that store, and
    // restoring the row would run showNight and overwrite what is typed in the form. They last
    // until the function returns.
    const QSignalBlocker quietGroups(m_groups), quietStart(m_start), quietNights(m_nights);
    m_groups->setValue(m_schedule.groups);
    // 1110 gives 18 and 30; QTime takes hours from 0 to 23.
    m_start->setTime(QTime(m_schedule.startMinutes / 60, m_schedule.startMinutes % 60));
    const ScheduleNames n = names();
    const auto pairs = nightPairings(m_schedule);
    // Read before the row count changes, since shrinking the table can move the current row. It is
    // restored by position, not by date, and only if that row still exists.
    const int picked = m_nights->currentRow();
    m_nights->setRowCount(static_cast<int>(m_schedule.nights.size()));
    for (std::size_t i = 0; i < m_schedule.nights.size(); ++i) {
        const ScheduleNight& night = m_schedule.nights[i];
        const bool skipped = m_schedule.isSkipped(night.date);
        const QStringList cells{QString::number(i + 1),
                                text(scheduleDate(night.date)),
                                night.course == 0 ? QString() : text(n.courseOf(night.course)),
                                text(nightFormatsText(night.formats)),
                                skipped ? QStringLiteral("Skipped") : text(pairingsText(pairs[i])),
                                text(night.notes)};
        for (int c = 0; c < cells.size(); ++c) {
            // The table owns the item once it is set, and deletes the one that was in the cell
            // before.
            auto* item = new QTableWidgetItem(cells[c]);
            if (skipped) item->setForeground(Qt::gray);
            m_nights->setItem(static_cast<int>(i), c, item);
        }
    }
    // Has to wait until the cells are filled, as the widths come from their contents.
    m_nights->resizeColumnsToContents();
    if (picked >= 0 && picked < m_nights->rowCount()) m_nights->setCurrentCell(picked, 0);
    // This list is for reading; toggleSkipped goes by the date in the form, not by the line picked
    // here.
    m_skipped->clear();
    for (const Date& d : m_schedule.skipped) m_skipped->addItem(text(scheduleDate(d)));
}

// Copies a night into the form, the reverse of typedNight. Changes made there stay out of the
// schedule until Change Night is pressed.
void ScheduleWindow::showNight(int row) {
    if (row < 0 || row >= static_cast<int>(m_schedule.nights.size())) return;
    const ScheduleNight& n = m_schedule.nights[static_cast<std::size_t>(row)];
    m_date->setDate(toQDate(n.date));
    // Looks for the course number kept as item data, not for the name. A number no longer in the
    // list falls back to item 0, and typedNight would then read course 0.
    const int course = m_course->findData(n.course);
    m_course->setCurrentIndex(course >= 0 ? course : 0);
    m_notes->setText(text(n.notes));
    // The old night's formats must go first, or the two lists would run together.
    m_formats->clear();
    for (const Selection& s : n.formats) addFormatItem(m_formats, s);
}

// Builds a night from the form without checking its date against the schedule; addNight and
// changeNight do that themselves.
ScheduleNight ScheduleWindow::typedNight() const {
    ScheduleNight n;
    n.date = fromQDate(m_date->date());
    n.course = m_course->currentData().toInt();
    n.notes = nightNotesOf(m_notes->text().toStdString());
    for (int i = 0; i < m_formats->count(); ++i) {
        const QStringList f = m_formats->item(i)->data(Qt::UserRole).toString().split(QLatin1Char(' '));
        // An item whose data does not split into three numbers is passed over, so f[0] to f[2]
        // exist below.
        if (f.size() != 3) continue;
        n.formats.push_back({static_cast<Format>(f[0].toInt()), static_cast<Basis>(f[1].toInt()),
                             static_cast<Grouping>(f[2].toInt())});
    }
    return n;
}

// Gives -1 when no night is picked or the row lies beyond the schedule. Callers test for that
// before they use it as an index.
int ScheduleWindow::pickedRow() const {
    const int row = m_nights->currentRow();
    return row >= 0 && row < static_cast<int>(m_schedule.nights.size()) ? row : -1;
}

bool ScheduleWindow::refused() {
    return refuseWhenReadOnly(m_ctx, "Changing the schedule");
}

// Called by reload when such a file is first met, and by store at each attempt to change the
// schedule while it is there.
void ScheduleWindow::tellForeign() {
    m_ctx.prompter.tell(
        QStringLiteral("The file %1 in the league folder is not a schedule this program wrote, "
                       "so no schedule is kept there. Move or rename that file to make one.")
            .arg(QString::fromLatin1(kScheduleFileName)),
        kTitle);
}

// The one way a change reaches the file. It returns true only after the write succeeded; until
// then m_schedule is untouched, so each failure can call showSchedule to put the groups, the time
// and the table back to the stored state.
bool ScheduleWindow::store(const Schedule& next) {
    // Another program's file of that name is the user's: it is never written over.
    if (m_foreign) {
        tellForeign();
        showSchedule();
        return false;
    }
    if (refused()) {
        showSchedule();
        return false;
    }
    if (!writeSchedule(m_ctx.session, next)) {
        m_ctx.prompter.tell(QStringLiteral("The schedule could not be written to %1 (is the disk full or "
                                           "read-only?). It is as it was before this change.")
                                .arg(QString::fromLatin1(kScheduleFileName)),
                            kTitle);
        showSchedule();
        return false;
    }
    // What is kept is the result of tidySchedule, not next as it was passed. Row numbers from
    // before the call should not be carried past it; addNight finds its night again by date.
    m_schedule = tidySchedule(next);
    showSchedule();
    // Comes after m_schedule and the table are up to date, so other windows react to a finished
    // change.
    m_ctx.leagueChanged(this);
    return true;
}

void ScheduleWindow::addNight() {
    const ScheduleNight n = typedNight();
    // A date can hold one night. The calendar depends on this too, as nightUid is made of the date
    // and the league's name, and two nights on one date would share a UID.
    for (const ScheduleNight& e : m_schedule.nights)
        if (sameDay(e.date, n.date)) {
            m_ctx.prompter.tell(
                QStringLiteral("The schedule has a night on %1 already. Pick it and use Change "
                               "Night to change it.")
                    .arg(text(scheduleDate(n.date))),
                kTitle);
            return;
        }
    if (m_schedule.nights.size() >= kMaxScheduleNights) {
        m_ctx.prompter.tell(QStringLiteral("The schedule holds as many nights as it can."), kTitle);
        return;
    }
    Schedule next = m_schedule;
    next.nights.push_back(n);
    // On success the new night is looked up by date and made current. The table's signals are no
    // longer blocked here, so a change of row runs showNight and the form shows the night as
    // stored.
    if (store(next))
        for (std::size_t i = 0; i < m_schedule.nights.size(); ++i)
            if (sameDay(m_schedule.nights[i].date, n.date)) m_nights->setCurrentCell(static_cast<int>(i), 0);
}

// Replaces the picked night as a whole with the one in the form, its date included.
void ScheduleWindow::changeNight() {
    const int row = pickedRow();
    if (row < 0) {
        m_ctx.prompter.tell(QStringLiteral("Pick the night to change in the list first."), kTitle);
        return;
    }
    const ScheduleNight n = typedNight();
    Schedule next = m_schedule;
    // The picked row is left out of the comparison, so a night can keep its own date while its
    // course or notes change.
    for (std::size_t i = 0; i < next.nights.size(); ++i)
        if (static_cast<int>(i) != row && sameDay(next.nights[i].date, n.date)) {
            m_ctx.prompter.tell(QStringLiteral("The schedule has another night on %1. Change that one, or "
                                               "choose another date.")
                                    .arg(text(scheduleDate(n.date))),
                                kTitle);
            return;
        }
    next.nights[static_cast<std::size_t>(row)] = n;
    store(next);
}

void ScheduleWindow::deleteNight() {
    const int row = pickedRow();
    if (row < 0) {
        m_ctx.prompter.tell(QStringLiteral("Pick the night to delete in the list first."), kTitle);
        return;
    }
    const std::string date = scheduleDate(m_schedule.nights[static_cast<std::size_t>(row)].date);
    if (!m_ctx.prompter.cautiousQuestion(
            QStringLiteral("Delete the night of %1 from the schedule?").arg(text(date))))
        return;
    Schedule next = m_schedule;
    // The later nights move up: with night 2 deleted, the former night 3 is numbered 2 in the
    // table and in the exports.
    next.nights.erase(next.nights.begin() + row);
    store(next);
}

void ScheduleWindow::generate() {
    // An empty schedule has nothing to lose, so the question is asked only when there are nights.
    if (!m_schedule.nights.empty() &&
        !m_ctx.prompter.cautiousQuestion(
            QStringLiteral("Make the season's nights again, every week for %1 weeks from %2? "
                           "Nights on other dates are deleted; a night already on one of "
                           "the dates keeps its course, formats and notes.")
                .arg(m_weeks->value())
                .arg(text(scheduleDate(fromQDate(m_date->date()))))))
        return;
    const ScheduleNight n = typedNight();
    // Takes the date, course and formats from the form; the notes typed there are not passed on.
    // The current schedule goes in as well, and the result replaces it through store.
    store(generateWeekly(m_schedule, n.date, m_weeks->value(), n.course, n.formats));
}

void ScheduleWindow::toggleSkipped() {
    const Date d = fromQDate(m_date->date());
    Schedule next = m_schedule;
    // The same button marks and unmarks a date. The comparison is by day, and removal takes out
    // all entries for it. No night needs to exist on the date, so dates can be skipped before the
    // season is generated.
    if (next.isSkipped(d))
        std::erase_if(next.skipped, [&d](const Date& s) { return sameDay(s, d); });
    else
        next.skipped.push_back(d);
    store(next);
}

void ScheduleWindow::printSchedule() {
    // The report is printed from copies, so it stays consistent even if m_schedule is replaced in
    // the meantime.
    const Schedule s = m_schedule;
    const ScheduleNames n = names();
    printReport(
        m_ctx, this,
        [&](Printout& p) {
            // The qualifier is needed: inside the class the plain name finds this member function
            // and hides the free one.
            parvane::printSchedule(s, n, headingLine(reportHeadingOf(m_ctx.session), " SCHEDULE"), p);
        },
        printedFile(m_ctx.session, kTitle));
}

void ScheduleWindow::exportSchedule() {
    const ScheduleNames n = names();
    exportTable(m_ctx, this, m_ctx.session.folder(), printedFileName(m_ctx.session, kTitle),
                scheduleCsv(m_schedule, n), [&] {
                    // The CSV is built before the call, the page only if exportTable runs this
                    // function. The banner is converted because schedulePage expects UTF-8.
                    return htmlPageText(schedulePage(m_schedule, n, cp1252ToUtf8(m_ctx.session.getbanner())));
                });
}

void ScheduleWindow::exportCalendar() {
    QString filter = kCalendarFilter;
    QString path = fileDialogs(m_ctx).chooseFile(
        this, QStringLiteral("Calendar"), QString::fromStdString(m_ctx.session.folder().string()),
        printedFileName(m_ctx.session, kTitle) + QStringLiteral(".ics"), kCalendarFilter, &filter);
    // An empty path means the user cancelled, so there is nothing to report.
    if (path.isEmpty()) return;
    // A name typed without a suffix gets one; a name such as league.2027 counts 2027 as its suffix
    // and stays as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".ics");
    // Must be UTC to deserve its Z, and must keep this shape: sequenceOf looks for the T at index
    // 8 and four digits after it, and returns 0 otherwise.
    const std::string stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
    const std::string ics = scheduleCalendar(m_schedule, names(), stamp);
    const QFileInfo target(path);
    // A path that names a folder skips the write and goes straight to the message. The text is
    // written as bytes, so the CR LF line ends that calendarLine made are kept.
    if (!target.isDir() &&
        // The calendar goes outside the league, written as every export is.
        fileops::realFileOps().writeWholeFile(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                              std::vector<std::uint8_t>(ics.begin(), ics.end())))
        return;
    m_ctx.prompter.tell(
        QStringLiteral("The file %1 could not be written. Check that the folder exists, that the "
                       "disk is not full and that you may write there.\nNothing was exported.")
            .arg(QDir::toNativeSeparators(target.absoluteFilePath())),
        QStringLiteral("Calendar"));
}

// Runs for both the Close button and Escape. The main window may be absent, hence the test before
// it is shown.
void ScheduleWindow::leave() {
    close();
    if (m_ctx.main) m_ctx.main->showMain();
}

}  // namespace parvane
