#pragma once

#include <QString>

class QMenu;

namespace parvane {

struct AppContext;

// The competition file the file window confirmed is noted as opened, with its course
// setting, in the user's recent list of this league folder.
void noteOpenedFile(AppContext& ctx);

// Opens the competition file `name` of the league folder with the course setting it is
// tied to, as choosing it in the file window and pressing Continue does. False (and
// nothing changed) when the file is gone, cannot be opened, or its setting is not there.
bool openRecentFile(AppContext& ctx, const QString& name);

// At start: the file opened last, when the user keeps that setting on.
bool reopenLastFile(AppContext& ctx);

// The "Recent &Files" submenu of the Competition menu, filled each time it opens with the
// files of this league that are still there; choosing one opens it.
void addRecentFilesMenu(QMenu* competition, AppContext& ctx);

}  // namespace parvane
