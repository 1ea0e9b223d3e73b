#include "courses/course_settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "competition/read_only_notice.h"
#include "competition/underneath_notice.h"
#include "courses/course_deletion.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "ui/activation_watch.h"
#include "ui/busy_cursor.h"
#include "ui/escape_key.h"
#include "ui/filtered_line_edit.h"
#include "ui/focus_out.h"
#include "ui/form_look.h"
#include "ui/hole_heading.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/reading_order.h"
#include "ui/tip_bar.h"
#include "ui/trash.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

const QString kAttention = QStringLiteral("Attention");

// These numbers tie a widget, through `attachTips`, to its text in `courseTips`. `NoTip` has no
// text there, so a new tip needs both a number here and an entry in that map.
enum Tip {
    NoTip = 0,
    NewName = 1,
    EditSetting = 2,
    ParBox = 3,
    HoleBox = 4,
    RatingRowTip = 5,
    DeleteTip = 6,
    SaveTip = 7
};

QMap<int, QString> courseTips() {
    return {
        {NewName, " Enter a new course or descriptive setting name. (eg.) Identify course and/or tee name"},
        {EditSetting, " Select a course setting for editing or display"},
        {ParBox, "Enter the course hole pars"},
        {HoleBox, "Enter the course handicap holes. Enter 1{TAB} for 1st handicap hole rating"},
        {RatingRowTip, " Enter or edit the ratings "},
        {DeleteTip, " Deletes the selected setting (if previously saved)"},
        {SaveTip, " Saves a new or edited course setting and clears the form"},
    };
}

// Numbers of 0 and below become an empty box, so an unset par or slope does not look like an
// entry.
QString positive(int v) {
    return v > 0 ? QString::number(v) : QString();
}

QString fileList(const std::vector<std::string>& names) {
    QStringList l;
    for (const std::string& n : names) l << fromCp1252(n);
    return l.join(QStringLiteral(", "));
}

// The object name matters beyond styling: `attachTips` looks up several widgets of this window by
// name.
FilteredLineEdit* makeBox(KeyMode mode, Prompter& p, const QString& name, int width, QWidget* parent) {
    auto* b = new FilteredLineEdit(mode, p, parent);
    b->setObjectName(name);
    b->setFixedWidth(width);
    b->setAlignment(Qt::AlignCenter);
    return b;
}

// After a refused write: Courses.fpl changed by another copy of the program is followed
// (nothing this one holds is lost), and the user hears what happened.
// True when the setting numbers may now name other settings.
bool followChangedCourses(Session& s, Prompter& prompter) {
    const Underneath u = tellCoursesUnderneath(s, prompter);
    // Every outcome but these two counts as a possible renumbering. `Save` then drops the loaded
    // number instead of writing to a record that may now hold another course.
    return u.what != Underneath::Unchanged && u.what != Underneath::PutBack;
}

}  // namespace

CourseSettingsWindow::CourseSettingsWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setUpWindow(this, win::tcrs, QStringLiteral("Ratings, Pars & Handicap Holes"), {.grey = true});

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 4);
    root->setSpacing(8);

    auto* top = new QHBoxLayout;
    auto* editLabel = new QLabel(QStringLiteral("Edit Setting"), this);
    editLabel->setObjectName(QStringLiteral("Label1"));
    m_list = new QComboBox(this);
    m_list->setObjectName(QStringLiteral("Combo1"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    m_list->setFont(fixed);
    m_list->setMinimumContentsLength(26);
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_list, &QComboBox::activated, this, &CourseSettingsWindow::loadSetting);
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        if (from != this) followLeague();
    });
    auto* addLabel = new QLabel(QStringLiteral("Add New Setting"), this);
    addLabel->setObjectName(QStringLiteral("Label2"));
    m_name = new FilteredLineEdit(KeyMode::UpperCase, m_ctx.prompter, this);
    m_name->setObjectName(QStringLiteral("Text4"));
    m_name->setMaxLength(25);
    m_name->setMinimumWidth(240);
    // Leaving the name box starts a new setting.
    onBoxLeft(m_name, [this] { addingNewSetting(); });
    auto* editCol = new QVBoxLayout;
    editCol->addWidget(editLabel);
    editCol->addWidget(m_list);
    auto* addCol = new QVBoxLayout;
    addCol->addWidget(addLabel);
    addCol->addWidget(m_name);
    top->addLayout(editCol);
    top->addSpacing(24);
    top->addLayout(addCol);
    top->addStretch(1);
    root->addLayout(top);

    auto* holeFrame = new QFrame(this);
    holeFrame->setObjectName(QStringLiteral("Frame3D1"));
    holeFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buildHoleRows(holeFrame);
    root->addWidget(holeFrame);
    root->addWidget(buildRatingRow());

    auto* buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("&Save"), this);
    m_save->setObjectName(QStringLiteral("cmd5"));
    m_delete = new QPushButton(QStringLiteral("&Delete"), this);
    m_delete->setObjectName(QStringLiteral("cmd3"));
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("cmd4"));
    for (QPushButton* b : {m_save, m_delete, m_exit}) {
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    m_savedNote = makeSavedNote(this);
    buttons->addWidget(m_savedNote);
    buttons->addStretch(1);
    root->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &CourseSettingsWindow::Save);
    connect(m_delete, &QPushButton::clicked, this, &CourseSettingsWindow::Delete);
    connect(m_exit, &QPushButton::clicked, this, &CourseSettingsWindow::Exit);

    m_tips = new TipBar(
        QStringLiteral("Panel3D5"), courseTips(),
        [this] { return m_ctx.session.settings.ShowHelpTips.is('Y'); }, this);
    root->addWidget(m_tips);

    attachTips();
    // Tab runs along each row (pars, then handicap holes, then ratings) as the user types a
    // card, not down the columns in which the boxes were made.
    QWidget* prev = m_list;
    auto chain = [&prev](QWidget* next) {
        QWidget::setTabOrder(prev, next);
        prev = next;
    };
    chain(m_name);
    for (int i = 0; i < 18; ++i) chain(m_pars[i]);
    for (int i = 0; i < 18; ++i) chain(m_holes[i]);
    for (QLineEdit* r : m_ratings) chain(r);
    for (QWidget* b :
         {static_cast<QWidget*>(m_save), static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_exit)})
        chain(b);
    onEscape(this, [this] { escape(); });
    // Key presses in the boxes mark the entries changed.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    new ActivationWatch(this, m_ctx.windows, [this] { activate(); });

    adjustSize();
    setFixedSize(sizeHint());
    CenterForm(this);
    m_tips->startIfOn();
}

void CourseSettingsWindow::buildHoleRows(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(3);

    // The holes start at column 1 because column 0 holds the P and H row labels.
    const HoleColumns cols{1};
    addHoleHeading(
        grid, frame, cols,
        QStringLiteral(" 1    2    3    4    5    6    7    8    9     10  11  12  13  14  15  16  17  18"
                       "    TOT"),
        {QStringLiteral("TOT")});
    grid->addWidget(new QLabel(QStringLiteral("P"), frame), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("H"), frame), 2, 0);

    Prompter& p = m_ctx.prompter;
    for (int i = 0; i < 18; ++i) {
        m_pars[i] = makeBox(KeyMode::Digits, p, QStringLiteral("Text1_%1").arg(i), 34, frame);
        m_pars[i]->setMaxLength(2);
        // `textEdited` reports typing only, not `setText`. Showing a loaded setting therefore does
        // not make the focus run through the boxes.
        connect(m_pars[i], &QLineEdit::textEdited, this, [this, i] { onParEdited(i); });
        onBoxLeft(m_pars[i], [this] { takePars(); });
        grid->addWidget(m_pars[i], 1, cols.column(i));

        m_holes[i] = makeBox(KeyMode::Digits, p, QStringLiteral("Text2_%1").arg(i), 34, frame);
        m_holes[i]->setMaxLength(2);
        connect(m_holes[i], &QLineEdit::textEdited, this, [this, i] { onHoleEdited(i); });
        onBoxLeft(m_holes[i], [this, i] { takeHole(i); });
        grid->addWidget(m_holes[i], 2, cols.column(i));
    }
    // The total par is shown, never typed.
    m_pars[18] = makeBox(KeyMode::Digits, p, QStringLiteral("Text1_18"), 46, frame);
    m_pars[18]->setReadOnly(true);
    m_pars[18]->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_pars[18], 1, cols.after());
}

QWidget* CourseSettingsWindow::buildRatingRow() {
    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("Frame3D2"));
    row->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(8, 4, 8, 4);
    const char* captions[] = {"Rating/Slope    Front", "Back", "Total"};
    for (int k = 0; k < 3; ++k) {
        auto* l = new QLabel(QString::fromLatin1(captions[k]), row);
        l->setObjectName(QStringLiteral("Label3_%1").arg(k));
        h->addSpacing(k == 0 ? 0 : 16);
        h->addWidget(l);
        for (int j = 0; j < 2; ++j) {
            // Box numbers run front rating 0, front slope 1, back rating 2, back slope 3, total
            // rating 4, total slope 5. `takeRatingRow` and `showEntries` rely on this order; k = 1
            // with j = 1 gives 3, the back slope.
            const int i = 2 * k + j;
            // Even boxes hold ratings (decimals, a sign), odd boxes slopes (whole numbers).
            m_ratings[i] = makeBox(j == 0 ? KeyMode::Decimal : KeyMode::Digits, m_ctx.prompter,
                                   QStringLiteral("Text3_%1").arg(i), 54, row);
            m_ratings[i]->setMaxLength(j == 0 ? 6 : 4);
            onBoxLeft(m_ratings[i], [this] { takeRatings(); });
            h->addWidget(m_ratings[i]);
        }
    }
    h->addStretch(1);
    return row;
}

// Widgets without a member variable are found by object name, so renaming one where it is built
// means renaming it here as well.
void CourseSettingsWindow::attachTips() {
    m_tips->clearOverBackground(this);
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Frame3D1")), NoTip);
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Panel3D4_0")), NoTip);
    m_tips->attach(m_name, NewName);
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Label2")), NewName);
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Label1")), EditSetting);
    for (QLineEdit* b : m_pars) m_tips->attach(b, ParBox);
    for (QLineEdit* b : m_holes) m_tips->attach(b, HoleBox);
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Frame3D2")), RatingRowTip);
    for (int k = 0; k < 3; ++k)
        m_tips->attach(findChild<QWidget*>(QStringLiteral("Label3_%1").arg(k)), RatingRowTip);
    for (QLineEdit* b : m_ratings) m_tips->attach(b, RatingRowTip);
    m_tips->attach(m_delete, DeleteTip);
    m_tips->attach(m_save, SaveTip);
}

void CourseSettingsWindow::closeEvent(QCloseEvent* event) {
    if (!m_leaving && !mayDropTyped()) {
        event->ignore();
        return;
    }
    m_tips->stop();
    QWidget::closeEvent(event);
}

bool CourseSettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Any key press in a par, handicap-hole, rating or slope box marks the entries changed.
        if (watched != m_name && watched != m_list && qobject_cast<FilteredLineEdit*>(watched) &&
            !key->text().isEmpty())
            m_dirty = m_typedSinceSave = true;
    }
    return QWidget::eventFilter(watched, event);
}

void CourseSettingsWindow::fillList() {
    m_list->clear();
    QStringList lines;
    for (const std::string& line : courseSettingLines(m_ctx.session)) lines << fromCp1252(line);
    sortForReading(lines);
    m_list->addItems(lines);
    m_list->setCurrentIndex(-1);
}

void CourseSettingsWindow::followLeague() {
    const int loaded = m_loaded;
    fillList();
    int at = -1;
    for (int i = 0; i < m_list->count() && at < 0; ++i)
        if (Session::recordNumberOfLine(toCp1252(m_list->itemText(i))) == loaded) at = i;
    if (at < 0) return;
    m_list->setCurrentIndex(at);
    // Entries typed and not saved stay as typed; untouched ones show the setting as it is now.
    if (!m_dirty && !m_typedSinceSave) loadSetting(at);
}

void CourseSettingsWindow::emptyBoxes() {
    for (QLineEdit* b : m_pars) b->clear();
    for (QLineEdit* b : m_holes) b->clear();
    for (QLineEdit* b : m_ratings) b->clear();
}

void CourseSettingsWindow::activate() {
    fillList();
    emptyBoxes();
    if (m_list->count() > 0) {
        m_list->setCurrentIndex(0);
        loadSetting(0);
    }
    setNormalPointer();
    m_dirty = m_typedSinceSave = false;
}

void CourseSettingsWindow::loadSetting(int index) {
    const int n = Session::recordNumberOfLine(toCp1252(m_list->itemText(index)));
    if (n <= 0) return;
    m_name->clear();
    emptyBoxes();
    CourseRecord setting = blankCourseRecord();
    m_entries.clear();
    // A setting that cannot be read shows empty; a save then writes only what is typed over it.
    static_cast<void>(m_ctx.session.coursesFile.read(n, setting));
    m_loaded = n;
    takeEntriesOf(setting);
    showEntries();
    m_pars[0]->setFocus();
    m_dirty = m_typedSinceSave = false;
}

// The stored total par is not taken over, because `buildCourseRecord` adds it up again from the
// pars at each save.
void CourseSettingsWindow::takeEntriesOf(const CourseRecord& r) {
    m_entries.pars = r.Pars;
    m_entries.holes = r.HandicapHoles;
    m_entries.ratings = r.Ratings;
    m_entries.slopes = r.Slopes;
}

void CourseSettingsWindow::showEntries() {
    for (int i = 0; i < 18; ++i) {
        m_pars[i]->setText(positive(m_entries.pars[i]));
        m_holes[i]->setText(positive(m_entries.holes[i]));
    }
    for (int k = 0; k < 3; ++k) {
        const float r = m_entries.ratings[k];
        m_ratings[2 * k]->setText(r > 0 ? QString::fromStdString(formatSingle(r)) : QString());
        m_ratings[2 * k + 1]->setText(positive(m_entries.slopes[k]));
    }
    // The total is worked out from the pars shown, as typing them does.
    const int total = m_entries.totalPar();
    m_pars[18]->setText(total > 0 ? QString::number(total) : QString());
}

void CourseSettingsWindow::onParEdited(int i) {
    const double v = boxNumber(m_pars[i]->text());
    if (i < 17) {
        // A typed 4 moves on at once. A 1 stays because it may begin 10 to 19, and 12 then moves
        // on with its second digit. A 0 stays as well.
        if (v > 1 && v < 20) m_pars[i + 1]->setFocus();
    } else if (v > 1) {
        // The last par leads to the first handicap hole, so a whole card can be typed without Tab.
        m_holes[0]->setFocus();
    }
}

void CourseSettingsWindow::onHoleEdited(int i) {
    // A "1" stays: it may begin 10 to 18, and Tab goes on.
    const double v = boxNumber(m_holes[i]->text());
    if (i < 17) {
        if (v > 1 && v < 20) m_holes[i + 1]->setFocus();
    } else if (v > 1) {
        m_ratings[0]->setFocus();
    }
}

void CourseSettingsWindow::takePars() {
    // All 18 boxes are read again, not just the one left, so the total matches the boxes on
    // screen: eighteen pars of 4 give 72.
    for (int i = 0; i < 18; ++i) m_entries.pars[i] = wholeNumberOf(toCp1252(m_pars[i]->text()));
    const int total = m_entries.totalPar();
    if (total > 0) m_pars[18]->setText(QString::number(total));
}

void CourseSettingsWindow::takeHole(int i) {
    m_entries.holes[i] = wholeNumberOf(toCp1252(m_holes[i]->text()));
}

void CourseSettingsWindow::takeRatings() {
    std::array<std::string, 6> boxes;
    for (int i = 0; i < 6; ++i) boxes[i] = toCp1252(m_ratings[i]->text());
    // Both totals come from the nines, so text typed into a total box is replaced. Ratings 35.2
    // and 36.1 give 71.3; slopes 120 and 125 give 122.5, raised by 0.01 and rounded to 123. With
    // only the front slope 120 entered, the total slope is 120.
    RatingRow row = takeRatingRow(boxes);
    m_ratings[4]->setText(fromCp1252(row.totalRating));
    m_ratings[5]->setText(fromCp1252(row.totalSlope));
    m_entries.ratings = row.ratings;
    m_entries.slopes = row.slopes;
}

void CourseSettingsWindow::addingNewSetting() {
    m_list->setCurrentIndex(-1);
    if (!m_entries.hasEarlyPar()) {
        m_dirty = m_typedSinceSave = false;
        return;
    }
    if (m_ctx.prompter.question(QStringLiteral("Adding New Setting. Clear Entries?"))) {
        emptyBoxes();
        m_entries.clear();
        m_dirty = m_typedSinceSave = false;
    } else if (m_savedOnce) {
        Save();
    }
}

void CourseSettingsWindow::Save() {
    // The typed entries stay in the boxes (m_typedSinceSave stays set).
    if (refuseWhenReadOnly(m_ctx, "Saving a course setting")) return;
    m_savedOnce = true;
    Session& s = m_ctx.session;
    const QString name = m_name->text().trimmed();
    // A setting every score, net and handicap can use, or none: what is missing is said, and
    // the typed entries stay for the user to finish.
    if ((m_loaded > 0 || !name.isEmpty()) && !missingEntries(m_entries).empty()) {
        QString list;
        for (const std::string& m : missingEntries(m_entries))
            list += (list.isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromStdString(m);
        m_ctx.prompter.notice(QStringLiteral("Setting Not Saved! It still needs %1.").arg(list));
        return;
    }
    if (name.isEmpty()) {
        if (updateCourseSetting(s, m_loaded, m_entries) == SaveResult::WriteFailed) {
            // Nothing typed is thrown away when the file refuses it.
            m_ctx.prompter.notice(QStringLiteral("Setting Not Saved! Courses.fpl could not be written"));
            // Typed values never go over a setting that only now has the loaded number.
            if (followChangedCourses(s, m_ctx.prompter)) m_loaded = 0;
            fillList();
            return;
        }
        emptyBoxes();
        m_name->clear();
        m_entries.clear();
        m_loaded = 0;
        m_typedSinceSave = false;
        showSaved(m_savedNote);
        m_ctx.leagueChanged(this);
        return;
    }
    switch (appendCourseSetting(s, toCp1252(name), m_entries)) {
        case SaveResult::TooMany:
            m_ctx.prompter.notice(QStringLiteral("Maximum Courses Exceeded"));
            m_ctx.prompter.beep();
            return;
        case SaveResult::WriteFailed:
            m_ctx.prompter.notice(QStringLiteral("Setting Not Saved! Courses.fpl could not be written"));
            // A new setting has no loaded number a changed file could move: the list is simply
            // read again below, and the entries stay for another try.
            static_cast<void>(followChangedCourses(s, m_ctx.prompter));
            fillList();
            return;
        default:
            break;
    }
    // The working values stay as the start of the next new setting, and the boxes show them:
    // "Clear Entries?" then asks about what is on screen, and a later save stores exactly
    // what is shown.
    m_name->clear();
    emptyBoxes();
    showEntries();
    m_loaded = 0;
    m_typedSinceSave = false;
    fillList();
    showSaved(m_savedNote);
    m_ctx.leagueChanged(this);
}

void CourseSettingsWindow::Delete() {
    const int n = Session::recordNumberOfLine(toCp1252(m_list->currentText()));
    if (n == 0) {
        m_ctx.prompter.notice(QStringLiteral("Select a Course"));
        return;
    }
    // Refused before the questions, and before the copy for the trash is made in the folder.
    if (refuseWhenReadOnly(m_ctx, "Deleting a course setting")) return;
    Session& s = m_ctx.session;
    // The question names the setting, and Enter answers Cancel.
    const QString setting = m_list->currentText().left(25).trimmed();
    if (m_ctx.prompter.ask(
            QStringLiteral("Delete Selected Course? %1 will be removed from Courses.fpl.").arg(setting),
            kAttention, Buttons::OkCancel, Icon::Critical, DefaultButton::Negative) != Answer::Ok)
        return;
    // The files left without a setting are named before anything is lost, not after.
    const std::vector<std::string> users = filesUsingCourse(s, n);
    if (!users.empty() &&
        !m_ctx.prompter.cautiousQuestion(
            QStringLiteral("These competition files use the selected setting: %1. Delete it anyway?")
                .arg(fileList(users))))
        return;
    trashCopyOfCourses(setting);
    emptyBoxes();
    // The course file, courses.bak and every renumbered competition file change as one.
    RenumberReport r;
    const CourseDeletion deletion = deleteCourseSetting(s, n, r);
    // Anything but a refusal may have renumbered settings and competition files.
    if (deletion != CourseDeletion::ReadOnly) m_ctx.leagueChanged(this);
    switch (deletion) {
        case CourseDeletion::ReadOnly:
            m_ctx.prompter.notice(fromCp1252(s.refusedCommandMessage("Deleting a course setting")));
            break;
        case CourseDeletion::Unfinished:
            m_ctx.prompter.notice(QStringLiteral(
                "Course Deletion Not Finished! A file could not be renamed, nor the old files put "
                "back. Close the program: the deletion is finished when it starts next."));
            break;
        case CourseDeletion::BackupFailed:
            m_ctx.prompter.notice(
                QStringLiteral("Course Not Deleted! The copy courses.bak could not be made"));
            break;
        case CourseDeletion::NotRenumbered:
            // The deletion would move the files after it to new numbers: one that cannot follow
            // would open on another setting, so nothing is deleted.
            m_ctx.prompter.tell(
                r.failedFile.empty()
                    ? QStringLiteral("Course Not Deleted! The competition files could not be renumbered: %1. "
                                     "Every setting and every file is as it was.")
                          .arg(QString::fromStdString(r.cause))
                    : QStringLiteral(
                          "Course Not Deleted! The competition file %1 could not be renumbered: %2. "
                          "Every setting and every file is as it was; make %1 readable and "
                          "writable, or move it out of the league folder, and delete again.")
                          .arg(fromCp1252(r.failedFile), QString::fromStdString(r.cause)),
                kAttention);
            break;
        case CourseDeletion::WriteFailed:
            m_ctx.prompter.tell(QStringLiteral("Course Not Deleted! Courses.fpl could not be written; "
                                               "every setting is still in it"),
                                kAttention);
            break;
        case CourseDeletion::DeletedNotReopened:
        case CourseDeletion::Deleted: {
            if (deletion == CourseDeletion::DeletedNotReopened)
                m_ctx.prompter.notice(
                    QStringLiteral("Course Deleted, but Courses.fpl Could Not Be Opened Again!"));
            m_loaded = 0;
            // The settings after the deleted one moved down: the competition files followed them.
            if (!r.lostCourse.empty())
                m_ctx.prompter.notice(
                    QStringLiteral("These competition files were tied to the deleted setting "
                                   "and now have no course setting: %1. Select each file "
                                   "again to attach one.")
                        .arg(fileList(r.lostCourse)));
            if (r.notReopened)
                m_ctx.prompter.notice(
                    QStringLiteral("The Competition File Could Not Be Opened Again! "
                                   "Select It Again Before Entering Scores"));
            // Nothing is selected after a deletion, so a second Delete has nothing to take.
            fillList();
            emptyBoxes();
            setNormalPointer();
            m_dirty = false;
            return;
        }
    }
    activate();
}

void CourseSettingsWindow::trashCopyOfCourses(const QString& setting) {
    // A setting is a record inside Courses.fpl, so the file as it was goes to the trash,
    // named for the setting it still holds. Without a trash courses.bak is the old copy.
    Session& s = m_ctx.session;
    const std::filesystem::path courses = s.resolve(Session::CoursesFileName);
    QString name = setting;
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32) c = QLatin1Char('-');
    const QString copy = QString::fromStdString(
        (s.folder() / QStringLiteral("Courses (before deleting %1).fpl").arg(name).toStdString()).string());
    QFile::remove(copy);
    if (QFile::copy(QString::fromStdString(courses.string()), copy) &&
        trashOf(m_ctx).moveToTrash(copy.toStdString()))
        return;
    // Without a trash the copy must not stay in the league folder, where it looks like a file
    // of the league; one that cannot be removed is named, so the user can.
    QFile left(copy);
    if (!left.exists() || left.remove()) return;
    m_ctx.prompter.notice(QStringLiteral("The copy %1 of the course settings could not be moved to the trash "
                                         "nor removed (%2). Remove it from the league folder yourself.")
                              .arg(QFileInfo(copy).fileName(), left.errorString()));
}

void CourseSettingsWindow::Exit() {
    if (!m_savedOnce && m_dirty &&
        m_ctx.prompter.ask(QString(), QStringLiteral("Save Entries?"), Buttons::YesNo, Icon::Question) ==
            Answer::Yes)
        Save();
    m_entries.clear();
    m_savedOnce = false;
    m_tips->stop();
    if (m_ctx.main) m_ctx.main->showMain();
    m_leaving = true;
    close();
}

void CourseSettingsWindow::escape() {
    if (!mayDropTyped()) return;
    if (m_ctx.main) m_ctx.main->showMain();
    m_leaving = true;
    close();
}

bool CourseSettingsWindow::mayDropTyped() {
    if (!m_typedSinceSave) return true;
    // The box being typed in hands its value to the working entries as it is left.
    if (QWidget* typing = focusWidget()) typing->clearFocus();
    switch (m_ctx.prompter.ask(QStringLiteral("Save the entries typed in this setting?"),
                               QStringLiteral("Save Entries?"), Buttons::YesNoCancel, Icon::Question)) {
        case Answer::Yes:
            Save();
            // A save the file refused keeps the window and what was typed.
            return !m_typedSinceSave;
        case Answer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace parvane
