#pragma once
// The map the save driver paints and saves, so a test can tell its file
// byte for byte: every pixel differs with the seed.
#include <cstdint>

#include "picture/Surface.h"

namespace qv::test {

inline std::uint32_t driverMapPixel(std::int32_t x, std::int32_t y, std::uint32_t seed) {
    std::uint32_t v =
        static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    v ^= v >> 15;
    return kOpaque | (v & 0xFFFFFFu);
}

inline void paintDriverMap(Surface& surface, std::uint32_t seed) {
    for (std::int32_t y = 0; y < surface.height; ++y) {
        std::uint32_t* row = surface.row(y);
        for (std::int32_t x = 0; x < surface.width; ++x) row[x] = driverMapPixel(x, y, seed);
    }
}

}  // namespace qv::test
