#include "ui/trash.h"

#include <QFile>
#include <QString>

#include "ui/app_context.h"

namespace parvane {

bool DesktopTrash::moveToTrash(const std::filesystem::path& file) {
    // Paths on disk are UTF-8, as the stored names are converted to them.
    return QFile::moveToTrash(QString::fromStdString(file.string()));
}

Trash& trashOf(const AppContext& ctx) {
    static DesktopTrash desktop;
    return ctx.trash ? *ctx.trash : desktop;
}

}  // namespace parvane
