// Icons and cursors: a directory of entries, each an image stored as a
// device-independent bitmap (header, colour table, colour rows, AND mask)
// or as a PNG stream.
#include <cstring>

#include "picture/ByteReader.h"
#include "picture/DecodeTarget.h"
#include "picture/Decoders.h"
#include "picture/DibRow.h"
#include "picture/PngChunks.h"

namespace qv::detail {
namespace {

constexpr std::uint64_t kDirectorySize = 6;
constexpr std::uint64_t kEntrySize = 16;

// The entry used: the first 32 pixels wide with at least 16 colours, else the last.
std::uint64_t chooseEntry(const ByteReader& in, std::uint64_t count) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = kDirectorySize + kEntrySize * i;
        if (in.u8(entry) == 32 && in.u8(entry + 2) >= 16) return i;
    }
    return count - 1;
}

Refusal decodeIconImage(std::span<const std::uint8_t> image, PictureKind kind, Picture& picture) {
    const ByteReader in(image);
    // An entry stored as a PNG stream decodes as a PNG file. Its transparent
    // pixels are white by the transparency rule, so its mask marks none.
    if (in.has(0, 8) && std::memcmp(in.data(), kPngSignature, 8) == 0) {
        DecodeTarget target(picture);
        if (const Refusal png = decodePng(image, target, Threads::One); png != Refusal::None) return png;
        picture.kind = kind;
        picture.mask.assign(picture.rgb.size() / 3, 0);
        return Refusal::None;
    }
    if (!in.has(0, 40)) return Refusal::Truncated;
    const std::uint64_t headerSize = in.u32(0);
    const std::int32_t rawWidth = in.i32(4);
    const std::int32_t rawHeight = in.i32(8);  // colour rows and mask rows together
    const unsigned bits = in.u16(14);
    const std::uint32_t compression = in.u32(16);
    const std::uint64_t coloursUsed = in.u32(32);
    // Older, shorter headers and compressed images are not read.
    if (headerSize < 40 || compression != 0) return Refusal::Unsupported;
    // Icon images are stored bottom-up; anything else is not this layout.
    if (rawWidth < 0 || rawHeight < 0) return Refusal::BadHeader;
    const std::int64_t width = rawWidth;
    const std::int64_t height = rawHeight / 2;
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;

    std::uint64_t entries = coloursUsed;
    switch (bits) {
        case 1:
        case 4:
        case 8:
            if (entries == 0) entries = std::uint64_t{1} << bits;
            break;
        case 24:
        case 32: break;
        default: return Refusal::Unsupported;
    }
    const std::uint64_t tableStart = headerSize;
    const std::uint64_t colourStart = tableStart + 4 * entries;
    const std::uint64_t uwidth = static_cast<std::uint64_t>(width);
    const std::uint64_t uheight = static_cast<std::uint64_t>(height);
    const std::uint64_t colourStride = dibStride(uwidth, bits);
    const std::uint64_t maskStart = colourStart + colourStride * uheight;
    const std::uint64_t maskStride = dibStride(uwidth, 1);
    // Table and colour rows must be there; the last row needs its pixels,
    // not its padding. A mask that is not all inside the entry's bytes
    // (written past the size the directory gives, or missing) is not read:
    // every pixel is opaque then.
    if (!in.has(colourStart, colourStride * (uheight - 1) + dibRowBytes(uwidth, bits))) return Refusal::Truncated;
    const bool haveMask = in.has(maskStart, maskStride * (uheight - 1) + dibRowBytes(uwidth, 1));

    const ColourTable palette = readBgrxColourTable(in.data() + tableStart, entries);

    if (const Refusal made = allocatePicture(picture, kind, width, height); made != Refusal::None) return made;
    picture.mask.resize(static_cast<std::size_t>(uwidth * uheight));
    for (std::uint64_t fileRow = 0; fileRow < uheight; ++fileRow) {
        const std::uint64_t y = uheight - 1 - fileRow;
        dibRowToRgb(in.data() + colourStart + fileRow * colourStride, picture.rgb.data() + y * uwidth * 3, uwidth, bits,
                    palette);
        // Mask bit 1: the destination shows through. Alpha in 32-bit images is not used.
        std::uint8_t* maskOut = picture.mask.data() + y * uwidth;
        if (!haveMask) continue;  // the mask stays all opaque (zero)
        const std::uint8_t* maskRow = in.data() + maskStart + fileRow * maskStride;
        for (std::uint64_t x = 0; x < uwidth; ++x) maskOut[x] = (maskRow[x >> 3] >> (7 - (x & 7))) & 1;
    }
    return Refusal::None;
}

}  // namespace

Refusal decodeIcon(std::span<const std::uint8_t> bytes, PictureKind kind, Picture& picture) {
    const ByteReader in(bytes);
    // Sniffing saw the six directory bytes and a count above 0. Fields of a
    // directory cut short read as 0, and an image that is not all there is
    // an empty slice: both end as truncated.
    const std::uint64_t count = in.u16(4);
    const std::uint64_t entry = kDirectorySize + kEntrySize * chooseEntry(in, count);
    const std::uint64_t size = in.u32(entry + 8);
    const std::uint64_t offset = in.u32(entry + 12);
    return decodeIconImage(in.slice(offset, size), kind, picture);
}

}  // namespace qv::detail
