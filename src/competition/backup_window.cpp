/*
 * Runs one window that both saves the league's files to a folder and restores them from one; the
 * direction is read from the main window into m_mode. The folder comes from a drive option or the
 * typed text, and backupFolder turns it into a path. When restoring, a change of folder rescans it
 * and refills a list of competition files with check boxes. Continue hands the folder to runBackup
 * with callbacks that put failed copies and newer files to the user, then words the returned
 * outcome as a message. The copying itself is all runBackup's work. The list and m_listed belong
 * together: the check marks count only while m_listed is still the chosen folder.
 */
#include "competition/backup_window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "phones/phone_journal.h"
#include "storage/session.h"
#include "ui/activation_watch.h"
#include "ui/busy_cursor.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

// The hint for a typed folder, in this platform's own form: "Enter as /dir/dir/" here.
QString folderHint() {
    const QString sep = QDir::separator();
    return QStringLiteral("Enter as ") + sep + QStringLiteral("dir") + sep + QStringLiteral("dir") + sep;
}

// The starting value of m_chooser. The dialog returns an empty string when it is cancelled, which
// browse() takes as no change.
QString chooseWithPlatformDialog(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("Backup Folder"), start);
}

// The copies were all made but could not take the place of the files they copy: what holds
// what now, in words.
QString notReplacedText(BackupMode mode, const BackupResult& result) {
    const bool restore = mode == BackupMode::Restore;
    QString text = restore
                       ? QStringLiteral("The backup copies could not replace the working files. ")
                       : QStringLiteral("The new copies could not replace the files in the backup folder. ");
    // This case must come first: with `unfinished` set, `replaced` names every file of the change,
    // not just those that now hold the copy, so the wording further down would be untrue of some
    // of them.
    if (result.unfinished)
        return text +
               QStringLiteral(
                   "Some have replaced their files and could not be put back. Close the program and "
                   "start it again: it then completes the ") +
               (restore ? QStringLiteral("restore") : QStringLiteral("backup")) +
               QStringLiteral(" or undoes it, and says which.");
    const std::vector<std::string>& replaced = result.replaced;
    // With nothing in `replaced`, every target is as it was before the attempt, so no file needs
    // naming.
    if (replaced.empty())
        return text + (restore ? QStringLiteral("Nothing was restored: your files are as they were.")
                               : QStringLiteral("The backup there is as it was."));
    QStringList names;
    for (const std::string& n : replaced) names << QString::fromStdString(n);
    // The verb follows the count: one name gives "courses.fpl could not be put back and holds",
    // two give "courses.fpl, settings.fpl could not be put back and hold".
    const QString holds = names.size() == 1 ? QStringLiteral(" holds ") : QStringLiteral(" hold ");
    return text + names.join(QStringLiteral(", ")) + QStringLiteral(" could not be put back and") + holds +
           (restore ? QStringLiteral("the backup; the other files are as they were. Check the disk, then "
                                     "restore again.")
                    : QStringLiteral("today's copy; the other copies there are older. Check the disk, then "
                                     "save again."));
}

// For names held in code page 1252, as competition file names are. An empty vector gives an empty
// string, so tellDone tests for that before it builds a sentence around the names.
QString joined(const std::vector<std::string>& names) {
    QStringList l;
    for (const std::string& n : names) l << fromCp1252(n);
    return l.join(QStringLiteral(", "));
}

QString refusedText(const std::vector<Refusal>& refused) {
    QString text = QStringLiteral("Nothing was restored: the backup holds files that cannot be restored.");
    // One line for each file. The two fields are decoded differently: the name is code page 1252,
    // while the reason is read as UTF-8.
    for (const Refusal& r : refused)
        text += QStringLiteral("\n") + fromCp1252(r.name) + QStringLiteral(": ") +
                QString::fromStdString(r.reason);
    return text;
}

// Holds the file name as the bytes scanBackup gave. picked() returns these bytes rather than the
// row's text, which has been decoded for display and need not match the name runBackup compares.
constexpr int kNameRole = Qt::UserRole;

// Per-user desktop state, never kept in the league folder.
const QString kLastFolderKey = QStringLiteral("Backup/LastFolder");

// A QSettings can be neither copied nor moved, so it has to be returned as a temporary built in
// place. Each call makes a new object, and a value set on it is written out at the latest when
// that object is destroyed.
QSettings userSettings() {
    return QSettings(QStringLiteral("Parvane"), QStringLiteral("Parvane"));
}

// A folder as messages name it: no final separator, whether or not one was typed.
QString shown(const std::filesystem::path& folder) {
    // The path holds bytes in the file system's encoding, so decodeName undoes what encodeName did
    // in chosenFolder. The loop then strips every final separator but stops at one character:
    // "/data/copy//" becomes "/data/copy", while the root "/" stays.
    QString text = QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(folder.string())));
    while (text.size() > 1 && text.endsWith(QDir::separator())) text.chop(1);
    return text;
}

QString filesText(int n) {
    return n == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(n);
}

}  // namespace

// The order of building matters. The handlers connected here reach m_text1, m_label1 and m_list,
// so no option may be checked and no text set until all of these exist; both are done near the
// end. readMode() comes after them because it lists the folder for the real direction and fixes
// the window's size to what is then visible.
BackupWindow::BackupWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_chooser(chooseWithPlatformDialog) {
    // The caption follows the mode, set each time the window is shown.
    setUpWindow(this, win::sav, QString(), {.border = Border::FixedNoMinimise, .grey = true});

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel3D1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    root->addWidget(panel);
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(14, 12, 14, 12);
    lay->setSpacing(8);

    auto option = [this, panel, lay](const char* name, const char* caption) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), panel);
        o->setObjectName(QString::fromLatin1(name));
        lay->addWidget(o);
        // A change of option emits toggled twice, once for the button going off and once for the
        // one coming on. Acting only on the latter runs chooseLocation() once for each change.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) chooseLocation();
        });
        return o;
    };
    m_opt1 = option("opt1", " A: Drive");
    m_opt2 = option("opt2", " B: Drive");
    m_opt3 = option("opt3", " Other");

    auto* folderRow = new QHBoxLayout;
    // A typed folder keeps its letter case: file names here are case-sensitive.
    m_text1 = new QLineEdit(panel);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setMinimumWidth(260);
    m_browse = new QPushButton(QStringLiteral("Browse…"), panel);
    m_browse->setObjectName(QStringLiteral("Browse"));
    m_browse->setAutoDefault(false);
    folderRow->addWidget(m_text1, 1);
    folderRow->addWidget(m_browse);
    lay->addLayout(folderRow);
    connect(m_browse, &QPushButton::clicked, this, &BackupWindow::browse);

    m_label1 = new QLabel(folderHint(), panel);
    m_label1->setObjectName(QStringLiteral("Label1"));
    // The hint comes and goes without the window changing size.
    QSizePolicy keep = m_label1->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the changed policy takes effect only when it is set back.
    m_label1->setSizePolicy(keep);
    lay->addWidget(m_label1);

    m_label2 = new QLabel(QStringLiteral("Competition Files to Restore"), panel);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setMinimumHeight(120);
    lay->addWidget(m_label2);
    lay->addWidget(m_list);
    // Fires for setText() as well as for typing, so browse() refreshes the list through it too. In
    // the save direction listBackup() returns at once, and typing costs no scan.
    connect(m_text1, &QLineEdit::textChanged, this, &BackupWindow::listBackup);

    auto* buttons = new QHBoxLayout;
    m_continue = new QPushButton(QStringLiteral("&Continue"), panel);
    m_continue->setObjectName(QStringLiteral("cmd1"));
    m_exit = new QPushButton(QStringLiteral("E&xit"), panel);
    m_exit->setObjectName(QStringLiteral("cmd2"));
    for (auto* b : {m_continue, m_exit}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    lay->addLayout(buttons);
    connect(m_continue, &QPushButton::clicked, this, &BackupWindow::Continue);
    connect(m_exit, &QPushButton::clicked, this, &BackupWindow::leave);
    onEscape(this, [this] { leave(); });
    // Opened again from the other menu item, the window takes the new direction.
    new ActivationWatch(this, m_ctx.windows, [this] { readMode(); });

    // Load: there are no diskette drives here, so the window starts on a folder.
    m_text1->setText(startingFolder());
    // Checking the option also runs chooseLocation() through its toggled signal, which gives the
    // folder box the focus.
    m_opt3->setChecked(true);
    m_label1->show();
    readMode();
    CenterForm(this);
}

// The folder of the last run that copied at least one file, as tellDone() stored it, else "Parvane
// Backups" in the home folder, such as /home/user/Parvane Backups. That folder need not exist yet:
// folderReady() offers to create it when a backup is started.
QString BackupWindow::startingFolder() {
    const QString last = userSettings().value(kLastFolderKey).toString();
    return !last.isEmpty()
               ? last
               : QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("Parvane Backups")));
}

// Without a main window the direction is Save. m_mode must be set before listBackup() is called,
// since that does nothing unless the mode is Restore.
void BackupWindow::readMode() {
    m_mode = m_ctx.main ? m_ctx.main->backupMode() : BackupMode::Save;
    const bool restore = m_mode == BackupMode::Restore;
    setWindowTitle(restore ? QStringLiteral("Restore Files") : QStringLiteral("Backup Files"));
    m_label2->setVisible(restore);
    m_list->setVisible(restore);
    listBackup();
    // The list comes and goes with the direction; the window fits what it shows.
    setMinimumSize(0, 0);
    // setFixedSize() below pins the minimum and maximum to one size. Both limits are opened first,
    // or adjustSize() would be held to the size of the previous direction and the list would be
    // squeezed in or leave a gap.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(sizeHint());
}

// Gives nullopt for the A: and B: options and for an empty box. The text is encoded as the file
// system's own bytes, and a relative folder is taken inside the league folder: "copies" means the
// folder of that name there.
std::optional<std::filesystem::path> BackupWindow::chosenFolder() const {
    return backupFolder(drive(), QFile::encodeName(m_text1->text()).toStdString(), m_ctx.session.folder());
}

// Rebuilds the rows from scratch, with every restorable file checked; marks the user had cleared
// are not carried over. In the save direction the rows and m_listed are left alone, and they are
// filled anew when readMode() turns to Restore.
void BackupWindow::listBackup() {
    if (m_mode != BackupMode::Restore) return;
    m_list->clear();
    // Remembers which folder the rows describe, so that restore() can tell whether the check marks
    // apply to the folder it is about to use. With no folder, the list stays empty and m_listed is
    // nullopt.
    m_listed = chosenFolder();
    if (!m_listed) return;
    const BackupContents found = scanBackup(*m_listed, m_ctx.session.files());
    auto refusedLine = [this](const std::string& name, const std::string& why) {
        auto* item = new QListWidgetItem(fromCp1252(name) + QStringLiteral("  (not restored: ") +
                                             QString::fromStdString(why) + QStringLiteral(")"),
                                         m_list);
        // Without flags the row is greyed out and has no check box. picked() relies on the missing
        // ItemIsUserCheckable flag to pass over it.
        item->setFlags(Qt::NoItemFlags);
    };
    for (const BackupEntry& e : found.files) {
        if (!e.refused.empty()) {
            refusedLine(e.name, e.refused);
            continue;
        }
        auto* item = new QListWidgetItem(fromCp1252(e.name), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
        item->setData(kNameRole, QByteArray::fromStdString(e.name));
    }
    // Courses and settings get a row only when they are refused: a restore takes both in any case,
    // so there is nothing to pick.
    if (!found.coursesRefused.empty()) refusedLine(kCoursesCopy, found.coursesRefused);
    if (!found.settingsRefused.empty()) refusedLine(kSettingsCopy, found.settingsRefused);
}

// An empty result means that nothing is checked. It must not be confused with a request whose
// `picked` is not given, which restores every competition file.
std::vector<std::string> BackupWindow::picked() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        if ((item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked)
            names.push_back(item->data(kNameRole).toByteArray().toStdString());
    }
    return names;
}

void BackupWindow::chooseLocation() {
    if (m_opt3->isChecked()) {
        m_label1->show();
        // Reached with the arrow keys, the option takes the focus itself after announcing the
        // change, so the box is given it once that is over.
        m_text1->setFocus();
        // A zero timer runs once control is back in the event loop, after the radio button has
        // finished handling the key. With m_text1 as the context, the call is dropped if the box
        // is destroyed first. qOverload selects the setFocus() that takes no argument.
        QTimer::singleShot(0, m_text1, qOverload<>(&QWidget::setFocus));
    } else {
        m_label1->hide();
    }
    // Needed although the text has not changed, because the option alone alters the folder: going
    // from Other to A: makes it nullopt and empties the list.
    listBackup();
}

// Answers Other also when no option is checked, so the typed text is used in that case.
BackupDrive BackupWindow::drive() const {
    if (m_opt1->isChecked()) return BackupDrive::A;
    if (m_opt2->isChecked()) return BackupDrive::B;
    return BackupDrive::Other;
}

void BackupWindow::browse() {
    const QString start = m_text1->text().trimmed().isEmpty() ? QDir::homePath() : m_text1->text().trimmed();
    const QString chosen = m_chooser(this, start);
    if (chosen.isEmpty()) return;
    // While A: or B: is still checked, the listing this triggers sees no folder. Checking Other on
    // the next line then runs chooseLocation(), which lists the chosen one.
    m_text1->setText(QDir::toNativeSeparators(chosen));
    m_opt3->setChecked(true);
}

void BackupWindow::tell(const QString& text) {
    m_ctx.prompter.tell(text, QString(), Icon::Exclamation);
}

// Called back by runBackup while the copying is under way: true skips the failed file and goes on,
// false ends the action. Four kinds put the choice to the user (device unavailable, read-only
// copy, disk not ready, path not found). The others are only announced and end the action.
bool BackupWindow::answerFailure(CopyFailure failure, const CopyStep& step) {
    auto askContinue = [this](const QString& text) {
        return m_ctx.prompter.ask(text, QString(), Buttons::OkCancel, Icon::Exclamation) == Answer::Ok;
    };
    const QString name = QString::fromStdString(step.name);
    switch (failure) {
        case CopyFailure::BadName:
            tell(QStringLiteral("No Tournament File Selected!"));
            return false;
        case CopyFailure::DeviceUnavailable:
            return askContinue(QStringLiteral("Device Unavailable! Continue? "));
        case CopyFailure::InUse:
            tell(QStringLiteral("File Networked. Exit Other Program!"));
            return false;
        // step.to is the target file, so its parent is the folder to name: /data/copy/courses.fpl
        // gives /data/copy. Passing both texts to one arg() call fills both uses of %1 and leaves
        // a "%1" inside a file name untouched.
        case CopyFailure::PermissionDenied:
            // The user's permission, not another program: said as such, with the folder.
            tell(
                QStringLiteral("%1 could not be copied into %2: this user may not write there (or read %1). "
                               "Change the folder's permissions, or choose another folder, and try again.")
                    .arg(name, QDir::toNativeSeparators(QString::fromStdString(
                                   (step.to.has_parent_path() ? step.to.parent_path() : step.to).string()))));
            return false;
        case CopyFailure::ReadOnlyCopy:
            return askContinue(QDir::toNativeSeparators(QString::fromStdString(step.to.string())) +
                               QStringLiteral(" is read-only, so it is not replaced. Copy the other files "
                                              "without it?"));
        case CopyFailure::DiskNotReady:
            return askContinue(QStringLiteral("Disk Not Ready! Continue?"));
        case CopyFailure::PathNotFound:
            return askContinue(QStringLiteral("Drive Unavailable! Continue?"));
        case CopyFailure::NotFound:
            tell(name + QStringLiteral(" Not Found!"));
            return false;
        // Leaves the switch for the general message below it, which ends the action.
        case CopyFailure::Other:
            break;
    }
    tell(QStringLiteral("Could Not Copy ") + name + QStringLiteral("!"));
    return false;
}

NewerAnswer BackupWindow::askNewer(const std::vector<std::string>& newer) {
    const QString text = QStringLiteral("Changed in the league folder after this backup was made: ") +
                         joined(newer) +
                         QStringLiteral(
                             ". Replace them with the backup copies? No restores the other files "
                             "and keeps these as they are.");
    switch (m_ctx.prompter.ask(text, QStringLiteral("Warning!"), Buttons::YesNoCancel, Icon::Exclamation)) {
        case Answer::Yes:
            return NewerAnswer::Replace;
        case Answer::No:
            return NewerAnswer::Keep;
        // Any answer besides Yes and No counts as Cancel and restores nothing, so newer files are
        // overwritten only after a plain Yes.
        default:
            return NewerAnswer::Cancel;
    }
}

bool BackupWindow::folderReady(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code form of exists() does not throw. When the folder cannot be examined it
    // returns false, so the user is asked about creating it just as for a missing one.
    if (drive() != BackupDrive::Other || std::filesystem::exists(folder, ec)) return true;
    if (m_ctx.prompter.ask(QStringLiteral("The folder %1 does not exist. Create it?").arg(shown(folder)),
                           windowTitle(), Buttons::YesNo, Icon::Question) != Answer::Yes)
        return false;
    // create_directories() also returns false, without an error, when there was nothing left to
    // create, for instance because the folder appeared while the question was open. The
    // is_directory() test accepts that case.
    if (std::filesystem::create_directories(folder, ec) || std::filesystem::is_directory(folder, ec))
        return true;
    tell(QStringLiteral("The folder %1 could not be created: %2. Nothing was copied.")
             .arg(shown(folder), QString::fromLocal8Bit(ec.message().c_str())));
    return false;
}

void BackupWindow::tellDone(const BackupResult& result, const std::filesystem::path& folder) {
    const bool restore = m_mode == BackupMode::Restore;
    // Stored only when something was copied, so a mistyped or unreachable folder does not become
    // the next starting folder.
    if (result.copied > 0) userSettings().setValue(kLastFolderKey, m_text1->text().trimmed());
    QString text;
    // A finished run can still have copied nothing, when every failed file was skipped. Otherwise
    // 3 files and the folder /data/copy/ give "Backed up 3 files to /data/copy.", and the
    // sentences below are added to that as they apply.
    if (result.copied == 0)
        text = restore ? QStringLiteral("No file was restored from %1.").arg(shown(folder))
                       : QStringLiteral("No file was backed up to %1.").arg(shown(folder));
    else
        text = (restore ? QStringLiteral("Restored %1 from %2.") : QStringLiteral("Backed up %1 to %2."))
                   .arg(filesText(result.copied), shown(folder));
    if (!result.keptNewer.empty())
        text += QStringLiteral(" Kept as they were, being newer than the backup: ") +
                joined(result.keptNewer) + QStringLiteral(".");
    if (!result.leftOut.empty())
        text += (restore ? QStringLiteral(" Not restored, with their sidecars: ")
                         : QStringLiteral(" Not backed up, with their sidecars: ")) +
                joined(result.leftOut) + QStringLiteral(".");
    if (!result.earlierFiles.empty())
        text += QStringLiteral(
                    " The folder also holds files of an earlier backup, which a restore from it "
                    "would bring back too: ") +
                joined(result.earlierFiles) + QStringLiteral(". Use a folder of its own for each backup.");
    // Cards from the phones are not the league's until approved, so no backup carries them.
    if (!restore)
        if (const int waiting = waitingPhoneCards(m_ctx.session.folder()); waiting > 0)
            text += waiting == 1
                        ? QStringLiteral(" Left out: 1 card from the phones still waiting for approval.")
                        : QStringLiteral(" Left out: %1 cards from the phones still waiting for approval.")
                              .arg(waiting);
    m_ctx.prompter.tell(text, windowTitle(), Icon::Information);
}

// Checks in order: a run that may write, two confirmations, then at least one file picked. Only
// after these does runBackup close the data files and copy.
void BackupWindow::restore() {
    Session& s = m_ctx.session;
    if (s.readOnly()) {
        tell(fromCp1252(s.refusedCommandMessage("Restoring a backup")));
        return;
    }
    // Both questions overwrite the league's files when answered OK: Enter answers Cancel.
    const bool go =
        m_ctx.prompter.ask(QStringLiteral("This will overprint your current files!"),
                           QStringLiteral("Warning!"), Buttons::OkCancel, Icon::Critical,
                           DefaultButton::Negative) == Answer::Ok &&
        m_ctx.prompter.ask(QStringLiteral("Are You Sure?"), QStringLiteral("Attention"), Buttons::OkCancel,
                           Icon::Critical, DefaultButton::Negative) == Answer::Ok;
    // The second question is asked only after OK to the first, so either refusal ends here with
    // nothing copied. The data files are opened again all the same.
    if (!go) {
        reopenAfterCopy(s);
        return;
    }
    const auto folder = chosenFolder();
    // The list shows the folder typed now; a folder never listed is restored whole.
    RestoreRequest request;
    // The check marks are passed on only if the rows were made from this very folder. With three
    // files listed and one unchecked, `picked` holds two names; with an empty list it stays unset,
    // and runBackup itself reports what the folder lacks.
    if (folder && m_listed && *folder == *m_listed && m_list->count() > 0) request.picked = picked();
    request.newer = [this](const std::vector<std::string>& newer) { return askNewer(newer); };
    // A list that holds only refused rows ends here too, since none of them can be checked.
    if (request.picked && request.picked->empty()) {
        tell(QStringLiteral("No competition file is picked. Nothing was restored."));
        return;
    }
    // Declared outside the block so that it outlives the busy cursor, which ends with the block,
    // before the outcome is told.
    BackupResult result;
    {
        BusyCursor busy;
        result = runBackup(
            s, m_mode, folder, [this](CopyFailure f, const CopyStep& step) { return answerFailure(f, step); },
            request);
    }
    switch (result.outcome) {
        case BackupOutcome::Done:
            // The restored file is the one the main window works on now.
            if (!result.opened.empty() && m_ctx.main) m_ctx.main->setLoadedMarker();
            if (folder) tellDone(result, *folder);
            break;
        // Nothing to say for these: answerFailure() has already spoken about the failure that
        // ended the run, Cancelled is the user's own answer in askNewer(), and NoCompetitionFile
        // comes from backups only.
        case BackupOutcome::Ended:
        case BackupOutcome::Cancelled:
        case BackupOutcome::NoCompetitionFile:
            break;
        case BackupOutcome::SameFolder:
            tell(QStringLiteral("The backup folder is the working folder itself. Choose another folder."));
            break;
        case BackupOutcome::NotReplaced:
            tell(notReplacedText(m_mode, result));
            break;
        case BackupOutcome::MissingCopy:
            // An empty `missing` means the folder lacks any competition file; otherwise it names
            // the courses or settings copy that is not there.
            tell(result.missing.empty()
                     ? QStringLiteral("The backup folder holds no competition file. Nothing was restored.")
                     : QStringLiteral("The backup folder holds no copy of ") +
                           QString::fromStdString(result.missing) +
                           QStringLiteral(". Nothing was restored."));
            break;
        case BackupOutcome::Refused:
            tell(refusedText(result.refused));
            break;
        case BackupOutcome::ReadOnly:
            tell(fromCp1252(s.refusedCommandMessage("Restoring a backup")));
            break;
        case BackupOutcome::NotListed:
            tell(QString::fromStdString(result.notListed) +
                 QStringLiteral(". Nothing was restored: check that the folder may be read."));
            break;
    }
    // The files were opened again, restored or not: every window shows them as they are now.
    m_ctx.leagueChanged(this);
    // Scans the folder again after the run, so the rows show what it holds now, with every
    // restorable file checked once more.
    listBackup();
}

// A restore branches off before the test for a competition file, because it works with none open;
// a backup needs one and closes the window without it.
void BackupWindow::Continue() {
    if (m_mode == BackupMode::Restore) {
        restore();
        return;
    }
    Session& s = m_ctx.session;
    if (!hasCompetitionFile(s)) {
        tell(QStringLiteral("No Competition File"));
        close();
        return;
    }
    const auto folder = chosenFolder();
    // Without a folder (A:, B: or an empty box) there is nothing to create. nullopt goes on to
    // runBackup, where copying fails as it does for a missing drive and answerFailure() puts that
    // to the user.
    if (folder && !folderReady(*folder)) return;
    BackupResult result;
    {
        BusyCursor busy;
        result = runBackup(s, m_mode, folder,
                           [this](CopyFailure f, const CopyStep& step) { return answerFailure(f, step); });
    }
    // Told before this run's outcome, because the leftovers of an interrupted backup were put
    // right before the new copies were made.
    for (const std::string& said : result.recovered) tell(QString::fromStdString(said));
    switch (result.outcome) {
        case BackupOutcome::Done:
            if (folder) tellDone(result, *folder);
            break;
        case BackupOutcome::SameFolder:
            tell(QStringLiteral("The backup folder is the working folder itself. Choose another folder."));
            break;
        case BackupOutcome::NotReplaced:
            tell(notReplacedText(m_mode, result));
            break;
        case BackupOutcome::NotListed:
            tell(QString::fromStdString(result.notListed) +
                 QStringLiteral(", so its competition files could not be known. Nothing was backed up: check "
                                "that the league folder may be read, then save again."));
            break;
        // Ended has been explained by answerFailure(), and a missing competition file was caught
        // above. The remaining outcomes belong to restores.
        default:
            break;
    }
}

// Both the Exit button and Escape come here, so either way the main window is shown again once
// this one has closed.
void BackupWindow::leave() {
    close();
    if (m_ctx.main) m_ctx.main->showMain();
}

}  // namespace parvane
