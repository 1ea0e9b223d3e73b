#include "storage/record_file.h"

#include <system_error>

namespace parvane {

bool RecordFileBase::open(const std::filesystem::path& path) {
    close();
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) return false;  // there but not writable
        f = std::fopen(path.c_str(), "w+b");
        if (!f) return false;
    }
    m_file = f;
    m_path = path;
    m_last = 0;
    return true;
}

void RecordFileBase::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

int RecordFileBase::count() const {
    if (!m_file) return 0;
    if (std::fseek(m_file, 0, SEEK_END) != 0) return 0;
    long size = std::ftell(m_file);
    if (size <= 0) return 0;
    long long n = static_cast<long long>(size) / static_cast<long long>(m_length);
    return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
}

bool RecordFileBase::readBytes(int n, std::vector<std::uint8_t>& out) {
    if (!m_file || n < 1) return false;
    m_last = n;
    out.assign(m_length, 0);
    if (n > count()) return true;
    long long at = static_cast<long long>(n - 1) * static_cast<long long>(m_length);
    if (std::fseek(m_file, static_cast<long>(at), SEEK_SET) != 0) return false;
    std::size_t got = std::fread(out.data(), 1, m_length, m_file);
    if (got != m_length) {
        out.assign(m_length, 0);
        return std::ferror(m_file) == 0 ? true : (std::clearerr(m_file), false);
    }
    return true;
}

bool RecordFileBase::writeBytes(int n, const std::vector<std::uint8_t>& bytes) {
    if (!m_file || n < 1 || bytes.size() != m_length) return false;
    int c = count();
    if (n > c + 1) return false;
    long long at = static_cast<long long>(n - 1) * static_cast<long long>(m_length);
    m_last = n;
    if (std::fseek(m_file, static_cast<long>(at), SEEK_SET) != 0) return false;
    if (std::fwrite(bytes.data(), 1, m_length, m_file) != m_length) {
        std::clearerr(m_file);
        return false;
    }
    return std::fflush(m_file) == 0;
}

}  // namespace parvane
