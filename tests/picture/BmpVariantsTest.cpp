// BMP files as current tools write them: bit-field masks at 16 and 32 bits
// (with alpha), and run-length coding at 8 and 4 bits. Each is checked
// against values worked out here and, where it reads the variant, against an
// independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "BoundedDecode.h"
#include "PictureFixtures.h"
#include "picture/PictureFiles.h"
#include "picture/Transparency.h"
#include "picturewriters/DibWriter.h"

namespace qv {
namespace {

using test::BmpLayout;
using test::makeBmp;
using test::pixelAt;
using test::Rgb;

// Every bit of a pixel word changes from pixel to pixel.
std::uint32_t scrambled(int x, int y) {
    // The shifts and XORs mix high and low bits, and the final multiply by an odd constant spreads
    // them further. Unsigned arithmetic wraps, so the result is defined for every x and y.
    std::uint32_t v = static_cast<std::uint32_t>(x * 7919 + y * 104729 + 12345);
    v ^= v << 13;
    v ^= v >> 17;
    v ^= v << 5;
    return v * 2654435761u;
}

// A channel's value in 8 bits, worked out in floating point.
std::uint8_t expectedChannel(std::uint32_t word, std::uint32_t mask) {
    // A zero mask means the channel is absent, so it reads as 0.
    if (mask == 0) return 0;
    unsigned shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const double top = static_cast<double>(mask >> shift);
    // Scales the field to 0..255 and rounds. For example, the 5-bit value 16 gives 16 * 255 / 31 ≈
    // 131.6, which rounds to 132.
    return static_cast<std::uint8_t>(std::lround(static_cast<double>((word & mask) >> shift) * 255.0 / top));
}

// When compression is 0 the masks are not written to the file; they then describe the layout the
// decoder assumes, which is 5-5-5 at 16 bits.
struct MaskCase {
    const char* name;
    std::uint16_t bits;
    std::uint32_t compression;
    std::uint32_t infoSize;
    std::array<std::uint32_t, 4> masks;  // red, green, blue, alpha
    // How far the independent reader may be off (its rounding of channels
    // that are not 8 bits wide); -1 where it does not read the variant or
    // shifts narrow channels instead of scaling them.
    int readerTolerance;
};

TEST(BmpVariants, BitFieldsScaleEachChannelExactlyAndApplyAlpha) {
    const MaskCase cases[] = {
        {"16-bit 5-5-5 without masks", 16, 0, 40, {0x7C00, 0x03E0, 0x001F, 0}, 1},
        {"16-bit 5-6-5 after the header", 16, 3, 40, {0xF800, 0x07E0, 0x001F, 0}, 1},
        {"16-bit 5-5-5 inside a V5 header", 16, 3, 124, {0x7C00, 0x03E0, 0x001F, 0}, 1},
        {"16-bit 1-5-5-5 with alpha, V4 header", 16, 3, 108, {0x7C00, 0x03E0, 0x001F, 0x8000}, 1},
        {"16-bit 4-4-4-4 with alpha", 16, 3, 124, {0x0F00, 0x00F0, 0x000F, 0xF000}, -1},
        {"16-bit 2-3-1, narrow channels", 16, 3, 40, {0x0030, 0x000E, 0x0001, 0}, -1},
        {"16-bit without a blue mask", 16, 3, 40, {0xFF00, 0x00FF, 0, 0}, 0},
        {"32-bit blue-green-red-alpha, V5 header", 32, 3, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0},
        {"32-bit blue-green-red after the header", 32, 3, 40, {0xFF0000, 0xFF00, 0xFF, 0}, 0},
        {"32-bit red-green-blue-alpha, V4 header", 32, 3, 108, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, 0},
        {"32-bit masks inside a 52-byte header", 32, 3, 52, {0xFF000000, 0xFF0000, 0xFF00, 0}, 0},
        {"32-bit alpha inside a 56-byte header", 32, 3, 56, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, 0},
        {"32-bit 10-10-10 with 2-bit alpha", 32, 3, 124, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000}, 1},
        {"32-bit 11-11-10", 32, 3, 40, {0xFFE00000, 0x1FFC00, 0x3FF, 0}, 1},
        {"32-bit alpha bit fields after the header", 32, 6, 40, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}, -1},
    };
    // A small picture, and one large enough for the 16-bit table.
    for (const int height : {9, 120}) {
        for (const MaskCase& c : cases) {
            BmpLayout layout;
            layout.width = 37;
            layout.height = height;
            layout.bits = c.bits;
            layout.compression = c.compression;
            layout.infoSize = c.infoSize;
            if (c.compression != 0) layout.masks = c.masks;
            // At 16 bits only the low 16 bits of the scrambled word are used.
            const auto word = [&](int x, int y) { return c.bits == 16 ? scrambled(x, y) & 0xFFFF : scrambled(x, y); };
            const Bytes file = makeBmp(layout, word);
            Refusal why = Refusal::None;
            const auto picture = decodePicture(file, why);
            ASSERT_TRUE(picture) << c.name << ": " << refusalName(why);
            ASSERT_EQ(picture->width, 37);
            ASSERT_EQ(picture->height, height);
            int transparent = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 37; ++x) {
                    const std::uint32_t w = word(x, y);
                    // A pixel is opaque when there is no alpha mask or its scaled alpha is at
                    // least 128; otherwise it is expected white. With a 2-bit alpha, the values 0
                    // and 1 (0 and 85) give white, while 2 and 3 (170 and 255) keep their colour.
                    const bool opaque = c.masks[3] == 0 || expectedChannel(w, c.masks[3]) >= 128;
                    transparent += opaque ? 0 : 1;
                    const Rgb want = opaque ? Rgb{expectedChannel(w, c.masks[0]), expectedChannel(w, c.masks[1]),
                                                  expectedChannel(w, c.masks[2])}
                                            : Rgb{255, 255, 255};
                    ASSERT_EQ(pixelAt(*picture, x, y), want) << c.name << " at " << x << "," << y;
                }
            // The words cover both sides of the alpha rule.
            if (c.masks[3] != 0) {
                EXPECT_GT(transparent, 0) << c.name;
            }

            if (c.readerTolerance < 0) continue;
            const auto reference = test::readWithIndependentReader(file, "bmp");
            // When no independent reader is available, the comparison below is skipped.
            if (!test::haveIndependentReader()) continue;
            ASSERT_TRUE(reference) << c.name << ": the reader refused it";
            // The reader returns four bytes per pixel: red, green, blue and alpha.
            ASSERT_EQ(reference->size(), 37u * static_cast<unsigned>(height) * 4u) << c.name;
            int worst = 0;
            for (int i = 0; i < 37 * height; ++i) {
                std::uint8_t want[3];
                const std::uint8_t* p = reference->data() + std::ptrdiff_t{4} * i;
                // Converts the reader's pixel into the RGB the decoder stores. Where the case has
                // no alpha mask, 255 is used, so the reader's fourth byte has no effect.
                detail::putPixelWithAlpha(want, p[0], p[1], p[2], c.masks[3] != 0 ? p[3] : 255);
                for (int k = 0; k < 3; ++k)
                    worst = std::max(worst, std::abs(int{picture->rgb[3 * i + k]} - int{want[k]}));
            }
            EXPECT_LE(worst, c.readerTolerance) << c.name;
        }
    }
}

// With compression 0 the fourth byte is ignored, even though the V5 header holds an alpha mask.
// For example, x = 2 stores 0x00102032 and must read as (0x10, 0x20, 0x32).
TEST(BmpVariants, ThirtyTwoBitsWithoutMasksIgnoreTheFourthByte) {
    BmpLayout layout;
    layout.width = 5;
    layout.bits = 32;
    layout.infoSize = 124;  // a header with room for masks, but no bit fields
    layout.masks = {{0xFF0000, 0xFF00, 0xFF, 0xFF000000}};
    layout.compression = 0;
    // Alpha 0 everywhere: still every colour as stored.
    const auto picture =
        decodePicture(makeBmp(layout, [](int x, int) { return 0x00102030u + static_cast<std::uint32_t>(x); }));
    ASSERT_TRUE(picture);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(pixelAt(*picture, x, 0), (Rgb{0x10, 0x20, static_cast<std::uint8_t>(0x30 + x)}));
}

// Blue is 7i mod 256, and 7 is odd, so blue alone differs for every i below 256 and any wrong
// index shows. Red wraps: 7 * 40 = 280 becomes 24.
std::vector<Rgb> rainbow(int n) {
    std::vector<Rgb> t;
    t.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        t.push_back({static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i * 3),
                     static_cast<std::uint8_t>(i * 7)});
    return t;
}

TEST(BmpVariants, RunLengthPicturesMatchTheirIndices) {
    for (const std::uint16_t bits : {8, 4})
        for (const int width : {1, 2, 5, 127, 300}) {
            const int height = 7;
            const std::uint32_t colours = bits == 8 ? 256 : 16;
            // Long runs, short runs and noise, so every kind of code appears.
            const auto index = [&](int x, int y) {
                if (y % 3 == 0) return static_cast<std::uint32_t>(y) % colours;
                if (y % 3 == 1) return static_cast<std::uint32_t>(x / 4 + y) % colours;
                return scrambled(x, y) % colours;
            };
            BmpLayout layout;
            layout.width = width;
            layout.height = height;
            layout.bits = bits;
            // Compression 1 holds 8-bit runs and 2 holds 4-bit runs.
            layout.compression = bits == 8 ? 1 : 2;
            layout.table = rainbow(static_cast<int>(colours));
            layout.pixelData = writers::encodeRunLength(width, height, bits, index);
            const Bytes file = makeBmp(layout, index);
            const std::string name = std::to_string(bits) + " bits, width " + std::to_string(width);
            Refusal why = Refusal::None;
            const auto picture = decodePicture(file, why);
            ASSERT_TRUE(picture) << name << ": " << refusalName(why);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) ASSERT_EQ(pixelAt(*picture, x, y), layout.table[index(x, y)]) << name;

            const auto reference = test::readWithIndependentReader(file, "bmp");
            if (!test::haveIndependentReader()) continue;
            ASSERT_TRUE(reference) << name;
            ASSERT_EQ(reference->size(), static_cast<std::size_t>(width) * height * 4) << name;
            for (int i = 0; i < width * height; ++i)
                for (int k = 0; k < 3; ++k)
                    ASSERT_EQ(picture->rgb[3 * i + k], (*reference)[4 * i + k]) << name << " pixel " << i;
        }
}

// A run-length case: its codes and either the rows it gives, from the top
// ('.' untouched white, a digit the table entry) or why it gives none.
struct RunLengthCase {
    const char* name;
    std::uint16_t bits;
    int width;
    int height;
    Bytes codes;
    std::vector<std::string> rows;
    Refusal why = Refusal::None;
};

TEST(BmpVariants, RunLengthEdgesAreBoundedAndNamed) {
    const RunLengthCase cases[] = {
        {"a move and the end code leave white", 8, 4, 3, {2, 1, 0, 2, 1, 1, 1, 2, 0, 1}, {"....", "...2", "11.."}},
        {"end of row without an end code", 8, 4, 2, {4, 3, 0, 0}, {"....", "3333"}},
        {"data that stops mid-row", 8, 4, 2, {2, 1}, {"....", "11.."}},
        {"a run past the row stops at its end", 8, 3, 2, {5, 1, 0, 0, 1, 2}, {"2..", "111"}},
        {"a copy past the row stops at its end", 8, 3, 1, {0, 4, 1, 2, 3, 4, 0, 1}, {"123"}},
        {"4-bit runs alternate halves", 4, 5, 1, {5, 0x12, 0, 1}, {"12121"}},
        {"4-bit copy of an odd count", 4, 4, 1, {0, 3, 0x12, 0x30, 0, 1}, {"123."}},
        {"a copy's missing pad at the very end", 8, 4, 1, {0, 3, 1, 2, 3}, {"123."}},
        {"the top row's end of row ends the picture", 8, 2, 1, {1, 1, 0, 0, 1, 2, 0, 1}, {"1."}},
        {"a move to just above the top ends it", 8, 2, 2, {1, 1, 0, 2, 0, 2, 1, 2}, {"..", "1."}},
        {"a move to the right edge", 8, 3, 1, {0, 2, 3, 0, 0, 1}, {"..."}},
        {"a move past the right edge", 8, 3, 1, {0, 2, 4, 0, 0, 1}, {}, Refusal::BadData},
        {"a move past the top", 8, 3, 2, {0, 2, 0, 3, 0, 1}, {}, Refusal::BadData},
        {"a run cut in two", 8, 3, 1, {2}, {}, Refusal::Truncated},
        {"a copy cut short", 8, 4, 1, {0, 4, 1, 2}, {}, Refusal::Truncated},
        {"a move cut short", 8, 4, 1, {0, 2, 1}, {}, Refusal::Truncated},
        {"no codes at all", 8, 2, 1, {}, {".."}},
    };
    for (const RunLengthCase& c : cases) {
        BmpLayout layout;
        layout.width = c.width;
        layout.height = c.height;
        layout.bits = c.bits;
        layout.compression = c.bits == 8 ? 1 : 2;
        layout.table = rainbow(c.bits == 8 ? 256 : 16);
        layout.pixelData = c.codes;
        Refusal why = Refusal::None;
        const auto picture = decodePicture(makeBmp(layout, [](int, int) { return 0u; }), why);
        EXPECT_EQ(refusalName(why), refusalName(c.why)) << c.name;
        // The pixels are checked only for cases that expect a picture.
        if (c.why != Refusal::None || !picture) continue;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const char want = c.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                const Rgb colour =
                    want == '.' ? Rgb{255, 255, 255} : layout.table[static_cast<std::size_t>(want - '0')];
                EXPECT_EQ(pixelAt(*picture, x, y), colour) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(BmpVariants, RunLengthRefusalsNameTheirHeader) {
    struct Case {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        Refusal why;
    };
    // An end-of-picture code alone, under headers that promise other sizes.
    const Case cases[] = {
        {"top-down rows", 4, -4, Refusal::BadHeader},
        {"a picture its data cannot describe", 30000, 30000, Refusal::TooLittleData},
        {"a blank picture at the floor", 1024, 1024, Refusal::None},
    };
    for (const Case& c : cases) {
        BmpLayout layout;
        layout.width = c.width;
        layout.height = c.height;
        layout.bits = 8;
        layout.compression = 1;
        layout.table = rainbow(4);
        layout.coloursUsed = 4;
        layout.pixelData = Bytes{0, 1};
        Refusal why = Refusal::None;
        decodePicture(makeBmp(layout, [](int, int) { return 0u; }), why);
        EXPECT_EQ(refusalName(why), refusalName(c.why)) << c.name;
    }
}

// A hundred bytes promising 2^30 pixels are refused before anything the size
// of the picture is allocated, however the codes would run.
TEST(BmpVariants, RunLengthBombsAreRefusedQuicklyAndSmall) {
    BmpLayout layout;
    // 32768² is 2^30 pixels, which at three bytes each would take 3 GiB.
    layout.width = 32768;
    layout.height = 32768;
    layout.bits = 8;
    layout.compression = 1;
    layout.table = rainbow(2);
    layout.coloursUsed = 2;
    Bytes codes;
    // Twenty moves of 255 right and 255 up, 80 bytes of codes in all.
    for (int i = 0; i < 20; ++i) codes.insert(codes.end(), {0, 2, 255, 255});
    layout.pixelData = codes;
    const Bytes file = makeBmp(layout, [](int, int) { return 0u; });
    // The refusal must name too little data and stay within refusedWithin's bounds, including 64
    // MiB of memory.
    EXPECT_TRUE(test::refusedWithin(file, Refusal::TooLittleData, 5, 64 * test::kMiB));
}

}  // namespace
}  // namespace qv
