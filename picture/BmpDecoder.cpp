// Uncompressed BMP: 1-, 4-, 8-bit with a colour table, 24- and 32-bit direct.
#include "picture/ByteReader.h"
#include "picture/Decoders.h"
#include "picture/DibRow.h"

namespace qv::detail {

Refusal decodeBmp(std::span<const std::uint8_t> bytes, Picture& picture, Threads threads) {
    const ByteReader in(bytes);
    // File header and a 40-byte info header.
    if (!in.has(0, 54)) return Refusal::Truncated;
    const std::uint64_t offBits = in.u32(10);
    const std::uint64_t infoSize = in.u32(14);
    const std::int32_t rawWidth = in.i32(18);
    const std::int32_t rawHeight = in.i32(22);
    const unsigned bits = in.u16(28);
    const std::uint32_t compression = in.u32(30);
    const std::uint64_t coloursUsed = in.u32(46);

    // Run-length and bit-field pictures are not read.
    if (compression != 0) return Refusal::Unsupported;

    // The colour table follows the info header the file actually has; a
    // header shorter than the 40 bytes read above leaves it at 54.
    const std::uint64_t tableStart = infoSize >= 40 ? 14 + infoSize : 54;
    std::uint64_t entries = 0;
    switch (bits) {
        case 1:
        case 4:
        case 8: entries = coloursUsed != 0 ? coloursUsed : (std::uint64_t{1} << bits); break;
        case 24:
        case 32: break;
        default: return Refusal::Unsupported;  // 16-bit and anything unknown
    }
    // The table may not run into the pixel rows.
    const std::uint64_t consumed = tableStart + 4 * entries;
    if (consumed > offBits) return Refusal::BadHeader;

    // Negated in 64 bits, where even the most negative 32-bit value has a
    // positive counterpart (and is then too large).
    const std::int64_t width = rawWidth < 0 ? -std::int64_t{rawWidth} : std::int64_t{rawWidth};
    const std::int64_t height = rawHeight < 0 ? -std::int64_t{rawHeight} : std::int64_t{rawHeight};
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;

    // Every row must be there before anything is allocated; the last row
    // needs its pixels, not its padding. The colour table lies before
    // offBits, so it is there too.
    const std::uint64_t stride = dibStride(static_cast<std::uint64_t>(width), bits);
    const std::uint64_t lastRow = dibRowBytes(static_cast<std::uint64_t>(width), bits);
    if (!in.has(offBits, stride * static_cast<std::uint64_t>(height - 1) + lastRow)) return Refusal::Truncated;

    Palette palette;
    if (entries != 0) palette = readBgrxPalette(in.data() + tableStart, entries < 256 ? entries : 256);

    const bool split = threadsToUse(threads, static_cast<std::uint64_t>(width * height)) == 2;
    if (const Refusal made =
            allocatePicture(picture, PictureKind::Bmp, width, height, split ? FaultIn::ByWriters : FaultIn::AtOnce);
        made != Refusal::None)
        return made;
    // Straight from the file's rows into the picture's, one row at a time.
    // Every row stands alone, so the two halves of a large picture are
    // converted at once.
    const bool bottomUp = rawHeight > 0;
    const std::uint64_t outStride = static_cast<std::uint64_t>(width) * 3;
    const auto convert = [&](std::int64_t firstFileRow, std::int64_t endFileRow) {
        if (split) {
            const std::int64_t top = bottomUp ? height - endFileRow : firstFileRow;
            faultInRows(picture, static_cast<std::uint64_t>(top), static_cast<std::uint64_t>(top + endFileRow - firstFileRow));
        }
        for (std::int64_t fileRow = firstFileRow; fileRow < endFileRow; ++fileRow) {
            const std::int64_t y = bottomUp ? height - 1 - fileRow : fileRow;
            const std::uint8_t* src = in.data() + offBits + static_cast<std::uint64_t>(fileRow) * stride;
            std::uint8_t* dst = picture.rgb.data() + static_cast<std::uint64_t>(y) * outStride;
            dibRowToRgb(src, dst, static_cast<std::uint64_t>(width), bits, palette);
        }
    };
    if (split) {
        const std::int64_t half = height / 2;
        runSideBySide([&] { convert(0, half); }, [&] { convert(half, height); });
    } else {
        convert(0, height);
    }
    return Refusal::None;
}

}  // namespace qv::detail
