#include "competition/competition_file_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <filesystem>

#include "competition/competition_files.h"
#include "competition/file_name.h"
#include "competition/flights_sidecar.h"
#include "competition/read_only_notice.h"
#include "competition/substitutes.h"
#include "competition/underneath_notice.h"
#include "courses/course_rules.h"
#include "handicap/whs_sidecar.h"
#include "storage/file_ops.h"
#include "storage/session.h"
#include "ui/activation_watch.h"
#include "ui/busy_cursor.h"
#include "ui/escape_key.h"
#include "ui/filtered_line_edit.h"
#include "ui/focus_out.h"
#include "ui/form_look.h"
#include "ui/keyboard_pick.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/reading_order.h"
#include "ui/tip_bar.h"
#include "ui/trash.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

// The keys are the numbers that attachTips gives to the widgets, so the two must change together.
QMap<int, QString> fileTips() {
    return {
        {1, " Click on competition filename to select"},
        {2, " Attach a course setting to the selected file"},
        {3, " Deletes file. Use with caution!"},
        {5, " Enter a new filename. Maximum 8 letters. Extension not required  "},
        {6, " Displays selected filename"},
        {7, " Return to main screen"},
    };
}

}  // namespace

CompetitionFileWindow::CompetitionFileWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setUpWindow(this, win::tfil, QStringLiteral("Select Competition File"),
                {.border = Border::Sizable, .grey = true});
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 4);
    auto* body = new QHBoxLayout;
    root->addLayout(body);

    auto* left = new QVBoxLayout;
    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setFont(fixed);
    m_files->setMinimumSize(200, 220);
    connect(m_files, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clickFile(item->text()); });
    onKeyboardPick(m_files, [this](QListWidgetItem* item) { clickFile(item->text()); });
    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("Panel3D1"));
    m_chosen->setFont(fixed);
    m_chosen->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_chosen->setMinimumHeight(24);
    m_chosen->setTextFormat(Qt::PlainText);
    left->addWidget(m_files, 1);
    left->addWidget(m_chosen);
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* frameNew = new QGroupBox(QStringLiteral("Add New Competition File"), this);
    frameNew->setObjectName(QStringLiteral("Frame3D2"));
    auto* newLayout = new QVBoxLayout(frameNew);
    auto* label2 = new QLabel(QStringLiteral("New Filename"), frameNew);
    label2->setObjectName(QStringLiteral("Label2"));
    m_name = new FilteredLineEdit(KeyMode::UpperCase, m_ctx.prompter, frameNew);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setMinimumWidth(180);
    onBoxLeft(m_name, [this] { leaveNameBox(); });
    // The box takes only what the file name keeps, and shows the file it will create.
    m_name->setAccepts([](const QString& text) {
        const std::string typed = toCp1252(text);
        return fromCp1252(typed) == text && keepsEveryCharacter(typed);
    });
    m_willCreate = new QLabel(frameNew);
    m_willCreate->setObjectName(QStringLiteral("Label3"));
    m_willCreate->setTextFormat(Qt::PlainText);
    connect(m_name, &QLineEdit::textChanged, this, &CompetitionFileWindow::showFileToCreate);
    newLayout->addWidget(label2);
    newLayout->addWidget(m_name);
    newLayout->addWidget(m_willCreate);
    right->addWidget(frameNew);

    auto* frameCourse = new QGroupBox(QStringLiteral("Select Course Setting"), this);
    frameCourse->setObjectName(QStringLiteral("Frame3D1"));
    auto* courseLayout = new QVBoxLayout(frameCourse);
    m_courses = new QComboBox(frameCourse);
    m_courses->setObjectName(QStringLiteral("Combo1"));
    m_courses->setFont(fixed);
    m_courses->setMinimumContentsLength(26);
    m_courses->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_courses, &QComboBox::activated, this, &CompetitionFileWindow::selectCourse);
    m_newSetting = new QPushButton(QStringLiteral("&New Setting"), frameCourse);
    m_newSetting->setObjectName(QStringLiteral("cmd4"));
    m_newSetting->hide();
    courseLayout->addWidget(m_courses);
    courseLayout->addWidget(m_newSetting);
    right->addWidget(frameCourse);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    m_delete = new QPushButton(QStringLiteral("&Delete File"), this);
    m_delete->setObjectName(QStringLiteral("Cmd2"));
    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_continue->setObjectName(QStringLiteral("Cmd3"));
    m_continue->setDefault(true);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_continue);
    right->addLayout(buttons);
    connect(m_delete, &QPushButton::clicked, this, &CompetitionFileWindow::DeleteFile);
    connect(m_continue, &QPushButton::clicked, this, &CompetitionFileWindow::Continue);
    body->addLayout(right);

    m_tips = new TipBar(
        QStringLiteral("Panel3D3"), fileTips(),
        [this] { return m_ctx.session.settings.ShowHelpTips.is('Y'); }, this);
    root->addWidget(m_tips);
    attachTips();
    onEscape(this, [this] { close(); });
    new ActivationWatch(this, m_ctx.windows, [this] { activate(); });
    // Another window's change (a restore, a deletion) may add or take files: the list follows,
    // keeping the name typed and the file chosen.
    connect(m_ctx.league.get(), &LeagueEvents::leagueChanged, this, [this](QObject* from) {
        if (from == this) return;
        const QString current = m_files->currentItem() ? m_files->currentItem()->text() : QString();
        const QSignalBlocker quiet(m_files);
        refreshFiles();
        const QList<QListWidgetItem*> same = m_files->findItems(current, Qt::MatchExactly);
        if (!current.isEmpty() && !same.isEmpty()) m_files->setCurrentItem(same.first());
    });

    adjustSize();
    setMinimumSize(sizeHint().expandedTo(QSize(520, 300)));  // the file list grows with the window
    CenterForm(this);
    setHourglass();
    m_tips->startIfOn();
    refreshFiles();
    m_files->setFocus();
    setNormalPointer();
}

// The two frames have no members and are found by object name. Renaming one in the constructor
// without changing it here would make findChild return null, and the widgets must exist before
// this runs.
void CompetitionFileWindow::attachTips() {
    m_tips->clearOverBackground(this);
    m_tips->attach(m_files, 1);
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Frame3D1")), 2);
    m_tips->attach(m_delete, 3);
    m_tips->attach(findChild<QWidget*>(QStringLiteral("Frame3D2")), 5);
    m_tips->attach(m_chosen, 6);
    m_tips->attach(m_continue, 7);
}

// Runs for every way of closing, so the tips are stopped and an open course window goes along with
// this one.
void CompetitionFileWindow::closeEvent(QCloseEvent* event) {
    m_tips->stop();
    if (QWidget* courses = m_ctx.windows.find(win::tcrs)) courses->close();
    QWidget::closeEvent(event);
}

void CompetitionFileWindow::activate() {
    m_courses->clear();
    QStringList lines;
    for (const std::string& line : courseSettingLines(m_ctx.session)) lines << fromCp1252(line);
    sortForReading(lines);
    m_courses->addItems(lines);
    if (m_courses->count() > 0) {
        m_courses->setCurrentIndex(0);
        selectCourse(0);
    }
}

void CompetitionFileWindow::refreshFiles() {
    m_files->clear();
    QStringList names;
    for (const std::string& name : listCompetitionFiles(m_ctx.session.folder())) names << fromCp1252(name);
    sortForReading(names);
    m_files->addItems(names);
}

void CompetitionFileWindow::selectCourse(int index) {
    Session& s = m_ctx.session;
    const int n = Session::recordNumberOfLine(toCp1252(m_courses->itemText(index)));
    s.CurrentCourseNumber = static_cast<std::int16_t>(n);
}

void CompetitionFileWindow::clickFile(const QString& name) {
    Session& s = m_ctx.session;
    s.CompetitionPath = trimSpaces(toCp1252(name));
    m_chosen->setText(fromCp1252(s.CompetitionPath));
    // Opening creates a missing file; a name that is not there (any more) is skipped.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.resolve(s.CompetitionPath), ec) ||
        !s.openCompetition(s.CompetitionPath))
        s.competitionFile.close();
    s.countPlayers();
    if (!s.competitionFile.isOpen()) return;
    // The file's own setting, even for a file without players yet.
    const FileCourse own = courseOfFile(s.competitionFile.path());
    if (own.source == FileCourse::None) return;
    s.CurrentCourseNumber = static_cast<std::int16_t>(own.number);
    const int line = courseLine(own.number);
    if (line >= 0) {
        m_courses->setCurrentIndex(line);
        selectCourse(line);
    }
}

int CompetitionFileWindow::courseLine(int number) const {
    if (number < 1) return -1;
    for (int i = 0; i < m_courses->count(); ++i)
        if (Session::recordNumberOfLine(toCp1252(m_courses->itemText(i))) == number) return i;
    return -1;
}

bool CompetitionFileWindow::confirmMove(const std::string& file, int course) {
    Session& s = m_ctx.session;
    const FileCourse own = courseOfFile(s.resolve(file));
    const int line = courseLine(own.number);
    // A file tied to no setting that is listed (none yet, or one deleted) simply takes this one.
    if (own.source == FileCourse::None || line < 0 || own.number == course) return true;
    auto courseName = [this](int index) { return m_courses->itemText(index).left(25).trimmed(); };
    const int players = s.countPlayers();
    const QString who = players == 0   ? QString()
                        : players == 1 ? QStringLiteral(" and its player")
                                       : QStringLiteral(" and its %1 players").arg(players);
    const QString question =
        QStringLiteral("%1 is played on %2. Move %1%3 to %4?")
            .arg(fromCp1252(file), courseName(line), who, courseName(m_courses->currentIndex()));
    // Enter answers No: moving rewrites every player's course, so it is never a reflex.
    if (m_ctx.prompter.cautiousQuestion(question)) return true;
    // Kept where it was: the list shows its own setting again, ready for Continue.
    m_courses->setCurrentIndex(line);
    selectCourse(line);
    return false;
}

// An empty label is what sends Continue down the path that creates a file. CompetitionPath itself
// is not changed here.
void CompetitionFileWindow::leaveNameBox() {
    m_chosen->clear();
    m_ctx.session.competitionFile.close();
}

void CompetitionFileWindow::showFileToCreate() {
    const std::string typed = upperCp1252(trimSpaces(toCp1252(m_name->text())));
    m_willCreate->setText(
        isPresentName(typed) ? QStringLiteral("Creates ") + fromCp1252(completeFileName(typed)) : QString());
}

void CompetitionFileWindow::tellFailure(const std::string& message) {
    m_ctx.prompter.tell(QString::fromStdString(message), QString(), Icon::Exclamation);
}

void CompetitionFileWindow::DeleteFile() {
    Session& s = m_ctx.session;
    if (s.CompetitionPath.empty()) return;
    // Refused before the question and before the file would go to the trash.
    if (refuseWhenReadOnly(m_ctx, "Deleting " + s.CompetitionPath)) return;
    const QString name = fromCp1252(s.CompetitionPath);
    const std::filesystem::path path = s.resolve(s.CompetitionPath);
    std::error_code ec;
    const bool there = isPlainName(s.CompetitionPath) && std::filesystem::is_regular_file(path, ec);
    // The question names the file and what it holds, and Enter answers No: a reflex Enter
    // must not delete the league's own file.
    QString what = QStringLiteral("Delete %1?").arg(name);
    if (there) {
        const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
        const auto players = static_cast<long long>(ec ? 0 : bytes / PlayerRecord::Length);
        if (!ec)
            what = players == 0   ? QStringLiteral("Delete %1? It holds no players.").arg(name)
                   : players == 1 ? QStringLiteral("Delete %1 and its 1 player?").arg(name)
                                  : QStringLiteral("Delete %1 and its %2 players?").arg(name).arg(players);
    }
    if (m_ctx.prompter.ask(what, QStringLiteral("Attention!"), Buttons::YesNo, Icon::Critical,
                           DefaultButton::Negative) != Answer::Yes)
        return;
    if (there) {
        const bool wasOpen = s.competitionFile.isOpen();
        s.competitionFile.close();
        // The sidecars go with it as one set, so a file got back from the trash keeps its
        // course and its players' index history; left behind they would tie a new file of the
        // same name to this file's setting and give its players this one's low indexes.
        std::vector<std::filesystem::path> set{path};
        for (const std::filesystem::path& sidecar :
             {courseSidecarOf(path), whsSidecarOf(path), flightsSidecarOf(path), substitutesSidecarOf(path)})
            if (std::filesystem::exists(std::filesystem::symlink_status(sidecar, ec))) set.push_back(sidecar);
        std::filesystem::path failed;
        std::vector<std::filesystem::path> stranded;
        if (moveSetToTrash(trashOf(m_ctx), set, failed, stranded)) {
            s.CompetitionPath.clear();
            fileDeleted();
            return;
        }
        if (!stranded.empty()) {
            // Moved, and not got back: the set is split between the trash and the folder.
            QString names;
            for (const std::filesystem::path& p : stranded)
                names += (names.isEmpty() ? QString() : QStringLiteral(", ")) +
                         QString::fromStdString(p.filename().string());
            m_ctx.prompter.tell(
                QStringLiteral("%1 could not be moved to the trash, and %2 could not be brought "
                               "back from it. Get %2 back from the trash into the league folder, "
                               "or move %1 to the trash by hand.")
                    .arg(QString::fromStdString(failed.filename().string()), names),
                QString(), Icon::Exclamation);
            refreshFiles();
            return;
        }
        // A file that cannot be opened again stays closed: the question below deletes it or
        // keeps it all the same, and no command reads players from a closed channel.
        if (wasOpen) static_cast<void>(s.openCompetition(s.CompetitionPath));
        // No trash here (or it refused the file): the file would be gone for good.
        if (m_ctx.prompter.ask(name + QStringLiteral(" Cannot Be Moved to the Trash. Delete It for Good?"),
                               QStringLiteral("Attention!"), Buttons::YesNo, Icon::Critical,
                               DefaultButton::Negative) != Answer::Yes)
            return;
    }
    if (FileFailure f = deleteCompetitionFile(s)) {
        tellFailure(failureMessage(f));
        return;
    }
    fileDeleted();
}

void CompetitionFileWindow::fileDeleted() {
    // Nothing is chosen after a deletion, so a second Delete has nothing to offer.
    m_chosen->clear();
    refreshFiles();
    m_files->setCurrentItem(nullptr);
    m_files->clearSelection();
    m_ctx.leagueChanged(this);
}

void CompetitionFileWindow::exitAnyway(const QString& question) {
    if (m_ctx.prompter.question(question)) close();
}

void CompetitionFileWindow::Continue() {
    // With the name box still focused (Alt+C), it counts as left first.
    if (m_name->hasFocus()) leaveNameBox();
    Session& s = m_ctx.session;
    const std::string typed = toCp1252(m_name->text());
    const std::string chosen = trimSpaces(toCp1252(m_chosen->text()));
    if (!isPresentName(typed) && !isPresentName(chosen)) {
        exitAnyway(QStringLiteral("No File Selected. Exit Anyway?"));
        return;
    }
    if (m_courses->currentIndex() < 0) {
        exitAnyway(QStringLiteral("No Course Setting. Exit Anyway?"));
        return;
    }
    const int course = Session::recordNumberOfLine(toCp1252(m_courses->currentText()));

    if (!chosen.empty()) {
        if (!hasRecEnding(chosen)) {
            m_ctx.prompter.beep();
            return;
        }
        // Attaching reopens the file by its name. The channel still holds the file as it was
        // clicked; one deleted, replaced or cut short since then is followed first, so
        // nothing it held is lost, and the user attaches again to the file as it is now.
        if (s.competitionFile.isOpen() &&
            tellCompetitionUnderneath(s, m_ctx.prompter).what != Underneath::Unchanged) {
            refreshFiles();
            return;
        }
        if (!confirmMove(chosen, course)) return;
        BusyCursor busy;
        FileFailure f = attachCourse(s, chosen, course);
        if (f.kind == FileFailure::ReadOnly && s.competitionFile.isOpen()) {
            // Open for viewing with the setting it has: the main window works on it as it is.
            setNormalPointer();
            tellFailure(failureMessage(f));
            const FileCourse own = courseOfFile(s.competitionFile.path());
            s.CurrentCourseNumber =
                static_cast<std::int16_t>(own.source != FileCourse::None ? own.number : 0);
            showMainWithFile();
            return;
        }
        if (f) {
            setNormalPointer();
            // The file keeps the setting it had; the list shows that one again.
            clickFile(m_chosen->text());
            tellFailure(failureMessage(f));
            return;
        }
    } else {
        NewFileResult r = createCompetitionFile(s, typed, course);
        switch (r.step) {
            case NewFileResult::Absent:
                m_ctx.prompter.beep();
                return;
            case NewFileResult::Unsafe:
            case NewFileResult::Failed:
                tellFailure(failureMessage(r.failure));
                return;
            case NewFileResult::InUse:
                m_ctx.prompter.tell(QStringLiteral("Filename In Use"), QString(), Icon::Exclamation);
                m_name->clear();
                m_name->setFocus();
                return;
            case NewFileResult::Created:
                refreshFiles();
                if (r.failure) {
                    tellFailure(failureMessage(r.failure));
                    return;
                }
                break;
        }
    }

    s.CurrentCourseNumber = static_cast<std::int16_t>(course);
    showMainWithFile();
}

void CompetitionFileWindow::showMainWithFile() {
    m_tips->stop();
    MainWindowLink* main = m_ctx.main;
    if (main) main->setLoadedMarker();
    m_ctx.leagueChanged(this);
    close();
    if (main) main->showMain();
}

}  // namespace parvane
