// The GIF writer and its LZW encoder, decoded back by giflib: images chosen
// to reach every code width, fill the code table many times over under each
// full-table rule, and use each table size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include <gif_lib.h>

#include "picturewriters/GifWriter.h"

namespace {

using qv::Bytes;
using qv::writers::FullTable;
using qv::writers::GifImage;
using qv::writers::GifLayout;

// How makeGif chooses each pixel's palette index.
enum class Fill { Uniform, Noise, Stripes, Gradient };

// Builds a one-image layout whose global table has 2^tableBits entries and whose indices follow
// the fill. Every index is reduced modulo the table size, so it stays within the table.
GifLayout makeGif(int width, int height, int tableBits, Fill fill, FullTable whenFull) {
    GifLayout layout;
    layout.screenWidth = static_cast<std::uint16_t>(width);
    layout.screenHeight = static_cast<std::uint16_t>(height);
    const int entries = 1 << tableBits;
    for (int i = 0; i < entries; ++i)
        layout.globalTable.push_back(
            {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7)});
    GifImage image;
    image.width = layout.screenWidth;
    image.height = layout.screenHeight;
    // GIF allows no LZW minimum code size below 2, so a two-colour table (tableBits 1) still codes
    // with a minimum of 2.
    image.minCodeSize = static_cast<unsigned>(std::max(2, tableBits));
    image.whenFull = whenFull;
    std::uint32_t state = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int v = 0;
            switch (fill) {
                case Fill::Uniform: v = entries - 1; break;
                case Fill::Noise:
                    // A linear congruential step, reseeded with 1 on each call, so Noise images
                    // are identical between runs. The top 8 bits give 0..255 before the modulo.
                    state = state * 1664525u + 1013904223u;
                    v = static_cast<int>(state >> 24);
                    break;
                // Stripes change index every 3 pixels and shift by one index on each row.
                case Fill::Stripes: v = (x / 3 + y) % entries; break;
                // For example, width 640 with 256 entries gives index x*256/640, so each index
                // covers 2 or 3 columns.
                case Fill::Gradient: v = (x * entries) / width; break;
            }
            image.indices.push_back(static_cast<std::uint8_t>(v % entries));
        }
    layout.images.push_back(std::move(image));
    return layout;
}

// The cursor over the encoded bytes that giflib's read callback advances.
struct Reader {
    const Bytes* bytes;
    std::size_t at = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* r = static_cast<Reader*>(gif->UserData);
    // Hands over at most what remains, so a truncated file shows up as a short read to giflib
    // instead of a read past the buffer.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), r->bytes->size() - r->at);
    std::memcpy(buffer, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

// Indices as giflib decodes them; empty when it refuses the file.
std::vector<std::uint8_t> decodeWithGiflib(const Bytes& bytes) {
    Reader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
    if (!gif) return {};
    std::vector<std::uint8_t> out;
    // A failed decode, or any image count other than one, leaves out empty, and the size assertion
    // then fails.
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1) {
        const SavedImage& image = gif->SavedImages[0];
        out.assign(image.RasterBits,
                   image.RasterBits + static_cast<std::ptrdiff_t>(image.ImageDesc.Width) * image.ImageDesc.Height);
    }
    DGifCloseFile(gif, &error);
    return out;
}

struct RoundTripCase {
    const char* name;
    int width, height, tableBits;
    Fill fill;
    FullTable whenFull;
};

// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class GifWriterRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GifWriterRoundTrip, GiflibDecodesTheSameIndices) {
    const RoundTripCase& c = GetParam();
    const GifLayout layout = makeGif(c.width, c.height, c.tableBits, c.fill, c.whenFull);
    const std::vector<std::uint8_t> decoded = decodeWithGiflib(writeGif(layout));
    // Checked first, so a file giflib refuses fails here with both sizes shown, before the element
    // comparison.
    ASSERT_EQ(decoded.size(), layout.images[0].indices.size());
    EXPECT_TRUE(decoded == layout.images[0].indices);
}

// The three Noise cases share one image, so only the full-table rule differs between them. Test
// names come from the case names.
INSTANTIATE_TEST_SUITE_P(
    Images, GifWriterRoundTrip,
    ::testing::Values(RoundTripCase{"OnePixel", 1, 1, 1, Fill::Uniform, FullTable::ClearAtOnce},
                      RoundTripCase{"TwoColoursSmallestCodes", 37, 11, 1, Fill::Stripes, FullTable::ClearAtOnce},
                      RoundTripCase{"FourColours", 64, 64, 2, Fill::Noise, FullTable::ClearAtOnce},
                      RoundTripCase{"SixteenColours", 100, 80, 4, Fill::Stripes, FullTable::ClearAtOnce},
                      // A long run makes ever-longer strings: codes widen with few pixels.
                      RoundTripCase{"LongRun", 1000, 300, 8, Fill::Uniform, FullTable::ClearAtOnce},
                      // Noise fills the 4096-entry table again and again: many clears, or
                      // none at all.
                      RoundTripCase{"NoiseClearAtOnce", 509, 257, 8, Fill::Noise, FullTable::ClearAtOnce},
                      RoundTripCase{"NoiseClearAtNextCode", 509, 257, 8, Fill::Noise, FullTable::ClearAtNextCode},
                      RoundTripCase{"NoiseKeepCoding", 509, 257, 8, Fill::Noise, FullTable::KeepCoding},
                      RoundTripCase{"Gradient", 640, 64, 8, Fill::Gradient, FullTable::ClearAtNextCode}),
    [](const ::testing::TestParamInfo<RoundTripCase>& testCase) { return std::string(testCase.param.name); });

TEST(LzwEncoder, StartsWithClearAndEndsWithEnd) {
    // Two-bit minimum: clear = 4, end = 5, three-bit codes at the start.
    const Bytes codes = qv::writers::lzwEncode(std::vector<std::uint8_t>{}, 2);
    // clear (100) then end (101), packed low bits first: 0b101100 = 0x2C.
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0], 0x2C);
}

}  // namespace
