#pragma once
// The chunks of a PNG file: a length, a four-letter type, the data and a CRC
// over type and data. A walk reads each chunk's frame once; the PNG decoder
// walks the file twice (once to read its header chunks and check it, once to
// feed the image data to the inflater), and both walks take time in
// proportion to the file's size, however many chunks it holds.
#include <cstdint>

#include "picture/ByteReader.h"

namespace qv::detail {

inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// A chunk type as the four letters read big-endian.
constexpr std::uint32_t pngChunkType(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

inline std::uint32_t readBigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

// A chunk whose first letter is upper case is critical: a reader must
// understand it. Lower case marks an ancillary chunk, which may be skipped.
inline bool pngChunkIsCritical(std::uint32_t type) { return (type & 0x20000000) == 0; }

struct PngChunk {
    std::uint64_t at = 0;  // where its length field starts
    std::uint32_t type = 0;
    std::uint64_t dataAt = 0;
    std::uint64_t length = 0;
    std::uint64_t next() const { return dataAt + length + 4; }  // past its CRC
};

// Reads the frame of the chunk at `at`. False when the frame or its data and
// CRC run past the end of the bytes, or its length exceeds PNG's 2^31 - 1.
inline bool readPngChunk(const ByteReader& in, std::uint64_t at, PngChunk& chunk) {
    if (!in.has(at, 8)) return false;
    chunk.at = at;
    chunk.length = readBigEndian32(in.data() + at);
    chunk.type = readBigEndian32(in.data() + at + 4);
    chunk.dataAt = at + 8;
    return chunk.length <= 0x7FFFFFFF && in.has(chunk.dataAt, chunk.length + 4);
}

}  // namespace qv::detail
