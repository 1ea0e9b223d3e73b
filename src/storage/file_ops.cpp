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

// ---- The seam's state ----

struct Seam {
    bool armed = false;
    bool fired = false;
    bool dead = false;  // an armed crash happened
    int total = 0;      // operations of every kind since arming, for a crash
    Fault fault;
    OperationCounts counts;
    int failedFolderSyncs = 0;  // since the start, armed or not
    int lastFolderSyncError = 0;
    std::vector<fs::path>* held = nullptr;  // folders whose sync a FolderSyncsHeld holds back
};

Seam& seam() {
    static Seam s;
    return s;
}

enum class Gate { Go, Fail, Torn };

fs::path folderOf(const fs::path& p) {
    fs::path parent = p.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// True when the armed Denied fault forbids changing `path` itself.
bool deniedPath(const fs::path& path) {
    const Seam& s = seam();
    if (!s.armed || s.fault.mode != FaultMode::Denied || path.empty()) return false;
    return normalised(path) == normalised(s.fault.path);
}

// Counts one operation and says whether the armed fault stops it. `changes` is the file
// the operation changes and `inFolder` the folder whose entries it changes, for Denied.
Gate pass(Op op, const fs::path& changes = {}, const fs::path& inFolder = {}) {
    Seam& s = seam();
    const int n = ++s.counts.of[static_cast<int>(op)];
    if (!s.armed) return Gate::Go;
    const Fault& f = s.fault;
    ++s.total;
    if (s.dead) {
        errno = EIO;
        return Gate::Fail;
    }
    switch (f.mode) {
        case FaultMode::Crash:
            if (s.total < f.nth) return Gate::Go;
            s.fired = s.dead = true;
            errno = EIO;
            return Gate::Fail;
        case FaultMode::CrashMidWrite:
            if (op != Op::Write || n != f.nth) return Gate::Go;
            s.fired = s.dead = true;
            return Gate::Torn;
        case FaultMode::Denied:
            if (!deniedPath(changes) && !deniedPath(inFolder)) return Gate::Go;
            s.fired = true;
            errno = EACCES;
            return Gate::Fail;
        case FaultMode::Fail:
            if (op != f.op || n != f.nth) return Gate::Go;
            s.fired = true;
            errno = EIO;
            return Gate::Fail;
        case FaultMode::Torn:
            if (op != Op::Write || n != f.nth) return Gate::Go;
            s.fired = true;
            return Gate::Torn;
        case FaultMode::DiskFull:
            if (op != Op::Write || n < f.nth) return Gate::Go;
            s.fired = true;
            errno = ENOSPC;
            return Gate::Fail;
        case FaultMode::FolderSyncFails:
            return Gate::Go;
    }
    return Gate::Go;
}

// ---- Plain system calls ----

bool writeAll(int fd, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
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

// Once a change is visible under its name, a folder sync that fails cannot undo it: the
// name holds the new content, and after a crash the old or the new. So it is tried, and
// the change still counts as made.
void syncFolderNow(const fs::path& folder) {
    // Not a gate of the seam: its failure changes nothing the caller reports, so a fault
    // there would only repeat the fault-free run. It is counted apart, to show it is done.
    Seam& s = seam();
    if (s.armed && s.dead) return;
    ++s.counts.folderSyncs;
    const int saved = errno;
    int err = 0;
    if (s.armed && s.fault.mode == FaultMode::FolderSyncFails && s.counts.folderSyncs >= s.fault.nth) {
        s.fired = true;
        err = EIO;
    } else {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            err = errno;
        } else {
            if (::fsync(fd) != 0) err = errno;
            if (::close(fd) != 0 && err == 0) err = errno;
        }
    }
    if (err != 0) {
        ++s.failedFolderSyncs;
        s.lastFolderSyncError = err;
    }
    errno = saved;
}

void syncFolderAfterChange(const fs::path& folder) {
    Seam& s = seam();
    if (s.held == nullptr) {
        syncFolderNow(folder);
        return;
    }
    const fs::path f = normalised(folder);
    for (const fs::path& h : *s.held)
        if (h == f) return;
    s.held->push_back(f);
}

int createExclusive(const fs::path& path, mode_t mode) {
    // A new name needs the folder's permission only; an existing one fails as EEXIST.
    if (pass(Op::Create, {}, folderOf(path)) != Gate::Go) return -1;
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
}

}  // namespace

// ---- The operations ----

fs::path tempBeside(const fs::path& target) {
    static std::mt19937 rng{std::random_device{}()};
    std::error_code ec;
    for (;;) {
        fs::path candidate =
            folderOf(target) / (target.filename().string() + ".new" + std::to_string(rng() % 1000000));
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

bool syncFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = syncDescriptor(fd);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool syncFolder(const fs::path& folder) {
    if (pass(Op::Sync) != Gate::Go) return false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool renameFile(const fs::path& from, const fs::path& givenTo) {
    const fs::path to = finalTarget(givenTo);
    if (pass(Op::Rename, to, folderOf(to)) != Gate::Go) return false;
    if (deniedPath(folderOf(from))) {
        errno = EACCES;
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    syncFolderAfterChange(folderOf(to));
    return true;
}

bool removeFile(const fs::path& path) {
    if (pass(Op::Remove, path, folderOf(path)) != Gate::Go) return false;
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return true;
        return false;
    }
    syncFolderAfterChange(folderOf(path));
    return true;
}

bool createEmptyFile(const fs::path& path) {
    const int fd = createExclusive(path, 0644);
    if (fd < 0) return false;
    if (!closeDescriptor(fd)) {
        const int saved = errno;
        ::unlink(path.c_str());
        errno = saved;
        return false;
    }
    syncFolderAfterChange(folderOf(path));
    return true;
}

bool stageWholeFile(const fs::path& givenTarget, const std::vector<std::uint8_t>& bytes, fs::path& staged) {
    // The new content goes beside the file a link leads to, so the rename stays on its disk.
    const fs::path temp = tempBeside(finalTarget(givenTarget));
    if (!stageWholeFileAs(givenTarget, bytes, temp)) return false;
    staged = temp;
    return true;
}

bool stageWholeFileAs(const fs::path& givenTarget, const std::vector<std::uint8_t>& bytes,
                      const fs::path& temp) {
    const fs::path target = finalTarget(givenTarget);
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        if (::access(target.c_str(), W_OK) != 0) return false;
        // A file the user made read-only for everyone is kept so even for an administrator,
        // whom access() lets write anything.
        if ((st.st_mode & 0222) == 0 || deniedPath(target)) {
            errno = EACCES;
            return false;
        }
        mode = st.st_mode & 07777;
    }
    const int fd = createExclusive(temp, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && (bytes.empty() || writeAt(fd, 0, bytes.data(), bytes.size()));
    ok = ok && syncDescriptor(fd);
    ok = closeDescriptor(fd) && ok;
    if (!ok) {
        discardFile(temp);
        return false;
    }
    return true;
}

bool writeWholeFile(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    fs::path temp;
    if (!stageWholeFile(target, bytes, temp)) return false;
    if (renameFile(temp, target)) return true;
    discardFile(temp);
    return false;
}

bool linkFile(const fs::path& givenExisting, const fs::path& newName) {
    const fs::path existing = finalTarget(givenExisting);
    if (pass(Op::Create, {}, folderOf(newName)) != Gate::Go) return false;
    if (::link(existing.c_str(), newName.c_str()) != 0) return false;
    syncFolderAfterChange(folderOf(newName));
    return true;
}

void discardFile(const fs::path& path) {
    if (seam().dead) return;  // a process that died cleans nothing up
    const int saved = errno;
    ::unlink(path.c_str());
    errno = saved;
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
    bytes.resize(got);
    return true;
}

bool mayReplace(const fs::path& givenPath) {
    const fs::path path = finalTarget(givenPath);
    const Seam& s = seam();
    if (s.armed && s.dead) {
        errno = EIO;
        return false;
    }
    if (deniedPath(path) || deniedPath(folderOf(path))) {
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

fs::path finalTarget(const fs::path& path) {
    std::error_code ec;
    fs::path p = path;
    // A bounded walk: a loop of links ends as the name given, which then fails as it would.
    for (int hops = 0; hops < 40; ++hops) {
        if (!fs::is_symlink(p, ec)) return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return path;
        p = next.is_absolute() ? next : folderOf(p) / next;
    }
    return path;
}

bool listFolder(const fs::path& folder, std::vector<fs::path>& entries) {
    entries.clear();
    if (pass(Op::List) != Gate::Go) return false;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        entries.push_back(it->path());
    if (!ec) return true;
    errno = ec.value();
    entries.clear();
    return false;
}

bool isTemporaryName(const std::string& name) {
    const std::size_t at = name.rfind(kTempMark);
    if (at == std::string::npos || at == 0) return false;
    const std::size_t digits = at + std::char_traits<char>::length(kTempMark);
    if (digits >= name.size()) return false;
    for (std::size_t i = digits; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

bool copyFile(const fs::path& from, const fs::path& to) {
    if (pass(Op::Copy) != Gate::Go) return false;
    std::vector<std::uint8_t> bytes;
    return readWholeFile(from, bytes) && writeWholeFile(to, bytes);
}

int openReadWrite(const fs::path& path, bool create) {
    if (deniedPath(finalTarget(path)) || seam().dead) {
        errno = seam().dead ? EIO : EACCES;
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT || !create) return fd;
    fd = createExclusive(path, 0644);
    if (fd >= 0) syncFolderAfterChange(folderOf(path));
    return fd;
}

bool writeAt(int fd, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    switch (pass(Op::Write)) {
        case Gate::Go:
            return writeAll(fd, offset, data, size);
        case Gate::Fail:
            return false;
        case Gate::Torn:
            writeAll(fd, offset, data, size / 2);
            errno = EIO;
            return false;
    }
    return false;
}

bool truncateTo(int fd, std::uint64_t size) {
    if (pass(Op::Truncate) != Gate::Go) return false;
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0;
}

bool syncDescriptor(int fd) {
    if (pass(Op::Sync) != Gate::Go) return false;
    return ::fsync(fd) == 0;
}

bool closeDescriptor(int fd) {
    if (pass(Op::Close) != Gate::Go) {
        const int saved = errno;
        ::close(fd);  // the descriptor is gone either way
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

FolderSyncsHeld::FolderSyncsHeld() {
    // One at a time: a change of several files holds its own, and nothing it calls holds one.
    if (seam().held == nullptr) {
        seam().held = &m_folders;
        m_holding = true;
    }
}

FolderSyncsHeld::~FolderSyncsHeld() {
    flush();
    if (m_holding) seam().held = nullptr;
}

void FolderSyncsHeld::flush() {
    std::vector<fs::path> folders;
    folders.swap(m_folders);
    for (const fs::path& f : folders) syncFolderNow(f);
}

void FolderSyncsHeld::hold(const fs::path& folder) {
    syncFolderAfterChange(folder);
}

void FolderSyncsHeld::forget() {
    m_folders.clear();
}

// ---- The fault seam ----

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

int OperationCounts::total() const {
    int t = 0;
    for (int n : of) t += n;
    return t;
}

void armFault(const Fault& fault) {
    Seam& s = seam();
    s.armed = true;
    s.fired = false;
    s.dead = false;
    s.total = 0;
    s.fault = fault;
    s.counts = {};
}

void disarmFault() {
    seam().armed = false;
    seam().dead = false;
}

int failedFolderSyncs() {
    return seam().failedFolderSyncs;
}

int lastFolderSyncError() {
    return seam().lastFolderSyncError;
}

bool faultFired() {
    return seam().fired;
}

bool crashed() {
    return seam().armed && seam().dead;
}

OperationCounts operationCounts() {
    return seam().counts;
}

void resetOperationCounts() {
    seam().counts = {};
}

std::vector<Fault> faultsFor(const OperationCounts& counts) {
    std::vector<Fault> faults;
    for (Op op : kAllOps)
        for (int k = 1; k <= counts[op]; ++k) faults.push_back(Fault::failNth(op, k));
    for (int k = 1; k <= counts[Op::Write]; ++k) {
        faults.push_back(Fault::tornWrite(k));
        faults.push_back(Fault::diskFullFrom(k));
    }
    return faults;
}

std::vector<Fault> crashesFor(const OperationCounts& counts) {
    std::vector<Fault> faults;
    for (int k = 1; k <= counts.total(); ++k) faults.push_back(Fault::crashAt(k));
    for (int k = 1; k <= counts[Op::Write]; ++k) faults.push_back(Fault::crashInWrite(k));
    return faults;
}

}  // namespace parvane::fileops
