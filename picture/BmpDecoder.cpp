// BMP: 1-, 2-, 4- and 8-bit with a colour table (8 and 4 bits also run-length
// coded), 16- and 32-bit with bit-field masks (16-bit without them is 5-5-5),
// 24- and 32-bit direct (the fourth byte of a 32-bit pixel without masks is
// not read).
#include <algorithm>
#include <cstring>

#include "picture/ByteReader.h"
#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picture/DibBitFields.h"
#include "picture/DibRow.h"
#include "picture/DibRunLength.h"
#include "picture/LargeMemory.h"

namespace qv::detail {
namespace {

// Rows go out in batches of about this many bytes: few calls to a sink, and
// a batch buffer that stays in the cache.
constexpr std::uint64_t kBatchBytes = std::uint64_t{256} * 1024;

// Compression field values.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRunLength8 = 1;
constexpr std::uint32_t kRunLength4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// A run-length picture's size is bounded by its data before it is
// allocated. A byte pair reaches at most 255 pixels, so data coded in runs
// alone gives at most 127.5 pixels a byte; moves and end codes can reach
// more (a move skips up to 255 x 255 pixels in four bytes, an end code the
// whole rest), but files written by real encoders stay near the runs'
// figure. Twice it leaves room for their moves and row ends; below the floor
// (a 1024 x 1024 picture, 3 MiB) no file is refused, so a small picture that
// is mostly blank still opens, while a 100-byte file cannot ask for more
// than the floor.
constexpr std::uint64_t kRunLengthPixelsPerByte = 256;
constexpr std::uint64_t kRunLengthPixelsFloor = std::uint64_t{1} << 20;

enum class Layout { Indexed, Direct, Bgra, Fields, RunLength };

// The rows of a run-length picture, written straight to the target where it
// takes rows in any order, else into a whole picture handed over afterwards
// from the top down.
class RunLengthRows {
public:
    RunLengthRows(DecodeTarget& target, std::uint64_t width, std::uint64_t height)
        : target_(target), batches_(target.batches(1)), width_(width), height_(height) {
        if (!target.anyOrder()) assignFresh(whole_, static_cast<std::size_t>(width * height * 3));
    }
    std::uint8_t* row(std::uint64_t fileRow) {
        const std::uint64_t y = height_ - 1 - fileRow;
        std::uint8_t* out = whole_.empty() ? batches_.at(y, 1) : whole_.data() + y * width_ * 3;
        std::memset(out, 0xFF, static_cast<std::size_t>(width_ * 3));
        return out;
    }
    void done() {
        if (whole_.empty()) batches_.written();
    }
    // Hands a whole picture over, when one was made.
    void finish() {
        if (whole_.empty()) return;
        const std::uint64_t batchRows = std::max<std::uint64_t>(1, kBatchBytes / (width_ * 3));
        DecodeTarget::Batches batches = target_.batches(batchRows);
        for (std::uint64_t y = 0; y < height_; y += batchRows) {
            const std::uint64_t count = std::min(batchRows, height_ - y);
            std::memcpy(batches.at(y, count), whole_.data() + y * width_ * 3,
                        static_cast<std::size_t>(count * width_ * 3));
            batches.written();
        }
    }

private:
    DecodeTarget& target_;
    DecodeTarget::Batches batches_;
    PixelBytes whole_;
    std::uint64_t width_;
    std::uint64_t height_;
};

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

    Layout layout = Layout::Direct;
    switch (compression) {
        case kRgb:
            if (bits == 1 || bits == 2 || bits == 4 || bits == 8) {
                layout = Layout::Indexed;
            } else if (bits == 16) {
                layout = Layout::Fields;
            } else if (bits != 24 && bits != 32) {
                return Refusal::Unsupported;
            }
            break;
        case kRunLength8:
        case kRunLength4:
            if (bits != (compression == kRunLength8 ? 8u : 4u)) return Refusal::BadHeader;
            layout = Layout::RunLength;
            break;
        case kBitFields:
        case kAlphaBitFields:
            // (An older header's compression 3 at 1 bit is Huffman coding, not read.)
            if (bits != 16 && bits != 32) return Refusal::Unsupported;
            layout = Layout::Fields;
            break;
        default: return Refusal::Unsupported;  // embedded JPEG or PNG, Huffman, 24-bit runs
    }

    // The masks lie inside a header long enough to hold them, else right
    // after the 40-byte one; the colour table follows both. A header shorter
    // than the 40 bytes read above counts as 40.
    const std::uint64_t headerEnd = infoSize >= 40 ? 14 + infoSize : 54;
    const bool masked = compression == kBitFields || compression == kAlphaBitFields;
    const std::uint64_t maskCount = compression == kAlphaBitFields ? 4 : 3;
    const bool masksInHeader = headerEnd >= 54 + 4 * maskCount;
    const std::uint64_t tableStart = masked && !masksInHeader ? headerEnd + 4 * maskCount : headerEnd;
    const bool indexed = layout == Layout::Indexed || layout == Layout::RunLength;
    const std::uint64_t entries = !indexed ? 0 : coloursUsed != 0 ? coloursUsed : std::uint64_t{1} << bits;
    // The masks and the table may not run into the pixel rows.
    const std::uint64_t consumed = tableStart + 4 * entries;
    if (consumed > offBits) return Refusal::BadHeader;
    if (!in.has(0, consumed)) return Refusal::Truncated;

    BitFields masks = kFiveFiveFive;
    if (masked) {
        masks = {in.u32(54), in.u32(58), in.u32(62), 0};
        // Alpha: the fourth mask of alpha bit fields, or a header that holds one.
        if (compression == kAlphaBitFields || headerEnd >= 54 + 16) masks.alpha = in.u32(66);
        for (const std::uint32_t mask : {masks.red, masks.green, masks.blue, masks.alpha}) {
            if (!isContiguousMask(mask)) return Refusal::BadHeader;
            if (bits == 16 && (mask >> 16) != 0) return Refusal::BadHeader;
        }
        // The usual 32-bit layouts keep the fast rows.
        if (bits == 32 && masks.red == 0xFF0000 && masks.green == 0xFF00 && masks.blue == 0xFF) {
            if (masks.alpha == 0) layout = Layout::Direct;
            if (masks.alpha == 0xFF000000) layout = Layout::Bgra;
        }
    }

    // Negated in 64 bits, where even the most negative 32-bit value has a
    // positive counterpart (and is then too large).
    const std::int64_t width = rawWidth < 0 ? -std::int64_t{rawWidth} : std::int64_t{rawWidth};
    const std::int64_t height = rawHeight < 0 ? -std::int64_t{rawHeight} : std::int64_t{rawHeight};
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;
    const auto uwidth = static_cast<std::uint64_t>(width);
    const auto rows = static_cast<std::uint64_t>(height);

    ColourTable palette;
    if (entries != 0) palette = readBgrxColourTable(in.data() + tableStart, entries < 256 ? entries : 256);

    if (layout == Layout::RunLength) {
        // Run-length rows run bottom-up only.
        if (rawHeight < 0) return Refusal::BadHeader;
        if (!in.has(offBits, 0)) return Refusal::Truncated;
        const std::uint64_t dataSize = in.size() - offBits;
        if (uwidth * rows > std::max(kRunLengthPixelsFloor, kRunLengthPixelsPerByte * dataSize))
            return Refusal::TooLittleData;
        const std::uint8_t* data = in.data() + offBits;
        // The codes are checked before the target begins, so a bad file
        // gives no rows at all; the pass is cheap beside the writing.
        CheckedRows checked;
        if (const Refusal codes = decodeDibRunLength(data, dataSize, bits, uwidth, rows, palette, checked);
            codes != Refusal::None)
            return codes;
        // One thread: each code depends on where the one before it ended.
        if (const Refusal begun = target.begin(PictureKind::Bmp, width, height, Threads::One); begun != Refusal::None)
            return begun;
        RunLengthRows out(target, uwidth, rows);
        decodeDibRunLength(data, dataSize, bits, uwidth, rows, palette, out);
        out.finish();
        return Refusal::None;
    }

    // Every row must be there before anything is allocated; the last row
    // needs its pixels, not its padding. The colour table lies before
    // offBits, so it is there too.
    const std::uint64_t stride = dibStride(uwidth, bits);
    const std::uint64_t lastRow = dibRowBytes(uwidth, bits);
    if (!in.has(offBits, stride * (rows - 1) + lastRow)) return Refusal::Truncated;

    BitFieldRows fields(masks, bits / 8);
    // Worth its making from a few thousand pixels on.
    if (layout == Layout::Fields && bits == 16 && uwidth * rows >= 4096) fields.tabulateSixteenBits();
    const auto convertRow = [&](const std::uint8_t* src, std::uint8_t* dst) {
        switch (layout) {
            case Layout::Bgra: bgraRowToRgb(src, dst, uwidth); return;
            case Layout::Fields: fields.convert(src, dst, uwidth); return;
            default: dibRowToRgb(src, dst, uwidth, bits, palette); return;
        }
    };

    if (const Refusal begun = target.begin(PictureKind::Bmp, width, height, threads); begun != Refusal::None)
        return begun;
    // Straight from the file's rows into the picture's, a batch of rows at a
    // time, in the order the file holds them where the target allows (the
    // disk reads ahead of a reader that goes forward), else from the top
    // down. Every row stands alone, so the two halves of a large picture are
    // converted at once.
    const bool bottomUp = rawHeight > 0;
    const bool upwards = bottomUp && target.anyOrder();
    const std::uint64_t outStride = uwidth * 3;
    const std::uint64_t batchRows = std::max<std::uint64_t>(1, kBatchBytes / outStride);
    const auto convert = [&](std::uint64_t firstRow, std::uint64_t endRow) {
        DecodeTarget::Batches batches = target.batches(batchRows);
        for (std::uint64_t done = 0; done < endRow - firstRow;) {
            const std::uint64_t count = std::min(batchRows, endRow - firstRow - done);
            const std::uint64_t y = upwards ? endRow - done - count : firstRow + done;
            std::uint8_t* out = batches.at(y, count);
            for (std::uint64_t step = 0; step < count; ++step) {
                const std::uint64_t i = upwards ? count - 1 - step : step;
                const std::uint64_t fileRow = bottomUp ? rows - 1 - (y + i) : y + i;
                convertRow(in.data() + offBits + fileRow * stride, out + i * outStride);
            }
            batches.written();
            done += count;
        }
    };
    if (target.split()) {
        runSideBySide([&] { convert(0, rows / 2); }, [&] { convert(rows / 2, rows); });
    } else {
        convert(0, rows);
    }
    return Refusal::None;
}

}  // namespace qv::detail
