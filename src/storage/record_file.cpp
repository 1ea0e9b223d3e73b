#include "storage/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "storage/file_ops.h"

namespace parvane {

bool RecordFileBase::identify(const std::filesystem::path& path, Identity& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    out.dev = static_cast<unsigned long long>(st.st_dev);
    out.ino = static_cast<unsigned long long>(st.st_ino);
    out.size = static_cast<long long>(st.st_size);
    out.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
    out.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
    return true;
}

bool RecordFileBase::open(const std::filesystem::path& path) {
    close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        if (!m_ops->createEmptyFile(path) && errno != EEXIST) return false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        ok = false;
    }
    std::vector<std::uint8_t> bytes;
    // A device (not a file) holds no records; reading one could last for ever. No commit
    // can replace it either.
    if (ok && S_ISREG(st.st_mode)) ok = fileops::readDescriptor(fd, bytes);
    const int saved = errno;
    ::close(fd);
    if (!ok) {
        errno = saved;
        return false;
    }
    m_identity = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                  static_cast<long long>(bytes.size()), static_cast<long long>(st.st_mtim.tv_sec),
                  static_cast<long long>(st.st_mtim.tv_nsec)};
    // A file that grew while it was read is no longer the one whose size was taken.
    if (static_cast<long long>(st.st_size) != m_identity.size) m_identity.size = -1;
    m_bytes = std::move(bytes);
    changed();
    m_committed.clear();
    m_open = true;
    m_pending = false;
    m_path = path;
    return true;
}

bool RecordFileBase::close() {
    endScratch();
    if (!m_open) return true;
    const bool ok = !m_pending || commit();
    m_open = false;
    m_pending = false;
    m_bytes = {};
    changed();
    m_committed = {};
    return ok;
}

bool RecordFileBase::reopen() {
    if (m_path.empty()) return false;
    const std::filesystem::path path = m_path;
    // Changes still waiting for a commit are lost when that commit fails: the file is read as
    // the last commit left it either way, and the caller hears of the loss.
    const bool committed = close();
    return open(path) && committed;
}

bool RecordFileBase::lendHeld(std::vector<std::uint8_t>& bytes) {
    if (!m_open || m_pending || m_scratch || changedUnderneath()) return false;
    bytes = std::move(m_bytes);
    m_bytes = {};
    changed();
    m_open = false;
    return true;
}

bool RecordFileBase::adoptReplaced(std::vector<std::uint8_t> bytes) {
    if (m_path.empty()) return false;
    Identity now;
    if (!identify(m_path, now) || now.size != static_cast<long long>(bytes.size())) {
        // Not the content given: read what the name leads to, as reopen() does.
        return reopen();
    }
    m_identity = now;
    m_bytes = std::move(bytes);
    changed();
    m_committed = {};
    m_pending = false;
    m_open = true;
    return true;
}

bool RecordFileBase::changedUnderneath() const {
    if (!m_open) return false;
    Identity now;
    return !identify(m_path, now) || !(now == m_identity);
}

bool RecordFileBase::replacedUnderneath() const {
    if (!m_open) return false;
    Identity now;
    return !identify(m_path, now) || now.dev != m_identity.dev || now.ino != m_identity.ino;
}

bool RecordFileBase::readHeld(std::vector<std::uint8_t>& bytes) const {
    if (!m_open) return false;
    bytes = m_bytes;
    return true;
}

int RecordFileBase::count() const {
    if (!m_open) return 0;
    const std::size_t n = m_bytes.size() / m_length;
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
}

const std::uint8_t* RecordFileBase::recordAt(int n) const {
    if (!m_open || n < 1 || n > count()) return nullptr;
    return m_bytes.data() + static_cast<std::size_t>(n - 1) * m_length;
}

bool RecordFileBase::readBytes(int n, std::vector<std::uint8_t>& out) const {
    if (!m_open || n < 1) return false;
    const std::uint8_t* at = recordAt(n);
    if (at)
        out.assign(at, at + m_length);
    else
        out.assign(m_length, 0);
    return true;
}

bool RecordFileBase::writable() const {
    return m_open && m_refused == 0 && m_ops->mayReplace(m_path);
}

bool RecordFileBase::commit() {
    if (m_refused != 0) {
        errno = m_refused;
        return false;
    }
    if (changedUnderneath()) {
        errno = ESTALE;
        return false;
    }
    if (!m_ops->writeWholeFile(m_path, m_bytes)) return false;
    // The name now leads to the new file; what it is, is what the next commit checks.
    if (!identify(m_path, m_identity)) m_identity = {};
    m_committed = {};
    m_pending = false;
    return true;
}

bool RecordFileBase::beginScratch() {
    if (!m_open || m_scratch) return m_scratch;
    if (m_pending && !sync()) return false;
    m_beforeScratch = m_bytes;
    m_scratch = true;
    return true;
}

void RecordFileBase::endScratch() {
    if (!m_scratch) return;
    m_scratch = false;
    if (m_open) m_bytes = std::move(m_beforeScratch);
    changed();
    m_beforeScratch = {};
}

bool RecordFileBase::writeBytes(int n, const std::vector<std::uint8_t>& bytes, bool commitNow) {
    if (!m_open || n < 1 || bytes.size() != m_length) return false;
    if (n > count() + 1) return false;
    if (m_scratch) {
        const std::size_t at = static_cast<std::size_t>(n - 1) * m_length;
        if (at + m_length > m_bytes.size()) m_bytes.resize(at + m_length);
        std::memcpy(m_bytes.data() + at, bytes.data(), m_length);
        changed();
        return true;
    }
    if (m_refused != 0) {
        errno = m_refused;
        return false;
    }
    const std::size_t at = static_cast<std::size_t>(n - 1) * m_length;
    if (!m_pending) {
        if (commitNow) {
            // Only this record's place changes: keeping it (and the old length) is enough to
            // put the held content back when the commit fails.
            const std::size_t oldSize = m_bytes.size();
            std::vector<std::uint8_t> old;
            if (at < oldSize)
                old.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           m_bytes.begin() + static_cast<std::ptrdiff_t>(std::min(oldSize, at + m_length)));
            if (at + m_length > oldSize) m_bytes.resize(at + m_length);
            std::memcpy(m_bytes.data() + at, bytes.data(), m_length);
            changed();
            if (commit()) return true;
            const int saved = errno;
            std::copy(old.begin(), old.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at));
            m_bytes.resize(oldSize);
            changed();
            errno = saved;
            return false;
        }
        m_committed = m_bytes;
        m_pending = true;
    }
    if (at + m_length > m_bytes.size()) m_bytes.resize(at + m_length);
    std::memcpy(m_bytes.data() + at, bytes.data(), m_length);
    changed();
    if (!commitNow) return true;
    return sync();
}

bool RecordFileBase::sync() {
    if (!m_open) return false;
    if (!m_pending) return true;
    if (commit()) return true;
    // The file is as it was at the last commit; so is what is held.
    const int saved = errno;
    m_bytes = std::move(m_committed);
    changed();
    m_committed = {};
    m_pending = false;
    errno = saved;
    return false;
}

bool RecordFileBase::replaceBytes(std::vector<std::uint8_t> bytes) {
    if (!m_open) return false;
    if (m_refused != 0 || m_scratch) {
        errno = m_refused != 0 ? m_refused : EROFS;
        return false;
    }
    // Buffered writes are part of the old content; they must be on disk before it goes.
    if (!sync()) return false;
    std::swap(m_bytes, bytes);
    changed();
    if (commit()) return true;
    const int saved = errno;
    std::swap(m_bytes, bytes);
    changed();
    errno = saved;
    return false;
}

bool RecordFileBase::rewriteInPlace(std::size_t records,
                                    const std::function<void(std::size_t, std::uint8_t*)>& encodeOne) {
    if (!m_open || records != static_cast<std::size_t>(count())) return false;
    if (!m_scratch && m_refused != 0) {
        errno = m_refused;
        return false;
    }
    // A failed commit puts back the old bytes of the records that changed, kept here; buffered
    // writes keep the committed content already, and a scratch run commits nothing.
    const bool keepOld = !m_scratch && !m_pending;
    std::vector<std::size_t> changedAt;
    std::vector<std::uint8_t> old;
    std::vector<std::uint8_t> one(m_length);
    for (std::size_t i = 0; i < records; ++i) {
        encodeOne(i, one.data());
        std::uint8_t* at = m_bytes.data() + i * m_length;
        if (std::memcmp(at, one.data(), m_length) == 0) continue;
        if (keepOld) {
            changedAt.push_back(i);
            old.insert(old.end(), at, at + m_length);
        }
        std::memcpy(at, one.data(), m_length);
    }
    changed();
    if (m_scratch) return true;
    const bool wasPending = m_pending;
    m_pending = true;
    if (commit()) return true;
    const int saved = errno;
    if (wasPending) {
        m_bytes = std::move(m_committed);
        m_committed = {};
    } else {
        for (std::size_t k = 0; k < changedAt.size(); ++k)
            std::memcpy(m_bytes.data() + changedAt[k] * m_length, old.data() + k * m_length, m_length);
    }
    m_pending = false;
    changed();
    errno = saved;
    return false;
}

const std::vector<std::uint8_t>* RecordFileBase::heldAsOnDisk() const {
    if (!m_open || m_pending || m_scratch || changedUnderneath()) return nullptr;
    return &m_bytes;
}

}  // namespace parvane
