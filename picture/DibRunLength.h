#pragma once
// Run-length coded BMP pixels (8 bits a pixel, or 4), always stored bottom
// row first. Pixels the codes never reach are pure white.
//
// The codes come in byte pairs: a count above 0 repeats a colour (8 bits) or
// two alternating colours (4 bits); a count of 0 is an escape: 0 ends the
// row, 1 ends the picture, 2 moves right and up by the next two bytes, and
// 3 or more copies that many pixels from the bytes that follow, padded to a
// 16-bit boundary.
//
// Bounds: a run or a copy stops at the end of its row (the rest of it is
// dropped, as odd-width files often run one pixel over); a move that would
// leave the picture is bad data; every code reads at least two bytes and
// writes at most a row, and rows only go up, so the work is bounded by the
// file and the picture.
#include <cstdint>
#include <cstring>

#include "picture/DibRow.h"
#include "picture/PictureFiles.h"

namespace qv::detail {

// Where the decoder writes. row(fileRow) is called once for every file row,
// bottom row (0) first, and gives where that row's width * 3 bytes go, all
// pure white already; done() follows once the row is finished. A null row
// writes nothing: the codes are only checked.
template <class Rows>
Refusal decodeDibRunLength(const std::uint8_t* data, std::uint64_t size, unsigned bits, std::uint64_t width,
                           std::uint64_t height, const ColourTable& palette, Rows& rows) {
    std::uint64_t pos = 0;
    std::uint64_t x = 0;
    std::uint64_t fileRow = 0;
    std::uint8_t* row = rows.row(0);
    // Moves up by count rows (the caller has checked that they are there);
    // reaching the row above the top ends the picture.
    const auto up = [&](std::uint64_t count) {
        for (std::uint64_t i = 0; i < count; ++i) {
            rows.done();
            ++fileRow;
            row = fileRow < height ? rows.row(fileRow) : nullptr;
        }
    };
    const auto put = [&](std::uint8_t index) {
        if (row != nullptr) putColour(row + 3 * x, palette.rgb[index]);
        ++x;
    };
    while (fileRow < height) {
        if (size - pos < 2) {
            // The data ends without an end code: what is decoded stays. A
            // code cut in two is a cut file.
            if (pos != size) return Refusal::Truncated;
            break;
        }
        const std::uint8_t count = data[pos];
        const std::uint8_t value = data[pos + 1];
        pos += 2;
        if (count > 0) {
            const std::uint64_t n = count < width - x ? count : width - x;
            if (bits == 8) {
                for (std::uint64_t i = 0; i < n; ++i) put(value);
            } else {
                for (std::uint64_t i = 0; i < n; ++i) put(i % 2 == 0 ? value >> 4 : value & 0x0F);
            }
            continue;
        }
        if (value == 0) {  // end of the row
            up(1);
            x = 0;
            continue;
        }
        if (value == 1) break;  // end of the picture
        if (value == 2) {       // move right and up
            if (size - pos < 2) return Refusal::Truncated;
            const std::uint64_t right = data[pos];
            const std::uint64_t rowsUp = data[pos + 1];
            pos += 2;
            if (right > width - x || rowsUp > height - fileRow) return Refusal::BadData;
            up(rowsUp);
            x += right;
            continue;
        }
        // A copy of value pixels, padded to an even number of bytes. A
        // missing pad byte at the very end is not needed.
        const std::uint64_t bytes = bits == 8 ? value : (std::uint64_t{value} + 1) / 2;
        if (size - pos < bytes) return Refusal::Truncated;
        const std::uint8_t* src = data + pos;
        pos += bytes + (bytes & 1);
        if (pos > size) pos = size;
        const std::uint64_t n = value < width - x ? value : width - x;
        if (bits == 8) {
            for (std::uint64_t i = 0; i < n; ++i) put(src[i]);
        } else {
            for (std::uint64_t i = 0; i < n; ++i) put(i % 2 == 0 ? src[i / 2] >> 4 : src[i / 2] & 0x0F);
        }
    }
    // Rows the codes never reached stay white.
    if (fileRow < height) up(height - fileRow);
    return Refusal::None;
}

// Rows that are only checked.
struct CheckedRows {
    std::uint8_t* row(std::uint64_t) { return nullptr; }
    void done() {}
};

}  // namespace qv::detail
