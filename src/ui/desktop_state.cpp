#include "ui/desktop_state.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace parvane {
namespace {

// The part of a title bar that must be on a screen for the user to take the window back.
constexpr int kGrip = 40;
constexpr int kTitleHeight = 24;

QString windowKey(const QWidget* w, const char* what) {
    return QStringLiteral("windows/%1/%2").arg(w->objectName(), QLatin1String(what));
}

// A folder path has separators QSettings reads as groups; its hash is a plain key.
QString folderKey(const QString& folder) {
    return QStringLiteral("recent/") +
           QString::fromLatin1(QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// QSettings rewrites its whole file, synced, for any value set, even one it already holds: a
// window closed where it was opened would cost every exit a rewrite of the file.
void store(QSettings* settings, const QString& key, const QVariant& value) {
    if (settings->value(key) != value) settings->setValue(key, value);
}

}  // namespace

std::unique_ptr<QSettings> userSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Parvane"), QStringLiteral("Parvane"));
}

DesktopState::DesktopState() : m_settings(userSettings()) {}

DesktopState::~DesktopState() = default;

void DesktopState::saveGeometry(const QWidget* w) {
    if (!w || w->objectName().isEmpty()) return;
    // Qt's own record of the place: it knows how this desktop's window manager counts the
    // frame, so a window comes back exactly where it was, maximised or not.
    store(m_settings.get(), windowKey(w, "geometry"), w->saveGeometry());
}

bool DesktopState::restoreGeometry(QWidget* w) {
    if (!w || w->objectName().isEmpty()) return false;
    const QByteArray stored = m_settings->value(windowKey(w, "geometry")).toByteArray();
    if (stored.isEmpty() || !w->restoreGeometry(stored)) return false;
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect fallback = primary ? primary->availableGeometry() : QRect(0, 0, 800, 600);
    // Qt only keeps a window on the screen it was on; one left on a screen that is gone, or
    // with its title bar out of reach, comes back on the main screen.
    const QRect now = w->geometry();
    const QRect placed = placedOnScreen(now, areas, fallback);
    if (placed != now) {
        if (w->minimumSize() != w->maximumSize()) w->resize(placed.size());
        w->move(placed.topLeft());
    }
    return true;
}

QStringList DesktopState::recentFiles(const QString& folder) const {
    return m_settings->value(folderKey(folder)).toStringList();
}

void DesktopState::noteOpened(const QString& folder, const QString& fileName) {
    store(m_settings.get(), folderKey(folder), withOpened(recentFiles(folder), fileName, kMaxRecent));
}

QVariant DesktopState::value(const QString& folder, const QString& key) const {
    return m_settings->value(folderKey(folder) + QStringLiteral("-values/") +
                             QString::fromLatin1(key.toUtf8().toHex()));
}

void DesktopState::setValue(const QString& folder, const QString& key, const QVariant& value) {
    store(m_settings.get(),
          folderKey(folder) + QStringLiteral("-values/") + QString::fromLatin1(key.toUtf8().toHex()), value);
}

bool DesktopState::reopensLastFile() const {
    return m_settings->value(QStringLiteral("reopenLastFile"), true).toBool();
}

void DesktopState::setReopensLastFile(bool on) {
    store(m_settings.get(), QStringLiteral("reopenLastFile"), on);
}

QRect placedOnScreen(const QRect& frame, const QList<QRect>& screens, const QRect& fallback) {
    const QRect title(frame.left(), frame.top(), frame.width(), kTitleHeight);
    for (const QRect& area : screens) {
        const QRect seen = area.intersected(title);
        if (seen.width() >= std::min(kGrip, frame.width()) && seen.height() > 0 && frame.top() >= area.top())
            return frame;
    }
    const QSize size = frame.size().boundedTo(fallback.size());
    return QRect(fallback.x() + (fallback.width() - size.width()) / 2,
                 fallback.y() + (fallback.height() - size.height()) / 2, size.width(), size.height());
}

QStringList withOpened(QStringList list, const QString& name, int max) {
    list.removeAll(name);
    list.prepend(name);
    while (list.size() > max) list.removeLast();
    return list;
}

}  // namespace parvane
