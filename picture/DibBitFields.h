#pragma once
// 16- and 32-bit device-independent pixels whose channels lie where masks
// say (bit fields), with an optional alpha channel under the transparency
// rule. Callers check once per row that the source row is all there.
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/Ssse3.h"
#include "picture/Transparency.h"

namespace qv::detail {

// A channel of n bits scaled to 8 bits exactly: v * 255 / (2^n - 1), rounded
// to the nearest (so full scale stays 255 and 0 stays 0 at any width).
inline std::uint8_t scaleChannel(std::uint64_t v, unsigned n) {
    const std::uint64_t top = (std::uint64_t{1} << n) - 1;
    return static_cast<std::uint8_t>((2 * v * 255 + top) / (2 * top));
}

// One channel: where its bits are and what each value means in 8 bits.
class ChannelField {
public:
    ChannelField() = default;
    // mask is contiguous (isContiguousMask); zero makes a channel that is absent.
    explicit ChannelField(std::uint32_t mask) {
        if (mask == 0) return;
        shift_ = static_cast<unsigned>(std::countr_zero(mask));
        bits_ = static_cast<unsigned>(std::popcount(mask));
        valueMask_ = mask >> shift_;
        // A table for up to 16 bits (at most 64 KiB), arithmetic beyond.
        if (bits_ <= 16) {
            table_.resize(std::size_t{1} << bits_);
            for (std::uint32_t v = 0; v < table_.size(); ++v) table_[v] = scaleChannel(v, bits_);
        }
    }
    bool present() const { return bits_ != 0; }
    std::uint8_t from(std::uint32_t pixel) const {
        if (bits_ == 0) return 0;
        const std::uint32_t v = (pixel >> shift_) & valueMask_;
        return bits_ <= 16 ? table_[v] : scaleChannel(v, bits_);
    }

private:
    unsigned shift_ = 0;
    unsigned bits_ = 0;
    std::uint32_t valueMask_ = 0;
    std::vector<std::uint8_t> table_;
};

// One run of set bits, or none at all.
inline bool isContiguousMask(std::uint32_t mask) {
    if (mask == 0) return true;
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

struct BitFields {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

// The masks of 16-bit pixels without bit fields: 5 bits each, top bit unused.
inline constexpr BitFields kFiveFiveFive{0x7C00, 0x03E0, 0x001F, 0};

// Converts rows of 16- or 32-bit pixels (bytesPerPixel 2 or 4). A channel
// whose mask is zero reads 0; with an alpha mask, a pixel below half alpha
// becomes white.
class BitFieldRows {
public:
    BitFieldRows(const BitFields& masks, unsigned bytesPerPixel)
        : red_(masks.red), green_(masks.green), blue_(masks.blue), alpha_(masks.alpha), bytesPerPixel_(bytesPerPixel) {}

    // 16-bit pixels then go through one table of every word's colour
    // (192 KiB, made in well under a millisecond): one look-up a pixel
    // instead of four.
    void tabulateSixteenBits() {
        table16_.resize(std::size_t{3} << 16);
        for (std::uint32_t word = 0; word < 0x10000; ++word) put(word, table16_.data() + std::size_t{3} * word);
    }

    void convert(const std::uint8_t* src, std::uint8_t* dst, std::uint64_t width) const {
        if (!table16_.empty()) {
            for (std::uint64_t x = 0; x < width; ++x, src += 2, dst += 3)
                std::memcpy(dst, table16_.data() + std::size_t{3} * (src[0] | (src[1] << 8)), 3);
            return;
        }
        for (std::uint64_t x = 0; x < width; ++x, src += bytesPerPixel_, dst += 3) {
            std::uint32_t pixel;
            if (bytesPerPixel_ == 2) {
                pixel = std::uint32_t{src[0]} | (std::uint32_t{src[1]} << 8);
            } else {
                std::memcpy(&pixel, src, 4);
                pixel = littleEndian(pixel);
            }
            put(pixel, dst);
        }
    }

private:
    void put(std::uint32_t pixel, std::uint8_t* dst) const {
        const std::uint8_t alpha = alpha_.present() ? alpha_.from(pixel) : std::uint8_t{0xFF};
        putPixelWithAlpha(dst, red_.from(pixel), green_.from(pixel), blue_.from(pixel), alpha);
    }

    static std::uint32_t littleEndian(std::uint32_t v) {
        if constexpr (std::endian::native == std::endian::big) return __builtin_bswap32(v);
        return v;
    }
    ChannelField red_, green_, blue_, alpha_;
    unsigned bytesPerPixel_;
    std::vector<std::uint8_t> table16_;
};

// 32-bit blue-green-red-alpha pixels, the layout current tools write with an
// alpha mask: the common case, without the general masks' table lookups.
inline void bgraRowToRgb(const std::uint8_t* src, std::uint8_t* dst, std::uint64_t width) {
    std::uint64_t x = 0;
#ifdef QV_HAVE_SSSE3_PATHS
    if (haveSsse3()) {
        x = alphaPixelsToRgbSsse3(src, dst, width,
                                  _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
        src += 4 * x;
        dst += 3 * x;
    }
#endif
    for (; x < width; ++x, src += 4, dst += 3) putPixelWithAlpha(dst, src[2], src[1], src[0], src[3]);
}

}  // namespace qv::detail
