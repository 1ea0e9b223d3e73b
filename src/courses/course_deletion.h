#pragma once

#include <string>
#include <vector>

namespace parvane {

class Session;

enum class CourseDeletion {
    Deleted,             // the setting is gone; courses.bak holds the file from before
    BackupFailed,        // courses.bak could not be made: the course file is as it was
    WriteFailed,         // the new course file could not be written: the course file is as it was
    DeletedNotReopened,  // the setting is gone, but the new course file could not be opened again
    ReadOnly,            // this run may not write the league folder: nothing was changed
    Unfinished,          // stopped half way and could not be put back: the next start finishes it
    NotRenumbered,       // the folder could not be listed, or a competition file (or its course
                         // sidecar) read or written: nothing was changed (`failedFile`, `cause`)
};

// The competition files a deletion touched.
struct RenumberReport {
    std::vector<std::string> lostCourse;  // tied to the deleted setting: now tied to none
    bool notReopened = false;             // the open competition file could not be opened again
    // NotRenumbered: the file that stopped the deletion (empty for the folder itself), and why.
    std::string failedFile, cause;
};

// Deletes setting `n` and renumbers every competition file of the working folder with it, as
// one change: courses.bak (a copy of the course file as it is), the course file and every
// renumbered competition file are replaced together or not at all, across a crash too (the
// next start finishes a change stopped half way). When the folder cannot be listed, or a file
// or its sidecar read or written, nothing is deleted (NotRenumbered).
[[nodiscard]] CourseDeletion deleteCourseSetting(Session& s, int n, RenumberReport& renumbered);

// The competition files of the working folder (stored names) that use setting `n`: a
// player record names it, or the file is the open one and tied to it.
std::vector<std::string> filesUsingCourse(const Session& s, int n);

}  // namespace parvane
