#include "ui/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include "ui/app_context.h"

namespace parvane {

bool DesktopTrash::moveToTrash(const std::filesystem::path& file) {
    // Paths on disk are UTF-8, as the stored names are converted to them.
    const QString source = QString::fromStdString(file.string());
    // A new account may have no ~/.local/share yet. Qt then cannot make the trash there and
    // falls back to a "files" and an "info" folder in the working folder, which is the league
    // folder: the file would look trashed while it sits beside the league's own files. The
    // user's trash is made first, as a desktop would have made it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty()) {
        QDir().mkpath(data + QStringLiteral("/Trash/files"));
        QDir().mkpath(data + QStringLiteral("/Trash/info"));
    }
    QString inTrash;
    if (!QFile::moveToTrash(source, &inTrash)) return false;
    if (QFileInfo(inTrash).isAbsolute()) return true;
    // Still no trash of its own: the file goes back where it was and the caller says so.
    const QString misplaced = QFileInfo(inTrash).absoluteFilePath();
    if (QFile::rename(misplaced, source)) {
        const QString info = QFileInfo(misplaced).absolutePath() + QStringLiteral("/../info/") +
                             QFileInfo(misplaced).fileName() + QStringLiteral(".trashinfo");
        QFile::remove(QDir::cleanPath(info));
    }
    return false;
}

Trash& trashOf(const AppContext& ctx) {
    static DesktopTrash desktop;
    return ctx.trash ? *ctx.trash : desktop;
}

}  // namespace parvane
