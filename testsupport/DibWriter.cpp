/*
 * Builds BMP files for tests. writeBmp produces the rows through putDibRow, then writes the file
 * header, the info header fields, the colour table and the pixels. Options allow odd files, such
 * as a missing last padding or a pixel offset past the table. Pixel values come from a callback
 * asked once per pixel.
 */
#include "testsupport/DibWriter.h"

#include <algorithm>

#include "testsupport/LittleEndian.h"

namespace qv::writers {

// Appends one row. 24- and 32-bit values go as three bytes, low byte first; 16-bit values as
// little-endian words; 1- to 8-bit indices are packed from the high bits of each byte. The row is
// then padded to a multiple of 4 bytes. Any other bit count writes only padding.
void putDibRow(Bytes& out, int width, unsigned bits, const std::function<std::uint32_t(int)>& value) {
    const std::size_t start = out.size();
    if (bits >= 24) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = value(x);
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v >> 16));
            if (bits == 32) out.push_back(0x5A);  // the byte no reader uses
        }
    } else if (bits == 16) {
        for (int x = 0; x < width; ++x) put16(out, value(x));
    } else if (bits == 1 || bits == 2 || bits == 4 || bits == 8) {
        std::uint32_t acc = 0;
        unsigned used = 0;
        for (int x = 0; x < width; ++x) {
            acc = (acc << bits) | (value(x) & ((1u << bits) - 1));
            used += bits;
            if (used == 8) {
                out.push_back(static_cast<std::uint8_t>(acc));
                acc = 0;
                used = 0;
            }
        }
        // A part-filled last byte is shifted into the high bits: width 3 at 2 bits leaves 6 used
        // bits, shifted left by 2.
        if (used) out.push_back(static_cast<std::uint8_t>(acc << (8 - used)));
    }
    while ((out.size() - start) % 4) out.push_back(0);
}

Bytes writeBmp(const BmpLayout& s, const std::function<std::uint32_t(int, int)>& value) {
    Bytes pixels;
    const int h = s.height < 0 ? -s.height : s.height;
    for (int fileRow = 0; fileRow < h; ++fileRow) {
        // A positive height stores rows bottom-up, so the first file row holds the picture's last
        // line; a negative height keeps top-down order.
        const int y = s.height > 0 ? h - 1 - fileRow : fileRow;
        putDibRow(pixels, s.width, s.bits, [&](int x) { return value(x, y); });
    }
    if (s.dropLastPadding) {
        // For example, width 3 at 8 bits gives rowBytes 3 and stride 4, so one byte is cut from
        // the final row.
        const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * s.bits + 7) / 8;
        const std::size_t stride = (static_cast<std::size_t>(s.width) * s.bits + 31) / 32 * 4;
        pixels.resize(pixels.size() - (stride - rowBytes));
    }
    const std::uint32_t headerEnd = 14 + s.infoSize;
    // By default the pixels start right after the headers and 4 bytes per table entry.
    const std::uint32_t offBits = s.offBits.value_or(headerEnd + 4 * static_cast<std::uint32_t>(s.table.size()));
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    put32(b, offBits + static_cast<std::uint32_t>(pixels.size()));
    put32(b, 0);
    put32(b, offBits);
    put32(b, s.infoSize);
    put32(b, static_cast<std::uint32_t>(s.width));
    put32(b, static_cast<std::uint32_t>(s.height));
    put16(b, 1);
    put16(b, s.bits);
    put32(b, s.compression);
    put32(b, static_cast<std::uint32_t>(pixels.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, s.coloursUsed);
    put32(b, 0);
    // When infoSize is larger than the 40 info bytes written, the rest of the header is filled
    // with zeros.
    b.resize(std::max<std::size_t>(b.size(), headerEnd), 0);
    for (const Rgb& c : s.table) {
        b.push_back(c[2]);
        b.push_back(c[1]);
        b.push_back(c[0]);
        b.push_back(0);
    }
    // An explicit offBits past the table leaves a gap, which is filled with 0xEE.
    b.resize(std::max<std::size_t>(b.size(), offBits), 0xEE);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

}  // namespace qv::writers
