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

// A copy made beside the file it is to replace.
struct Staged {
    fs::path temp, target;
    std::string name;
};

// A second name for the old content of `target`, so that it can be put back by a rename. A
// file system without hard links gets a copy instead.
bool keepOld(const fs::path& target, fs::path& kept) {
    kept = fileops::tempBeside(target);
    if (fileops::linkFile(target, kept)) return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return false;
    return fileops::copyFile(target, kept);
}

// The staged copies take their targets' names together. Each old file is kept under a second
// name first, so when one rename fails the ones already made are put back by renames, which
// need no space. True when all were replaced; `replaced` names the files holding the copied
// content afterwards: all of them, or after a failure those that could not be put back.
bool replaceTogether(const std::vector<Staged>& staged, std::vector<std::string>& replaced) {
    struct Made {
        const Staged* step;
        fs::path kept;  // empty when there was no old file
    };
    std::vector<Made> made;
    std::size_t i = 0;
    for (; i < staged.size(); ++i) {
        const Staged& st = staged[i];
        fs::path kept;
        if (isFile(st.target) && !keepOld(st.target, kept)) break;
        if (!fileops::renameFile(st.temp, st.target)) {
            if (!kept.empty()) fileops::discardFile(kept);
            break;
        }
        made.push_back({&st, kept});
    }
    if (i == staged.size()) {
        for (const Made& m : made) {
            if (!m.kept.empty()) fileops::discardFile(m.kept);
            replaced.push_back(m.step->name);
        }
        return true;
    }
    for (std::size_t j = i; j < staged.size(); ++j) fileops::discardFile(staged[j].temp);
    for (auto m = made.rbegin(); m != made.rend(); ++m) {
        const bool back = m->kept.empty() ? fileops::removeFile(m->step->target)
                                          : fileops::renameFile(m->kept, m->step->target);
        // A file that could not be put back keeps its old content under the second name.
        if (!back) replaced.insert(replaced.begin(), m->step->name);
    }
    return false;
}

// Every copy is made beside its target first; only when all are there do they replace the
// targets, so a failure never leaves the rounds of one backup with the settings of another,
// in the backup location or in the working folder.
BackupResult copyTogether(const std::vector<CopyStep>& steps, const OnCopyFailure& onFailure) {
    BackupResult r;
    std::vector<Staged> staged;
    auto discard = [&staged] {
        for (const Staged& st : staged) fileops::discardFile(st.temp);
    };
    for (const CopyStep& step : steps) {
        const fs::path temp = fileops::tempBeside(step.to);
        errno = 0;
        if (fileops::copyFile(step.from, temp)) {
            staged.push_back({temp, step.to, step.name});
            continue;
        }
        const int err = errno;
        fileops::discardFile(temp);
        if (!onFailure(classify(CopyStep{step.from, step.to, step.name}, err), step)) {
            discard();
            r.outcome = BackupOutcome::Ended;
            return r;
        }
    }
    if (!replaceTogether(staged, r.replaced)) r.outcome = BackupOutcome::NotReplaced;
    r.copied = static_cast<int>(r.replaced.size());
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
    return copyTogether(steps, onFailure);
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
    return mode == BackupMode::Save ? copyTogether(steps, onFailure)
                                    : restoreFiles(*folder, steps, onFailure);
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
