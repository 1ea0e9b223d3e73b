#pragma once

// Shared by every fuzz target: a reader that carves typed values out of the fuzzer's bytes,
// and a check that stops the run loudly, so libFuzzer keeps the input and the regression
// test fails on it.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace parvane::fuzz {

// Takes values from the front of the input; once it runs dry every value is zero, so a
// target never needs to test for the end.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::size_t remaining() const { return m_size - m_pos; }

    template <class T>
    T take() {
        T v{};
        const std::size_t n = std::min(sizeof(T), remaining());
        if (n) std::memcpy(&v, m_data + m_pos, n);
        m_pos += n;
        return v;
    }
    bool flag() { return take<std::uint8_t>() & 1; }
    // A value in [0, n).
    unsigned pick(unsigned n) { return n ? take<std::uint8_t>() % n : 0; }

    // Up to `n` raw bytes.
    std::string_view bytes(std::size_t n) {
        n = std::min(n, remaining());
        std::string_view s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }
    std::string_view rest() { return bytes(remaining()); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The record image R::Length bytes long that the input gives: either raw bytes (so every
// field value is possible; a short input is zero-filled) or `base` with a few byte runs
// written over it, which keeps most of a plausible record and lets the fuzzer change one
// field at a time.
template <std::size_t Length>
std::vector<std::uint8_t> recordBytes(Input& in, const std::vector<std::uint8_t>& base) {
    std::vector<std::uint8_t> out(Length, 0);
    if (in.pick(4) == 3) {
        const std::string_view raw = in.bytes(Length);
        std::memcpy(out.data(), raw.data(), raw.size());
        return out;
    }
    std::memcpy(out.data(), base.data(), std::min(base.size(), Length));
    for (unsigned patches = in.pick(8); patches > 0; --patches) {
        const std::size_t at = in.take<std::uint16_t>() % Length;
        const std::string_view run = in.bytes(std::min<std::size_t>(1 + in.pick(16), Length - at));
        std::memcpy(out.data() + at, run.data(), run.size());
    }
    return out;
}

// Calls f and checks what it returns, if it returns anything: calls such as close() stay
// checked should they come to report failure.
template <class F>
void mustSucceed(F&& f) {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>)
        f();
    else
        FUZZ_CHECK(f());
}

// One folder per process for the targets that work on files, in memory where the system
// has it, emptied at every call and removed when the process ends.
inline const std::filesystem::path& scratchFolder(const char* target) {
    namespace fs = std::filesystem;
    struct Scratch {
        fs::path path;
        ~Scratch() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Scratch folder{[target] {
        std::error_code ec;
        const fs::path root =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path p = root / ("parvane-fuzz-" + std::string(target) + "-" + std::to_string(::getpid()));
        fs::create_directories(p, ec);
        return p;
    }()};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder.path, ec)) fs::remove_all(e.path(), ec);
    return folder.path;
}

// A file's whole content for the targets that compare what a step left; "<missing>" when it
// cannot be opened, which no content of the targets' own equals.
inline std::string fileText(const std::filesystem::path& p) {
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return "<missing>";
    std::string s;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
    std::fclose(f);
    return s;
}

// Writes `bytes` as the whole of a file; a write that fails stops the run.
inline void putFile(const std::filesystem::path& p, std::string_view bytes) {
    std::FILE* f = std::fopen(p.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
    FUZZ_CHECK(std::fclose(f) == 0);
}

}  // namespace parvane::fuzz
