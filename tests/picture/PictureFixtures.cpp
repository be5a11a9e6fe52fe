/*
 * Implements the fixture helpers: most makers pass a layout straight to the shared picture
 * writers, makeGif first translates the tests' GifFixture into the writers' GifLayout, and
 * readWithIndependentReader sends a file through an external converter in a scratch folder and
 * reads back its raw pixels.
 */
#include "PictureFixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "picturewriters/GifWriter.h"

namespace qv::test {

std::optional<Bytes> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    // The extra parentheses keep this from parsing as a function declaration; the whole file is
    // read as raw bytes.
    return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

Rgb pixelAt(const Picture& p, int x, int y) {
    // The offset is worked in size_t so large pictures cannot overflow int: width 71, pixel (2, 1)
    // starts at (71 + 2) * 3 = 219.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 3;
    return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
}

bool haveIndependentReader() {
    const std::string converter = QV_IMAGE_CONVERTER;
    // An empty path, or one containing NOTFOUND, counts as no converter.
    return !converter.empty() && converter.find("NOTFOUND") == std::string::npos;
}

std::optional<Bytes> readWithIndependentReader(const Bytes& file, const std::string& extension) {
    if (!haveIndependentReader()) return std::nullopt;
    namespace fs = std::filesystem;
    // The process id keeps parallel test processes out of each other's files.
    const fs::path scratch = fs::temp_directory_path() / ("qv-reader-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const fs::path in = scratch / ("in." + extension);
    const fs::path out = scratch / "out.rgba";
    {
        std::ofstream f(in, std::ios::binary);
        f.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    // [0] picks the first image, and the rgba: target with -depth 8 asks for raw 8-bit samples;
    // the converter's error output is discarded.
    const std::string command = std::string("'") + QV_IMAGE_CONVERTER + "' '" + in.string() +
                                "[0]' -depth 8 'rgba:" + out.string() + "' 2>/dev/null";
    std::optional<Bytes> pixels;
    // The output is read only on exit status 0, and the folder is removed either way.
    if (std::system(command.c_str()) == 0) pixels = readFile(out.string());
    fs::remove_all(scratch);
    return pixels;
}

Bytes makeBmp(const BmpLayout& layout, const std::function<std::uint32_t(int, int)>& value) {
    return writers::writeBmp(layout, value);
}

Bytes lzwEncode(const std::vector<std::uint8_t>& indices, unsigned minCodeSize, bool clearWhenFull) {
    return writers::lzwEncode(indices, minCodeSize,
                              clearWhenFull ? writers::FullTable::ClearAtOnce : writers::FullTable::KeepCoding);
}

// A comment block to walk past; with graphicControl, a 0.1 s delay and
// transparent index 255 before each image.
Bytes makeGif(const GifFixture& s) {
    writers::GifLayout layout;
    layout.screenWidth = s.screenWidth;
    layout.screenHeight = s.screenHeight;
    layout.globalTable = s.globalTable;
    layout.backgroundIndex = s.backgroundIndex;
    layout.comment = "hi!";
    for (const GifImage& image : s.images) {
        writers::GifImage out;
        out.width = image.width;
        out.height = image.height;
        out.interlaced = image.interlaced;
        out.indices = image.indices;
        out.localTable = image.localTable;
        out.minCodeSize = image.minCodeSize;
        // The bool becomes the writers' FullTable mode, as in lzwEncode.
        out.whenFull = image.clearWhenFull ? writers::FullTable::ClearAtOnce : writers::FullTable::KeepCoding;
        if (s.graphicControl) out.control = writers::GifGraphicControl{10, 0xFF};
        layout.images.push_back(std::move(out));
    }
    return writers::writeGif(layout);
}

Bytes makeIconImage(const IconImageLayout& layout) { return writers::writeIconImage(layout); }

Bytes makeIconFile(std::uint16_t type, const std::vector<IconEntry>& entries) {
    return writers::writeIconFile(type, entries);
}

Bytes makePcx(const PcxLayout& layout) { return writers::writePcx(layout); }

}  // namespace qv::test
