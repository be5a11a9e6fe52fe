// PCX: run-length coded scan lines, 8 bits per pixel with a 256-colour table
// after the data (or three colour planes), or 1 bit per pixel in one plane.
#include <algorithm>
#include <vector>

#include "picture/ByteReader.h"
#include "picture/Decoders.h"
#include "picture/DibRow.h"

namespace qv::detail {
namespace {

constexpr std::uint64_t kHeaderSize = 128;
constexpr std::uint8_t kPaletteMarker = 0x0C;
constexpr std::uint64_t kPaletteSize = 768;

// Expands the run-length data from `at` into lines of `line.size()` bytes. A
// run may carry over into the next line. False when the bytes end first.
class RunLengthReader {
public:
    RunLengthReader(const ByteReader& in, std::uint64_t at) : in_(in), at_(at) {}

    bool readLine(std::uint8_t* line, std::uint64_t length) {
        std::uint64_t x = 0;
        while (x < length) {
            if (repeat_ == 0) {
                if (!in_.has(at_, 1)) return false;
                const std::uint8_t byte = in_.u8(at_++);
                if (byte > 0xC0) {
                    if (!in_.has(at_, 1)) return false;
                    repeat_ = byte - 0xC0u;
                    value_ = in_.u8(at_++);
                } else {
                    line[x++] = byte;  // 0xC0 itself stands for itself
                    continue;
                }
            }
            const std::uint64_t n = std::min<std::uint64_t>(repeat_, length - x);
            std::fill(line + x, line + x + n, value_);
            x += n;
            repeat_ -= static_cast<unsigned>(n);
        }
        return true;
    }

    std::uint64_t position() const { return at_; }

private:
    const ByteReader& in_;
    std::uint64_t at_;
    unsigned repeat_ = 0;
    std::uint8_t value_ = 0;
};

}  // namespace

Refusal decodePcx(std::span<const std::uint8_t> bytes, Picture& picture) {
    const ByteReader in(bytes);
    // Sniffing checked the manufacturer, version, encoding and depth bytes.
    if (in.size() <= kHeaderSize) return Refusal::Truncated;
    const std::int64_t xMin = in.u16(4), yMin = in.u16(6), xMax = in.u16(8), yMax = in.u16(10);
    if (xMax < xMin || yMax < yMin) return Refusal::BadHeader;
    const std::int64_t width = xMax - xMin + 1;
    const std::int64_t height = yMax - yMin + 1;
    const unsigned bits = in.u8(3);
    const unsigned planes = in.u8(65);
    const std::uint64_t bytesPerLine = in.u16(66);

    PictureKind kind;
    if (bits == 1 && planes == 1)
        kind = PictureKind::Pcx1;
    else if (bits == 8 && (planes == 1 || planes == 3))  // a colour table, or red, green and blue planes
        kind = PictureKind::Pcx8;
    else
        return Refusal::Unsupported;
    // Each plane's line must hold the picture's width.
    if (bytesPerLine < dibRowBytes(static_cast<std::uint64_t>(width), bits)) return Refusal::BadHeader;
    if (const Refusal size = checkPictureSize(width, height); size != Refusal::None) return size;

    // Two bytes of data expand to at most 63: data too short to fill every
    // line is refused before anything large is allocated.
    const std::uint64_t lineLength = bytesPerLine * planes;
    const std::uint64_t total = lineLength * static_cast<std::uint64_t>(height);
    if ((in.size() - kHeaderSize) * 63 < total * 2) return Refusal::TooLittleData;

    if (const Refusal made = allocatePicture(picture, kind, width, height); made != Refusal::None) return made;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(lineLength));
    RunLengthReader reader(in, kHeaderSize);
    const std::uint64_t w = static_cast<std::uint64_t>(width);
    std::uint8_t* out = picture.rgb.data();

    if (kind == PictureKind::Pcx1) {
        for (std::int64_t y = 0; y < height; ++y) {
            if (!reader.readLine(line.data(), lineLength)) return Refusal::Truncated;
            for (std::uint64_t x = 0; x < w; ++x, out += 3) {
                const std::uint8_t value = ((line[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFF : 0x00;
                out[0] = out[1] = out[2] = value;
            }
        }
        return Refusal::None;
    }

    if (planes == 3) {
        for (std::int64_t y = 0; y < height; ++y) {
            if (!reader.readLine(line.data(), lineLength)) return Refusal::Truncated;
            const std::uint8_t* red = line.data();
            const std::uint8_t* green = red + bytesPerLine;
            const std::uint8_t* blue = green + bytesPerLine;
            for (std::uint64_t x = 0; x < w; ++x, out += 3) {
                out[0] = red[x];
                out[1] = green[x];
                out[2] = blue[x];
            }
        }
        return Refusal::None;
    }

    // One plane of indices, whose colour table is known only after the data:
    // the indices wait in the first third of the picture's own pixels.
    const std::uint64_t pixels = w * static_cast<std::uint64_t>(height);
    for (std::int64_t y = 0; y < height; ++y) {
        if (!reader.readLine(line.data(), lineLength)) return Refusal::Truncated;
        std::copy_n(line.data(), w, out + static_cast<std::uint64_t>(y) * w);
    }
    const std::uint64_t marker = reader.position();
    // Without its table the colours are unknown: refused rather than guessed.
    if (in.u8(marker) != kPaletteMarker) return Refusal::NoColourTable;
    if (!in.has(marker + 1, kPaletteSize)) return Refusal::Truncated;
    const std::uint8_t* table = in.data() + marker + 1;
    // Last pixel first: pixel i's colour goes to 3i and on, never over an
    // index not yet read (those lie below i).
    for (std::uint64_t i = pixels; i-- > 0;) putColour(out + 3 * i, table + std::size_t{3} * out[i]);
    return Refusal::None;
}

}  // namespace qv::detail
