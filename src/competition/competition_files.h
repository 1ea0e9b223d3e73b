#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace parvane {

class Session;

// Why a file action failed, in the terms the file window reports.
struct FileFailure {
    enum Kind { None, BadName, NotFound, AlreadyOpen, AlreadyExists, Other };
    Kind kind = None;
    int number = 0;  // the error number shown for Other

    explicit operator bool() const { return kind != None; }
    static FileFailure of(std::error_code ec);
    static FileFailure ofErrno(int err);
    static FileFailure other(int number) { return {Other, number}; }
};

// The fixed message of a failure: "Bad Filename!", "File Not Found!", "File Already Open!",
// "Filename in Use!" or "Error #" with the number after one space.
std::string failureMessage(const FileFailure& f);

// The competition files of a folder as stored names (code page 1252): regular files whose
// names end in ".rec" in any letter case, in name order without regard to case. A name that
// code page 1252 cannot hold is left out.
std::vector<std::string> listCompetitionFiles(const std::filesystem::path& folder);

// Opens the existing competition file `name` on the competition channel and writes
// `courseNumber` into every record, so the whole file is tied to that setting.
[[nodiscard]] FileFailure attachCourse(Session& s, std::string_view name, int courseNumber);

// A typed new file name and what became of it.
struct NewFileResult {
    enum Step { Absent, Unsafe, InUse, Created, Failed };
    Step step = Absent;
    std::string name;  // the completed name once it is created
    FileFailure failure;
};
// Creates the competition file named by `typed` (trimmed and upper-cased here) and opens it
// on the competition channel. A name that is absent, reaches outside the working folder, or
// names a file that is already there is refused and nothing is created.
[[nodiscard]] NewFileResult createCompetitionFile(Session& s, std::string_view typed);

// Closes the competition channel and deletes the file CompetitionPath, which then becomes
// empty. On a failure CompetitionPath is kept.
[[nodiscard]] FileFailure deleteCompetitionFile(Session& s);

}  // namespace parvane
