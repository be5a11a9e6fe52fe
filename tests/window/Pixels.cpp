/*
 * Picture helpers for tests: they turn decoded pictures into surfaces, cut and stamp surfaces the
 * way tiles are placed, and compare a screenshot with an expected surface in a readable message.
 * They also write and read plain 24-bit BMP data. Each helper clips to the surfaces it touches
 * instead of failing.
 */
#include "tests/window/Pixels.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "art/tileset/DefaultTileset.h"
#include "picture/PictureFiles.h"

namespace qv::test {

// The rgb bytes run red, green, blue for each pixel, so rgb must hold 3 × width × height bytes.
Surface surfaceOf(const Picture& picture) {
    Surface s(picture.width, picture.height, 0);
    for (std::size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] = rgbPixel(picture.rgb[3 * i], picture.rgb[3 * i + 1], picture.rgb[3 * i + 2]);
    return s;
}

const Surface& defaultTileset() {
    // Decoded on the first call and then shared by every caller; a failed decode throws instead of
    // leaving an empty tileset.
    static const Surface tileset = [] {
        const auto picture = decodePicture(defaultTilesetGif());
        if (!picture) throw std::runtime_error("the default tileset does not decode");
        return surfaceOf(*picture);
    }();
    return tileset;
}

Surface crop(const Surface& source, int x, int y, int w, int h) {
    // Pixels of the box that fall outside source stay 0.
    Surface s(w, h, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < source.width && y + j < source.height)
                s.row(j)[i] = source.at(x + i, y + j);
    return s;
}

void stamp(Surface& target, const Surface& brush, int left, int top) {
    for (int j = 0; j < brush.height; ++j)
        for (int i = 0; i < brush.width; ++i) {
            const int x = left + i, y = top + j;
            if (x < 0 || y < 0 || x >= target.width || y >= target.height) continue;
            // White brush pixels are transparent and leave the target as it was.
            if (brush.at(i, j) != kWhite) target.row(y)[x] = brush.at(i, j);
        }
}

std::string colourText(std::uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", pixel & 0xFFFFFFu);
    return text;
}

std::string differences(const Surface& shot, Point at, const Surface& expected) {
    int count = 0;
    std::string first;
    for (int j = 0; j < expected.height; ++j)
        for (int i = 0; i < expected.width; ++i) {
            const int x = at.x + i, y = at.y + j;
            const bool inside = x >= 0 && y >= 0 && x < shot.width && y < shot.height;
            const std::uint32_t got = inside ? shot.at(x, y) : 0;
            // Only the low 24 bits are compared; a pixel of expected that lies outside shot counts
            // as different.
            if (inside && (got & 0xFFFFFFu) == (expected.at(i, j) & 0xFFFFFFu)) continue;
            if (count++ == 0) {
                std::ostringstream where;
                where << '(' << i << ", " << j << ") shows " << (inside ? colourText(got) : "nothing") << ", expected "
                      << colourText(expected.at(i, j));
                first = where.str();
            }
        }
    // Empty on a match, else e.g. "3 of 6144 pixels differ; first at (5, 2) shows #FFFFFF,
    // expected #00AA00".
    if (count == 0) return {};
    return std::to_string(count) + " of " + std::to_string(expected.width * expected.height) +
           " pixels differ; first at " + first;
}

int countPixels(const Surface& shot, int x, int y, int w, int h, const std::function<bool(std::uint32_t)>& test) {
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < shot.width && j < shot.height && test(shot.at(i, j))) ++count;
    return count;
}

// A pixel is dark only when red, green and blue are all below 128.
bool isDark(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) < 128 && ((pixel >> 8) & 0xFF) < 128 && (pixel & 0xFF) < 128;
}

Bytes bmpHeader(int w, int h) {
    // Rows are padded to four bytes: width 5 gives 15 bytes, stored as 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) / 4 * 4;
    const std::uint32_t image = stride * static_cast<std::uint32_t>(h);
    Bytes b(54, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    // Little-endian fields: file size, pixel offset 54 after the 14- and 40-byte headers, header
    // size, width, height, one plane, 24 bits and image size.
    put32(2, 54 + image);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    put32(34, image);
    return b;
}

Surface bmpPixels(const Bytes& file, int w, int h) {
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    Surface s(w, h, 0);
    for (int y = 0; y < h; ++y) {
        // A positive height stores rows bottom-up with each pixel as blue, green, red; a pixel
        // past the file's end stays 0.
        const std::size_t row = 54 + stride * static_cast<std::size_t>(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::size_t at = row + 3 * static_cast<std::size_t>(x);
            if (at + 2 < file.size()) s.row(y)[x] = rgbPixel(file[at + 2], file[at + 1], file[at]);
        }
    }
    return s;
}

}  // namespace qv::test
