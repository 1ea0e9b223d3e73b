#include "courses/course_deletion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "competition/competition_files.h"
#include "competition/file_name.h"
#include "courses/course_rules.h"
#include "storage/file_ops.h"
#include "storage/intent.h"
#include "storage/record_file.h"
#include "storage/session.h"

namespace parvane {
namespace {
constexpr const char* kBackupName = "courses.bak";

// The course channel is open on the course file again, whatever happened before.
CourseDeletion reopened(Session& s, const std::filesystem::path& path, CourseDeletion result) {
    if (!s.coursesFile.isOpen() && !s.coursesFile.open(path) && result == CourseDeletion::Deleted)
        result = CourseDeletion::DeletedNotReopened;
    s.countCourses();
    return result;
}

// A setting number after setting `deleted` is gone: later ones move down one, the deleted one
// becomes 0 (none). True when it changed.
bool followDeletion(std::int16_t& number, int deleted) {
    if (number > deleted) {
        --number;
        return true;
    }
    if (number == deleted) {
        number = 0;
        return true;
    }
    return false;
}

template <class R>
std::vector<std::uint8_t> bytesOf(const std::vector<R>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * R::Length);
    for (const R& r : records) {
        const std::vector<std::uint8_t> one = encode(r);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}
}  // namespace

CourseDeletion deleteCourseSetting(Session& s, int n, RenumberReport& report) {
    report = {};
    if (s.readOnly()) return CourseDeletion::ReadOnly;
    const std::filesystem::path current =
        s.coursesFile.isOpen() ? s.coursesFile.path() : s.resolve(Session::CoursesFileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(current, ec))
        return reopened(s, current, CourseDeletion::BackupFailed);
    if (!s.coursesFile.isOpen() && !s.coursesFile.open(current)) return CourseDeletion::BackupFailed;
    // A course file another program changed since it was read is not overwritten from here.
    if (s.coursesFile.changedUnderneath()) return CourseDeletion::WriteFailed;
    std::vector<std::uint8_t> held;
    std::vector<CourseRecord> courses;
    if (!s.coursesFile.readHeld(held) || !s.coursesFile.readAll(courses))
        return reopened(s, current, CourseDeletion::BackupFailed);
    if (n >= 1 && n <= static_cast<int>(courses.size())) courses.erase(courses.begin() + (n - 1));

    FileSetChange change(s.folder(), "the deletion of a course setting", s.files());
    const std::filesystem::path oldBackup = s.resolve(kBackupName);
    const std::filesystem::path backup = s.folder() / kBackupName;
    change.replace(backup, std::move(held));
    change.replace(current, bytesOf(courses));

    // The deletion and the renumbering are one change: a file left on the old numbers would
    // open on the setting after the deleted one. So every file of the folder must be seen,
    // read and writable, or nothing is deleted and the file is named with the cause.
    auto refuse = [&](const std::string& file, const std::string& cause) {
        report = {};
        report.failedFile = file;
        report.cause = cause;
        return reopened(s, current, CourseDeletion::NotRenumbered);
    };
    auto why = [](int err) { return std::string(std::strerror(err == 0 ? EIO : err)); };
    std::vector<std::string> names;
    if (!listCompetitionFiles(s.folder(), names, s.files()))
        return refuse("", "the league folder could not be listed (" + why(errno) + ")");
    bool openRenumbered = false;
    std::vector<std::string> lost;
    for (const std::string& name : names) {
        const std::filesystem::path path = fileOnDisk(s.folder(), name);
        const bool isOpen =
            s.competitionFile.isOpen() && std::filesystem::equivalent(path, s.competitionFile.path(), ec);
        RecordFile<PlayerRecord> other;
        RecordFile<PlayerRecord>& file = isOpen ? s.competitionFile : other;
        std::vector<PlayerRecord> players;
        errno = 0;
        if ((!isOpen && !other.open(path)) || !file.readAll(players))
            return refuse(name, "it could not be read (" + why(errno) + ")");
        if (isOpen && (file.changedUnderneath() || file.pending()))
            return refuse(name, "it was changed by another program since it was opened");
        bool wasLost = false, changed = false;
        for (PlayerRecord& p : players) {
            const bool wasDeleted = p.CourseNumber == n;
            if (!followDeletion(p.CourseNumber, n)) continue;
            changed = true;
            wasLost = wasLost || wasDeleted;
        }
        // The sidecar names the file's setting even without players, so it follows in the
        // same change as the records; one that cannot be read would keep naming the old number.
        const std::filesystem::path sidecar = courseSidecarOf(path);
        std::int16_t sidecarNumber = 0;
        bool hasSidecar = false;
        if (std::filesystem::exists(std::filesystem::symlink_status(sidecar, ec))) {
            std::vector<std::uint8_t> bytes;
            errno = 0;
            if (!fileops::readWholeFile(sidecar, bytes))
                return refuse(name, "its course file " + sidecar.filename().string() +
                                        " could not be read (" + why(errno) + ")");
            const std::optional<int> number = decodeCourseSidecar(bytes);
            if (!number)
                return refuse(name, "its course file " + sidecar.filename().string() +
                                        " is not one this program wrote");
            hasSidecar = true;
            sidecarNumber = static_cast<std::int16_t>(*number);
        }
        const bool sidecarFollows = hasSidecar && sidecarNumber >= 1 && followDeletion(sidecarNumber, n);
        if (sidecarFollows) wasLost = wasLost || sidecarNumber == 0;
        if (!changed && !sidecarFollows) continue;
        // A file that cannot be written is known now, before anything changes.
        errno = 0;
        if (changed && !s.files().mayReplace(path))
            return refuse(name, "it cannot be written (" + why(errno) + ")");
        errno = 0;
        if (sidecarFollows && !s.files().mayReplace(sidecar))
            return refuse(name, "its course file " + sidecar.filename().string() + " cannot be written (" +
                                    why(errno) + ")");
        if (changed) change.replace(path, bytesOf(players));
        if (sidecarFollows) change.replace(sidecar, encodeCourseSidecar(sidecarNumber));
        if (wasLost) lost.push_back(name);
        openRenumbered = openRenumbered || isOpen;
    }

    switch (change.commit()) {
        case FileSetChange::Result::NotDone:
            report = {};
            return reopened(
                s, current,
                change.failedTarget() == backup ? CourseDeletion::BackupFailed : CourseDeletion::WriteFailed);
        case FileSetChange::Result::Unfinished:
            report = {};
            return CourseDeletion::Unfinished;
        case FileSetChange::Result::Done:
            break;
    }
    // An older backup under another letter case is the copy just replaced in spirit; the new
    // courses.bak holds every setting, so one that cannot be removed only stays beside it.
    if (oldBackup != backup && std::filesystem::exists(oldBackup, ec))
        static_cast<void>(s.files().removeFile(oldBackup));
    report.lostCourse = std::move(lost);
    followDeletion(s.CurrentCourseNumber, n);
    if (openRenumbered && !s.competitionFile.reopen()) report.notReopened = true;
    s.countPlayers();
    CourseDeletion result = CourseDeletion::Deleted;
    if (!s.coursesFile.reopen()) result = CourseDeletion::DeletedNotReopened;
    s.countCourses();
    return result;
}

std::vector<std::string> filesUsingCourse(const Session& s, int n) {
    std::vector<std::string> users;
    if (n <= 0) return users;
    for (const std::string& name : listCompetitionFiles(s.folder())) {
        const FileCourse own = courseOfFile(fileOnDisk(s.folder(), name));
        if (own.source == FileCourse::Sidecar && own.number == n) {
            users.push_back(name);
            continue;
        }
        RecordFile<PlayerRecord> file;
        if (!file.open(fileOnDisk(s.folder(), name))) continue;
        PlayerRecord p;
        const int count = file.count();
        for (int i = 1; i <= count; ++i) {
            if (file.read(i, p) && p.CourseNumber == n) {
                users.push_back(name);
                break;
            }
        }
    }
    // A file just created has no player yet to name its setting, but it is tied to it.
    const std::string& open = s.CompetitionPath;
    if (!open.empty() && s.CurrentCourseNumber == n && s.competitionFile.isOpen()) {
        std::error_code ec;
        const bool listed = std::any_of(users.begin(), users.end(), [&](const std::string& u) {
            return std::filesystem::equivalent(fileOnDisk(s.folder(), u), s.competitionFile.path(), ec);
        });
        if (!listed) users.push_back(open);
    }
    return users;
}

}  // namespace parvane
