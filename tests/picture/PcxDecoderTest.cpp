/*
 * Builds small PCX files from PcxLayout descriptions with makePcx, decodes them through
 * decodePicture and checks each pixel against the layout's colour table, its planes or its bits. A
 * table of byte patches, each applied to a fresh copy of one good 10 x 4 file, checks that every
 * broken header, cut file or oversized window is refused with its own reason. The last test passes
 * a hostile window to refusedWithin, so the refusal must also come within a time and memory bound.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BoundedDecode.h"
#include "PictureFixtures.h"
#include "picture/PictureFiles.h"

namespace qv {
namespace {

using test::makePcx;
using test::PcxLayout;
using test::pixelAt;
using test::Rgb;

// Red is the index itself, so all 256 entries differ; green is the index XOR 0x55 and blue 255
// minus it, e.g. index 9 gives {9, 92, 246}.
std::vector<Rgb> pcxTable() {
    std::vector<Rgb> t;
    t.reserve(256);
    for (int i = 0; i < 256; ++i)
        t.push_back(
            {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i ^ 0x55), static_cast<std::uint8_t>(255 - i)});
    return t;
}

// An 8-bit picture of w x h at (xMin, yMin) with its table; index (x*y + x) & 255,
// runs included, and 0xC0..0xFF indices that need the run form.
PcxLayout eightBit(int w, int h, std::uint16_t bytesPerLine) {
    PcxLayout layout;
    // The window starts at (3, 5) rather than the origin, so the decoder must take the size as max
    // - min + 1: w = 71 gives xMax 73.
    layout.xMin = 3;
    layout.yMin = 5;
    layout.xMax = static_cast<std::uint16_t>(3 + w - 1);
    layout.yMax = static_cast<std::uint16_t>(5 + h - 1);
    layout.bytesPerLine = bytesPerLine;
    for (int y = 0; y < h; ++y) {
        // Each line is bytesPerLine long, or w if that is longer; bytes past the width hold the
        // filler 0xEE, which the decoder must skip.
        std::vector<std::uint8_t> line(std::max<std::size_t>(bytesPerLine, static_cast<std::size_t>(w)), 0xEE);
        // The left half is all 0xC5, a repeated index at or above 0xC0; the rest is x*y + x + 190
        // cut to eight bits, e.g. x 40, y 2 gives 310, stored as 54.
        for (int x = 0; x < w; ++x) line[x] = static_cast<std::uint8_t>(x < w / 2 ? 0xC5 : (x * y + x + 190));
        layout.lines.push_back(line);
    }
    layout.table = pcxTable();
    return layout;
}

TEST(PcxDecoder, EightBitUsesTheTableAfterTheData) {
    // Width 71 with 72 bytes a line leaves one padding byte on every line.
    const PcxLayout layout = eightBit(71, 9, 72);
    const auto picture = decodePicture(makePcx(layout));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->kind, PictureKind::Pcx8);
    ASSERT_EQ(picture->width, 71);
    ASSERT_EQ(picture->height, 9);
    EXPECT_TRUE(picture->mask.empty());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 71; ++x)
            ASSERT_EQ(pixelAt(*picture, x, y), layout.table[layout.lines[y][x]]) << x << "," << y;
}

TEST(PcxDecoder, ByteC0StandsForItself) {
    PcxLayout layout = eightBit(3, 1, 3);
    layout.lines = {{0xC0, 0x01, 0x02}};
    Bytes file = makePcx(layout);
    // The encoder wrote 0xC0 plain; it must come back as index 192.
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 0, 0), layout.table[0xC0]);
    EXPECT_EQ(pixelAt(*picture, 1, 0), layout.table[1]);
}

TEST(PcxDecoder, RunsMayCrossLines) {
    PcxLayout layout = eightBit(4, 2, 4);
    Bytes file = makePcx(layout);
    // Keeping the first 128 bytes drops the encoded lines and the table but leaves the header,
    // which still says 4 x 2 with 4 bytes a line.
    file.resize(128);
    // Eight pixels of index 9 as one run over both lines.
    file.push_back(0xC8);
    file.push_back(9);
    // The 0x0C byte comes before the 768 table bytes; the refusal case that patches the byte 769
    // from the end alters this marker.
    file.push_back(0x0C);
    for (const Rgb& c : layout.table) file.insert(file.end(), c.begin(), c.end());
    const auto picture = decodePicture(file);
    ASSERT_TRUE(picture);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(*picture, x, y), layout.table[9]);
}

TEST(PcxDecoder, ThreePlanesAreRedGreenBlue) {
    PcxLayout layout;
    layout.planes = 3;
    layout.xMax = 2;
    layout.yMax = 1;
    layout.bytesPerLine = 4;
    layout.lines = {{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0}, {10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18, 0}};
    const auto picture = decodePicture(makePcx(layout));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->kind, PictureKind::Pcx8);
    EXPECT_EQ(pixelAt(*picture, 0, 0), (Rgb{1, 4, 7}));
    EXPECT_EQ(pixelAt(*picture, 2, 1), (Rgb{12, 15, 18}));
}

TEST(PcxDecoder, OneBitIsBlackAndWhiteMostSignificantBitFirst) {
    PcxLayout layout;
    layout.version = 3;
    layout.bits = 1;
    layout.xMax = 10;  // 11 pixels
    layout.yMax = 1;
    layout.bytesPerLine = 2;
    // Two bytes give 16 bits for 11 pixels, the last five being padding: the first byte yields
    // 1,0,1,1,0,0,0,0 and the second's top three bits 0,1,1.
    layout.lines = {{0b10110000, 0b01100000}, {0xFF, 0xFF}};
    const auto picture = decodePicture(makePcx(layout));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->kind, PictureKind::Pcx1);
    ASSERT_EQ(picture->width, 11);
    ASSERT_EQ(picture->height, 2);
    const int bits[11] = {1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1};
    for (int x = 0; x < 11; ++x) {
        const std::uint8_t v = bits[x] ? 255 : 0;
        EXPECT_EQ(pixelAt(*picture, x, 0), (Rgb{v, v, v})) << x;
        EXPECT_EQ(pixelAt(*picture, x, 1), (Rgb{255, 255, 255})) << x;
    }
}

struct PcxRefusal {
    const char* name;
    std::function<void(Bytes&)> patch;
    Refusal why;
};

TEST(PcxDecoder, RefusesBrokenFilesAndSaysWhy) {
    const Bytes good = makePcx(eightBit(10, 4, 10));
    ASSERT_TRUE(decodePicture(good));
    const PcxRefusal cases[] = {
        {"header only", [](Bytes& b) { b.resize(128); }, Refusal::Truncated},
        {"xmax below xmin",
         [](Bytes& b) {
             // Zeroing the two-byte xmax puts it below the xmin of 3 that eightBit writes.
             b[8] = 0;
             b[9] = 0;
         },
         Refusal::BadHeader},
        {"ymax below ymin",
         [](Bytes& b) {
             b[10] = 0;
             b[11] = 0;
         },
         Refusal::BadHeader},
        {"two planes", [](Bytes& b) { b[65] = 2; }, Refusal::Unsupported},
        {"bytes per line below the width", [](Bytes& b) { b[66] = 9; }, Refusal::BadHeader},
        {"data cut", [](Bytes& b) { b.resize(140); }, Refusal::Truncated},
        {"table marker missing", [](Bytes& b) { b[b.size() - 769] = 0x0B; }, Refusal::NoColourTable},
        {"table cut", [](Bytes& b) { b.pop_back(); }, Refusal::Truncated},
        // Within the pixel limit, but a few hundred bytes cannot fill 32768 lines.
        {"window its data cannot fill",
         [](Bytes& b) {
             // Two-byte values, low byte first: xmax 0x8002 and ymax 0x8004 over mins 3 and 5 give
             // a 32768 x 32768 window, with 32768 bytes a line.
             b[8] = 0x02;
             b[9] = 0x80;
             b[10] = 0x04;
             b[11] = 0x80;
             b[66] = 0;
             b[67] = 0x80;
         },
         Refusal::TooLittleData},
        {"huge window",
         [](Bytes& b) {
             // All these bytes 0xFF make xmax and ymax 65535, a 65533 x 65531 window of some 4.3
             // billion pixels, with 65535 bytes a line.
             b[8] = b[9] = b[10] = b[11] = 0xFF;
             b[66] = b[67] = 0xFF;
         },
         Refusal::TooLarge},
    };
    // Names rather than values are compared, so a mismatch prints both reasons readably.
    for (const PcxRefusal& c : cases) {
        Bytes file = good;
        c.patch(file);
        Refusal why = Refusal::None;
        EXPECT_FALSE(decodePicture(file, why)) << c.name;
        EXPECT_EQ(refusalName(why), refusalName(c.why)) << c.name;
    }

    PcxLayout oneBit;
    oneBit.version = 3;
    oneBit.bits = 1;
    oneBit.planes = 4;
    oneBit.bytesPerLine = 1;
    oneBit.lines = {{0, 0, 0, 0}};
    Refusal why = Refusal::None;
    EXPECT_FALSE(decodePicture(makePcx(oneBit), why)) << "1-bit in four planes";
    EXPECT_EQ(refusalName(why), refusalName(Refusal::Unsupported));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A 2^30-pixel window over a few hundred bytes is refused before its 3 GiB
// are allocated.
TEST(PcxDecoder, HostileWindowIsRefusedWithinMemory) {
    Bytes file = makePcx(eightBit(10, 4, 10));
    file[8] = 0x02;  // xmax: 32768 pixels wide from xmin 3
    file[9] = 0x80;
    file[10] = 0x04;  // ymax: 32768 rows from ymin 5
    file[11] = 0x80;
    file[66] = 0x00;  // 32768 bytes per line
    file[67] = 0x80;
    // The decode runs under a 256 MiB memory bound, a twelfth of the 3 GiB the picture would take,
    // and must end with TooLittleData within 5 seconds.
    EXPECT_TRUE(test::refusedWithin(file, Refusal::TooLittleData, 5, 256 * test::kMiB));
}

}  // namespace
}  // namespace qv
