#pragma once
// Undoes PNG's filters on one row. Each row starts with its filter type;
// each byte was predicted from the byte one pixel to its left (a), the byte
// above it (b) and the byte above-left (c), and stores the difference.
#include <cstdint>
#include <cstdlib>

namespace qv::detail {

enum PngFilter : std::uint8_t { kFilterNone = 0, kFilterSub = 1, kFilterUp = 2, kFilterAverage = 3, kFilterPaeth = 4 };

// The Paeth predictor: whichever of a, b, c is closest to a + b - c, in that
// order on ties.
inline std::uint8_t paethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    if (pb <= pc) return static_cast<std::uint8_t>(b);
    return static_cast<std::uint8_t>(c);
}

// Unfilters the length bytes of row in place, prev being the unfiltered row
// above (all zero for a pass's first row); bpp is the bytes of a whole pixel,
// at least 1. False for a filter type PNG does not define.
inline bool unfilterPngRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prev, std::uint64_t length,
                           unsigned bpp) {
    switch (filter) {
        case kFilterNone: return true;
        case kFilterSub:
            for (std::uint64_t i = bpp; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            return true;
        case kFilterUp:
            for (std::uint64_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            return true;
        case kFilterAverage: {
            const std::uint64_t first = bpp < length ? bpp : length;
            for (std::uint64_t i = 0; i < first; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prev[i] >> 1));
            for (std::uint64_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((unsigned{row[i - bpp]} + prev[i]) >> 1));
            return true;
        }
        case kFilterPaeth: {
            const std::uint64_t first = bpp < length ? bpp : length;
            for (std::uint64_t i = 0; i < first; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            for (std::uint64_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + paethPredictor(row[i - bpp], prev[i], prev[i - bpp]));
            return true;
        }
        default: return false;
    }
}

}  // namespace qv::detail
