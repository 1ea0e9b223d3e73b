#pragma once

#include <cstdint>

namespace parvane {

// The files' 16-bit numbers: little-endian, two's complement, whatever the machine. Every
// field written at an offset (the record layouts and the blocks kept in their reserved
// ranges) goes through these two.
inline std::int16_t loadInt16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
}

inline void storeInt16(std::uint8_t* at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    at[0] = static_cast<std::uint8_t>(u & 0xFF);
    at[1] = static_cast<std::uint8_t>(u >> 8);
}

}  // namespace parvane
