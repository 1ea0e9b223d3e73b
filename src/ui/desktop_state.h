#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <filesystem>
#include <memory>

class QSettings;
class QWidget;

namespace parvane {

// The program's settings of this user on this desktop, in the user's configuration folder:
// window places, recent files, the fonts found (ui/concrete_fonts.h).
std::unique_ptr<QSettings> userSettings();

// Per-user desktop state: where each window was left, the competition files opened lately
// and whether the last one opens again at start. It lives in the user's configuration folder
// through QSettings, never in the league folder, which other users may share.
class DesktopState {
public:
    DesktopState();
    ~DesktopState();
    DesktopState(const DesktopState&) = delete;
    DesktopState& operator=(const DesktopState&) = delete;

    // Stores where `w` is (its size and place when not maximised, and whether it is).
    void saveGeometry(const QWidget* w);
    // Puts `w` where it was left when its whole frame fits a screen, moved in otherwise. False
    // when nothing was stored for it.
    bool restoreGeometry(QWidget* w);

    // The competition files opened lately, the last first (bare names in the league folder
    // `folder`, which keys the list: another league keeps its own).
    QStringList recentFiles(const QString& folder) const;
    void noteOpened(const QString& folder, const QString& fileName);
    // On by default.
    bool reopensLastFile() const;
    void setReopensLastFile(bool on);

    // A value kept with the recent list of `folder`.
    QVariant value(const QString& folder, const QString& key) const;
    void setValue(const QString& folder, const QString& key, const QVariant& value);

    static constexpr int kMaxRecent = 6;

private:
    std::unique_ptr<QSettings> m_settings;
};

// The league folder `folder` as the per-league values are keyed: absolute, normalised.
QString leagueFolderOf(const std::filesystem::path& folder);

// A window's frame as it is when one screen holds all of it; otherwise moved in on the
// screen that shows most of it (cut to its size when larger), or centred on `fallback` when
// none shows any. `screens` are the available areas of every screen now.
QRect placedOnScreen(const QRect& frame, const QList<QRect>& screens, const QRect& fallback);

// The recent list after `name` was opened: it first, no repeats, at most `max` entries.
QStringList withOpened(QStringList list, const QString& name, int max);

}  // namespace parvane
