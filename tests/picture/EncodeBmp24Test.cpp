/*
 * Checks the 24-bit BMP encoder in three ways. The whole file is checked against a known header
 * and a padded, bottom-up row layout. Piecewise output, as a header plus bands of rows or as byte
 * ranges cut anywhere, must match the whole file byte for byte. Ranges outside the file, and
 * surfaces that have a size but no pixel storage, must be refused. randomSurface, bandSplits and
 * kPieceSizes feed the piecewise tests; a decodePicture round trip closes the file.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "picture/PictureFiles.h"

namespace qv {
namespace {

// The top byte is widened to uint32_t before its shift, because a byte above 0x7F promoted to int
// and shifted by 24 would overflow.
std::uint32_t readLe32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

TEST(EncodeBmp24, MapCanvasSnapshotHasTheKnownHeaderAndBottomRowFirst) {
    Surface surface(512, 512, rgbPixel(1, 2, 3));
    surface.row(511)[0] = rgbPixel(0xAA, 0xBB, 0xCC);  // bottom-left
    surface.row(0)[0] = rgbPixel(0x11, 0x22, 0x33);    // top-left
    const Bytes file = encodeBmp24(surface);
    // Each row is 512 × 3 = 1536 bytes, already a multiple of four, so the file is 54 + 512 × 1536
    // = 786486 bytes.
    ASSERT_EQ(file.size(), 786486u);
    // Read little-endian: file size 0x0C0036 = 786486, pixel offset 0x36 = 54, header size 0x28 =
    // 40, width and height 0x200 = 512, one plane, 0x18 = 24 bits, image size 0x0C0000 = 786432.
    // The height is positive, so rows are stored bottom-up.
    const Bytes header = {0x42, 0x4D, 0x36, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36, 0x00, 0x00, 0x00,
                          0x28, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00,
                          0x18, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), header);
    // The first stored row is the bottom row, blue-green-red.
    EXPECT_EQ(file[54], 0xCC);
    EXPECT_EQ(file[55], 0xBB);
    EXPECT_EQ(file[56], 0xAA);
    // Surface row 0, the top row, is the last stored row, at 54 + 511 × 1536.
    const std::size_t lastRow = 54 + 511 * 1536;
    EXPECT_EQ(file[lastRow], 0x33);
    EXPECT_EQ(file[lastRow + 1], 0x22);
    EXPECT_EQ(file[lastRow + 2], 0x11);
}

TEST(EncodeBmp24, TenByTenRowsArePaddedToThirtyTwoBytes) {
    Surface surface(10, 10, rgbPixel(0xFF, 0xFF, 0xFF));
    const Bytes file = encodeBmp24(surface);
    // A row of 10 × 3 = 30 bytes pads to 32, so the file is 54 + 10 × 32 = 374 bytes, and offset
    // 34 holds the image size, 320.
    ASSERT_EQ(file.size(), 374u);
    EXPECT_EQ(readLe32(file, 2), 374u);
    EXPECT_EQ(readLe32(file, 34), 320u);
    for (int row = 0; row < 10; ++row) {
        const std::size_t at = 54 + 32 * static_cast<std::size_t>(row);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(file[at + i], 0xFF) << "row " << row << " byte " << i;
        EXPECT_EQ(file[at + 30], 0) << "pad, row " << row;
        EXPECT_EQ(file[at + 31], 0) << "pad, row " << row;
    }
}

TEST(EncodeBmp24, SurfaceWithoutPixelsGivesEmptyBytes) {
    EXPECT_TRUE(encodeBmp24(Surface{}).empty());
    // A size set by hand, with an empty pixels vector, must give no bytes rather than a header.
    Surface lying;
    lying.width = 4;
    lying.height = 4;  // no pixel storage behind the size
    EXPECT_TRUE(encodeBmp24(lying).empty());
}

Surface randomSurface(std::int32_t w, std::int32_t h, unsigned seed) {
    std::mt19937 random(seed);
    Surface surface(w, h, 0);
    for (auto& px : surface.pixels) px = kOpaque | (random() & 0xFFFFFF);
    return surface;
}

// Band sizes that cover every row: one at a time, uneven, all at once.
std::vector<std::vector<std::int32_t>> bandSplits(std::int32_t height) {
    std::vector<std::vector<std::int32_t>> splits;
    splits.emplace_back(static_cast<std::size_t>(height), 1);
    std::vector<std::int32_t> uneven;
    // band % 5 + 2 cycles 2, 4, 6, 3, 5 and back to 2, and the last band is cut to the rows left:
    // a height of 13 gives 2, 4, 6, 1.
    for (std::int32_t left = height, band = 2; left > 0; band = band % 5 + 2) {
        uneven.push_back(std::min(band, left));
        left -= uneven.back();
    }
    splits.push_back(uneven);
    splits.push_back({height});
    return splits;
}

// Widths 1, 2, 3 and 5 pad every row; 4 and 16 fill it; 17 and 33 pass the
// sixteen-pixel fast path with a tail.
const std::pair<std::int32_t, std::int32_t> kPieceSizes[] = {{1, 1},  {1, 9},  {2, 3},   {3, 7}, {4, 4},
                                                             {5, 11}, {16, 2}, {17, 13}, {33, 6}};

TEST(EncodeBmp24InPieces, BandsOfRowsAfterTheHeaderMakeTheWholeFile) {
    for (const auto& [w, h] : kPieceSizes) {
        const Surface surface = randomSurface(w, h, static_cast<unsigned>(w * 100 + h));
        const Bytes whole = encodeBmp24(surface);
        ASSERT_EQ(bmp24FileSize(surface), whole.size()) << w << "x" << h;
        // The stride is 3w rounded up to a multiple of four: w = 5 gives 15, then 16.
        const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
        for (const std::vector<std::int32_t>& bands : bandSplits(h)) {
            // Poisoned, so padding the encoder forgets to write shows.
            Bytes pieces(whole.size(), 0xEE);
            // Every byte starts as 0xEE, so padding or header bytes the encoder fails to write
            // make the comparison fail.
            writeBmp24Header(surface, pieces.data());
            std::int32_t row = 0;
            for (const std::int32_t rows : bands) {
                // Each band is written at its first row's offset past the 54-byte header. Rows are
                // numbered in surface order, and the encoder itself places them bottom-up within
                // the file.
                encodeBmp24Rows(surface, row, rows, pieces.data() + 54 + static_cast<std::size_t>(row) * stride);
                row += rows;
            }
            EXPECT_EQ(pieces, whole) << w << "x" << h << " in " << bands.size() << " bands";
        }
    }
}

TEST(EncodeBmp24InPieces, ByteRangesCutAnywhereMakeTheWholeFile) {
    for (const auto& [w, h] : kPieceSizes) {
        const Surface surface = randomSurface(w, h, static_cast<unsigned>(w * 100 + h + 1));
        const Bytes whole = encodeBmp24(surface);
        const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
        // Cuts inside the header, inside pixels, inside padding and on row edges.
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{5}, std::size_t{53}, stride - 1, stride + 1, 2 * stride + 7, whole.size()}) {
            Bytes pieces(whole.size(), 0xEE);
            // Pieces are laid end to end, and the last one is clipped to what remains of the file.
            for (std::size_t at = 0; at < whole.size(); at += piece) {
                const std::size_t length = std::min(piece, whole.size() - at);
                ASSERT_TRUE(encodeBmp24Part(surface, at, length, pieces.data() + at));
            }
            EXPECT_EQ(pieces, whole) << w << "x" << h << " in pieces of " << piece;
        }
    }
}

TEST(EncodeBmp24InPieces, NothingOutsideTheFileOrForASurfaceWithoutPixels) {
    const Surface surface = randomSurface(5, 3, 1);
    const std::uint64_t size = bmp24FileSize(surface);
    // Five pixels make 15 bytes, padded to 16, over three rows.
    ASSERT_EQ(size, 54u + 3 * 16);
    Bytes out(8, 0xEE);
    // A range one byte past the end, a start past the end and a length that would overflow are
    // refused. An empty range exactly at the end is accepted.
    EXPECT_FALSE(encodeBmp24Part(surface, size - 4, 5, out.data()));
    EXPECT_FALSE(encodeBmp24Part(surface, size + 1, 0, out.data()));
    EXPECT_FALSE(encodeBmp24Part(surface, 2, UINT64_MAX, out.data()));
    EXPECT_TRUE(encodeBmp24Part(surface, size, 0, out.data()));
    // Row requests outside 0..height write nothing, which the unchanged 0xEE buffer below
    // confirms.
    encodeBmp24Rows(surface, 2, 2, out.data());  // one row past the last
    encodeBmp24Rows(surface, -1, 1, out.data());
    EXPECT_EQ(out, Bytes(8, 0xEE));

    Surface lying;
    lying.width = 4;
    lying.height = 4;  // no pixel storage behind the size
    EXPECT_EQ(bmp24FileSize(lying), 0u);
    EXPECT_EQ(bmp24FileSize(Surface{}), 0u);
    // With no pixel storage the file size is 0, so even the first byte is out of range.
    EXPECT_FALSE(encodeBmp24Part(lying, 0, 1, out.data()));
    EXPECT_EQ(out, Bytes(8, 0xEE));
}

TEST(SnapshotRoundTrip, DecodedSnapshotHasTheSurfacesSizeAndColours) {
    std::mt19937 random(7);
    // Every width here but 4 leaves padding at the end of each row; 257 × 3 = 771, for example,
    // pads by one byte.
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 1}, {3, 2}, {4, 4}, {5, 7}, {10, 10}, {33, 17}, {1, 40}, {257, 3}};
    for (const auto& [w, h] : sizes) {
        Surface surface(w, h, 0);
        for (auto& px : surface.pixels) px = kOpaque | (random() & 0xFFFFFF);
        const Bytes file = encodeBmp24(surface);
        const auto picture = decodePicture(file);
        ASSERT_TRUE(picture) << w << "x" << h;
        EXPECT_EQ(picture->kind, PictureKind::Bmp);
        ASSERT_EQ(picture->width, w);
        ASSERT_EQ(picture->height, h);
        EXPECT_TRUE(picture->mask.empty());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
                // Surface pixels carry kOpaque, so each one is compared with the decoded bytes
                // rebuilt by rgbPixel.
                const std::uint32_t got = rgbPixel(picture->rgb[i], picture->rgb[i + 1], picture->rgb[i + 2]);
                ASSERT_EQ(got, surface.at(x, y)) << w << "x" << h << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace qv
