#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace parvane {

struct AppContext;
class DesktopState;

// Opens the program's windows, one of each at a time: a window already open is raised
// instead of made again. Windows are top-level, not modal, and deleted when closed.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*(AppContext&)>;

    void setContext(AppContext* ctx) { m_ctx = ctx; }
    void setFactory(const QString& name, Factory f) { m_factories.insert(name, std::move(f)); }
    bool hasFactory(const QString& name) const { return m_factories.contains(name); }

    // Shows the window of that name, creating it when needed; null when the window is not
    // part of this build.
    QWidget* open(const QString& name);
    // Takes a window made elsewhere under its objectName, so it is found and closed like the rest.
    void adopt(QWidget* w);
    QWidget* find(const QString& name) const;
    template <class W>
    W* findAs(const QString& name) const {
        return qobject_cast<W*>(find(name));
    }
    // True when `w` is one of the program's own windows (not a message box or dialog).
    bool isProgramWindow(const QObject* w) const;
    // Closes every open window except `keep`.
    void closeAll(QWidget* keep = nullptr);
    // The settings window stored the settings: every open window that shows figures from them
    // follows at once rather than when it is opened again.
    void settingsSaved();

    // Windows opened from now on come back where the user left them, and are remembered
    // when they close (`state` null: not at all, as in tests that place windows themselves).
    void rememberPlaces(DesktopState* state) { m_places = state; }
    // F1 in any program window: `open` gets the window's name, the help page of that window.
    void setHelpOpener(std::function<void(const QString&)> open) { m_helpOpener = std::move(open); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext* m_ctx = nullptr;
    DesktopState* m_places = nullptr;
    std::function<void(const QString&)> m_helpOpener;
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_open;
};

// A window that shows figures taken from the settings (a limit in a tip, the groups offered).
class FollowsSettings {
public:
    virtual void followSettings() = 0;

protected:
    ~FollowsSettings() = default;
};

// Centres a window on its screen, as every window does when it loads.
void CenterForm(QWidget* w);

}  // namespace parvane
