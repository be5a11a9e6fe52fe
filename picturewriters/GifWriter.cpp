/*
 * Builds a GIF89a byte string straight from a GifLayout: the logical screen descriptor, the
 * optional global table and comment extension, then, for each image, an optional graphic control
 * extension, an image descriptor, a local table and LZW data from lzwEncode, and finally the
 * trailer byte 0x3B. Interlaced images are reordered into pass order before encoding. Both
 * comments and image data are cut into length-prefixed sub-blocks.
 */
#include "picturewriters/GifWriter.h"

#include <algorithm>

#include "picturewriters/LittleEndian.h"

namespace qv::writers {
namespace {

// The size field of a colour table: 2 << field entries.
std::uint8_t tableField(std::size_t entries) {
    // Smallest k with 2 << k at least entries. For example, 256 entries give 7 and 2 give 0, while
    // 3 round up to 1, a four-entry size that the table does not fill.
    unsigned k = 0;
    while ((2u << k) < entries) ++k;
    return static_cast<std::uint8_t>(k);
}

void putTable(Bytes& out, const std::vector<Rgb>& table) {
    for (const Rgb& c : table) out.insert(out.end(), c.begin(), c.end());
}

// Comments and image data travel in sub-blocks of at most 255 bytes.
void putSubBlocks(Bytes& out, const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at < size; at += 255) {
        const std::size_t n = std::min<std::size_t>(255, size - at);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), data + at, data + at + n);
    }
    // The zero-length block ends the sequence, so empty input writes only this byte. For example,
    // 600 bytes become blocks of 255, 255 and 90, then 0.
    out.push_back(0);
}

// Interlaced images store every 8th row from 0, every 8th from 4, every 4th
// from 2, then every 2nd from 1.
std::vector<std::uint8_t> inStoredOrder(const GifImage& image) {
    if (!image.interlaced) return image.indices;
    std::vector<std::uint8_t> stored;
    // A height of 5 gives the stored row order 0, 4, 2, 1, 3.
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    const auto row = [&](int y) { return image.indices.begin() + static_cast<std::ptrdiff_t>(y) * image.width; };
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < image.height; y += step[pass]) stored.insert(stored.end(), row(y), row(y + 1));
    return stored;
}

}  // namespace

Bytes writeGif(const GifLayout& s) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    put16(b, s.screenWidth);
    put16(b, s.screenHeight);
    // Global table present, 8 bits of colour resolution, the table's size.
    b.push_back(s.globalTable.empty() ? 0 : static_cast<std::uint8_t>(0x80 | 0x70 | tableField(s.globalTable.size())));
    b.push_back(s.backgroundIndex);
    b.push_back(0);  // pixel aspect ratio
    putTable(b, s.globalTable);
    if (!s.comment.empty()) {
        b.insert(b.end(), {0x21, 0xFE});
        putSubBlocks(b, reinterpret_cast<const std::uint8_t*>(s.comment.data()), s.comment.size());
    }
    for (const GifImage& image : s.images) {
        if (image.control) {
            // Bit 0 of the packed field marks the transparent index as valid. With no index, the
            // index byte is written as 0.
            const std::uint8_t flags = image.control->transparentIndex ? 1 : 0;
            b.insert(b.end(), {0x21, 0xF9, 4, flags});
            put16(b, image.control->delay);
            b.push_back(image.control->transparentIndex.value_or(0));
            b.push_back(0);
        }
        b.push_back(0x2C);
        put16(b, image.left);
        put16(b, image.top);
        put16(b, image.width);
        put16(b, image.height);
        std::uint8_t flags = image.interlaced ? 0x40 : 0;
        if (!image.localTable.empty()) flags |= static_cast<std::uint8_t>(0x80 | tableField(image.localTable.size()));
        b.push_back(flags);
        putTable(b, image.localTable);
        const Bytes data = lzwEncode(inStoredOrder(image), image.minCodeSize, image.whenFull);
        // The code size byte comes before the data sub-blocks, and lzwEncode was given the same
        // value, so the code widths agree.
        b.push_back(static_cast<std::uint8_t>(image.minCodeSize));
        putSubBlocks(b, data.data(), data.size());
    }
    b.push_back(0x3B);
    return b;
}

}  // namespace qv::writers
