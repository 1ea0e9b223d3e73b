#include "ui/desktop_state.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <filesystem>

namespace parvane {
namespace {

// A desktop's frame before it has drawn one: a title bar and thin borders.
constexpr int kTitleHeight = 24;
constexpr int kBorder = 4;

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

namespace {
// Moves `w` in where its frame does not fit a screen. Before the desktop has framed the window
// its frame is reckoned; once it has, the frame is the real one.
void fitFrameOnScreen(QWidget* w) {
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens()) areas << s->availableGeometry();
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect fallback = primary ? primary->availableGeometry() : QRect(0, 0, 800, 600);
    const QRect client = w->geometry();
    QRect frame = w->frameGeometry();
    QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    if (margins.isNull()) {
        margins = QMargins(kBorder, kTitleHeight, kBorder, kBorder);
        frame = client.marginsAdded(margins);
    }
    const QRect placed = placedOnScreen(frame, areas, fallback);
    if (placed == frame) return;
    // The inside of the frame, given as such: a move() of a window the desktop has not framed
    // yet would put its inside where its frame belongs, the title bar above the screen.
    QRect inner = placed.marginsRemoved(margins);
    if (w->minimumSize() == w->maximumSize())
        inner.setSize(client.size());
    else
        inner.setSize(inner.size().expandedTo(w->minimumSize()));
    w->setGeometry(inner);
}
}  // namespace

bool DesktopState::restoreGeometry(QWidget* w) {
    if (!w || w->objectName().isEmpty()) return false;
    const QByteArray stored = m_settings->value(windowKey(w, "geometry")).toByteArray();
    if (stored.isEmpty() || !w->restoreGeometry(stored)) return false;
    // Qt only keeps a window on the screen it was on, and only its title bar: a place left on
    // a larger screen can put the close button and the lower edge out of sight. The whole
    // frame is what must fit, checked again once the desktop has drawn it.
    fitFrameOnScreen(w);
    QTimer::singleShot(200, w, [w] { fitFrameOnScreen(w); });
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
    for (const QRect& area : screens)
        if (area.contains(frame)) return frame;
    // Moved in on the screen that shows most of it, as near its place as fits; one on no
    // screen now comes back in the middle of the main one.
    QRect area;
    long long most = 0;
    for (const QRect& a : screens) {
        const QRect seen = a.intersected(frame);
        const long long part = seen.isEmpty() ? 0 : static_cast<long long>(seen.width()) * seen.height();
        if (part > most) {
            most = part;
            area = a;
        }
    }
    const QRect target = most > 0 ? area : fallback;
    const QSize size = frame.size().boundedTo(target.size());
    if (most == 0)
        return QRect(target.x() + (target.width() - size.width()) / 2,
                     target.y() + (target.height() - size.height()) / 2, size.width(), size.height());
    const int x = std::clamp(frame.x(), target.left(), target.left() + target.width() - size.width());
    const int y = std::clamp(frame.y(), target.top(), target.top() + target.height() - size.height());
    return QRect(x, y, size.width(), size.height());
}

QString leagueFolderOf(const std::filesystem::path& folder) {
    return QString::fromStdString(std::filesystem::absolute(folder).lexically_normal().string());
}

QStringList withOpened(QStringList list, const QString& name, int max) {
    list.removeAll(name);
    list.prepend(name);
    while (list.size() > max) list.removeLast();
    return list;
}

}  // namespace parvane
