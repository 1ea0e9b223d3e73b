/*
 * Runs one import from file choice to stored course setting, talking to the user at each stage.
 * The chosen file's bytes go through checkCourseImport, whose result is either refused with its
 * problems listed or shown as a summary to confirm. Only a yes leads on to storeCourseImport, so
 * every earlier return leaves the course file untouched. The same check result feeds both the
 * question and the store, so what is confirmed is what is handed over.
 */
#include "courses/course_import_action.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "competition/read_only_notice.h"
#include "courses/course_import.h"
#include "handicap/handicap_explain.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/import_file.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace parvane {
bool importCourseSetting(AppContext& ctx, QWidget* parent) {
    const QString title = QStringLiteral("Import Course Setting");
    Session& s = ctx.session;
    // Comes before the file dialog, so the user does not pick a file for an import that would be
    // refused.
    if (refuseWhenReadOnly(ctx, "Importing a course setting")) return false;
    const std::optional<ImportFile> file = chooseImportFile(ctx, parent, title, ctx.session.folder());
    if (!file) return false;
    const QFileInfo info(file->path);
    const CourseImportCheck check = checkCourseImport(file->bytes, info.completeBaseName().toStdString());
    // One problem is enough to stop here; notes alone do not, and are shown again with the
    // question below.
    if (!check.canStore()) {
        tellNothingImported(ctx, title, info.fileName(), check.problems, check.notes,
                            QStringLiteral("hole, par, stroke index, rating, slope"));
        return false;
    }
    // Index 0 is the front nine, 1 the back and 2 the whole course, in ratings and slopes alike.
    const CourseEntries& e = check.entries;
    QString text = QStringLiteral(
                       "Add the course setting %1 from %2?\n\nPar %3; front nine %4 / %5, back nine %6 / %7, "
                       "course %8 / %9.")
                       .arg(fromCp1252(check.name), info.fileName())
                       .arg(e.totalPar())
                       .arg(QString::fromStdString(oneDecimal(e.ratings[0])))
                       .arg(e.slopes[0])
                       .arg(QString::fromStdString(oneDecimal(e.ratings[1])))
                       .arg(e.slopes[1])
                       .arg(QString::fromStdString(oneDecimal(e.ratings[2])))
                       .arg(e.slopes[2]);
    if (!check.notes.empty()) text += QStringLiteral("\n\n") + listed(importLines(check.notes));
    if (ctx.prompter.ask(text, title, Buttons::YesNo, Icon::Question) != Answer::Yes) return false;
    // The course limit comes from the settings; held ones serve when they cannot be read again
    // (the limit then is the one the run started with, and the import writes nothing else).
    static_cast<void>(s.readSettings());
    switch (storeCourseImport(s, check)) {
        // The only path that returns true: the league change is announced first, so that open
        // windows can follow it.
        case CourseImportResult::Stored:
            ctx.leagueChanged();
            return true;
        case CourseImportResult::TooMany:
            ctx.prompter.notice(QStringLiteral("Maximum Courses Exceeded"));
            ctx.prompter.beep();
            return false;
        case CourseImportResult::WriteFailed:
            break;
    }
    // Reached only by the break for WriteFailed, since the other two cases return.
    ctx.prompter.tell(
        QStringLiteral("The course file could not be written: check that the disk is not full.\n"
                       "Nothing was imported."),
        title);
    return false;
}

}  // namespace parvane
