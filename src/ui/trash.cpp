#include "ui/trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

#include "ui/app_context.h"

namespace parvane {

bool DesktopTrash::moveToTrash(const std::filesystem::path& file, std::filesystem::path* where) {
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
    if (QFileInfo(inTrash).isAbsolute()) {
        if (where) *where = inTrash.toStdString();
        return true;
    }
    // Still no trash of its own: the file goes back where it was and the caller says so.
    const QString misplaced = QFileInfo(inTrash).absoluteFilePath();
    if (QFile::rename(misplaced, source)) {
        const QString info = QFileInfo(misplaced).absolutePath() + QStringLiteral("/../info/") +
                             QFileInfo(misplaced).fileName() + QStringLiteral(".trashinfo");
        QFile::remove(QDir::cleanPath(info));
    }
    return false;
}

bool moveSetToTrash(Trash& trash, const std::vector<std::filesystem::path>& files,
                    std::filesystem::path& failed, std::vector<std::filesystem::path>& stranded) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moved;
    for (const std::filesystem::path& f : files) {
        std::filesystem::path where;
        if (trash.moveToTrash(f, &where)) {
            moved.emplace_back(f, where);
            continue;
        }
        failed = f;
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            std::error_code ec;
            if (it->second.empty() || (std::filesystem::rename(it->second, it->first, ec), ec)) {
                stranded.push_back(it->first);
                continue;
            }
            // The trash's note of where the file came from goes too, as the desktop keeps it.
            const std::filesystem::path info = it->second.parent_path().parent_path() / "info" /
                                               (it->second.filename().string() + ".trashinfo");
            std::filesystem::remove(info, ec);
        }
        return false;
    }
    return true;
}

Trash& trashOf(const AppContext& ctx) {
    static DesktopTrash desktop;
    return ctx.trash ? *ctx.trash : desktop;
}

}  // namespace parvane
