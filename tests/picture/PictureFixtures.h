#pragma once
// Small picture files built in code for the decoder tests, and helpers to
// read and compare pictures. The files are written by the shared picture
// writers; the GIF layouts here are the tests' shorthand for them.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "picture/Picture.h"
#include "picturewriters/DibWriter.h"
#include "picturewriters/IconWriter.h"
#include "picturewriters/PcxWriter.h"

namespace qv::test {

using writers::Rgb;

std::optional<Bytes> readFile(const std::string& path);
Rgb pixelAt(const Picture& picture, int x, int y);

// Whether an independent reader (ImageMagick's convert) is on this machine.
bool haveIndependentReader();
// The reader's pixels of a file: red, green, blue, alpha, rows from the top;
// none when it refuses the file or cannot be run. extension tells it the kind.
std::optional<Bytes> readWithIndependentReader(const Bytes& file, const std::string& extension);

// --- BMP -------------------------------------------------------------------
using writers::BmpLayout;
// value(x, y), y from the top: a table index for 1/4/8 bits, 0xRRGGBB otherwise.
Bytes makeBmp(const BmpLayout& layout, const std::function<std::uint32_t(int, int)>& value);

// --- GIF -------------------------------------------------------------------
struct GifImage {
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    bool interlaced = false;
    std::vector<std::uint8_t> indices;  // width * height, rows from the top
    std::vector<Rgb> localTable;        // a power of two in size, or empty
    unsigned minCodeSize = 8;
    bool clearWhenFull = true;
};
struct GifFixture {
    std::uint16_t screenWidth = 1;
    std::uint16_t screenHeight = 1;
    std::vector<Rgb> globalTable;  // a power of two in size, or empty
    std::uint8_t backgroundIndex = 0;
    bool graphicControl = false;  // a graphic control extension before each image
    std::vector<GifImage> images;
};
Bytes makeGif(const GifFixture& layout);
// GIF LZW data (without sub-blocks). clearWhenFull=false keeps coding with a
// full table, as many encoders do.
Bytes lzwEncode(const std::vector<std::uint8_t>& indices, unsigned minCodeSize, bool clearWhenFull = true);

// --- Icons -----------------------------------------------------------------
using writers::IconImageLayout;
Bytes makeIconImage(const IconImageLayout& layout);
using writers::IconEntry;
// type 1 icon, 2 cursor.
Bytes makeIconFile(std::uint16_t type, const std::vector<IconEntry>& entries);

// --- PCX -------------------------------------------------------------------
using writers::PcxLayout;
Bytes makePcx(const PcxLayout& layout);

}  // namespace qv::test
