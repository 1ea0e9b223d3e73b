#pragma once

#include "storage/session.h"

namespace parvane {

class Prompter;

// After a write to a data file was refused: when another program deleted, replaced or cut
// short the file while it was open here, the session follows it (nothing it holds is lost,
// see Session::followCompetitionUnderneath) and the user is told in words what happened.
// Unchanged (the refusal had another cause) tells nothing.
Underneath tellCompetitionUnderneath(Session& s, Prompter& prompter);
Underneath tellCoursesUnderneath(Session& s, Prompter& prompter);

// True when the record numbers a window read before may now name other records or none:
// the file it works on is no longer the one its lists were filled from.
inline bool recordsMayDiffer(const Underneath& u) {
    return u.what == Underneath::KeptAside || u.what == Underneath::Followed ||
           u.what == Underneath::TooManyPlayers;
}

}  // namespace parvane
