#pragma once
// Undoes PNG's filters on one row. Each row starts with its filter type;
// each byte was predicted from the byte one pixel to its left (a), the byte
// above it (b) and the byte above-left (c), and stores the difference.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "picture/Ssse3.h"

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

#ifdef QV_HAVE_SSSE3_PATHS
// Sub, Average and Paeth for pixels of 3 or 4 bytes, one pixel at a time in
// 16-bit lanes: the bytes of a pixel are predicted at once, as libpng's own
// SIMD filters do. Each pixel still waits for the one to its left.
namespace png_simd {

// Built in a register: a 4-byte load of bytes just stored a few at a time
// would wait for the stores to land.
inline __m128i load(const std::uint8_t* p, unsigned bpp) {
    std::uint32_t v = 0;
    if (bpp == 4) {
        std::memcpy(&v, p, 4);
    } else {
        std::uint16_t low = 0;
        std::memcpy(&low, p, 2);
        v = low | std::uint32_t{p[2]} << 16;
    }
    return _mm_cvtsi32_si128(static_cast<int>(v));
}

inline void store(std::uint8_t* p, __m128i v, unsigned bpp) {
    const std::uint32_t bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(v));
    std::memcpy(p, &bytes, bpp);
}

template <unsigned Bpp>
__attribute__((target("ssse3"))) inline void sub(std::uint8_t* row, std::uint64_t length) {
    __m128i a = _mm_setzero_si128();
    for (std::uint64_t i = 0; i + Bpp <= length; i += Bpp) {
        a = _mm_add_epi8(a, load(row + i, Bpp));
        store(row + i, a, Bpp);
    }
}

template <unsigned Bpp>
__attribute__((target("ssse3"))) inline void average(std::uint8_t* row, const std::uint8_t* prev,
                                                     std::uint64_t length) {
    const __m128i one = _mm_set1_epi8(1);
    __m128i a = _mm_setzero_si128();
    for (std::uint64_t i = 0; i + Bpp <= length; i += Bpp) {
        const __m128i b = load(prev + i, Bpp);
        // _mm_avg_epu8 rounds up; the filter rounds down.
        const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
        a = _mm_add_epi8(load(row + i, Bpp), mean);
        store(row + i, a, Bpp);
    }
}

// The Paeth predictor of each 16-bit lane, packed to bytes.
struct PaethPredict {
    __attribute__((target("ssse3"))) __m128i operator()(__m128i a, __m128i b, __m128i c) const {
        // pa = |b - c|, pb = |a - c|, pc = |a + b - 2c|: the distances of
        // a + b - c from a, b and c.
        __m128i pa = _mm_sub_epi16(b, c);
        __m128i pb = _mm_sub_epi16(a, c);
        const __m128i pc = _mm_abs_epi16(_mm_add_epi16(pa, pb));
        pa = _mm_abs_epi16(pa);
        pb = _mm_abs_epi16(pb);
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        const __m128i useA = _mm_cmpeq_epi16(smallest, pa);
        const __m128i useB = _mm_andnot_si128(useA, _mm_cmpeq_epi16(smallest, pb));
        const __m128i useC = _mm_andnot_si128(_mm_or_si128(useA, useB), _mm_set1_epi16(-1));
        const __m128i nearest =
            _mm_or_si128(_mm_or_si128(_mm_and_si128(useA, a), _mm_and_si128(useB, b)), _mm_and_si128(useC, c));
        return _mm_packus_epi16(nearest, nearest);
    }
};

template <unsigned Bpp>
__attribute__((target("ssse3"))) inline void paeth(std::uint8_t* row, const std::uint8_t* prev, std::uint64_t length) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;  // left, above-left: 16-bit lanes
    __m128i c = zero;
    for (std::uint64_t i = 0; i + Bpp <= length; i += Bpp) {
        const __m128i b = _mm_unpacklo_epi8(load(prev + i, Bpp), zero);
        const __m128i x = _mm_add_epi8(load(row + i, Bpp), PaethPredict{}(a, b, c));
        store(row + i, x, Bpp);
        a = _mm_unpacklo_epi8(x, zero);
        c = b;
    }
}

// Two rows of one filter at once, the lower one pixel behind the upper: the
// upper row's pixel k and the lower row's pixel k - 1 are independent, so
// their two chains of dependent steps run side by side in one register
// (upper row in the low half, lower in the high half). The row above row1
// is row0; the row above row0 is prev.
template <unsigned Bpp, class Predict>
__attribute__((target("ssse3"))) inline void pair(std::uint8_t* row0, const std::uint8_t* prev, std::uint8_t* row1,
                                                  std::uint64_t length, Predict predict) {
    const __m128i zero = _mm_setzero_si128();
    const std::uint64_t pixels = length / Bpp;
    if (pixels == 0) return;
    const auto wide = [&](const std::uint8_t* p) { return _mm_unpacklo_epi8(load(p, Bpp), zero); };
    // The upper row's first pixel alone: nothing to its left.
    store(row0, _mm_add_epi8(load(row0, Bpp), predict(zero, wide(prev), zero)), Bpp);
    // Left (a), above (b) and above-left (c) of the upper row's pixel k and
    // the lower row's pixel k - 1, in 16-bit lanes: a = [row0[k-1] | row1[k-2]],
    // b = [prev[k] | row0[k-1]], c = [prev[k-1] | row0[k-2]]. Left of a
    // row's first pixel is zero.
    __m128i a = wide(row0);
    __m128i c = wide(prev);
    for (std::uint64_t k = 1; k < pixels; ++k) {
        const __m128i b = _mm_unpacklo_epi64(wide(prev + k * Bpp), a);
        const __m128i raw = _mm_unpacklo_epi32(load(row0 + k * Bpp, Bpp), load(row1 + (k - 1) * Bpp, Bpp));
        const __m128i x = _mm_add_epi8(raw, predict(a, b, c));
        store(row0 + k * Bpp, x, Bpp);
        store(row1 + (k - 1) * Bpp, _mm_srli_si128(x, 4), Bpp);
        c = b;
        a = _mm_unpacklo_epi8(x, zero);
    }
    // The lower row's last pixel alone: left of it row1[n-2], above it
    // row0[n-1], above-left row0[n-2].
    const std::uint64_t last = (pixels - 1) * Bpp;
    const __m128i x =
        _mm_add_epi8(load(row1 + last, Bpp),
                     predict(_mm_unpackhi_epi64(a, zero), _mm_unpacklo_epi64(a, zero), _mm_unpackhi_epi64(c, zero)));
    store(row1 + last, x, Bpp);
}

// The Average predictor, (a + b) / 2 rounded down, packed to bytes.
struct AveragePredict {
    __attribute__((target("ssse3"))) __m128i operator()(__m128i a, __m128i b, __m128i) const {
        const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        return _mm_packus_epi16(mean, mean);
    }
};

}  // namespace png_simd

// Two rows of the same filter type, 3- or 4-byte pixels, with SSSE3; false
// where not done here.
inline bool unfilterPngRowPairSsse3(std::uint8_t filter, std::uint8_t* row0, const std::uint8_t* prev,
                                    std::uint8_t* row1, std::uint64_t length, unsigned bpp) {
    if ((bpp != 3 && bpp != 4) || !haveSsse3() || (filter != kFilterPaeth && filter != kFilterAverage)) return false;
    if (filter == kFilterPaeth) {
        bpp == 4 ? png_simd::pair<4>(row0, prev, row1, length, png_simd::PaethPredict{})
                 : png_simd::pair<3>(row0, prev, row1, length, png_simd::PaethPredict{});
    } else {
        bpp == 4 ? png_simd::pair<4>(row0, prev, row1, length, png_simd::AveragePredict{})
                 : png_simd::pair<3>(row0, prev, row1, length, png_simd::AveragePredict{});
    }
    return true;
}

// The filters of 3- and 4-byte pixels with SSSE3; false where not done here.
inline bool unfilterPngRowSsse3(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prev, std::uint64_t length,
                                unsigned bpp) {
    if ((bpp != 3 && bpp != 4) || !haveSsse3() || filter == kFilterNone || filter == kFilterUp || filter > kFilterPaeth)
        return false;
    const bool four = bpp == 4;
    switch (filter) {
        case kFilterSub: four ? png_simd::sub<4>(row, length) : png_simd::sub<3>(row, length); break;
        case kFilterAverage:
            four ? png_simd::average<4>(row, prev, length) : png_simd::average<3>(row, prev, length);
            break;
        default: four ? png_simd::paeth<4>(row, prev, length) : png_simd::paeth<3>(row, prev, length); break;
    }
    return true;
}
#endif

// Unfilters the length bytes of row in place, prev being the unfiltered row
// above (all zero for a pass's first row); bpp is the bytes of a whole pixel,
// at least 1. False for a filter type PNG does not define.
inline bool unfilterPngRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prev, std::uint64_t length,
                           unsigned bpp) {
#ifdef QV_HAVE_SSSE3_PATHS
    if (unfilterPngRowSsse3(filter, row, prev, length, bpp)) return true;
#endif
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
