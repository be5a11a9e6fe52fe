/*
 * Turns the synthetic art into picture files by filling each writer's layout from the art and
 * passing it to the shared picture writers. Indexed art goes to GIF and PCX, with its palette
 * spread into a 256-entry colour table. RGB goes to JPEG as given. Icon art is drawn here as a
 * shaded disc and written as one 24-bit icon image together with its transparency.
 */
#include "ArtFiles.h"

#include <algorithm>

#include "picturewriters/GifWriter.h"
#include "picturewriters/IconWriter.h"
#include "picturewriters/JpegWriter.h"
#include "picturewriters/PcxWriter.h"

namespace qv::bench {
namespace {

// Reads the palette as 256 packed red, green, blue triples: entry i comes from bytes 3i to 3i+2,
// so entry 2 is bytes 6, 7 and 8. The palette must hold at least 768 bytes.
std::vector<writers::Rgb> tableOf(const Palette& palette) {
    std::vector<writers::Rgb> table(256);
    for (std::size_t i = 0; i < 256; ++i) table[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
    return table;
}

}  // namespace

// The single image takes the screen's own width and height, so the art's indices fill it row for
// row.
Bytes writeGif(const IndexedArt& art) {
    writers::GifLayout layout;
    layout.screenWidth = static_cast<std::uint16_t>(art.width);
    layout.screenHeight = static_cast<std::uint16_t>(art.height);
    layout.globalTable = tableOf(art.palette);
    writers::GifImage image;
    image.width = layout.screenWidth;
    image.height = layout.screenHeight;
    image.indices = art.indices;
    layout.images.push_back(std::move(image));
    return writers::writeGif(layout);
}

// PCX stores the last column and the last row rather than counts, so a 2048 x 2048 picture gives
// xMax 2047 and yMax 2047. Each line is its row of indices followed by zero padding up to
// bytesPerLine.
Bytes writePcx8(const IndexedArt& art) {
    writers::PcxLayout layout;
    layout.xMax = static_cast<std::uint16_t>(art.width - 1);
    layout.yMax = static_cast<std::uint16_t>(art.height - 1);
    // Rounds the width up to an even count: 639 becomes 640, and 640 stays 640.
    layout.bytesPerLine = static_cast<std::uint16_t>((art.width + 1) / 2 * 2);
    for (std::int32_t y = 0; y < art.height; ++y) {
        // Rows lie width indices apart in art.indices, top row first.
        const auto row = art.indices.begin() + static_cast<std::ptrdiff_t>(y) * art.width;
        std::vector<std::uint8_t> line(layout.bytesPerLine, 0);
        std::copy(row, row + art.width, line.begin());
        layout.lines.push_back(std::move(line));
    }
    layout.table = tableOf(art.palette);
    return writers::writePcx(layout);
}

Bytes writeJpeg(const std::vector<std::uint8_t>& rgb, std::int32_t width, std::int32_t height, int quality) {
    return writers::writeJpeg({width, height, 3, JCS_RGB, quality, false}, rgb);
}

// Draws a disc inscribed in the square. Pixels farther from the centre than the radius are marked
// transparent and left black. The rest get red rising with x, green falling with y, and blue
// switching between two levels in 4-pixel squares, taken from bit 2 of x xor y.
IconArt makeIconArt(std::int32_t size) {
    IconArt art;
    art.size = size;
    const std::size_t n = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    art.rgb.assign(n * 3, 0);
    art.mask.assign(n, 0);
    // For size 32 the centre is 15.5, so the radius squared is 240.25.
    const double centre = (size - 1) / 2.0;
    for (std::int32_t y = 0; y < size; ++y) {
        for (std::int32_t x = 0; x < size; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
            const double dx = x - centre, dy = y - centre;
            // Corner pixel (0,0) of a 32-pixel icon is at 15.5² + 15.5² = 480.5 > 240.25, so it is
            // transparent.
            if (dx * dx + dy * dy > centre * centre) {
                art.mask[i] = 1;
                continue;
            }
            art.rgb[i * 3] = static_cast<std::uint8_t>(40 + x * 6);
            art.rgb[i * 3 + 1] = static_cast<std::uint8_t>(200 - y * 5);
            art.rgb[i * 3 + 2] = static_cast<std::uint8_t>(((x ^ y) & 4) ? 220 : 90);
        }
    }
    return art;
}

// The value and transparent callbacks borrow art and at by reference, so the image is encoded
// inside this call while art is alive. value packs a pixel as red in bits 16-23, green in bits
// 8-15 and blue in bits 0-7.
Bytes writeIcon24(const IconArt& art) {
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(art.size) + static_cast<std::size_t>(x);
    };
    writers::IconImageLayout image;
    image.width = art.size;
    image.height = art.size;
    image.bits = 24;
    image.value = [&](int x, int y) {
        const std::uint8_t* p = &art.rgb[at(x, y) * 3];
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    };
    image.transparent = [&](int x, int y) { return art.mask[at(x, y)] != 0; };
    // The cast keeps only the low byte of the size, so 32 stays 32.
    const auto side = static_cast<std::uint8_t>(art.size);
    return writers::writeIconFile(1, {{side, side, 0, writers::writeIconImage(image), 24}});
}

}  // namespace qv::bench
