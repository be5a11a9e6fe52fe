#pragma once
// Appending little-endian numbers to a byte string.
#include <cstdint>

#include "picture/Picture.h"

namespace qv::writers {

inline void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace qv::writers
