/*
 * Keeps windows by name and reuses a live one before asking a factory for another. A new widget
 * goes from its factory through adopt, which files it in m_open and makes this object its event
 * filter; that filter later restores and saves the window's place. Entries are guarded pointers
 * that turn null when their window is deleted, so a key in m_open does not prove the window still
 * exists. The context must be set before a factory can run.
 */
#include "ui/window_registry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>

#include "ui/desktop_state.h"

namespace parvane {

QWidget* WindowRegistry::open(const QString& name) {
    if (QWidget* w = find(name)) {
        w->show();
        w->raise();
        w->activateWindow();
        return w;
    }
    auto it = m_factories.constFind(name);
    if (it == m_factories.constEnd() || !m_ctx) return nullptr;
    QWidget* w = it.value()(*m_ctx);
    if (!w) return nullptr;
    // A name the factory gave is kept and becomes the key in m_open. If it differs from `name`,
    // the lookups below miss the window and the caller gets null.
    if (w->objectName().isEmpty()) w->setObjectName(name);
    adopt(w);
    // A factory may decide the window should not stay (for instance it closed itself in
    // its Load); only show what is still there.
    if (find(name)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
    return find(name);
}

void WindowRegistry::adopt(QWidget* w) {
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    m_open.insert(w->objectName(), w);
    // A window may be adopted twice, by its factory and then by open. A second F1 shortcut on it
    // would make the key ambiguous, and `activated` would not fire.
    if (!w->property("parvaneWatched").toBool()) {
        w->setProperty("parvaneWatched", true);
        w->installEventFilter(this);
        auto* help = new QShortcut(QKeySequence::HelpContents, w);
        help->setContext(Qt::WindowShortcut);
        connect(help, &QShortcut::activated, this, [this, w] {
            if (m_helpOpener) m_helpOpener(w->objectName());
        });
    }
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && m_places && w->isWindow()) {
        // The first show, not the constructor, places the window: its own Load has centred it
        // by then, and the place the user left it wins. Shown again (raised), it stays put.
        if (event->type() == QEvent::Show && !w->property("parvanePlaced").toBool()) {
            w->setProperty("parvanePlaced", true);
            m_places->restoreGeometry(w);
        } else if (event->type() == QEvent::Hide && w->property("parvanePlaced").toBool() &&
                   !w->isMinimized()) {
            // Closing hides the window before its deferred deletion, so its geometry can still be
            // read here.
            m_places->saveGeometry(w);
        }
    }
    return QObject::eventFilter(watched, event);
}

QWidget* WindowRegistry::find(const QString& name) const {
    auto it = m_open.constFind(name);
    if (it == m_open.constEnd() || it.value().isNull()) return nullptr;
    return it.value().data();
}

bool WindowRegistry::isProgramWindow(const QObject* w) const {
    if (!w) return false;
    for (auto it = m_open.constBegin(); it != m_open.constEnd(); ++it)
        if (it.value().data() == w) return true;
    return false;
}

void WindowRegistry::closeAll(QWidget* keep) {
    // Iterates over a copy, since a closing window may open or adopt another and change m_open.
    const auto open = m_open;
    for (auto it = open.constBegin(); it != open.constEnd(); ++it) {
        QWidget* w = it.value().data();
        if (w && w != keep) w->close();
    }
}

void WindowRegistry::settingsSaved() {
    const auto open = m_open;
    for (const QPointer<QWidget>& w : open)
        if (auto* follower = dynamic_cast<FollowsSettings*>(w.data())) follower->followSettings();
}

void CenterForm(QWidget* w) {
    if (!w) return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Before it is shown a window has no settled frame, so the larger of hint and size counts in
    // each direction: hint 400x300 and size 640x200 give 640x300.
    const QSize size =
        w->frameSize().isValid() && w->isVisible() ? w->frameSize() : w->sizeHint().expandedTo(w->size());
    w->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace parvane
