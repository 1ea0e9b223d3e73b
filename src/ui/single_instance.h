#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;
class QSocketNotifier;
class QWidget;

namespace parvane {

// The lock that tells a second copy of the program started on the league folder `folder` that
// one already runs on it: one per user and league folder, so a start on another folder (a
// stick, a second league) opens that folder in a window of its own. It lives in the user's
// runtime folder, with the socket beside it, since a league folder on a stick can hold no
// socket; the folder is named by its canonical path.
QString defaultInstanceLockPath(const QString& folder);
// The lock when this is the only running copy; null when another copy holds it.
std::unique_ptr<QLockFile> acquireSingleInstance(const QString& lockPath);

// Where the running copy listens for a later start: a local socket beside the lock, in the
// user's own runtime folder. Plain sockets, so the program loads no network library for it.
QString instanceChannelPath(const QString& lockPath);

// The running copy's side: every later start that asks makes `raise` run, so the user gets
// the window already open instead of a second program.
class RaiseListener : public QObject {
    Q_OBJECT
public:
    RaiseListener(const QString& channelPath, std::function<void()> raise, QObject* parent = nullptr);
    ~RaiseListener() override;
    bool listening() const;

private:
    void answer();

    int m_fd = -1;
    QString m_path;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void()> m_raise;
};

// The later start's side: asks the running copy to come to the front. False when no copy
// answered in time (one that is still starting, or hung), so the caller can say so instead.
bool askRunningCopyToRaise(const QString& channelPath, int timeoutMs = 2000);

// Brings a top-level window to the front, from a minimised state or another desktop.
void bringToFront(QWidget* w);

}  // namespace parvane
