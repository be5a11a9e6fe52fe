// PNG: every colour type and bit depth, Adam7 interlace, tRNS, the default
// image of an animated PNG. The chunk walk, the checks, the filters, the
// interlace and the colours are here; zlib inflates the image data.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "picture/ByteReader.h"
#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picture/PngChunks.h"
#include "picture/PngFilters.h"
#include "picture/PngInflate.h"
#include "picture/PngPixels.h"

namespace qv::detail {
namespace {

constexpr std::uint32_t kIhdr = pngChunkType("IHDR");
constexpr std::uint32_t kPlte = pngChunkType("PLTE");
constexpr std::uint32_t kIdat = pngChunkType("IDAT");
constexpr std::uint32_t kIend = pngChunkType("IEND");
constexpr std::uint32_t kTrns = pngChunkType("tRNS");

// Rows go out in batches of about this many bytes, as BMP's do.
constexpr std::uint64_t kBatchBytes = 256 * 1024;
// No deflate stream expands its input more than this many times (a
// 258-byte match in little more than two bits, at best).
constexpr std::uint64_t kMaxInflateRatio = 1032;

struct PngFile {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint8_t depth = 0;
    std::uint8_t colourType = 0;
    bool interlaced = false;
    const std::uint8_t* palette = nullptr;  // PLTE's entries, three bytes each
    std::uint64_t paletteEntries = 0;
    const std::uint8_t* transparency = nullptr;  // tRNS's data
    std::uint64_t transparencyLength = 0;
    std::uint64_t firstIdat = 0;  // where the first IDAT chunk starts
    std::uint64_t idatBytes = 0;  // the payloads of all IDAT chunks

    unsigned bitsPerPixel() const { return pngChannels(colourType) * depth; }
    // The bytes of a whole pixel, at least 1: how far back a filter looks.
    unsigned filterStep() const { return std::max(1u, bitsPerPixel() / 8); }
    std::uint64_t rowBytes(std::uint64_t pixels) const { return (pixels * bitsPerPixel() + 7) / 8; }
};

bool depthAllowed(std::uint8_t colourType, std::uint8_t depth) {
    switch (colourType) {
        case kGrey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case kIndexed: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case kTrueColour:
        case kGreyAlpha:
        case kTrueColourAlpha: return depth == 8 || depth == 16;
        default: return false;
    }
}

Refusal readHeader(const std::uint8_t* data, std::uint64_t length, PngFile& file) {
    if (length != 13) return Refusal::BadHeader;
    const std::uint32_t width = readBigEndian32(data);
    const std::uint32_t height = readBigEndian32(data + 4);
    file.depth = data[8];
    file.colourType = data[9];
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return Refusal::BadHeader;
    if (!depthAllowed(file.colourType, file.depth)) return Refusal::BadHeader;
    // Compression and filter method 0, no interlace or Adam7.
    if (data[10] != 0 || data[11] != 0 || data[12] > 1) return Refusal::BadHeader;
    file.width = width;
    file.height = height;
    file.interlaced = data[12] == 1;
    return checkPictureSize(width, height);
}

// Walks every chunk up to IEND: the header first, the critical chunks' CRCs
// checked, PLTE before the image data, tRNS kept, other ancillary chunks
// passed over unread (compressed text and colour profiles are never
// inflated). An unknown critical chunk is a variant not read.
Refusal walkChunks(const ByteReader& in, PngFile& file) {
    if (!in.has(0, 8)) return Refusal::Truncated;
    if (std::memcmp(in.data(), kPngSignature, 8) != 0) return Refusal::BadHeader;
    bool sawHeader = false;
    bool sawPalette = false;
    bool sawData = false;
    bool sawTransparency = false;
    PngChunk chunk;
    for (std::uint64_t at = 8;; at = chunk.next()) {
        if (!readPngChunk(in, at, chunk)) return in.has(at, 8) && chunk.length > 0x7FFFFFFF ? Refusal::BadHeader : Refusal::Truncated;
        const std::uint8_t* data = in.data() + chunk.dataAt;
        if (pngChunkIsCritical(chunk.type)) {
            const auto crc = crc32(crc32(0L, Z_NULL, 0), in.data() + chunk.at + 4, static_cast<uInt>(chunk.length + 4));
            if (crc != readBigEndian32(data + chunk.length)) return Refusal::BadChecksum;
        }
        if (!sawHeader) {
            if (chunk.type != kIhdr) return Refusal::BadHeader;
            if (const Refusal header = readHeader(data, chunk.length, file); header != Refusal::None) return header;
            sawHeader = true;
            continue;
        }
        switch (chunk.type) {
            case kIhdr: return Refusal::BadHeader;
            case kPlte:
                if (sawPalette || sawData) return Refusal::BadHeader;
                sawPalette = true;
                if (chunk.length == 0 || chunk.length % 3 != 0 || chunk.length > 3 * 256) return Refusal::BadHeader;
                file.palette = data;
                file.paletteEntries = chunk.length / 3;
                break;
            case kIdat:
                if (!sawData) file.firstIdat = chunk.at;
                sawData = true;
                file.idatBytes += chunk.length;
                break;
            case kIend: return sawData ? Refusal::None : Refusal::NoImage;
            case kTrns:
                if (sawTransparency || sawData) break;
                sawTransparency = true;
                file.transparency = data;
                file.transparencyLength = chunk.length;
                break;
            default:
                if (pngChunkIsCritical(chunk.type)) return Refusal::Unsupported;
                break;
        }
    }
}

// The colours of the picture's samples, with tRNS read as libpng reads it:
// a chunk of the wrong size for its colour type, or an indexed picture's
// before its palette, is ignored.
PngPixels pixelsOf(const PngFile& file) {
    PngPixels p;
    p.colourType = file.colourType;
    p.depth = file.depth;
    const std::uint8_t* t = file.transparency;
    const std::uint64_t tLength = file.transparencyLength;
    const auto big16 = [](const std::uint8_t* s) { return static_cast<std::uint16_t>(s[0] << 8 | s[1]); };
    if (file.colourType == kIndexed) {
        const bool alphas = t != nullptr && tLength <= file.paletteEntries;
        for (std::uint64_t i = 0; i < file.paletteEntries; ++i) {
            const std::uint8_t* c = file.palette + 3 * i;
            putPixelWithAlpha(p.table[i], c[0], c[1], c[2], alphas && i < tLength ? t[i] : 0xFF);
        }
    } else if (file.colourType == kGrey) {
        const std::uint16_t depthMask = static_cast<std::uint16_t>((1u << file.depth) - 1);
        p.hasKey = t != nullptr && tLength == 2;
        if (p.hasKey) p.key[0] = static_cast<std::uint16_t>(big16(t) & depthMask);
        if (file.depth <= 8) {
            const unsigned levels = 1u << file.depth;
            for (unsigned v = 0; v < levels; ++v) {
                const auto grey = static_cast<std::uint8_t>(v * 255 / (levels - 1));
                putPixelWithAlpha(p.table[v], grey, grey, grey, p.hasKey && v == p.key[0] ? 0 : 0xFF);
            }
        }
    } else if (file.colourType == kTrueColour) {
        const std::uint16_t depthMask = static_cast<std::uint16_t>((1u << file.depth) - 1);
        p.hasKey = t != nullptr && tLength == 6;
        if (p.hasKey)
            for (int c = 0; c < 3; ++c) p.key[c] = static_cast<std::uint16_t>(big16(t + 2 * c) & depthMask);
    }
    return p;
}

// The seven passes of Adam7: where each starts and how far it steps.
struct Pass {
    unsigned x0, y0, dx, dy;
};
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::uint64_t passSide(std::uint64_t side, unsigned start, unsigned step) {
    return side > start ? (side - start + step - 1) / step : 0;
}

// The bytes of filtered data the picture needs: a filter byte and the
// samples of every row of every pass.
std::uint64_t filteredSize(const PngFile& file) {
    if (!file.interlaced) return file.height * (1 + file.rowBytes(file.width));
    std::uint64_t total = 0;
    for (const Pass& pass : kAdam7) {
        const std::uint64_t w = passSide(file.width, pass.x0, pass.dx);
        const std::uint64_t h = passSide(file.height, pass.y0, pass.dy);
        if (w != 0 && h != 0) total += h * (1 + file.rowBytes(w));
    }
    return total;
}

// Rows from the top down, a batch at a time: inflate the batch's filtered
// rows, unfilter each against the row above, convert it into the target.
Refusal decodeRows(const PngFile& file, const PngPixels& pixels, PngInflate& data, DecodeTarget& target) {
    const std::uint64_t length = file.rowBytes(file.width);
    const std::uint64_t stride = length + 1;
    const std::uint64_t batchRows = std::max<std::uint64_t>(1, kBatchBytes / (file.width * 3));
    // Slot 0 holds the row above the batch (zeros above the first row).
    std::vector<std::uint8_t> raw(static_cast<std::size_t>((batchRows + 1) * stride), 0);
    DecodeTarget::Batches batches = target.batches(batchRows);
    for (std::uint64_t y = 0; y < file.height;) {
        const std::uint64_t count = std::min(batchRows, file.height - y);
        if (const Refusal read = data.read(raw.data() + stride, count * stride); read != Refusal::None) return read;
        std::uint8_t* out = batches.at(y, count);
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint8_t* row = raw.data() + (i + 1) * stride;
            if (!unfilterPngRow(row[0], row + 1, row + 1 - stride, length, file.filterStep())) return Refusal::BadData;
            pngRowToRgb(row + 1, out + i * file.width * 3, file.width, pixels);
        }
        batches.written();
        std::memcpy(raw.data(), raw.data() + count * stride, static_cast<std::size_t>(stride));
        y += count;
    }
    return Refusal::None;
}

// Adam7: each pass's rows are converted and spread over the whole picture,
// which is handed over once every pass is in.
Refusal decodeInterlaced(const PngFile& file, const PngPixels& pixels, PngInflate& data, DecodeTarget& target) {
    DecodeTarget::Batches batches = target.batches(file.height);
    std::uint8_t* out = batches.at(0, file.height);
    const std::uint64_t outStride = file.width * 3;
    for (const Pass& pass : kAdam7) {
        const std::uint64_t w = passSide(file.width, pass.x0, pass.dx);
        const std::uint64_t h = passSide(file.height, pass.y0, pass.dy);
        if (w == 0 || h == 0) continue;
        const std::uint64_t length = file.rowBytes(w);
        std::vector<std::uint8_t> prev(static_cast<std::size_t>(length + 1), 0);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(length + 1));
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * 3));
        for (std::uint64_t r = 0; r < h; ++r) {
            if (const Refusal read = data.read(row.data(), length + 1); read != Refusal::None) return read;
            if (!unfilterPngRow(row[0], row.data() + 1, prev.data() + 1, length, file.filterStep())) return Refusal::BadData;
            pngRowToRgb(row.data() + 1, rgb.data(), w, pixels);
            std::uint8_t* dst = out + (pass.y0 + r * pass.dy) * outStride + pass.x0 * 3;
            for (std::uint64_t i = 0; i < w; ++i, dst += 3 * pass.dx) putTableColour(dst, rgb.data() + 3 * i);
            row.swap(prev);
        }
    }
    batches.written();
    return Refusal::None;
}

}  // namespace

Refusal decodePng(std::span<const std::uint8_t> bytes, DecodeTarget& target, Threads threads) {
    (void)threads;
    const ByteReader in(bytes);
    PngFile file;
    if (const Refusal walked = walkChunks(in, file); walked != Refusal::None) return walked;
    if (file.colourType == kIndexed && file.palette == nullptr) return Refusal::NoColourTable;
    // What the image data can describe bounds the picture before anything
    // is allocated: a few bytes cannot promise gigabytes.
    if (file.idatBytes * kMaxInflateRatio < filteredSize(file)) return Refusal::TooLittleData;

    const PngPixels pixels = pixelsOf(file);
    PngInflate data(in, file.firstIdat);
    if (const Refusal begun = target.begin(PictureKind::Png, static_cast<std::int64_t>(file.width),
                                           static_cast<std::int64_t>(file.height), Threads::One);
        begun != Refusal::None)
        return begun;
    return file.interlaced ? decodeInterlaced(file, pixels, data, target) : decodeRows(file, pixels, data, target);
}

}  // namespace qv::detail
