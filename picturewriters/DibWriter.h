#pragma once
// BMP files and the device-independent pixel rows that BMP and icon images
// share.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "picture/Picture.h"

namespace qv::writers {

using Rgb = std::array<std::uint8_t, 3>;

// Appends one row of `width` pixels at `bits` per pixel, padded to four
// bytes. value(x) is a table index at 1, 2, 4 and 8 bits, a 16-bit word at
// 16, and 0xRRGGBB at 24 and 32 (whose fourth byte is filler), or with
// wholeWords the whole 32-bit word. Other depths get no pixel bytes, only
// what the padding needs.
void putDibRow(Bytes& out, int width, unsigned bits, const std::function<std::uint32_t(int)>& value,
               bool wholeWords = false);

// Run-length codes (8 bits a pixel, or 4) for a picture of table indices,
// value(x, y) with y from the top, stored bottom row first: runs of one
// index, copies of differing pixels, an end-of-row code after every row and
// an end-of-picture code.
Bytes encodeRunLength(int width, int height, unsigned bits, const std::function<std::uint32_t(int, int)>& value);

struct BmpLayout {
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: rows stored top row first
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t infoSize = 40;  // larger sizes add zero bytes to the header
    std::uint32_t coloursUsed = 0;
    std::vector<Rgb> table;                // written in full, blue-green-red-0
    std::optional<std::uint32_t> offBits;  // default: right after the table
    bool dropLastPadding = false;          // end the file right after the last row's pixels
    // Red, green, blue and alpha masks: inside a header of 52 bytes or more
    // (alpha from 56 on), else right after the header (three of them, four
    // with compression 6). At 32 bits value(x, y) is then the whole word.
    std::optional<std::array<std::uint32_t, 4>> masks;
    std::optional<Bytes> pixelData;  // instead of rows made from value (run-length codes)
};

// value(x, y), y from the top, as for putDibRow.
Bytes writeBmp(const BmpLayout& layout, const std::function<std::uint32_t(int, int)>& value);

}  // namespace qv::writers
