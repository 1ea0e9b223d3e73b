/*
 * Changes files so that a replaced target holds either its old or its new content. The new bytes
 * go into a temporary file in the same folder, which is synced, closed and then renamed over the
 * target; a failure on the way removes the temporary file and keeps errno for the caller. The
 * counted operations first ask pass(), which adds to process-wide counts and may answer that an
 * armed fault stops them. Counts taken from a run without a fault feed faultsFor, which lists the
 * faults to arm for later runs.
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

// ---- The seam's state ----

struct Seam {
    bool armed = false;
    bool fired = false;
    Fault fault;
    OperationCounts counts;
};

Seam& seam() {
    static Seam s;
    return s;
}

enum class Gate { Go, Fail, Torn };

// Counts one operation and says whether the armed fault stops it.
Gate pass(Op op) {
    Seam& s = seam();
    // Counting comes before the armed check, so runs without a fault are counted too and the first
    // operation of a kind has n = 1.
    const int n = ++s.counts.of[static_cast<int>(op)];
    if (!s.armed) return Gate::Go;
    const Fault& f = s.fault;
    switch (f.mode) {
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
    }
    return Gate::Go;
}

// ---- Plain system calls ----

bool writeAll(int fd, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // pwrite may store fewer bytes than asked, so the loop moves on by what was stored and
        // tries the rest.
        const ssize_t n = ::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // No progress without an error would loop forever, so it is reported as a full disk.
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

fs::path folderOf(const fs::path& p) {
    fs::path parent = p.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

// Once a change is visible under its name, a folder sync that fails cannot undo it: the
// name holds the new content, and after a crash the old or the new. So it is tried, and
// the change still counts as made.
void syncFolderAfterChange(const fs::path& folder) {
    const int saved = errno;
    static_cast<void>(syncFolder(folder));
    errno = saved;
}

int createExclusive(const fs::path& path, mode_t mode) {
    if (pass(Op::Create) != Gate::Go) return -1;
    // O_EXCL makes the open fail when the name exists, which also covers a name taken after
    // tempBeside looked.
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
    // Folder syncs share the Sync count with file syncs: a writeWholeFile that succeeds counts
    // two, and a fault on the second, the folder's, still lets it return true.
    if (pass(Op::Sync) != Gate::Go) return false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool renameFile(const fs::path& from, const fs::path& to) {
    if (pass(Op::Rename) != Gate::Go) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    syncFolderAfterChange(folderOf(to));
    return true;
}

bool removeFile(const fs::path& path) {
    if (pass(Op::Remove) != Gate::Go) return false;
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
        // The empty file is removed again, as a leftover would make the next attempt fail on
        // O_EXCL.
        const int saved = errno;
        ::unlink(path.c_str());
        errno = saved;
        return false;
    }
    syncFolderAfterChange(folderOf(path));
    return true;
}

bool stageWholeFile(const fs::path& target, const std::vector<std::uint8_t>& bytes, fs::path& staged) {
    mode_t mode = 0644;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        // A rename needs write permission on the folder, not on the file, so a read-only target
        // has to be refused here.
        if (::access(target.c_str(), W_OK) != 0) return false;
        mode = st.st_mode & 07777;
    }
    const fs::path temp = tempBeside(target);
    // Opened for the owner alone until fchmod sets the final mode, which, unlike the mode given to
    // open, is not cut by the umask.
    const int fd = createExclusive(temp, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && (bytes.empty() || writeAt(fd, 0, bytes.data(), bytes.size()));
    ok = ok && syncDescriptor(fd);
    // closeDescriptor stands first so the descriptor is closed even after an earlier step failed.
    ok = closeDescriptor(fd) && ok;
    if (!ok) {
        discardFile(temp);
        return false;
    }
    staged = temp;
    return true;
}

bool writeWholeFile(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    fs::path temp;
    if (!stageWholeFile(target, bytes, temp)) return false;
    if (renameFile(temp, target)) return true;
    discardFile(temp);
    return false;
}

bool linkFile(const fs::path& existing, const fs::path& newName) {
    if (pass(Op::Create) != Gate::Go) return false;
    if (::link(existing.c_str(), newName.c_str()) != 0) return false;
    syncFolderAfterChange(folderOf(newName));
    return true;
}

void discardFile(const fs::path& path) {
    const int saved = errno;
    ::unlink(path.c_str());
    errno = saved;
}

bool readWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // A failed open leaves the caller's bytes untouched; a read error further on leaves the part
    // read so far.
    bytes.clear();
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

bool copyFile(const fs::path& from, const fs::path& to) {
    // A successful copy of a non-empty file counts seven operations: the copy, one create, one
    // write, two syncs, one close and one rename.
    if (pass(Op::Copy) != Gate::Go) return false;
    std::vector<std::uint8_t> bytes;
    return readWholeFile(from, bytes) && writeWholeFile(to, bytes);
}

int openReadWrite(const fs::path& path, bool create) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // Only a missing file leads to a create; another failure, such as a denied permission, is
    // returned with its errno.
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
            // Half is rounded down, so 7 bytes store 3; errno is set after the write so that the
            // reason is EIO whatever the write did.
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
    s.fault = fault;
    s.counts = {};
}

void disarmFault() {
    // fired is kept, so faultFired can still be asked after the scope of the fault has ended.
    seam().armed = false;
}

bool faultFired() {
    return seam().fired;
}

OperationCounts operationCounts() {
    return seam().counts;
}

void resetOperationCounts() {
    seam().counts = {};
}

std::vector<Fault> faultsFor(const OperationCounts& counts) {
    std::vector<Fault> faults;
    // nth is counted per kind, as in pass(). Counts of one create, one write, two syncs, one close
    // and one rename give six failing faults, plus a torn and a full-disk one for the write: eight
    // in all.
    for (Op op : kAllOps)
        for (int k = 1; k <= counts[op]; ++k) faults.push_back(Fault::failNth(op, k));
    for (int k = 1; k <= counts[Op::Write]; ++k) {
        faults.push_back(Fault::tornWrite(k));
        faults.push_back(Fault::diskFullFrom(k));
    }
    return faults;
}

}  // namespace parvane::fileops
