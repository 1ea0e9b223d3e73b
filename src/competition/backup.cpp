#include "competition/backup.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "competition/file_name.h"
#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/session.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path folderOf(const fs::path& p) {
    return p.has_parent_path() ? p.parent_path() : fs::path(".");
}

// The copy operations report no reason, so the reason is found by looking at what is there;
// errno, as the failed call left it, only tells the device faults apart.
CopyFailure classify(const CopyStep& step, int err) {
    if (!isFile(step.from)) return CopyFailure::NotFound;
    const fs::path to = folderOf(step.to);
    if (!isFolder(to)) return CopyFailure::PathNotFound;
    if (err == ENXIO || err == ENODEV) return CopyFailure::DeviceUnavailable;
    if (err == EIO || err == ENOMEDIUM) return CopyFailure::DiskNotReady;
    if (::access(to.c_str(), W_OK) != 0 || ::access(step.from.c_str(), R_OK) != 0 || err == EACCES ||
        err == EPERM || err == EROFS || err == EBUSY || err == ETXTBSY)
        return CopyFailure::PermissionDenied;
    return CopyFailure::Other;
}

// Every data file is closed while files are copied and opened again however the action ends.
class ClosedWhileCopying {
public:
    explicit ClosedWhileCopying(Session& s) : m_s(s) { m_s.closeAll(); }
    ~ClosedWhileCopying() { reopenAfterCopy(m_s); }
    ClosedWhileCopying(const ClosedWhileCopying&) = delete;
    ClosedWhileCopying& operator=(const ClosedWhileCopying&) = delete;

private:
    Session& m_s;
};

BackupResult saveFiles(const std::vector<CopyStep>& steps, const OnCopyFailure& onFailure) {
    BackupResult r;
    for (const CopyStep& step : steps) {
        errno = 0;
        if (fileops::copyFile(step.from, step.to)) {
            ++r.copied;
            continue;
        }
        if (!onFailure(classify(step, errno), step)) {
            r.outcome = BackupOutcome::Ended;
            return r;
        }
    }
    return r;
}

BackupResult restoreFiles(const fs::path& folder, const std::vector<CopyStep>& steps,
                          const OnCopyFailure& onFailure) {
    BackupResult r;
    if (!isFolder(folder)) {
        // Nothing can be restored from a drive or folder that is not there; either answer ends.
        CopyStep whole{folder, {}, folder.string()};
        (void)onFailure(CopyFailure::PathNotFound, whole);
        r.outcome = BackupOutcome::Ended;
        return r;
    }
    for (const CopyStep& step : steps) {
        if (!isFile(step.from)) {
            r.outcome = BackupOutcome::MissingCopy;
            r.missing = step.name;
            return r;
        }
    }
    // Every copy is made beside its target first; only when all are there do they replace
    // the working files, so a failure never leaves the rounds of one backup with the
    // settings of another.
    std::vector<std::pair<fs::path, fs::path>> staged;
    auto discard = [&staged] {
        for (const auto& [temp, target] : staged) fileops::removeFile(temp);
    };
    for (const CopyStep& step : steps) {
        const fs::path temp = fileops::tempBeside(step.to);
        errno = 0;
        if (fileops::copyFile(step.from, temp)) {
            staged.emplace_back(temp, step.to);
            continue;
        }
        const int err = errno;
        fileops::removeFile(temp);
        if (!onFailure(classify(CopyStep{step.from, temp, step.name}, err), step)) {
            discard();
            r.outcome = BackupOutcome::Ended;
            return r;
        }
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        if (!fileops::renameFile(staged[i].first, staged[i].second)) {
            for (std::size_t j = i; j < staged.size(); ++j) fileops::removeFile(staged[j].first);
            const CopyStep& step = steps[i];
            (void)onFailure(classify(step, errno), step);
            r.outcome = BackupOutcome::Ended;
            return r;
        }
        ++r.copied;
    }
    return r;
}

}  // namespace

std::optional<fs::path> backupFolder(BackupDrive drive, std::string_view typed, const fs::path& working) {
    if (drive != BackupDrive::Other) return std::nullopt;
    const std::string folder = trimSpaces(typed);
    if (folder.empty()) return std::nullopt;
    const fs::path p(folder);
    return p.is_absolute() ? p : working / p;
}

bool hasCompetitionFile(const Session& s) {
    return trimSpaces(s.CompetitionPath) >= "1";
}

std::vector<CopyStep> backupCopies(const Session& s, BackupMode mode, const fs::path& folder) {
    const std::string competition = trimSpaces(s.CompetitionPath);
    const fs::path competitionName = cp1252ToUtf8(competition);
    if (mode == BackupMode::Save) {
        return {
            {s.resolve(Session::CoursesFileName), folder / kCoursesCopy, kCoursesCopy},
            {s.resolve(Session::SettingsFileName), folder / kSettingsCopy, kSettingsCopy},
            {s.resolve(competition), folder / competitionName, competitionName.string()},
        };
    }
    // A backup made elsewhere may spell the names in another letter case.
    const Session location(folder);
    return {
        {location.resolve(competition), s.resolve(competition), competitionName.string()},
        {location.resolve(kCoursesCopy), s.resolve(Session::CoursesFileName), kCoursesCopy},
        {location.resolve(kSettingsCopy), s.resolve(Session::SettingsFileName), kSettingsCopy},
    };
}

BackupResult runBackup(Session& s, BackupMode mode, const std::optional<fs::path>& folder,
                       const OnCopyFailure& onFailure) {
    BackupResult r;
    if (!hasCompetitionFile(s)) {
        r.outcome = BackupOutcome::NoCompetitionFile;
        return r;
    }
    std::error_code ec;
    if (folder && fs::equivalent(*folder, s.folder(), ec)) {
        r.outcome = BackupOutcome::SameFolder;
        return r;
    }
    ClosedWhileCopying closed(s);
    if (!isPlainName(trimSpaces(s.CompetitionPath))) {
        (void)onFailure(CopyFailure::BadName, CopyStep{{}, {}, s.CompetitionPath});
        r.outcome = BackupOutcome::Ended;
        return r;
    }
    if (!folder) {
        // A drive this platform does not have: each copy fails as on a missing drive, and a
        // restore has nothing to go on with.
        const auto steps = backupCopies(s, mode, {});
        if (mode == BackupMode::Restore) {
            (void)onFailure(CopyFailure::PathNotFound, steps.front());
            r.outcome = BackupOutcome::Ended;
            return r;
        }
        for (const CopyStep& step : steps) {
            if (!onFailure(CopyFailure::PathNotFound, step)) {
                r.outcome = BackupOutcome::Ended;
                return r;
            }
        }
        return r;
    }
    const auto steps = backupCopies(s, mode, *folder);
    return mode == BackupMode::Save ? saveFiles(steps, onFailure) : restoreFiles(*folder, steps, onFailure);
}

bool reopenAfterCopy(Session& s) {
    s.closeAll();
    const OpenOutcome opened = s.OpenDataFiles();
    bool ok = opened.ok();
    if (trimSpaces(s.CompetitionPath).empty()) return ok;
    ok = s.openCompetition(trimSpaces(s.CompetitionPath)) && ok;
    // An empty file keeps the setting chosen for it; a file with players names its own.
    if (s.countPlayers() >= 1 && s.readPlayer(1)) {
        s.CurrentCourseNumber = s.player.CourseNumber;
        if (s.CurrentCourseNumber >= 1) s.readCourse(s.CurrentCourseNumber);
    }
    return ok;
}

}  // namespace parvane
