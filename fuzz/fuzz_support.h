#pragma once

// Shared by every fuzz target: a reader that carves typed values out of the fuzzer's bytes,
// and a check that stops the run loudly, so libFuzzer keeps the input and the regression
// test fails on it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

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

}  // namespace parvane::fuzz
