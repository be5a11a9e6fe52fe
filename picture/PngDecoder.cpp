// PNG: every colour type and bit depth, Adam7 interlace, tRNS, the default
// image of an animated PNG. The chunk walk, the checks, the filters, the
// interlace and the colours are here; libdeflate or zlib inflates the image
// data (PngInflate.h).
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "picture/ByteReader.h"
#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picture/LargeMemory.h"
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
constexpr std::uint64_t kBatchBytes = std::uint64_t{256} * 1024;
// No deflate stream expands its input more than this many times (a
// 258-byte match in little more than two bits, at best).
constexpr std::uint64_t kMaxInflateRatio = 1032;
// Filtered data up to this size is inflated whole, at libdeflate's speed;
// beyond it, zlib inflates it a batch at a time in little memory. An
// 8192 x 8192 RGBA picture (256 MiB and a byte a row) stays below.
constexpr std::uint64_t kWholeDataBytes = std::uint64_t{384} << 20;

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
    bool sawData = false;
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

bool crcMatches(const ByteReader& in, const PngChunk& chunk) {
    const auto crc = crc32(crc32(0L, Z_NULL, 0), in.data() + chunk.at + 4, static_cast<uInt>(chunk.length + 4));
    return crc == readBigEndian32(in.data() + chunk.dataAt + chunk.length);
}

// Whether the CRC of every IDAT chunk matches, from the first as far as the
// walk goes. The walk leaves them to this, which can run beside inflating.
bool dataCrcsMatch(const ByteReader& in, const PngFile& file) {
    if (!file.sawData) return true;
    PngChunk chunk;
    for (std::uint64_t at = file.firstIdat; readPngChunk(in, at, chunk) && chunk.type != kIend; at = chunk.next())
        if (chunk.type == kIdat && !crcMatches(in, chunk)) return false;
    return true;
}

// Walks every chunk up to IEND: the header first, the critical chunks' CRCs
// checked (IDAT's are left to dataCrcsMatch), PLTE before the image data,
// tRNS kept, other ancillary chunks passed over unread (compressed text and
// colour profiles are never inflated). An unknown critical chunk is a
// variant not read.
Refusal walkChunks(const ByteReader& in, PngFile& file) {
    if (!in.has(0, 8)) return Refusal::Truncated;
    if (std::memcmp(in.data(), kPngSignature, 8) != 0) return Refusal::BadHeader;
    bool sawHeader = false;
    bool sawPalette = false;
    bool sawData = false;
    bool sawTransparency = false;
    PngChunk chunk;
    for (std::uint64_t at = 8;; at = chunk.next()) {
        if (!readPngChunk(in, at, chunk))
            return in.has(at, 8) && chunk.length > 0x7FFFFFFF ? Refusal::BadHeader : Refusal::Truncated;
        const std::uint8_t* data = in.data() + chunk.dataAt;
        if (pngChunkIsCritical(chunk.type) && chunk.type != kIdat && !crcMatches(in, chunk))
            return Refusal::BadChecksum;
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
                if (chunk.length == 0 || chunk.length % 3 != 0 || chunk.length > std::uint64_t{3} * 256)
                    return Refusal::BadHeader;
                file.palette = data;
                file.paletteEntries = chunk.length / 3;
                break;
            case kIdat:
                if (!sawData) file.firstIdat = chunk.at;
                sawData = true;
                file.sawData = true;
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
            for (int c = 0; c < 3; ++c)
                p.key[c] = static_cast<std::uint16_t>(big16(t + std::ptrdiff_t{2} * c) & depthMask);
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

// Where the filtered rows come from, a pass at a time (the whole picture is
// one pass unless it is interlaced): the inflated data held whole, or
// inflated a batch at a time.
class FilteredRows {
public:
    virtual ~FilteredRows() = default;
    // The next count rows of stride bytes, one after another. Unless
    // passStart, the row before the first (unfiltered by then) lies just
    // before it.
    virtual Refusal take(std::uint64_t stride, std::uint64_t count, bool passStart, std::uint8_t*& rows) = 0;
};

class WholeRows : public FilteredRows {
public:
    explicit WholeRows(std::uint8_t* data) : next_(data) {}
    Refusal take(std::uint64_t stride, std::uint64_t count, bool, std::uint8_t*& rows) override {
        rows = next_;
        next_ += stride * count;
        return Refusal::None;
    }

private:
    std::uint8_t* next_;
};

class StreamedRows : public FilteredRows {
public:
    explicit StreamedRows(PngInflate& data) : data_(data) {}
    Refusal take(std::uint64_t stride, std::uint64_t count, bool passStart, std::uint8_t*& rows) override {
        // Slot 0 keeps the last row of the batch before.
        if (!passStart && taken_ > 0)
            std::memmove(buffer_.data(), buffer_.data() + taken_ * stride, static_cast<std::size_t>(stride));
        if (buffer_.size() < (count + 1) * stride) buffer_.resize(static_cast<std::size_t>((count + 1) * stride));
        taken_ = count;
        rows = buffer_.data() + stride;
        return data_.read(rows, count * stride);
    }

private:
    PngInflate& data_;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t taken_ = 0;
};

// Unfilters rows [first, first + count) of a pass, rows pointing at the
// first; zeros stands above the pass's first row.
Refusal unfilterRows(const PngFile& file, std::uint8_t* rows, std::uint64_t stride, std::uint64_t first,
                     std::uint64_t count, const std::uint8_t* zeros) {
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint8_t* row = rows + i * stride;
        const std::uint8_t* above = first + i == 0 ? zeros : row - stride + 1;
#ifdef QV_HAVE_SSSE3_PATHS
        // Two rows of one filter at once where that is faster.
        if (i + 1 < count && row[stride] == row[0] &&
            unfilterPngRowPairSsse3(row[0], row + 1, above, row + stride + 1, stride - 1, file.filterStep())) {
            ++i;
            continue;
        }
#endif
        if (!unfilterPngRow(row[0], row + 1, above, stride - 1, file.filterStep())) return Refusal::BadData;
    }
    return Refusal::None;
}

std::uint64_t rowsPerBatch(const PngFile& file) { return std::max<std::uint64_t>(1, kBatchBytes / (file.width * 3)); }

// Rows from the top down, a batch at a time: unfilter each against the row
// above, convert it into the target.
Refusal decodeRows(const PngFile& file, const PngPixels& pixels, FilteredRows& source, DecodeTarget& target) {
    const std::uint64_t stride = file.rowBytes(file.width) + 1;
    const std::uint64_t batchRows = rowsPerBatch(file);
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(stride), 0);
    DecodeTarget::Batches batches = target.batches(batchRows);
    for (std::uint64_t y = 0; y < file.height;) {
        const std::uint64_t count = std::min(batchRows, file.height - y);
        std::uint8_t* rows = nullptr;
        if (const Refusal read = source.take(stride, count, y == 0, rows); read != Refusal::None) return read;
        if (const Refusal bad = unfilterRows(file, rows, stride, y, count, zeros.data()); bad != Refusal::None)
            return bad;
        std::uint8_t* out = batches.at(y, count);
        for (std::uint64_t i = 0; i < count; ++i)
            pngRowToRgb(rows + i * stride + 1, out + i * file.width * 3, file.width, pixels);
        batches.written();
        y += count;
    }
    return Refusal::None;
}

// The same from data held whole, on two threads: one unfilters (each row
// waits for the one above), the other converts the rows unfiltered so far.
void decodeRowsSideBySide(const PngFile& file, const PngPixels& pixels, std::uint8_t* data, DecodeTarget& target) {
    const std::uint64_t stride = file.rowBytes(file.width) + 1;
    const std::uint64_t batchRows = rowsPerBatch(file);
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(stride), 0);
    std::atomic<std::uint64_t> unfiltered{0};
    runSideBySide(
        [&] {
            DecodeTarget::Batches batches = target.batches(batchRows);
            for (std::uint64_t y = 0; y < file.height;) {
                const std::uint64_t count = std::min(batchRows, file.height - y);
                for (std::uint64_t have = unfiltered.load(std::memory_order_acquire); have < y + count;
                     have = unfiltered.load(std::memory_order_acquire))
                    unfiltered.wait(have, std::memory_order_acquire);
                std::uint8_t* out = batches.at(y, count);
                for (std::uint64_t i = 0; i < count; ++i)
                    pngRowToRgb(data + (y + i) * stride + 1, out + i * file.width * 3, file.width, pixels);
                batches.written();
                y += count;
            }
        },
        [&] {
            // The filter types were checked before: nothing here refuses.
            for (std::uint64_t y = 0; y < file.height;) {
                const std::uint64_t count = std::min(batchRows, file.height - y);
                (void)unfilterRows(file, data + y * stride, stride, y, count, zeros.data());
                y += count;
                unfiltered.store(y, std::memory_order_release);
                unfiltered.notify_one();
            }
        });
}

// Adam7: each pass's rows are converted and spread over the whole picture,
// which is handed over once every pass is in.
Refusal decodeInterlaced(const PngFile& file, const PngPixels& pixels, FilteredRows& source, DecodeTarget& target) {
    DecodeTarget::Batches batches = target.batches(file.height);
    std::uint8_t* out = batches.at(0, file.height);
    const std::uint64_t outStride = file.width * 3;
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(file.rowBytes(file.width) + 1), 0);
    for (const Pass& pass : kAdam7) {
        const std::uint64_t w = passSide(file.width, pass.x0, pass.dx);
        const std::uint64_t h = passSide(file.height, pass.y0, pass.dy);
        if (w == 0 || h == 0) continue;
        const std::uint64_t stride = file.rowBytes(w) + 1;
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * 3));
        for (std::uint64_t r = 0; r < h; ++r) {
            std::uint8_t* row = nullptr;
            if (const Refusal read = source.take(stride, 1, r == 0, row); read != Refusal::None) return read;
            if (const Refusal bad = unfilterRows(file, row, stride, r, 1, zeros.data()); bad != Refusal::None)
                return bad;
            pngRowToRgb(row + 1, rgb.data(), w, pixels);
            std::uint8_t* dst = out + (pass.y0 + r * pass.dy) * outStride + std::size_t{3} * pass.x0;
            for (std::uint64_t i = 0; i < w; ++i, dst += std::size_t{3} * pass.dx)
                putTableColour(dst, rgb.data() + 3 * i);
        }
    }
    batches.written();
    return Refusal::None;
}

// True when every row of every pass names a filter PNG defines.
bool filterTypesKnown(const PngFile& file, const std::uint8_t* data) {
    const auto known = [&](std::uint64_t w, std::uint64_t h) {
        const std::uint64_t stride = file.rowBytes(w) + 1;
        for (std::uint64_t r = 0; r < h; ++r, data += stride)
            if (*data > kFilterPaeth) return false;
        return true;
    };
    if (!file.interlaced) return known(file.width, file.height);
    for (const Pass& pass : kAdam7) {
        const std::uint64_t w = passSide(file.width, pass.x0, pass.dx);
        const std::uint64_t h = passSide(file.height, pass.y0, pass.dy);
        if (w != 0 && h != 0 && !known(w, h)) return false;
    }
    return true;
}

}  // namespace

Refusal decodePng(std::span<const std::uint8_t> bytes, DecodeTarget& target, Threads threads, PngInflation inflation) {
    const ByteReader in(bytes);
    PngFile file;
    // A refusal names the first fault in the file: an IDAT chunk's broken
    // CRC before anything the walk found after it.
    const auto refused = [&](Refusal why) { return dataCrcsMatch(in, file) ? why : Refusal::BadChecksum; };
    if (const Refusal walked = walkChunks(in, file); walked != Refusal::None) return refused(walked);
    if (file.colourType == kIndexed && file.palette == nullptr) return refused(Refusal::NoColourTable);
    // What the image data can describe bounds the picture before anything
    // is allocated: a few bytes cannot promise gigabytes.
    const std::uint64_t filtered = filteredSize(file);
    if (file.idatBytes * kMaxInflateRatio < filtered) return refused(Refusal::TooLittleData);
    const PngPixels pixels = pixelsOf(file);
    const auto width = static_cast<std::int64_t>(file.width);
    const auto height = static_cast<std::int64_t>(file.height);
    const bool twoThreads = threadsToUse(threads, file.width * file.height) == 2;

    // Inflated whole where that fits in the working memory allowed, and
    // checked before the target begins; the CRCs of the data are checked
    // meanwhile where there are two threads.
    if (filtered <= kWholeDataBytes && inflation == PngInflation::AsFits) {
        PixelBytes whole;
        bool inflated = false;
        bool crcsMatch = true;
        const auto inflate = [&] {
            assignFresh(whole, static_cast<std::size_t>(filtered));
            inflated = inflatePngWhole(in, file.firstIdat, file.idatBytes, whole.data(), filtered);
        };
        const auto check = [&] { crcsMatch = dataCrcsMatch(in, file); };
        if (twoThreads) {
            runSideBySide(inflate, check);
        } else {
            check();
            if (crcsMatch) inflate();
        }
        if (!crcsMatch) return Refusal::BadChecksum;
        if (inflated) {
            if (!filterTypesKnown(file, whole.data())) return Refusal::BadData;
            if (const Refusal begun = target.begin(PictureKind::Png, width, height, Threads::One);
                begun != Refusal::None)
                return begun;
            if (!file.interlaced && twoThreads) {
                decodeRowsSideBySide(file, pixels, whole.data(), target);
                return Refusal::None;
            }
            WholeRows rows(whole.data());
            return file.interlaced ? decodeInterlaced(file, pixels, rows, target)
                                   : decodeRows(file, pixels, rows, target);
        }
        // Broken, short or longer data: streamed below, which tells why.
    } else if (!dataCrcsMatch(in, file)) {
        return Refusal::BadChecksum;
    }
    PngInflate data(in, file.firstIdat);
    StreamedRows rows(data);
    if (const Refusal begun = target.begin(PictureKind::Png, width, height, Threads::One); begun != Refusal::None)
        return begun;
    return file.interlaced ? decodeInterlaced(file, pixels, rows, target) : decodeRows(file, pixels, rows, target);
}

}  // namespace qv::detail
