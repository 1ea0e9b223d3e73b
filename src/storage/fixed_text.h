#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace parvane {

// A fixed-width text field of a record: one byte per character in code page 1252.
// Written text is space padded; a field never written holds zero bytes, and both
// count as blank when the text is read trimmed.
template <std::size_t N>
struct FixedText {
    std::array<std::uint8_t, N> bytes{};

    // Stores cp1252 text left-aligned, cut at the width, filled with spaces.
    void set(std::string_view cp1252) {
        std::size_t n = std::min(cp1252.size(), N);
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(cp1252[i]);
        for (std::size_t i = n; i < N; ++i) bytes[i] = ' ';
    }
    void blank() { bytes.fill(' '); }
    void zero() { bytes.fill(0); }

    // All N bytes as stored (zero bytes included).
    std::string raw() const { return std::string(bytes.begin(), bytes.end()); }

    // The text with leading and trailing spaces and zero bytes removed.
    std::string trimmed() const {
        std::size_t b = 0, e = N;
        while (b < e && (bytes[b] == ' ' || bytes[b] == 0)) ++b;
        while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == 0)) --e;
        return std::string(bytes.begin() + b, bytes.begin() + e);
    }

    // The text with trailing spaces and zero bytes removed (leading ones kept).
    std::string trimmedRight() const {
        std::size_t e = N;
        while (e > 0 && (bytes[e - 1] == ' ' || bytes[e - 1] == 0)) --e;
        return std::string(bytes.begin(), bytes.begin() + e);
    }

    // The stored text as it would be shown: zero bytes read as spaces, full width.
    std::string padded() const {
        std::string s(N, ' ');
        for (std::size_t i = 0; i < N; ++i) s[i] = bytes[i] == 0 ? ' ' : static_cast<char>(bytes[i]);
        return s;
    }

    // One-character flags hold "Y" or "N"; blank is neither.
    bool is(char c) const { return N >= 1 && bytes[0] == static_cast<std::uint8_t>(c); }

    bool operator==(const FixedText&) const = default;
};

}  // namespace parvane
