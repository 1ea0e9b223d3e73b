#include "courses/course_deletion.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "competition/competition_files.h"
#include "competition/file_name.h"
#include "courses/course_rules.h"
#include "storage/record_file.h"
#include "storage/session.h"

namespace parvane {
namespace {
constexpr const char* kBackupName = "courses.bak";

// Puts courses.bak back as the course file after a failed copy, keeping the backup.
void restoreFromBackup(Session& s, const std::filesystem::path& coursesPath,
                       const std::filesystem::path& backupPath) {
    s.coursesFile.close();
    std::error_code ec;
    std::filesystem::copy_file(backupPath, coursesPath, std::filesystem::copy_options::overwrite_existing,
                               ec);
    s.coursesFile.open(coursesPath);
}
}  // namespace

CourseDeletion deleteCourseSetting(Session& s, int n) {
    s.coursesFile.close();
    s.course = blankCourseRecord();
    const std::filesystem::path current = s.resolve(Session::CoursesFileName);
    std::error_code ec;

    auto abandon = [&] {
        s.coursesFile.open(current);
        s.countCourses();
        return CourseDeletion::BackupFailed;
    };
    if (!std::filesystem::is_regular_file(current, ec)) return abandon();
    const std::filesystem::path oldBackup = s.resolve(kBackupName);
    if (std::filesystem::exists(oldBackup, ec)) {
        std::filesystem::remove(oldBackup, ec);
        if (ec) return abandon();
    }
    const std::filesystem::path backup = s.folder() / kBackupName;
    std::filesystem::rename(current, backup, ec);
    if (ec) return abandon();

    const std::filesystem::path fresh = s.folder() / Session::CoursesFileName;
    bool ok = static_cast<bool>(std::ofstream(fresh, std::ios::binary | std::ios::trunc));
    ok = ok && s.coursesFile.open(fresh);
    RecordFile<CourseRecord> old;  // the work channel
    ok = ok && old.open(backup);
    const int count = ok ? old.count() : 0;
    CourseRecord r;
    for (int i = 1; ok && i <= count; ++i) {
        if (i == n) continue;
        ok = old.read(i, r) && s.coursesFile.append(r);
    }
    old.close();
    if (!ok) restoreFromBackup(s, fresh, backup);
    s.countCourses();
    return ok ? CourseDeletion::Deleted : CourseDeletion::WriteFailed;
}

RenumberReport renumberCompetitionFiles(Session& s, int deleted) {
    RenumberReport report;
    if (deleted <= 0) return report;
    auto follow = [deleted](std::int16_t& number) {
        if (number > deleted) {
            --number;
            return true;
        }
        if (number == deleted) {
            number = 0;
            return true;
        }
        return false;
    };
    follow(s.CurrentCourseNumber);

    const int lastOnChannel = s.competitionFile.last();
    for (const std::string& name : listCompetitionFiles(s.folder())) {
        const std::filesystem::path path = fileOnDisk(s.folder(), name);
        std::error_code ec;
        // The open competition file is rewritten through its own channel, so the two never
        // disagree about what is on disk.
        const bool isOpen =
            s.competitionFile.isOpen() && std::filesystem::equivalent(path, s.competitionFile.path(), ec);
        RecordFile<PlayerRecord> other;
        RecordFile<PlayerRecord>& file = isOpen ? s.competitionFile : other;
        if (!isOpen && !other.open(path)) {
            report.notUpdated.push_back(name);
            continue;
        }
        bool lost = false, failed = false;
        PlayerRecord p;
        const int count = file.count();
        for (int i = 1; i <= count; ++i) {
            if (!file.read(i, p)) {
                failed = true;
                continue;
            }
            const bool wasDeleted = p.CourseNumber == deleted;
            if (!follow(p.CourseNumber)) continue;
            lost = lost || wasDeleted;
            if (!file.write(i, p)) failed = true;
        }
        if (lost) report.lostCourse.push_back(name);
        if (failed) report.notUpdated.push_back(name);
    }
    // Keep "the record last read or written" where it was for the windows that rely on it.
    if (lastOnChannel > 0 && s.competitionFile.isOpen()) {
        PlayerRecord p;
        s.competitionFile.read(lastOnChannel, p);
    }
    return report;
}

std::vector<std::string> filesUsingCourse(const Session& s, int n) {
    std::vector<std::string> users;
    if (n <= 0) return users;
    for (const std::string& name : listCompetitionFiles(s.folder())) {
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
