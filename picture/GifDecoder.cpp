// GIF87a and GIF89a: the first image only, over the logical screen.
#include <algorithm>
#include <cstring>
#include <vector>

#include "picture/ByteReader.h"
#include "picture/Decoders.h"
#include "picture/DibRow.h"
#include "picture/GifLzw.h"

namespace qv::detail {
namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImageDescriptor = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
// Pictures up to this size are kept even when their data is short or absent:
// what a hostile file can ask for this way is small.
constexpr std::uint64_t kGifAlwaysAllowedPixels = std::uint64_t{1} << 20;

bool skippableExtension(std::uint8_t label) { return label == 0x01 || label == 0xF9 || label == 0xFE || label == 0xFF; }

// Reads a colour table of 2^((flags & 7) + 1) entries at `at`. False when the
// bytes end first.
bool readColourTable(const ByteReader& in, std::uint64_t& at, std::uint8_t flags, ColourTable& palette) {
    const std::uint64_t entries = std::uint64_t{1} << ((flags & 7) + 1);
    if (!in.has(at, 3 * entries)) return false;
    std::memcpy(palette.rgb, in.data() + at, static_cast<std::size_t>(3 * entries));
    at += 3 * entries;
    return true;
}

// Rows of an image in the order its data stores them: straight down, or the
// four interlace passes (every 8th row from 0, every 8th from 4, every 4th
// from 2, every 2nd from 1).
class RowOrder {
public:
    RowOrder(std::uint64_t height, bool interlaced) : height_(height), interlaced_(interlaced) {}

    std::uint64_t current() const { return row_; }

    void advance() {
        if (!interlaced_) {
            ++row_;
            return;
        }
        static constexpr std::uint64_t kStart[4] = {0, 4, 2, 1};
        static constexpr std::uint64_t kStep[4] = {8, 8, 4, 2};
        row_ += kStep[pass_];
        while (row_ >= height_ && pass_ < 3) {
            ++pass_;
            row_ = kStart[pass_];
        }
    }

private:
    std::uint64_t height_;
    bool interlaced_;
    unsigned pass_ = 0;
    std::uint64_t row_ = 0;
};

void fill(std::uint8_t* dst, std::uint64_t pixels, const std::uint8_t* colour) {
    for (std::uint64_t i = 0; i < pixels; ++i, dst += 3) putColour(dst, colour);
}

// A colour index's colour; indices beyond the table are black.
inline const std::uint8_t* colourOf(const ColourTable& palette, std::uint8_t index) { return palette.rgb[index]; }
inline const std::uint8_t* colourOf(const ColourTable& palette, std::uint16_t index) {
    static constexpr std::uint8_t kBlack[3] = {0, 0, 0};
    return index < 256 ? palette.rgb[index] : kBlack;
}

// Decodes the image's LZW data onto the picture's top-left corner; pixels the
// data does not reach show the background colour.
template <typename Index>
void decodeImage(std::span<const std::uint8_t> data, unsigned minCodeSize, Picture& picture, std::uint64_t imageWidth,
                 std::uint64_t imageHeight, bool interlaced, const ColourTable& palette,
                 const std::uint8_t* background) {
    const std::uint64_t screenWidth = static_cast<std::uint64_t>(picture.width);
    const std::uint64_t visibleWidth = std::min<std::uint64_t>(imageWidth, screenWidth);
    const std::uint64_t visibleHeight =
        std::min<std::uint64_t>(imageHeight, static_cast<std::uint64_t>(picture.height));
    const std::uint64_t outStride = screenWidth * 3;
    std::uint8_t* out = picture.rgb.data();

    std::vector<Index> row(static_cast<std::size_t>(imageWidth + kGifChunk));
    // Colours as four bytes, so that each pixel is one store; the fourth byte
    // lands on the next pixel, which is written after it.
    std::uint32_t colour4[256];
    for (unsigned i = 0; i < 256; ++i)
        colour4[i] = std::uint32_t{palette.rgb[i][0]} | std::uint32_t{palette.rgb[i][1]} << 8 |
                     std::uint32_t{palette.rgb[i][2]} << 16;
    RowOrder order(imageHeight, interlaced);
    const auto onRow = [&] {
        const std::uint64_t y = order.current();
        if (y < visibleHeight) {
            std::uint8_t* dst = out + y * outStride;
            const Index* src = row.data();
            std::uint64_t x = 0;
            if constexpr (sizeof(Index) == 1) {
                for (; x + 1 < visibleWidth; ++x, dst += 3) std::memcpy(dst, &colour4[src[x]], 4);
            }
            for (; x < visibleWidth; ++x, dst += 3) putColour(dst, colourOf(palette, src[x]));
        }
        order.advance();
    };
    std::uint64_t partial = 0;
    const std::uint64_t rowsDone = decodeGifLzw(data, minCodeSize, row.data(), imageWidth, imageHeight, onRow, partial);

    for (std::uint64_t r = rowsDone; r < imageHeight; ++r) {
        const std::uint64_t y = order.current();
        if (y < visibleHeight) {
            std::uint8_t* dst = out + y * outStride;
            std::uint64_t x = 0;
            if (r == rowsDone) {
                for (; x < std::min(partial, visibleWidth); ++x) putColour(dst + 3 * x, colourOf(palette, row[x]));
            }
            fill(dst + 3 * x, visibleWidth - x, background);
        }
        order.advance();
    }
}

}  // namespace

Refusal decodeGif(std::span<const std::uint8_t> bytes, Picture& picture) {
    const ByteReader in(bytes);
    // Sniffing saw "GIF87a" or "GIF89a".
    if (in.size() <= 13) return Refusal::Truncated;

    const std::uint64_t screenWidth = in.u16(6);
    const std::uint64_t screenHeight = in.u16(8);
    const std::uint8_t screenFlags = in.u8(10);
    const std::uint8_t backgroundIndex = in.u8(11);

    std::uint64_t at = 13;
    ColourTable global;
    const bool hasGlobal = (screenFlags & 0x80) != 0;
    if (hasGlobal && !readColourTable(in, at, screenFlags, global)) return Refusal::Truncated;
    // Screen pixels that the image does not cover show the background colour;
    // without a global table, black.
    std::uint8_t background[3] = {0, 0, 0};
    if (hasGlobal && backgroundIndex < (1u << ((screenFlags & 7) + 1)))
        std::memcpy(background, global.rgb[backgroundIndex], 3);

    // Each turn consumes at least one byte, so the walk ends.
    for (;;) {
        if (!in.has(at, 1)) return Refusal::Truncated;
        const std::uint8_t introducer = in.u8(at);
        if (introducer == kImageDescriptor) break;
        if (introducer == kTrailer) return Refusal::NoImage;
        if (introducer != kExtension) return Refusal::BadData;
        if (!in.has(at, 2)) return Refusal::Truncated;
        if (!skippableExtension(in.u8(at + 1))) return Refusal::Unsupported;
        at += 2;
        for (;;) {
            if (!in.has(at, 1)) return Refusal::Truncated;
            const std::uint64_t length = in.u8(at++);
            if (length == 0) break;
            if (!in.has(at, length)) return Refusal::Truncated;
            at += length;
        }
    }

    if (!in.has(at, 10)) return Refusal::Truncated;
    const std::uint64_t imageWidth = in.u16(at + 5);
    const std::uint64_t imageHeight = in.u16(at + 7);
    const std::uint8_t imageFlags = in.u8(at + 9);
    at += 10;
    ColourTable local;
    const bool hasLocal = (imageFlags & 0x80) != 0;
    if (hasLocal && !readColourTable(in, at, imageFlags, local)) return Refusal::Truncated;
    const ColourTable& palette = hasLocal ? local : global;
    if (const Refusal size =
            checkPictureSize(static_cast<std::int64_t>(screenWidth), static_cast<std::int64_t>(screenHeight));
        size != Refusal::None)
        return size;

    // The data sub-blocks joined; a block cut short by the end of the bytes
    // still gives what it holds.
    const std::uint8_t minCodeSize = in.u8(at);
    std::vector<std::uint8_t> data;
    if (in.has(at, 1)) {
        ++at;
        data.reserve(static_cast<std::size_t>(in.size() - at));
        while (in.has(at, 1)) {
            const std::uint64_t length = in.u8(at++);
            if (length == 0) break;
            const std::uint64_t available = std::min(length, in.size() - at);
            data.insert(data.end(), in.data() + at, in.data() + at + available);
            at += available;
        }
    }
    // A picture the data could not paint is refused before it is allocated;
    // a small one stays, filled with the background where the data stops.
    const std::uint64_t screenPixels = screenWidth * screenHeight;
    if (screenPixels > kGifAlwaysAllowedPixels && screenPixels > gifLzwMaxPixels(data.size()))
        return Refusal::TooLittleData;

    if (const Refusal made = allocatePicture(picture, PictureKind::Gif, static_cast<std::int64_t>(screenWidth),
                                             static_cast<std::int64_t>(screenHeight));
        made != Refusal::None)
        return made;

    // The screen around the image: one row of background, copied wherever
    // the image does not reach.
    const std::uint64_t visibleWidth = imageHeight != 0 ? std::min(imageWidth, screenWidth) : 0;
    const std::uint64_t visibleHeight = imageWidth != 0 ? std::min(imageHeight, screenHeight) : 0;
    const std::uint64_t outStride = screenWidth * 3;
    std::uint8_t* out = picture.rgb.data();
    if (visibleWidth < screenWidth || visibleHeight < screenHeight) {
        std::vector<std::uint8_t> backgroundRow(static_cast<std::size_t>(outStride));
        fill(backgroundRow.data(), screenWidth, background);
        for (std::uint64_t y = 0; y < screenHeight; ++y) {
            const std::uint64_t from = y < visibleHeight ? visibleWidth * 3 : 0;
            std::memcpy(out + y * outStride + from, backgroundRow.data(), static_cast<std::size_t>(outStride - from));
        }
    }
    if (visibleWidth == 0 || visibleHeight == 0) return Refusal::None;

    if (minCodeSize <= 8)
        decodeImage<std::uint8_t>(data, minCodeSize, picture, imageWidth, imageHeight, (imageFlags & 0x40) != 0,
                                  palette, background);
    else
        decodeImage<std::uint16_t>(data, minCodeSize, picture, imageWidth, imageHeight, (imageFlags & 0x40) != 0,
                                   palette, background);
    return Refusal::None;
}

}  // namespace qv::detail
