/*
 * Builds BMP files byte by byte from a layout and a pixel callback, and makes the run-length data
 * that such a layout can carry as pixelData. writeBmp makes the pixel rows first, with putDibRow
 * unless the layout supplies the bytes, because the header's sizes and offsets depend on them. It
 * then writes the file header, the info header, any masks, the colour table and the pixels in file
 * order.
 */
#include "picturewriters/DibWriter.h"

#include <algorithm>

#include "picturewriters/LittleEndian.h"

namespace qv::writers {

void putDibRow(Bytes& out, int width, unsigned bits, const std::function<std::uint32_t(int)>& value, bool wholeWords) {
    // Padding is counted from this row's start, so out may already hold earlier rows.
    const std::size_t start = out.size();
    if (bits == 32 && wholeWords) {
        for (int x = 0; x < width; ++x) put32(out, value(x));
    } else if (bits >= 24) {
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
        // Pixels are packed high bits first: at 4 bits, indices 3, 7, 5 give 0x37 and then 0x50,
        // and two zero bytes pad the row to four.
        std::uint32_t acc = 0;
        unsigned used = 0;
        for (int x = 0; x < width; ++x) {
            // Masking to bits keeps a stray high bit of value from spilling into the neighbouring
            // pixel.
            acc = (acc << bits) | (value(x) & ((1u << bits) - 1));
            used += bits;
            if (used == 8) {
                out.push_back(static_cast<std::uint8_t>(acc));
                acc = 0;
                used = 0;
            }
        }
        // A part-filled last byte is shifted so its pixels sit in the high bits, with zeros after
        // them.
        if (used) out.push_back(static_cast<std::uint8_t>(acc << (8 - used)));
    }
    while ((out.size() - start) % 4) out.push_back(0);
}

Bytes writeBmp(const BmpLayout& s, const std::function<std::uint32_t(int, int)>& value) {
    Bytes pixels;
    // A negative height means top row first, so its magnitude is the row count.
    const int h = s.height < 0 ? -s.height : s.height;
    if (s.pixelData) {
        pixels = *s.pixelData;
    } else {
        for (int fileRow = 0; fileRow < h; ++fileRow) {
            // With a positive height the first row written is the picture's bottom row.
            const int y = s.height > 0 ? h - 1 - fileRow : fileRow;
            // Having masks makes 32-bit rows take value as the whole word.
            putDibRow(
                pixels, s.width, s.bits, [&](int x) { return value(x, y); }, s.masks.has_value());
        }
    }
    // Cuts the last row's padding: at 24 bits and width 5, rowBytes is 15 and stride 16, so one
    // byte goes.
    if (s.dropLastPadding) {
        const std::size_t rowBytes = (static_cast<std::size_t>(s.width) * s.bits + 7) / 8;
        const std::size_t stride = (static_cast<std::size_t>(s.width) * s.bits + 31) / 32 * 4;
        pixels.resize(pixels.size() - (stride - rowBytes));
    }
    const std::uint32_t headerEnd = 14 + s.infoSize;
    Bytes masksAfter;  // masks that follow a header too short for them
    // A header under 52 bytes has no room for masks, so they follow it: four with compression 6,
    // otherwise three.
    if (s.masks && s.infoSize < 52)
        for (int i = 0; i < (s.compression == 6 ? 4 : 3); ++i) put32(masksAfter, (*s.masks)[i]);
    // Unless given, the pixels start after the header, any trailing masks and four bytes a table
    // entry: infoSize 40, no masks and 256 colours give 14 + 40 + 1024 = 1078.
    const std::uint32_t offBits = s.offBits.value_or(headerEnd + static_cast<std::uint32_t>(masksAfter.size()) +
                                                     4 * static_cast<std::uint32_t>(s.table.size()));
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
    // 2835 pixels a metre, about 72 dots an inch, both ways.
    put32(b, 2835);
    put32(b, 2835);
    put32(b, s.coloursUsed);
    put32(b, 0);
    // Red, green and blue masks go inside the header, and alpha too once it reaches 56 bytes.
    if (s.masks && s.infoSize >= 52)
        for (int i = 0; i < (s.infoSize >= 56 ? 4 : 3); ++i) put32(b, (*s.masks)[i]);
    // Header sizes beyond the fields written are filled with zeros up to headerEnd.
    b.resize(std::max<std::size_t>(b.size(), headerEnd), 0);
    b.insert(b.end(), masksAfter.begin(), masksAfter.end());
    for (const Rgb& c : s.table) {
        b.push_back(c[2]);
        b.push_back(c[1]);
        b.push_back(c[0]);
        b.push_back(0);
    }
    // An offBits given beyond the header and table leaves a gap of 0xEE bytes before the pixels.
    b.resize(std::max<std::size_t>(b.size(), offBits), 0xEE);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

Bytes encodeRunLength(int width, int height, unsigned bits, const std::function<std::uint32_t(int, int)>& value) {
    Bytes out;
    // Rows are coded bottom first, each ended by 0 0, and the picture by 0 1.
    for (int y = height - 1; y >= 0; --y) {
        int x = 0;
        while (x < width) {
            int same = 1;
            while (x + same < width && same < 255 && value(x + same, y) == value(x, y)) ++same;
            // Two or more alike, or fewer than three pixels left, make a run, since a copy needs
            // three pixels; a lone pixel at the row's end is a run of one.
            if (same >= 2 || width - x < 3) {
                // A run of one index (at 4 bits, both halves of the byte alike).
                const std::uint32_t v = value(x, y);
                out.push_back(static_cast<std::uint8_t>(same));
                out.push_back(static_cast<std::uint8_t>(bits == 8 ? v : (v << 4) | v));
                x += same;
                continue;
            }
            // A copy of the pixels up to the next pair of equal ones.
            int n = 1;
            while (x + n < width && n < 255 && !(x + n + 1 < width && value(x + n, y) == value(x + n + 1, y))) ++n;
            // Counts 0, 1 and 2 after a zero byte are escape codes, so a copy is at least three
            // pixels. For A B B, n stops at 1 because B B is a pair, and the copy takes all three.
            if (n < 3) n = 3;
            out.push_back(0);
            out.push_back(static_cast<std::uint8_t>(n));
            Bytes copy;
            for (int i = 0; i < n; ++i) {
                const std::uint32_t v = value(x + i, y);
                if (bits == 8) {
                    copy.push_back(static_cast<std::uint8_t>(v));
                } else if (i % 2 == 0) {
                    // At 4 bits even pixels take a byte's high half and odd pixels the low half.
                    copy.push_back(static_cast<std::uint8_t>(v << 4));
                } else {
                    copy.back() = static_cast<std::uint8_t>(copy.back() | v);
                }
            }
            // The copied bytes are padded to an even count, keeping the codes on 16-bit
            // boundaries.
            if (copy.size() % 2) copy.push_back(0);
            out.insert(out.end(), copy.begin(), copy.end());
            x += n;
        }
        out.push_back(0);
        out.push_back(0);
    }
    out.push_back(0);
    out.push_back(1);
    return out;
}

}  // namespace qv::writers
