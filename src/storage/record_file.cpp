#include "storage/record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/file_ops.h"

namespace parvane {

namespace {
// The file's size in bytes, or -1.
long long sizeOf(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

// True while `path` still names the file open on `fd`. A file deleted or replaced by
// another program after it was opened would take writes that no file keeps.
bool stillNamed(int fd, const std::filesystem::path& path) {
    struct stat open {
    }, named{};
    if (::fstat(fd, &open) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool readAt(int fd, long long at, std::uint8_t* out, std::size_t length) {
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n =
            ::pread(fd, out + got, length - got, static_cast<off_t>(at + static_cast<long long>(got)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got == length;
}
}  // namespace

bool RecordFileBase::open(const std::filesystem::path& path) {
    close();
    const int fd = fileops::openReadWrite(path, true);
    if (fd < 0) return false;
    m_fd = fd;
    m_path = path;
    m_last = 0;
    m_unsynced = false;
    m_written = false;
    return true;
}

bool RecordFileBase::close() {
    if (m_fd < 0) return true;
    bool ok = !m_unsynced || fileops::syncDescriptor(m_fd);
    if (m_written)
        ok = fileops::closeDescriptor(m_fd) && ok;
    else
        ::close(m_fd);  // nothing was written through it, so nothing can be lost
    m_fd = -1;
    m_unsynced = false;
    m_written = false;
    return ok;
}

bool RecordFileBase::sync() {
    if (m_fd < 0) return false;
    if (!m_unsynced) return true;
    if (!fileops::syncDescriptor(m_fd)) return false;
    m_unsynced = false;
    return true;
}

bool RecordFileBase::changedUnderneath() const {
    return m_fd >= 0 && !stillNamed(m_fd, m_path);
}

bool RecordFileBase::readHeld(std::vector<std::uint8_t>& bytes) const {
    const long long size = sizeOf(m_fd);
    if (size < 0) return false;
    bytes.assign(static_cast<std::size_t>(size), 0);
    return bytes.empty() || readAt(m_fd, 0, bytes.data(), bytes.size());
}

int RecordFileBase::count() const {
    const long long size = sizeOf(m_fd);
    if (size <= 0) return 0;
    long long n = size / static_cast<long long>(m_length);
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
}

bool RecordFileBase::readBytes(int n, std::vector<std::uint8_t>& out) {
    if (m_fd < 0 || n < 1) return false;
    m_last = n;
    out.assign(m_length, 0);
    if (n > count()) return true;
    const long long at = static_cast<long long>(n - 1) * static_cast<long long>(m_length);
    if (!readAt(m_fd, at, out.data(), m_length)) {
        out.assign(m_length, 0);
        return false;
    }
    return true;
}

bool RecordFileBase::writeBytes(int n, const std::vector<std::uint8_t>& bytes, bool synced) {
    if (m_fd < 0 || n < 1 || bytes.size() != m_length) return false;
    const int c = count();
    if (n > c + 1) return false;
    if (!stillNamed(m_fd, m_path)) {
        errno = ESTALE;
        return false;
    }
    const long long size = sizeOf(m_fd);
    if (size < 0) return false;
    const long long at = static_cast<long long>(n - 1) * static_cast<long long>(m_length);
    m_last = n;
    // What the record's place holds now (a partial record, or nothing, when appending), so
    // that a write that fails part way can be taken back.
    std::vector<std::uint8_t> old(
        static_cast<std::size_t>(std::clamp(size - at, 0LL, static_cast<long long>(m_length))));
    if (!old.empty() && !readAt(m_fd, at, old.data(), old.size())) return false;

    m_written = true;
    const bool ok = fileops::writeAt(m_fd, static_cast<std::uint64_t>(at), bytes.data(), bytes.size()) &&
                    (!synced || fileops::syncDescriptor(m_fd));
    if (ok) {
        m_unsynced = m_unsynced || !synced;
        return true;
    }
    const int saved = errno;
    // A record that is only partly new (or new but not known to be on disk) would be a
    // torn record; the old bytes go back, and an append is taken back to the old length.
    bool restored = true;
    if (old.size() < m_length) restored = fileops::truncateTo(m_fd, static_cast<std::uint64_t>(size));
    if (restored && !old.empty())
        restored = fileops::writeAt(m_fd, static_cast<std::uint64_t>(at), old.data(), old.size());
    if (restored) static_cast<void>(fileops::syncDescriptor(m_fd));
    errno = saved;
    return false;
}

bool RecordFileBase::replaceBytes(const std::vector<std::uint8_t>& bytes) {
    if (m_fd < 0) return false;
    // Buffered writes are part of the old content; they must be on disk before it goes.
    if (!sync()) return false;
    if (!fileops::writeWholeFile(m_path, bytes)) return false;
    static_cast<void>(reopen());
    return true;
}

bool RecordFileBase::reopen() {
    if (m_path.empty()) return false;
    const std::filesystem::path path = m_path;
    const int last = m_last;
    static_cast<void>(close());
    if (!open(path)) return false;
    m_last = last;
    return true;
}

}  // namespace parvane
