// Uncompressed BMP: 1-, 4-, 8-bit with a colour table, 24- and 32-bit direct.
#include <algorithm>

#include "picture/ByteReader.h"
#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picture/DibRow.h"

namespace qv::detail {
namespace {

// Rows go out in batches of about this many bytes: few calls to a sink, and
// a batch buffer that stays in the cache.
constexpr std::uint64_t kBatchBytes = 256 * 1024;

}  // namespace

Refusal decodeBmp(std::span<const std::uint8_t> bytes, DecodeTarget& target, Threads threads) {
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

    if (const Refusal begun = target.begin(PictureKind::Bmp, width, height, threads); begun != Refusal::None) return begun;
    // Straight from the file's rows into the picture's, a batch of rows at a
    // time, in the order the file holds them where the target allows (the
    // disk reads ahead of a reader that goes forward), else from the top
    // down. Every row stands alone, so the two halves of a large picture are
    // converted at once.
    const bool bottomUp = rawHeight > 0;
    const bool upwards = bottomUp && target.anyOrder();
    const std::uint64_t outStride = static_cast<std::uint64_t>(width) * 3;
    const std::uint64_t batchRows = std::max<std::uint64_t>(1, kBatchBytes / outStride);
    const auto convert = [&](std::uint64_t firstRow, std::uint64_t endRow) {
        DecodeTarget::Batches batches = target.batches(batchRows);
        for (std::uint64_t done = 0; done < endRow - firstRow;) {
            const std::uint64_t count = std::min(batchRows, endRow - firstRow - done);
            const std::uint64_t y = upwards ? endRow - done - count : firstRow + done;
            std::uint8_t* out = batches.at(y, count);
            for (std::uint64_t step = 0; step < count; ++step) {
                const std::uint64_t i = upwards ? count - 1 - step : step;
                const std::uint64_t fileRow = bottomUp ? static_cast<std::uint64_t>(height) - 1 - (y + i) : y + i;
                dibRowToRgb(in.data() + offBits + fileRow * stride, out + i * outStride, static_cast<std::uint64_t>(width),
                            bits, palette);
            }
            batches.written();
            done += count;
        }
    };
    const auto rows = static_cast<std::uint64_t>(height);
    if (target.split()) {
        runSideBySide([&] { convert(0, rows / 2); }, [&] { convert(rows / 2, rows); });
    } else {
        convert(0, rows);
    }
    return Refusal::None;
}

}  // namespace qv::detail
