/*
 * Builds PNG files chunk by chunk. packRow gathers one row's samples from the caller's function
 * into packed big-endian bytes. appendFiltered puts a filter type byte in front and subtracts the
 * prediction. pngFilteredData runs both over the whole picture or over each Adam7 pass. writePng
 * deflates that data with zlibCompress and wraps it, with the header, palette, transparency and
 * extra chunks, through appendPngChunk.
 */
#include "picturewriters/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace qv::writers {
namespace {

void putBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

unsigned channelsOf(std::uint8_t colourType) {
    switch (colourType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

// The unfiltered samples of one row of pixels (x0 + i * dx, y), i < count.
Bytes packRow(const PngLayout& layout, const PngSample& sample, int y, std::uint32_t x0, std::uint32_t dx,
              std::uint64_t count) {
    const unsigned channels = channelsOf(layout.colourType);
    const unsigned bits = channels * layout.depth;
    // The row size rounds up to whole bytes. For example, 3 pixels of 2-bit grey need 6 bits,
    // which is one byte.
    Bytes row((count * bits + 7) / 8, 0);
    std::uint64_t bit = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const int x = static_cast<int>(x0 + i * dx);
        for (unsigned c = 0; c < channels; ++c) {
            const std::uint16_t v = sample(x, y, static_cast<int>(c));
            if (layout.depth == 16) {
                row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
                row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
            } else if (layout.depth == 8) {
                row[bit / 8] = static_cast<std::uint8_t>(v);
            } else {
                // Sub-byte samples fill each byte from the high bit. At depth 2, with 2 bits
                // already used, the shift is 4, so the sample lands in bits 5 and 4.
                const unsigned shift = 8 - layout.depth - static_cast<unsigned>(bit % 8);
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | ((v & ((1u << layout.depth) - 1)) << shift));
            }
            bit += layout.depth;
        }
    }
    return row;
}

// Predicts from left a, above b and upper-left c by taking whichever is closest to a + b - c. Ties
// prefer a, then b.
std::uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

void appendFiltered(Bytes& out, const Bytes& row, const Bytes& prev, unsigned bpp, int filter) {
    out.push_back(static_cast<std::uint8_t>(filter));
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Bytes to the left of the first pixel count as 0.
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prev[i];
        const int c = i >= bpp ? prev[i - bpp] : 0;
        int predicted = 0;
        switch (filter) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = paeth(a, b, c); break;
            default: break;
        }
        // The cast keeps the difference modulo 256.
        out.push_back(static_cast<std::uint8_t>(row[i] - predicted));
    }
}

}  // namespace

Bytes pngFilteredData(const PngLayout& layout, const PngSample& sample) {
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    static constexpr Pass kWhole[1] = {{0, 0, 1, 1}};
    static constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    // The filter distance in whole bytes, at least 1. For example, 16-bit RGB gives 6 and 1-bit
    // grey gives 1.
    const unsigned bpp = std::max(1u, channelsOf(layout.colourType) * layout.depth / 8);
    Bytes out;
    int rowNumber = 0;
    for (const Pass& pass : layout.interlaced ? std::span<const Pass>(kAdam7) : std::span<const Pass>(kWhole)) {
        // A pass with no pixels in a small picture writes no rows at all.
        if (layout.width <= pass.x0 || layout.height <= pass.y0) continue;
        // The pixel count of each row in this pass. For example, width 10 in the pass starting at
        // column 4 with step 8 gives (10 - 4 + 7) / 8 = 1.
        const std::uint64_t w = (layout.width - pass.x0 + pass.dx - 1) / pass.dx;
        Bytes prev;
        for (std::uint32_t y = pass.y0; y < layout.height; y += pass.dy) {
            const Bytes row = packRow(layout, sample, static_cast<int>(y), pass.x0, pass.dx, w);
            // prev starts as a row of zeros in each pass, so the first row of a pass is predicted
            // against zeros.
            if (prev.empty()) prev.assign(row.size(), 0);
            // With filter -1, the type cycles 0 to 4 by rowNumber, which keeps counting across
            // passes.
            appendFiltered(out, row, prev, bpp, layout.filter < 0 ? rowNumber % 5 : layout.filter);
            prev = row;
            ++rowNumber;
        }
    }
    return out;
}

Bytes zlibCompress(const Bytes& data, int level) {
    // compressBound is the largest size compress2 can produce. size is then trimmed to what
    // compress2 actually wrote.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), level) != Z_OK)
        throw std::runtime_error("zlib compress2 failed");
    out.resize(size);
    return out;
}

void appendPngChunk(Bytes& file, const std::string& type, const Bytes& data, bool badCrc) {
    putBig32(file, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type.begin(), type.end());
    file.insert(file.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length. badCrc flips its lowest bit.
    const uLong crc = crc32(crc32(0, Z_NULL, 0), file.data() + typeAt, static_cast<uInt>(4 + data.size()));
    putBig32(file, static_cast<std::uint32_t>(crc) ^ (badCrc ? 1u : 0u));
}

Bytes pngHeaderData(const PngLayout& layout) {
    Bytes header;
    putBig32(header, layout.width);
    putBig32(header, layout.height);
    header.push_back(layout.depth);
    header.push_back(layout.colourType);
    header.push_back(0);
    header.push_back(0);
    header.push_back(layout.interlaced ? 1 : 0);
    return header;
}

Bytes writePng(const PngLayout& layout, const PngSample& sample) {
    Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    appendPngChunk(file, "IHDR", pngHeaderData(layout));
    if (!layout.palette.empty()) {
        Bytes plte;
        for (const Rgb& c : layout.palette) plte.insert(plte.end(), c.begin(), c.end());
        appendPngChunk(file, "PLTE", plte);
    }
    if (!layout.transparency.empty()) appendPngChunk(file, "tRNS", layout.transparency);
    for (const PngExtraChunk& extra : layout.beforeData) appendPngChunk(file, extra.type, extra.data);
    const Bytes stream = zlibCompress(pngFilteredData(layout, sample), layout.level);
    const std::size_t parts = std::max(1u, layout.idatParts);
    for (std::size_t i = 0; i < parts; ++i) {
        // The stream is split by proportion. For example, 10 bytes over 3 parts give 0-3, 3-6 and
        // 6-10, and more parts than bytes leave some IDAT chunks empty.
        const std::size_t from = stream.size() * i / parts;
        const std::size_t to = stream.size() * (i + 1) / parts;
        appendPngChunk(file, "IDAT",
                       Bytes(stream.begin() + static_cast<std::ptrdiff_t>(from),
                             stream.begin() + static_cast<std::ptrdiff_t>(to)));
    }
    for (const PngExtraChunk& extra : layout.afterData) appendPngChunk(file, extra.type, extra.data);
    appendPngChunk(file, "IEND", {});
    return file;
}

}  // namespace qv::writers
