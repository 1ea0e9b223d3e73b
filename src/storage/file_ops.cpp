/*
 * Changes files by steps that each ask the virtual pass() first, so that a derived class can make
 * one fail. A whole-file write stages the bytes in a temporary file beside the target, syncs and
 * closes it, then renames it over the target, so the target's name leads to the old content or the
 * new. The folder sync that follows a change either runs at once or joins the list of a live
 * FolderSyncsHeld; its failure is counted, not returned. Failures leave their reason in errno, so
 * cleanup code saves and restores it.
 */
#include "storage/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace parvane::fileops {

namespace fs = std::filesystem;

namespace {

fs::path folderOf(const fs::path& p) {
    fs::path parent = p.parent_path();
    // A bare name such as "a.dat" has an empty parent path, which open() and access() would
    // refuse; "." names the same folder.
    return parent.empty() ? fs::path(".") : parent;
}

// Gives one spelling to a folder reached as "data" or "./data", so the held list can compare paths
// as text. Links are not resolved: a folder reached through two links is listed twice, which costs
// only a second sync.
fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// ---- Plain system calls ----

bool writeAll(int fd, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    // pwrite may store fewer bytes than asked. If 10 bytes at offset 100 store only 4, the next
    // turn writes the other 6 at 104.
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write of zero bytes sets no errno and would repeat without end, so it is reported as a
        // full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        data += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// ---- The gate: the real operations let every step through ----

FileOps::Gate FileOps::pass(Op, const fs::path&, const fs::path&) {
    return Gate::Go;
}

bool FileOps::denied(const fs::path&) const {
    return false;
}

int FileOps::folderSyncAfterChange() {
    return 0;
}

FileOps& realFileOps() {
    // One shared object, so its count of failed folder syncs covers every routine that uses it;
    // callers compare the count before and after, not with zero.
    static FileOps real;
    return real;
}

// Once a change is visible under its name, a folder sync that fails cannot undo it: the
// name holds the new content, and after a crash the old or the new. So it is tried, and
// the change still counts as made.
void FileOps::syncFolderNow(const fs::path& folder) {
    // Not a step the gate can fail: its failure changes nothing the caller reports, so a fault
    // there would only repeat the fault-free run. A test may still make it fail, to see the
    // failure told.
    if (crashed()) return;
    // The failure is told through the counters alone, so errno goes back to what the caller had.
    const int saved = errno;
    int err = folderSyncAfterChange();
    if (err == 0) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            err = errno;
        } else {
            if (::fsync(fd) != 0) err = errno;
            // An error from close is kept only when fsync gave none, so the first cause is the one
            // reported.
            if (::close(fd) != 0 && err == 0) err = errno;
        }
    }
    if (err != 0) {
        ++m_failedFolderSyncs;
        m_lastFolderSyncError = err;
    }
    errno = saved;
}

void FileOps::syncFolderAfterChange(const fs::path& folder) {
    if (m_held == nullptr) {
        syncFolderNow(folder);
        return;
    }
    const fs::path f = normalised(folder);
    // Three renames in one folder leave one entry here, and so one sync at the flush.
    for (const fs::path& h : *m_held)
        if (h == f) return;
    m_held->push_back(f);
}

int FileOps::createExclusive(const fs::path& path, unsigned mode) {
    // A new name needs the folder's permission only; an existing one fails as EEXIST.
    if (pass(Op::Create, {}, folderOf(path)) != Gate::Go) return -1;
    // O_EXCL refuses a name that exists, even as a dangling link, so content already there is not
    // opened or cut by mistake. The umask may still take bits from `mode`.
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
}

// ---- Names and reads ----

fs::path tempBeside(const fs::path& target) {
    static std::mt19937 rng{std::random_device{}()};
    std::error_code ec;
    for (;;) {
        // "teams.dat" may become "teams.dat.new48213", a form isTemporaryName recognises. The
        // existence test only picks a likely free name; the exclusive create later settles whether
        // it is free.
        fs::path candidate =
            folderOf(target) / (target.filename().string() + ".new" + std::to_string(rng() % 1000000));
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

bool readWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = readDescriptor(fd, bytes);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool readDescriptor(int fd, std::vector<std::uint8_t>& bytes) {
    // Sized once from the file's length, so a large file is not copied through growing
    // buffers; a file that grows meanwhile is read to its end all the same.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    bytes.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0));
    std::size_t got = 0;
    std::uint8_t more[4096];
    for (;;) {
        // Once the buffer is full, reading goes on into `more` to find the end. For a length of
        // 100 that has grown to 5000, full reads bring 100, 4096 and 804 bytes, then 0 ends the
        // loop.
        const bool full = got == bytes.size();
        const ssize_t n =
            full ? ::read(fd, more, sizeof more) : ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        if (full) bytes.insert(bytes.end(), more, more + n);
        got += static_cast<std::size_t>(n);
    }
    // The length counts from the start of the file but reading starts at the current position:
    // from position 40 of 100, only 60 bytes arrive and the rest of the buffer is cut off.
    bytes.resize(got);
    return true;
}

fs::path finalTarget(const fs::path& path) {
    std::error_code ec;
    fs::path p = path;
    // A bounded walk: a loop of links ends as the name given, which then fails as it would.
    for (int hops = 0; hops < 40; ++hops) {
        // A missing name is not a link either, so a link to a file not yet made gives the name
        // that file would have.
        if (!fs::is_symlink(p, ec)) return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return path;
        // A relative link counts from the folder holding the link, not the working folder:
        // /league/a.dat leading to ../shared/a.dat gives /league/../shared/a.dat.
        p = next.is_absolute() ? next : folderOf(p) / next;
    }
    return path;
}

// Needs something before the last mark and only digits after it, at least one: "teams.dat.new42"
// passes, while ".new42", "teams.new" and "teams.new4x" do not. A looser test would let start-up
// remove a user's file.
bool isTemporaryName(const std::string& name) {
    const std::size_t at = name.rfind(kTempMark);
    if (at == std::string::npos || at == 0) return false;
    const std::size_t digits = at + std::char_traits<char>::length(kTempMark);
    if (digits >= name.size()) return false;
    for (std::size_t i = digits; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// ---- The operations that change the disk ----

bool FileOps::syncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = syncDescriptor(fd);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool FileOps::syncFolder(const fs::path& folder) {
    // Unlike the sync made after a change, this one is a step the gate can fail, and its failure
    // is returned to the caller.
    if (pass(Op::Sync, {}, {}) != Gate::Go) return false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool FileOps::renameFile(const fs::path& from, const fs::path& givenTo) {
    const fs::path to = finalTarget(givenTo);
    if (pass(Op::Rename, to, folderOf(to)) != Gate::Go) return false;
    // A rename also takes an entry out of the source folder, which the gate was not told about.
    if (denied(folderOf(from))) {
        errno = EACCES;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    syncFolderAfterChange(folderOf(to));
    return true;
}

bool FileOps::removeFile(const fs::path& path) {
    // Links are not followed here: unlink removes the link itself and leaves the file it leads to.
    if (pass(Op::Remove, path, folderOf(path)) != Gate::Go) return false;
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        return false;
    }
    syncFolderAfterChange(folderOf(path));
    return true;
}

bool FileOps::createEmptyFile(const fs::path& path) {
    const int fd = createExclusive(path, 0644);
    if (fd < 0) return false;
    // A failed close takes the new file away again, so the caller can retry without meeting
    // EEXIST.
    if (!closeDescriptor(fd)) {
        const int saved = errno;
        ::unlink(path.c_str());
        errno = saved;
        return false;
    }
    syncFolderAfterChange(folderOf(path));
    return true;
}

bool FileOps::stageWholeFile(const fs::path& givenTarget, const std::vector<std::uint8_t>& bytes,
                             fs::path& staged) {
    // The new content goes beside the file a link leads to, so the rename stays on its disk.
    const fs::path temp = tempBeside(finalTarget(givenTarget));
    if (!stageWholeFileAs(givenTarget, bytes, temp)) return false;
    staged = temp;
    return true;
}

bool FileOps::stageWholeFileAs(const fs::path& givenTarget, const std::vector<std::uint8_t>& bytes,
                               const fs::path& temp) {
    const fs::path target = finalTarget(givenTarget);
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        // A rename needs write permission on the folder only and would replace a read-only file
        // without complaint, so the file's own permission is checked here.
        if (::access(target.c_str(), W_OK) != 0) return false;
        // A file the user made read-only for everyone is kept so even for an administrator,
        // whom access() lets write anything.
        if ((st.st_mode & 0222) == 0 || denied(target)) {
            errno = EACCES;
            return false;
        }
        mode = st.st_mode & 07777;
    }
    // Created for the owner alone, so others cannot open the content before fchmod sets the final
    // mode. fchmod ignores the umask, so a new target gets exactly 0644.
    const int fd = createExclusive(temp, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && (bytes.empty() || writeAt(fd, 0, bytes.data(), bytes.size()));
    ok = ok && syncDescriptor(fd);
    // closeDescriptor stands first so that it runs even after a failed step; the other way round,
    // && would skip it and leak the descriptor.
    ok = closeDescriptor(fd) && ok;
    if (!ok) {
        discardFile(temp);
        return false;
    }
    return true;
}

bool FileOps::writeWholeFile(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    fs::path temp;
    if (!stageWholeFile(target, bytes, temp)) return false;
    if (renameFile(temp, target)) return true;
    discardFile(temp);
    return false;
}

bool FileOps::linkFile(const fs::path& givenExisting, const fs::path& newName) {
    // Linking the file itself, not a symbolic link to it, is what keeps the old content reachable
    // once the target is replaced.
    const fs::path existing = finalTarget(givenExisting);
    if (pass(Op::Create, {}, folderOf(newName)) != Gate::Go) return false;
    if (::link(existing.c_str(), newName.c_str()) != 0) return false;
    syncFolderAfterChange(folderOf(newName));
    return true;
}

void FileOps::discardFile(const fs::path& path) {
    if (crashed()) return;  // a process that died cleans nothing up
    const int saved = errno;
    ::unlink(path.c_str());
    errno = saved;
}

// Applies the permission rules of stageWholeFileAs ahead of time and changes nothing. The folder
// must be writable too, since the temporary file and the rename alter its entries. A missing file
// passes.
bool FileOps::mayReplace(const fs::path& givenPath) {
    const fs::path path = finalTarget(givenPath);
    if (crashed()) {
        errno = EIO;
        return false;
    }
    if (denied(path) || denied(folderOf(path))) {
        errno = EACCES;
        return false;
    }
    if (::access(folderOf(path).c_str(), W_OK) != 0) return false;
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

bool FileOps::listFolder(const fs::path& folder, std::vector<fs::path>& entries) {
    entries.clear();
    if (pass(Op::List, {}, {}) != Gate::Go) return false;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        entries.push_back(it->path());
    if (!ec) return true;
    errno = ec.value();
    // A partial list is dropped, so a caller cannot act on half a folder.
    entries.clear();
    return false;
}

bool FileOps::copyFile(const fs::path& from, const fs::path& to) {
    if (pass(Op::Copy, {}, {}) != Gate::Go) return false;
    std::vector<std::uint8_t> bytes;
    // The content passes through memory and writeWholeFile, so `to` keeps its own permissions, or
    // gets 0644 when new, rather than taking those of `from`.
    return readWholeFile(from, bytes) && writeWholeFile(to, bytes);
}

int FileOps::openReadWrite(const fs::path& path, bool create) {
    if (denied(finalTarget(path)) || crashed()) {
        errno = crashed() ? EIO : EACCES;
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // Opening comes first without O_CREAT, so an existing file costs no Create step; only a
    // missing one goes on to be created.
    if (fd >= 0 || errno != ENOENT || !create) return fd;
    fd = createExclusive(path, 0644);
    if (fd >= 0) syncFolderAfterChange(folderOf(path));
    return fd;
}

bool FileOps::writeAt(int fd, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    switch (pass(Op::Write, {}, {})) {
        case Gate::Go:
            return writeAll(fd, offset, data, size);
        case Gate::Fail:
            return false;
        case Gate::Torn:
            // Of 9 bytes the first 4 are stored. The result is ignored because the step fails
            // either way.
            writeAll(fd, offset, data, size / 2);
            errno = EIO;
            return false;
    }
    return false;
}

bool FileOps::truncateTo(int fd, std::uint64_t size) {
    if (pass(Op::Truncate, {}, {}) != Gate::Go) return false;
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool FileOps::syncDescriptor(int fd) {
    if (pass(Op::Sync, {}, {}) != Gate::Go) return false;
    return ::fsync(fd) == 0;
}

// The descriptor is closed whatever the gate answers, so a caller must not close it again after
// false.
bool FileOps::closeDescriptor(int fd) {
    if (pass(Op::Close, {}, {}) != Gate::Go) {
        const int saved = errno;
        ::close(fd);  // the descriptor is gone either way
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

FolderSyncsHeld::FolderSyncsHeld(FileOps& ops) : m_ops(ops) {
    // One at a time: a change of several files holds its own, and nothing it calls holds one.
    if (m_ops.m_held == nullptr) {
        m_ops.m_held = &m_folders;
        m_holding = true;
    }
}

FolderSyncsHeld::~FolderSyncsHeld() {
    // Folders still listed are synced before the pointer to this object's list is cleared; leaving
    // the pointer set would have later changes write into a dead object.
    flush();
    if (m_holding) m_ops.m_held = nullptr;
}

void FolderSyncsHeld::flush() {
    std::vector<fs::path> folders;
    // Emptying the list first means a second flush syncs nothing twice. For a holder made while
    // another is alive the list is empty, so its flush does nothing.
    folders.swap(m_folders);
    for (const fs::path& f : folders) m_ops.syncFolderNow(f);
}

void FolderSyncsHeld::hold(const fs::path& folder) {
    // The folder joins the list of whichever holder is active, which may be an outer one.
    m_ops.syncFolderAfterChange(folder);
}

void FolderSyncsHeld::forget() {
    m_folders.clear();
}

// ---- Names of the steps ----

const char* opName(Op op) {
    switch (op) {
        case Op::Create:
            return "create";
        case Op::Write:
            return "write";
        case Op::Truncate:
            return "truncate";
        case Op::Sync:
            return "sync";
        case Op::Close:
            return "close";
        case Op::Rename:
            return "rename";
        case Op::Remove:
            return "remove";
        case Op::Copy:
            return "copy";
        case Op::List:
            return "list";
    }
    return "?";
}

}  // namespace parvane::fileops
