#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace parvane {

// The per-user lock that tells a second copy of the program that one is already running.
QString defaultInstanceLockPath();
// The lock when this is the only running copy; null when another copy holds it.
std::unique_ptr<QLockFile> acquireSingleInstance(const QString& lockPath);

}  // namespace parvane
