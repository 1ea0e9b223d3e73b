#include "app/recent_files.h"

#include <QAction>
#include <QMenu>
#include <filesystem>

#include "competition/competition_files.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/desktop_state.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

QString folderOf(const AppContext& ctx) {
    return leagueFolderOf(ctx.session.folder());
}

QString courseKey(const QString& name) {
    return QStringLiteral("course:") + name;
}

bool exists(const Session& s, const QString& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(s.resolve(toCp1252(name)), ec);
}

}  // namespace

void noteOpenedFile(AppContext& ctx) {
    if (!ctx.desktop || ctx.session.CompetitionPath.empty()) return;
    const QString name = fromCp1252(ctx.session.CompetitionPath);
    ctx.desktop->noteOpened(folderOf(ctx), name);
    ctx.desktop->setValue(folderOf(ctx), courseKey(name), ctx.session.CurrentCourseNumber);
}

bool openRecentFile(AppContext& ctx, const QString& name) {
    Session& s = ctx.session;
    if (!exists(s, name) || s.countCourses() == 0) return false;
    // The file's own setting: its sidecar's, else its first record's; only a file that names
    // none falls back to the one it was last opened with here.
    const FileCourse own = courseOfFile(s.resolve(toCp1252(name)));
    int course = own.source != FileCourse::None ? own.number
                 : ctx.desktop                  ? ctx.desktop->value(folderOf(ctx), courseKey(name)).toInt()
                                                : 0;
    const std::string previous = s.CompetitionPath;
    // Not opened after all: the file worked on before is the one worked on still.
    auto keepPrevious = [&] {
        // The caller tells that the chosen file did not open; the one before that cannot be
        // opened again either stays closed, and holdsCompetition() keeps every command off it.
        if (!previous.empty()) static_cast<void>(s.openCompetition(previous));
        s.CompetitionPath = previous;
        s.countPlayers();
        return false;
    };
    if (!s.openCompetition(toCp1252(name))) return keepPrevious();
    if (course < 1 || course > s.CourseCount) {
        s.competitionFile.close();
        return keepPrevious();
    }
    if (attachCourse(s, toCp1252(name), course)) return keepPrevious();
    s.CurrentCourseNumber = static_cast<std::int16_t>(course);
    if (ctx.main) ctx.main->setLoadedMarker();
    ctx.leagueChanged();
    return true;
}

bool reopenLastFile(AppContext& ctx) {
    if (!ctx.desktop || !ctx.desktop->reopensLastFile()) return false;
    // The newest that is still there, as the Recent Files menu lists them: a file deleted
    // since does not keep the one used before it from opening.
    for (const QString& name : ctx.desktop->recentFiles(folderOf(ctx)))
        if (exists(ctx.session, name)) return openRecentFile(ctx, name);
    return false;
}

void addRecentFilesMenu(QMenu* competition, AppContext& ctx) {
    QMenu* menu = competition->addMenu(QStringLiteral("Recent &Files"));
    menu->setObjectName(QStringLiteral("RecentFiles"));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &ctx] {
        menu->clear();
        const QStringList recent = ctx.desktop ? ctx.desktop->recentFiles(folderOf(ctx)) : QStringList();
        int n = 0;
        for (const QString& name : recent) {
            if (!exists(ctx.session, name)) continue;
            QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(name));
            a->setData(name);
            QObject::connect(a, &QAction::triggered, menu, [&ctx, name] {
                if (ctx.main && !ctx.main->mayLetTypedRoundGo()) return;
                // Another file's windows must not go on writing to this one.
                ctx.windows.closeAll(ctx.main ? ctx.main->mainWidget() : nullptr);
                if (!openRecentFile(ctx, name))
                    ctx.prompter.notice(QStringLiteral("%1 cannot be opened.").arg(name));
                if (ctx.main) ctx.main->showMain();
            });
        }
        if (n == 0) menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
        menu->addSeparator();
        QAction* reopen = menu->addAction(QStringLiteral("&Open the Last File at Start"));
        reopen->setObjectName(QStringLiteral("ReopenLast"));
        reopen->setCheckable(true);
        reopen->setChecked(ctx.desktop && ctx.desktop->reopensLastFile());
        reopen->setEnabled(ctx.desktop != nullptr);
        QObject::connect(reopen, &QAction::toggled, menu, [&ctx](bool on) {
            if (ctx.desktop) ctx.desktop->setReopensLastFile(on);
        });
    });
}

}  // namespace parvane
