// The application icon: each drawn size is its own picture of the right
// size, enlargements keep every pixel crisp, and the scalable SVG shows
// exactly the pixels of the picture it was made from.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "art/icon/IconArt.h"
#include "art/icon/SvgWriter.h"

namespace qv::test {
namespace {

using icon::IconImage;
using icon::Rgba;

// Pixels are stored row by row, so (x, y) is at y * size + x; the product is widened to size_t
// before it is used.
Rgba at(const IconImage& image, int x, int y) { return image.pixels[static_cast<std::size_t>(y) * image.size + x]; }

// Paints the SVG's rectangles back into pixels.
IconImage fromSvg(const std::string& svg, int size) {
    IconImage image{size, std::vector<Rgba>(static_cast<std::size_t>(size) * size)};
    // Matches only one-pixel-high runs with a lowercase six-digit fill and an optional
    // fill-opacity. A rectangle written in any other form goes unmatched, its pixels are never
    // painted, and the comparison below then fails.
    const std::regex rect(
        R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="1" fill="#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})"(?: fill-opacity="([0-9.]+)")?/>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const int x = std::stoi(m[1]), y = std::stoi(m[2]), w = std::stoi(m[3]);
        const auto hex = [&](int i) { return static_cast<std::uint8_t>(std::stoi(m[i], nullptr, 16)); };
        // Opacity is scaled back to 0..255 and rounded; for example, 0.5 becomes lround(127.5) =
        // 128. A run with no opacity is opaque.
        const std::uint8_t a = m[7].matched ? static_cast<std::uint8_t>(std::lround(std::stod(m[7]) * 255)) : 255;
        // A run that reaches past the right edge is cut off at the image width.
        for (int i = x; i < x + w && i < size; ++i)
            image.pixels[static_cast<std::size_t>(y) * size + i] = {hex(4), hex(5), hex(6), a};
    }
    return image;
}

// A size outside kDrawnSizes gives an empty image, as the check for 20 below shows.
TEST(IconArtTest, EachSizeIsDrawnAtThatSize) {
    for (const int size : icon::kDrawnSizes) {
        SCOPED_TRACE(size);
        const IconImage image = icon::drawIcon(size);
        ASSERT_EQ(image.size, size);
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(size) * size);
        // The sheet's outline is opaque; the corner beyond its shadow is clear.
        int opaque = 0;
        for (const Rgba& p : image.pixels) opaque += p.a == 255;
        // More than half of the pixels must be fully opaque.
        EXPECT_GT(opaque, size * size / 2);
        // The top-right pixel, (size - 1, 0), must be fully clear.
        EXPECT_EQ(at(image, size - 1, 0).a, 0);
    }
    EXPECT_EQ(icon::drawIcon(20).size, 0);
}

TEST(IconArtTest, EnlargingRepeatsEveryPixel) {
    const IconImage small = icon::drawIcon(16);
    // Enlarging by 4 turns 16 into 64. Output pixel (x, y) copies input (x / 4, y / 4); for
    // example, (7, 13) comes from (1, 3).
    const IconImage big = icon::enlarge(small, 4);
    ASSERT_EQ(big.size, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(at(big, x, y), at(small, x / 4, y / 4)) << x << "," << y;
}

TEST(IconArtTest, SvgShowsExactlyThePixels) {
    for (const int size : {16, 64}) {
        SCOPED_TRACE(size);
        const IconImage image = icon::drawIcon(size);
        const std::string svg = icon::pixelArtSvg(image);
        EXPECT_NE(svg.find("shape-rendering=\"crispEdges\""), std::string::npos);
        const IconImage back = fromSvg(svg, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Rgba a = at(image, x, y), b = at(back, x, y);
                // A clear pixel only has to come back clear; its colour channels may differ,
                // because the SVG need not draw it at all.
                if (a.a == 0) {
                    ASSERT_EQ(b.a, 0) << x << "," << y;
                } else {
                    ASSERT_EQ(a, b) << x << "," << y;
                }
            }
    }
}

}  // namespace
}  // namespace qv::test
