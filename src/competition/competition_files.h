#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "storage/file_ops.h"

namespace parvane {

class Session;

// Why a file action failed, in the terms the file window reports.
struct FileFailure {
    enum Kind {
        None,
        BadName,
        NotFound,
        AlreadyOpen,
        AlreadyExists,
        Other,
        // The file can be read but not written (read-only, or the run only reads the league
        // folder): it is open for viewing, and `words` says what cannot be done.
        ReadOnly,
        // The file was made but could not be opened afterwards: `words` says so.
        MadeNotOpened,
    };
    Kind kind = None;
    int number = 0;  // the error number shown for Other
    std::string words{};
    int err = 0;  // the system's reason behind `number` (an errno value), 0 when unknown

    explicit operator bool() const { return kind != None; }
    static FileFailure of(std::error_code ec);
    static FileFailure ofErrno(int err);
    static FileFailure other(int number, int err = 0) { return {Other, number, {}, err}; }
};

// The fixed message of a failure: "Bad Filename!", "File Not Found!", "File Already Open!",
// "Filename in Use!" or "Error #" with the number after one space and its meaning in words;
// the words of ReadOnly and MadeNotOpened.
std::string failureMessage(const FileFailure& f);

// The competition files of a folder as stored names (code page 1252): regular files whose
// names end in ".rec" in any letter case, in name order without regard to case. A name that
// code page 1252 cannot hold is left out.
std::vector<std::string> listCompetitionFiles(const std::filesystem::path& folder);
// The same for an action that must see every file: false (errno set) when the folder could
// not be listed.
[[nodiscard]] bool listCompetitionFiles(const std::filesystem::path& folder, std::vector<std::string>& names,
                                        fileops::FileOps& ops);

// ---- The course setting a competition file is tied to ----
//
// A file with no players has no record to hold its course, so every competition file keeps
// its course in a small text file beside it: JUNE.REC has "JUNE.REC.course", two lines,
//
//     Parvane course setting of a competition file
//     CourseNumber 2
//
// (the record number in Courses.fpl; 0 for none). It is written as the competition file is,
// a new file synced and renamed over the old, goes wherever the file goes (deletion, backup,
// restore) and is what the file's course is. The CourseNumber of every player record is kept
// equal to it, and an older league whose files have no sidecar still names its course there.
inline constexpr const char* kCourseSidecarSuffix = ".course";
std::filesystem::path courseSidecarOf(const std::filesystem::path& competitionFile);
std::vector<std::uint8_t> encodeCourseSidecar(int courseNumber);
// The course number a sidecar holds; nullopt for bytes this program did not write.
std::optional<int> decodeCourseSidecar(const std::vector<std::uint8_t>& bytes);

struct FileCourse {
    enum Source { None, Sidecar, FirstRecord };
    Source source = None;
    int number = 0;
};
// The course of the competition file at `path`: its sidecar's; without a readable one, the
// CourseNumber of its first record; None for an empty file without a sidecar.
FileCourse courseOfFile(const std::filesystem::path& path);
// Writes the sidecar of `competitionFile`; false (errno set) with the old sidecar kept.
[[nodiscard]] bool writeCourseSidecar(const std::filesystem::path& competitionFile, int courseNumber,
                                      fileops::FileOps& ops = fileops::realFileOps());

// Opens the existing competition file `name` on the competition channel and ties it to
// `courseNumber`: the sidecar first, then every record, the sidecar put back when the
// records could not be written, so the file keeps one setting or the other.
[[nodiscard]] FileFailure attachCourse(Session& s, std::string_view name, int courseNumber);

// A typed new file name and what became of it.
struct NewFileResult {
    enum Step { Absent, Unsafe, InUse, Created, Failed };
    Step step = Absent;
    std::string name;  // the completed name once it is created
    FileFailure failure;
};
// Creates the competition file named by `typed` (trimmed and upper-cased here), tied to
// `courseNumber` from the start, and opens it on the competition channel. A name that is
// absent, reaches outside the working folder, or names a file that is already there is
// refused and nothing is created; so is a file whose sidecar cannot be written.
[[nodiscard]] NewFileResult createCompetitionFile(Session& s, std::string_view typed, int courseNumber);

// Closes the competition channel and deletes the file CompetitionPath, which then becomes
// empty, and its sidecar. On a failure CompetitionPath is kept.
[[nodiscard]] FileFailure deleteCompetitionFile(Session& s);

}  // namespace parvane
