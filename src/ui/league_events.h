#pragma once

#include <QObject>

namespace parvane {

// "League changed": every window that commits a change of the league's files (a round saved,
// players edited, imported or deleted, scores cleared, the season updated, a course setting
// changed, files restored, a competition file opened or closed) announces it once the change
// is done. Every window that shows league data listens and shows the files as they are now,
// keeping whatever the user typed and has not saved.
class LeagueEvents : public QObject {
    Q_OBJECT
public:
    // `from` is the window that made the change and has shown it already (null for none).
    void announce(QObject* from = nullptr) { emit leagueChanged(from); }

signals:
    void leagueChanged(QObject* from);
};

}  // namespace parvane
