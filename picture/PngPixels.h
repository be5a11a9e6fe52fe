#pragma once
// Turns one unfiltered PNG row into red-green-blue bytes: any colour type and
// bit depth, 16-bit samples cut to their high byte, grey spread to all three
// channels, and transparency (an alpha channel, or tRNS) by the editor's rule
// (Transparency.h).
#include <cstdint>

#include "picture/Ssse3.h"
#include "picture/Transparency.h"

namespace qv::detail {

enum PngColourType : std::uint8_t { kGrey = 0, kTrueColour = 2, kIndexed = 3, kGreyAlpha = 4, kTrueColourAlpha = 6 };

struct PngPixels {
    std::uint8_t colourType = kGrey;
    std::uint8_t depth = 8;
    // Indexed pictures, and grey of up to 8 bits: the colour of each index
    // or grey level, the transparency rule already applied. Indices past
    // the palette are black.
    std::uint8_t table[256][3] = {};
    // Grey of 16 bits and true colour: the tRNS colour, when there is one,
    // cut to the bit depth as libpng cuts it. Pixels of exactly this colour
    // are transparent.
    bool hasKey = false;
    std::uint16_t key[3] = {};
};

// Samples per pixel of each colour type.
inline unsigned pngChannels(std::uint8_t colourType) {
    switch (colourType) {
        case kTrueColour: return 3;
        case kGreyAlpha: return 2;
        case kTrueColourAlpha: return 4;
        default: return 1;
    }
}

inline void putWhite(std::uint8_t* dst) { dst[0] = dst[1] = dst[2] = 0xFF; }

inline void putTableColour(std::uint8_t* dst, const std::uint8_t* colour) {
    dst[0] = colour[0];
    dst[1] = colour[1];
    dst[2] = colour[2];
}

// src holds the row's samples without its filter byte.
inline void pngRowToRgb(const std::uint8_t* src, std::uint8_t* dst, std::uint64_t width, const PngPixels& p) {
    const auto big16 = [](const std::uint8_t* s) { return static_cast<std::uint16_t>(s[0] << 8 | s[1]); };
    switch (p.colourType) {
        case kGrey:
        case kIndexed:
            if (p.depth == 16) {
                for (std::uint64_t x = 0; x < width; ++x, src += 2, dst += 3) {
                    if (p.hasKey && big16(src) == p.key[0]) {
                        putWhite(dst);
                    } else {
                        dst[0] = dst[1] = dst[2] = src[0];
                    }
                }
            } else if (p.depth == 8) {
                for (std::uint64_t x = 0; x < width; ++x, dst += 3) putTableColour(dst, p.table[src[x]]);
            } else {
                // 1, 2 or 4 bits a pixel, the leftmost in the high bits.
                const unsigned bits = p.depth;
                const unsigned mask = (1u << bits) - 1;
                const unsigned perByte = 8 / bits;
                for (std::uint64_t x = 0; x < width; ++x, dst += 3) {
                    const unsigned shift = 8 - bits * (1 + static_cast<unsigned>(x % perByte));
                    putTableColour(dst, p.table[(src[x / perByte] >> shift) & mask]);
                }
            }
            return;
        case kTrueColour:
            if (p.depth == 16) {
                for (std::uint64_t x = 0; x < width; ++x, src += 6, dst += 3) {
                    if (p.hasKey && big16(src) == p.key[0] && big16(src + 2) == p.key[1] &&
                        big16(src + 4) == p.key[2]) {
                        putWhite(dst);
                    } else {
                        dst[0] = src[0];
                        dst[1] = src[2];
                        dst[2] = src[4];
                    }
                }
            } else if (p.hasKey) {
                for (std::uint64_t x = 0; x < width; ++x, src += 3, dst += 3) {
                    const bool key = src[0] == p.key[0] && src[1] == p.key[1] && src[2] == p.key[2];
                    putPixelWithAlpha(dst, src[0], src[1], src[2], key ? 0 : 0xFF);
                }
            } else {
                for (std::uint64_t x = 0; x < width * 3; ++x) dst[x] = src[x];
            }
            return;
        case kGreyAlpha: {
            const unsigned step = p.depth == 16 ? 4 : 2;
            const unsigned alphaAt = step / 2;
            for (std::uint64_t x = 0; x < width; ++x, src += step, dst += 3)
                putPixelWithAlpha(dst, src[0], src[0], src[0], src[alphaAt]);
            return;
        }
        case kTrueColourAlpha: {
#ifdef QV_HAVE_SSSE3_PATHS
            if (p.depth == 8 && haveSsse3()) {
                const std::uint64_t done = alphaPixelsToRgbSsse3(
                    src, dst, width, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
                src += 4 * done;
                dst += 3 * done;
                width -= done;
            }
#endif
            const unsigned step = p.depth == 16 ? 8 : 4;
            const unsigned sample = step / 4;
            for (std::uint64_t x = 0; x < width; ++x, src += step, dst += 3)
                putPixelWithAlpha(dst, src[0], src[sample], src[std::size_t{2} * sample], src[std::size_t{3} * sample]);
            return;
        }
        default: return;
    }
}

}  // namespace qv::detail
