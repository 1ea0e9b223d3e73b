#include "competition/competition_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "competition/file_name.h"
#include "competition/flights_sidecar.h"
#include "competition/substitutes.h"
#include "handicap/whs_sidecar.h"
#include "report/error_numbers.h"
#include "storage/file_ops.h"
#include "storage/intent.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "storage/text.h"

namespace parvane {
namespace {
// Tries to open `path` as the channel will, so the reason of a refusal is known.
FileFailure probe(fileops::FileOps& ops, const std::filesystem::path& path) {
    errno = 0;
    const int fd = ops.openReadWrite(path, false);
    if (fd < 0) return FileFailure::ofErrno(errno);
    ::close(fd);
    return {};
}

constexpr std::string_view kSidecarHeader = "Parvane course setting of a competition file\n";
constexpr std::string_view kSidecarKey = "CourseNumber ";
// A sidecar is two short lines; anything much longer is not one.
constexpr std::size_t kSidecarMaxBytes = 256;

FileFailure failureOfErrno() {
    const FileFailure f = FileFailure::ofErrno(errno == 0 ? EIO : errno);
    return f.kind == FileFailure::Other ? f : FileFailure::other(errors::DeviceIo);
}

// Puts a sidecar back as it was: its old bytes, or no sidecar at all.
bool putSidecarBack(fileops::FileOps& ops, const std::filesystem::path& sidecar,
                    const std::optional<std::vector<std::uint8_t>>& old) {
    const int saved = errno;
    const bool ok = old ? ops.writeWholeFile(sidecar, *old) : ops.removeFile(sidecar);
    errno = saved;
    return ok;
}

std::optional<std::vector<std::uint8_t>> sidecarBytes(const std::filesystem::path& sidecar) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(sidecar, ec)) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(sidecar, bytes)) return std::nullopt;
    return bytes;
}
}  // namespace

std::filesystem::path courseSidecarOf(const std::filesystem::path& competitionFile) {
    std::filesystem::path p = competitionFile;
    p += kCourseSidecarSuffix;
    return p;
}

std::vector<std::uint8_t> encodeCourseSidecar(int courseNumber) {
    const std::string text = std::string(kSidecarHeader) + std::string(kSidecarKey) +
                             std::to_string(clampInt16(courseNumber)) + "\n";
    return {text.begin(), text.end()};
}

std::optional<int> decodeCourseSidecar(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kSidecarMaxBytes) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind(kSidecarHeader, 0) != 0) return std::nullopt;
    std::string_view rest = std::string_view(text).substr(kSidecarHeader.size());
    if (rest.rfind(kSidecarKey, 0) != 0) return std::nullopt;
    rest.remove_prefix(kSidecarKey.size());
    int n = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 5)
        n = n * 10 + (rest[digits++] - '0');
    if (digits == 0 || n > 32767) return std::nullopt;
    if (digits < rest.size() && rest[digits] != '\n') return std::nullopt;
    return n;
}

FileCourse courseOfFile(const std::filesystem::path& path) {
    if (const auto bytes = sidecarBytes(courseSidecarOf(path)))
        if (const auto n = decodeCourseSidecar(*bytes)) return {FileCourse::Sidecar, *n};
    // Only the first record is read: a backup asks this of every file, which may be large.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> first(PlayerRecord::Length);
    if (!in.read(reinterpret_cast<char*>(first.data()), static_cast<std::streamsize>(first.size())))
        return {};
    return {FileCourse::FirstRecord, decodePlayer(first.data(), first.size()).CourseNumber};
}

bool writeCourseSidecar(const std::filesystem::path& competitionFile, int courseNumber,
                        fileops::FileOps& ops) {
    return ops.writeWholeFile(courseSidecarOf(competitionFile), encodeCourseSidecar(courseNumber));
}

FileFailure FileFailure::ofErrno(int err) {
    switch (err) {
        case ENOENT:
            return {NotFound, 0};
        case EEXIST:
            return {AlreadyExists, 0};
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return {BadName, err};
        case EBUSY:
        case ETXTBSY:
            return {AlreadyOpen, 0};
        default:
            // No reason at all (0) is shown as an access error too.
            return other(errorNumberOfErrno(err), err);
    }
}

FileFailure FileFailure::of(std::error_code ec) {
    if (!ec) return {};
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return ofErrno(ec.value() == 0 ? EIO : ec.value());
    return other(errors::Access);
}

std::string failureMessage(const FileFailure& f) {
    switch (f.kind) {
        case FileFailure::None:
            return {};
        case FileFailure::BadName:
            // The bare "Bad Filename!" left the user guessing what to type instead.
            if (f.number == ENAMETOOLONG) return "Bad Filename! The name is longer than the disk allows.";
            if (f.number != 0) return "Bad Filename! The disk does not accept a character of this name.";
            return std::string("Bad Filename! ") + kPlainNameRule;
        case FileFailure::NotFound:
            return "File Not Found!";
        case FileFailure::AlreadyOpen:
            return "File Already Open!";
        case FileFailure::AlreadyExists:
            return "Filename in Use!";
        case FileFailure::ReadOnly:
        case FileFailure::MadeNotOpened:
            return f.words;
        case FileFailure::Other:
            break;
    }
    return numberedErrorMessage("Error #", f.number, f.err);
}

namespace {
void competitionNamesOf(const std::vector<std::filesystem::path>& entries, std::vector<std::string>& names) {
    for (const std::filesystem::path& p : entries) {
        std::error_code fec;
        if (!std::filesystem::is_regular_file(p, fec)) continue;
        // A name that cannot be kept as a stored name could never be opened again by it.
        std::optional<std::string> name = storedNameOf(p);
        if (name && name->size() > 4 && lowerAscii(name->substr(name->size() - 4)) == ".rec")
            names.push_back(*name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = lowerAscii(a), lb = lowerAscii(b);
        return la != lb ? la < lb : a < b;
    });
}
}  // namespace

bool listCompetitionFiles(const std::filesystem::path& folder, std::vector<std::string>& names,
                          fileops::FileOps& ops) {
    names.clear();
    std::vector<std::filesystem::path> entries;
    if (!ops.listFolder(folder, entries)) return false;
    competitionNamesOf(entries, names);
    return true;
}

std::vector<std::string> listCompetitionFiles(const std::filesystem::path& folder) {
    // For showing: what can be listed is shown, through no file operations that could fail it.
    std::vector<std::filesystem::path> entries;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    std::vector<std::string> names;
    competitionNamesOf(entries, names);
    return names;
}

FileFailure attachCourse(Session& s, std::string_view name, int courseNumber) {
    s.CompetitionPath = trimSpaces(name);
    s.competitionFile.close();
    const std::filesystem::path path = s.resolve(s.CompetitionPath);
    // The channel would create a missing file; a file clicked a moment ago that is gone now
    // is reported instead.
    if (!std::filesystem::exists(path)) return {FileFailure::NotFound, 0};
    FileFailure probed = probe(s.files(), path);
    // A file that can be read but not written is opened for viewing all the same; only a
    // change of its setting is refused, in words.
    const bool readOnly = s.readOnly() || (probed.kind == FileFailure::Other &&
                                           ::access(path.c_str(), R_OK) == 0 && !s.files().mayReplace(path));
    if (probed && !readOnly) return probed;
    if (!s.openCompetition(s.CompetitionPath)) {
        if (errno == EFBIG) return {FileFailure::ReadOnly, 0, tooManyPlayersMessage(s.CompetitionPath)};
        return FileFailure::other(errors::Access);
    }
    s.countPlayers();
    if (readOnly) {
        const FileCourse own = courseOfFile(s.competitionFile.path());
        if (own.source != FileCourse::None && own.number == courseNumber) return {};  // nothing to write
        const std::string why =
            s.readOnly() ? s.readOnlyReason() : s.CompetitionPath + " is read-only for this user.";
        return {FileFailure::ReadOnly, 0,
                s.CompetitionPath +
                    " cannot be written, so no course setting can be attached to it; it is open for "
                    "viewing and printing with the setting it has. " +
                    why};
    }
    // The whole file is tied to the setting or none of it is: records naming different
    // settings would make the next selection preselect whichever record 1 names.
    std::vector<PlayerRecord> players;
    if (!s.competitionFile.readAll(players)) return FileFailure::other(errors::DeviceIo);
    const std::int16_t number = clampInt16(courseNumber);
    bool changed = false;
    for (PlayerRecord& p : players) {
        changed = changed || p.CourseNumber != number;
        p.CourseNumber = number;
    }
    const std::filesystem::path sidecar = courseSidecarOf(s.competitionFile.path());
    const auto oldSidecar = sidecarBytes(sidecar);
    const std::vector<std::uint8_t> newSidecar = encodeCourseSidecar(number);
    const bool sidecarChanged = oldSidecar != newSidecar;
    errno = 0;
    if (sidecarChanged && !s.files().writeWholeFile(sidecar, newSidecar)) return failureOfErrno();
    if (!changed) return {};
    errno = 0;
    if (!s.competitionFile.replaceAll(players)) {
        const FileFailure f = failureOfErrno();
        // The failure is what the caller tells; a sidecar that cannot be put back names the
        // new setting, and the next attach writes both again. No player's record changed.
        if (sidecarChanged) static_cast<void>(putSidecarBack(s.files(), sidecar, oldSidecar));
        return f;
    }
    if (!s.competitionFile.isOpen()) return FileFailure::other(errors::Access);
    s.countPlayers();
    return {};
}

NewFileResult createCompetitionFile(Session& s, std::string_view typed, int courseNumber) {
    NewFileResult r;
    const std::string name = upperCp1252(trimSpaces(typed));
    if (!isPresentName(name)) return r;
    if (s.readOnly()) {
        r.step = NewFileResult::Failed;
        r.failure = {FileFailure::ReadOnly, 0, s.refusedCommandMessage("Making a new competition file")};
        return r;
    }
    if (!isPlainName(name)) {
        r.step = NewFileResult::Unsafe;
        r.failure = {FileFailure::BadName, 0};
        return r;
    }
    s.CompetitionPath = name;
    const std::string completed = completeFileName(name);
    // The completed name is checked too: typing JUNE while JUNE.REC is there would
    // otherwise open the old file as if it were new, its players tied to another setting.
    if (s.FileExists(name) || s.FileExists(completed)) {
        r.step = NewFileResult::InUse;
        return r;
    }
    if (!isPlainName(completed)) {
        r.step = NewFileResult::Unsafe;
        r.failure = {FileFailure::BadName, 0};
        return r;
    }
    s.CompetitionPath = completed;
    s.competitionFile.close();
    // The same file the channel opens below: one name on disk, never a second one in
    // the records' code page.
    const std::filesystem::path path = fileOnDisk(s.folder(), completed);
    // The file, its course and no WHS index log (one left by a file of that name belongs to
    // none of the new file's rounds) are one change: a file that does not know its course
    // would be tied to whichever setting sorts first when it is chosen next.
    FileSetChange change(s.folder(), "the making of a competition file", s.files());
    change.replace(path, {});
    change.replace(courseSidecarOf(path), encodeCourseSidecar(courseNumber));
    change.remove(whsSidecarOf(path));
    change.remove(flightsSidecarOf(path));
    change.remove(substitutesSidecarOf(path));
    errno = 0;
    if (change.commit() != FileSetChange::Result::Done) {
        r.step = NewFileResult::Failed;
        r.failure = FileFailure::ofErrno(errno == 0 ? EIO : errno);
        // No file of that name was made, so none is chosen.
        s.CompetitionPath.clear();
        return r;
    }
    if (!s.openCompetition(completed)) {
        // The file is there and knows its course: that is not reported as a failure to make it.
        r.step = NewFileResult::Created;
        r.name = completed;
        r.failure = {FileFailure::MadeNotOpened, 0,
                     completed + " was made, tied to its course setting, but could not be opened (" +
                         std::strerror(errno == 0 ? EIO : errno) + "). Choose it in the list to open it."};
        return r;
    }
    r.step = NewFileResult::Created;
    r.name = completed;
    return r;
}

FileFailure deleteCompetitionFile(Session& s) {
    if (!isPlainName(s.CompetitionPath)) return {FileFailure::BadName, 0};
    if (s.readOnly())
        return {FileFailure::ReadOnly, 0, s.refusedCommandMessage("Deleting " + s.CompetitionPath)};
    s.competitionFile.close();
    const std::filesystem::path path = s.resolve(s.CompetitionPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {FileFailure::NotFound, 0};
    // The file and its sidecars go as one change: left behind, the course sidecar would tie a
    // new file of the same name to this file's setting, and the WHS log would give its players
    // this file's low indexes. A link is removed as a link (the file it leads to is kept), so
    // a set with one goes name by name.
    const std::filesystem::path sidecars[] = {courseSidecarOf(path), whsSidecarOf(path),
                                              flightsSidecarOf(path), substitutesSidecarOf(path)};
    bool linked = std::filesystem::is_symlink(path, ec);
    for (const std::filesystem::path& side : sidecars)
        linked = linked || std::filesystem::is_symlink(side, ec);
    errno = 0;
    bool removed;
    if (linked) {
        removed = s.files().removeFile(path);
        // The file asked for is gone; a sidecar that cannot be removed holds no player and is
        // only left beside nothing.
        if (removed)
            for (const std::filesystem::path& side : sidecars) static_cast<void>(s.files().removeFile(side));
    } else {
        FileSetChange change(s.folder(), "the deletion of a competition file", s.files());
        change.remove(path);
        for (const std::filesystem::path& side : sidecars) change.remove(side);
        removed = change.commit() == FileSetChange::Result::Done;
    }
    if (!removed) {
        const FileFailure f = FileFailure::ofErrno(errno == 0 ? EIO : errno);
        // The file is still there and still the chosen one: the channel goes back to it. One that
        // cannot be opened stays closed; the failure returned already says nothing was deleted.
        static_cast<void>(s.openCompetition(s.CompetitionPath));
        return f;
    }
    s.CompetitionPath.clear();
    return {};
}

}  // namespace parvane
