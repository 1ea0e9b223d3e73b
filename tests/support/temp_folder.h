/*
 * Makes a uniquely named directory under the system's temporary path, reads and writes whole
 * binary files in it by name, and deletes the tree when the object goes out of scope. The helpers
 * build their paths from the one stored folder path, which is set in the constructor and not
 * changed afterwards.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace parvane::test {

// A fresh working folder for one test, removed afterwards.
class TempFolder {
public:
    // The folder is made new, never taken over: tests of many processes share the temporary
    // folder, and two of them in one folder would delete each other's files.
    TempFolder() {
        // Seeded once per process. The process id is mixed in so that two processes still differ
        // if random_device gave both the same values.
        static std::mt19937_64 gen{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                                   std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        std::filesystem::create_directories(parent);
        // create_directory returns false for a directory that already exists, which draws another
        // number; other failures throw, so they do not loop.
        do {
            m_path = parent / ("parvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(gen()));
        } while (!std::filesystem::create_directory(m_path));
    }
    ~TempFolder() {
        std::error_code ec;
        // Owner rights are added back first: a folder left without write permission would keep its
        // entries from being removed. The error codes keep the destructor from throwing.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would delete the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // A file that cannot be opened gives an empty vector, the same as an empty file.
    std::vector<unsigned char> bytes(const std::string& name) const {
        std::ifstream f(m_path / name, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(f)),
                                          std::istreambuf_iterator<char>());
    }
    void write(const std::string& name, const std::vector<unsigned char>& data) const {
        std::ofstream f(m_path / name, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    // Also 0 for a missing file; exists() tells the two apart.
    std::uintmax_t size(const std::string& name) const {
        std::error_code ec;
        auto s = std::filesystem::file_size(m_path / name, ec);
        return ec ? 0 : s;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(m_path / name); }

private:
    std::filesystem::path m_path;
};

}  // namespace parvane::test
