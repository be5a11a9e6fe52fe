#include "tools/picture/StreamBound.h"

#include "picture/ByteReader.h"
#include "picture/DibRow.h"
#include "picture/PictureFiles.h"

namespace qv::tool {
namespace {

constexpr std::uint64_t kBmpHeaderBytes = 14 + 40;
constexpr std::uint64_t kPcxHeaderBytes = 128;
constexpr std::uint64_t kPcxColourTableBytes = 1 + 768;

// Uncompressed and bit-field rows: the pixel data starts at bfOffBits and
// holds |height| rows of the stride the width and depth give.
std::uint64_t bmpBytes(const detail::ByteReader& in) {
    if (in.size() < kBmpHeaderBytes) return 0;
    const std::uint32_t compression = in.u32(30);
    if (compression != 0 && compression != 3 && compression != 6) return 0;  // run-length or embedded: unknown
    const std::int64_t width = in.i32(18);
    const std::int64_t height = in.i32(22);
    const std::uint64_t bits = in.u16(28);
    if (width <= 0 || bits == 0 || bits > 32) return 0;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    return std::uint64_t{in.u32(10)} + detail::dibStride(static_cast<std::uint64_t>(width), bits) * rows;
}

// A run-length byte pair gives at least one byte of a line, so the data is
// at most twice the lines, followed by the colour table.
std::uint64_t pcxBytes(const detail::ByteReader& in) {
    if (in.size() < kPcxHeaderBytes) return 0;
    if (in.u16(10) < in.u16(6)) return kPcxHeaderBytes;  // no lines: the decoder reads no further
    const std::uint64_t lines = std::uint64_t{in.u16(10)} - in.u16(6) + 1;
    const std::uint64_t lineBytes = std::uint64_t{in.u16(66)} * in.u8(65);
    return kPcxHeaderBytes + 2 * lineBytes * lines + kPcxColourTableBytes;
}

}  // namespace

std::uint64_t usefulStreamBytes(std::span<const std::uint8_t> soFar) {
    if (soFar.size() < kKindBytes) return 0;
    const detail::ByteReader in(soFar);
    switch (sniffPictureKind(soFar)) {
        case PictureKind::Unrecognised: return soFar.size();
        case PictureKind::Bmp: return bmpBytes(in);
        case PictureKind::Pcx8:
        case PictureKind::Pcx1: return pcxBytes(in);
        default: return 0;
    }
}

}  // namespace qv::tool
