#include "ui/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>
#include <cstring>

namespace parvane {
namespace {
constexpr char kRaise[] = "raise\n";
constexpr char kRaised[] = "raised\n";

bool addressOf(const QString& path, sockaddr_un& addr) {
    const QByteArray native = QFile::encodeName(path);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (native.isEmpty() || static_cast<std::size_t>(native.size()) >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    return true;
}

// Waits for `events` on `fd` for what is left of `timeoutMs`.
bool waitFor(int fd, short events, const QElapsedTimer& since, int timeoutMs) {
    pollfd p{fd, events, 0};
    for (;;) {
        const qint64 left = timeoutMs - since.elapsed();
        if (left <= 0) return false;
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r > 0) return true;
        if (r == 0 || errno != EINTR) return false;
    }
}
}  // namespace

QString defaultInstanceLockPath(const QString& folder) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    // The same folder reached by another spelling (a trailing "/", a link) is the same league.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString key = canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
    // A short hash keeps the socket's path within what a socket address holds.
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    return QDir(dir).filePath(
        QStringLiteral("parvane-%1-%2.lock").arg(static_cast<qulonglong>(getuid())).arg(hash));
}

std::unique_ptr<QLockFile> acquireSingleInstance(const QString& lockPath) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);  // a lock is stale only when its process is gone
    // Answers at once instead of waiting. Null also comes back when the lock file cannot be
    // created.
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

QString instanceChannelPath(const QString& lockPath) {
    QString path = lockPath;
    if (path.endsWith(QLatin1String(".lock"))) path.chop(5);
    return path + QStringLiteral(".socket");
}

RaiseListener::RaiseListener(const QString& channelPath, std::function<void()> raise, QObject* parent)
    : QObject(parent), m_path(channelPath), m_raise(std::move(raise)) {
    sockaddr_un addr;
    if (!addressOf(channelPath, addr)) return;
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) return;
    // Only the holder of the lock gets here, so a socket left by a copy that crashed is stale.
    ::unlink(addr.sun_path);
    // Private from the moment it has a name (the runtime folder may be the shared /tmp).
    const mode_t mask = ::umask(0077);
    const bool bound = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::umask(mask);
    if (!bound || ::listen(m_fd, 4) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &RaiseListener::answer);
}

RaiseListener::~RaiseListener() {
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(QFile::encodeName(m_path).constData());
}

bool RaiseListener::listening() const {
    return m_fd >= 0;
}

void RaiseListener::answer() {
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    // A later start writes its request at once; one that does not within a moment is not
    // waited for, so the running window never hangs on it.
    QElapsedTimer since;
    since.start();
    char buffer[16] = {};
    std::size_t got = 0;
    while (got < sizeof kRaise - 1 && waitFor(client, POLLIN, since, 500)) {
        const ssize_t n = ::read(client, buffer + got, sizeof kRaise - 1 - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got == sizeof kRaise - 1 && std::memcmp(buffer, kRaise, got) == 0) {
        if (m_raise) m_raise();
        [[maybe_unused]] const ssize_t w = ::write(client, kRaised, sizeof kRaised - 1);
    }
    ::close(client);
}

bool askRunningCopyToRaise(const QString& channelPath, int timeoutMs) {
    sockaddr_un addr;
    if (!addressOf(channelPath, addr)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    QElapsedTimer since;
    since.start();
    bool raised = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
        ::write(fd, kRaise, sizeof kRaise - 1) == static_cast<ssize_t>(sizeof kRaise - 1)) {
        char buffer[16] = {};
        std::size_t got = 0;
        while (got < sizeof kRaised - 1 && waitFor(fd, POLLIN, since, timeoutMs)) {
            const ssize_t n = ::read(fd, buffer + got, sizeof kRaised - 1 - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        raised = got == sizeof kRaised - 1 && std::memcmp(buffer, kRaised, got) == 0;
    }
    ::close(fd);
    return raised;
}

void bringToFront(QWidget* w) {
    if (!w) return;
    if (w->isMinimized()) w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace parvane
