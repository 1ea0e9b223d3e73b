/*
 * Lets the session settle what became of a data file, then words the outcome for the user and
 * returns it as it is.
 */
#include "competition/underneath_notice.h"

#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace parvane {

namespace {
Underneath tell(const Underneath& u, std::string_view fileName, Prompter& prompter) {
    // The message is in code page 1252, so it is converted for the prompter.
    if (u.what != Underneath::Unchanged) prompter.notice(fromCp1252(underneathMessage(u, fileName)));
    return u;
}
}  // namespace

Underneath tellCompetitionUnderneath(Session& s, Prompter& prompter) {
    return tell(s.followCompetitionUnderneath(), s.CompetitionPath, prompter);
}

Underneath tellCoursesUnderneath(Session& s, Prompter& prompter) {
    return tell(s.followCoursesUnderneath(), Session::CoursesFileName, prompter);
}

}  // namespace parvane
