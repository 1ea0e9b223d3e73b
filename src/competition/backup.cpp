#include "competition/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <system_error>

#include "competition/competition_files.h"
#include "competition/file_name.h"
#include "competition/flights_sidecar.h"
#include "competition/night_archive.h"
#include "competition/schedule.h"
#include "competition/substitutes.h"
#include "handicap/whs_sidecar.h"
#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/intent.h"
#include "storage/league_texts.h"
#include "storage/publish_list.h"
#include "storage/records.h"
#include "storage/session.h"
#include "storage/text.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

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
    if (!step.from.empty() && !isFile(step.from)) return CopyFailure::NotFound;
    const fs::path to = folderOf(step.to);
    if (!isFolder(to)) return CopyFailure::PathNotFound;
    if (err == ENXIO || err == ENODEV) return CopyFailure::DeviceUnavailable;
    if (err == EIO || err == ENOMEDIUM) return CopyFailure::DiskNotReady;
    // A copy someone made read-only (in the backup location, or a league file on a restore)
    // is kept so on purpose, and is not replaced behind the user's back.
    struct stat st {};
    if (!step.to.empty() && ::stat(step.to.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ((st.st_mode & 0222) == 0 || ::access(step.to.c_str(), W_OK) != 0) && ::access(to.c_str(), W_OK) == 0)
        return CopyFailure::ReadOnlyCopy;
    if (err == EBUSY || err == ETXTBSY) return CopyFailure::InUse;
    if (::access(to.c_str(), W_OK) != 0 || (!step.from.empty() && ::access(step.from.c_str(), R_OK) != 0) ||
        err == EACCES || err == EPERM || err == EROFS)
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

// A backup only reads the data files: what the channels hold unwritten goes to disk first, and
// the channels stay open (a large competition file is not read again); the counts are taken
// afresh however the action ends.
class CommittedWhileCopying {
public:
    explicit CommittedWhileCopying(Session& s) : m_s(s) {
        for (RecordFileBase* f :
             {static_cast<RecordFileBase*>(&s.settingsFile), static_cast<RecordFileBase*>(&s.competitionFile),
              static_cast<RecordFileBase*>(&s.coursesFile)})
            // Every action commits its own buffered writes before it ends, so nothing waits here
            // in practice; a commit that fails leaves the file as its last commit, which is what
            // the windows were told is stored, and that is what is copied.
            if (f->pending()) static_cast<void>(f->sync());
    }
    ~CommittedWhileCopying() {
        m_s.countCourses();
        m_s.countPlayers();
    }
    CommittedWhileCopying(const CommittedWhileCopying&) = delete;
    CommittedWhileCopying& operator=(const CommittedWhileCopying&) = delete;

private:
    Session& m_s;
};

// ---- Copies made together ----

// One file a backup or a restore writes: its new content read from `from`, or given as
// `bytes`, or (`remove`) no file at all, for a sidecar the copied file does not have.
struct Part {
    fs::path target;
    std::string name;  // its name in the backup location, for messages
    fs::path from;
    std::optional<Bytes> bytes;
    // The content of `from` as the open channel holds it, copied from there instead of read
    // again (see RecordFileBase::heldAsOnDisk); `from` still names it in messages.
    const Bytes* held = nullptr;
    bool remove = false;
};

// The bytes of a schedule this program wrote at `p`; nothing for another file or none.
std::optional<Bytes> ownSchedule(const fs::path& p) {
    Bytes bytes;
    if (!isFile(p) || !fileops::readWholeFile(p, bytes) || !decodeSchedule(bytes)) return std::nullopt;
    return bytes;
}

Part partOf(fs::path target, std::string name, fs::path from = {}) {
    Part p;
    p.target = std::move(target);
    p.name = std::move(name);
    p.from = std::move(from);
    return p;
}

// A sidecar's part, named in messages by its own file name.
Part sidecarPart(const fs::path& target) {
    return partOf(target, target.filename().string());
}

// The files that go together: a competition file and its sidecar, or one data file alone.
struct Unit {
    std::vector<Part> parts;
    bool competition = false;
    bool night = false;   // a kept night: its name says what it holds, so it is never newer
    bool staged = false;  // its files hold the copied content now
};

Unit unitOf(Part p) {
    Unit u;
    u.parts.push_back(std::move(p));
    return u;
}

// Every copy is made beside its target first; only when all are there do they replace the
// targets, as one change through an intent in the league folder, so neither a failure nor the
// program stopping half way leaves the rounds of one backup with the settings of another, in
// the backup location or in the working folder: the next start completes or undoes it.
BackupResult copyTogether(fileops::FileOps& ops, const fs::path& league, BackupMode mode,
                          std::vector<Unit>& units, const OnCopyFailure& onFailure) {
    BackupResult r;
    FileSetChange change(league, mode == BackupMode::Save ? "a backup" : "a restore", ops);
    struct Index {
        Unit* unit;
        const Part* part;
    };
    std::vector<Index> steps;
    for (std::size_t g = 0; g < units.size(); ++g) {
        for (const Part& part : units[g].parts) {
            const int group = static_cast<int>(g) + 1;
            if (part.remove)
                change.remove(part.target, group);
            else if (part.bytes)
                change.replace(part.target, *part.bytes, group);
            else if (part.held)
                change.replaceBorrowed(part.target, *part.held, group);
            else
                change.replaceFrom(part.target, part.from, group);
            steps.push_back({&units[g], &part});
        }
    }
    bool ended = false;
    const FileSetChange::Result done = change.commit([&](std::size_t i, int err) {
        const CopyStep step{steps[i].part->from, steps[i].part->target, steps[i].part->name};
        if (onFailure(classify(step, err), step)) return true;
        ended = true;
        return false;
    });
    if (done == FileSetChange::Result::NotDone) {
        r.outcome = ended || change.failedWhileWriting() ? BackupOutcome::Ended : BackupOutcome::NotReplaced;
        if (r.outcome == BackupOutcome::Ended && !ended) {
            // A failure with nobody asked (a second name for an old file, say) is answered too.
            const Part* failed = nullptr;
            for (const Index& x : steps)
                if (x.part->target == change.failedTarget()) failed = x.part;
            if (failed) {
                const CopyStep step{failed->from, failed->target, failed->name};
                (void)onFailure(classify(step, errno), step);
            }
        }
        return r;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (change.leftOut(i)) {
            // A competition file's set is named once, by its file, whichever part failed.
            const Unit& u = *steps[i].unit;
            if (u.competition && steps[i].part == &u.parts.front())
                r.leftOut.push_back(storedNameOf(u.parts.front().target).value_or(u.parts.front().name));
            continue;
        }
        steps[i].unit->staged = true;
        if (steps[i].part->remove) continue;
        ++r.copied;
        r.replaced.push_back(steps[i].part->name);
    }
    if (done == FileSetChange::Result::Unfinished) {
        r.outcome = BackupOutcome::NotReplaced;
        r.unfinished = true;
    }
    return r;
}

// ---- Looking at a backup ----

enum class Kind { Missing, Link, Regular, Other };

Kind kindOf(const fs::path& p, long long& size) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return Kind::Missing;
    size = static_cast<long long>(st.st_size);
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

// Why bytes of `size` are not a whole file of `length`-byte records (one record exactly for
// the settings); empty when they are.
std::string sizeProblem(long long size, std::size_t length, bool oneRecord, const char* what) {
    const long long l = static_cast<long long>(length);
    const bool fits = oneRecord ? size == l : size % l == 0;
    if (fits) return {};
    const std::string bytes = std::to_string(size) + " bytes";
    if (oneRecord) return "not one " + std::string(what) + " record (" + bytes + ")";
    return "not a whole number of " + std::string(what) + " records (" + bytes + ")";
}

std::string kindProblem(Kind k) {
    switch (k) {
        case Kind::Missing:
            return "not in the backup folder";
        case Kind::Link:
            return "a link to another file, not a file of its own";
        case Kind::Other:
            return "not a file";
        case Kind::Regular:
            break;
    }
    return {};
}

// Why the file at `p` cannot be restored as one of `length`-byte records; empty when it can.
std::string fileProblem(const fs::path& p, std::size_t length, bool oneRecord, const char* what) {
    long long size = 0;
    const Kind k = kindOf(p, size);
    if (k != Kind::Regular) return kindProblem(k);
    if (::access(p.c_str(), R_OK) != 0) return "cannot be read";
    return sizeProblem(size, length, oneRecord, what);
}

std::string sidecarProblem(const fs::path& p) {
    long long size = 0;
    const Kind k = kindOf(p, size);
    if (k != Kind::Regular) return "its course file is " + kindProblem(k);
    Bytes bytes;
    if (!fileops::readWholeFile(p, bytes)) return "its course file cannot be read";
    if (!decodeCourseSidecar(bytes)) return "its course file is not one this program wrote";
    return {};
}

// Reads a regular file whole, never through a link: what was checked is what is copied.
bool readRegular(const fs::path& p, Bytes& bytes) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.assign(static_cast<std::size_t>(st.st_size), 0);
        std::size_t got = 0;
        while (ok && got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                ok = false;
            else
                got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    return ok;
}

// The settings record a first start writes into a folder without one.
Bytes firstStartSettings() {
    const Bytes zeros(SettingsRecord::Length, 0);
    SettingsRecord r = decodeRecord<SettingsRecord>(zeros.data(), zeros.size());
    normaliseSettings(r, true);
    return encode(r);
}

// What a first start leaves in a new folder (no course setting, the default settings) holds
// nothing of the user's, however new it is.
bool holdsNothingOfTheUsers(const Bytes& working, bool settings) {
    return settings ? working == firstStartSettings() : working.empty();
}

// A working file changed after the backup copy was made (or restored from it): it is newer
// and holds something the copy does not.
bool newerThan(const fs::path& working, const fs::path& copy, const Bytes& copyBytes) {
    struct stat w {
    }, c{};
    if (::stat(working.c_str(), &w) != 0 || !S_ISREG(w.st_mode) || ::stat(copy.c_str(), &c) != 0)
        return false;
    const bool later = w.st_mtim.tv_sec != c.st_mtim.tv_sec ? w.st_mtim.tv_sec > c.st_mtim.tv_sec
                                                            : w.st_mtim.tv_nsec > c.st_mtim.tv_nsec;
    if (!later) return false;
    Bytes now;
    return !fileops::readWholeFile(working, now) || now != copyBytes;
}

// ---- Save ----

// The units of a backup; false (errno set) when the league folder could not be listed, as a
// backup of the settings alone would pass for a backup of the league.
bool saveUnits(const Session& s, const fs::path& folder, std::vector<Unit>& units) {
    units.clear();
    units.push_back(unitOf(partOf(folder / kCoursesCopy, kCoursesCopy, s.resolve(Session::CoursesFileName))));
    {
        Unit settings =
            unitOf(partOf(folder / kSettingsCopy, kSettingsCopy, s.resolve(Session::SettingsFileName)));
        // The league's texts go with its settings; a copy of another league's is not left beside them.
        Part texts = partOf(folder / kLeagueTextsCopy, kLeagueTextsCopy);
        if (const fs::path from = s.resolve(kLeagueTextsFileName); isFile(from))
            texts.from = from;
        else
            texts.remove = true;
        settings.parts.push_back(std::move(texts));
        Part publish = partOf(folder / kPublishListCopy, kPublishListCopy);
        if (const fs::path from = s.resolve(kPublishListFileName); isFile(from))
            publish.from = from;
        else
            publish.remove = true;
        settings.parts.push_back(std::move(publish));
        // So does its schedule; a file of that name this program did not write is not one,
        // and a backup carrying it could not be restored.
        Part schedule = partOf(folder / kScheduleCopy, kScheduleCopy);
        const fs::path scheduleFrom = s.resolve(kScheduleFileName);
        if (std::optional<Bytes> own = ownSchedule(scheduleFrom)) {
            schedule.from = scheduleFrom;
            schedule.bytes = std::move(own);
        } else {
            schedule.remove = true;
        }
        settings.parts.push_back(std::move(schedule));
        units.push_back(std::move(settings));
    }
    std::vector<std::string> names;
    if (!listCompetitionFiles(s.folder(), names, s.files())) return false;
    for (const std::string& name : names) {
        const fs::path from = fileOnDisk(s.folder(), name);
        const fs::path to = folder / cp1252ToUtf8(name);
        Unit u;
        u.competition = true;
        u.parts.push_back(partOf(to, cp1252ToUtf8(name), from));
        // The open competition file is copied from what its channel holds, when that is what
        // the file holds, so a large file is not read again.
        std::error_code ec;
        if (s.competitionFile.isOpen() && fs::equivalent(s.competitionFile.path(), from, ec))
            u.parts.back().held = s.competitionFile.heldAsOnDisk();
        // The copy carries the file's course even when the league has not written it yet
        // (a file of an older league): the first record's.
        const FileCourse own = courseOfFile(from);
        Part side = sidecarPart(courseSidecarOf(to));
        const fs::path ownSidecar = courseSidecarOf(from);
        std::error_code sec;
        if (own.source != FileCourse::Sidecar && fs::exists(fs::symlink_status(ownSidecar, sec)))
            side.from = ownSidecar;  // there but not read: copied as it is, or asked about when it fails
        else if (own.source == FileCourse::Sidecar ||
                 (own.source == FileCourse::FirstRecord && own.number >= 1))
            side.bytes = encodeCourseSidecar(own.number);
        else
            side.remove = true;  // an older copy's sidecar would name a course this file lacks
        u.parts.push_back(std::move(side));
        // The WHS index log goes with its file; an older copy's would belong to other rounds.
        const fs::path whsFrom = whsSidecarOf(from);
        Part whs = sidecarPart(whsSidecarOf(to));
        if (isFile(whsFrom))
            whs.from = whsFrom;
        else
            whs.remove = true;
        u.parts.push_back(std::move(whs));
        // So do the night's flights: a restore in the middle of a night keeps its draw.
        Part flights = sidecarPart(flightsSidecarOf(to));
        if (const fs::path flightsFrom = flightsSidecarOf(from); isFile(flightsFrom))
            flights.from = flightsFrom;
        else
            flights.remove = true;
        u.parts.push_back(std::move(flights));
        // The substitutes are players of this file: an older copy's would flag other names.
        Part subs = sidecarPart(substitutesSidecarOf(to));
        if (const fs::path subsFrom = substitutesSidecarOf(from); isFile(subsFrom))
            subs.from = subsFrom;
        else
            subs.remove = true;
        u.parts.push_back(std::move(subs));
        units.push_back(std::move(u));
    }
    // The kept nights travel with the league, each under its own name.
    std::vector<fs::path> entries;
    if (!s.files().listFolder(s.folder(), entries)) return false;
    std::sort(entries.begin(), entries.end());
    for (const fs::path& from : entries) {
        const std::string name = from.filename().string();
        if (!isNightFileName(name) || fileops::isTemporaryName(name) || !isFile(from)) continue;
        Unit u = unitOf(partOf(folder / name, name, from));
        u.night = true;
        units.push_back(std::move(u));
    }
    return true;
}

std::string notListedText(const fs::path& folder, int err) {
    return "The folder " + folder.string() + " could not be listed (" + std::strerror(err == 0 ? EIO : err) +
           ")";
}

// ---- Restore ----

BackupResult restoreFiles(Session& s, const fs::path& folder, const OnCopyFailure& onFailure,
                          const RestoreRequest& request) {
    BackupResult r;
    if (!isFolder(folder)) {
        // Nothing can be restored from a drive or folder that is not there; either answer ends.
        (void)onFailure(CopyFailure::PathNotFound, CopyStep{folder, {}, folder.string()});
        r.outcome = BackupOutcome::Ended;
        return r;
    }
    const BackupContents found = scanBackup(folder, s.files());
    if (!found.folderFound) {
        r.outcome = BackupOutcome::NotListed;
        r.notListed = notListedText(folder, found.listError);
        return r;
    }
    if (found.courses.empty() || found.settings.empty()) {
        r.outcome = BackupOutcome::MissingCopy;
        r.missing = found.courses.empty() ? kCoursesCopy : kSettingsCopy;
        return r;
    }
    if (found.files.empty()) {
        r.outcome = BackupOutcome::MissingCopy;
        return r;
    }
    if (!found.coursesRefused.empty()) r.refused.push_back({kCoursesCopy, found.coursesRefused});
    if (!found.settingsRefused.empty()) r.refused.push_back({kSettingsCopy, found.settingsRefused});

    // The set: what was picked, each looked up again as the folder holds it now.
    std::vector<const BackupEntry*> set;
    if (!request.picked) {
        for (const BackupEntry& e : found.files) set.push_back(&e);
    } else {
        for (const std::string& name : *request.picked) {
            auto it = std::find_if(found.files.begin(), found.files.end(),
                                   [&](const BackupEntry& e) { return e.name == name; });
            if (it == found.files.end())
                r.refused.push_back({name, "not in the backup folder"});
            else
                set.push_back(&*it);
        }
    }
    for (const BackupEntry* e : set)
        if (!e->refused.empty()) r.refused.push_back({e->name, e->refused});

    // Everything is read now and checked again as read, so what is copied is what passed.
    std::vector<Unit> units;
    auto take = [&](const fs::path& from, const std::string& name, const fs::path& target, std::size_t length,
                    bool oneRecord, const char* what) -> Part {
        Part p = partOf(target, name, from);
        Bytes bytes;
        if (!readRegular(from, bytes)) {
            r.refused.push_back({name, "cannot be read"});
        } else if (std::string why =
                       sizeProblem(static_cast<long long>(bytes.size()), length, oneRecord, what);
                   !why.empty()) {
            r.refused.push_back({name, why});
        }
        p.bytes = std::move(bytes);
        return p;
    };
    if (r.refused.empty()) {
        units.push_back(unitOf(take(found.courses, kCoursesCopy, s.resolve(Session::CoursesFileName),
                                    CourseRecord::Length, false, "course")));
        Unit settings = unitOf(take(found.settings, kSettingsCopy, s.resolve(Session::SettingsFileName),
                                    SettingsRecord::Length, true, "settings"));
        // A backup without the league's texts (made before they were kept) leaves none: the
        // working folder's would name the league being replaced.
        Part texts = partOf(s.resolve(kLeagueTextsFileName), kLeagueTextsCopy);
        if (found.leagueTexts.empty()) {
            texts.remove = true;
        } else {
            texts.from = found.leagueTexts;
            Bytes bytes;
            if (!readRegular(found.leagueTexts, bytes) || !decodeLeagueTexts(bytes))
                r.refused.push_back({kLeagueTextsCopy, "is not a file of league texts this program wrote"});
            texts.bytes = std::move(bytes);
        }
        settings.parts.push_back(std::move(texts));
        // The results published each night go as the league's texts do.
        Part publish = partOf(s.resolve(kPublishListFileName), kPublishListCopy);
        if (found.publishList.empty()) {
            publish.remove = true;
        } else {
            publish.from = found.publishList;
            Bytes bytes;
            if (!readRegular(found.publishList, bytes) || !decodePublishList(bytes))
                r.refused.push_back(
                    {kPublishListCopy, "is not a list of published results this program wrote"});
            publish.bytes = std::move(bytes);
        }
        settings.parts.push_back(std::move(publish));
        const fs::path working = s.resolve(kScheduleFileName);
        Part schedule = partOf(working, kScheduleCopy);
        if (found.schedule.empty()) {
            // Only a schedule of this program's goes: a file of the user's of that name stays.
            std::error_code ec;
            schedule.remove =
                !fs::exists(fs::symlink_status(working, ec)) || ownSchedule(working).has_value();
        } else {
            schedule.from = found.schedule;
            Bytes bytes;
            if (!readRegular(found.schedule, bytes) || !decodeSchedule(bytes))
                r.refused.push_back({kScheduleCopy, "is not a schedule this program wrote"});
            schedule.bytes = std::move(bytes);
        }
        if (schedule.remove || !schedule.from.empty()) settings.parts.push_back(std::move(schedule));
        units.push_back(std::move(settings));
        for (const BackupEntry* e : set) {
            Unit u;
            u.competition = true;
            const fs::path target = s.resolve(e->name);
            u.parts.push_back(take(e->path, e->name, target, PlayerRecord::Length, false, "player"));
            // A sidecar the backup does not hold is removed: the working file's would name the
            // course, or hold the indexes, of the file being replaced.
            auto sidecar = [&](const fs::path& to, const fs::path& from, auto decode, const char* what) {
                Part side = sidecarPart(to);
                if (from.empty()) {
                    side.remove = true;
                } else {
                    side.from = from;
                    Bytes bytes;
                    if (!readRegular(from, bytes) || !decode(bytes))
                        r.refused.push_back({e->name, std::string("its ") + what + " cannot be read"});
                    side.bytes = std::move(bytes);
                }
                u.parts.push_back(std::move(side));
            };
            sidecar(courseSidecarOf(target), e->sidecar, decodeCourseSidecar, "course file");
            sidecar(whsSidecarOf(target), e->whsSidecar, decodeWhsSidecar, "WHS index log");
            sidecar(flightsSidecarOf(target), e->flightsSidecar, decodeFlightsSidecar, "flights file");
            sidecar(substitutesSidecarOf(target), e->substitutesSidecar, decodeSubstitutes,
                    "substitutes file");
            units.push_back(std::move(u));
        }
        for (const BackupNight& n : found.nights) {
            if (!n.refused.empty()) {
                r.refused.push_back({n.name, n.refused});
                continue;
            }
            const fs::path target = s.folder() / n.name;
            Bytes bytes;
            if (!readRegular(n.path, bytes) || !decodeNight(bytes)) {
                r.refused.push_back({n.name, "is not a night this program can read"});
                continue;
            }
            // The same name holds the same night: one the working folder has is left as it is.
            Bytes there;
            if (isFile(target) && fileops::readWholeFile(target, there) && there == bytes) continue;
            Part p = partOf(target, n.name, n.path);
            p.bytes = std::move(bytes);
            Unit u = unitOf(std::move(p));
            u.night = true;
            units.push_back(std::move(u));
        }
    }
    if (!r.refused.empty()) {
        r.outcome = BackupOutcome::Refused;
        return r;
    }

    // A working file changed since the copy was made is not replaced unasked.
    std::vector<std::string> newer;
    std::vector<bool> isNewer;
    for (const Unit& u : units) {
        const Part& main = u.parts.front();
        bool n = !u.night && newerThan(main.target, main.from, *main.bytes);
        if (n && !u.competition) {
            Bytes now;
            n = !fileops::readWholeFile(main.target, now) ||
                !holdsNothingOfTheUsers(now, main.name == std::string(kSettingsCopy));
        }
        isNewer.push_back(n);
        if (n) newer.push_back(main.target.filename().string());
    }
    if (!newer.empty()) {
        const NewerAnswer a = request.newer ? request.newer(newer) : NewerAnswer::Keep;
        if (a == NewerAnswer::Cancel) {
            r.outcome = BackupOutcome::Cancelled;
            return r;
        }
        if (a == NewerAnswer::Keep) {
            std::vector<Unit> kept;
            for (std::size_t i = 0; i < units.size(); ++i)
                if (!isNewer[i]) kept.push_back(std::move(units[i]));
            units = std::move(kept);
            r.keptNewer = newer;
        }
    }

    BackupResult done = copyTogether(s.files(), s.folder(), BackupMode::Restore, units, onFailure);
    done.keptNewer = r.keptNewer;
    if (done.outcome != BackupOutcome::Done) return done;
    // The file that was open when it came back, else the first that did.
    std::string opened;
    for (const Unit& u : units) {
        if (!u.competition || !u.staged) continue;
        const std::optional<std::string> name = storedNameOf(u.parts.front().target);
        if (!name) continue;
        if (opened.empty()) opened = *name;
        if (lowerAscii(*name) == lowerAscii(trimSpaces(s.CompetitionPath))) {
            opened = *name;
            break;
        }
    }
    if (!opened.empty()) {
        s.CompetitionPath = opened;
        done.opened = opened;
    }
    return done;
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

BackupContents scanBackup(const fs::path& folder, fileops::FileOps& ops) {
    BackupContents c;
    std::vector<fs::path> entries;
    if (!ops.listFolder(folder, entries)) {
        c.listError = errno;
        return c;
    }
    c.folderFound = true;
    // Names as a backup made elsewhere may spell them, matched without regard to letter case.
    std::map<std::string, fs::path> byKey;
    std::vector<std::pair<std::string, fs::path>> competition;
    for (const fs::path& entry : entries) {
        const std::optional<std::string> name = storedNameOf(entry);
        if (!name) continue;
        const std::string key = lowerAscii(*name);
        std::error_code fec;
        // A folder of that name is no file of the backup at all.
        if (fs::symlink_status(entry, fec).type() == fs::file_type::directory) continue;
        byKey.emplace(key, entry);
        if (key.size() > 4 && key.substr(key.size() - 4) == ".rec") competition.emplace_back(*name, entry);
        const std::string file = entry.filename().string();
        if (isNightFileName(file) && !fileops::isTemporaryName(file)) {
            long long size = 0;
            c.nights.push_back({file, entry, kindProblem(kindOf(entry, size))});
        }
    }
    auto find = [&byKey](const char* name) {
        auto f = byKey.find(name);
        return f == byKey.end() ? fs::path() : f->second;
    };
    c.courses = find(kCoursesCopy);
    c.settings = find(kSettingsCopy);
    c.leagueTexts = find(kLeagueTextsCopy);
    c.publishList = find(kPublishListCopy);
    c.schedule = find(kScheduleCopy);
    if (!c.courses.empty()) c.coursesRefused = fileProblem(c.courses, CourseRecord::Length, false, "course");
    if (!c.settings.empty())
        c.settingsRefused = fileProblem(c.settings, SettingsRecord::Length, true, "settings");
    std::sort(c.nights.begin(), c.nights.end(),
              [](const BackupNight& a, const BackupNight& b) { return a.name < b.name; });
    std::sort(competition.begin(), competition.end(), [](const auto& a, const auto& b) {
        const std::string la = lowerAscii(a.first), lb = lowerAscii(b.first);
        return la != lb ? la < lb : a.first < b.first;
    });
    for (const auto& [name, path] : competition) {
        BackupEntry e;
        e.name = name;
        e.path = path;
        e.refused = fileProblem(path, PlayerRecord::Length, false, "player");
        // Restored, it could not be opened: PlayerCount would not count it whole.
        std::error_code sec;
        if (e.refused.empty() &&
            fs::file_size(path, sec) / PlayerRecord::Length > static_cast<std::uintmax_t>(kMaxCountedPlayers))
            e.refused = "holds more than " + std::to_string(kMaxCountedPlayers) + " players";
        auto side = byKey.find(lowerAscii(name) + kCourseSidecarSuffix);
        if (side != byKey.end()) {
            e.sidecar = side->second;
            if (e.refused.empty()) e.refused = sidecarProblem(side->second);
        }
        if (auto whs = byKey.find(lowerAscii(name) + kWhsSidecarSuffix); whs != byKey.end()) {
            e.whsSidecar = whs->second;
            Bytes bytes;
            if (e.refused.empty() && (!readRegular(whs->second, bytes) || !decodeWhsSidecar(bytes)))
                e.refused = "its WHS index log is not one this program wrote";
        }
        if (auto flights = byKey.find(lowerAscii(name) + kFlightsSidecarSuffix); flights != byKey.end()) {
            e.flightsSidecar = flights->second;
            Bytes bytes;
            if (e.refused.empty() && (!readRegular(flights->second, bytes) || !decodeFlightsSidecar(bytes)))
                e.refused = "its flights file is not one this program wrote";
        }
        if (auto subs = byKey.find(lowerAscii(name) + kSubstitutesSidecarSuffix); subs != byKey.end()) {
            e.substitutesSidecar = subs->second;
            Bytes bytes;
            if (e.refused.empty() && (!readRegular(subs->second, bytes) || !decodeSubstitutes(bytes)))
                e.refused = "its substitutes file is not one this program wrote";
        }
        c.files.push_back(std::move(e));
    }
    return c;
}

BackupResult runBackup(Session& s, BackupMode mode, const std::optional<fs::path>& folder,
                       const OnCopyFailure& onFailure, const RestoreRequest& request) {
    BackupResult r;
    // A restore is what brings a league to a new computer, where no file is open yet.
    if (mode == BackupMode::Save && !hasCompetitionFile(s)) {
        r.outcome = BackupOutcome::NoCompetitionFile;
        return r;
    }
    std::error_code ec;
    if (folder && fs::equivalent(*folder, s.folder(), ec)) {
        r.outcome = BackupOutcome::SameFolder;
        return r;
    }
    std::optional<ClosedWhileCopying> closed;
    std::optional<CommittedWhileCopying> committed;
    if (mode == BackupMode::Restore)
        closed.emplace(s);
    else
        committed.emplace(s);
    if (mode == BackupMode::Save && !isPlainName(trimSpaces(s.CompetitionPath))) {
        (void)onFailure(CopyFailure::BadName, CopyStep{{}, {}, s.CompetitionPath});
        r.outcome = BackupOutcome::Ended;
        return r;
    }
    if (!folder) {
        // A drive this platform does not have: each copy fails as on a missing drive, and a
        // restore has nothing to go on with.
        if (mode == BackupMode::Restore) {
            (void)onFailure(CopyFailure::PathNotFound, CopyStep{});
            r.outcome = BackupOutcome::Ended;
            return r;
        }
        std::vector<Unit> all;
        // Only the list of what would be copied is wanted: every copy fails below as on a
        // missing drive, and nothing is written.
        static_cast<void>(saveUnits(s, {}, all));
        for (const Unit& u : all) {
            if (!onFailure(CopyFailure::PathNotFound, CopyStep{u.parts[0].from, {}, u.parts[0].name})) {
                r.outcome = BackupOutcome::Ended;
                return r;
            }
        }
        return r;
    }
    if (mode == BackupMode::Restore) {
        if (s.readOnly()) {
            r.outcome = BackupOutcome::ReadOnly;
            return r;
        }
        return restoreFiles(s, *folder, onFailure, request);
    }
    // A run that may not write the league folder keeps the backup's intent beside the backup.
    const fs::path intentFolder = s.readOnly() ? *folder : s.folder();
    std::vector<std::string> recovered;
    if (s.readOnly() && isFolder(*folder)) recovered = recoverIntents(*folder, s.files());
    std::vector<Unit> units;
    if (!saveUnits(s, *folder, units)) {
        r.outcome = BackupOutcome::NotListed;
        r.notListed = notListedText(s.folder(), errno);
        r.recovered = std::move(recovered);
        return r;
    }
    BackupResult done = copyTogether(s.files(), intentFolder, mode, units, onFailure);
    done.recovered = std::move(recovered);
    if (done.outcome == BackupOutcome::Done) {
        // Files of an earlier backup stay beside this one's: said, so nobody takes the folder
        // for one day's league.
        std::set<std::string> ours;
        for (const Unit& u : units)
            if (u.competition) ours.insert(lowerAscii(u.parts.front().name));
        for (const std::string& name : listCompetitionFiles(*folder))
            if (!ours.count(lowerAscii(cp1252ToUtf8(name)))) done.earlierFiles.push_back(name);
    }
    return done;
}

bool reopenAfterCopy(Session& s) {
    s.closeAll();
    const OpenOutcome opened = s.OpenDataFiles();
    bool ok = opened.ok();
    if (trimSpaces(s.CompetitionPath).empty()) return ok;
    ok = s.openCompetition(trimSpaces(s.CompetitionPath)) && ok;
    s.countPlayers();
    // A file that names no setting (empty, of an older league) keeps the one chosen for it.
    if (s.competitionFile.isOpen()) {
        const FileCourse own = courseOfFile(s.competitionFile.path());
        if (own.source != FileCourse::None) {
            s.CurrentCourseNumber = static_cast<std::int16_t>(own.number);
            CourseRecord course;
            if (!s.readCurrentCourse(course)) ok = false;
        }
    }
    return ok;
}

}  // namespace parvane
