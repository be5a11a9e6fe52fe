/*
 * Tests decodePicture on BMP files that makeBmp builds from a BmpLayout and a function giving each
 * pixel's value. Most tests fill in a layout, encode it, decode it and check every pixel with
 * expectPixels. At 8 bits or fewer the value is an index into the layout's table; above that it is
 * a 0xRRGGBB colour. The cases cover each depth with odd widths, top-down rows, colour counts,
 * header sizes, the pixel offset and a short last row. A table of broken files checks both that
 * each is refused and which Refusal it names.
 */
#include <gtest/gtest.h>

#include <limits>

#include "PictureFixtures.h"
#include "picture/PictureFiles.h"

namespace qv {
namespace {

using test::BmpLayout;
using test::makeBmp;
using test::pixelAt;
using test::Rgb;

// Entry i is (i, 255 - i, 7), so every index has its own colour and a wrong index shows up; for
// example, 255 gives (255, 0, 7). n must not exceed 256 for i to fit in a byte.
std::vector<Rgb> greyRamp(int n) {
    std::vector<Rgb> t;
    t.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) t.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7});
    return t;
}

// Gives a 24-bit colour per pixel. For example, (1, 0) gives 37 * 0x010203 = 0x254A6F, which is
// red 0x25, green 0x4A and blue 0x6F.
std::uint32_t pattern(int x, int y) { return static_cast<std::uint32_t>((x * 37 + y * 101) * 0x010203 + y) & 0xFFFFFF; }

// Checks every pixel against the value function, through the table when indexed.
void expectPixels(const Picture& p, const BmpLayout& layout, const std::function<std::uint32_t(int, int)>& value) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint32_t v = value(x, y);
            Rgb want;
            if (layout.bits <= 8) {
                // An index at or past the end of the table is expected to come out black, the rule
                // the colour-count test checks.
                want = v < layout.table.size() ? layout.table[v] : Rgb{0, 0, 0};
            } else {
                // The high byte of the value is red and the low byte is blue.
                want = {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v)};
            }
            ASSERT_EQ(pixelAt(p, x, y), want) << "at " << x << "," << y;
        }
}

// The odd widths keep rows from filling whole 4-byte words, so row padding is always exercised.
// For example, 33 pixels at 1 bit take 5 bytes, padded to 8. Values cycle through every index as
// (x + 3y) mod 2^bits.
TEST(BmpDecoder, DecodesEveryDepthWithOddWidths) {
    for (std::uint16_t bits : {1, 2, 4, 8, 24, 32})
        for (int width : {1, 3, 5, 9, 31, 33}) {
            BmpLayout layout;
            layout.width = width;
            layout.height = 5;
            layout.bits = bits;
            // The table has exactly 2^bits entries, so every index the value function gives has
            // one.
            if (bits <= 8) layout.table = greyRamp(1 << bits);
            const auto value = [&](int x, int y) { return bits <= 8 ? (x + 3 * y) % (1u << bits) : pattern(x, y); };
            const auto picture = decodePicture(makeBmp(layout, value));
            ASSERT_TRUE(picture) << bits << " bits, width " << width;
            EXPECT_EQ(picture->kind, PictureKind::Bmp);
            EXPECT_EQ(picture->width, width);
            EXPECT_EQ(picture->height, 5);
            expectPixels(*picture, layout, value);
        }
}

// A negative height marks rows stored top first. The decoder must report the height as 6 and
// produce the same RGB buffer as for bottom-up rows.
TEST(BmpDecoder, NegativeHeightGivesTheSamePictureAsPositive) {
    for (std::uint16_t bits : {1, 2, 4, 8, 24, 32}) {
        BmpLayout up;
        up.width = 7;
        up.height = 6;
        up.bits = bits;
        if (bits <= 8) up.table = greyRamp(1 << bits);
        BmpLayout down = up;
        down.height = -6;
        const auto value = [&](int x, int y) { return bits <= 8 ? (x * y + y) % (1u << bits) : pattern(x, y); };
        const auto a = decodePicture(makeBmp(up, value));
        const auto b = decodePicture(makeBmp(down, value));
        ASSERT_TRUE(a && b) << bits;
        EXPECT_EQ(b->height, 6);
        EXPECT_EQ(a->rgb, b->rgb) << bits << " bits";
        expectPixels(*b, down, value);
    }
}

// With coloursUsed 0 the table holds the full 2^8 entries; a width of 256 uses each index once in
// row 0.
TEST(BmpDecoder, EightBitWithoutColourCountReadsAllTwoHundredFiftySixEntries) {
    BmpLayout layout;
    layout.width = 256;
    layout.bits = 8;
    layout.table = greyRamp(256);
    layout.coloursUsed = 0;
    const auto value = [](int x, int) { return static_cast<std::uint32_t>(x); };
    const auto picture = decodePicture(makeBmp(layout, value));
    ASSERT_TRUE(picture);
    expectPixels(*picture, layout, value);
    EXPECT_EQ(pixelAt(*picture, 255, 0), (Rgb{255, 0, 7}));

    // bfOffBits one short of 54 + 4 * 256 overlaps the table: none.
    layout.offBits = 54 + 4 * 256 - 1;
    EXPECT_FALSE(decodePicture(makeBmp(layout, value)));
}

// Only two entries exist. Pixel x has index 3x, so pixels 1 to 3 have indices 3, 6 and 9, all past
// the table, and come out black.
TEST(BmpDecoder, ColourCountLimitsTheTableAndIndicesBeyondItAreBlack) {
    BmpLayout layout;
    layout.width = 4;
    layout.bits = 8;
    layout.coloursUsed = 2;
    layout.table = {{200, 100, 50}, {1, 2, 3}};
    const auto picture =
        decodePicture(makeBmp(layout, [](int x, int) { return static_cast<std::uint32_t>(x * 3) % 256; }));
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 0, 0), (Rgb{200, 100, 50}));
    EXPECT_EQ(pixelAt(*picture, 1, 0), (Rgb{0, 0, 0}));  // index 3
    EXPECT_EQ(pixelAt(*picture, 3, 0), (Rgb{0, 0, 0}));  // index 9
}

TEST(BmpDecoder, ColourTableFollowsTheHeaderTheFileHas) {
    // V4 (108), V5 (124) and OS/2 2.x (64) headers: the table starts at 14 + biSize.
    for (std::uint32_t infoSize : {40u, 52u, 56u, 64u, 108u, 124u}) {
        BmpLayout layout;
        layout.width = 3;
        layout.bits = 8;
        layout.infoSize = infoSize;
        layout.coloursUsed = 3;
        layout.table = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        const auto value = [](int x, int) { return static_cast<std::uint32_t>(x); };
        const auto picture = decodePicture(makeBmp(layout, value));
        ASSERT_TRUE(picture) << infoSize;
        expectPixels(*picture, layout, value);
    }
}

TEST(BmpDecoder, ShortInfoHeaderKeepsTheTableAtFiftyFour) {
    // A 12-byte size field is not believed: the 40-byte reading stands and the
    // table is read from offset 54.
    BmpLayout layout;
    layout.width = 2;
    layout.bits = 8;
    layout.infoSize = 40;
    layout.coloursUsed = 2;
    layout.table = {{9, 8, 7}, {6, 5, 4}};
    Bytes file = makeBmp(layout, [](int x, int) { return static_cast<std::uint32_t>(x); });
    // Byte 14 is the low byte of the info header's size field, which follows the 14-byte file
    // header; its higher bytes stay zero.
    file[14] = 12;
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 1, 0), (Rgb{6, 5, 4}));
    // A header size that would put the table past bfOffBits gives none.
    file[14] = 200;
    EXPECT_FALSE(decodePicture(file));
}

TEST(BmpDecoder, PixelRowsStartAtBfOffBits) {
    BmpLayout layout;
    layout.width = 2;
    layout.bits = 24;
    // Thirteen unused bytes lie between the header and the first pixel row.
    layout.offBits = 54 + 13;  // a gap the reader skips
    const auto value = [](int x, int) { return x ? 0x123456u : 0xABCDEFu; };
    const auto picture = decodePicture(makeBmp(layout, value));
    ASSERT_TRUE(picture);
    expectPixels(*picture, layout, value);
}

TEST(BmpDecoder, LastRowNeedsItsPixelsButNotItsPadding) {
    BmpLayout layout;
    layout.width = 5;
    layout.height = 3;
    layout.bits = 24;
    // Five pixels at 24 bits take 15 bytes, padded to 16; the file is built without the last row's
    // padding byte.
    layout.dropLastPadding = true;
    const auto picture = decodePicture(makeBmp(layout, pattern));
    ASSERT_TRUE(picture);
    expectPixels(*picture, layout, pattern);
}

// The edit changes the layout before the file is built; the patch changes the built bytes
// afterwards, for cases a layout cannot express.
struct BmpRefusal {
    const char* name;
    std::function<void(BmpLayout&)> edit;
    std::function<void(Bytes&)> patch;
    Refusal why;
};

TEST(BmpDecoder, RefusesWhatItDoesNotReadAndSaysWhy) {
    const auto none = [](Bytes&) {};
    // Writes v little-endian at the given offset. The cases use offset 10 for the pixel offset, 18
    // for the width and 22 for the height.
    const auto setLe32 = [](Bytes& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const BmpRefusal cases[] = {
        {"0-bit", [](BmpLayout& s) { s.bits = 0; }, none, Refusal::Unsupported},
        {"64-bit", [](BmpLayout& s) { s.bits = 64; }, none, Refusal::Unsupported},
        {"bit fields at 24 bits",
         [](BmpLayout& s) {
             // Compression 3 is bit fields, which this decoder reads only at 16 and 32 bits.
             s.compression = 3;
             s.masks = {{0xFF0000, 0xFF00, 0xFF, 0}};
         },
         none, Refusal::Unsupported},
        {"bit fields at 8 bits",
         [](BmpLayout& s) {
             s.bits = 8;
             s.table = greyRamp(256);
             s.compression = 3;
             s.masks = {{0xE0, 0x1C, 0x3, 0}};
         },
         none, Refusal::Unsupported},
        {"mask with a gap",
         [](BmpLayout& s) {
             s.bits = 32;
             s.compression = 3;
             // Red's mask is not a single run of bits.
             s.masks = {{0xFF0F00, 0xF0, 0xF, 0}};
         },
         none, Refusal::BadHeader},
        {"alpha mask with a gap",
         [](BmpLayout& s) {
             s.bits = 32;
             s.compression = 3;
             s.infoSize = 124;
             s.masks = {{0xFF0000, 0xFF00, 0xFF, 0x81000000}};
         },
         none, Refusal::BadHeader},
        {"16-bit mask beyond 16 bits",
         [](BmpLayout& s) {
             s.bits = 16;
             s.compression = 3;
             // Red's mask lies above bit 15, beyond the 16-bit pixel word.
             s.masks = {{0x1F0000, 0x3E0, 0x1F, 0}};
         },
         none, Refusal::BadHeader},
        {"masks past bfOffBits",
         [](BmpLayout& s) {
             s.bits = 32;
             s.compression = 3;
             s.masks = {{0xFF0000, 0xFF00, 0xFF, 0}};
             // The masks that follow the header would end after offset 60, where the pixels are
             // said to start.
             s.offBits = 60;
         },
         none, Refusal::BadHeader},
        {"run-length 8 at 4 bits",
         [](BmpLayout& s) {
             s.bits = 4;
             s.table = greyRamp(16);
             // Compression 1 (8-bit runs) and 2 (4-bit runs) only fit their own depth; a mismatch
             // is a bad header rather than an unsupported one.
             s.compression = 1;
         },
         none, Refusal::BadHeader},
        {"run-length 4 at 8 bits",
         [](BmpLayout& s) {
             s.bits = 8;
             s.table = greyRamp(256);
             s.compression = 2;
         },
         none, Refusal::BadHeader},
        {"24-bit runs",
         [](BmpLayout& s) {
             // With the 64-byte OS/2 header, compression 4 means 24-bit runs rather than embedded
             // JPEG.
             s.compression = 4;
             s.infoSize = 64;
         },
         none, Refusal::Unsupported},
        {"embedded JPEG", [](BmpLayout& s) { s.compression = 4; }, none, Refusal::Unsupported},
        {"embedded PNG", [](BmpLayout& s) { s.compression = 5; }, none, Refusal::Unsupported},
        {"bfOffBits inside the table",
         [](BmpLayout& s) {
             s.bits = 4;
             s.table = greyRamp(16);
             // The 16-entry table fills bytes 54 to 117, so an offset of 114 lands inside it.
             s.offBits = 54 + 60;
         },
         none, Refusal::BadHeader},
        {"bfOffBits inside the header", [](BmpLayout& s) { s.offBits = 50; }, none, Refusal::BadHeader},
        {"colour count past bfOffBits",
         [](BmpLayout& s) {
             s.bits = 8;
             s.table = greyRamp(256);
             // A table this long, 4 GiB, cannot fit before the pixel offset.
             s.coloursUsed = 0x40000000;
         },
         none, Refusal::BadHeader},
        {"truncated last row", [](BmpLayout&) {}, [](Bytes& b) { b.resize(b.size() - 3); }, Refusal::Truncated},
        {"truncated header", [](BmpLayout&) {}, [](Bytes& b) { b.resize(53); }, Refusal::Truncated},
        {"zero width", [](BmpLayout& s) { s.width = 0; }, none, Refusal::Empty},
        {"zero height", [](BmpLayout&) {}, [&](Bytes& b) { setLe32(b, 22, 0); }, Refusal::Empty},
        // Negated in 32 bits these would stay negative (or be undefined).
        {"most negative height", [](BmpLayout&) {}, [&](Bytes& b) { setLe32(b, 22, 0x80000000u); }, Refusal::TooLarge},
        {"most negative width", [](BmpLayout&) {}, [&](Bytes& b) { setLe32(b, 18, 0x80000000u); }, Refusal::TooLarge},
        {"too many pixels", [](BmpLayout&) {},
         [&](Bytes& b) {
             // 40000 × 40000 is 1.6 billion pixels.
             setLe32(b, 18, 40000);
             setLe32(b, 22, 40000);
         },
         Refusal::TooLarge},
        {"rows beyond the bytes", [](BmpLayout&) {}, [&](Bytes& b) { setLe32(b, 22, 1000); }, Refusal::Truncated},
        {"bfOffBits beyond the bytes", [](BmpLayout&) {}, [&](Bytes& b) { setLe32(b, 10, 0xFFFFFFF0u); },
         Refusal::Truncated},
    };
    // Every case starts from a 6 × 4 picture with the layout's other defaults.
    for (const BmpRefusal& c : cases) {
        BmpLayout layout;
        layout.width = 6;
        layout.height = 4;
        c.edit(layout);
        Bytes file = makeBmp(layout, [](int x, int y) { return static_cast<std::uint32_t>(x + y); });
        c.patch(file);
        // The result starts at None, so a refusal that leaves it unset fails the check. Names are
        // compared so that failures print readably.
        Refusal why = Refusal::None;
        EXPECT_FALSE(decodePicture(file, why)) << c.name;
        EXPECT_EQ(refusalName(why), refusalName(c.why)) << c.name;
    }
}

}  // namespace
}  // namespace qv
