// write-fuzz-seeds DIR: one small file of every kind and variant the
// decoders take, written by the shared picture writers, as a starting corpus
// that reaches each decoder's paths without the shared test pictures.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "picturewriters/DibWriter.h"
#include "picturewriters/GifWriter.h"
#include "picturewriters/IconWriter.h"
#include "picturewriters/JpegWriter.h"
#include "picturewriters/PcxWriter.h"
#include "picturewriters/PngWriter.h"
#include "picturewriters/WebpWriter.h"

namespace {

using namespace qv::writers;

// Builds a palette of `entries` colours. Red rises from 0 to 255, blue falls from 255 to 0, and
// green is i*37 wrapped to a byte. It divides by entries-1, so entries must be at least 2, as
// every caller passes. In ramp(4), entry 2 is {170, 74, 85}.
std::vector<Rgb> ramp(int entries) {
    std::vector<Rgb> table;
    for (int i = 0; i < entries; ++i)
        table.push_back({static_cast<std::uint8_t>(i * 255 / (entries - 1)), static_cast<std::uint8_t>(i * 37),
                         static_cast<std::uint8_t>(255 - i * 255 / (entries - 1))});
    return table;
}

// Packs a direct colour as 0xRRGGBB from the position. colour(2, 3) has red 80, green 90 and blue
// (2^3)*20 = 20, so it gives 0x505A14.
std::uint32_t colour(int x, int y) {
    return static_cast<std::uint32_t>((x * 40) << 16 | (y * 30) << 8 | ((x ^ y) * 20));
}

// Gives row-major palette indices. Each pair of columns shares an index, and each row starts one
// index further on, wrapping at entries. With 16 entries, (5, 1) gives 2+1 = 3.
std::vector<std::uint8_t> indices(int width, int height, int entries) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(static_cast<std::uint8_t>((x / 2 + y) % entries));
    return out;
}

// The picture is 7 pixels wide, so rows at most depths need padding to four bytes, and a negative
// height asks for top-down rows. Depths up to 8 get a full palette and index pixels; deeper ones
// take direct colours from colour().
qv::Bytes bmp(std::int32_t height, std::uint16_t bits) {
    BmpLayout layout;
    layout.width = 7;
    layout.height = height;
    layout.bits = bits;
    if (bits <= 8) layout.table = ramp(1 << bits);
    const int entries = bits <= 8 ? 1 << bits : 0;
    return writeBmp(
        layout, [&](int x, int y) { return entries ? static_cast<std::uint32_t>((x + y) % entries) : colour(x, y); });
}

// Bit fields at 16 or 32 bits: masks (red, green, blue, alpha) inside a
// header of infoSize bytes, or after a 40-byte one.
qv::Bytes bitFields(std::uint16_t bits, std::uint32_t infoSize, std::array<std::uint32_t, 4> masks) {
    // Compression 3 is the BMP bit-field method. Pixel values come from a multiplicative hash of
    // the position, which scatters bits over the whole word under every mask.
    BmpLayout layout;
    layout.width = 7;
    layout.height = 5;
    layout.bits = bits;
    layout.compression = 3;
    layout.infoSize = infoSize;
    layout.masks = masks;
    return writeBmp(layout, [](int x, int y) { return static_cast<std::uint32_t>(x * 0x9E3779B9u + y * 0x7F4A7C15u); });
}

// Run-length codes at 8 or 4 bits, a move among them.
qv::Bytes runLength(std::uint16_t bits) {
    // Compression 1 is RLE8 and 2 is RLE4. Values stay below 1 << bits; at 4 bits, (3, 3) gives
    // (1+9) % 16 = 10.
    BmpLayout layout;
    layout.width = 9;
    layout.height = 6;
    layout.bits = bits;
    layout.compression = bits == 8 ? 1 : 2;
    layout.table = ramp(bits == 8 ? 256 : 16);
    const auto value = [bits](int x, int y) { return static_cast<std::uint32_t>(x / 3 + y * y) % (1u << bits); };
    qv::Bytes codes = encodeRunLength(9, 6, bits, value);
    // As BMP run-length codes, the escape 0,2 moves the cursor by (1, 0), and 2,3 then paints two
    // pixels of index 3. This pushes the codes that follow three pixels along.
    codes.insert(codes.begin(), {0, 2, 1, 0, 2, 3});  // a move and a run, then rows that run over
    layout.pixelData = codes;
    return writeBmp(layout, value);
}

// Builds 13 by 11 RGBA pixels. Alpha is 255 when `alpha` is false; otherwise it is (x+y)*20
// wrapped to a byte.
qv::Bytes webp(WebpCoding coding, bool alpha) {
    qv::Bytes rgba;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x)
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 23),
                         static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(alpha ? (x + y) * 20 : 255)});
    return writeWebp(rgba, 13, 11, coding, 50);
}

// Makes a 9 by 10 screen with a 16-colour global table and a comment. Image i is i pixels narrower
// and shorter, so a second frame is 8 by 9 and lies inside the screen. A minimum code size of 4
// matches the 16 entries, and `local` gives each image its own copy of the ramp.
qv::Bytes gif(bool interlaced, bool local, int images) {
    GifLayout layout;
    layout.screenWidth = 9;
    layout.screenHeight = 10;
    layout.globalTable = ramp(16);
    layout.comment = "seed";
    for (int i = 0; i < images; ++i) {
        GifImage image;
        image.width = static_cast<std::uint16_t>(9 - i);
        image.height = static_cast<std::uint16_t>(10 - i);
        image.interlaced = interlaced;
        image.minCodeSize = 4;
        image.indices = indices(image.width, image.height, 16);
        if (local) image.localTable = ramp(16);
        image.control = GifGraphicControl{10, 3};
        layout.images.push_back(std::move(image));
    }
    return writeGif(layout);
}

// Type 1 makes an icon and type 2 a cursor. There are two entries: a 16 by 16 one at 24 bits from
// colour(), and a 32 by 32 one at `bits` whose mask marks the 21 pixels where x+y < 6 as
// transparent.
qv::Bytes icon(std::uint16_t type, std::uint16_t bits) {
    IconImageLayout image;
    image.width = 32;
    image.height = 32;
    image.bits = bits;
    if (bits <= 8) image.table = ramp(1 << bits);
    const int entries = bits <= 8 ? 1 << bits : 0;
    image.value = [&](int x, int y) { return entries ? static_cast<std::uint32_t>((x + y) % entries) : colour(x, y); };
    image.transparent = [](int x, int y) { return x + y < 6; };
    return writeIconFile(type, {{16, 16, 0, writeIconImage(IconImageLayout{16, 16, 24, {}, colour, {}})},
                                {32, 32, 16, writeIconImage(image)}});
}

// xMax 12 and yMax 5 are inclusive, giving 13 by 6 pixels. Thirteen one-bit pixels need 2 bytes a
// line, and 14 bytes hold thirteen eight-bit ones with one to spare.
qv::Bytes pcx(std::uint8_t bits) {
    PcxLayout layout;
    layout.version = bits == 1 ? 3 : 5;
    layout.bits = bits;
    layout.xMax = 12;
    layout.yMax = 5;
    layout.bytesPerLine = bits == 1 ? 2 : 14;
    for (int y = 0; y <= layout.yMax; ++y) {
        std::vector<std::uint8_t> line;
        for (int x = 0; x < layout.bytesPerLine; ++x)
            line.push_back(static_cast<std::uint8_t>(x < 6 ? 0xC7 : x * 20 + y));
        layout.lines.push_back(line);
    }
    if (bits == 8) layout.table = ramp(256);
    return writePcx(layout);
}

// The picture is 17 by 9, not whole 8-pixel blocks, so the edge blocks are partial. Sample c of
// (x, y) is x*13+y*7+c*50 wrapped to a byte.
qv::Bytes jpeg(int components, J_COLOR_SPACE space, bool progressive) {
    return writeJpeg({17, 9, components, space, 75, progressive},
                     [](int x, int y, int c) { return static_cast<std::uint8_t>(x * 13 + y * 7 + c * 50); });
}

// A small PNG of the colour type and depth, every filter in turn, with tRNS
// where the type has it, its data split over two IDAT chunks.
qv::Bytes png(std::uint8_t colourType, std::uint8_t depth, bool interlaced) {
    PngLayout layout;
    layout.width = 11;
    layout.height = 7;
    layout.colourType = colourType;
    layout.depth = depth;
    layout.interlaced = interlaced;
    layout.idatParts = 2;
    // levels is 2^depth and every sample is taken mod levels, so it fits the depth. At depth 4,
    // (1, 2, c=0) gives 59 % 16 = 11; at depth 16, levels is 65536.
    const unsigned levels = 1u << depth;
    if (colourType == 3) {
        layout.palette = ramp(static_cast<int>(levels));
        // Alphas are given only for palette entries 0 to 2.
        layout.transparency = {0, 100, 200};
    } else if (colourType == 0) {
        // The grey key 1 is written as one 16-bit value.
        layout.transparency = {0, 1};
    } else if (colourType == 2) {
        // The RGB key (1, 2, 3) is written as three 16-bit values.
        layout.transparency = {0, 1, 0, 2, 0, 3};
    }
    // Adds a tEXt chunk with keyword "k", a zero separator and the text "v".
    layout.beforeData = {{"tEXt", qv::Bytes{'k', 0, 'v'}}};
    return writePng(layout, [levels](int x, int y, int c) {
        return static_cast<std::uint16_t>((x * 37 + y * 11 + c * 101) % levels);
    });
}

// An icon whose entry stores a PNG.
qv::Bytes pngIcon() { return writeIconFile(1, {{32, 32, 0, png(6, 8, false)}}); }

}  // namespace

// Every seed is built before any file is written. Each goes to DIR/name, and a failed open, a
// short write, a failed close or an empty seed stops with 1, leaving the earlier files in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const struct {
        const char* name;
        qv::Bytes bytes;
    } seeds[] = {
        {"seed-1bit.bmp", bmp(5, 1)},
        {"seed-4bit.bmp", bmp(5, 4)},
        {"seed-8bit.bmp", bmp(5, 8)},
        {"seed-24bit.bmp", bmp(5, 24)},
        {"seed-32bit-top-down.bmp", bmp(-5, 32)},
        {"seed-2bit.bmp", bmp(5, 2)},
        {"seed-16bit.bmp", bmp(5, 16)},
        {"seed-565.bmp", bitFields(16, 40, {0xF800, 0x07E0, 0x001F, 0})},
        {"seed-4444-v5.bmp", bitFields(16, 124, {0x0F00, 0x00F0, 0x000F, 0xF000})},
        {"seed-bgra-v5.bmp", bitFields(32, 124, {0xFF0000, 0xFF00, 0xFF, 0xFF000000})},
        {"seed-1010102-v4.bmp", bitFields(32, 108, {0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000})},
        {"seed-rle8.bmp", runLength(8)},
        {"seed-rle4.bmp", runLength(4)},
        {"seed-lossy.webp", webp(WebpCoding::Lossy, false)},
        {"seed-lossy-alpha.webp", webp(WebpCoding::Lossy, true)},
        {"seed-lossless.webp", webp(WebpCoding::Lossless, false)},
        {"seed-lossless-alpha.webp", webp(WebpCoding::Lossless, true)},
        {"seed.gif", gif(false, false, 1)},
        {"seed-interlaced-local.gif", gif(true, true, 1)},
        {"seed-animated.gif", gif(false, false, 2)},
        {"seed-8bit.ico", icon(1, 8)},
        {"seed-24bit.cur", icon(2, 24)},
        {"seed-8bit.pcx", pcx(8)},
        {"seed-1bit.pcx", pcx(1)},
        {"seed.jpg", jpeg(3, JCS_RGB, false)},
        {"seed-progressive.jpg", jpeg(3, JCS_RGB, true)},
        {"seed-grey.jpg", jpeg(1, JCS_GRAYSCALE, false)},
        {"seed-grey1.png", png(0, 1, false)},
        {"seed-grey4-adam7.png", png(0, 4, true)},
        {"seed-grey16.png", png(0, 16, false)},
        {"seed-rgb8.png", png(2, 8, false)},
        {"seed-rgb16-adam7.png", png(2, 16, true)},
        {"seed-indexed2.png", png(3, 2, false)},
        {"seed-indexed8-adam7.png", png(3, 8, true)},
        {"seed-grey-alpha8.png", png(4, 8, false)},
        {"seed-grey-alpha16.png", png(4, 16, true)},
        {"seed-rgba8.png", png(6, 8, false)},
        {"seed-rgba16-adam7.png", png(6, 16, true)},
        {"seed-png-entry.ico", pngIcon()},
    };
    for (const auto& seed : seeds) {
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const bool ok = file && std::fwrite(seed.bytes.data(), 1, seed.bytes.size(), file) == seed.bytes.size();
        if (!file || std::fclose(file) != 0 || !ok || seed.bytes.empty()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
