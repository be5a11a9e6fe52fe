#pragma once
// The editor has no alpha. A pixel that is mostly transparent becomes pure
// white, which shows white in a tileset and which every stamp leaves out; any
// other pixel keeps its stored colour, neither premultiplied nor blended onto
// a background (either would leave halos around the shapes).
#include <cstdint>

#include "picture/Ssse3.h"

namespace qv::detail {

// Alpha from this value up counts as opaque.
inline constexpr std::uint8_t kOpaqueAlpha = 128;

// Writes a pixel's red, green and blue at out under that rule.
inline void putPixelWithAlpha(std::uint8_t* out, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                              std::uint8_t alpha) {
    const bool opaque = alpha >= kOpaqueAlpha;
    out[0] = opaque ? red : std::uint8_t{0xFF};
    out[1] = opaque ? green : std::uint8_t{0xFF};
    out[2] = opaque ? blue : std::uint8_t{0xFF};
}

#ifdef QV_HAVE_SSSE3_PATHS
// The same rule four 32-bit pixels a step, for pixels whose alpha is their
// top byte (blue-green-red-alpha or red-green-blue-alpha): a pixel with
// alpha below 128 lacks that byte's top bit and is first made all ones,
// which is white; then order picks each pixel's red, green and blue (12
// bytes out). Each step stores 16 bytes, so the loop stops while 16 bytes
// remain in both rows; the caller finishes the row pixel by pixel. Returns
// the pixels done.
__attribute__((target("ssse3"))) inline std::uint64_t alphaPixelsToRgbSsse3(const std::uint8_t* src, std::uint8_t* dst,
                                                                            std::uint64_t width, __m128i order) {
    static_assert(kOpaqueAlpha == 128, "the top bit of alpha is the rule");
    const __m128i ones = _mm_set1_epi8(-1);
    std::uint64_t x = 0;
    for (; x + 6 <= width; x += 4, src += 16, dst += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        // All ones where alpha >= 128: the sign of each little-endian word.
        const __m128i opaque = _mm_srai_epi32(pixels, 31);
        const __m128i shown = _mm_or_si128(pixels, _mm_andnot_si128(opaque, ones));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_shuffle_epi8(shown, order));
    }
    return x;
}
#endif

}  // namespace qv::detail
