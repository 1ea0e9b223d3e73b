#include "storage/file_ops.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace parvane::fileops {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

fs::path folderOf(const fs::path& p) {
    fs::path parent = p.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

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
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool renameFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return false;
    return syncFolder(folderOf(to));
}

bool removeFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

bool writeWholeFile(const fs::path& target, const std::vector<std::uint8_t>& bytes) {
    fs::path temp = tempBeside(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && renameFile(temp, target)) return true;
    removeFile(temp);
    return false;
}

bool readWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes.clear();
    std::uint8_t buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    return std::fclose(f) == 0 && ok;
}

bool copyFile(const fs::path& from, const fs::path& to) {
    std::vector<std::uint8_t> bytes;
    return readWholeFile(from, bytes) && writeWholeFile(to, bytes);
}

}  // namespace parvane::fileops
