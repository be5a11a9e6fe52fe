// The embedded default tileset, read block by block as a GIF89a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

#include "art/tileset/DefaultTileset.h"

namespace {

// Reads a little-endian 16-bit value. For example, bytes 0x80 0x02 give 0x0280 = 640.
int le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// The fields start at values that mean "not seen", such as transparentIndex -1 and imageLeft -1,
// so a block the walk never reaches shows up in the checks.
struct TilesetGifLayout {
    int screenWidth = 0, screenHeight = 0;
    std::uint8_t screenFlags = 0;
    bool hasGce = false;
    std::uint8_t gceFlags = 0;
    int transparentIndex = -1;
    int images = 0;
    int imageLeft = -1, imageTop = -1, imageWidth = 0, imageHeight = 0;
    std::uint8_t imageFlags = 0;
    int minCodeSize = 0;
    std::size_t largestSubBlock = 0;
    bool trailerLast = false;
    bool walkedCleanly = false;
};

// Walks the blocks; stops (walkedCleanly false) at anything malformed.
TilesetGifLayout walk(std::span<const std::uint8_t> b) {
    TilesetGifLayout g;
    // The 13 bytes are the 6-byte signature followed by the 7-byte logical screen descriptor.
    if (b.size() < 13) return g;
    g.screenWidth = le16(b, 6);
    g.screenHeight = le16(b, 8);
    g.screenFlags = b[10];
    std::size_t at = 13;
    // A global colour table holds 3 << (n + 1) bytes, where n is the low three flag bits. With n =
    // 7 that is 3 << 8 = 768 bytes, for 256 entries.
    if (g.screenFlags & 0x80) at += std::size_t{3} << ((g.screenFlags & 7) + 1);
    // Each sub-block is a length byte followed by that many bytes, and a zero length ends the
    // chain. It returns false when the data runs out before that zero. Otherwise it leaves p just
    // past the zero.
    auto skipSubBlocks = [&](std::size_t& p) {
        while (p < b.size() && b[p] != 0) {
            g.largestSubBlock = std::max<std::size_t>(g.largestSubBlock, b[p]);
            p += 1 + b[p];
        }
        if (p >= b.size()) return false;
        ++p;
        return true;
    };
    while (at < b.size()) {
        const std::uint8_t introducer = b[at];
        if (introducer == 0x3B) {
            // The trailer must be the last byte, so any bytes after it make trailerLast false.
            g.trailerLast = (at == b.size() - 1);
            g.walkedCleanly = true;
            return g;
        }
        if (introducer == 0x21) {
            if (at + 1 >= b.size()) return g;
            // A graphic control extension has label 0xF9 and a data block of size 4: the flags are
            // at +3 and the transparent index at +6. Requiring at + 7 to be inside the data makes
            // sure the block's terminator exists too.
            if (b[at + 1] == 0xF9 && at + 7 < b.size() && b[at + 2] == 4) {
                g.hasGce = true;
                g.gceFlags = b[at + 3];
                g.transparentIndex = b[at + 6];
            }
            // Steps past the introducer and label. The GCE's own 4-byte block is then skipped like
            // any other sub-block.
            at += 2;
            if (!skipSubBlocks(at)) return g;
            continue;
        }
        if (introducer == 0x2C) {
            // The image descriptor is 10 bytes. This check also covers the byte after it, the code
            // size when there is no local table.
            if (at + 11 > b.size()) return g;
            ++g.images;
            g.imageLeft = le16(b, at + 1);
            g.imageTop = le16(b, at + 3);
            g.imageWidth = le16(b, at + 5);
            g.imageHeight = le16(b, at + 7);
            g.imageFlags = b[at + 9];
            at += 10;
            // A local colour table, if there is one, is sized the same way as the global one.
            if (g.imageFlags & 0x80) at += std::size_t{3} << ((g.imageFlags & 7) + 1);
            if (at >= b.size()) return g;
            g.minCodeSize = b[at++];
            if (!skipSubBlocks(at)) return g;
            continue;
        }
        // Any other introducer stops the walk with walkedCleanly still false.
        return g;  // unknown block
    }
    return g;
}

TEST(DefaultTilesetStructure, IsOneOpaqueRectangleOfA640By1408GifWithWhiteTransparentIndex) {
    const auto gif = qv::defaultTilesetGif();
    // Makes sure the header and the full 768-byte global table are there before indexing into
    // them.
    ASSERT_GT(gif.size(), 13u + 768u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");

    const TilesetGifLayout g = walk(gif);
    ASSERT_TRUE(g.walkedCleanly);
    EXPECT_TRUE(g.trailerLast);
    EXPECT_EQ(g.screenWidth, 640);
    EXPECT_EQ(g.screenHeight, 1408);
    EXPECT_TRUE(g.screenFlags & 0x80) << "global colour table";
    // A size field of 7 means 2 << 7 = 256 table entries.
    EXPECT_EQ(g.screenFlags & 7, 7) << "256 entries";

    // Entry 255 starts at 13 + 3 * 255 = 778.
    const std::size_t white = 13 + 3 * 255;
    EXPECT_EQ(gif[white], 255);
    EXPECT_EQ(gif[white + 1], 255);
    EXPECT_EQ(gif[white + 2], 255);

    ASSERT_TRUE(g.hasGce);
    EXPECT_EQ(g.gceFlags & 1, 1) << "transparent flag";
    EXPECT_EQ(g.transparentIndex, 255);

    EXPECT_EQ(g.images, 1);
    EXPECT_EQ(g.imageLeft, 0);
    EXPECT_EQ(g.imageTop, 0);
    EXPECT_EQ(g.imageWidth, 640);
    EXPECT_EQ(g.imageHeight, 1408);
    EXPECT_EQ(g.imageFlags & 0x40, 0) << "not interlaced";
    EXPECT_EQ(g.imageFlags & 0x80, 0) << "no local table";
    EXPECT_EQ(g.minCodeSize, 8);
    EXPECT_LE(g.largestSubBlock, 255u);
}

// With entries 0 to 254 never pure white, a white pixel after decoding can only come from the
// transparent index. The pixel test depends on this.
TEST(DefaultTilesetStructure, OnlyTheTransparentEntryIsPureWhite) {
    const auto gif = qv::defaultTilesetGif();
    ASSERT_GT(gif.size(), 13u + 768u);
    for (int i = 0; i < 255; ++i) {
        const std::size_t at = 13 + 3 * static_cast<std::size_t>(i);
        EXPECT_FALSE(gif[at] == 255 && gif[at + 1] == 255 && gif[at + 2] == 255) << "entry " << i;
    }
}

TEST(DefaultTilesetStructure, EmbeddedBytesAreTheGeneratedFile) {
    std::ifstream in(QV_TILESET_GIF, std::ios::binary);
    ASSERT_TRUE(in) << QV_TILESET_GIF;
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto gif = qv::defaultTilesetGif();
    // Sizes are compared first, so std::equal never reads past the end of the embedded bytes.
    ASSERT_EQ(file.size(), gif.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), gif.begin()));
}

}  // namespace
