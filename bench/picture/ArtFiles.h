#pragma once
// The synthetic art written as picture files by the shared picture writers.
#include <cstdint>
#include <vector>

#include "SyntheticArt.h"
#include "picture/Picture.h"

namespace qv::bench {

// One image in the art's 256-colour table, 8-bit minimum code size. No
// graphic control extension: with a transparent index the peers would decode
// the transparent pixels differently, and their output could not be checked
// against the art.
Bytes writeGif(const IndexedArt& art);

// 8-bit, one plane, run-length, lines padded to an even length.
Bytes writePcx8(const IndexedArt& art);

// 8-bit RGB, top row first; empty if libjpeg fails.
Bytes writeJpeg(const std::vector<std::uint8_t>& rgb, std::int32_t width, std::int32_t height, int quality);

struct IconArt {
    std::int32_t size = 0;           // width and height
    std::vector<std::uint8_t> rgb;   // top row first; black where transparent
    std::vector<std::uint8_t> mask;  // 1 where transparent
};

// A round, shaded badge with transparent corners.
IconArt makeIconArt(std::int32_t size);

// A one-entry icon file: a 24-bit image and its AND mask.
Bytes writeIcon24(const IconArt& art);

}  // namespace qv::bench
