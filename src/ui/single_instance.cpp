/*
 * Names a lock file for the current user and tries once to take it; the caller must hold on to the
 * returned lock while it runs, since destroying a QLockFile releases it.
 */
#include "ui/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace parvane {

QString defaultInstanceLockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The temporary folder may be shared between users; the user id in the file name keeps their
    // locks apart.
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("parvane-%1.lock").arg(static_cast<qulonglong>(getuid())));
}

std::unique_ptr<QLockFile> acquireSingleInstance(const QString& lockPath) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);  // a lock is stale only when its process is gone
    // Answers at once instead of waiting. Null also comes back when the lock file cannot be
    // created.
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

}  // namespace parvane
